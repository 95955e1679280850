/*
 * Holds at most one awaited rectangle: ask opens a wait, sent arms it with the request's number,
 * and judge closes it or has the request sent again. Between a verdict of askAgain and the next
 * sent the number is empty, so a report read then changes nothing and gets the verdict stand.
 */
#include "framework/qt/desktop/placement_ledger.h"

std::optional<Sending> PlacementLedger::ask(const QRect& wanted, const std::optional<QRect>& now)
{
    if (awaited_ && awaited_->number && awaited_->wanted == wanted)
        return std::nullopt;
    if (now == wanted) {
        awaited_.reset();
        return std::nullopt;
    }
    awaited_ = Awaited{wanted};
    return sendingFor(wanted);
}

void PlacementLedger::sent(RequestNumber number)
{
    if (awaited_)
        awaited_->number = number;
}

PlacementLedger::Verdict PlacementLedger::reported(const WindowReport& report)
{
    if (!awaiting())
        return {};
    if (!report.stamp.after(*awaited_->number))
        return {false, Next::wait};
    return judge(report.client);
}

PlacementLedger::Verdict PlacementLedger::unanswered(const std::optional<QRect>& now)
{
    if (!awaiting())
        return {};
    return judge(now);
}

PlacementLedger::Verdict PlacementLedger::judge(const std::optional<QRect>& client)
{
    Awaited& awaited = *awaited_;
    if (client == awaited.wanted) {
        awaited_.reset();
        return {true, Next::done};
    }
    // With the limit at 6, the first six misses each ask again and the seventh ends the wait.
    if (!client || awaited.askedAgain >= kAskedAgainAtMost) {
        awaited_.reset();
        return {true, Next::stop};
    }
    ++awaited.askedAgain;
    awaited.number.reset();
    return {true, Next::askAgain, sendingFor(awaited.wanted), awaited.wanted.topLeft() - client->topLeft()};
}

Sending PlacementLedger::sendingFor(const QRect& wanted) const
{
    return {wanted, !sendsClientPosition_};
}

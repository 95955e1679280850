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
    return sendingFor(*awaited_);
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
    return judge(report.client, false);
}

PlacementLedger::Verdict PlacementLedger::unanswered(const std::optional<QRect>& now)
{
    if (!awaiting())
        return {};
    return judge(now, true);
}

// A silence says the window stayed where it was: where a request was asked
// again after a miss, that is the same miss again.
PlacementLedger::Verdict PlacementLedger::judge(const std::optional<QRect>& client, bool silent)
{
    Awaited& awaited = *awaited_;
    if (client == awaited.wanted && awaited.movedOnItsWay && !silent) {
        awaited.movedOnItsWay = false;
        return {true, Next::wait};
    }
    if (client == awaited.wanted) {
        awaited_.reset();
        return {true, Next::done};
    }
    if (!client || awaited.askedAgain >= kAskedAgainAtMost) {
        awaited_.reset();
        return {true, Next::stop};
    }
    const QPoint missed = awaited.sentAt - client->topLeft();
    const QPoint miss = awaited.wanted.topLeft() - client->topLeft();
    const bool moved = awaited.lastMiss == miss && !miss.isNull();
    if (moved) {
        amends_ += miss;
        awaited.lastMiss.reset();
    } else {
        awaited.lastMiss = miss;
    }
    ++awaited.askedAgain;
    awaited.number.reset();
    awaited.movedOnItsWay = moved;
    return {true, Next::askAgain, sendingFor(awaited), missed};
}

Sending PlacementLedger::sendingFor(Awaited& awaited) const
{
    const Sending sending{awaited.wanted.translated(amends_), !sendsClientPosition_};
    awaited.sentAt = sending.client.topLeft();
    return sending;
}

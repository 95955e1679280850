// The ledger of placement's requests and the window system's reports, fed
// the sequences that the window managers sent in real runs of the
// real-window cases: client rectangles in device pixels, requests by their
// numbers, reports by their stamps, as they came.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/qt/desktop/placement_ledger.h"

namespace {

using Next = PlacementLedger::Next;

// One thing that happens to the ledger, and what it is to say.
struct Step {
    enum Kind { ask, sent, report, silence };
    Kind kind;
    // ask: the client's rectangle wanted.
    QRect wanted;
    // ask: where the client is; report, silence: where it is reported.
    std::optional<QRect> client;
    // sent: the request's number; report: its stamp.
    unsigned number = 0;
    // ask: what is sent, if anything; report, silence: the verdict.
    std::optional<Sending> sending;
    bool answers = false;
    Next next = Next::stand;
    // report, silence: how far the answer missed the request as sent, where
    // the step checks it.
    std::optional<QPoint> missed;

    Step missing(const QPoint& by) const
    {
        Step step = *this;
        step.missed = by;
        return step;
    }
};

Step askFor(const QRect& wanted, const std::optional<QRect>& now, std::optional<Sending> sending)
{
    return {Step::ask, wanted, now, 0, sending};
}

Step sentAs(unsigned number)
{
    return {Step::sent, {}, std::nullopt, number};
}

// A report that answers nothing of the program's.
Step reportStands(unsigned stamp, const QRect& client)
{
    return {Step::report, {}, client, stamp, std::nullopt, false, Next::stand};
}

// A report made before the awaited request was handled.
Step reportOld(unsigned stamp, const QRect& client)
{
    return {Step::report, {}, client, stamp, std::nullopt, false, Next::wait};
}

Step answer(unsigned stamp, const std::optional<QRect>& client, Next next, std::optional<Sending> again = {})
{
    return {Step::report, {}, client, stamp, again, true, next};
}

Step overdue(const std::optional<QRect>& client, Next next, std::optional<Sending> again = {})
{
    return {Step::silence, {}, client, 0, again, true, next};
}

Sending byCorner(const QRect& client)
{
    return {client, true};
}

Sending byClient(const QRect& client)
{
    return {client, false};
}

std::string describe(const std::optional<QRect>& r)
{
    if (!r)
        return "none";
    return std::to_string(r->x()) + "," + std::to_string(r->y()) + " " + std::to_string(r->width()) + "x" +
           std::to_string(r->height());
}

std::string describe(const std::optional<Sending>& s)
{
    if (!s)
        return "nothing";
    return describe(s->client) + (s->byFrameCorner ? " by the frame's corner" : " as the client's");
}

struct Sequence {
    const char* what;
    bool sendsClientPosition;
    std::vector<Step> steps;
};

void play(const Sequence& sequence)
{
    PlacementLedger ledger;
    ledger.setSendsClientPosition(sequence.sendsClientPosition);
    int index = 0;
    for (const Step& step : sequence.steps) {
        const std::string where = std::string(sequence.what) + ", step " + std::to_string(++index);
        switch (step.kind) {
        case Step::ask: {
            const std::optional<Sending> sending = ledger.ask(step.wanted, step.client);
            EXPECT_EQ(sending, step.sending)
                << where << ": sends " << describe(sending) << ", expected " << describe(step.sending);
            break;
        }
        case Step::sent:
            ledger.sent(step.number);
            EXPECT_TRUE(ledger.awaiting()) << where;
            break;
        case Step::report:
        case Step::silence: {
            const PlacementLedger::Verdict verdict =
                step.kind == Step::report ? ledger.reported({{static_cast<unsigned short>(step.number)}, step.client})
                                          : ledger.unanswered(step.client);
            EXPECT_EQ(verdict.answers, step.answers) << where;
            EXPECT_EQ(int(verdict.next), int(step.next)) << where;
            EXPECT_EQ(verdict.again, step.sending)
                << where << ": asks again " << describe(verdict.again) << ", expected " << describe(step.sending);
            if (step.missed)
                EXPECT_EQ(verdict.missed, *step.missed)
                    << where << ": missed by " << verdict.missed.x() << "," << verdict.missed.y();
            // Every wait ends in a verdict of its own: none is left open by
            // the last one.
            const bool open = step.next == Next::wait || step.next == Next::askAgain;
            if (!open)
                EXPECT_FALSE(ledger.awaiting()) << where << ": still awaits an answer";
            break;
        }
        }
    }
}

}  // namespace

// The sequences as the managers sent them, with nothing of the user's.
TEST(PlacementLedger, FollowsTheManagersAnswersAsRecorded)
{
    const QRect aboutBox(859, 490, 201, 100);
    const Sequence sequences[] = {
        // Qt sends its own request after ours, from the place it last heard
        // of, and the server answers that one last: asked again.
        {"no manager: the ABOUT box, Qt's request after ours",
         false,
         {askFor(aboutBox, QRect(640, 300, 201, 100), byCorner(aboutBox)), sentAs(626),
          answer(634, QRect(640, 300, 201, 100), Next::askAgain, byCorner(aboutBox)), sentAs(689),
          answer(689, aboutBox, Next::done)}},
        // The frameless main window is mapped where it was asked to go:
        // nothing is asked, nothing awaited, and the next move stands.
        {"no manager: the main window, then another client's move (xdotool windowmove)",
         false,
         {askFor({594, 323, 732, 433}, QRect(594, 323, 732, 433), std::nullopt),
          reportStands(384, {594, 323, 732, 433}), reportStands(457, {100, 80, 732, 433}),
          reportStands(496, {380, 260, 732, 433})}},
        {"openbox: the main window, then the user's first Alt+drag",
         false,
         {askFor({274, 295, 732, 433}, QRect(274, 295, 732, 433), std::nullopt),
          reportStands(397, {274, 295, 732, 433}), reportStands(491, {100, 80, 732, 433})}},
        // openbox reports the chooser's old size first, stamped before the
        // request, then answers.
        {"openbox: the chooser's first showing, then the user's drag",
         false,
         {askFor({436, 319, 408, 400}, QRect(436, 319, 410, 425), byCorner({436, 319, 408, 400})), sentAs(707),
          reportOld(689, {436, 319, 410, 425}), answer(727, QRect(436, 319, 408, 400), Next::done),
          reportStands(751, {21, 580, 408, 400}), reportStands(785, {21, 120, 408, 400})}},
        // i3 floats the frameless main window one border and title bar off;
        // its position is sent as the client's.
        {"i3: the main window, floated off where it was asked, then another client's moves",
         true,
         {askFor({594, 323, 732, 433}, QRect(596, 341, 732, 433), byClient({594, 323, 732, 433})), sentAs(406),
          reportOld(387, {594, 323, 732, 433}), answer(406, QRect(594, 323, 732, 433), Next::done),
          reportStands(442, {100, 80, 732, 433}), reportStands(461, {380, 260, 732, 433})}},
        {"i3: the chooser's first showing, then another client's move",
         true,
         {askFor({437, 317, 406, 405}, QRect(437, 317, 410, 425), byClient({437, 317, 406, 405})), sentAs(563),
          reportOld(536, {437, 317, 406, 405}), reportOld(536, {437, 317, 406, 405}),
          answer(565, QRect(437, 317, 406, 405), Next::done), reportStands(617, {20, 560, 406, 405}),
          reportStands(653, {20, 100, 406, 405})}},
        // The chooser shown again, framed where its client was.
        {"i3: the chooser shown again one title bar low",
         true,
         {askFor({757, 345, 406, 405}, QRect(759, 363, 406, 405), byClient({757, 345, 406, 405})), sentAs(776),
          reportOld(745, {757, 345, 406, 405}), reportOld(745, {757, 345, 406, 405}),
          answer(779, QRect(757, 345, 406, 405), Next::done)}},
        // The box is centred again by each step of its frame: a new request
        // supersedes the one awaited, and the old one's answers are old news.
        {"i3: the ABOUT box centred again as its frame is built",
         true,
         {askFor(aboutBox, QRect(640, 300, 201, 100), byClient(aboutBox)), sentAs(965),
          answer(976, QRect(642, 318, 201, 100), Next::askAgain, byClient(aboutBox)), sentAs(1026),
          askFor({859, 498, 201, 100}, QRect(859, 490, 201, 100), byClient({859, 498, 201, 100})), sentAs(1054),
          reportOld(994, {859, 498, 201, 100}), reportOld(1031, {859, 498, 201, 100}),
          answer(1054, QRect(859, 498, 201, 100), Next::done)}},
        // mutter reports the window as it framed it, a title bar of 37, with
        // the size of before the fit, stamped before the request.
        {"mutter: the chooser under its title bar, then another client's moves",
         false,
         {askFor({435, 335, 410, 391}, QRect(435, 336, 410, 425), byCorner({435, 335, 410, 391})), sentAs(555),
          reportOld(548, {435, 336, 410, 425}), answer(586, QRect(435, 335, 410, 391), Next::done),
          reportStands(605, {20, 597, 410, 391}), reportStands(632, {20, 137, 410, 391})}},
        {"mutter at factor 2: the chooser, its old size reported twice before the answer",
         false,
         {askFor({550, 155, 820, 810}, QRect(550, 155, 820, 850), byCorner({550, 155, 820, 810})), sentAs(513),
          reportOld(494, {550, 155, 820, 850}), reportOld(494, {550, 155, 820, 850}),
          answer(533, QRect(550, 155, 820, 810), Next::done)}},
        {"mutter: the chooser under its title bar",
         false,
         {askFor({755, 363, 410, 391}, QRect(755, 364, 410, 425), byCorner({755, 363, 410, 391})), sentAs(514),
          reportOld(507, {755, 364, 410, 425}), answer(525, QRect(755, 363, 410, 391), Next::done),
          reportStands(604, {755, 363, 410, 391}), reportStands(613, {755, 363, 410, 391})}},
        // fluxbox answers with the place right and the size not yet taken:
        // asked again, the same miss of no distance twice as any other.
        {"fluxbox: the chooser's size taken at the third request",
         false,
         {askFor({756, 347, 408, 401}, QRect(756, 347, 410, 425), byCorner({756, 347, 408, 401})), sentAs(521),
          answer(526, QRect(756, 347, 410, 425), Next::askAgain, byCorner({756, 347, 408, 401})), sentAs(552),
          answer(552, QRect(756, 347, 410, 425), Next::askAgain, byCorner({756, 347, 408, 401})), sentAs(565),
          answer(565, QRect(756, 347, 408, 401), Next::done), reportStands(587, {756, 347, 408, 401})}},
        // The LOAD dialog: a step on the way, 66 px off, then one that still
        // misses by 8, each asked again; the second's answer is old news.
        {"fluxbox: the LOAD dialog's steps on the way",
         false,
         {askFor({478, 342, 964, 412}, QRect(478, 334, 964, 412), byCorner({478, 342, 964, 412})), sentAs(1178),
          answer(1179, QRect(544, 334, 964, 412), Next::askAgain, byCorner({478, 342, 964, 412})), sentAs(1221),
          answer(1221, QRect(478, 334, 964, 412), Next::askAgain, byCorner({478, 342, 964, 412})), sentAs(1234),
          reportOld(1221, {478, 334, 964, 412}), answer(1245, QRect(478, 342, 964, 412), Next::done),
          reportStands(1255, {478, 342, 964, 412})}},
    };
    for (const Sequence& sequence : sequences)
        play(sequence);
}

// A miss seen again, the same or another, is asked again as the request
// was, and nothing is ever moved by a miss: fluxbox takes a request by a
// gravity of before, one frame corner off, until it reads the window's hints
// again; the file dialog's last place can be reported twice as it grows.
TEST(PlacementLedger, AsksAgainAsItWasWhateverTheMiss)
{
    const QRect load(478, 334, 964, 412);
    const QRect off = load.translated(-1, -20);
    const QRect grown(478, 342, 964, 412);
    const QRect low = grown.translated(1, 20);
    const QRect wide(18, 136, 1884, 824);
    const QRect narrowPlace(544, 334, 964, 412);
    // The first two were recorded while a miss seen twice still moved the
    // next request: their last answer came to the moved request, which put
    // the window where this one asks.
    const Sequence sequences[] = {
        // On two busy cores: the LOAD dialog's request superseded by one for
        // its grown frame, whose answers put the client one frame corner low
        // twice.
        {"fluxbox on two busy cores: the LOAD dialog one frame corner low twice",
         false,
         {askFor(load, QRect(478, 300, 964, 412), byCorner(load)), sentAs(843), askFor(grown, load, byCorner(grown)),
          sentAs(870), reportOld(857, low), answer(871, low, Next::askAgain, byCorner(grown)).missing({-1, -20}),
          sentAs(907), answer(908, low, Next::askAgain, byCorner(grown)).missing({-1, -20}), sentAs(919),
          answer(920, grown, Next::done)}},
        // At factor 2, with fluxbox stopped for a moment as the dialog
        // mapped.
        {"fluxbox stalled at factor 2: the LOAD dialog one frame corner low twice",
         false,
         {askFor(wide, QRect(129, 148, 1884, 824), byCorner(wide)), sentAs(1201),
          answer(1203, wide.translated(1, 20), Next::askAgain, byCorner(wide)).missing({-1, -20}), sentAs(1249),
          answer(1249, wide.translated(1, 20), Next::askAgain, byCorner(wide)).missing({-1, -20}), sentAs(1270),
          answer(1270, wide, Next::done)}},
        // As recorded with the hints published again as the request is asked
        // again: fluxbox reads the gravity anew and answers right.
        {"fluxbox stalled at factor 2: the LOAD dialog one frame corner low once",
         false,
         {askFor(wide, QRect(129, 148, 1884, 824), byCorner(wide)), sentAs(2537),
          answer(2539, wide.translated(1, 20), Next::askAgain, byCorner(wide)).missing({-1, -20}), sentAs(2589),
          answer(2593, wide, Next::done)}},
        // A run on two loaded cores had the dialog's place before it grew,
        // 66 px right and 8 up of the one asked, reported twice; a request
        // moved by that miss put the dialog 66 px left and 8 down for good.
        // (The stamps are those of the recorded steps on the way above.)
        {"fluxbox on two loaded cores: the LOAD dialog's place before it grew, twice",
         false,
         {askFor(grown, narrowPlace, byCorner(grown)), sentAs(1178),
          answer(1179, narrowPlace, Next::askAgain, byCorner(grown)).missing({-66, 8}), sentAs(1221),
          answer(1222, narrowPlace, Next::askAgain, byCorner(grown)).missing({-66, 8}), sentAs(1234),
          answer(1245, grown, Next::done)}},
        {"fluxbox: one frame corner off, then no answer to the same request",
         false,
         {askFor(load, QRect(478, 300, 964, 412), byCorner(load)), sentAs(1160),
          answer(1170, off, Next::askAgain, byCorner(load)).missing({1, 20}), sentAs(1200),
          overdue(off, Next::askAgain, byCorner(load)).missing({1, 20}), sentAs(1230), answer(1240, load, Next::done)}},
        {"two different misses",
         false,
         {askFor(load, QRect(0, 0, 964, 412), byCorner(load)), sentAs(10),
          answer(11, load.translated(-53, 8), Next::askAgain, byCorner(load)).missing({53, -8}), sentAs(12),
          answer(13, load.translated(-2, -40), Next::askAgain, byCorner(load)).missing({2, 40}), sentAs(14),
          answer(15, load, Next::done)}},
    };
    for (const Sequence& sequence : sequences)
        play(sequence);
}

// What one request's answers missed by is not carried to the window's later
// requests, in its showing or the next.
TEST(PlacementLedger, NoMissOutlivesItsRequest)
{
    PlacementLedger ledger;
    const QRect wanted(100, 100, 300, 200);
    ASSERT_EQ(ledger.ask(wanted, QRect(0, 0, 300, 200)), byCorner(wanted));
    ledger.sent(1);
    ledger.reported({{2}, wanted.translated(-1, -20)});
    ledger.sent(3);
    ledger.reported({{4}, wanted.translated(-1, -20)});
    const QRect next(300, 200, 300, 200);
    EXPECT_EQ(ledger.ask(next, wanted.translated(-1, -20)), byCorner(next));
    ledger.showingEnded();
    EXPECT_FALSE(ledger.awaiting());
    EXPECT_EQ(ledger.ask({500, 400, 300, 200}, QRect(0, 0, 300, 200)), byCorner({500, 400, 300, 200}));
}

// Every wait ends: answered, superseded, unanswered by the deadline, ended
// with the showing, or given up after kAskedAgainAtMost; and none is set up
// without a request gone out.
TEST(PlacementLedger, EveryWaitEnds)
{
    const QRect wanted(100, 100, 300, 200);
    const QRect elsewhere(400, 300, 300, 200);
    {
        PlacementLedger ledger;
        EXPECT_EQ(ledger.ask(wanted, wanted), std::nullopt) << "the window is there already";
        EXPECT_FALSE(ledger.awaiting());
        EXPECT_EQ(ledger.unanswered(wanted), PlacementLedger::Verdict{}) << "nothing was asked";
    }
    {
        PlacementLedger ledger;
        ASSERT_TRUE(ledger.ask(wanted, elsewhere));
        EXPECT_FALSE(ledger.awaiting()) << "asked, but not sent: Qt was asked instead";
        EXPECT_EQ(ledger.reported({{5}, elsewhere}), PlacementLedger::Verdict{});
    }
    {
        PlacementLedger ledger;
        ASSERT_TRUE(ledger.ask(wanted, elsewhere));
        ledger.sent(7);
        EXPECT_EQ(ledger.ask(wanted, elsewhere), std::nullopt) << "awaited already";
        EXPECT_EQ(ledger.ask(elsewhere, elsewhere), std::nullopt);
        EXPECT_FALSE(ledger.awaiting()) << "the window is where the new request would put it";
    }
    {
        PlacementLedger ledger;
        ASSERT_TRUE(ledger.ask(wanted, elsewhere));
        ledger.sent(7);
        ledger.showingEnded();
        EXPECT_FALSE(ledger.awaiting());
    }
    {
        PlacementLedger ledger;
        ASSERT_TRUE(ledger.ask(wanted, elsewhere));
        ledger.sent(7);
        EXPECT_EQ(ledger.reported({{8}, std::nullopt}), (PlacementLedger::Verdict{true, Next::stop}))
            << "the window left the screen";
        EXPECT_FALSE(ledger.awaiting());
    }
    {
        // A manager that keeps the window its own way, a different miss each
        // time, is asked again at most kAskedAgainAtMost times.
        PlacementLedger ledger;
        ASSERT_TRUE(ledger.ask(wanted, elsewhere));
        unsigned number = 10;
        ledger.sent(number);
        int askedAgain = 0;
        for (;;) {
            const PlacementLedger::Verdict verdict = ledger.reported(
                {{static_cast<unsigned short>(++number)}, wanted.translated(askedAgain + 1, 0)});
            if (verdict.next != Next::askAgain)
                break;
            ++askedAgain;
            ledger.sent(++number);
        }
        EXPECT_EQ(askedAgain, PlacementLedger::kAskedAgainAtMost);
        EXPECT_FALSE(ledger.awaiting());
    }
}

// A request that asks nothing new after one was answered starts a count of
// its own; the one superseded ends.
TEST(PlacementLedger, EachRequestHasItsOwnBound)
{
    PlacementLedger ledger;
    const QRect first(100, 100, 300, 200);
    const QRect second(120, 100, 300, 200);
    ASSERT_TRUE(ledger.ask(first, QRect()));
    ledger.sent(1);
    unsigned number = 1;
    for (int again = 0; again < PlacementLedger::kAskedAgainAtMost; ++again) {
        ASSERT_EQ(ledger.reported({{static_cast<unsigned short>(++number)}, first.translated(again + 5, 3)}).next,
                  Next::askAgain);
        ledger.sent(++number);
    }
    ASSERT_EQ(ledger.ask(second, first.translated(9, 3)), byCorner(second));
    ledger.sent(++number);
    EXPECT_EQ(ledger.reported({{static_cast<unsigned short>(++number)}, second.translated(7, 7)}).next, Next::askAgain);
}

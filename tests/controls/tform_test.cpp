/*
 * Checks how forms are created, placed, sized, titled, hidden and shown again, against real
 * widgets and the shared Application object. Tests that need a main form create it through
 * Application->CreateForm, where the first form created takes that role and later ones depend on
 * it. Tests of placement alone use forms on the stack. Frame sizes are read only after a window is
 * exposed, since the platform reports them no earlier.
 */
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "framework/graphics/exception.h"
#include "framework/qt/controls/tapplication.h"
#include "framework/qt/controls/tform.h"
#include "modal_watcher.h"

namespace {

// A form whose creation handler fails, as a chooser with a missing picture does.
class FailingForm : public TForm {
public:
    FailingForm()
    {
        setPosition(poScreenCenter);
        setVisibleAtStart(true);
        connect(this, &TForm::OnCreate, this, [this] {
            ++created;
            throw Exception("Cannot open file /nowhere/p_05.bmp");
        });
    }
    int created = 0;
};

// Holds the forms a test creates through Application and deletes them after it. The tests count on
// their first created form being the main one, so no such form may outlive its test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override
    {
        // The second form goes before the first, whose window is its transient parent. A pointer
        // that a test left null makes delete do nothing.
        delete second;
        delete first;
    }
    TForm* first = nullptr;
    TForm* second = nullptr;
};

}  // namespace

TEST_F(FormTest, CreationShowsAnErrorOfItsHandlerAndCompletes)
{
    FailingForm* form = nullptr;
    ModalWatcher watcher;
    Application->CreateForm(form);
    // Handed to the fixture before the first assertion that can leave the test, so that TearDown
    // deletes the form either way.
    first = form;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->created, 1);
    ASSERT_EQ(watcher.seen.size(), 1u);
    // The handler's text has no full stop at its end; the message shown has one added.
    EXPECT_EQ(watcher.seen[0].text, "Cannot open file /nowhere/p_05.bmp.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Application->MainForm(), form);

    // A plain form created later neither replaces the main form nor shows itself.
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_FALSE(second->isVisible());
}

TEST_F(FormTest, ClosingAnotherFormOnlyHidesIt)
{
    Application->CreateForm(first);
    Application->CreateForm(second);
    first->Show();
    second->Show();
    second->Close();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());
    second->Show();
    EXPECT_TRUE(second->isVisible());
}

TEST_F(FormTest, CentringTakesTheOuterSizeAndStopsAtTheScreenEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        QSize outer;
        QPoint place;
    };
    // On a screen 800 wide, an outer width of 410 gives x = 195. A form 100 wider than the screen
    // would come to x = -50, and is held at 0 instead.
    const Case cases[] = {
        {{410, 425}, {(screen.width() - 410) / 2, (screen.height() - 425) / 2}},
        {{screen.width() + 100, 300}, {0, (screen.height() - 300) / 2}},
        {{300, screen.height() + 1}, {(screen.width() - 300) / 2, 0}},
    };
    for (const Case& c : cases) {
        TForm form;
        form.setPosition(TForm::poScreenCenter);
        form.setOuterSize(c.outer);
        form.Show();
        EXPECT_EQ(form.frameGeometry().size(), c.outer);
        EXPECT_EQ(form.pos(), c.place) << c.outer.width() << "x" << c.outer.height();
        // Centring belongs to the first showing only: after a move, hiding and showing must keep
        // the new place.
        form.move(3, 4);
        form.Hide();
        form.Show();
        EXPECT_EQ(form.pos(), QPoint(3, 4));
    }
}

// Qt's offscreen windows have a thin frame: 100 x 100 outside leaves less than
// a control reaching to (119, 89) needs across, and enough down.
TEST_F(FormTest, AnOuterSizeGivesWayWhereTheFrameWouldCutControlsOff)
{
    struct Case {
        QRect control;
        bool widerThanLeft;
    };
    for (const Case& c : {Case{{10, 10, 110, 80}, true}, Case{{10, 10, 50, 50}, false}}) {
        TForm form;
        form.setOuterSize({100, 100});
        // Declared after the form and so destroyed before it; a parent destroyed first would try
        // to delete this stack object.
        QWidget control(&form);
        control.setGeometry(c.control);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QMargins frame = form.windowHandle()->frameMargins();
        ASSERT_FALSE(frame.isNull()) << "the offscreen platform drew no frame";
        const QSize left = QSize(100, 100).shrunkBy(frame);
        // These two checks make sure the frame really leaves too little width and enough height,
        // without which the first case would prove nothing.
        ASSERT_LT(left.width(), 120);
        ASSERT_GE(left.height(), 90);
        if (c.widerThanLeft) {
            // Only the width gives way, to 120, so the outer width exceeds the 100 asked for while
            // the outer height stays 100.
            EXPECT_EQ(form.size(), QSize(120, left.height()));
            EXPECT_EQ(form.frameGeometry().size(), QSize(120 + frame.left() + frame.right(), 100));
        } else {
            EXPECT_EQ(form.size(), left);
            EXPECT_EQ(form.frameGeometry().size(), QSize(100, 100));
        }
    }
}

TEST_F(FormTest, AFormShownAgainComesBackWhereItWasHiddenEveryTime)
{
    Application->CreateForm(first);
    Application->CreateForm(second);
    first->Show();
    second->setPosition(TForm::poScreenCenter);
    second->setOuterSize({410, 425});
    second->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    second->move(300, 200);
    // Three rounds, because a place or size that slips by a frame's width at each showing would
    // add up. The second round hides through Close, which must act like Hide on a form that is not
    // the main one.
    for (int showing = 1; showing <= 3; ++showing) {
        if (showing == 2)
            second->Close();
        else
            second->Hide();
        ASSERT_FALSE(second->isVisible());
        second->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
        EXPECT_EQ(second->pos(), QPoint(300, 200)) << "showing " << showing;
        EXPECT_EQ(second->frameGeometry().size(), QSize(410, 425)) << "showing " << showing;
    }
}

TEST_F(FormTest, ADesignedFormStaysWhereItWasPlaced)
{
    TForm form;
    // The geometry is that of the client area without the frame, and with no position set the form
    // must not be moved from it.
    form.setGeometry(191, 107, 200, 100);
    form.Show();
    EXPECT_EQ(form.geometry(), QRect(191, 107, 200, 100));
}

TEST_F(FormTest, TheMainFormIsNamedByTheApplicationTitleAndKeepsItsCaption)
{
    Application->CreateForm(first);
    Application->CreateForm(second);
    first->setCaption("Form1");
    second->setCaption("Standart picture");
    const QString title = QString::fromStdString(Application->Title());
    ASSERT_FALSE(title.isEmpty());
    // The main form's window carries the application's title, while Caption still returns the text
    // that was set.
    EXPECT_EQ(first->windowTitle(), title);
    EXPECT_EQ(first->Caption(), "Form1");
    EXPECT_EQ(second->windowTitle(), "Standart picture");
    EXPECT_EQ(second->Caption(), "Standart picture");
}

TEST_F(FormTest, OtherFormsAreModelessWindowsOfTheMainForm)
{
    Application->CreateForm(first);
    Application->CreateForm(second);
    first->Show();
    second->Show();
    ASSERT_TRUE(second->windowHandle());
    EXPECT_EQ(second->windowHandle()->transientParent(), first->windowHandle());
    EXPECT_EQ(first->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(second->windowModality(), Qt::NonModal);
    // The link to the main form's window has to survive hiding, not just the first showing.
    second->Hide();
    second->Show();
    EXPECT_EQ(second->windowHandle()->transientParent(), first->windowHandle());
}

/*
 * Builds both forms afresh for each test beside a temporary folder of generated pictures, and
 * drives the main form by mouse events sent to its native window. SetUp creates the forms before
 * it turns exedir to that folder. newGame then selects the classic picture, and moveGapThrough
 * clicks on from there, checking after each click that the gap has followed.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "bmp_file.h"
#include "click_cell.h"
#include "framework/qt/controls/tapplication.h"

WatchedForm1::WatchedForm1()
{
    connect(this, &TForm::OnActivate, this, [this] { ++activations; });
}

void WindowTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    folder = dir.path().toStdString() + "/";
    writePicture("classik.bmp", 1);
    for (int n = 1; n <= 9; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "p_%02d.bmp", n);
        writePicture(name, uint32_t(10 + n));
    }
    layoutseed = 0;
    Application->Initialize();
    {
        // The chooser loads its thumbnails from the program's folder, which
        // need not hold them; a message about it is closed here.
        ModalWatcher closer;
        Application->CreateForm(form);
        // The same object as form, so TearDown deletes it once, here, and only clears form.
        Form1 = form;
        Application->CreateForm(Form2);
    }
    Form1->exedir = folder;
    settle();
}

void WindowTest::TearDown()
{
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    form = nullptr;
    settle();
}

void WindowTest::writePicture(const std::string& name, uint32_t salt)
{
    writeBmp24(path(name), 300, 300, [salt](int32_t x, int32_t y) { return coordinateColour(x, y, salt); });
}

void WindowTest::settle()
{
    // Handling one event can post others, which a later pass picks up.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void WindowTest::click(QPoint at)
{
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
}

void WindowTest::press(QPoint at)
{
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
}

void WindowTest::release(QPoint at)
{
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
}

void WindowTest::doubleClick(QPoint at)
{
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
}

QPoint WindowTest::cellCentre(int n)
{
    // Cells count from 1 in rows of four, 75 pixels apart: cell 16 is column 3, row 3, so x is 220
    // + 225 + 37 = 482 and y is 80 + 225 + 37 = 342.
    return QPoint(220 + 75 * ((n - 1) % 4) + 37, 80 + 75 * ((n - 1) / 4) + 37);
}

void WindowTest::newGame()
{
    form->picpath = path("classik.bmp");
    form->Button1Click(nullptr);
    ASSERT_EQ(form->emptycell, "I16");
}

void WindowTest::moveGapThrough(std::initializer_list<int> cells)
{
    for (int k : cells) {
        clickCell(*form, k);
        ASSERT_EQ(gap(), k);
    }
}

int WindowTest::gap() const
{
    // 0 equals no cell number, so a name of another form fails the comparison in moveGapThrough.
    if (form->emptycell.size() < 2 || form->emptycell[0] != 'I')
        return 0;
    return std::stoi(form->emptycell.substr(1));
}

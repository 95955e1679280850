#pragma once
#include <gtest/gtest.h>

#include <QPoint>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "framework/qt/controls/tapplication.h"
#include "modal_watcher.h"
#include "zorvan_00.h"
#include "zorvan_01.h"

// The main window counting its activation events from its creation on.
class WatchedForm1 : public TForm1 {
public:
    WatchedForm1();
    int activations = 0;
};

// A run of the program as start-up leaves it: the main window created and
// shown, the chooser created and hidden, and then both pointed at a folder of
// test pictures (the classic picture and the nine standard ones).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return folder + name; }
    void writePicture(const std::string& name, uint32_t salt);

    // Lets queued window-system notices (activation, exposure) arrive.
    static void settle();

    // Mouse input at a client point of the main window, through its window
    // as the window system delivers it.
    void click(QPoint at);
    void press(QPoint at);
    void release(QPoint at);
    void doubleClick(QPoint at);

    // The centre of cell n.
    static QPoint cellCentre(int n);

    // Starts a game on the classic picture; the gap is then at cell 16.
    void newGame();

    // Moves the gap, from cell 16, along the cells named.
    void moveGapThrough(std::initializer_list<int> cells);

    // The gap's cell: the number in emptycell.
    int gap() const;

    QTemporaryDir dir;
    std::string folder;
    WatchedForm1* form = nullptr;
};

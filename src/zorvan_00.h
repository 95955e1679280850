#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/tbitmap.h"
#include "framework/graphics/trect.h"
#include "framework/qt/controls/tform.h"
#include "framework/qt/controls/timage.h"
#include "framework/qt/dialogs/topenpicturedialog.h"
#include "ui_zorvan_00.h"

// The layout generator's state: one for the whole run, 0 at start.
extern uint32_t layoutseed;

// Advances layoutseed and returns a number from 0 to n - 1.
int32_t randomdraw(int32_t n);

// cellsrc is indexed by cell number, 1 to 16.
class CellSquares {
public:
    TRect& operator[](int32_t cell) { return squares_.at(size_t(cell - 1)); }
    const TRect& operator[](int32_t cell) const { return squares_.at(size_t(cell - 1)); }

private:
    std::array<TRect, 16> squares_{};
};

// The main window: the board, its new game and moves, and the commands.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TRect tilerect;
    TRect blankrect;
    TRect saverect;
    std::unique_ptr<TBitmap> picbmp;
    std::unique_ptr<TBitmap> classikbmp;
    CellSquares cellsrc;
    int32_t cellno = 0;
    std::string emptycell;
    std::string picpath;
    std::string exedir;

    // The picture-file dialog of "LOAD".
    TOpenPictureDialog OpenPictureDialog1;

    void instal(int32_t layout);
    void newkartinka(int32_t n);

    // exedir := the folder of the program file exename, built up in picpath.
    void setexedir(const std::string& exename);
    // Cuts the window to its elliptic outline.
    void setoutline();

    // The image of cell n, 1 to 16.
    TImage& cell(int32_t n) const { return *cells_.at(size_t(n - 1)); }

public slots:
    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);

    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);
    void BitBtn5Click(TObject* Sender);
    void BitBtn6Click(TObject* Sender);

    void I1Click(TObject* Sender);
    void I2Click(TObject* Sender);
    void I3Click(TObject* Sender);
    void I4Click(TObject* Sender);
    void I5Click(TObject* Sender);
    void I6Click(TObject* Sender);
    void I7Click(TObject* Sender);
    void I8Click(TObject* Sender);
    void I9Click(TObject* Sender);
    void I10Click(TObject* Sender);
    void I11Click(TObject* Sender);
    void I12Click(TObject* Sender);
    void I13Click(TObject* Sender);
    void I14Click(TObject* Sender);
    void I15Click(TObject* Sender);
    void I16Click(TObject* Sender);

private:
    void movetile(int32_t k);
    // Paints the gap image into cell n.
    void paintgap(int32_t n);
    // Tells screen readers that no cell shows anything yet.
    void showsnothing();
    std::array<TImage*, 16> cells_{};
};

// The main window, for the whole run.
extern TForm1* Form1;

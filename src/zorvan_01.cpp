#include "zorvan_01.h"

#include <array>
#include <string>

#include "zorvan_00.h"

TForm2* Form2 = nullptr;

namespace {

constexpr std::array<const char*, 9> kPictureFiles = {"p_01.bmp", "p_02.bmp", "p_03.bmp", "p_04.bmp", "p_05.bmp",
                                                      "p_06.bmp", "p_07.bmp", "p_08.bmp", "p_09.bmp"};

}  // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    thumbnails_ = {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9};
    for (size_t n = 0; n < kPictureFiles.size(); ++n)
        namethumbnail(n);
}

// Loads the thumbnails once. The first file that fails ends the loading, so
// the thumbnails after it stay empty.
void TForm2::FormCreate(TObject*)
{
    for (size_t n = 0; n < kPictureFiles.size(); ++n) {
        Form1->picpath = Form1->exedir + kPictureFiles[n];
        thumbnails_[n]->Picture().LoadFromFile(Form1->picpath);
        namethumbnail(n);
    }
}

// Tells screen readers which standard picture a thumbnail shows, by its
// number and file, or that it shows none.
void TForm2::namethumbnail(size_t n)
{
    const TBitmap* shown = thumbnails_[n]->Picture().Graphic();
    const bool empty = !shown || shown->Empty();
    thumbnails_[n]->SetAccessibleName("Picture " + std::to_string(n + 1) + ", " +
                                      (empty ? std::string("empty") : kPictureFiles[n]));
}

// Starts a game on standard picture n and hides the chooser, but only once
// the game has started: a failed game leaves the chooser open.
void TForm2::choose(int n, TObject* Sender)
{
    Form1->picpath = Form1->exedir + kPictureFiles[size_t(n - 1)];
    Form1->Button1Click(Sender);
    Hide();
}

// clang-format off
void TForm2::Image1Click(TObject* Sender) { choose(1, Sender); }
void TForm2::Image2Click(TObject* Sender) { choose(2, Sender); }
void TForm2::Image3Click(TObject* Sender) { choose(3, Sender); }
void TForm2::Image4Click(TObject* Sender) { choose(4, Sender); }
void TForm2::Image5Click(TObject* Sender) { choose(5, Sender); }
void TForm2::Image6Click(TObject* Sender) { choose(6, Sender); }
void TForm2::Image7Click(TObject* Sender) { choose(7, Sender); }
void TForm2::Image8Click(TObject* Sender) { choose(8, Sender); }
void TForm2::Image9Click(TObject* Sender) { choose(9, Sender); }
// clang-format on

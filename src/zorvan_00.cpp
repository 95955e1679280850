#include "zorvan_00.h"

#include "framework/qt/controls/region.h"
#include "framework/qt/controls/tapplication.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    cells_ = {I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12, I13, I14, I15, I16};
    showsnothing();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*)
{
    setexedir(Application->ExeName());
    setoutline();
}

// Everything of the path up to and including its last '/'; nothing for a
// path without one.
void TForm1::setexedir(const std::string& exename)
{
    picpath.clear();
    exedir = exename;
    size_t p;
    do {
        const size_t slash = exedir.find('/');
        p = slash == std::string::npos ? 0 : slash + 1;
        picpath += exedir.substr(0, p);
        exedir.erase(0, p);
    } while (exedir.find('/') != std::string::npos);
    exedir = picpath;
}

// An ellipse just inside the window's edges: 3 pixels in at the left and
// top, 6 at the right and bottom.
void TForm1::setoutline()
{
    const HRGN region = CreateEllipticRgn(3, 3, width() - 6, height() - 6);
    SetWindowRgn(Handle(), region, true);
}

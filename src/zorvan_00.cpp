#include "zorvan_00.h"

#include "tapplication.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    cells_ = {I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12, I13, I14, I15, I16};
}

TForm1::~TForm1() = default;

// The program folder: everything of the program file's path up to and
// including its last '/', built up in picpath.
void TForm1::FormCreate(TObject*)
{
    picpath.clear();
    exedir = Application->ExeName();
    size_t p;
    do {
        const size_t slash = exedir.find('/');
        p = slash == std::string::npos ? 0 : slash + 1;
        picpath += exedir.substr(0, p);
        exedir.erase(0, p);
    } while (exedir.find('/') != std::string::npos);
    exedir = picpath;
}

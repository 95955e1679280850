/*
 * Button handlers of the main window. Both that start a game set picpath before calling
 * Button1Click, which loads the board's picture from it.
 */
#include "framework/qt/dialogs/show_message.h"
#include "zorvan_00.h"
#include "zorvan_01.h"

namespace {

const char* const kAboutText =
    "Picture puzzle  ZORVAN\r\n"
    "Code by  the Zorvan team\r\n"
    "Version 1.0";

const char* const kUpdateText =
    "https://zorvan.example.org/\r\n"
    "zorvan@example.org";

}  // namespace

// EXIT
void TForm1::BitBtn1Click(TObject*)
{
    Close();
}

// LOAD
void TForm1::BitBtn2Click(TObject* Sender)
{
    OpenPictureDialog1.Filter = "File type bmp|*.bmp";
    // A cancelled dialog leaves picpath and the current game as they were.
    if (OpenPictureDialog1.Execute()) {
        picpath = OpenPictureDialog1.FileName;
        Button1Click(Sender);
    }
}

// STANDART
void TForm1::BitBtn3Click(TObject*)
{
    Form2->Show();
}

// CLASSIK
void TForm1::BitBtn4Click(TObject* Sender)
{
    // setexedir keeps the last '/', so the file name follows exedir directly.
    picpath = exedir + "classik.bmp";
    Button1Click(Sender);
}

// ABOUT
void TForm1::BitBtn5Click(TObject*)
{
    ShowMessage(kAboutText);
}

// UPDATE
void TForm1::BitBtn6Click(TObject*)
{
    ShowMessage(kUpdateText);
}

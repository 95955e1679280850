/*
 * Creates Form1 first: Form2's FormCreate builds its picture paths from Form1's exedir.
 */
#include "framework/qt/controls/tapplication.h"
#include "zorvan_00.h"
#include "zorvan_01.h"

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}

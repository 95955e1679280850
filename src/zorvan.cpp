#include <QApplication>

#include "zorvan_00.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TForm1 form;
    Form1 = &form;
    emit form.OnCreate(&form);
    form.show();
    return app.exec();
}

// The toolkit's floor for start-up: the least a Qt 6 Widgets program of the
// main window's shape does. A frameless 732x433 window cut to an ellipse, six
// push buttons with the commands' captions and a 300x300 image filled in code,
// centred on the screen. No image files, no image plugins, no second window.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kWidth = 732;
constexpr int kHeight = 433;
constexpr int kPicture = 300;

struct ButtonPlace {
    const char* caption;
    int x, y;
};

// The main window's six visible commands, where it places them.
constexpr ButtonPlace kButtons[] = {
    {"CLASSIK", 65, 160}, {"STANDART", 65, 200}, {"LOAD", 65, 240},
    {"ABOUT", 600, 160},  {"UPDATE", 600, 200},  {"EXIT", 600, 240},
};

// A picture with as much detail as a photograph's corner: a colour gradient.
QImage pictureFilledInCode()
{
    QImage image(kPicture, kPicture, QImage::Format_RGB32);
    for (int y = 0; y < kPicture; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPicture; ++x)
            row[x] = qRgb(x * 255 / kPicture, y * 255 / kPicture, (x + y) * 127 / kPicture);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(kWidth, kHeight);
    window.setMask(QRegion(0, 0, kWidth, kHeight, QRegion::Ellipse));

    QLabel picture(&window);
    picture.setGeometry(220, 80, kPicture, kPicture);
    picture.setPixmap(QPixmap::fromImage(pictureFilledInCode()));

    for (const ButtonPlace& place : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(place.caption), &window);
        button->setGeometry(place.x, place.y, 75, 25);
    }

    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - QPoint(kWidth / 2, kHeight / 2));
    window.show();
    return QApplication::exec();
}

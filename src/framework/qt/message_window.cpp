#include "message_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "activation.h"
#include "tapplication.h"

QString MessageText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void RunMessageWindow(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(Application->Title()));
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);

    // Centred on the screen, not on whichever window happens to be active.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2);
    }

    activation::ModalWindowScope scope(&box);
    box.exec();
}

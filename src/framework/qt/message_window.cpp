#include "message_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "activation.h"
#include "app_title.h"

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
    box.setWindowTitle(ProvidedTitle());
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);

    activation::ModalWindowScope scope(&box);
    // The box takes its final size as it shows; it is then centred on the
    // screen, not on whichever window happens to be active.
    box.show();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize outer = box.frameGeometry().size();
        box.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    }
    box.exec();
}

#include "framework/qt/dialogs/message_window.h"

#include "framework/qt/desktop/activation.h"
#include "framework/qt/desktop/app_title.h"
#include "framework/qt/desktop/placement.h"

QString messageText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // Pairs go first: were lone CRs replaced before them, each CR LF would become two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void runMessageWindow(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box;
    box.setWindowTitle(providedTitle());
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);

    activation::ModalWindowScope scope(&box);
    // Centred on the screen, not on whichever window happens to be active.
    Placement placement(&box, Placement::centred);
    // Qt's box keeps its text within the screen's width, but not its frame.
    placement.setSizeBoundedByWorkArea(true);
    placement.showing();
    box.exec();
}

#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

// Watches for modal windows while it lives. Each one that opens is noted and
// then handed to the answer, which closes it; by default the window is
// accepted as a user pressing OK would.
class ModalWatcher : public QObject {
public:
    struct Seen {
        QString className;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* activationRecord = nullptr;  // what the record named while it was open
    };

    using Answer = std::function<void(QWidget* modal)>;

    explicit ModalWatcher(Answer answer = {});

    std::vector<Seen> seen;

private:
    void look();
    Answer answer_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

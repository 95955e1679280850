#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Closes every modal window that opens while it lives, as a user pressing
// OK would, and keeps the text and caption of each message box it closed.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();

    QStringList texts;
    QStringList captions;

private:
    void answer();
    QTimer timer_;
};

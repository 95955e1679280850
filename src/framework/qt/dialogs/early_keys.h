#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

// Keys typed while a modal dialog opens reach it, in the order they were
// typed. Until the window system has given the dialog the focus, X sends the
// keys to the window that had it, which the dialog blocks, and Qt drops them:
// a path typed the moment after "LOAD" lost its first letters. On X, such keys
// are held until the dialog has the focus and then sent to it again, through
// the X server, followed by any that come in meanwhile, so that none
// overtakes another. Elsewhere, and once the dialog has had the focus and
// the held keys are back, it does nothing.
class EarlyKeys : public QObject, public QAbstractNativeEventFilter {
public:
    explicit EarlyKeys(QWidget* dialog);
    ~EarlyKeys() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void sendHeld();

    QPointer<QWidget> dialog_;
    std::vector<std::array<char, 32>> held_;
    int inFlight_ = 0;
    bool focused_ = false;
};

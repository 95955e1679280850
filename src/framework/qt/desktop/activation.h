#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The record of which of the program's windows (the forms, which register
// themselves, and the modal message windows) last took the keyboard focus.
// When the focus enters a registered window that the record does not name,
// the record moves to it and the window's activation runs. Windows outside
// the record (the file dialog, other applications) leave it as it is.
namespace activation {

// Registers window with the record: activated runs whenever the record moves
// to it. The registration ends when the window is destroyed.
void follow(QWidget* window, std::function<void()> activated);

// The window the record names; null before any window took the focus.
QWidget* current();

// The focus has entered window: when it is registered, records it and runs
// its activation if the record named another window or none.
void focusEntered(QWidget* window);

// Gives window the focus, both in the record and in the window system, which
// without a window manager would not move the focus to it by itself.
void activate(QWidget* window);

// Gives a registered window the focus when a mouse press lands on it while
// it is not the active window, as a window manager's click-to-focus would;
// without a window manager X gives a clicked window no focus.
void installClickToFocus();

// For the lifetime of a modal message window: the record names the window
// while it is open, and gets its previous value back as soon as the window
// hides, before the window below it can take the focus again.
class ModalWindowScope : public QObject {
public:
    explicit ModalWindowScope(QWidget* window);
    ~ModalWindowScope() override;
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();
    QPointer<QWidget> window_;
    QPointer<QWidget> previous_;
    bool restored_ = false;
};

}  // namespace activation

#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

class TForm;

// The record of which of the program's windows (its forms and its modal
// message windows) last took the keyboard focus. When the focus enters a
// form that the record does not name, the record moves to that form and the
// form's activation event is raised. Windows outside the record (the file
// dialog, other applications) leave it as it is.
namespace activation {

// The window the record names; null before any window took the focus.
QWidget* Current();

// The focus has entered form: records it and raises its activation event
// when the record named another window or none.
void FocusEntered(TForm* form);

// Gives form the focus, both in the record and in the window system, which
// without a window manager would not move the focus to it by itself.
void Activate(TForm* form);

// Gives a form the focus when a mouse press lands on it while it is not the
// active window, as a window manager's click-to-focus would; without a
// window manager X gives a clicked window no focus.
void InstallClickToFocus();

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

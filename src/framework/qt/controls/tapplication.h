#pragma once
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "framework/qt/controls/tform.h"

class QApplication;

// The application object: the program's windows, its message loop, its
// program file, title and icon.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Prepares the window system (unless the process already did) with the
    // icon "MAINICON" built into the program, the name of the program's
    // desktop entry (its app id on Wayland) and Qt's own texts in the user's
    // language. Reads no command line. Where no display can be opened, it
    // says so and ends the process (startWindowSystem). It leaves Qt's
    // settings alone: the file dialog keeps Qt from keeping any, before it
    // first opens (TOpenPictureDialog::Execute).
    void Initialize();

    // Creates a form of class T, stores it in form, and builds its controls
    // from its form description; then raises its OnCreate (an error there is
    // shown in the error box and the creation completes), and shows it when
    // it is marked VisibleAtStart. The first form created becomes the main
    // form; where it would not fit on its monitor at the scale factor the
    // window system started with, the window system starts again at the
    // largest whole factor of the desktop's at which it fits, times the
    // user's own (refittedScaleFactor), before the form is built anew.
    // The application destroys its forms when Run ends.
    template <class T>
    void CreateForm(T*& form)
    {
        form = new T();
        if (const qreal factor = refittedScaleFactor(form))
            startAgainAt(factor);
        adopt(form);
        form->DoCreate();
        if (form->VisibleAtStart())
            form->Show();
    }

    // Handles events until the main form has been closed.
    void Run();

    // Ends Run; the main form's closing calls it.
    void Terminate();

    // The first form created and still alive; null when there is none.
    TForm* MainForm() const { return TForm::MainForm(); }

    // Full path of the running program file, symlinks resolved.
    std::string ExeName() const;

    // The program file's name without its folder, cut at its first full
    // stop, every character after the first in lower case.
    std::string Title() const;

    // The title rule applied to a program file's path.
    static std::string TitleOf(const std::string& exeName);

private:
    qreal refittedScaleFactor(const TForm* form) const;
    void startAgainAt(qreal scaleFactor);
    void adopt(TForm* form);

    std::unique_ptr<QApplication> ownApplication_;
    std::vector<QPointer<TForm>> forms_;
    bool terminated_ = false;
    bool running_ = false;
};

extern TApplication* Application;

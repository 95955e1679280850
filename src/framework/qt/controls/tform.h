#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "framework/qt/controls/designed_font.h"
#include "framework/qt/controls/tobject.h"
#include "framework/qt/desktop/placement.h"

class QCloseEvent;
class QKeyEvent;

// The window handle that the window system calls take.
using HWND = QWidget*;

// A form window: built from its form description, with creation and
// activation events.
//
// Sizes and positions are those of the client area, as designed. A form
// stays hidden until it is shown; with VisibleAtStart set the application
// shows it as soon as it has been created. Closing the main form ends the
// application's Run; closing any other form only hides it.
//
// The main form stands for the program on the desktop: its window-system
// name (what taskbars, window lists and Alt+Tab show) is the application's
// title, whatever its Caption, and every other form is a window of it
// (transient for it, so it has no taskbar entry of its own).
class TForm : public QWidget, public DesignedFont {
    Q_OBJECT
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TPosition Position READ Position WRITE setPosition)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool VisibleAtStart READ VisibleAtStart WRITE setVisibleAtStart)
    Q_PROPERTY(QSize OuterSize READ OuterSize WRITE setOuterSize)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    enum TFormBorderStyle { bsSizeable, bsNone };
    Q_ENUM(TFormBorderStyle)
    enum TPosition { poDesigned, poScreenCenter };
    Q_ENUM(TPosition)

    explicit TForm(QWidget* parent = nullptr);

    // Makes the form visible, brings it to the front and gives it the focus.
    // A form placed poScreenCenter is centred on the screen at its first
    // showing only, by its outer rectangle, frame included. Afterwards it comes
    // back where it was last seen (Placement).
    void Show();

    // Hides the form. When it held the focus, the main form takes it.
    void Hide();

    bool Visible() const { return isVisible(); }
    void setVisible(bool visible) override;

    // The main form: ends the application's Run. Any other form: hides.
    void Close();

    HWND Handle() { return this; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void setPosition(TPosition position);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor Color() const;
    void setColor(const QColor& color);
    bool VisibleAtStart() const { return visibleAtStart_; }
    void setVisibleAtStart(bool visible) { visibleAtStart_ = visible; }

    // The size of the whole window, frame and title bar included, when the
    // form is designed by it; the client area is what the window system's
    // frame leaves of it, and is fitted again whenever the frame changes
    // (without a window manager there is no frame). Where the frame would
    // leave less than the controls take as designed, the client keeps that
    // room and the window grows by what is missing. Unset (invalid): the
    // designed client size stands.
    QSize OuterSize() const { return placement_.outerSize(); }
    void setOuterSize(const QSize& size);

    // Raises OnCreate and OnActivate. An error in the handler is shown in the
    // error box and the program goes on.
    void DoCreate();
    void DoActivate();

    // The application's main form; closing it calls closed. The application
    // sets it when it adopts its first form.
    static void SetMainForm(TForm* form, std::function<void()> closed);
    static TForm* MainForm();

signals:
    void OnCreate(TObject* Sender);
    void OnActivate(TObject* Sender);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void belongToMainForm();
    void updateWindowName();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    bool visibleAtStart_ = false;
    QString caption_;
    Placement placement_{this};
};

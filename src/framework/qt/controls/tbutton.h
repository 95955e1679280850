#pragma once
#include <QColor>
#include <QPushButton>
#include <QString>

#include "framework/qt/controls/designed_font.h"
#include "framework/qt/controls/tobject.h"

// A push button. It takes the focus from the keyboard and when clicked;
// Enter and the space bar click it while it has the focus. A button with
// Cancel set is clicked by its form when Esc is pressed.
class TButton : public QPushButton, public DesignedFont {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    // FontName and FontHeight: the button's own font; without one it takes
    // its form's.
    QColor FontColor() const;
    void setFontColor(const QColor& color);

signals:
    void OnClick(TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cancel_ = false;
};

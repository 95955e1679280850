#pragma once
#include <QWidget>

// A decorative frame line: a box whose top and left edges are drawn in the
// button shadow colour and whose bottom and right edges are in the button
// highlight colour (lowered), or the other way round (raised). Its inside
// stays clear. It takes the mouse presses over it and does nothing with them,
// also where it is one pixel thin. Screen readers are not shown it.
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBevelStyle Style READ Style WRITE setStyle)

public:
    enum TBevelStyle { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)

    explicit TBevel(QWidget* parent = nullptr);

    TBevelStyle Style() const { return style_; }
    void setStyle(TBevelStyle style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Whether a mouse event that Qt gave a control below this one happened
    // over this one.
    bool coversPress(QObject* receiver, QEvent* event) const;

    TBevelStyle style_ = bsLowered;
};

#pragma once
#include <QString>

class QWidget;

// The font properties of a form or a control, as its form description sets
// them: the face asked for by name (fontconfig puts the closest installed
// face in its place) and the height in pixels, where a negative height gives
// the characters' height. An empty name or a zero height keeps that part of
// the font the widget has, which is its form's unless it has its own.
class DesignedFont {
public:
    explicit DesignedFont(QWidget* widget) : widget_(widget) {}

    QString FontName() const { return name_; }
    void setFontName(const QString& name);
    int FontHeight() const { return height_; }
    void setFontHeight(int height);

private:
    void apply();

    QWidget* widget_;
    QString name_;
    int height_ = 0;
};

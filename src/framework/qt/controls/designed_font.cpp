/*
 * Applies a designed face name and height to a widget, both again whenever either is set, starting
 * from the font the widget has at that moment.
 */
#include "framework/qt/controls/designed_font.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

void DesignedFont::setFontName(const QString& name)
{
    name_ = name;
    apply();
}

void DesignedFont::setFontHeight(int height)
{
    height_ = height;
    apply();
}

void DesignedFont::apply()
{
    QFont font(widget_->font());
    if (!name_.isEmpty()) {
        font.setFamilies(QStringList{name_});
        // Tells the substitution which kind of face stands in for a missing one.
        const bool sans = name_.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
        const bool serif = name_.contains(QLatin1String("Serif"), Qt::CaseInsensitive);
        // A name with both words, or neither, counts as sans serif.
        font.setStyleHint(serif && !sans ? QFont::Serif : QFont::SansSerif);
    }
    // Heights of -13 and 13 both give 13 pixels.
    if (height_ != 0)
        font.setPixelSize(height_ < 0 ? -height_ : height_);
    widget_->setFont(font);
}

#include "vclfont.h"

QFont DesignedFont(const QFont& base, const QString& name, int height)
{
    QFont font(base);
    if (!name.isEmpty()) {
        font.setFamilies(QStringList{name});
        // Tells the substitution which kind of face stands in for a missing one.
        const bool sans = name.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
        const bool serif = name.contains(QLatin1String("Serif"), Qt::CaseInsensitive);
        font.setStyleHint(serif && !sans ? QFont::Serif : QFont::SansSerif);
    }
    if (height != 0)
        font.setPixelSize(height < 0 ? -height : height);
    return font;
}

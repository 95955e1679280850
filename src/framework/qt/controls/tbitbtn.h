#pragma once
#include <QString>

#include "framework/qt/controls/tbutton.h"

// A button with a glyph left of its caption, the two centred together. The
// glyph bitmap holds its images side by side, each as wide as the bitmap is
// high: the first for the normal state, the second (when there is one) for
// the disabled state. The colour of the bitmap's bottom-left pixel is drawn
// transparent.
class TBitBtn : public TButton {
    Q_OBJECT
    Q_PROPERTY(QString GlyphResource READ GlyphResource WRITE setGlyphResource)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // Loads the glyph from a bitmap built into the program.
    QString GlyphResource() const { return glyphResource_; }
    void setGlyphResource(const QString& resource);

private:
    QString glyphResource_;
};

#pragma once
#include <QString>

#include "framework/qt/dialogs/picture_preview.h"

// What the tests read of the file dialog's preview besides what it shows:
// whether a picture is shown, and the file of the latest answered request.
struct PicturePreviewProbe {
    static bool showsPicture(const PicturePreview& preview) { return preview.showing_; }
    static QString answeredFile(const PicturePreview& preview) { return preview.answered_; }
};

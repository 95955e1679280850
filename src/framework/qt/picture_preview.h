#pragma once
#include <QLabel>
#include <QString>

// The preview pane of the picture-file dialog: the selected file as the
// program's bitmap reader reads it, scaled down to fit, with its size below.
class PicturePreview : public QLabel {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows the file, or nothing when it is no readable bitmap.
    void showFile(const QString& path);

    // True while a picture is shown.
    bool showsPicture() const { return showing_; }

private:
    bool showing_ = false;
};

#pragma once
#include <QWidget>
#include <string>

#include "framework/graphics/tcanvas.h"
#include "framework/graphics/tpicture.h"
#include "framework/qt/controls/tobject.h"

class QPainter;

// An image control: shows its picture at its own size (at the top left, or
// centred with Center), or scaled to the control with Stretch.
//
// It holds only what it shows: with Stretch a picture loaded from a file is
// decoded straight to the control's size in device pixels and drawn 1:1; a
// centred built-in picture keeps only the part inside the control.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(QString PictureResource READ PictureResource WRITE setPictureResource)
    Q_PROPERTY(bool Decoration READ Decoration WRITE setDecoration)

public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture& Picture() { return picture_; }

    // The surface of the image's bitmap. An image with no picture first gets
    // a new bitmap of the control's size.
    TCanvas& Canvas();

    bool Center() const { return center_; }
    void setCenter(bool center);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);

    // Loads the picture from a bitmap built into the program (set Center
    // first: a centred picture keeps only the part the control shows).
    QString PictureResource() const { return resource_; }
    void setPictureResource(const QString& resource);

    // What a screen reader is told the image shows. The image takes no focus
    // and offers assistive technology no action.
    void SetAccessibleName(const std::string& name);

    // A decoration shows nothing to tell (a background): screen readers are
    // not shown it.
    bool Decoration() const { return decoration_; }
    void setDecoration(bool decoration);

signals:
    // A press and a release of the left button over this control, whatever
    // other buttons do in between.
    void OnClick(TObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The control's size in device pixels at the scale in force now.
    QSize deviceSize() const;
    bmp::Sampling stretchSampling(int32_t width, int32_t height) const;
    // Where a centred picture of this size has its top-left corner.
    QPoint centredAt(QSize picture) const;
    // Draws the picture's pixels, held with their origin in the picture.
    void draw(QPainter& painter, const QImage& image, QPoint origin) const;

    TPicture picture_;
    // The whole size of a centred built-in picture of which only a part is
    // held (by the bitmap wholeOf_); empty otherwise.
    QSize wholeSize_;
    const TBitmap* wholeOf_ = nullptr;
    bool center_ = false;
    bool stretch_ = false;
    bool pressed_ = false;
    bool decoration_ = false;
    QString resource_;
};

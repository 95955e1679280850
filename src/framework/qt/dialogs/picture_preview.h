#pragma once
#include <QImage>
#include <QLabel>
#include <QString>
#include <memory>

// The preview pane of the picture-file dialog: the selected file as the
// program's bitmap reader reads it, decoded straight to the pane's size (never
// the whole picture), with the picture's size in pixels below it.
//
// Files are decoded off the GUI thread, one at a time, and only the latest
// request is shown: a large, slow or odd file never holds the dialog up.
class PicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* parent = nullptr);
    ~PicturePreview() override;

    // Shows the file, or nothing when it is no readable bitmap.
    void showFile(const QString& path);

    // The picture's size as shown below it ("" while none is shown).
    QString sizeText() const { return size_->text(); }

signals:
    // The latest request has been answered, with a picture or with nothing.
    void answered();

private:
    // The tests read whether a picture is shown and which request was
    // answered last (tests/support/picture_preview_probe.h).
    friend struct PicturePreviewProbe;

    struct Mailbox;
    void present(quint64 request, const QImage& image, QSize whole);
    void showNothing();

    QLabel* picture_;
    QLabel* size_;
    bool showing_ = false;  // while a picture is shown
    QString requested_;
    QString answered_;  // the file of the latest answered request
    quint64 latest_ = 0;
    std::shared_ptr<Mailbox> mailbox_;
};

#include "framework/qt/desktop/window_shape.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Qt 6 fills fewer device rows of a clip than this on the painting thread.
constexpr int kRowsOnThisThread = 95;

// A translucent window gets no background from Qt, not even the colour it is
// given: this paints it, within the shape only. While it does, the window
// does not fill its background itself: Qt takes a window that does for one
// that covers all its pixels, and leaves what lies outside the shape as it
// was when it draws the window into an image.
class ShapedBackground : public QObject {
public:
    ShapedBackground(QWidget* window, const QRegion& region)
        : QObject(window),
          window_(window),
          region_(region),
          filled_(window->autoFillBackground()),
          noBackground_(window->testAttribute(Qt::WA_NoSystemBackground))
    {
        setObjectName(kName);
        window->installEventFilter(this);
        window->setAutoFillBackground(false);
    }

    // The window's own background as it was before it was shaped.
    void restoreBackground()
    {
        window_->setAttribute(Qt::WA_NoSystemBackground, noBackground_);
        window_->setAutoFillBackground(filled_);
    }

    // Clips each child that reaches outside the shape to its part of it.
    // Qt clips a child's painting and input to the child's own mask, never to
    // its top-level window's.
    void maskChildren()
    {
        for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            const QRect place = child->geometry();
            const QRegion part = region_ & place;
            if (part == QRegion(place))
                continue;
            // An empty mask is no mask; a child wholly outside gets one that
            // holds none of its pixels.
            child->setMask(part.isEmpty() ? QRegion(-1, -1, 1, 1) : part.translated(-place.topLeft()));
            masked_.emplace_back(child);
        }
    }

    void unmaskChildren()
    {
        for (const QPointer<QWidget>& child : masked_)
            if (child)
                child->clearMask();
        masked_.clear();
    }

    static ShapedBackground* of(QWidget* window)
    {
        return dynamic_cast<ShapedBackground*>(window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            QPainter painter(window_);
            const QBrush background = window_->palette().brush(window_->backgroundRole());
            paintInBands(painter, region_ & static_cast<QPaintEvent*>(event)->region(),
                         [&] { painter.fillRect(window_->rect(), background); });
        }
        return false;
    }

private:
    static constexpr const char* kName = "zorvan-shaped-background";
    QWidget* window_;
    QRegion region_;
    bool filled_;
    bool noBackground_;
    std::vector<QPointer<QWidget>> masked_;
};

}  // namespace

void shapeWindow(QWidget* window, const QRegion& region)
{
    unshapeWindow(window);
    auto* shaped = new ShapedBackground(window, region);
    // A translucent window gets a visual with alpha on X only when it is
    // made, so this comes before the window system window.
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setMask(region);
    shaped->maskChildren();
}

void unshapeWindow(QWidget* window)
{
    window->clearMask();
    ShapedBackground* shaped = ShapedBackground::of(window);
    if (!shaped)
        return;
    window->setAttribute(Qt::WA_TranslucentBackground, false);
    shaped->restoreBackground();
    shaped->unmaskChildren();
    delete shaped;
}

void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& paint)
{
    // One rectangle is clipped without rows.
    if (region.rectCount() <= 1) {
        painter.setClipRegion(region);
        paint();
        return;
    }
    // Each row of each rectangle is a row of the clip: a band holds this many.
    const int rowsPerBand = std::max(1, int(kRowsOnThisThread / std::ceil(painter.device()->devicePixelRatioF())));
    QRegion band;
    int rows = 0;
    const auto flush = [&] {
        painter.setClipRegion(band);
        paint();
        band = QRegion();
        rows = 0;
    };
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); y += rowsPerBand) {
            const int height = std::min(rowsPerBand, rect.bottom() + 1 - y);
            if (rows + height > rowsPerBand)
                flush();
            band += QRect(rect.left(), y, rect.width(), height);
            rows += height;
        }
    }
    if (rows > 0)
        flush();
}

#include "window_frame.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply of the X server's, freed when it goes; null where there was none.
template <typename Reply>
XcbReply<Reply> owned(Reply* reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of the window manager's frame widths, _NET_FRAME_EXTENTS.
xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t extents = [connection] {
        static const char name[] = "_NET_FRAME_EXTENTS";
        const auto atom = owned(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return extents;
}

// The frame widths that the window manager publishes for the window on X
// (_NET_FRAME_EXTENTS); none where it publishes none.
QMargins publishedFrame(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t extents = frameExtentsAtom(connection);
    if (extents == XCB_ATOM_NONE)
        return {};
    const auto reply = owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return {};
    const auto* widths = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // Published as left, right, top, bottom.
    return {int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3])};
}

// The widths of the frame window that holds the client: the window manager's
// top-level window around it, the child of the root that it was reparented
// into; none while the client is the root's child itself.
QMargins frameWindowAround(xcb_connection_t* connection, xcb_window_t client)
{
    xcb_window_t frame = client;
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == client)
        return {};
    const auto outer = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const auto inner = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    const auto corner = owned(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, client, frame, 0, 0),
                                        nullptr));
    if (!outer || !inner || !corner)
        return {};
    const int left = corner->dst_x;
    const int top = corner->dst_y;
    return {left, top, outer->width - inner->width - left, outer->height - inner->height - top};
}

// Hears the window manager publish a frame for one window.
class FramePublished : public QObject, public QAbstractNativeEventFilter {
public:
    FramePublished(xcb_window_t window, xcb_atom_t extents, std::function<void()> published)
        : window_(window), extents_(extents), published_(std::move(published))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FramePublished() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        // Heard while Qt handles the window system's events: the answer
        // waits until that is done.
        if (change->window == window_ && change->atom == extents_)
            QMetaObject::invokeMethod(this, published_, Qt::QueuedConnection);
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t extents_;
    std::function<void()> published_;
};

}  // namespace

std::unique_ptr<QObject> onFramePublished(const QWidget* window, std::function<void()> published)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle())
        return nullptr;
    const xcb_atom_t extents = frameExtentsAtom(connection);
    if (extents == XCB_ATOM_NONE)
        return nullptr;
    return std::make_unique<FramePublished>(xcb_window_t(window->windowHandle()->winId()), extents,
                                            std::move(published));
}

QMargins reportedFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || !handle->handle())
        return {};
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return handle->frameMargins() * handle->devicePixelRatio();
    const auto client = xcb_window_t(handle->winId());
    // Where the window manager publishes the frame, that is the frame: its
    // frame window can be larger than what it shows (mutter's holds the
    // shadows and invisible resize borders).
    const QMargins published = publishedFrame(connection, client);
    return published.isNull() ? frameWindowAround(connection, client) : published;
}

#include "framework/qt/desktop/window_frame.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "framework/qt/desktop/x11_connection.h"
#include "framework/qt/desktop/x_protocol.h"

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply of the X server's, freed when it goes; null where there was none.
template <typename Reply>
XcbReply<Reply> owned(Reply* reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

// The atom of that name; none where the server gives none.
xcb_atom_t atomNamed(xcb_connection_t* connection, const QByteArray& name)
{
    const auto atom = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
                              nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The atom of the window manager's frame widths, _NET_FRAME_EXTENTS.
xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    return extents;
}

// The most of a property that is read, in 32-bit words: 1 KiB, more than a
// window's size hints (18 words), a window manager's name or the list of what
// it supports take (85 atoms at most, openbox's, among the managers of the
// real-window cases).
constexpr uint32_t kPropertyWordsRead = 256;

// The value of a window's property of 32-bit words or of bytes; empty where
// it has none.
QByteArray propertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, kPropertyWordsRead), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The frame widths that the window manager publishes for the window on X
// (_NET_FRAME_EXTENTS); none where it publishes none.
QMargins publishedFrame(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t extents = frameExtentsAtom(connection);
    if (extents == XCB_ATOM_NONE)
        return {};
    const auto reply = owned(xcb_get_property_reply(connection,
                                                    xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL,
                                                                     0, x11::kFrameExtentsFields),
                                                    nullptr));
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != int(x11::kFrameExtentsFields * sizeof(uint32_t)))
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

// The window's size hints (WM_NORMAL_HINTS) as the server holds them, a
// whole number of 32-bit fields; empty where it has none.
QByteArray sizeHintsOf(xcb_connection_t* connection, xcb_window_t window)
{
    const QByteArray hints = propertyOf(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    return hints.size() % sizeof(uint32_t) == 0 ? hints : QByteArray();
}

// Whether the window's size hints give it static gravity; where they give
// none, a window manager takes it as north-west.
bool staticGravity(xcb_connection_t* connection, xcb_window_t window)
{
    const QByteArray hints = sizeHintsOf(connection, window);
    uint32_t fields[x11::kSizeHintsFields];
    if (hints.size() < int(sizeof fields))
        return false;
    std::memcpy(fields, hints.constData(), sizeof fields);
    return (fields[x11::kSizeHintsFlagsField] & x11::kGravityGivenFlag) &&
           fields[x11::kSizeHintsGravityField] == x11::kStaticGravity;
}

// The running window manager's _NET_SUPPORTING_WM_CHECK window; none where
// none runs.
xcb_window_t managerWindow(xcb_connection_t* connection, xcb_window_t root)
{
    static const xcb_atom_t checkAtom = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
    const QByteArray check = propertyOf(connection, root, checkAtom, XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return XCB_WINDOW_NONE;
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return manager;
}

// Whether the root's _NET_SUPPORTED lists the atom.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom)
{
    static const xcb_atom_t supportedAtom = atomNamed(connection, "_NET_SUPPORTED");
    const QByteArray atoms = propertyOf(connection, root, supportedAtom, XCB_ATOM_ATOM);
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= atoms.size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t listed = XCB_ATOM_NONE;
        std::memcpy(&listed, atoms.constData() + at, sizeof listed);
        if (listed == atom)
            return true;
    }
    return false;
}

// Hears what the window system tells of one window.
class NewsOfWindow : public QObject, public QAbstractNativeEventFilter {
public:
    NewsOfWindow(xcb_window_t window, xcb_atom_t extents, WindowSystemNews news)
        : window_(window), extents_(extents), news_(std::move(news))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~NewsOfWindow() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Heard while Qt handles the window system's events: the news waits
    // until that is done.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & x11::kEventKindBits) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == window_ && change->atom == extents_ && news_.framePublished)
                QMetaObject::invokeMethod(this, news_.framePublished, Qt::QueuedConnection);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (configure->window == window_ && news_.configured) {
                const ReportStamp stamp{configure->sequence};
                const auto report = [this, stamp] { news_.configured(stamp); };
                QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t extents_;
    WindowSystemNews news_;
};

}  // namespace

std::unique_ptr<QObject> onWindowSystemNews(const QWidget* window, WindowSystemNews news)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle())
        return nullptr;
    return std::make_unique<NewsOfWindow>(xcb_window_t(window->windowHandle()->winId()), frameExtentsAtom(connection),
                                          std::move(news));
}

QMargins reportedFrame(const QWidget* window, const ManagerWays& ways)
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
    const QMargins published = ways.publishesFrames ? publishedFrame(connection, client) : QMargins();
    return published.isNull() ? frameWindowAround(connection, client) : published;
}

std::optional<QRect> reportedClient(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || !handle->handle() || !handle->isVisible())
        return std::nullopt;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return QRect(handle->position() * handle->devicePixelRatio(), handle->size() * handle->devicePixelRatio());
    const auto client = xcb_window_t(handle->winId());
    const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto corner = owned(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, client, geometry->root, 0, 0),
                                        nullptr));
    if (!corner)
        return std::nullopt;
    return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
}

std::optional<RequestNumber> requestClient(const QWidget* window, const Sending& sending, const QMargins& frame)
{
    const QWindow* handle = window->windowHandle();
    xcb_connection_t* connection = x11Connection();
    if (!connection || !handle || !handle->handle())
        return std::nullopt;
    const auto id = xcb_window_t(handle->winId());
    const QRect& client = sending.client;
    const bool byCorner = sending.byFrameCorner && !staticGravity(connection, id);
    const QPoint corner = byCorner ? client.topLeft() - QPoint(frame.left(), frame.top()) : client.topLeft();
    // Positions go as signed 32-bit values in the request's unsigned words.
    const uint32_t values[] = {uint32_t(corner.x()), uint32_t(corner.y()), uint32_t(client.width()),
                               uint32_t(client.height())};
    const auto cookie = xcb_configure_window(connection, id,
                                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                                 XCB_CONFIG_WINDOW_HEIGHT,
                                             values);
    xcb_flush(connection);
    return cookie.sequence;
}

void publishSizeHintsAgain(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    xcb_connection_t* connection = x11Connection();
    if (!connection || !handle || !handle->handle())
        return;
    const auto id = xcb_window_t(handle->winId());
    const QByteArray hints = sizeHintsOf(connection, id);
    if (hints.isEmpty())
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        uint32_t(hints.size() / sizeof(uint32_t)), hints.constData());
    xcb_flush(connection);
}

ManagerReport managerReport(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window->windowHandle();
    if (!connection || !handle || !handle->screen())
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static const xcb_atom_t nameAtom = atomNamed(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8Atom = atomNamed(connection, "UTF8_STRING");
    ManagerReport report;
    const xcb_window_t manager = managerWindow(connection, root);
    if (manager != XCB_WINDOW_NONE) {
        report.name = propertyOf(connection, manager, nameAtom, utf8Atom);
        report.publishesFrames = supported(connection, root, frameExtentsAtom(connection));
    }
    return report;
}

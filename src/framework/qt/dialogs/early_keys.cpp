/*
 * Holds back key events that reach the program before the dialog's window has the focus, then
 * sends them to that window through the X server. The native event filter stores them and the
 * focus signal starts the sending. Until inFlight_ is back at zero, newly typed keys take the same
 * way, which keeps their order.
 */
#include "framework/qt/dialogs/early_keys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstring>

#include "framework/qt/desktop/x11_connection.h"
#include "framework/qt/desktop/x_protocol.h"

EarlyKeys::EarlyKeys(QWidget* dialog) : dialog_(dialog)
{
    if (!x11Connection())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Only the dialog's first focus counts; later focus changes send nothing.
        if (focused_ || !dialog_ || !window || window != dialog_->windowHandle())
            return;
        focused_ = true;
        sendHeld();
    });
}

EarlyKeys::~EarlyKeys()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool EarlyKeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & x11::kEventKindBits;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    if (event->response_type & x11::kSentEventBit) {
        // One of ours, back from the server, for the dialog.
        if (inFlight_ > 0)
            --inFlight_;
        return false;
    }
    // Before the dialog has the focus, and while held keys are on their way
    // back, a key waits its turn.
    if (focused_ && inFlight_ == 0)
        return false;
    // The event in message lasts only for this call, so its 32 bytes are copied.
    std::array<char, 32> copy{};
    std::memcpy(copy.data(), message, sizeof(xcb_key_press_event_t));
    held_.push_back(copy);
    // With two keys still in flight, a third typed now is sent at once and comes back behind them.
    if (focused_)
        sendHeld();
    return true;
}

void EarlyKeys::sendHeld()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !dialog_ || held_.empty())
        return;
    const auto window = xcb_window_t(dialog_->winId());
    for (std::array<char, 32>& bytes : held_) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(bytes.data());
        key->event = window;
        key->child = XCB_NONE;
        // The server sets the sent bit on the event, by which nativeEventFilter knows it and
        // counts it off.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE, bytes.data());
        ++inFlight_;
    }
    held_.clear();
    xcb_flush(connection);
}

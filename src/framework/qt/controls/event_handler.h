#pragma once
#include <exception>
#include <utility>

#include "framework/qt/dialogs/error_box.h"

// Runs an event handler of a control or form: the error boundary between the
// program's handlers and Qt's event loop. An error the handler raises ends it,
// is shown in the error box, and the program goes on: no error ever reaches
// the event loop.
template <class Handler>
void runHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showErrorMessage("Unknown error");
    }
}

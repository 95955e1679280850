#pragma once
#include <exception>
#include <utility>

// Shows an error that an event handler raised in the application's error box.
void ShowException(const std::exception& error);

// Runs an event handler. An error it raises ends it, is shown in the error
// box, and the program goes on: no error ever reaches Qt's event loop.
template <class Handler>
void RunHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

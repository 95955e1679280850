#pragma once
#include <exception>
#include <string>
#include <utility>

// Shows a message in the application's error box: a stop icon, one OK button,
// the application title as caption, and a full stop added after the message
// when its last character sorts after ".".
void showErrorMessage(const std::string& message);

// Shows an error that an event handler raised in the application's error box.
void showException(const std::exception& error);

// Runs an event handler. An error it raises ends it, is shown in the error
// box, and the program goes on: no error ever reaches Qt's event loop.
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

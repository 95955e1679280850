#pragma once
#include <exception>
#include <string>

// Shows a message in the application's error box: a stop icon, one OK button,
// the application title as caption, and a full stop added after the message
// when its last character sorts after ".".
void showErrorMessage(const std::string& message);

// Shows an error that an event handler raised in the application's error box.
void showException(const std::exception& error);

#pragma once
#include <string>

// A modal message window centred on the screen: the text in a word-wrapping
// label (a carriage return and line feed start a new line), one OK button,
// no icon, the application title as caption. Enter, Esc and the button close
// it; returns when it has been closed.
void ShowMessage(const std::string& text);

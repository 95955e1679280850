#pragma once
#include <QString>
#include <functional>

// The application's title, for the windows below the application that show
// it: the caption of the message windows and the window-system name of the
// main form. The application provides it; without a provider it is empty.
void setTitleProvider(std::function<QString()> provider);
QString providedTitle();

/*
 * Keeps one replaceable callback and runs it afresh for each title request.
 */
#include "framework/qt/desktop/app_title.h"

namespace {

std::function<QString()>& provider()
{
    static std::function<QString()> title;
    return title;
}

}  // namespace

void setTitleProvider(std::function<QString()> title)
{
    provider() = std::move(title);
}

QString providedTitle()
{
    // Calling an empty std::function would throw.
    return provider() ? provider()() : QString();
}

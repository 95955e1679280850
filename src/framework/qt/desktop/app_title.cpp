#include "app_title.h"

namespace {

std::function<QString()>& provider()
{
    static std::function<QString()> title;
    return title;
}

}  // namespace

void SetTitleProvider(std::function<QString()> title)
{
    provider() = std::move(title);
}

QString ProvidedTitle()
{
    return provider() ? provider()() : QString();
}

// The house style on the forms that clang-format 14 and 19 would otherwise
// lay out differently (see .clang-format). scripts/format checks that the
// formatter at hand keeps this file as it is and reports it once damaged.
#include <sys/stat.h>

#include <concepts>
#include <functional>
#include <vector>

struct Button {};
struct Form {
    Button* first;
    int bits = 24;
};

using FormButton = Button* Form::*;

struct Entry {
    const char* name;
    std::function<int()> make;
};

int encode(int scene, Form form);

Entry direct(const char* name, int scene, Form form)
{
    return {name, [scene, form] { return encode(scene, form); }};
}

std::vector<Entry> entries(int scene)
{
    return {
        direct("first.bmp", scene, Form{nullptr, 24}),
        {"second.bmp",
         [scene] {
             const int brighter = scene + 1;
             return encode(brighter, Form{nullptr, 8});
         }},
    };
}

template <std::integral Size>
Size twice(Size size)
{
    return size * 2;
}

template <typename Run>
bool failed(const Run& run)
{
    if constexpr (requires { run.skipped; })
        return bool(run.skipped);
    else
        return run.error_occurred;
}

bool isFile(const char* path, void (*report)(const std::function<void()>&, int))
{
    struct stat info = {};
    const auto tell = [path] { encode(int(*path), Form{nullptr}); };
    report(tell, 0);
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

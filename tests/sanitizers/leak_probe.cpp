// Leaks on purpose, so that the tests can show which leaks LeakSanitizer
// reports with the suppressions in force:
//   leak_probe ours    a block allocated here, by this program's own code
//   leak_probe dbus    a message allocated inside libdbus-1, which Qt loads
// Exits 0; LeakSanitizer ends the process with its own status when it
// reports a leak.
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Held here while the block is live and cleared afterwards, so that no
// reference to the block is left for LeakSanitizer to find.
void* volatile held = nullptr;

__attribute__((noinline)) bool leakOwnBlock()
{
    held = std::malloc(4096);
    const bool made = held != nullptr;
    held = nullptr;
    return made;
}

__attribute__((noinline)) bool leakDbusMessage()
{
    // libdbus-1 as Qt reaches it: loaded at run time, not linked.
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "cannot load libdbus-1.so.3: %s\n", dlerror());
        return false;
    }
    using NewSignal = void* (*)(const char*, const char*, const char*);
    auto newSignal = reinterpret_cast<NewSignal>(dlsym(library, "dbus_message_new_signal"));
    if (!newSignal) {
        std::fprintf(stderr, "libdbus-1.so.3 has no dbus_message_new_signal\n");
        return false;
    }
    held = newSignal("/org/example/zorvan", "org.example.zorvan", "Probe");
    const bool made = held != nullptr;
    held = nullptr;
    return made;
}

}  // namespace

// Runs the leaking on a thread of its own that has ended before the exit:
// LeakSanitizer does not look at the stack of a thread that is gone, so no
// stale copy of a pointer left there can keep the block reachable.
template <typename Leak>
bool onEndedThread(Leak leak)
{
    bool done = false;
    std::thread([&] { done = leak(); }).join();
    return done;
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0)
        return onEndedThread(leakOwnBlock) ? 0 : 2;
    if (argc == 2 && std::strcmp(argv[1], "dbus") == 0)
        return onEndedThread(leakDbusMessage) ? 0 : 2;
    std::fprintf(stderr, "usage: leak_probe ours|dbus\n");
    return 2;
}

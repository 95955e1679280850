#pragma once
#include <string>

// The application object.
class TApplication {
public:
    // Full path of the running program file, symlinks resolved.
    std::string ExeName() const;
};

extern TApplication* Application;

#pragma once
#include <stdexcept>
#include <string>

// The error that a framework operation raises. The window layer catches it at
// the boundary of every event handler and shows Message() in the error box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

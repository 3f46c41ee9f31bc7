#pragma once
// The program's own exceptions, thrown by value. They are standard exceptions, so one that escapes a handler is
// reported with its text like any other.
#include <exception>

class Exception : public std::exception {
public:
    const char* what() const noexcept override { return "Mivora exception"; }
};

class NullPointerException : public Exception {
public:
    const char* what() const noexcept override { return "null pointer"; }
};

// The pointer held in slot; NullPointerException when it is null.
template <class T>
T* DerefOrThrow(T* const& slot)
{
    if (!slot)
        throw NullPointerException();
    return slot;
}

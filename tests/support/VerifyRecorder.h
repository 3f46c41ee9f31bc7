/*
 * Installs an assert hook that captures this object, which is why it cannot be copied; the
 * destructor leaves an empty hook behind, not whichever one was set before.
 */
#pragma once
// Records the failed internal checks reported while it lives, as "file:line text".
#include "platform/kernel/Verify.h"

#include <string>
#include <vector>

class VerifyRecorder {
public:
    VerifyRecorder()
    {
        OCSetRegressionAssertHook([this](const char* file, int line, const char* text) {
            failures.push_back(std::string(file) + ":" + std::to_string(line) + " " + text);
        });
    }
    ~VerifyRecorder() { OCSetRegressionAssertHook({}); }
    VerifyRecorder(const VerifyRecorder&) = delete;
    VerifyRecorder& operator=(const VerifyRecorder&) = delete;

    int Count() const { return static_cast<int>(failures.size()); }

    std::vector<std::string> failures;
};

/*
 * A failed OC_VERIFY hands its file, line and condition text to the installed hook, raises the
 * failure count by one and lets the caller take its own error path, while a check that holds
 * leaves the count alone.
 */
#include "platform/kernel/Verify.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

int safeLookup(const int* p)
{
    if (!OC_VERIFY(p != nullptr))
        return -1;
    return *p;
}

} // namespace

TEST(Verify, AFailedCheckReportsFileAndLineAndTheCallerGoesOn)
{
    std::string seenFile;
    int seenLine = 0;
    std::string seenText;
    OCSetRegressionAssertHook([&](const char* file, int line, const char* text) {
        seenFile = file;
        seenLine = line;
        seenText = text;
    });
    const long before = OCAssertFailureCount();
    const int value = 7;

    EXPECT_EQ(safeLookup(&value), 7);
    EXPECT_EQ(OCAssertFailureCount(), before);
    EXPECT_EQ(safeLookup(nullptr), -1);
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    EXPECT_NE(seenFile.find("VerifyTest.cpp"), std::string::npos);
    EXPECT_GT(seenLine, 0);
    EXPECT_EQ(seenText, "p != nullptr");
    // An empty hook replaces the lambda, which refers to locals that end with this test.
    OCSetRegressionAssertHook({});
}

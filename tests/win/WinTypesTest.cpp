#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesOverflow)
{
    struct Case { int a, b, c, expected; };
    // 10 * 1 / 4 is 2.5 and gives 3, while 9 / 4 is 2.25 and gives 2. 65536 * 65536 leaves 32
    // bits, yet divided by 4 it fits again, so only the final quotient may be refused with -1, as
    // a zero divisor is.
    const Case kCases[] = {
        {10, 1, 4, 3},      {-10, 1, 4, -3},   {10, -1, 4, -3},  {-10, -1, 4, 3},
        {9, 1, 4, 2},       {-9, 1, 4, -2},    {7, 1, 2, 4},     {-7, 1, 2, -4},
        {10, 1, -4, -3},    {-10, 1, -4, 3},   {5, 3, 0, -1},    {0, 5, 3, 0},
        {72000, 96, 72000, 96},
        {2147483647, 2, 1, -1},                // leaves int32
        {-2147483647, 2, 2, -2147483647},
        {65536, 65536, 2, -1},
        {65536, 65536, 4, 1073741824},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(HResult, SystemErrorsMapIntoTheWin32Facility)
{
    EXPECT_EQ(static_cast<unsigned>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), 0x80070002u);
    // Just the low 16 bits of the code survive: 0x12345 becomes 0x2345 below the 0x8007 prefix.
    EXPECT_EQ(static_cast<unsigned>(HRESULT_FROM_WIN32(0x12345)), 0x80072345u);
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
    EXPECT_EQ(static_cast<unsigned>(E_FAIL), 0x80004005u);
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_EQ(Win32ErrorFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Win32ErrorFromErrno(ENOSPC), ERROR_DISK_FULL);
    // Set directly before the call that reads it, as other library calls may change errno.
    errno = EACCES;
    EXPECT_EQ(HResultFromLastErrno(), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
}

TEST(Colorref, KeepsTheBlueGreenRedByteOrder)
{
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

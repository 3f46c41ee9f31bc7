// Month and weekday names follow the user's locale, also when it changes while the program runs.
#include "platform/kernel/CalendarDates.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

TEST(CalendarNames, NamesComeInTheLocaleInForceAndFollowItsChanges)
{
    // The default locale belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale::getGerman(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(Kernel::Month::GetText(3, false), QStringLiteral("März"));
    // Days count from 0 for Monday to 6 for Sunday, while months count from 1.
    EXPECT_EQ(Kernel::Day::GetText(0, false), QStringLiteral("Montag"));
    EXPECT_EQ(Kernel::Day::GetText(6, false), QStringLiteral("Sonntag"));
    icu::Locale::setDefault(icu::Locale::getUS(), status);
    EXPECT_EQ(Kernel::Month::GetText(3, false), QStringLiteral("March"));
    // The flag asks for the short form.
    EXPECT_EQ(Kernel::Month::GetText(12, true), QStringLiteral("Dec"));
    EXPECT_EQ(Kernel::Day::GetText(6, false), QStringLiteral("Sunday"));
    // A number past the last month or day gives an empty text.
    EXPECT_TRUE(Kernel::Month::GetText(13, false).isEmpty());
    EXPECT_TRUE(Kernel::Day::GetText(7, false).isEmpty());
    icu::Locale::setDefault(saved, status);
}

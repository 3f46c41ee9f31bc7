// The format engine through which every text that shows a measurement is built.
#include "units/Units.h"

#include "support/InchUnits.h"
#include "support/VerifyRecorder.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lengths show in inches with the C locale's decimal point.
class UnitFormat : public InchUnitsFixture {};

// Fills a fresh string through the engine's output parameter. With no arguments given the list is
// empty, so plain text goes through the same call as text with conversions.
QString format(QStringView text, std::initializer_list<UnitFormatArg> args = {})
{
    QString out;
    FormatUnitString(out, text, args);
    return out;
}

// The fixture shows lengths in inches at 72000 units per inch.
TEST_F(UnitFormat, Conversions)
{
    struct Case {
        const char* format;
        std::vector<UnitFormatArg> args;
        const char* expected;
    };
    // A length is divided by 72000, so 36000 gives 0.50 in and 1000 gives 0.014 in. %u and %U take
    // two arguments, the unit and then the value. Widths run opposite to printf: %5d pads on the
    // right and %-5d on the left. The precision is an upper limit, so %.4f shows 1.05 with two
    // places.
    const std::vector<Case> cases = {
        {"Corner: %1.3h", {36000}, "Corner: 0.50 in"},
        {"%v", {1000}, "0.014 in"},
        {"%H", {108000.0}, "1.50 in"},
        {"%u", {8, 9000}, "90.00 °"},
        {"%u", {10, 52}, "52 %"},
        {"%u", {12, 7}, "7"},
        {"%U", {0, 72000.0}, "2.54 cm"},
        {"%U", {20, 72000.0}, "72000.00"},
        {"%p", {POINT{72000, 144000}}, "1.00 in, 2.00 in"},
        {"%r", {RECT{36000, 72000, 108000, 144000}}, "(0.50 in, 1.00 in), 1.00 in x 1.00 in"},
        {"%d%%", {75}, "75%"},
        {"%5d|", {42}, "42   |"},
        {"%-5d|", {42}, "   42|"},
        {"%1.2f", {106000.0 / 36000.0}, "2.94"},
        {"%f", {2.5}, "3"},
        {"%.4f", {0.05}, "0.050"},
        {"%.4f", {1.05}, "1.05"},
        {"%.3f", {2.0}, "2.00"},
        {"%.1f", {2.0}, "2.0"},
        {"%.3s", {QStringLiteral("Hello")}, "Hel"},
        {"no conversions", {}, "no conversions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        QString out;
        // An initializer list cannot be made from a vector at run time, so each argument count is
        // spelled out. A row with more than two arguments would lose the rest.
        switch (c.args.size()) {
        case 0: out = format(QString::fromUtf8(c.format)); break;
        case 1: out = format(QString::fromUtf8(c.format), {c.args[0]}); break;
        default: out = format(QString::fromUtf8(c.format), {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(out.toStdString(), c.expected);
    }
}

TEST_F(UnitFormat, AnUnknownConversionOrAMissingArgumentIsAFailedCheckAndFormattingGoesOn)
{
    VerifyRecorder checks;
    // The unknown %k prints nothing and uses up no argument, so the 3 is still there for %d.
    EXPECT_EQ(format(u"a%kb %d", {3}), QStringLiteral("ab 3"));
    ASSERT_EQ(checks.Count(), 1);
    EXPECT_EQ(checks.failures[0].rfind("Unit:", 0), 0u) << checks.failures[0];
    EXPECT_EQ(format(u"%d and %d", {3}), QStringLiteral("3 and 0"));
    EXPECT_EQ(checks.Count(), 2);
}

TEST_F(UnitFormat, TheDecimalSeparatorIsTheUsersAndTextIsCutAt255Characters)
{
    // The default locale holds for the whole process, so it is set back before the length check.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(format(u"%h", {36000}), QStringLiteral("0,50 in"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(format(QString(300, u'x')).size(), 255);
}

} // namespace

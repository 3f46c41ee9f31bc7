#include "platform/geom/detail/Persist.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The general reading of a comma list: every part trimmed and read as a decimal int.
std::optional<std::vector<int>> GeneralIntList(const QString& text)
{
    std::vector<int> out;
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// Lists as this program writes them are read without the general way's strings, and must read exactly as it
// does; so must everything near that form.
TEST(IntListText, ReadsEveryListAsTheGeneralReadingDoes)
{
    const char* const kTexts[] = {
        "", " ", "0", "1,2,3", "0,1,1,1,3", " 4 , -5 ", "-0", "007", "123456789", "-123456789",
        "1234567890", "2147483647", "-2147483648", "2147483648", "4294967295", "-4294967295", "99999999999",
        "1,,2", "1,", ",1", "-", "- 1",
        "1 2", "+7", "1\t,2", "\n3", "1.5", "0x10", "１", "1,2,3,4,5,6,7,8,9,10,11,12"};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const QString string = QString::fromUtf8(text);
        EXPECT_EQ(Orvex2D::detail::TextToIntList(string), GeneralIntList(string));
    }
}

// A number that does not fit an int is refused, however many digits it has; the largest and smallest ints are
// read as they are.
TEST(IntListText, NumbersOutsideAnIntAreRefused)
{
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    const Case kCases[] = {
        {"4294967295", std::nullopt},
        {"17,4294967295", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"9999999999", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"2147483647", std::vector<int>{2147483647}},
        {"-2147483648", std::vector<int>{-2147483647 - 1}},
        {"999999999,-999999999", std::vector<int>{999999999, -999999999}},
        {"0000000017", std::vector<int>{17}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Orvex2D::detail::TextToIntList(QString::fromLatin1(c.text)), c.expected);
    }
}

} // namespace

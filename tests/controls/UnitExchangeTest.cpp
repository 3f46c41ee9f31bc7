// Exchange of measurements between controls and members of the six numeric types.
#include "controls/UnitExchange.h"

#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/DataExchange.h"
#include "support/InchUnits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace unitexchange_test {

constexpr int kPlainNumber = 12;

class UnitExchange : public InchUnitsFixture {
protected:
    // Saves text through DDX_Unit into a member of the given type (index of UnitMember) that starts at 77;
    // the stored value, or nothing when the exchange failed.
    std::optional<double> save(int type, const QString& text)
    {
        m_edit.setText(text);
        std::int16_t s16 = 77;
        std::int32_t s32 = 77;
        float f = 77;
        double d = 77;
        std::uint16_t u16 = 77;
        std::uint32_t u32 = 77;
        const UnitMember members[] = {&s16, &s32, &f, &d, &u16, &u32};
        CDataExchange dx(nullptr, TRUE);
        bool failed = false;
        try {
            DDX_Unit(&dx, &m_edit, kPlainNumber, members[type], 0.0, -1, 0, UnitControlKind::Edit);
        } catch (const CDataExchangeFailure&) {
            failed = true;
        }
        const double stored[] = {double(s16), double(s32), double(f), d, double(u16), double(u32)};
        if (failed) {
            EXPECT_EQ(stored[type], 77.0) << "a failed exchange changed the member";
            return std::nullopt;
        }
        return stored[type];
    }

    QLineEdit m_edit;
};

TEST_F(UnitExchange, EachMemberTypeClampsAndRoundsItsOwnWay)
{
    struct Case {
        int type;
        const char* text;
        double stored;
    };
    const Case cases[] = {
        {0, "2.7", 2},           {0, "-2.7", -2},           {0, "70000", 32767},      {0, "-70000", -32768},
        {1, "2.5", 3},           {1, "-2.5", -3},           {1, "2.7", 3},            {1, "5000000000", 2147483647},
        {1, "-5000000000", -2147483648.0},                   {2, "-12.5", -12.5},      {2, "2.7", float(2.7)},
        {3, "2.7", 2.7},         {3, "5000000000", 5e9},    {4, "-3", 0},             {4, "70000", 65535},
        {4, "2.7", 2},           {5, "3000000000.4", 3000000000.0},                   {5, "2.5", 3},
        {5, "-2.7", 0},          {5, "5000000000", 4294967295.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " text " << c.text);
        OCScopedResponder responder;
        const std::optional<double> stored = save(c.type, QString::fromLatin1(c.text));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
        EXPECT_TRUE(responder->Asked().empty());
    }
}

TEST_F(UnitExchange, TextThatIsNoNumberAsksForANumberAndFails)
{
    for (const char* text : {"abc", "", "12 furlongs"}) {
        SCOPED_TRACE(text);
        OCScopedResponder responder({IDOK});
        EXPECT_FALSE(save(1, QString::fromLatin1(text)).has_value());
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Please enter a number."));
    }
}

TEST_F(UnitExchange, AListBoxWithoutSelectionReadsAsNoNumber)
{
    QListWidget list;
    list.addItems({QStringLiteral("5"), QStringLiteral("10")});
    list.clearSelection();
    list.setCurrentRow(-1);
    OCScopedResponder responder({IDOK});
    std::int32_t member = 9;
    CDataExchange dx(nullptr, TRUE);
    EXPECT_THROW(DDX_Unit(&dx, &list, kPlainNumber, &member, 0.0, -1, 0, UnitControlKind::ListBox),
                 CDataExchangeFailure);
    EXPECT_EQ(member, 9);
    EXPECT_EQ(responder->Asked().size(), 1u);

    list.setCurrentRow(1);
    CDataExchange again(nullptr, TRUE);
    DDX_Unit(&again, &list, kPlainNumber, &member, 0.0, -1, 0, UnitControlKind::ListBox);
    EXPECT_EQ(member, 10);
}

TEST_F(UnitExchange, LoadingWhatTheControlShowsLeavesItUntouched)
{
    // A list box would select the first item starting with "5" ("50") if it were given the text again.
    QListWidget list;
    list.addItems({QStringLiteral("50"), QStringLiteral("5")});
    list.setCurrentRow(1);
    std::int32_t five = 5;
    CDataExchange load(nullptr, FALSE);
    DDX_Unit(&load, &list, kPlainNumber, &five, 5.0, -1, 0, UnitControlKind::ListBox);
    EXPECT_EQ(list.currentRow(), 1);

    m_edit.setText(QStringLiteral("5"));
    m_edit.setCursorPosition(0);
    DDX_Unit(&load, &m_edit, kPlainNumber, &five, 5.0, -1, 0, UnitControlKind::Edit);
    EXPECT_EQ(m_edit.cursorPosition(), 0);

    // A different value is shown: the list selects its item, the combo takes its equal item or the text.
    DDX_Unit(&load, &list, kPlainNumber, &five, 50.0, -1, 0, UnitControlKind::ListBox);
    EXPECT_EQ(list.currentRow(), 0);
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("2")});
    DDX_Unit(&load, &combo, kPlainNumber, &five, 2.0, -1, 0, UnitControlKind::ComboBox);
    EXPECT_EQ(combo.currentIndex(), 2);
    DDX_Unit(&load, &combo, kPlainNumber, &five, 7.0, -1, 0, UnitControlKind::ComboBox);
    EXPECT_EQ(combo.currentText(), QStringLiteral("7"));
}

TEST_F(UnitExchange, TheRangeCheckTakesItsLimitsAndRefusesBeyondThem)
{
    struct Case {
        double value;
        bool passes;
    };
    const Case cases[] = {{1, true}, {100, true}, {50, true}, {0.999, false}, {100.001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OCScopedResponder responder({IDOK});
        CDataExchange dx(nullptr, TRUE);
        bool failed = false;
        try {
            DDV_UnitMinMax(&dx, c.value, kPlainNumber, 1, 100);
        } catch (const CDataExchangeFailure&) {
            failed = true;
        }
        EXPECT_EQ(failed, !c.passes);
        ASSERT_EQ(responder->Asked().size(), c.passes ? 0u : 1u);
        if (!c.passes)
            EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Please enter a number between 1 and 100"));
    }
    // Loading never checks.
    OCScopedResponder responder;
    CDataExchange load(nullptr, FALSE);
    DDV_UnitMinMax(&load, 500, kPlainNumber, 1, 100);
    EXPECT_TRUE(responder->Asked().empty());
}

} // namespace unitexchange_test

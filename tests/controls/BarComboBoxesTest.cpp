// The page-size and line-width lists of the context bars: what each lists, how each finds the entry to show and
// what a pick or a typed width gives.
#include "controls/XtpLineWidthComboBox.h"
#include "controls/XtpPageSizeComboBox.h"

#include "platform/common/OCPaperSizes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Lists the entries in list order, so comparing the result with an expected list checks count,
// order and wording at once.
QStringList ComboLines(const CXTPControlComboBox& combo)
{
    QStringList lines;
    for (int i = 0; i < combo.GetCount(); ++i)
        lines << combo.GetLBText(i);
    return lines;
}

// Width and height are in internal units, 1000 to the point: Sheet(595276, 841890) is 595.276 by
// 841.890 points, the A4 sheet.
OCPaperSize Sheet(int width, int height)
{
    return OCPaperSize::FromSize(CSize(width, height));
}

} // namespace

TEST(PageSizeCombo, ListsEachPaperOnceWithTheCustomEntryLast)
{
    XtpPageSizeComboBox combo;
    // Eight papers and the custom entry make nine lines. The custom entry's name comes from
    // GetPaperNameFor(-1), so the test follows whatever name the paper table gives it.
    EXPECT_EQ(ComboLines(combo), (QStringList{"Letter", "Legal", "Tabloid", "Ledger", "A3", "A4", "A5", "B5",
                                              OCPaperSizes::GetPaperNameFor(-1)}));
    EXPECT_TRUE(combo.IsCustomEntry(combo.GetCount() - 1));
    EXPECT_FALSE(combo.IsCustomEntry(0));

    // The duplicate test is a prefix search in any case: "a4" begins "A4 Wide" already listed.
    combo.FillFrom({{"A4 Wide", Sheet(600000, 841890)}, {"a4", Sheet(595276, 841890)}, {"Big", Sheet(1, 2)},
                    {OCPaperSizes::GetPaperNameFor(-1), OCPaperSize()}});
    EXPECT_EQ(ComboLines(combo), (QStringList{"A4 Wide", "Big", OCPaperSizes::GetPaperNameFor(-1)}));
}

TEST(PageSizeCombo, SelectsTheSheetOrTheCustomEntryAndLeavesTheChoiceOtherwise)
{
    XtpPageSizeComboBox combo;
    const CSize a4 = OCPaperSize::FromCode(OCPaperSize::kA4).AsCSize();
    struct Case {
        const char* name;
        CSize size;
        const char* shown;
    };
    // Tabloid and Ledger have the same sheet size, so a search by size meets Tabloid first and
    // stops there. The custom case comes last, after a paper has been selected, so it also shows
    // that a failed search replaces the earlier selection.
    const Case cases[] = {
        {"a paper of the list", a4, "A4"},
        {"the same sheet as two papers shows the first", OCPaperSize::FromCode(4).AsCSize(), "Tabloid"},
        {"a sheet the list lacks", CSize(100000, 200000), "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo.SelectSize(c.size);
        const XtpPageSizeComboBox::Choice choice = combo.GetSelectedSize();
        // Stops the test here if nothing is selected, since the name and paper below mean
        // something only for a selected entry.
        ASSERT_GE(choice.index, 0);
        EXPECT_EQ(choice.name, QString::fromLatin1(c.shown));
        EXPECT_EQ(choice.paper.has_value(), QString::fromLatin1(c.shown) != "Custom");
    }
    // The loop ended on the custom entry, whose choice has no paper. A4 has to be selected again
    // before the paper is dereferenced.
    combo.SelectSize(a4);
    EXPECT_EQ(combo.GetSelectedSize().paper->GetCode(), OCPaperSize::kA4);

    // A sheet not listed fills the list afresh from the paper sizes before it falls back to the custom entry.
    combo.FillFrom({{"Only", Sheet(1000, 2000)}});
    // No entry matches 5 by 5, so the one-line list is replaced by the eight papers and the custom
    // entry, nine in all, and the custom one is selected.
    combo.SelectSize(CSize(5, 5));
    EXPECT_EQ(combo.GetCount(), 9);
    EXPECT_TRUE(combo.IsCustomEntry(combo.GetCurSel()));
}

TEST(PageSizeCombo, TheAnimationModeListsScreenSizesAndRefillsOnlyOnAChange)
{
    XtpPageSizeComboBox combo;
    const QStringList paper = ComboLines(combo);
    combo.SetAnimationMode(true);
    const QStringList screens = ComboLines(combo);
    EXPECT_NE(screens, paper);
    // A screen pixel counts as 750 internal units, or 0.75 point: 1920 x 1080 pixels become
    // 1440000 by 810000 units.
    EXPECT_EQ(combo.FindBySize(CSize(1920 * 750, 1080 * 750)), screens.indexOf("1920 x 1080"));
    combo.SetCurSel(1);
    combo.SetAnimationMode(true);
    EXPECT_EQ(combo.GetCurSel(), 1) << "the same mode does not refill";
    // A real change of mode refills the list and drops the selection, hence -1 below, while the
    // repeated call above left entry 1 selected.
    combo.SetAnimationMode(false);
    EXPECT_EQ(ComboLines(combo), paper);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST(LineWidthCombo, OffersTheSixteenPresetsInItsUnitAndFillsOncePerUnit)
{
    XtpLineWidthComboBox combo;
    ASSERT_EQ(combo.GetCount(), 16);
    // Entries 0, 3 and 15 stand for 0, 1 and 64 points. The expected text is built with OCUnit's
    // own formatting, so the test does not depend on how a number is written.
    EXPECT_EQ(combo.GetLBText(0), OCUnit(0, OCUnit::kPoints).Format({OCUnit::kPoints, 1.0}, 0, 2));
    EXPECT_EQ(combo.GetLBText(3), OCUnit(1, OCUnit::kPoints).Format({OCUnit::kPoints, 1.0}, 0, 2));
    EXPECT_EQ(combo.GetLBText(15), OCUnit(64, OCUnit::kPoints).Format({OCUnit::kPoints, 1.0}, 0, 2));

    combo.SetOutputUnit({OCUnit::kMillimetres, 1.0});
    // The last preset is still 64 points, now given as 64000 internal units. The new unit changes
    // the text and not the width behind it.
    EXPECT_EQ(combo.GetLBText(15), OCUnit(64000, OCUnit::kInternal).Format({OCUnit::kMillimetres, 1.0}, 0, 2));
    combo.SetCurSel(5);
    combo.SetOutputUnit({OCUnit::kMillimetres, 1.0});
    EXPECT_EQ(combo.GetCurSel(), 5) << "the same unit again fills nothing";
}

TEST(LineWidthCombo, APickOrATypedWidthGivesInternalUnitsAndOtherTextNone)
{
    XtpLineWidthComboBox combo;
    // Entry 7 is the 5 point preset, which gives 5000 internal units.
    combo.SetCurSel(7);
    EXPECT_EQ(combo.GetWidth(), std::optional<int>(5000));

    struct Case {
        const char* typed;
        std::optional<int> width;
    };
    // A bare number is read as points: "3" gives 3000. A written unit is converted, so "1 in" is
    // 72 points or 72000. Blanks around the number are ignored and zero is a valid width, while
    // words, negative numbers and empty text give no value.
    const Case cases[] = {
        {"3", 3000}, {"2.5 pt", 2500}, {"1 in", 72000}, {" 0 ", 0}, {"wide", std::nullopt}, {"-2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        combo.SetEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(combo.GetWidth(), c.width);
    }

    // A width shown is its preset when it is one, else its text.
    combo.ShowWidth(1000);
    EXPECT_EQ(combo.GetCurSel(), 3);
    combo.ShowWidth(3000);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetEditText(), combo.FormatWidth(3000));
}

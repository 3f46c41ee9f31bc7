#include "controls/FillTableAdaptor.h"
#include "controls/ShowSwatchOptionsMenu.h"

#include "assets/AssetPaletteTable.h"
#include "attributes/FillTable.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "support/ContextMenuChoice.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table of red (named "Rose"), a gradient and blue.
void FillSample(IFillTable& table)
{
    table.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(255, 0, 0))), QStringLiteral("Rose"));
    table.AddFill(std::make_unique<OrvexGDI::CFillLinear>(), QStringLiteral("Sky"));
    table.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(0, 0, 255))), QString());
}

TEST(FillTableAdaptor, ReadsAndEditsTheSolidColoursOfBothKindsOfPalette)
{
    CFillTable fills;
    CAssetPaletteTable swatches;
    for (IFillTable* table : {static_cast<IFillTable*>(&fills), static_cast<IFillTable*>(&swatches)}) {
        SCOPED_TRACE(table == &fills ? "fill table" : "pack swatches");
        FillSample(*table);
        FillTableAdaptor palette(table);
        ASSERT_EQ(palette.GetCount(), 3);
        ASSERT_NE(palette.GetEntryColour(0), nullptr);
        EXPECT_EQ(palette.GetEntryColour(0)->GetRGB(), RGB(255, 0, 0));
        EXPECT_EQ(palette.GetEntryColour(1), nullptr);   // a gradient has no one colour
        for (const int bad : {-1, 3})
            EXPECT_EQ(palette.GetEntryColour(bad), nullptr) << bad;
        EXPECT_EQ(palette.FindColour(OrvexGDI::CRGBColour(RGB(0, 0, 255))), 2);
        EXPECT_EQ(palette.FindColour(OrvexGDI::CRGBColour(RGB(0, 255, 0))), -1);

        EXPECT_TRUE(palette.SetEntryColour(1, OrvexGDI::CRGBColour(RGB(0, 255, 0))));
        ASSERT_NE(palette.GetEntryColour(1), nullptr);
        EXPECT_EQ(palette.GetEntryColour(1)->GetRGB(), RGB(0, 255, 0));
        EXPECT_FALSE(palette.SetEntryColour(3, OrvexGDI::CRGBColour(RGB(0, 255, 0))));

        EXPECT_EQ(palette.AddColour(OrvexGDI::CRGBColour(RGB(9, 9, 9))), 3);
        EXPECT_TRUE(palette.RemoveEntry(0));
        EXPECT_FALSE(palette.RemoveEntry(3));
        EXPECT_FALSE(palette.RemoveEntry(-1));
        EXPECT_EQ(palette.GetCount(), 3);
        EXPECT_EQ(palette.GetEntryColour(2)->GetRGB(), RGB(9, 9, 9));
    }
    FillTableAdaptor none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.AddColour(OrvexGDI::CRGBColour(RGB(1, 1, 1))), -1);
    EXPECT_FALSE(none.RemoveEntry(0));
}

TEST(FillTableAdaptor, AnEditedEntryKeepsItsNameAndAnAddedOneTakesItsColoursName)
{
    CFillTable fills;
    FillSample(fills);
    FillTableAdaptor palette(&fills);
    ASSERT_TRUE(palette.SetEntryColour(0, OrvexGDI::CRGBColour(RGB(0, 128, 0), QStringLiteral("Moss"))));
    EXPECT_EQ(fills.GetFillName(0), QStringLiteral("Rose"));
    const int added = palette.AddColour(OrvexGDI::CRGBColour(RGB(0, 128, 128), QStringLiteral("Teal")));
    EXPECT_EQ(fills.GetFillName(added), QStringLiteral("Teal"));
}

// The swatch menu as the program registers it, over a grid of the sample palette's swatches.
class SwatchOptionsMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OUIMenuMgr::Instance()->RegisterDefaultMenu(QStringLiteral("PopupMenu_SwatchOptions"), 166, 3);
        FillSample(fills);
        auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>();
        category->SetCellWidth(16);
        category->SetCellHeight(16);
        category->SetOpen(true);
        OrvexUiGdi::CGridCategoryInfo* swatches = grid.AddCategory(std::move(category));
        for (int i = 0; i < fills.GetCount(); ++i) {
            auto cell = std::make_unique<OrvexUiGdi::CFillCell>(*fills.GetFill(i));
            cell->SetData(static_cast<quintptr>(i));
            swatches->Insert(std::move(cell));
        }
        grid.resize(200, 100);
        grid.show();
        grid.RecalcScrollbar();
    }
    // A point inside the cell of palette entry index.
    QPoint CellPoint(int index)
    {
        for (int y = 0; y < grid.height(); y += 4)
            for (int x = 0; x < grid.width(); x += 4) {
                const auto* cell = dynamic_cast<const OrvexUiGdi::CFillCell*>(grid.HitTest(QPoint(x, y)));
                if (cell && static_cast<int>(cell->GetData()) == index)
                    return {x, y};
            }
        ADD_FAILURE() << "no cell for " << index;
        return {};
    }

    CFillTable fills;
    OrvexUiGdi::CGridCategoryCtrl grid;
};

TEST_F(SwatchOptionsMenuTest, EntriesFollowTheSwatchUnderTheCursorAndThePaletteKind)
{
    struct Case {
        bool overCell;
        int kind;
        bool edit, remove, toPack;
    };
    for (const Case& c : {Case{false, 0, false, false, false}, Case{true, 0, true, true, true},
                          Case{true, kSwatchMenuPackKind, true, true, false}, Case{true, 2, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "over " << c.overCell << " kind " << c.kind);
        CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_SwatchOptions"));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(CMenu::FindCommand(*menu->GetQMenu(), 1930), nullptr);
        AdjustSwatchOptionsMenu(*menu, c.overCell, c.kind);
        const auto enabled = [&](UINT id) {
            const QAction* item = CMenu::FindCommand(*menu->GetQMenu(), id);
            return item && item->isEnabled();
        };
        EXPECT_TRUE(enabled(kSwatchMenuAdd));
        EXPECT_EQ(enabled(kSwatchMenuEdit), c.edit);
        EXPECT_EQ(enabled(kSwatchMenuDelete), c.remove);
        EXPECT_EQ(enabled(kSwatchMenuAddToPack), c.toPack);
        EXPECT_EQ(CMenu::FindCommand(*menu->GetQMenu(), 1930), nullptr);
        EXPECT_EQ(CMenu::FindCommand(*menu->GetQMenu(), 2057), nullptr);
    }
}

TEST_F(SwatchOptionsMenuTest, TheChoiceNamesTheSwatchUnderTheCursorAndTheCommand)
{
    contextmenu_test::ChooseInNextPopup(kSwatchMenuDelete);
    const SwatchMenuChoice onBlue = ShowSwatchOptionsMenu(grid, CellPoint(2), 0);
    EXPECT_EQ(onBlue.cell, 2);
    EXPECT_EQ(onBlue.command, static_cast<UINT>(kSwatchMenuDelete));

    // A caller may take more away: here Edit over the gradient, which has no colour to edit.
    contextmenu_test::ChooseInNextPopup(kSwatchMenuAdd);
    bool editAsked = false;
    const SwatchMenuChoice onGradient = ShowSwatchOptionsMenu(grid, CellPoint(1), 0, [&](UINT command, int cell) {
        editAsked = editAsked || (command == kSwatchMenuEdit && cell == 1);
        return command != kSwatchMenuEdit;
    });
    EXPECT_TRUE(editAsked);
    EXPECT_EQ(onGradient.cell, 1);
    EXPECT_EQ(onGradient.command, static_cast<UINT>(kSwatchMenuAdd));

    contextmenu_test::ChooseInNextPopup(kSwatchMenuAdd);
    EXPECT_EQ(ShowSwatchOptionsMenu(grid, QPoint(199, 99), 0).cell, -1);
}

} // namespace

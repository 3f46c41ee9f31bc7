#include "controls/AttributeNotify.h"
#include "controls/FillGrid.h"
#include "controls/FillTableAdaptor.h"
#include "controls/ShowSwatchOptionsMenu.h"

#include "assets/AssetPaletteTable.h"
#include "platform/gdi/LtBitmap.h"
#include "attributes/FillTable.h"
#include "document/CommandRouting.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/uicore/CmdTarget.h"
#include "support/ContextMenuChoice.h"
#include "support/GridClick.h"
#include "view/ActiveViewLink.h"

#include <QAction>
#include <QColor>
#include <QImage>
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
        grid.SetCellSize(16);
        grid.resize(200, 100);
        grid.show();
        grid.LoadFills(&fills);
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
    FillGrid grid;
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

// What reached the main window: the code, the target and the colour or the kind of fill.
struct SwatchSent {
    UINT code = 0;
    int target = 0;
    COLORREF colour = 0;
    bool gradient = false;
};

class SwatchNotifyProbe : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT id, int, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        const auto* notify = static_cast<const AFX_NOTIFY*>(extra);
        if (handlerInfo || id != kAttributeNotifyId || !notify || !notify->pNMHDR)
            return FALSE;
        const NMHDR* header = notify->pNMHDR;
        SwatchSent sent{header->code};
        if (const auto* colour = FillNotifyRecord<CFillNotifyColour>(header, FillNotifyKind::Colour)) {
            sent.target = colour->target;
            sent.colour = colour->colour->GetRGB();
        } else if (const auto* fill = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill)) {
            sent.target = fill->target;
            sent.gradient = dynamic_cast<const OrvexGDI::CFillLinear*>(fill->fill) != nullptr;
        }
        received.push_back(sent);
        return TRUE;
    }
    std::vector<SwatchSent> received;
};

// A fill grid of the sample table, an active view whose colour choices reach the line, and a main window that
// notes what it is sent.
class FillGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillSample(fills);
        ActiveViewLink::Hooks hooks;
        hooks.colourTarget = [this] { return viewTarget; };
        hooks.focus = [this] { ++viewFocused; };
        savedHooks = ActiveViewLink::Install(std::move(hooks));
        SetMainFrameRoute(&mainWindow);
        grid.resize(200, 100);
        grid.show();
        grid.LoadFills(&fills);
    }
    void TearDown() override
    {
        SetMainFrameRoute(nullptr);
        ActiveViewLink::Install(std::move(savedHooks));
    }
    void Click(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        const OrvexUiGdi::CGridCategoryCell* cell = grid.FindSwatch(index);
        ASSERT_NE(cell, nullptr) << index;
        ClickGridCell(grid, cell, button);
    }

    CFillTable fills;
    FillGrid grid;
    SwatchNotifyProbe mainWindow;
    ActiveViewLink::Hooks savedHooks;
    int viewTarget = 2;
    int viewFocused = 0;
};

TEST_F(FillGridTest, ShowsOneFillsCategoryWithACellPerEntryInTheTablesOrder)
{
    const OrvexUiGdi::CGridCategoryInfo* swatches = grid.GetSwatches();
    ASSERT_EQ(grid.GetTopLevelCount(), 1);
    ASSERT_NE(swatches, nullptr);
    EXPECT_EQ(swatches->GetTitle(), QStringLiteral("Fills"));
    EXPECT_EQ(swatches->GetCellWidth(), FillGrid::kDefaultCellSize);
    ASSERT_EQ(swatches->GetCount(), 3);
    const QString tips[] = {QStringLiteral("Rose"), QStringLiteral("Sky"),
                            OrvexGDI::CRGBColour(RGB(0, 0, 255)).GetName()};
    for (int i = 0; i < 3; ++i) {
        const auto* cell = dynamic_cast<const OrvexUiGdi::CFillCell*>(swatches->GetAt(i));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(int(cell->GetData()), i);
        EXPECT_EQ(cell->GetToolTip(), tips[i]) << "an entry's name before its colour's";
    }
    const auto* gradient = static_cast<const OrvexUiGdi::CFillCell*>(swatches->GetAt(1));
    EXPECT_NE(dynamic_cast<const OrvexGDI::CFillLinear*>(&gradient->GetFill()), nullptr);

    // A reload shows the table as it is now, not added to what was there; no table leaves the empty category.
    fills.RemoveFill(0);
    grid.LoadFills(&fills);
    EXPECT_EQ(grid.GetSwatches()->GetCount(), 2);
    for (IFillTable* table : {static_cast<IFillTable*>(nullptr), static_cast<IFillTable*>(&fills)}) {
        if (table)
            table->RemoveAll();
        grid.LoadFills(table);
        ASSERT_EQ(grid.GetTopLevelCount(), 1);
        EXPECT_EQ(grid.GetSwatches()->GetTitle(), QStringLiteral("Fills"));
        EXPECT_EQ(grid.GetSwatches()->GetCount(), 0);
    }
}

TEST_F(FillGridTest, TheSwatchesShowSideBySideInTheirOwnColours)
{
    const QImage shown = grid.grab().toImage();
    int left = -1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const OrvexUiGdi::CGridCategoryCell* cell = grid.FindSwatch(i);
        const QRect rect = grid.GetRowRect(cell);
        ASSERT_FALSE(rect.isEmpty()) << "the swatch is not shown";
        EXPECT_EQ(rect.size(), QSize(FillGrid::kDefaultCellSize, FillGrid::kDefaultCellSize));
        EXPECT_GT(rect.left(), left) << "in a row, in the table's order";
        left = rect.left();
        EXPECT_EQ(grid.HitTest(rect.center()), cell);
    }
    const auto colourAt = [&](int index) {
        return QColor(shown.pixel(grid.GetRowRect(grid.FindSwatch(index)).center())).rgb() & 0xffffff;
    };
    EXPECT_EQ(colourAt(0), 0xff0000u);
    EXPECT_EQ(colourAt(2), 0x0000ffu);
}

TEST_F(FillGridTest, AClickSendsASolidAsItsColourAndAnyOtherFillAsItselfToTheViewsTarget)
{
    Click(0);
    Click(1);
    Click(1);   // the chosen swatch again
    viewTarget = 1;
    Click(2);
    ASSERT_EQ(mainWindow.received.size(), 4u);
    EXPECT_EQ(mainWindow.received[0].code, kFillNotifyApplyColour);
    EXPECT_EQ(mainWindow.received[0].target, 2);
    EXPECT_EQ(mainWindow.received[0].colour, RGB(255, 0, 0));
    for (int i : {1, 2}) {
        EXPECT_EQ(mainWindow.received[i].code, kFillNotifyApplyFill);
        EXPECT_EQ(mainWindow.received[i].target, 2);
        EXPECT_TRUE(mainWindow.received[i].gradient);
    }
    EXPECT_EQ(mainWindow.received[3].code, kFillNotifyApplyColour);
    EXPECT_EQ(mainWindow.received[3].target, 1);
    EXPECT_EQ(mainWindow.received[3].colour, RGB(0, 0, 255));
    EXPECT_EQ(viewFocused, 4) << "the keyboard goes back to the view after each";
}

TEST_F(FillGridTest, NothingIsSentForARightPressWithApplyingOffOrWithoutAView)
{
    Click(0, Qt::RightButton);
    EXPECT_TRUE(grid.FindSwatch(0)->IsSelected()) << "the press chose the swatch for its menu";
    grid.SetApplyOnSelect(false);
    Click(2);
    grid.SetApplyOnSelect(true);
    viewTarget = 0;
    Click(1);
    EXPECT_TRUE(mainWindow.received.empty());
    EXPECT_EQ(viewFocused, 0);
}

} // namespace

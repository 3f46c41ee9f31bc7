// The Line pane's colour flyout (every fill of the palette, at its index) and the linear transparency flyout (only
// linear transparencies, shown with default controls, the table left alone; "Edit..." runs the editor).
#include "attributes/FillTable.h"
#include "attributes/FillTableBase.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/FillSwatchFlyout.h"
#include "dialogs/LinePaneFillSwatchFlyout.h"
#include "dialogs/LinearTransSwatchFlyout.h"
#include "document/VantilDoc.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FlyoutSite : public CWnd {
public:
    // One site serves several runs of a test, so the tests empty this list before a run whose
    // commands they compare.
    std::vector<std::pair<int, int>> commands;   // id, notification code

protected:
    // The low word of wParam is the id and the high word the notification code. Returning TRUE
    // marks the command as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

// Opens the flyout with user standing in for the person.
void Open(OUIFlyout& flyout, CWnd& site, const std::function<void()>& user)
{
    // The track hook is static, shared by all flyouts, so the previous one is put back once
    // tracking ends. The lambda refers to the local user and must not stay installed after this
    // call. An ASSERT inside user leaves only that callback, and the test goes on behind Open.
    const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook([&](OUIFlyout&) { user(); });
    flyout.TrackFlyout(CPoint(0, 0), &site);
    OUIFlyout::SetTrackHook(previous);
}

// Gives the table index behind each cell, in cell order. Position and index part as soon as an
// entry is left out: red, radial and blue listed without the radial give cells 0 and 1 the indexes
// 0 and 2.
std::vector<int> Indexes(const OrvexUiGdi::CFillSwatch& swatch)
{
    std::vector<int> indexes;
    for (int row = 0; row < swatch.GetCellCount(); ++row)
        indexes.push_back(swatch.GetCellAt(row)->GetIndex());
    return indexes;
}

// The project's palette becomes red, a radial gradient and blue; false without a palette.
bool PaletteOfRedRoundBlue(CVantilDoc& project)
{
    // The null check turns a project without a palette into false, which the callers assert on
    // before they use any index.
    CFillTableBase* palette = project.GetFillTable();
    if (!palette)
        return false;
    // Emptying the palette first puts the three fills at exactly 0, 1 and 2, the numbers the tests
    // expect.
    palette->RemoveAll();
    palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(255, 0, 0))), QStringLiteral("Red"));
    palette->AddFill(std::make_unique<OrvexGDI::CFillRadial>(), QStringLiteral("Round"));
    palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(0, 0, 255))), QStringLiteral("Blue"));
    return true;
}

// The result is a value, so callers clone it to get an object of its own for the table.
OrvexGDI::CTransparencyLinear Fading(const CRect& controls)
{
    OrvexGDI::CTransparencyLinear fade;
    fade.SetDefaultControls(controls);
    return fade;
}

} // namespace

// A pane's colour flyout lists the palette's plain colours only, in small squares with no gap where a gradient
// stands, after the no-colour cell when asked; that cell holds no colour and the owner still hears of it.
TEST(FillSwatchFlyout, ListsThePlainColoursOfThePaletteInSmallSquares)
{
    CVantilDoc project;
    ASSERT_TRUE(PaletteOfRedRoundBlue(project));
    FlyoutSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    struct Case {
        bool includeNone;
        std::vector<int> indexes;   // palette entries; -1 the no-colour cell
    };
    // The radial gradient at index 1 is missing from both lists, while blue keeps its palette
    // index 2 although it is the second colour shown.
    for (const Case& c : {Case{false, {0, 2}}, Case{true, {-1, 0, 2}}}) {
        SCOPED_TRACE(c.includeNone);
        FillSwatchFlyout flyout(false, c.includeNone);
        flyout.SetDocument(&project);
        flyout.SetCreateDim(CRect(0, 0, 136, 138));
        // The starting colour is red, so ending with blue or with none can only come from the pick
        // made below.
        flyout.SetOwner(&site, std::make_unique<OrvexGDI::CRGBColour>(RGB(255, 0, 0)));
        site.commands.clear();
        Open(flyout, site, [&] {
            ASSERT_NE(flyout.GetSwatch(), nullptr);
            EXPECT_EQ(Indexes(*flyout.GetSwatch()), c.indexes);
            EXPECT_EQ(flyout.GetSwatch()->GetCellSize(), 21);
            // The argument is a cell position, not a palette index. Without the no-colour cell,
            // cell 1 is blue (index 2); with it, cell 0 is the no-colour cell.
            flyout.ChooseCell(*flyout.GetSwatch()->GetCellAt(c.includeNone ? 0 : 1));
        });
        if (c.includeNone) {
            EXPECT_EQ(flyout.GetColour(), nullptr);
        } else {
            ASSERT_NE(flyout.GetColour(), nullptr);
            EXPECT_EQ(flyout.GetColour()->GetRGB(), RGB(0, 0, 255));
        }
        // The assertion comes first because back() on an empty vector is undefined.
        ASSERT_FALSE(site.commands.empty());
        // Only the last command is compared, so others may come before it. The cast gives the pair
        // the same types as the recorded ones.
        EXPECT_EQ(site.commands.back(), std::make_pair(int(FillSwatchFlyout::kSwatchId), 0x100));
    }
}

TEST(LinePaneFillSwatchFlyout, ListsEveryFillOfThePaletteAtItsIndex)
{
    CVantilDoc project;
    ASSERT_TRUE(PaletteOfRedRoundBlue(project));
    FlyoutSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    struct Case {
        bool includeNone;
        std::vector<int> indexes;   // -1 the no-colour cell
    };
    // Unlike the plain flyout above, the radial gradient is listed here, so the indexes run
    // without a gap.
    for (const Case& c : {Case{false, {0, 1, 2}}, Case{true, {-1, 0, 1, 2}}}) {
        LinePaneFillSwatchFlyout flyout(false, c.includeNone);
        flyout.SetDocument(&project);
        // The owner starts with blue, so a null colour afterwards shows that picking the gradient
        // dropped it.
        flyout.SetOwner(&site, std::make_unique<OrvexGDI::CRGBColour>(RGB(0, 0, 255)));
        Open(flyout, site, [&] {
            ASSERT_NE(flyout.GetSwatch(), nullptr);
            EXPECT_EQ(Indexes(*flyout.GetSwatch()), c.indexes) << c.includeNone;
            // A gradient swatch holds no colour; a plain one its colour.
            flyout.ChooseCell(*flyout.GetSwatch()->GetCellAt(c.includeNone ? 2 : 1));
        });
        // Both picks land on the radial gradient, palette index 1: it is cell 1 of {0, 1, 2} and
        // cell 2 of {-1, 0, 1, 2}.
        EXPECT_EQ(flyout.GetColour(), nullptr);
    }

    // Without a project nothing is listed.
    LinePaneFillSwatchFlyout lost(false, true);
    // SetDocument is left out on purpose. Although the no-colour cell is asked for, the swatch is
    // expected to have no cells at all, not even that one.
    lost.SetOwner(&site, nullptr);
    Open(lost, site, [&] { EXPECT_EQ(lost.GetSwatch()->GetCellCount(), 0); });
}

TEST(LinearTransSwatchFlyout, ListsOnlyLinearTransparenciesShownOnTheDefaultControls)
{
    CFillTable table;
    const CRect own(0, 0, 3000, 1000);
    // The order fixes the expected indexes: flat transparency 0, linear transparency 1, linear
    // colour fill 2, linear transparency 3. The fill at 2 shows that being linear is not enough,
    // the one at 0 that being a transparency is not enough.
    table.AddFill(std::make_unique<OrvexGDI::CTransparencyFlat>(), QString());
    table.AddFill(Fading(own).Clone(), QString());
    table.AddFill(std::make_unique<OrvexGDI::CFillLinear>(), QString());
    table.AddFill(Fading(own).Clone(), QString());
    // A copy taken before any flyout exists. It serves as the expected controls without reset and
    // as the proof at the end that the table did not change.
    const std::vector<O2DDblPoint> kept = table.GetFill(1)->GetControls();
    FlyoutSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    for (const bool reset : {false, true}) {
        CVnLinearTransSwatchFlyout flyout(&table, true, true, false, true);
        // Set before Init and tracking, so that the cells are already built with the wanted
        // controls when the callback looks at them.
        flyout.SetResetControls(reset);
        flyout.Init(1, CRect(0, 0, 200, 240), &site, 77, nullptr);
        int again = -1;
        Open(flyout, site, [&] {
            OrvexUiGdi::CFillSwatch* swatch = flyout.GetSwatch();
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(Indexes(*swatch), (std::vector<int>{1, 3}));
            const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
            // The default controls of a linear transparency are two points, the top left and
            // bottom right corners of the default rectangle.
            const std::vector<O2DDblPoint> corners{{double(r.left), double(r.top)}, {double(r.right), double(r.bottom)}};
            EXPECT_EQ(swatch->GetCellAt(0)->GetFill().GetControls(), reset ? corners : kept) << reset;
            // The swatch is already filled at this point, and the call adds the cells once more to
            // see its return value. The argument is the next free place: starting at 5 with two
            // linear transparencies gives 7.
            again = flyout.AddCells(5);
            flyout.ChooseCell(*swatch->GetCellAt(1));
        });
        EXPECT_EQ(again, 7) << "the next place after the two added";
        ASSERT_NE(flyout.GetFill(), nullptr);
        EXPECT_TRUE(flyout.GetFill()->IsTransparency());
    }
    // The second run reset the controls of the cell shown for this entry, so equality here means
    // the cell works on its own copy of the fill.
    EXPECT_EQ(table.GetFill(1)->GetControls(), kept) << "the table's entry is left alone";

    // With a flat transparency alone nothing qualifies, so no cell appears and AddCells hands back
    // the place it was given, 4.
    CFillTable none;
    none.AddFill(std::make_unique<OrvexGDI::CTransparencyFlat>(), QString());
    CVnLinearTransSwatchFlyout empty(&none, true, true, false, true);
    empty.Init(1, CRect(0, 0, 200, 240), &site, 77, nullptr);
    Open(empty, site, [&] {
        EXPECT_EQ(empty.GetSwatch()->GetCellCount(), 0);
        EXPECT_EQ(empty.AddCells(4), 4);
    });
}

TEST(LinearTransSwatchFlyout, EditingThePickTellsTheOwnerOnlyOnOk)
{
    CFillTable table;
    table.AddFill(Fading(CRect(0, 0, 3000, 1000)).Clone(), QString());
    FlyoutSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    // One table and one site serve both runs. Cancel comes first, then OK, each with a new flyout.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        site.commands.clear();
        CVnLinearTransSwatchFlyout flyout(&table, true, true, false, true);
        flyout.Init(1, CRect(0, 0, 200, 240), &site, 77, nullptr);
        int editors = 0;
        // A second hook plays the person in the editor, since EditSelected opens a modal dialog
        // while the flyout is still being tracked. Counting the calls matters: if no dialog
        // opened, the checks inside the hook would never run and could not fail.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            ++editors;
            EXPECT_NE(dynamic_cast<CGradientTranspDlg*>(&dialog), nullptr);
            ok ? dialog.OnOK() : dialog.OnCancel();
        });
        Open(flyout, site, [&] { flyout.EditSelected(flyout.GetSwatch()->GetCellAt(0)); });
        // Restored while the locals captured by the hook are still alive.
        CDialog::SetModalHook(previous);
        EXPECT_EQ(editors, 1);
        using Commands = std::vector<std::pair<int, int>>;
        // The whole list is compared, so OK must send exactly one command, with the id 77 given to
        // Init, and Cancel none.
        EXPECT_EQ(site.commands, (ok ? Commands{{77, 0x100}} : Commands{}));
        // The flyout still has a fill after Cancel as well as after OK.
        ASSERT_NE(flyout.GetFill(), nullptr);
    }
}

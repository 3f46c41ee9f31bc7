// The linear gradient flyout: swatches for the linear entries of a table only, a pick kept as a copy, and
// "Edit..." running the gradient editor on it: OK keeps the edit and tells the owner, Cancel changes nothing.
#include "attributes/FillTable.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/LinearFillSwatchFlyout.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class CommandSite : public CWnd {
public:
    std::vector<std::pair<int, int>> commands;   // id, notification code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

OrvexGDI::CFillLinear Linear(COLORREF start)
{
    OrvexGDI::CFillLinear fill;
    ColourIntPairs keys = fill.GetColourIntPairs();
    keys.SetColour(0, OrvexGDI::CRGBColour(start));
    fill.SetColourIntPairs(keys);
    fill.SetDefaultControls(CRect(0, 0, 5000, 2000));
    return fill;
}

// Opens the flyout, with user standing in for the person while it is open.
void Track(CVnLinearFillSwatchFlyout& flyout, CommandSite& site, const OrvexGDI::CFill* current,
           const std::function<void(CVnLinearFillSwatchFlyout&)>& user)
{
    flyout.Init(1, CRect(0, 0, 200, 240), &site, 4711, current);
    const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook([&](OUIFlyout&) { user(flyout); });
    flyout.TrackFlyout(CPoint(0, 0), &site);
    OUIFlyout::SetTrackHook(previous);
}

struct Table {
    CFillTable table;
    Table()
    {
        table.AddFill(Linear(RGB(255, 0, 0)).Clone(), QStringLiteral("Red"));
        table.AddFill(std::make_unique<OrvexGDI::CFillRadial>(), QStringLiteral("Round"));
        table.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(0, 0, 255))),
                      QStringLiteral("Blue"));
        table.AddFill(Linear(RGB(0, 255, 0)).Clone(), QStringLiteral("Green"));
    }
};

} // namespace

// Only the linear entries get swatches, at their entries' places; the numbering still counts every entry, and
// with default controls each swatch runs corner to corner of the default rectangle.
TEST(LinearFillSwatchFlyout, ShowsOnlyTheLinearEntriesAndKeepsThePick)
{
    Table t;
    CommandSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    CVnLinearFillSwatchFlyout flyout(&t.table, true, false, false, true);
    flyout.SetDefaultControls(true);
    int next = -1;
    std::vector<int> indexes;
    Track(flyout, site, nullptr, [&](CVnLinearFillSwatchFlyout& f) {
        OrvexUiGdi::CFillSwatch* swatch = f.GetSwatch();
        ASSERT_NE(swatch, nullptr);
        for (int row = 0; row < swatch->GetCellCount(); ++row)
            indexes.push_back(swatch->GetCellAt(row)->GetIndex());
        next = f.AddCells(10);   // asked again, the count comes from the table
        const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
        const std::vector<O2DDblPoint> corners{{double(r.left), double(r.top)}, {double(r.right), double(r.bottom)}};
        EXPECT_EQ(swatch->GetCellAt(0)->GetFill().GetControls(), corners);
        f.ChooseCell(*swatch->GetCellAt(1));
    });
    EXPECT_EQ(indexes, (std::vector<int>{0, 3}));
    EXPECT_EQ(next, 14);
    EXPECT_FALSE(flyout.GetLBPressed());
    ASSERT_NE(flyout.GetFill(), nullptr);
    EXPECT_EQ(flyout.GetFill()->GetColourIntPairs()[0].GetColour().GetRGB(), RGB(0, 255, 0));
    EXPECT_TRUE(site.commands.empty());

    // A table of no linear entries shows an empty grid and still counts its entries.
    CFillTable radials;
    radials.AddFill(std::make_unique<OrvexGDI::CFillRadial>(), QStringLiteral("Round"));
    CVnLinearFillSwatchFlyout empty(&radials, true, false, false, true);
    Track(empty, site, nullptr, [&](CVnLinearFillSwatchFlyout& f) {
        EXPECT_EQ(f.GetSwatch()->GetCellCount(), 0);
        EXPECT_EQ(f.AddCells(3), 4);
        f.EditSelected();   // nothing picked: nothing to edit
    });
    EXPECT_EQ(empty.GetFill(), nullptr);
}

// "Edit..." on the pick: Cancel keeps the pick and says nothing; OK keeps the edited gradient and the owner
// hears its id with code 0x100.
TEST(LinearFillSwatchFlyout, EditingThePickTellsTheOwnerOnlyOnOk)
{
    Table t;
    CommandSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        site.commands.clear();
        CVnLinearFillSwatchFlyout flyout(&t.table, true, false, false, true);
        const OrvexGDI::CFillLinear current = Linear(RGB(255, 0, 0));
        int editors = 0;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            ++editors;
            auto& editor = dynamic_cast<CGradientFillDlg&>(dialog);
            editor.GetModel().SetCurrentStopColour(0, OrvexGDI::CRGBColour(RGB(0, 128, 255)));
            ok ? dialog.OnOK() : dialog.OnCancel();
        });
        Track(flyout, site, &current, [&](CVnLinearFillSwatchFlyout& f) {
            ASSERT_NE(f.GetFill(), nullptr) << "the current fill starts picked";
            f.EditSelected();
        });
        CDialog::SetModalHook(previous);
        EXPECT_EQ(editors, 1);
        ASSERT_NE(flyout.GetFill(), nullptr);
        EXPECT_EQ(flyout.GetFill()->GetColourIntPairs()[0].GetColour().GetRGB(),
                  ok ? RGB(0, 128, 255) : RGB(255, 0, 0));
        using Commands = std::vector<std::pair<int, int>>;
        const Commands told = ok ? Commands{{4711, 0x100}} : Commands{};
        EXPECT_EQ(site.commands, told);
        EXPECT_EQ(flyout.GetLBPressed(), !ok) << "an edit is the choice";
    }
}

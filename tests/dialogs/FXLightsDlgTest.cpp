// The lights dialog: a light's colour, angle and elevation as the grid shows and stores them, adding and
// deleting lights (never the last), and an empty list that Add fills.
#include "dialogs/FXLightsDlg.h"

#include "controls/LightsComboBox.h"
#include "dialogs/VNFillPropertyCell.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

using OrvexUiGdi::COCUnitPropertyCell;

namespace {

// Runs the lights dialog with a function in place of the user and returns what DoModal gave. The
// function works on the dialog while its window is up, changing lights through grid cells or the
// Add and Delete handlers, and finishes with OnOK or OnCancel. The hook is handed a plain CDialog,
// so the lambda passes on the typed dialog it captured instead. The previous hook is restored
// afterwards, as the hook is shared between dialogs. After the run the tests read the lights back
// from the same dialog object.
int RunLights(CFXLightsDlg& dialog, const std::function<void(CFXLightsDlg&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Gives null when there is no grid, no cell with this tag, or a cell of another type. The tests
// look a cell up again after choosing another light rather than trusting an earlier pointer.
template <class Cell>
Cell* LightCell(const CFXLightsDlg& dialog, int tag)
{
    return dialog.GetGrid() ? dynamic_cast<Cell*>(dialog.GetGrid()->FindCell(tag)) : nullptr;
}

} // namespace

TEST(FXLightsDlg, TheGridShowsAndStoresTheChosenLight)
{
    // Angles and elevations are kept in radians. The first light's angle is 45 degrees, shown as
    // 180 - 45 = 135, and its elevation is 30 degrees, shown unchanged.
    const CPointLightArray lights = {CPointLight(0x0000FF, std::numbers::pi / 4, std::numbers::pi / 6),
                                     CPointLight(0x00FF00, 0, 0)};
    CFXLightsDlg dialog(lights, nullptr);
    const int result = RunLights(dialog, [](CFXLightsDlg& editor) {
        ASSERT_EQ(editor.GetCurrentLight(), 0);
        EXPECT_EQ(editor.GetLightsList()->count(), 2);
        auto* angle = LightCell<COCUnitPropertyCell>(editor, CFXLightsDlg::kAngleCell);
        auto* elevation = LightCell<COCUnitPropertyCell>(editor, CFXLightsDlg::kElevationCell);
        ASSERT_TRUE(angle && elevation);
        EXPECT_DOUBLE_EQ(angle->GetShownValue(), 135.0) << "the angle is kept as pi minus the one shown";
        EXPECT_DOUBLE_EQ(elevation->GetShownValue(), 30.0);
        EXPECT_TRUE(angle->Enter(QStringLiteral("90")));
        EXPECT_NEAR(editor.GetLights()[0].GetAngle(), std::numbers::pi / 2, 1e-12);
        EXPECT_TRUE(elevation->Enter(QStringLiteral("45.005")));
        // The typed 45.005 is rounded to hundredths of a degree, giving 45.01. That is 4501
        // hundredths, and 18000 hundredths make pi.
        EXPECT_NEAR(editor.GetLights()[0].GetElevation(), 4501 * std::numbers::pi / 18000, 1e-12);
        auto* colour = LightCell<CVNFillPropertyCell>(editor, CFXLightsDlg::kColourCell);
        ASSERT_NE(colour, nullptr);
        EXPECT_TRUE(colour->Choose(OrvexGDI::CFillSolid(0x123456, QString())));
        EXPECT_EQ(editor.GetLights()[0].GetColour(), 0x123456u);
        // The second light's values show once it is chosen; the first keeps its own.
        editor.OnSelChange(1);
        // The second light's angle is 0, so it shows as 180 - 0.
        EXPECT_DOUBLE_EQ(LightCell<COCUnitPropertyCell>(editor, CFXLightsDlg::kAngleCell)->GetShownValue(), 180.0);
        editor.OnSelChange(0);
        EXPECT_DOUBLE_EQ(LightCell<COCUnitPropertyCell>(editor, CFXLightsDlg::kAngleCell)->GetShownValue(), 90.0);
        editor.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NEAR(dialog.GetLights()[0].GetAngle(), std::numbers::pi / 2, 1e-12);
}

TEST(FXLightsDlg, DeleteNeverTakesTheLastLightAndAddFillsAnEmptyList)
{
    const CPointLightArray two = {CPointLight(), CPointLight(0xFF, 1.0, 0.5)};
    CFXLightsDlg dialog(two, nullptr);
    RunLights(dialog, [](CFXLightsDlg& editor) {
        QWidget* remove = editor.GetDlgItem(CFXLightsDlg::kDeleteLight);
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(remove->isEnabled());
        editor.OnDeleteLight();
        EXPECT_EQ(editor.GetLights().size(), 1u);
        EXPECT_FALSE(remove->isEnabled());
        // The handler is called directly, past the disabled button, so it has to refuse the last
        // light itself.
        editor.OnDeleteLight();
        EXPECT_EQ(editor.GetLights().size(), 1u);
        editor.OnAddLight();
        EXPECT_EQ(editor.GetLights().size(), 2u);
        // A new light goes to the end of the list: index 1 of two.
        EXPECT_EQ(editor.GetCurrentLight(), 1) << "the new light is chosen";
        EXPECT_TRUE(editor.GetLights()[1].IsOn());
        EXPECT_TRUE(remove->isEnabled());
        editor.OnCancel();
    });
    // One deleted and one added make two again.
    EXPECT_EQ(dialog.GetLights().size(), 2u) << "the dialog's own copy";

    CFXLightsDlg empty(CPointLightArray{}, nullptr);
    RunLights(empty, [](CFXLightsDlg& editor) {
        // With no lights the current index is -1, and the grid has no angle cell to find.
        EXPECT_EQ(editor.GetCurrentLight(), -1);
        EXPECT_EQ(editor.GetGrid()->FindCell(CFXLightsDlg::kAngleCell), nullptr);
        EXPECT_FALSE(editor.GetDlgItem(CFXLightsDlg::kDeleteLight)->isEnabled());
        editor.OnAddLight();
        EXPECT_EQ(editor.GetCurrentLight(), 0);
        EXPECT_NE(LightCell<COCUnitPropertyCell>(editor, CFXLightsDlg::kAngleCell), nullptr);
        editor.OnOK();
    });
    EXPECT_EQ(empty.GetLights().size(), 1u);
}

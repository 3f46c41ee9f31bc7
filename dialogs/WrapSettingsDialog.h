#pragma once
// WrapSettingsDialog: how text flows around the selected objects — wrap style, the side the text keeps to, and
// the distances between object and text, in the caller's display unit. The caller sets the values from the
// first object and reads them back after IDOK.
#include "objects/WrapOutline.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <memory>

class OUIUnitSpinningEdit;
class QButtonGroup;

class WrapSettingsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7156;

    // The picture option buttons of the styles (5319-5324, style 0-5) and sides (5329 side 0, 5325-5328 sides
    // 1-4), the labels of the distances and their fields (with the spinner arrows the field carries).
    static constexpr int kStyleFirst = 5319;
    static constexpr int kSideAll = 5329;
    static constexpr int kSideFirst = 5325;
    static constexpr int kLeftLabel = 5306, kLeftEdit = 5307;
    static constexpr int kRightLabel = 5309, kRightEdit = 5310;
    static constexpr int kTopLabel = 5312, kTopEdit = 5313;
    static constexpr int kBottomLabel = 5315, kBottomEdit = 5316;

    WrapSettingsDialog(const OCUnit::UnitId& unit, QWidget* parent = nullptr);
    ~WrapSettingsDialog() override;

    // Before DoModal: style, side and distances (the curve is not shown).
    void SetOutline(const WrapOutline& outline);
    // After IDOK: a new outline with the dialog's style, side and distances and an empty curve.
    WrapOutline GetOutline() const;

    int GetWrapStyle() const { return m_style; }
    int GetWrapToSide() const { return m_side; }
    const CRect& GetBorders() const { return m_borders; }
    const OCUnit::UnitId& GetUnit() const { return m_unit; }
    void SetWrapStyle(int style) { m_style = style; }
    void SetWrapToSide(int side) { m_side = side; }
    // Distances below 0 become 0.
    void SetBorders(const CRect& borders);

    // The field of a distance by its edit id; null before OnInitDialog.
    OUIUnitSpinningEdit* GetDistanceEdit(int editId) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void CreatePictureButtons();
    void CreateDistanceEdits();
    void UpdateControls();
    void ReadDistances();
    int CheckedStyle() const;

    std::array<std::unique_ptr<OUIUnitSpinningEdit>, 4> m_edits; // left, top, right, bottom
    QButtonGroup* m_styles = nullptr;
    QButtonGroup* m_sides = nullptr;

    OCUnit::UnitId m_unit;
    int m_style = -1;
    int m_side = -1;
    CRect m_borders;
};

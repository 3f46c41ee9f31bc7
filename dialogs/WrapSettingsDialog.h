#pragma once
// WrapSettingsDialog: how text flows around the selected objects — wrap style, the side the text keeps to, and
// the distances between object and text, in the caller's display unit. The caller sets the values from the
// first object and reads them back after IDOK.
#include "objects/WrapOutline.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class WrapSettingsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7156;

    WrapSettingsDialog(const OCUnit::UnitId& unit, QWidget* parent = nullptr);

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

private:
    OCUnit::UnitId m_unit;
    int m_style = -1;
    int m_side = -1;
    CRect m_borders;
};

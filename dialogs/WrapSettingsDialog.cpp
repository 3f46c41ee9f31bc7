#include "dialogs/WrapSettingsDialog.h"

#include <algorithm>

WrapSettingsDialog::WrapSettingsDialog(const OCUnit::UnitId& unit, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_unit(unit), m_borders(0, 0, 0, 0)
{
}

void WrapSettingsDialog::SetOutline(const WrapOutline& outline)
{
    m_style = outline.GetStyle();
    m_side = outline.GetWrapToSide();
    SetBorders(outline.GetBorders());
}

void WrapSettingsDialog::SetBorders(const CRect& borders)
{
    m_borders = CRect(std::max(0, int(borders.left)), std::max(0, int(borders.top)), std::max(0, int(borders.right)),
                      std::max(0, int(borders.bottom)));
}

WrapOutline WrapSettingsDialog::GetOutline() const
{
    WrapOutline outline;
    outline.Set(m_borders, std::max(0, m_style), std::max(0, m_side));
    return outline;
}

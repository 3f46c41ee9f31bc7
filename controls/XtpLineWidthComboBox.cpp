/*
 * Converts between internal units and the text shown in the combo's unit. SetOutputUnit lists the
 * presets in array order, which lets GetWidth use the selected index directly; other text is
 * parsed.
 */
#include "controls/XtpLineWidthComboBox.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

const char* const kLineWidthComboClass = "XtpLineWidthComboBox";

} // namespace

XtpLineWidthComboBox::XtpLineWidthComboBox()
{
    m_className = kLineWidthComboClass;
    m_unit = OCUnit::UnitId{-1, 0.0};   // so that the first unit fills the list
    SetOutputUnit({OCUnit::kPoints, 1.0});
}

void XtpLineWidthComboBox::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kLineWidthComboClass)))
        CXTPControlFactory::Register(kLineWidthComboClass, [] { return std::make_unique<XtpLineWidthComboBox>(); });
}

void XtpLineWidthComboBox::SetOutputUnit(OCUnit::UnitId unit)
{
    if (unit == m_unit && GetCount() > 0)
        return;
    // Tested before anything changes, so a unit that is no length leaves the old unit and list
    // standing.
    if (!OCUnit::IsLengthType(unit.type))
        return;
    m_unit = unit;
    ResetContent();
    for (const int width : kPresetWidths)
        AddString(FormatWidth(width));
}

QString XtpLineWidthComboBox::FormatWidth(double width) const
{
    return OCUnit(width, OCUnit::kInternal).Format(m_unit, 0, 2);
}

std::optional<int> XtpLineWidthComboBox::GetWidth() const
{
    const int picked = GetCurSel();
    // Takes the exact preset, not its formatted text.
    if (picked >= 0 && picked < int(kPresetWidths.size()))
        return kPresetWidths[size_t(picked)];
    // A bare number is read in the combo's unit: 2.5 in points gives 2500.
    OCUnit typed(0.0, m_unit);
    if (!typed.ParseUnits(GetEditText().trimmed(), m_unit))
        return std::nullopt;
    const double width = typed.GetValue(OCUnit::kInternal);
    // Checked before rounding, as the result must fit an int; NaN would pass both comparisons.
    if (!std::isfinite(width) || width < 0.0 || width > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::lround(width));
}

void XtpLineWidthComboBox::ShowWidth(double width)
{
    // Widths are compared as shown, so one that formats to the same text leaves the combo
    // untouched.
    const QString text = FormatWidth(width);
    if (GetCurSel() >= 0 && GetLBText(GetCurSel()) == text)
        return;
    if (GetCurSel() < 0 && GetEditText() == text)
        return;
    SetEditText(text);
}

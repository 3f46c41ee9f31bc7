/*
 * Lists solid lines that differ in their double-line setting, and finds an entry by the setting
 * its style carries. Position and setting differ: setting 1 sits at index 2.
 */
#include "controls/LineStylesMultiCombo.h"

#include "platform/gdi/LineStyleSolid.h"

namespace {
constexpr double kMultiComboLineWidth = 200.0;
constexpr int kMultiLineSettings[] = {4, 3, 1, 2};
}

CLineStylesMultiCombo::CLineStylesMultiCombo(int mask, int width, QWidget* parent) : CLineStylesCombo(mask, width, parent)
{
}

void CLineStylesMultiCombo::AddStyles()
{
    for (int setting : kMultiLineSettings) {
        OrvexGDI::CLineStyleSolid line(kMultiComboLineWidth);
        line.SetDoubleLine(setting);
        AddStyle(line);
        // Tested after AddStyle, so the first-only list still gets setting 4.
        if (GetStyleFlags() == kStyleFirstOnly)
            return;
    }
}

int CLineStylesMultiCombo::FindMultiLine(int setting) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (const OrvexGDI::CLineStyle* style = GetStyle(i); style && style->GetDoubleLine() == setting)
            return i;
    return -1;
}

/*
 * Holds no state of its own: the Show methods write a given style into the combo behind an update,
 * ChosenIndex reads a choice back, and the last two methods change a line through the document's
 * DoEdit. Items carry no ids, so position alone links an item to its value. For alignment and
 * precision the index is the value itself; for units it is a place in the caller's list.
 */
#include "tools/DimensionStyleBar.h"

#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionStyle.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "units/Units.h"
#include "view/UndoEdit.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int kStyleBarRulerUnitsText = 10;
// Order matters: GetTextPos is used directly as the combo index, so position 2 shows text 1745.
constexpr int kStyleBarAlignTexts[] = {1741, 1742, 1745};   // Above, On Line, Below

CXTPControlComboBox* StyleComboOf(CCmdUI* cmdUI)
{
    return dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
}

// Whether the person is working in the combo, so that an update must not change what it shows.
bool StyleComboIsBusy(const CXTPControlComboBox& combo)
{
    const QComboBox* widget = combo.GetComboWidget();
    return combo.GetDroppedState() || (widget && widget->hasFocus());
}

QString UnitText(int unit)
{
    return unit == CDsBase::kRulerUnit ? LoadResString(kStyleBarRulerUnitsText) : GetUnitName(unit);
}

} // namespace

int CDimensionStyleBar::ChosenIndex(NMHDR* header)
{
    // The header must begin an NMXTPCONTROL, since this cast checks nothing. A null header or a
    // control that is no combo gives -1.
    auto* notice = reinterpret_cast<NMXTPCONTROL*>(header);
    const auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    return combo ? combo->GetCurSel() : -1;
}

void CDimensionStyleBar::ShowAlign(CCmdUI* cmdUI, const CDsBase* style, bool enable)
{
    cmdUI->Enable(enable);
    CXTPControlComboBox* combo = StyleComboOf(cmdUI);
    if (!combo)
        return;
    // Updates repeat, so only an empty combo is filled; otherwise the items would pile up.
    if (combo->GetCount() == 0) {
        for (int text : kStyleBarAlignTexts)
            combo->AddString(LoadResString(unsigned(text)));
    }
    if (style && !StyleComboIsBusy(*combo))
        combo->SetCurSel(style->GetTextPos());
}

void CDimensionStyleBar::ShowPrecision(CCmdUI* cmdUI, const CDsBase* style, bool enable)
{
    cmdUI->Enable(enable);
    CXTPControlComboBox* combo = StyleComboOf(cmdUI);
    if (!combo)
        return;
    if (combo->GetCount() == 0) {
        combo->AddString(QStringLiteral("0"));
        // For i = 3 the item reads "3 - 0.000". With "0" added first, each index equals its number
        // of decimals.
        for (int i = 1; i <= CDsBase::kMaxPrecision; ++i)
            combo->AddString(QStringLiteral("%1 - 0.%2").arg(i).arg(QString(i, u'0')));
    }
    if (style && !StyleComboIsBusy(*combo))
        combo->SetCurSel(style->GetPrecision());
}

void CDimensionStyleBar::ShowUnits(CCmdUI* cmdUI, const std::vector<int>& units, const CDsBase* style)
{
    cmdUI->Enable(!units.empty());
    CXTPControlComboBox* combo = StyleComboOf(cmdUI);
    // A busy combo is left alone before the list is even compared, because a rebuild would clear
    // it under the person's hands.
    if (!combo || StyleComboIsBusy(*combo))
        return;
    // Compares the shown texts in order; a different count settles it without entering the loop.
    bool same = combo->GetCount() == int(units.size());
    for (int i = 0; same && i < combo->GetCount(); ++i)
        same = combo->GetLBText(i) == UnitText(units[size_t(i)]);
    if (!same) {
        combo->ResetContent();
        for (int unit : units)
            combo->AddString(UnitText(unit));
    }
    // A null style or an unlisted unit clears the choice with -1. With units {3, 7, 9} and unit 7,
    // item 1 is selected.
    const auto found = style ? std::find(units.begin(), units.end(), style->GetUnit()) : units.end();
    combo->SetCurSel(found == units.end() ? -1 : int(found - units.begin()));
}

bool CDimensionStyleBar::ApplyToLine(CVantilDoc& document, int spread, CDimensionLineDo& line, const CDsBase& style,
                                     int mask)
{
    return document.DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        // Compares just the masked fields; a null event means there is no edit to record.
        if (line.GetDimensionStyle().EqualsMasked(style, mask))
            return nullptr;
        auto event = std::make_unique<CUndoEdit>(&document, spread);
        event->RecordObject(CPtr<CBaseDo>(&line));
        line.SetDimensionStyle(style, mask);
        return event;
    });
}

bool CDimensionStyleBar::ToggleUnitsShown(CVantilDoc& document, int spread, CDimensionLineDo& line)
{
    return document.DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        auto event = std::make_unique<CUndoEdit>(&document, spread);
        // Recorded before the change, so that the event can hold the line's earlier state.
        event->RecordObject(CPtr<CBaseDo>(&line));
        line.SetDisplayUnits(!line.GetDisplayUnits());
        return event;
    });
}

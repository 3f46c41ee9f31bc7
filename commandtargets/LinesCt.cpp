/*
 * Applies line styles, widths, flags, chains and brushes from the bars, and keeps their controls
 * showing the line in hand. Notifications are unpacked by small handlers and mostly end in
 * ApplyLineStyle, ChangeBrushWidth, ChangeBrushFlow or ApplyBrush: with a selection these issue
 * undoable commands, without one they change the document's defaults. Dragging a width or flow
 * slider changes the selected lines directly and keeps their old values in m_savedValues; the last
 * step or a cancel puts these back first. Brushes used on lines are held by the project, while new
 * vector brushes are saved to the user's library.
 */
#include "commandtargets/LinesCt.h"

#include "assets/AssetsChangedHint.h"
#include "attributes/ObjectLook.h"

#include "commands/AttributeWalk.h"
#include "commands/CmdAlpha.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdReplaceStrokeBrush.h"
#include "commands/CmdSetEdgeStyle.h"
#include "commands/CmdSetLineStyle.h"
#include "controls/AttributeNotify.h"
#include "controls/MainWindowBars.h"
#include "controls/XtpBrushPreviewControl.h"
#include "controls/XtpLineWidthComboBox.h"
#include "dialogs/DisplayListPropSheet.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "dialogs/StrokeSprayBrushEditDlg.h"
#include "document/BroadcastCodes.h"
#include "document/BrushPressureDisplay.h"
#include "document/DisplayList.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/StrokeBrushManager_App.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DArrayPoint.h"
#include "objects/DoContainer.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPLineStylesComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "tools/PaintbrushMt.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Widths closer together than this count as equal when a selection's common width is looked for.
constexpr double kSameBrushWidth = 1e-6;
constexpr unsigned kApplyBrushText = 1819;
constexpr unsigned kVectorBrushLabel = 2067;
// How closely a vector brush's shapes follow the objects' curves, in document units.
constexpr int kVectorBrushTolerance = 40;
CXTPUnitEdit* LinesUnitEditOf(NMHDR* header)
{
    // The header is taken for the start of an NMXTPCONTROL, so this may be used only for
    // notifications that such controls send. A control of another class gives null.
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    return record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
}

// The value the edit holds in unit type, or nothing while it shows none.
bool LinesUnitEditValue(NMHDR* header, int type, double& value)
{
    CXTPUnitEdit* edit = LinesUnitEditOf(header);
    OCUnit unit;
    // On false the value is left untouched, and the callers then change nothing.
    if (!OC_VERIFY(edit && edit->GetUnitCtrl()) || !edit->GetUnitCtrl()->GetValue(unit))
        return false;
    value = unit.GetValue(type);
    return true;
}

// The edit an update pass is for, unless it is being typed into (what is typed must not be overwritten).
CXTPUnitEdit* LinesIdleUnitEdit(CCmdUI* ui)
{
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // A field being typed in or slid keeps what it shows.
    return edit && !edit->HasFocus() && !edit->IsSliding() ? edit : nullptr;
}

// The brush width slider: fine steps for thin lines, coarser ones up to about 14 inches (document units).
const std::vector<CXTPUnitEdit::SliderRange>& BrushWidthSliderRanges()
{
    // Each row's first number plus the product of the other two gives the start of the next row:
    // 1000 + 1000 * 63 = 64000, and 64000 + 2000 * 32 = 128000. The last row ends at 512000 +
    // 64000 * 8 = 1024000. Keep this chain when changing a row, or the slider's scale gets a gap
    // or an overlap.
    static const std::vector<CXTPUnitEdit::SliderRange> ranges = {
        {100, 900, 1}, {1000, 1000, 63}, {64000, 2000, 32}, {128000, 8000, 16}, {256000, 32000, 8}, {512000, 64000, 8}};
    return ranges;
}

// The default lines painted with a brush on stroke's side take stroke's brush.
void GiveDefaultStrokeLinesBrush(CObjectDefaults& defaults, const OrvexGDI::CLineStyleStroke& stroke)
{
    for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
        // Default lines of another kind, or on another edge side, keep what they have; an inner
        // edge brush, for instance, does not reach defaults painted on both sides.
        const auto* line = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(defaults.GetLineStyle(kind));
        if (line && line->GetEdgeSide() == stroke.GetEdgeSide())
            defaults.SetLineStyle(kind, stroke, OrvexGDI::CLineStyle::MaskOwnSettings);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CLinesCT, CBaseCt)
    ON_NOTIFY(kLineNotifyApplyStyle, kAttributeNotifyId, &CLinesCT::OnApplyStyle)
    ON_NOTIFY(kAttributeNotifyLineWidth, kAttributeNotifyId, &CLinesCT::OnLineWidth)
    ON_NOTIFY(kLineNotifyBehindFill, kAttributeNotifyId, &CLinesCT::OnToggleBehindFill)
    ON_NOTIFY(kLineNotifyScaleWithObject, kAttributeNotifyId, &CLinesCT::OnToggleScaleWithObject)
    ON_NOTIFY(kLineNotifySwitchEdgeSide, kAttributeNotifyId, &CLinesCT::OnSwitchEdgeSide)
    ON_NOTIFY(kAttributeNotifyBrushFlow, kAttributeNotifyId, &CLinesCT::OnBrushFlowStep)
    ON_NOTIFY(kLineNotifyApplyBrush, kAttributeNotifyId, &CLinesCT::OnApplyBrushNotify)
    ON_NOTIFY(kLineNotifyApplyBrushAsInnerEdge, kAttributeNotifyId, &CLinesCT::OnApplyBrushAsEdgeNotify)
    ON_NOTIFY(kLineNotifyApplyBrushAsOuterEdge, kAttributeNotifyId, &CLinesCT::OnApplyBrushAsEdgeNotify)
    ON_COMMAND(CLinesCT::kCurrentBrush, &CLinesCT::OnCurrentBrush)
    ON_UPDATE_COMMAND_UI(CLinesCT::kCurrentBrush, &CLinesCT::OnUpdateCurrentBrush)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CLinesCT::kBrushWidth, &CLinesCT::OnBrushWidthNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyTracking, CLinesCT::kBrushWidth, &CLinesCT::OnBrushWidthNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CLinesCT::kBrushFlow, &CLinesCT::OnBrushFlowNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyTracking, CLinesCT::kBrushFlow, &CLinesCT::OnBrushFlowNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyCancelled, CLinesCT::kBrushWidth, &CLinesCT::OnBrushWidthCancelled)
    ON_COMMAND(CLinesCT::kCreateVectorBrush, &CLinesCT::OnCreateVectorBrush)
    ON_UPDATE_COMMAND_UI(CLinesCT::kCreateVectorBrush, &CLinesCT::OnUpdateCreateVectorBrush)
    ON_NOTIFY(CXTPUnitEdit::kNotifyCancelled, CLinesCT::kBrushFlow, &CLinesCT::OnBrushFlowCancelled)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CLinesCT::kBrushOpacity, &CLinesCT::OnBrushOpacityNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyTracking, CLinesCT::kBrushOpacity, &CLinesCT::OnBrushOpacityNotify)
    ON_UPDATE_COMMAND_UI(CLinesCT::kBrushWidth, &CLinesCT::OnUpdateBrushWidth)
    ON_UPDATE_COMMAND_UI(CLinesCT::kBrushFlow, &CLinesCT::OnUpdateBrushFlow)
    ON_UPDATE_COMMAND_UI(CLinesCT::kBrushOpacity, &CLinesCT::OnUpdateBrushOpacity)
    ON_UPDATE_COMMAND_UI(CLinesCT::kLineWidthCombo, &CLinesCT::OnUpdateLineWidthCombo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CLinesCT::kLineWidthCombo, &CLinesCT::OnLineWidthCombo)
    ON_UPDATE_COMMAND_UI(CLinesCT::kLineStyleCombo, &CLinesCT::OnUpdateLineStyleCombo)
    ON_UPDATE_COMMAND_UI(CLinesCT::kLineStartCombo, &CLinesCT::OnUpdateLineStyleCombo)
    ON_UPDATE_COMMAND_UI(CLinesCT::kLineEndCombo, &CLinesCT::OnUpdateLineStyleCombo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CLinesCT::kLineStyleCombo, &CLinesCT::OnLineStyleCombo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CLinesCT::kLineStartCombo, &CLinesCT::OnLineStyleCombo)
    ON_NOTIFY(CBN_XTP_EXECUTE, CLinesCT::kLineEndCombo, &CLinesCT::OnLineStyleCombo)
    ON_COMMAND(CLinesCT::kChainLine, &CLinesCT::OnChainLine)
    ON_UPDATE_COMMAND_UI(CLinesCT::kChainLine, &CLinesCT::OnUpdateChainLine)
END_MESSAGE_MAP()

const OrvexGDI::CLineStyleChain* CLinesCT::GetSelectedChainStyle() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return nullptr;
    // found is kept apart from first because a filled object may have no line style. Such an
    // object still settles the question, and the result is null; a chain on a later object is not
    // used instead.
    const OrvexGDI::CLineStyle* first = nullptr;
    bool found = false;
    WalkSelectionObjects(*selection, [&first, &found](const CPtr<CBaseDo>& object) {
        if (found)
            return false;
        if (const auto* filled = dynamic_cast<const CFilledDo*>(object.get())) {
            first = filled->GetLineStyle();
            found = true;
        }
        return !found;
    });
    return dynamic_cast<const OrvexGDI::CLineStyleChain*>(first);
}

void CLinesCT::OnUpdateChainLine(CCmdUI* ui) { ui->Enable(GetSelectedChainStyle() != nullptr); }

bool CLinesCT::ApplyEditedChain(const OrvexGDI::CLineStyleChain& style, const OrvexGDI::CChain& chain)
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    // The chain goes into a copy of the style, and the command with a full mask then gives the
    // selection every setting of that copy, not just the chain.
    OrvexGDI::CLineStyleChain edited(style);
    edited.SetChain(&chain);
    return DoCommand(MakePtr<CCmdSetLineStyle>(edited, 0xFFFFFFFFu));
}

void CLinesCT::OnChainLine()
{
    const OrvexGDI::CLineStyleChain* style = GetSelectedChainStyle();
    const auto* list = style ? dynamic_cast<const CDisplayList*>(style->GetChain()) : nullptr;
    // Only a chain held as a display list can be edited; any other line ends the command here.
    if (!list)
        return;
    // The editor works on a copy; the selection's line changes only on OK, as one step.
    const OrvexGDI::CLineStyleChain kept(*style);
    CDisplayList edited(*list);
    CDisplayListPropSheet sheet(edited, CDisplayListPropSheet::kEditChainCaption,
                                GetView() ? GetView()->GetWidget() : nullptr, 0);
    if (sheet.DoModal() != IDOK)
        return;
    ApplyEditedChain(kept, edited);
}

bool CLinesCT::brushToolCurrent() const { return currentBrushTool() != nullptr; }

const OrvexGDI::CLineStyle* CLinesCT::GetShownLineStyle() const
{
    // This is the line the bar displays. It differs from GetCurrentLineStyle, which the toggles
    // start from: that one looks at the first selected object alone and, without a selection,
    // prefers the paintbrush's stroke while that tool is in use.
    const OrvexGDI::CLineStyle* shown = nullptr;
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        WalkSelectionObjects(*selection, [&shown](const CPtr<CBaseDo>& object) {
            if (const auto* filled = dynamic_cast<const CFilledDo*>(object.get()))
                shown = filled->GetLineStyle();
            return shown == nullptr;
        });
        if (shown)
            return shown;
    }
    // Reached without a selection, or with one that yields no line style; the bar then shows the
    // default line of kind 0.
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    return defaults ? defaults->GetLineStyle(0) : nullptr;
}

// The bar's line style, start and end pictures show the line in hand, so that they never stand empty beside it.
void CLinesCT::OnUpdateLineStyleCombo(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPLineStylesComboBox*>(CXTPControl::FromUI(ui));
    const OrvexGDI::CLineStyle* style = GetShownLineStyle();
    if (!combo || !style)
        return;
    CLineStylesControl& list = combo->GetLineStylesControl();
    // A negative answer means that the list has no entry for this style.
    const int shown = list.SetCurStyle(style);
    // A line with no line end shows the "none" entry the start and end lists begin with.
    if (shown < 0 && ui->m_nID != kLineStyleCombo && !list.IsEmpty())
        list.SetCurSel(0);
}

void CLinesCT::OnLineStyleCombo(NMHDR* header, LRESULT* result)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* combo = record ? dynamic_cast<CXTPLineStylesComboBox*>(record->pControl) : nullptr;
    // Null when nothing is chosen in the list; the notification is still answered with 1 through
    // result before the handler leaves.
    const OrvexGDI::CLineStyle* chosen = combo ? combo->GetLineStylesControl().GetCurStyle() : nullptr;
    if (result)
        *result = 1;
    if (!chosen)
        return;
    const UINT id = static_cast<UINT>(combo->GetID());
    // The three combos share this handler, and the mask limits each to its own part of the style:
    // choosing a start picture must not change the end or the dashes.
    const unsigned mask = id == kLineStartCombo ? 0x110u : id == kLineEndCombo ? 0x120u : 0x10105u;
    ApplyLineStyle(chosen, mask);
}

CPaintbrushMt* CLinesCT::currentBrushTool() const
{
    const CVantilView* view = GetView();
    return view ? dynamic_cast<CPaintbrushMt*>(AsBaseMt(view->GetMouseTool())) : nullptr;
}

const OrvexGDI::CLineStyle* CLinesCT::GetCurrentLineStyle() const
{
    // The first selected object alone decides here, and its line style may be null, which the
    // callers have to check.
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty())
        return selection->GetObjects().front()->GetLineStyle();
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    if (!defaults)
        return nullptr;
    // With the paintbrush in hand the line in question is the one it paints with, matching the
    // choice ApplyLineStyle makes when it writes.
    if (brushToolCurrent())
        return defaults->GetLineStyleStroke();
    return defaults->GetLineStyle(0);
}

// The common way in for style changes. The mask says which settings of style count, so a caller
// can pass a throwaway style that carries a single value. A selection gets an undoable command;
// without one the defaults are changed directly, either the paintbrush's stroke or the line of all
// kinds of object. False means that there was no style or nowhere to put it; with a selection the
// result is true whatever the command returns.
bool CLinesCT::ApplyLineStyle(const OrvexGDI::CLineStyle* style, unsigned mask)
{
    if (!style)
        return false;
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        DoCommand(MakePtr<CCmdSetLineStyle>(*style, mask));
        return true;
    }
    CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    if (!defaults)
        return false;
    if (CPaintbrushMt* brushTool = currentBrushTool()) {
        defaults->SetLineStyleStroke(*style, static_cast<int>(mask));
        // The defaults have changed behind the tool's back, so the paintbrush is told at once.
        brushTool->OnDefaultStrokeChanged();
    } else {
        CObjectLook look;
        look.SetLineStyle(CObjectLook::Borrow(style), static_cast<int>(mask));
        defaults->SetLook(CObjectDefaults::kAllKinds, look, LookPart::LineStyle, CRect());
    }
    return true;
}

void CLinesCT::OnApplyStyle(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CLineNotifyStyle*>(header);
    if (!OC_VERIFY(record))
        return;
    // The style in the record is used only during this call.
    if (record->style) {
        ApplyLineStyle(record->style, record->mask);
        return;
    }
    // No style: the current one again, whatever it is; nothing when there is none.
    const OrvexGDI::CLineStyle* current = GetCurrentLineStyle();
    if (!current)
        return;
    // A clone, because the current style belongs to the very object or defaults about to be
    // changed; the source of the change must not alter while it is being applied.
    const std::unique_ptr<OrvexGDI::CLineStyle> again = current->Clone();
    ApplyLineStyle(again.get(), record->mask);
}

void CLinesCT::OnLineWidth(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CAttributeNotifyInt*>(header);
    if (!OC_VERIFY(record))
        return;
    applyLineWidth(record->value);
}

void CLinesCT::applyLineWidth(int value)
{
    // No width (or a negative one) takes the line away.
    if (value > 0) {
        // The solid style only carries the number. With MaskWidth a dashed line given the width
        // 500 stays dashed and keeps its other settings.
        const OrvexGDI::CLineStyleSolid width(value);
        ApplyLineStyle(&width, OrvexGDI::CLineStyle::MaskWidth);
    } else {
        const OrvexGDI::CLineStyleNone none;
        // Here the kind is what changes, as a line is removed by becoming a line of kind none.
        ApplyLineStyle(&none, OrvexGDI::CLineStyle::MaskKind);
    }
}

namespace {

// The width of a line as the bar shows it: none is 0.
double LinesShownWidth(const OrvexGDI::CLineStyle& style)
{
    return style.IsNone() ? 0.0 : style.GetWidth();
}

} // namespace

void CLinesCT::OnUpdateLineWidthCombo(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<XtpLineWidthComboBox*>(CXTPControl::FromUI(ui));
    const OrvexGDI::CLineStyle* style = GetShownLineStyle();
    // An open list is left alone as well, so that an update pass does not move the choice under
    // the pointer.
    if (!combo || !style || combo->GetDroppedState())
        return;
    // What is being typed stays.
    if (const QComboBox* widget = combo->GetComboWidget(); widget && widget->hasFocus())
        return;
    // Runs on every update pass, so a width changed elsewhere, by an undo for instance, appears
    // here without a notification.
    combo->ShowWidth(LinesShownWidth(*style));
}

void CLinesCT::OnLineWidthCombo(NMHDR* header, LRESULT* result)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* combo = record ? dynamic_cast<XtpLineWidthComboBox*>(record->pControl) : nullptr;
    if (result)
        *result = 1;
    if (!combo)
        return;
    // Empty when the text cannot be read as a width, which is different from 0: zero is a valid
    // entry and takes the line away.
    const std::optional<int> width = combo->GetWidth();
    const OrvexGDI::CLineStyle* shown = GetShownLineStyle();
    // Text that is no width is refused: the line's own width shows again.
    if (!width) {
        if (shown)
            combo->ShowWidth(LinesShownWidth(*shown));
        return;
    }
    // An unchanged width makes no undo step. A line of 749.6 shows as 750 once rounded, so
    // confirming 750 does nothing. Zero is skipped only if the line is already none; a line of
    // another kind whose width rounds to 0 still goes on, so that it is really removed.
    if (shown && std::lround(LinesShownWidth(*shown)) == *width && (*width > 0 || shown->IsNone()))
        return;
    applyLineWidth(*width);
}

void CLinesCT::toggleFlag(unsigned mask)
{
    const OrvexGDI::CLineStyle* current = GetCurrentLineStyle();
    if (!OC_VERIFY(current))
        return;
    // A throwaway style carries the flipped flag. The current width is only there to construct it
    // and is not applied, since the mask names the flag alone.
    OrvexGDI::CLineStyleSolid toggled(current->GetWidth());
    // Any mask other than MaskBehindFill is treated as the scaling flag, so a third flag would
    // need a branch of its own.
    if (mask == OrvexGDI::CLineStyle::MaskBehindFill)
        toggled.SetBehindFill(!current->IsBehindFill());
    else
        toggled.SetScaleWithObject(!current->IsScaleWithObject());
    // The new value comes from the first selected line but goes to the whole selection: if the
    // first is behind its fill and the second is not, both end up in front.
    ApplyLineStyle(&toggled, mask);
}

void CLinesCT::OnToggleBehindFill(NMHDR*, LRESULT*)
{
    toggleFlag(OrvexGDI::CLineStyle::MaskBehindFill);
}

void CLinesCT::OnToggleScaleWithObject(NMHDR*, LRESULT*)
{
    toggleFlag(OrvexGDI::CLineStyle::MaskScaleWithObject);
}

void CLinesCT::OnSwitchEdgeSide(NMHDR*, LRESULT*)
{
    // Only brush strokes have a side to switch here; a plain current line fails the check and
    // nothing happens.
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(GetCurrentLineStyle());
    if (!OC_VERIFY(stroke))
        return;
    // An inner edge goes outside; an outer edge inside; a stroke on both sides becomes an outer edge.
    std::unique_ptr<OrvexGDI::CLineStyle> switched = stroke->Clone();
    // Set on a clone, as the stroke belongs to the selection or the defaults and may be changed
    // only through ApplyLineStyle.
    switched->SetEdgeSide(stroke->IsAlignOuter() ? OrvexGDI::CLineStyle::EdgeInner : OrvexGDI::CLineStyle::EdgeOuter);
    ApplyLineStyle(switched.get(), OrvexGDI::CLineStyle::MaskEdgeSide);
}

// Decides whether the brush controls are enabled and which values they show. With a selection it
// is the line of the first object the visitor reports, or null if that line is no brush stroke.
// Without one it is the default stroke, but only while the paintbrush is the current tool.
const OrvexGDI::CLineStyleStroke* CLinesCT::GetCurrentBrushStroke() const
{
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        CObjectStrokeBrushUIVisitor visitor;
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            visitor.VisitObject(object);
        const CFilledDo* first = visitor.GetFirstObject();
        return first ? dynamic_cast<const OrvexGDI::CLineStyleStroke*>(first->GetLineStyle()) : nullptr;
    }
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    return defaults && brushToolCurrent() ? defaults->GetLineStyleStroke() : nullptr;
}

// Looks inside groups too and returns owning pointers, so the objects stay alive while their lines
// are changed.
std::vector<CPtr<CBaseDo>> CLinesCT::selectedBrushObjects() const
{
    std::vector<CPtr<CBaseDo>> objects;
    const CSelection* selection = GetSelection();
    if (!selection)
        return objects;
    WalkSelectionObjects(*selection, [&objects](const CPtr<CBaseDo>& object) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (filled && dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetLineStyle()))
            objects.push_back(object);
        return true;
    });
    return objects;
}

// One step of a slider drag: the lines are changed in place, without a command, so that the page
// follows the pointer. read gets the value to keep from each line, and change sets the new one.
// The steps of a drag share m_savedValues, and whoever ends the drag must empty it through
// restoreBrushLines.
void CLinesCT::trackBrushLines(const std::function<double(const OrvexGDI::CLineStyle&)>& read,
                               const std::function<void(OrvexGDI::CLineStyle&)>& change)
{
    const std::vector<CPtr<CBaseDo>> objects = selectedBrushObjects();
    // The first step of a drag keeps what the lines were, for the final step to put back before its command,
    // so that the undo step holds the values from before the drag.
    const bool first = m_savedValues.empty();
    for (const CPtr<CBaseDo>& object : objects) {
        // Cannot be null here: selectedBrushObjects lets through only objects whose line is a
        // brush stroke.
        OrvexGDI::CLineStyle* line = object->GetLineStyle();
        if (first)
            m_savedValues.emplace_back(object, read(*line));
        change(*line);
        // The line was changed directly, so the object must be told to drop geometry worked out
        // from its old value.
        object->InvalidateCachedGeometry();
    }
    if (CSelection* selection = GetSelection())
        selection->MarkChanged(true);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CLinesCT::restoreBrushLines(const std::function<void(OrvexGDI::CLineStyle&, double)>& put)
{
    for (const auto& saved : m_savedValues) {
        OrvexGDI::CLineStyle* line = saved.first->GetLineStyle();
        // An object may have lost its line since the drag began; it is passed over and the others
        // are still restored.
        if (!line)
            continue;
        put(*line, saved.second);
        saved.first->InvalidateCachedGeometry();
    }
    // The empty list is the sign that no drag is under way. Left filled, it would make the next
    // drag keep these old values as its own starting point.
    m_savedValues.clear();
}

// Called for each slider step with final false and once at the end with final true; a typed width
// comes only as the final call. The width is in document units.
void CLinesCT::ChangeBrushWidth(double width, bool final)
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        // Values from a drag whose selection has since gone are dropped, so they cannot be put
        // back later by an unrelated change.
        m_savedValues.clear();
        CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
        // Without a selection nothing on the page follows the drag, so the default stroke takes
        // just the final width.
        if (final && defaults)
            defaults->SetLineStyleStroke(OrvexGDI::CLineStyleSolid(width), OrvexGDI::CLineStyle::MaskWidth);
        return;
    }
    if (!final) {
        trackBrushLines([](const OrvexGDI::CLineStyle& line) { return line.GetWidth(); },
                        [width](OrvexGDI::CLineStyle& line) { line.SetWidth(width); });
        return;
    }
    // Must precede the command, which has to find the old widths to record them for undo. After a
    // typed width the saved list is empty and this does nothing.
    restoreBrushLines([](OrvexGDI::CLineStyle& line, double saved) { line.SetWidth(saved); });
    DoCommand(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(width), OrvexGDI::CLineStyle::MaskWidth));
}

// Works like ChangeBrushWidth, with the flow as a fraction from 0 to 1. Without a selection,
// though, the default flow follows each step of the drag and not only the last.
void CLinesCT::ChangeBrushFlow(double flow, bool final)
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        m_savedValues.clear();
        if (CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr)
            defaults->SetStrokeFlow(flow);
        return;
    }
    // Only brush lines are saved and tracked; one that stopped being one (an undo meanwhile) is left alone.
    auto* setFlow = +[](OrvexGDI::CLineStyle& line, double value) {
        if (auto* stroke = dynamic_cast<OrvexGDI::CLineStyleStroke*>(&line))
            stroke->SetFlow(value);
    };
    if (!final) {
        trackBrushLines(
            [](const OrvexGDI::CLineStyle& line) {
                const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(&line);
                // The 1.0 only completes the function: the lines tracked are brush strokes, which
                // have a flow of their own.
                return stroke ? stroke->GetFlow() : 1.0;
            },
            [setFlow, flow](OrvexGDI::CLineStyle& line) { setFlow(line, flow); });
        return;
    }
    restoreBrushLines(setFlow);
    // A fresh stroke carries nothing but the flow; the mask keeps its other settings away from the
    // selected lines.
    OrvexGDI::CLineStyleStroke change;
    change.SetFlow(flow);
    DoCommand(MakePtr<CCmdSetLineStyle>(change, OrvexGDI::CLineStyle::MaskFlow));
}

// Ends a drag without a command, so no undo step is left. m_savedValues serves width and flow
// alike and does not note which of them it holds; flow must therefore match the slider that was
// dragged, or a saved flow of 0.5 would be written back as a line width.
void CLinesCT::CancelBrushTracking(bool flow)
{
    // Nothing was tracked, so there is nothing to put back or redraw.
    if (m_savedValues.empty())
        return;
    if (flow) {
        restoreBrushLines([](OrvexGDI::CLineStyle& line, double value) {
            if (auto* stroke = dynamic_cast<OrvexGDI::CLineStyleStroke*>(&line))
                stroke->SetFlow(value);
        });
    } else {
        restoreBrushLines([](OrvexGDI::CLineStyle& line, double value) { line.SetWidth(value); });
    }
    if (CSelection* selection = GetSelection())
        selection->MarkChanged(true);
    // The lines were restored directly, as they were changed, so the redraw has to be asked for
    // here too.
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CLinesCT::OnBrushWidthCancelled(NMHDR*, LRESULT*) { CancelBrushTracking(false); }

void CLinesCT::OnBrushFlowCancelled(NMHDR*, LRESULT*) { CancelBrushTracking(true); }

void CLinesCT::ChangeBrushOpacity(double percent)
{
    // The percentage becomes an alpha from 0 to 255: 50 gives 127.5, which rounds to 128.
    // OnUpdateBrushOpacity turns 128 back into 50.2 and shows 50, so the entered number survives
    // the round trip.
    const int alpha = std::clamp(static_cast<int>(std::lround(percent * 255.0 / 100.0)), 0, 255);
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        // Only the pen part is given the alpha; the objects' fills keep theirs. No saved values
        // are involved here, unlike with width and flow.
        DoCommand(MakePtr<CCmdAlpha>(alpha, CCmdAlpha::kPenPart, false));
        return;
    }
    CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    if (!OC_VERIFY(defaults))
        return;
    // The lines of plain objects and of brush strokes.
    CObjectLook look;
    look.SetPenAlpha(alpha);
    for (const int kind : {int(CObjectDefaults::kCurrent), int(CObjectDefaults::kOtherObjects)})
        defaults->SetLook(kind, look, LookPart::PenAlpha, CRect());
}

void CLinesCT::OnBrushFlowStep(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CAttributeNotifyInt*>(header);
    // The record holds whole percent: 35 becomes a flow of 0.35, and anything outside 0 to 100 is
    // brought to the nearer limit. It counts as final, so with a selection it is a command at
    // once.
    if (OC_VERIFY(record))
        ChangeBrushFlow(std::clamp(record->value, 0, 100) / 100.0, true);
}

void CLinesCT::OnBrushWidthNotify(NMHDR* header, LRESULT*)
{
    double width = 0.0;
    // Execute and tracking share this handler. Only tracking is a passing step; any other code
    // counts as the end of the change. Negative widths become 0.
    if (LinesUnitEditValue(header, OCUnit::kInternal, width))
        ChangeBrushWidth(std::max(width, 0.0), header->code != CXTPUnitEdit::kNotifyTracking);
}

void CLinesCT::OnBrushFlowNotify(NMHDR* header, LRESULT*)
{
    double percent = 0.0;
    // The edit works in percent and the stroke in fractions, so 80 is passed on as 0.8.
    if (LinesUnitEditValue(header, OCUnit::kPercent, percent))
        ChangeBrushFlow(std::clamp(percent, 0.0, 100.0) / 100.0, header->code != CXTPUnitEdit::kNotifyTracking);
}

void CLinesCT::OnBrushOpacityNotify(NMHDR* header, LRESULT*)
{
    double percent = 0.0;
    if (LinesUnitEditValue(header, OCUnit::kPercent, percent))
        ChangeBrushOpacity(std::clamp(percent, 0.0, 100.0));
}

void CLinesCT::OnUpdateBrushWidth(CCmdUI* ui)
{
    const OrvexGDI::CLineStyleStroke* stroke = GetCurrentBrushStroke();
    // Enabling comes before the test for an idle edit, so a field being typed in is still enabled
    // or disabled correctly.
    ui->Enable(stroke != nullptr);
    CXTPUnitEdit* edit = LinesIdleUnitEdit(ui);
    if (!edit)
        return;
    // The slider is set up on the first update that finds the edit idle, and later passes leave it
    // as it is.
    if (!edit->HasSlider())
        edit->SetSliderRanges(BrushWidthSliderRanges(), {OCUnit::kInternal, 1.0});
    if (!stroke)
        return;
    double width = stroke->GetWidth();
    // Several lines show their common width, or 0 when they differ.
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        WalkSelectionObjects(*selection, [&width](const CPtr<CBaseDo>& object) {
            const auto* filled = dynamic_cast<const CFilledDo*>(object.get());
            const OrvexGDI::CLineStyle* line = filled ? filled->GetLineStyle() : nullptr;
            // Once the width is 0, any wider line differs from it and leaves it at 0, so a
            // mismatch cannot be undone by later objects: 500, 500 and 700 show 0. Plain lines in
            // the selection are compared as well, not only brush strokes.
            if (line && std::abs(line->GetWidth() - width) > kSameBrushWidth)
                width = 0.0;
            return true;
        });
    }
    edit->SetValue(OCUnit(std::max(width, 0.0), OCUnit::kInternal), true);
}

void CLinesCT::OnUpdateBrushFlow(CCmdUI* ui)
{
    const OrvexGDI::CLineStyleStroke* stroke = GetCurrentBrushStroke();
    ui->Enable(stroke != nullptr);
    if (CXTPUnitEdit* edit = LinesIdleUnitEdit(ui)) {
        if (!edit->HasSlider())
            edit->EnableSlider();
        // Without a brush stroke the disabled field shows 100 percent.
        edit->SetValue(OCUnit(stroke ? stroke->GetFlow() * 100.0 : 100.0, OCUnit::kPercent), true);
    }
}

void CLinesCT::OnUpdateBrushOpacity(CCmdUI* ui)
{
    ui->Enable(GetCurrentBrushStroke() != nullptr);
    CXTPUnitEdit* edit = LinesIdleUnitEdit(ui);
    if (!edit)
        return;
    if (!edit->HasSlider())
        edit->EnableSlider();
    const OrvexGDI::CFill* fill = nullptr;
    // The first selected object's pen fill stands for the whole selection; without a selection it
    // is that of default kind 0. If there is no fill, the field shows fully opaque.
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty())
        fill = selection->GetObjects().front()->GetPenFill();
    else if (const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr)
        fill = defaults->GetPenFill(0);
    const int alpha = fill ? fill->GetAlpha() : 255;
    edit->SetValue(OCUnit(std::lround(alpha * 100.0 / 255.0), OCUnit::kPercent), true);
}

CPtr<OrvexGDI::CStroke_Brush> CLinesCT::projectBrush(const OrvexGDI::CStroke_Brush& brush) const
{
    // The document is not checked here: both callers have made sure of it before they call.
    StrokeBrushManager_Doc* held = GetDocument()->GetStrokeBrushManager();
    // The project's own brush under that id, so that every line of it shares one.
    CPtr<OrvexGDI::CStroke_Brush> own(dynamic_cast<OrvexGDI::CStroke_Brush*>(held->Find(brush.GetID())));
    if (!own) {
        // The brush passed in may belong to the library. The project gets a clone, so that editing
        // the project's brush does not change the library's.
        own = brush.CloneBrush();
        held->Add(CPtr<OCCryptoObject>(own));
    }
    return own;
}

// Gives the selection's objects an edge painted with the brush, on the inside or the outside. It
// needs a selection, as there is no default edge to fall back on here, and returns false without
// one.
bool CLinesCT::ApplyBrushAsEdge(const OrvexGDI::CStroke_Brush* brush, bool inner)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    if (!brush || !document || !selection || selection->IsEmpty())
        return false;
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    const OrvexGDI::CLineStyleStroke* current = defaults ? defaults->GetLineStyleStroke() : nullptr;
    if (!OC_VERIFY(current))
        return false;
    // Width and the other settings come from the default stroke, copied so that the defaults stay
    // as they are; only brush, manager and side are replaced.
    OrvexGDI::CLineStyleStroke edge(*current);
    edge.GetStroke().SetBrush(projectBrush(*brush));
    edge.GetStroke().SetManager(document->GetStrokeBrushManager());
    edge.SetEdgeSide(inner ? OrvexGDI::CLineStyle::EdgeInner : OrvexGDI::CLineStyle::EdgeOuter);
    return DoCommand(MakePtr<CCmdSetEdgeStyle>(edge, inner ? 1 : 0, unsigned(OrvexGDI::CLineStyle::MaskAll)));
}

void CLinesCT::OnApplyBrushAsEdgeNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CLineNotifyBrush*>(header);
    // Both edge notifications arrive here, and the code alone tells the inner from the outer.
    if (OC_VERIFY(record))
        ApplyBrushAsEdge(record->brush, header->code == kLineNotifyApplyBrushAsInnerEdge);
}

// Puts the brush on the selected lines as one undo step or, without a selection, makes it the
// brush of the default lines. In both cases the project's own copy is used, never the brush passed
// in. The result is false when there is no brush, document or defaults, or when the command is
// refused.
bool CLinesCT::ApplyBrush(const OrvexGDI::CStroke_Brush* brush)
{
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(brush) || !document)
        return false;
    StrokeBrushManager_Doc* held = document->GetStrokeBrushManager();
    const CPtr<OrvexGDI::CStroke_Brush> own = projectBrush(*brush);
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    const OrvexGDI::CLineStyleStroke* current = defaults ? defaults->GetLineStyleStroke() : nullptr;
    // The default stroke width is needed only when there is no current stroke; otherwise the whole
    // stroke is taken over on the next line.
    OrvexGDI::CLineStyleStroke stroke(current ? current->GetWidth() : CObjectDefaults::GetDefaultStrokeWidth());
    if (current)
        stroke = *current;
    stroke.GetStroke().SetBrush(own);
    stroke.GetStroke().SetManager(held);
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        // Each line keeps its own width and other settings; only the kind and the brush change.
        CSelectionEditScope scope(document, LoadResString(kApplyBrushText));
        // If the line command is refused, the colour is not touched either, so the selection is
        // not left half changed.
        if (!DoCommand(MakePtr<CCmdSetLineStyle>(
                stroke, unsigned(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskOwnSettings))))
            return false;
        // A colour texture shows its own colours: the line's colour goes, in the same step.
        if (own->HasColourTexture())
            DoCommand(MakePtr<CCmdChangeFill>(CCmdChangeFill::kPenPart, OrvexGDI::CFill::GetNull(), false));
        return true;
    }
    CObjectDefaults* changing = GetView() ? GetObjectDefaults() : nullptr;
    if (!changing)
        return false;
    // The current line when it is a brush stroke or an edge effect, else the paintbrush's stroke.
    const auto* currentLine = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(changing->GetLineStyle(0));
    // Starting again from the current default line keeps its own side and width instead of the
    // paintbrush's. The brush and its manager were set on the stroke just replaced, so they have
    // to be set once more.
    if (currentLine) {
        stroke = *currentLine;
        stroke.GetStroke().SetBrush(own);
        stroke.GetStroke().SetManager(held);
    }
    // A brush made with pressure hands its range and variances to a stroke that has no profile of its own.
    if (const auto& params = own->GetParams(); params && !stroke.GetPressureProfile()) {
        auto profile = std::make_unique<OrvexGDI::CPressureProfile>();
        profile->SetRangeLower(params->pressureLower);
        profile->SetRangeUpper(params->pressureUpper);
        profile->SetWidthScale(params->widthVariance);
        profile->SetOpacityScale(params->opacityVariance);
        stroke.AssignPressureProfile(std::move(profile));
    }
    if (const auto& params = own->GetParams())
        CBrushPressureDisplay::Show(*params);
    // Edges and ordinary strokes have separate defaults; the stroke's side decides which one is
    // written.
    if (stroke.IsEdge())
        changing->SetLineStyleEdge(stroke, OrvexGDI::CLineStyle::MaskAll);
    else
        changing->SetLineStyleStroke(stroke, OrvexGDI::CLineStyle::MaskAll);
    // New shapes take the default lines: those painted with a brush on the same side take the new one.
    if (currentLine)
        GiveDefaultStrokeLinesBrush(*changing, stroke);
    if (own->HasColourTexture())
        changing->SetAllPenFills(*OrvexGDI::CFill::GetNull());
    // As in ApplyLineStyle, the paintbrush has to hear of the new default stroke.
    if (CPaintbrushMt* brushTool = currentBrushTool())
        brushTool->OnDefaultStrokeChanged();
    return true;
}

void CLinesCT::OnApplyBrushNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CLineNotifyBrush*>(header);
    if (OC_VERIFY(record))
        ApplyBrush(record->brush);
}

void CLinesCT::OnCurrentBrush()
{
    // The bar's brush opens in its editor; the library's brushes are picked in the Brushes tab.
    EditCurrentBrush();
    // The click on the bar took the focus; the view gets it back whether or not the brush was
    // edited.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void CLinesCT::OnUpdateCurrentBrush(CCmdUI* ui)
{
    if (!ui)
        return;
    // Only a brush there is can be edited.
    ui->Enable(GetCurrentBrush() != nullptr);
    // The bar's preview follows the selection's brush, or the defaults'.
    const IMainWindowBars* bars = GetMainWindowBars();
    // The preview is looked up on each pass and may be missing, for instance when there are no
    // bars.
    if (auto* preview = bars ? dynamic_cast<XtpBrushPreviewControl*>(bars->FindToolbarControl(kCurrentBrush)) : nullptr)
        UpdateBrushPreviewFromSelection(preview, GetSelection());
}

// Returns the project's brush under the stroke's id when there is one, else the brush that the
// stroke itself refers to. The pointer is not owning; EditCurrentBrush wraps it before opening a
// dialog.
OrvexGDI::CStroke_Brush* CLinesCT::GetCurrentBrush() const
{
    const OrvexGDI::CLineStyleStroke* stroke = GetCurrentBrushStroke();
    CVantilDoc* document = GetDocument();
    // A null id means that the stroke has no brush, so there is nothing to look up.
    if (!stroke || !document || stroke->GetStroke().GetBrushID().IsNull())
        return nullptr;
    if (auto* held = dynamic_cast<OrvexGDI::CStroke_Brush*>(
            document->GetStrokeBrushManager()->Find(stroke->GetStroke().GetBrushID())))
        return held;
    // The defaults' brush taken from the library is the project's once it is edited or painted with.
    return stroke->GetStroke().GetBrush();
}

bool CLinesCT::EditCurrentBrush()
{
    CVantilDoc* document = GetDocument();
    // Holds the brush for the length of the dialog and the command, even if the selection or
    // defaults let go of it meanwhile.
    CPtr<OrvexGDI::CStroke_Brush> held(GetCurrentBrush());
    if (!OC_VERIFY(document && held))
        return false;
    const bool spray = dynamic_cast<const OrvexGDI::CStroke_SprayBrush*>(held.get()) != nullptr;
    std::unique_ptr<CStrokeBrushEditDlgBase> editor;
    QWidget* parent = GetView() ? GetView()->GetWidget() : nullptr;
    // The edited brush stays in the project: there is no category to choose.
    if (spray)
        editor = std::make_unique<CStrokeSprayBrushEditDlg>(1, parent);
    else
        editor = std::make_unique<CStrokeBrushEditDlg>(1, parent);
    editor->SetBrush(held.get());
    if (editor->DoModal() != IDOK)
        return false;
    const CPtr<OrvexGDI::CStroke_Brush> edited = editor->TakeEditedBrush();
    // Strokes find their brush by id, so the edited brush must come back under a new one. With the
    // same id the replace command could not tell the old brush from the new.
    if (!OC_VERIFY(edited && !(edited->GetID() == held->GetID())))
        return false;
    // The old brush is replaced rather than altered, which lets the command bring it back on undo.
    if (!DoCommand(MakePtr<CCmdReplaceStrokeBrush>(document, held, edited)))
        return false;
    if (CPaintbrushMt* brushTool = currentBrushTool())
        brushTool->OnDefaultStrokeChanged();
    return true;
}

// Describes the selected shapes as coloured contours scaled to the selection's bounds, so that the
// brush can be painted at any size. An empty result means that nothing could be captured, and
// OnCreateVectorBrush then stops.
OrvexGDI::CStrokeVectorDesc CLinesCT::CaptureVectorBrush() const
{
    OrvexGDI::CStrokeVectorDesc desc;
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(selection && !selection->IsEmpty()))
        return desc;
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    // Both sides are divisors below: a selection with no width or no height, such as a straight
    // horizontal line, cannot be scaled and is refused.
    if (!OC_VERIFY(bounds.Width() > 0 && bounds.Height() > 0))
        return desc;
    std::vector<OrvexGDI::CStrokeVectorDesc_Item> items;
    WalkSelectionObjects(*selection, [&](const CPtr<CBaseDo>& object) {
        // Returning true goes on into the container's children; the container itself adds no
        // shape, or its contents would be captured twice.
        if (dynamic_cast<const CDoContainer*>(object.get()))
            return true;
        const OrvexGDI::CFill* fill = object->GetBrushFill(false, false);
        const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
        // Shapes without a colour, or wholly clear ones, leave nothing to paint.
        if (!colour || fill->GetAlpha() == 0)
            return false;
        O2DOutline outline;
        object->GetFlatOutline(outline, kVectorBrushTolerance);
        OrvexGDI::CStrokeVectorDesc_Item item;
        item.colour = colour->GetRGB();
        item.alpha = fill->GetAlpha();
        for (int i = 0; i < outline.GetSize(); ++i) {
            const O2DPolyPolygon& polygons = outline.GetAt(i);
            for (int k = 0; k < polygons.GetPolyCount(); ++k) {
                const O2DArrayPoint points = polygons.GetPolyAt(k);
                std::vector<O2DDblPoint> contour;
                for (int p = 0; p < points.GetSize(); ++p) {
                    const CPoint& at = points[p];
                    // Both values become fractions of the bounds, with y measured upwards from the
                    // bottom. With left 100, bottom 150, width 200 and height 100, the point (150,
                    // 125) becomes (0.25, 0.25).
                    contour.push_back({double(at.x - bounds.left) / bounds.Width(),
                                       double(bounds.bottom - at.y) / bounds.Height()});
                }
                item.contours.push_back(std::move(contour));
            }
        }
        items.push_back(std::move(item));
        return false;
    });
    // The walk goes from the last object to the first; the first is painted first, underneath.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        desc.Add(std::move(*it));
    return desc;
}

void CLinesCT::OnCreateVectorBrush()
{
    OrvexGDI::CStrokeVectorDesc desc = CaptureVectorBrush();
    // Nothing selected, or only shapes without a visible colour: no editor opens.
    if (desc.IsEmpty())
        return;
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->SetVectorDesc(std::move(desc));
    brush->SetLabel(LoadResString(kVectorBrushLabel));
    EditNewVectorBrush(brush);
}

void CLinesCT::OnUpdateCreateVectorBrush(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    ui->Enable(selection && !selection->IsEmpty());
}

// Lets the user name and adjust the new brush, saves it as a file in the user's brush folder and
// adds it to the library. Cancelling or a failed save returns false before the library's list is
// touched.
bool CLinesCT::EditNewVectorBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush)
{
    if (!OC_VERIFY(brush))
        return false;
    const QString root = GetUserBrushesFolder();
    CStrokeBrushEditDlg editor(0, GetView() ? GetView()->GetWidget() : nullptr);
    editor.SetInitialCategory(root);
    editor.SetBrush(brush.get());
    if (editor.DoModal() != IDOK)
        return false;
    // The brush to save is fetched from the editor rather than taken from the parameter, which is
    // only what the editor started with.
    CPtr<OrvexGDI::CStroke_Brush> made = editor.GetBrushPtr();
    if (!OC_VERIFY(made))
        return false;
    made->SetParams(std::nullopt);
    made->SetLabel(editor.GetBrushName());
    // The preview is reset after the parameters are cleared, so that it cannot go on showing the
    // earlier state.
    made->ResetPreview();
    // The name typed becomes a file of its own inside the library, never one that replaces another.
    made->SetFileName(MakeBrushFileName(root, editor.GetSelectedCategoryFolder(), editor.GetBrushName()));
    // The chosen category may have no folder on disk yet, and saving needs one.
    QDir().mkpath(QFileInfo(made->GetFileName()).path());
    if (!made->Save())
        return false;
    // Added only after the save has worked, so the library does not list a brush that has no file.
    StrokeBrushManager_App::Instance().Add(CPtr<OCCryptoObject>(made));
    // The Brushes tab lists the library's new brush at once: the project's own changes leave the library's list.
    if (CVantilDoc* document = GetDocument()) {
        CAssetsChangedHint added(AssetType::Brush, false, false, false);
        document->BroadcastHint(Broadcast::AssetsChanged, &added);
    }
    return true;
}

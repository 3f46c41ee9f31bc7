/*
 * Turns menu commands and attribute notifications about fills into edits of the selected objects
 * or, when nothing is selected, of the object defaults. Menu handlers first find a current fill,
 * run a modal editor on a copy of it and hand the result to ApplyFill; notification handlers
 * unpack a typed record and go to ApplyFill, applyColour or an undoable command. ApplyFill and
 * applyColour both branch on an empty selection and otherwise wrap their loop in one
 * CSelectionEditScope, which makes the loop a single undo step. Tint changes are the exception:
 * the undo point comes from one notification and the edits from later ones, so their order counts.
 */
#include "commandtargets/FillsCt.h"

#include "attributes/ObjectLook.h"

#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdFillMode.h"
#include "commandtargets/AttributeNotify.h"
#include "dialogs/ColourPickerDlg.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ObjectDrawQualityDlg.h"
#include "dialogs/ThreeAndFourColourDlgs.h"
#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "render/ViewRedrawHint.h"
#include "tools/FillTransMt.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <QCursor>

#include <cmath>

namespace {

constexpr UINT kCmdEditFill = 33031;
constexpr UINT kFillsLineColourCommand = 1199;
constexpr UINT kFillsLineColourBarCommand = 1928;
// The message map registers these two ids as a range, so they must stay adjacent with the lower
// one first. OnFillRule takes the higher as winding and the other as alternate.
constexpr UINT kCmdFillAlternate = 2307;
constexpr UINT kCmdFillWinding = 2308;
constexpr UINT kCmdDrawQuality = 1354;
constexpr UINT kCmdAddFillToStudio = 2927;
constexpr unsigned kDrawQualityUndoText = 33534;
// Below this a change of draw quality is taken for none.
constexpr double kDrawQualityEpsilon = 0.000001;
constexpr unsigned kNoneUndoText = 127;
constexpr unsigned kFillsUndoText = 427;
constexpr unsigned kLineColourUndoText = 264;
constexpr unsigned kFillColourCaption = 161;   // "Fill Colour"
constexpr unsigned kLineColourCaption = 162;   // "Line Colour"
constexpr unsigned kSetTintUndoText = 676;
// A COLORREF holds red in its lowest byte, so 0x0000FF is red 255, green 0, blue 0. EditFill
// starts the picker with it when the fill to edit has no colour of its own.
constexpr COLORREF kNewColourValue = 0x0000FF;

// The object itself is tried before its children, so a filled object hides whatever it contains.
// The search then goes down child by child and stops at the first hit; an object without a child
// container ends its branch.
CFilledDo* firstFilledIn(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
        return filled;
    const CPtr<CContainerDo> children = object->GetChildContainer();
    for (int i = 0; children && i < children->GetCount(); ++i) {
        if (CFilledDo* found = firstFilledIn(children->GetChild(i)))
            return found;
    }
    return nullptr;
}

// The brush fill Format > Fill... edits: that of the first selected object that has one. A text whose letters
// carry no fill of their own has none and is passed over, so that a shape selected with it is still edited.
const OrvexGDI::CFill* firstObjectBrushFill(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // Just one filled object is asked for each selected object. A group whose first filled
        // member has no brush fill is therefore passed over as a whole, even if a later member has
        // one. The pointer returned still belongs to the object, so a caller that is about to
        // change the object must copy the fill first.
        CFilledDo* filled = firstFilledIn(object);
        if (const OrvexGDI::CFill* fill = filled ? filled->GetBrushFill(false, true) : nullptr)
            return fill;
    }
    return nullptr;
}

// Both brush bits count here: 1 | 4 gives a mask of 5. A target of 3 (fill and line) leaves 1 and
// passes, while a target of 2 leaves 0 and is a matter for hasPenBit alone.
bool hasBrushBit(int target)
{
    return (target & (CFillsCT::kTargetBrush | CFillsCT::kTargetObjectBrush)) != 0;
}

bool hasPenBit(int target)
{
    return (target & CFillsCT::kTargetPen) != 0;
}

constexpr UINT kFillsDropObjectCursor = 0x113;
constexpr UINT kFillsDropNothingCursor = 0x1B2;

// The drop and drag notifications are answered at the mouse position read at the moment of
// handling, not at one carried in the record. The result is in screen coordinates, which
// DropCursor must convert before any hit test.
CPoint cursorOnScreen()
{
    const QPoint at = QCursor::pos();
    return CPoint(at.x(), at.y());
}

} // namespace

BEGIN_MESSAGE_MAP(CFillsCT, CBaseCt)
    ON_COMMAND(kCmdEditFill, &CFillsCT::OnEditFill)
    ON_UPDATE_COMMAND_UI(kCmdEditFill, &CFillsCT::OnUpdateEditFill)
    ON_COMMAND(kFillsLineColourCommand, &CFillsCT::OnLineColour)
    ON_UPDATE_COMMAND_UI(kFillsLineColourCommand, &CFillsCT::OnUpdateAlwaysEnabled)
    ON_COMMAND(kFillsLineColourBarCommand, &CFillsCT::OnLineColour)
    ON_UPDATE_COMMAND_UI(kFillsLineColourBarCommand, &CFillsCT::OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(kCmdFillAlternate, kCmdFillWinding, &CFillsCT::OnFillRule)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFillAlternate, kCmdFillWinding, &CFillsCT::OnUpdateFillRule)
    ON_COMMAND(kCmdDrawQuality, &CFillsCT::OnDrawQuality)
    ON_UPDATE_COMMAND_UI(kCmdDrawQuality, &CFillsCT::OnUpdateDrawQuality)
    ON_UPDATE_COMMAND_UI(kCmdAddFillToStudio, &CFillsCT::OnUpdateAddFillToStudio)
    ON_NOTIFY(kFillNotifyRecordTint, kAttributeNotifyId, &CFillsCT::OnRecordTint)
    ON_NOTIFY(kFillNotifySetTint, kAttributeNotifyId, &CFillsCT::OnSetTint)
    ON_NOTIFY(kFillNotifyDropFillAtCursor, kAttributeNotifyId, &CFillsCT::OnDropFill)
    ON_NOTIFY(kFillNotifyDropColourAtCursor, kAttributeNotifyId, &CFillsCT::OnDropColour)
    ON_NOTIFY(kFillNotifyDragCursor, kAttributeNotifyId, &CFillsCT::OnDragCursor)
    ON_NOTIFY(kFillNotifyDragCursorTool, kAttributeNotifyId, &CFillsCT::OnDragCursorTool)
    ON_NOTIFY(kFillNotifyApplyFillToBrush, kAttributeNotifyId, &CFillsCT::OnApplyFillToBrush)
    ON_NOTIFY(kFillNotifyApplyFillIfAny, kAttributeNotifyId, &CFillsCT::OnApplyFillIfAny)
    ON_NOTIFY(kFillNotifyApplyColour, kAttributeNotifyId, &CFillsCT::OnApplyColour)
    ON_NOTIFY(kFillNotifyApplyFill, kAttributeNotifyId, &CFillsCT::OnApplyFill)
    ON_NOTIFY(kFillNotifyEditFill, kAttributeNotifyId, &CFillsCT::OnEditGivenFill)
    ON_NOTIFY(kFillNotifyAlpha, kAttributeNotifyId, &CFillsCT::OnAlpha)
    ON_NOTIFY(kFillNotifyBlendMode, kAttributeNotifyId, &CFillsCT::OnBlendMode)
END_MESSAGE_MAP()

CFilledDo* FindFirstFilledObject(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (CFilledDo* found = firstFilledIn(object))
            return found;
    }
    return nullptr;
}

// ---- Applying ----

std::unique_ptr<OrvexGDI::CFill> CFillsCT::FitFillToObject(const OrvexGDI::CFill& fill, CBaseDo& object, int fitMode,
                                                           int target)
{
    // The caller's fill stays untouched: each object gets its own clone, whose controls can then
    // follow that object's bounds. With kFitKeep neither branch below runs and the controls stay
    // as they came.
    std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
    const CRect bounds = object.GetBounds();
    if (fitMode == kFitDefault)
        copy->SetDefaultControls(bounds);
    else if (fitMode == kFitMapped)
        copy->Transform(bounds, OrvexGDI::CFill::GetDefaultControlRect());
    if (auto* filled = dynamic_cast<CFilledDo*>(&object)) {
        // The blend mode belongs to what is being replaced, so it is read before the new fill is
        // set. When the target has both the fill and the line bit, the brush fill is the one
        // asked. An object that is not a CFilledDo, or has no such fill, leaves the clone with the
        // blend mode of the fill passed in.
        const OrvexGDI::CFill* replaced = hasBrushBit(target) ? filled->GetBrushFill(false, true)
                                          : hasPenBit(target) ? filled->GetPenFill()
                                                              : nullptr;
        if (replaced)
            copy->SetBlendMode(replaced->GetBlendMode());
    }
    return copy;
}

bool CFillsCT::setDefaults(const OrvexGDI::CFill& fill, int target)
{
    CVantilDoc* document = GetDocument();
    CObjectDefaults* defaults = GetObjectDefaults();
    if (!OC_VERIFY(document && defaults))
        return false;
    // Only a single target is accepted here. A combination such as 1 | 2 = 3 equals none of the
    // three constants, so it ends in the failed check and the defaults stay as they were.
    if (target != kTargetBrush && target != kTargetPen && target != kTargetObjectBrush && !OC_VERIFY(false))
        return false;
    CObjectLook look;
    look.SetBrushFill(CObjectLook::Borrow(&fill));
    look.SetPenFill(CObjectLook::Borrow(&fill));
    // The look carries the fill in both places, and this mask picks which of them is meant: target
    // 1 selects the brush fill, target 2 the pen fill.
    const LookMask parts = target == kTargetBrush ? LookMask(LookPart::BrushFill)
                         : target == kTargetPen   ? LookMask(LookPart::PenFill)
                                                  : LookMask();
    defaults->SetLook(CObjectDefaults::kAllKinds, look, parts, CRect());
    document->BroadcastHint(Broadcast::FillEditing);
    return true;
}

bool CFillsCT::ApplyFill(const OrvexGDI::CFill& fill, int target, const QString& undoText, int fitMode)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    if (!document || !selection)
        return false;
    // With nothing selected there is no object to fit to, so the fit mode and the undo text go
    // unused, and no edit scope is opened.
    if (selection->IsEmpty())
        return setDefaults(fill, target);
    QString text = undoText;
    if (text.isEmpty())
        text = LoadResString(fill.IsNone() ? kNoneUndoText : kFillsUndoText);
    // The loop runs over its own copy of the list, so it does not depend on the selection's list
    // staying unchanged while the objects are edited. The inner block closes the edit scope before
    // the method reports success.
    const CSelection::ObjectList objects = selection->GetObjects();
    {
        CSelectionEditScope scope(document, text);
        for (const CPtr<CBaseDo>& object : objects) {
            if (!object)
                continue;
            const std::unique_ptr<OrvexGDI::CFill> fitted = FitFillToObject(fill, *object, fitMode, target);
            if (hasBrushBit(target))
                object->SetBrushFill(fitted.get(), false, true);
            if (hasPenBit(target))
                object->SetPenFill(fitted.get());
        }
    }
    return true;
}

// ---- The fill editor ----

const OrvexGDI::CFill* CFillsCT::GetEditableFill() const
{
    const CSelection* selection = GetSelection();
    // A selection without an editable fill gives null and does not fall back to the defaults;
    // otherwise the command would edit the defaults while objects are selected.
    if (selection && !selection->IsEmpty())
        return firstObjectBrushFill(selection);
    const CObjectDefaults* defaults = GetObjectDefaults();
    const OrvexGDI::CFill* fill = defaults ? defaults->GetBrushFill(CObjectDefaults::kOtherObjects) : nullptr;
    // Only a plain colour among the defaults can be edited this way.
    return fill && fill->GetFillType() == OrvexGDI::CFill::TypeSolid ? fill : nullptr;
}

std::unique_ptr<OrvexGDI::CFill> CFillsCT::EditFill(const OrvexGDI::CFill& fill)
{
    const CVantilDoc* document = GetDocument();
    // A missing fill is treated like a plain colour, which makes the picker the way to give an
    // object its first fill. The picker's result is a newly built solid fill, so attributes other
    // than the colour don't come over from the old one; OnEditFill puts the opacity back itself.
    if (fill.IsNone() || fill.GetFillType() == OrvexGDI::CFill::TypeSolid) {
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&fill);
        CColourPickerDlg picker(solid ? solid->GetColour().Clone()
                                      : std::make_unique<OrvexGDI::CRGBColour>(kNewColourValue, QString(), 0, 255));
        picker.m_strName = solid ? solid->GetColour().GetName() : QString();
        picker.m_strCaption = LoadResString(kFillColourCaption);
        if (picker.DoModal() != IDOK || !picker.GetColour())
            return nullptr;
        return std::make_unique<OrvexGDI::CFillSolid>(*picker.GetColour());
    }
    if (const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(&fill)) {
        CPlasmaFillDlg dialog(document, *plasma);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    // These two kinds must be tested before the general gradient below. They are gradients too, as
    // the cast shows, so the general test would accept them and open the wrong dialog.
    if (dynamic_cast<const OrvexGDI::CFillThreeColour*>(&fill) || dynamic_cast<const OrvexGDI::CFillFourColour*>(&fill)) {
        CThreeAndFourColourFillDlg dialog(static_cast<const OrvexGDI::CFillGradient&>(fill), nullptr, document);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    if (const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&fill)) {
        CGradientFillDlg dialog(document, *gradient);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    return nullptr;
}

void CFillsCT::OnUpdateEditFill(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // An empty selection enables the command for the defaults. Otherwise it starts disabled, and
    // only a brush fill found in the selection can turn it on, provided it is not a tween. For an
    // empty selection the search finds nothing, so the first answer stands.
    bool enable = selection && selection->IsEmpty();
    if (const OrvexGDI::CFill* fill = firstObjectBrushFill(selection))
        enable = !dynamic_cast<const OrvexGDI::CFillTween*>(fill);
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CFillsCT::OnEditFill()
{
    const bool onObject = FindFirstFilledObject() != nullptr;
    const OrvexGDI::CFill* current = GetEditableFill();
    if (!current)
        return;
    // The current fill is owned by an object or by the defaults, so a private copy is taken before
    // the modal editor runs. The same copy later supplies the old opacity.
    const std::unique_ptr<OrvexGDI::CFill> old = current->Clone();
    std::unique_ptr<OrvexGDI::CFill> edited = EditFill(*old);
    if (!edited)
        return;
    edited->SetAlpha(old->GetAlpha());
    // The target follows the place the fill came from: an object in the selection, or the
    // defaults, where setDefaults needs kTargetBrush to select the brush part. kFitKeep preserves
    // the controls as the editor left them; another fit mode would lay them out anew.
    ApplyFill(*edited, onObject ? kTargetObjectBrush : kTargetBrush, QString(), kFitKeep);
}

// ---- Line colour and fill rule ----

void CFillsCT::OnLineColour()
{
    const OrvexGDI::CFill* pen = nullptr;
    if (CFilledDo* first = FindFirstFilledObject()) {
        // The pen fill of an object with a chain line style is not offered as the starting colour.
        // The pointer then stays null and the picker opens without a colour, as it does for a line
        // that is absent, not solid, or a transparency.
        if (!dynamic_cast<const OrvexGDI::CLineStyleChain*>(first->GetLineStyle()))
            pen = first->GetPenFill();
    } else if (const CObjectDefaults* defaults = GetObjectDefaults()) {
        pen = defaults->GetPenFill(CObjectDefaults::kOtherObjects);
    }
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(pen);
    const bool usable = solid && !solid->IsNone() && !solid->IsTransparency();
    CColourPickerDlg picker(usable ? solid->GetColour().Clone() : nullptr);
    picker.m_strCaption = LoadResString(kLineColourCaption);
    if (picker.DoModal() != IDOK || !picker.GetColour())
        return;
    ApplyFill(OrvexGDI::CFillSolid(*picker.GetColour()), kTargetPen, LoadResString(kLineColourUndoText), kFitDefault);
}

void CFillsCT::OnUpdateFillRule(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // The rule is offered for exactly one selected object, which must itself be a CFilledDo; a
    // group is not searched for filled members here.
    const bool one = selection && selection->GetObjects().size() == 1;
    const auto* filled = one ? dynamic_cast<const CFilledDo*>(selection->GetObjects().front().get()) : nullptr;
    cmdUI->Enable(filled ? TRUE : FALSE);
    const bool winding = filled && filled->GetWinding();
    // Called once for each of the two commands, it checks the one that matches the object. For a
    // winding object, 2308 gives true == true and is checked, while 2307 gives false == true and
    // is not. With no suitable object winding is false, so the alternate command shows the check
    // while disabled.
    cmdUI->SetCheck((cmdUI->m_nID == kCmdFillWinding) == winding ? 1 : 0);
}

void CFillsCT::OnFillRule(UINT id)
{
    DoCommand(MakePtr<CCmdFillMode>(id == kCmdFillWinding ? 2 : 1));
}

// ---- Draw quality ----

void CFillsCT::OnUpdateDrawQuality(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && !selection->IsEmpty() ? TRUE : FALSE);
}

void CFillsCT::OnDrawQuality()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || selection->IsEmpty() || !document)
        return;
    const CPtr<CBaseDo>& first = selection->GetObjects().front();
    // The first object's value stands for the whole selection in the dialog, with 1.0 if that
    // object is null.
    const double old = first ? first->GetGamma() : 1.0;
    CVantilView* view = GetView();
    CObjectDrawQualityDlg dialog(view ? view->GetWidget() : nullptr, old);
    // The comparison is with the first object only. If it has 1.0 and the dialog returns
    // 1.0000005, the difference of 0.0000005 is within the limit and nothing happens, even if
    // other selected objects hold different values.
    if (dialog.DoModal() != IDOK || std::abs(dialog.GetValue() - old) <= kDrawQualityEpsilon)
        return;
    {
        CSelectionEditScope scope(document, LoadResString(kDrawQualityUndoText));
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (OC_VERIFY(object))
                object->SetGamma(dialog.GetValue());
        }
    }
    selection->MarkChanged(false);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}

// There is no fill pane to take the fill into its palette yet, so the command stays off.
void CFillsCT::OnUpdateAddFillToStudio(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

// ---- Notifications ----

void CFillsCT::OnRecordTint(NMHDR*, LRESULT*)
{
    CVantilDoc* document = GetDocument();
    // The scope opens and closes at once with no edit inside: it exists just to record the named
    // undo point. It has to arrive before the OnSetTint notifications of the same drag, which open
    // their scopes without a text.
    if (document)
        CSelectionEditScope scope(document, LoadResString(kSetTintUndoText));
}

void CFillsCT::OnSetTint(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyShade>(header, FillNotifyKind::Shade);
    const CSelection* selection = GetSelection();
    if (!OC_VERIFY(record) || !selection || selection->IsEmpty())
        return;
    // The undo point was recorded when the tint drag began.
    CSelectionEditScope scope(GetDocument());
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (hasBrushBit(record->target))
            object->SetBrushShade(record->shade, false, true);
        if (hasPenBit(record->target))
            object->SetPenShade(record->shade);
    }
}

void CFillsCT::OnDropFill(NMHDR* header, LRESULT* result)
{
    // Selecting comes first because the apply step works on the current selection: the drop
    // thereby reaches the object under the mouse and not the one selected before.
    SelectObjectAtScreenPoint(cursorOnScreen());
    OnApplyFillToBrush(header, result);
}

void CFillsCT::OnDropColour(NMHDR* header, LRESULT*)
{
    SelectObjectAtScreenPoint(cursorOnScreen());
    applyColour(header);
}

HCURSOR CFillsCT::DropCursor(bool askTool) const
{
    CVantilView* view = GetView();
    if (!view)
        return LoadCursor(kFillsDropNothingCursor);
    // The point passes through two conversions, from screen to client and from client to paper,
    // since both the hit test and the tool's own cursor work in paper coordinates. An object under
    // the mouse takes precedence; the fill tool is consulted only when nothing was hit and the
    // caller asked for it.
    CPoint client = cursorOnScreen();
    view->ScreenToClient(&client);
    const CPoint tile = view->ClientToPaper(client);
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tile);
    if (!hits.empty())
        return LoadCursor(kFillsDropObjectCursor);
    const auto* tool = askTool ? dynamic_cast<const CFillTransMt*>(view->GetMouseTool()) : nullptr;
    return tool ? tool->GetColourDropCursor(tile) : LoadCursor(kFillsDropNothingCursor);
}

void CFillsCT::OnDragCursor(NMHDR*, LRESULT* result)
{
    if (result)
        *result = LRESULT(DropCursor(false));
}

void CFillsCT::OnDragCursorTool(NMHDR*, LRESULT* result)
{
    if (result)
        *result = LRESULT(DropCursor(true));
}

void CFillsCT::OnApplyFillToBrush(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill);
    // The dropped fill's controls are laid out for the default control rectangle, so kFitMapped
    // carries them onto each object's bounds. The target is fixed here, whatever the record says.
    if (OC_VERIFY(record && record->fill))
        ApplyFill(*record->fill, kTargetObjectBrush, QString(), kFitMapped);
}

void CFillsCT::OnApplyFillIfAny(NMHDR* header, LRESULT*)
{
    // A record without a fill is an accepted case here and simply does nothing, whereas
    // OnApplyFill runs the same condition through OC_VERIFY.
    const auto* record = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill);
    if (record && record->fill)
        ApplyFill(*record->fill, record->target, QString(), kFitMapped);
}

void CFillsCT::OnApplyFill(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill);
    if (OC_VERIFY(record && record->fill))
        ApplyFill(*record->fill, record->target, QString(), kFitMapped);
}

void CFillsCT::OnEditGivenFill(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill);
    if (!record || !record->fill)
        return;
    // Cancel, or a kind without an editor, gives null and changes nothing. The edited controls are
    // kept as they are, as in OnEditFill.
    if (const std::unique_ptr<OrvexGDI::CFill> edited = EditFill(*record->fill))
        ApplyFill(*edited, record->target, QString(), kFitKeep);
}

void CFillsCT::OnApplyColour(NMHDR* header, LRESULT*)
{
    applyColour(header);
}

void CFillsCT::applyColour(const NMHDR* header)
{
    const auto* record = FillNotifyRecord<CFillNotifyColour>(header, FillNotifyKind::Colour);
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    if (!OC_VERIFY(record && record->colour) || !document || !selection)
        return;
    OrvexGDI::CFillSolid fill(*record->colour);
    // The blend mode comes from the sender's record and reaches every object through the clones
    // below. This differs from ApplyFill, where each object keeps the blend mode of the fill being
    // replaced.
    fill.SetBlendMode(record->blendMode);
    if (selection->IsEmpty()) {
        if (CObjectDefaults* defaults = GetObjectDefaults()) {
            CObjectLook look;
            look.SetBrushFill(CObjectLook::Borrow(&fill));
            look.SetPenFill(CObjectLook::Borrow(&fill));
            // Target bits may be combined here, unlike in setDefaults: a target of 3 sets both the
            // brush and the pen part of the defaults.
            const LookMask parts = ((record->target & kTargetBrush) ? LookMask(LookPart::BrushFill) : LookMask()) |
                                   (hasPenBit(record->target) ? LookMask(LookPart::PenFill) : LookMask());
            defaults->SetLook(CObjectDefaults::kAllKinds, look, parts, CRect());
            document->BroadcastHint(Broadcast::FillEditing);
        }
        return;
    }
    const QString text = CCmdChangeFill::UndoText(record->colour);
    const CSelection::ObjectList objects = selection->GetObjects();
    CSelectionEditScope scope(document, text);
    for (const CPtr<CBaseDo>& object : objects) {
        // Each object keeps its own opacity.
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (record->target & kTargetBrush) {
            const OrvexGDI::CFill* old = filled ? filled->GetBrushFill(false, true) : nullptr;
            // Opacity differs between objects, and between the fill and the line of one object, so
            // each gets its own clone. An old fill with alpha 128 gives the new colour 128;
            // without an old fill it becomes 255, fully opaque. The old value must be read before
            // the setter replaces that fill.
            std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
            copy->SetAlpha(old ? old->GetAlpha() : 255);
            object->SetBrushFill(copy.get(), false, true);
        }
        if (hasPenBit(record->target)) {
            const OrvexGDI::CFill* old = filled ? filled->GetPenFill() : nullptr;
            std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
            copy->SetAlpha(old ? old->GetAlpha() : 255);
            object->SetPenFill(copy.get());
        }
    }
}

void CFillsCT::OnAlpha(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyAlpha>(header, FillNotifyKind::Alpha);
    // Opacity and blend mode go through command objects instead of a loop here. The parts say what
    // they apply to, and the text context is passed along as it stands at this moment.
    if (OC_VERIFY(record))
        DoCommand(MakePtr<CCmdAlpha>(record->alpha, record->parts, IsTextContext()));
}

void CFillsCT::OnBlendMode(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyBlend>(header, FillNotifyKind::Blend);
    const CSelection* selection = GetSelection();
    // An empty selection stops a blend mode change at this point; the object defaults are not
    // touched by it.
    if (OC_VERIFY(record && selection && !selection->IsEmpty()))
        DoCommand(MakePtr<CCmdBlendMode>(record->blendMode, record->parts, IsTextContext()));
}

/*
 * Puts transparencies on the selected objects, from dialogs, notifications and drops, and adds an
 * object's transparency to the gallery. The dialogs, applying and dropping all end in
 * ApplyTransparency, which changes the selection or, when that is empty, the object defaults.
 * Level changes come in two parts: OnRecordLevel records the undo point, then OnSetLevel makes the
 * changes without a new one. Transparencies that arrive by notification or go to the gallery lie
 * on the default control rectangle, those on an object lie in its own coordinates, and the mapped
 * flag tells ApplyTransparency which kind it gets.
 */
#include "commandtargets/TransCt.h"

#include "attributes/ObjectLook.h"

#include "animation/StateDo.h"
#include "commandtargets/AttributeNotify.h"
#include "commandtargets/FillsCt.h"
#include "attributes/TransTable.h"
#include "attributes/TransparencySharedBitmap.h"
#include "controls/BitmapCategoryTable.h"
#include "dialogs/AddToTransGalDial.h"
#include "document/AppFillTables.h"
#include "document/CmdGroupScope.h"
#include "document/CommandRouting.h"
#include "platform/ui/KeyState.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ThreeAndFourColourDlgs.h"
#include "dialogs/TransparencySolidEditorDlg.h"
#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyThreePoint.h"
#include "platform/gdi/TransparencyTween.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Cursor.h"
#include "platform/uicore/CmdUI.h"
#include "tools/FillTransMt.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <QCursor>

namespace {

constexpr UINT kCmdEditTransparency = 33080;
constexpr UINT kCmdAddTransparencyToStudio = 1632;
constexpr unsigned kTransEditUndoText = 856;
constexpr unsigned kSetLevelUndoText = 677;
constexpr int kOpaqueLevel = 255;

// A flat transparency at 255 looks the same as none. ApplyTransparencyToObject uses this to store
// a plain none instead; other kinds are not examined and give false.
bool isOpaqueFlat(const OrvexGDI::CFill& t)
{
    const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(&t);
    return flat && flat->GetLevel() == kOpaqueLevel;
}

} // namespace

BEGIN_MESSAGE_MAP(CTransCT, CBaseCt)
    ON_COMMAND(kCmdEditTransparency, &CTransCT::OnEditTransparency)
    ON_UPDATE_COMMAND_UI(kCmdEditTransparency, &CTransCT::OnUpdateEditTransparency)
    ON_NOTIFY(kTransNotifyApply, kAttributeNotifyId, &CTransCT::OnApply)
    ON_NOTIFY(kTransNotifyDropAtCursor, kAttributeNotifyId, &CTransCT::OnDrop)
    ON_NOTIFY(kTransNotifyDropCursor, kAttributeNotifyId, &CTransCT::OnDropCursor)
    ON_NOTIFY(kTransNotifyRecordLevel, kAttributeNotifyId, &CTransCT::OnRecordLevel)
    ON_NOTIFY(kTransNotifySetLevel, kAttributeNotifyId, &CTransCT::OnSetLevel)
    ON_COMMAND(kCmdAddTransparencyToStudio, &CTransCT::OnAddToGallery)
    ON_UPDATE_COMMAND_UI(kCmdAddTransparencyToStudio, &CTransCT::OnUpdateAddToGallery)
    ON_NOTIFY(kTransNotifyAddToGallery, kAttributeNotifyId, &CTransCT::OnAddToGalleryAt)
END_MESSAGE_MAP()

void CTransCT::ApplyTransparencyToObject(CBaseDo& object, const OrvexGDI::CFill& t, bool mapped)
{
    // Works on a copy, because the same source may go to several objects and has to be fitted to
    // each one's bounds.
    std::unique_ptr<OrvexGDI::CFill> copy =
        isOpaqueFlat(t) ? std::make_unique<OrvexGDI::CTransparencyNone>() : t.Clone();
    // The target rectangle comes first and the source second: what lay on the default rectangle is
    // stretched to the object's bounds. AddTransparencyToGallery makes the opposite call.
    if (mapped)
        copy->Transform(object.GetBounds(), OrvexGDI::CFill::GetDefaultControlRect());
    object.SetTransparency(copy.get());
}

bool CTransCT::ApplyTransparency(const OrvexGDI::CFill& t, bool mapped)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    if (!document || !selection)
        return false;
    // With nothing selected the transparency becomes the default for all kinds of object. No undo
    // scope is opened on this path, and the mapped flag plays no part.
    if (selection->IsEmpty()) {
        CObjectDefaults* defaults = GetObjectDefaults();
        if (!defaults)
            return false;
        CObjectLook look;
        look.SetTransparency(CObjectLook::Borrow(&t));
        // Naming the transparency part keeps the rest of this otherwise empty look out of the
        // defaults.
        defaults->SetLook(CObjectDefaults::kAllKinds, look, LookPart::Transparency, CRect());
        document->BroadcastHint(Broadcast::FillEditing);
        return true;
    }
    const CSelection::ObjectList objects = selection->GetObjects();
    // One scope spans the whole loop, so the objects change under a single undo text.
    CSelectionEditScope scope(document, LoadResString(kTransEditUndoText));
    for (const CPtr<CBaseDo>& object : objects) {
        // A null object also ends up in the branch below, since the cast of null gives null, and
        // is skipped there.
        const auto* states = dynamic_cast<const CStateDo*>(object.get());
        if (!states) {
            if (object)
                ApplyTransparencyToObject(*object, t, mapped);
            continue;
        }
        // For an object with states, the transparency goes to each state that exists, fitted to
        // that state's own bounds, and not to the object that holds them.
        for (int i = 0; i < CStateDo::kStateCount; ++i) {
            if (const CPtr<CBaseDo> state = states->GetState(i))
                ApplyTransparencyToObject(*state, t, mapped);
        }
    }
    return true;
}

// Picks the dialog by the class of the transparency. Null means either that the user cancelled or
// that the kind has no editor here; flat ones and none are handled by OnEditTransparency before it
// gets this far.
std::unique_ptr<OrvexGDI::CFill> CTransCT::EditTransparencyInDialog(const OrvexGDI::CFill& t)
{
    const CVantilDoc* document = GetDocument();
    // These two have to be tested before the general gradient case: they are handed on as
    // gradients, and the later test would give them the wrong dialog.
    if (dynamic_cast<const OrvexGDI::CTransparencyThreePoint*>(&t) ||
        dynamic_cast<const OrvexGDI::CTransparencyFourPoint*>(&t)) {
        CThreeAndFourColourTranspDlg dialog(static_cast<const OrvexGDI::CFillGradient&>(t));
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    if (const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(&t)) {
        CPlasmaTranspDlg dialog(document, *plasma);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    if (const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&t)) {
        CGradientTranspDlg dialog(document, *gradient);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    return nullptr;
}

void CTransCT::OnUpdateEditTransparency(CCmdUI* cmdUI)
{
    // An object without a transparency is edited as an opaque one (OnEditTransparency), so that a plain shape,
    // text or photo can be given one here; only the kinds without an editor stay out.
    CFilledDo* first = FindFirstFilledObject(GetSelection());
    const OrvexGDI::CFill* t = first ? first->GetTransparency() : nullptr;
    // A missing transparency is null, fails both casts and so counts as editable.
    const bool editable = first && !dynamic_cast<const OrvexGDI::CTransparencyBitmap*>(t) &&
                          !dynamic_cast<const OrvexGDI::CTransparencyTween*>(t);
    cmdUI->Enable(editable ? TRUE : FALSE);
}

void CTransCT::OnEditTransparency()
{
    CFilledDo* first = FindFirstFilledObject(GetSelection());
    if (!first)
        return;
    const OrvexGDI::CFill* current = first->GetTransparency();
    // The dialogs work on a copy, so the object stays unchanged until the result is applied.
    const std::unique_ptr<OrvexGDI::CFill> t =
        current ? current->Clone() : std::make_unique<OrvexGDI::CTransparencyNone>();
    if (t->IsNone() || dynamic_cast<const OrvexGDI::CTransparencyFlat*>(t.get())) {
        const OrvexGDI::CTransparencyFlat opaque(kOpaqueLevel);
        // None has no level to show, so the editor is given a flat one at 255 in its place. If the
        // user leaves it there, ApplyTransparencyToObject turns it back into none.
        CTransparencySolidEditorDlg dialog(t->IsNone() ? static_cast<const OrvexGDI::CFill&>(opaque) : *t);
        if (dialog.DoModal() == IDOK)
            ApplyTransparency(dialog.GetResult(), false);
        return;
    }
    // The result already lies in the first object's coordinates, so it is applied unmapped. With
    // several objects selected, all of them get those same coordinates.
    if (const std::unique_ptr<OrvexGDI::CFill> edited = EditTransparencyInDialog(*t))
        ApplyTransparency(*edited, false);
}

void CTransCT::OnApply(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyFill>(header, FillNotifyKind::Fill);
    // A notification without a usable record or fill changes nothing. The fill comes on the
    // default control rectangle, hence the mapping.
    if (OC_VERIFY(record && record->fill))
        ApplyTransparency(*record->fill, true);
}

void CTransCT::OnDrop(NMHDR* header, LRESULT* result)
{
    const QPoint at = QCursor::pos();
    // The object under the cursor must be selected before OnApply runs, as that works on the
    // selection. If this leaves nothing selected, the drop sets the defaults instead.
    SelectObjectAtScreenPoint(CPoint(at.x(), at.y()));
    OnApply(header, result);
}

void CTransCT::OnDropCursor(NMHDR*, LRESULT* result)
{
    constexpr UINT kTransDropObjectCursor = 433;
    constexpr UINT kTransDropNothingCursor = 434;
    CVantilView* view = GetView();
    if (!view || !result)
        return;
    const QPoint at = QCursor::pos();
    CPoint client(at.x(), at.y());
    // The cursor position is in screen coordinates and has to pass through client coordinates
    // before it can be turned into paper ones for the hit test.
    view->ScreenToClient(&client);
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, view->ClientToPaper(client));
    *result = LRESULT(LoadCursor(hits.empty() ? kTransDropNothingCursor : kTransDropObjectCursor));
}

void CTransCT::OnRecordLevel(NMHDR*, LRESULT*)
{
    // The scope opens and closes at once with no edit inside. It is there to record the undo point
    // that the following calls of OnSetLevel share.
    if (CVantilDoc* document = GetDocument())
        CSelectionEditScope scope(document, LoadResString(kSetLevelUndoText));
}

void CTransCT::OnSetLevel(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyLevel>(header, FillNotifyKind::Level);
    const CSelection* selection = GetSelection();
    // Unlike ApplyTransparency, a level change with nothing selected does not touch the defaults.
    if (!OC_VERIFY(record) || !selection || selection->IsEmpty())
        return;
    // The transparency tool edits the transparency it shows (a gradient's selected key) itself.
    if (CVantilView* view = GetView()) {
        // Returning after the tool has taken the level keeps the loop below from replacing what
        // the tool has just edited.
        if (auto* tool = dynamic_cast<CTransMt*>(view->GetMouseTool())) {
            tool->SetTransparencyLevel(record->level);
            return;
        }
    }
    const int level = record->level;
    // The undo point was recorded when the level change began.
    CSelectionEditScope scope(GetDocument());
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        const OrvexGDI::CFill* t = filled->GetTransparency();
        const bool none = !t || t->IsNone();
        const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(t);
        std::unique_ptr<OrvexGDI::CFill> next;
        // Level 255 removes a transparency, and a lower one creates or adjusts a flat one. Level
        // 128 gives a plain object a new flat 128 and resets a flat 200 to 128, but leaves a
        // gradient alone, as no branch fits and next stays null. Level 255 clears the gradient
        // too.
        if (level == kOpaqueLevel && !none)
            next = std::make_unique<OrvexGDI::CTransparencyNone>();
        else if (level < kOpaqueLevel && none)
            next = std::make_unique<OrvexGDI::CTransparencyFlat>(level);
        else if (level < kOpaqueLevel && flat) {
            // Copied from the existing one so that the level is the only thing that changes.
            auto changed = std::make_unique<OrvexGDI::CTransparencyFlat>(*flat);
            changed->SetLevel(level);
            next = std::move(changed);
        }
        if (next)
            filled->SetTransparency(next.get());
    }
}

// ---- The transparency gallery ----

void CTransCT::OnUpdateAddToGallery(CCmdUI* cmdUI)
{
    CFilledDo* first = FindFirstFilledObject(GetSelection());
    const OrvexGDI::CFill* t = first ? first->GetTransparency() : nullptr;
    bool enable = t && !t->IsNone();
    // A shared bitmap is kept in the picture categories, not in the transparency gallery, so it
    // can be added only while a user category is current. AddTransparencyToGallery applies the
    // same condition.
    if (enable && dynamic_cast<const CTransparencySharedBitmap*>(t)) {
        const CBitmapCategoryTable& pictures = GetBitmapCategoryTable();
        enable = pictures.IsUserCategory(pictures.GetCurrentCategory());
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CTransCT::OnAddToGallery()
{
    CFillNotifyPosition record;
    // The command goes out as a notification, so that it and a request with a position both arrive
    // at OnAddToGalleryAt.
    SendCmdNotify(this, kAttributeNotifyId, kTransNotifyAddToGallery, record.hdr);
}

void CTransCT::OnAddToGalleryAt(NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyPosition>(header, FillNotifyKind::Position);
    if (OC_VERIFY(record))
        AddTransparencyToGallery(record->position);
}

bool CTransCT::AddTransparencyToGallery(int position)
{
    CFilledDo* first = FindFirstFilledObject(GetSelection());
    const OrvexGDI::CFill* current = first ? first->GetTransparency() : nullptr;
    // Passing this test also proves that first is not null, which the lines below depend on.
    if (!current || current->IsNone())
        return false;
    // The gallery keeps its entries on the default control rectangle, as drops and presets expect them.
    const std::unique_ptr<OrvexGDI::CFill> copy = current->Clone();
    // The bounds are read on the next line and must be up to date by then, or the copy would be
    // scaled from an old rectangle.
    first->UpdateCachedGeometry();
    copy->Transform(OrvexGDI::CFill::GetDefaultControlRect(), first->GetBounds());
    // A shared bitmap goes to the current picture category and returns from here, so the position
    // is not used and no name is asked for.
    if (const auto* shared = dynamic_cast<const CTransparencySharedBitmap*>(copy.get())) {
        CBitmapCategoryTable& pictures = GetBitmapCategoryTable();
        const int category = pictures.GetCurrentCategory();
        const CPtr<OrvexGDI::CLtBitmap>& bitmap = shared->GetBitmapForFill();
        return pictures.IsUserCategory(category) && bitmap && pictures.AddBitmapToGallery(category, *bitmap);
    }
    CTransTable* gallery = GetDefaultTransTable();
    CVantilView* view = GetView();
    CAddToTransGalDial dialog(*copy, view ? view->GetWidget() : nullptr, gallery);
    // Holding Ctrl skips the dialog, and the entry then takes the transparency and name the dialog
    // was set up with. GetKeyState is negative while the key is down.
    if (!(GetKeyState(VK_CONTROL) < 0) && dialog.DoModal() != IDOK)
        return false;
    // The dialog is local and its transparency ends with it, so the gallery is given a clone. The
    // entry is added even when there is no document to broadcast the change.
    gallery->InsertFill(position, dialog.GetTransparency().Clone(), dialog.GetName());
    // An empty group, so that every view and pane hears of the new entry as after any other change.
    if (CVantilDoc* document = GetDocument()) {
        CCmdGroupScope group(document);
        document->BroadcastHint(Broadcast::TransparencyEdited);
    }
    return true;
}

/*
 * Turns menu and toolbar commands into changes of the current selection. Update handlers decide
 * what is enabled or shown, and the command handlers test the selection again before acting.
 * Flips, rotations and alignments go out as command objects, while sizing, locking and in-place
 * transforms edit the objects inside DoEdit, whose callback returns the undo event. Replicating
 * and transforming copies first gather the new objects in a selection of their own, then hand it
 * to addCopies. Direct edits are bracketed by an ObjectsEditing and an ObjectsEdited hint, copies
 * by SelectionChanging and SelectionChanged, inside a command group.
 */
#include "commandtargets/TransformCt.h"

#include "commands/CmdAlign.h"
#include "commands/CmdFlip.h"
#include "commands/CmdRotate.h"
#include "dialogs/AlignDlg.h"
#include "dialogs/ReplicateDlg.h"
#include "dialogs/RotationDlg.h"
#include "dialogs/SizeDlg.h"
#include "dialogs/TransformDlg.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "view/ContextMenu.h"
#include "document/Selection.h"
#include "view/UndoAdd.h"
#include "view/UndoEdit.h"
#include "view/UndoLock.h"
#include "view/ui/VantilView.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr UINT kTransformFlipHorizontal = 32835;
constexpr UINT kTransformFlipVertical = 32836;
constexpr UINT kTransformFirstRotation = 32811;
constexpr UINT kTransformLastRotation = 32819;
constexpr UINT kTransformFirstAlign = 1753;
constexpr UINT kTransformLastAlign = 1760;
constexpr UINT kTransformLockPosition = 33008;
// The rotate tool's and Rotate Left's contexts open Custom Rotate.
constexpr int kTransformRotateToolContext = 32799;
constexpr int kTransformRotateLeftContext = 32814;
constexpr UINT kTransformCustomRotate = 32972;
constexpr unsigned kTransformRotateLabel = 679;
constexpr UINT kTransformUnlockPosition = 33011;
constexpr UINT kTransformReplicatingText = 680;
constexpr UINT kTransformReplicateText = 681;
constexpr UINT kTransformSizeText = 687;
constexpr UINT kTransformLockText = 688;
constexpr UINT kTransformUnlockText = 689;
constexpr UINT kTransformTransformingText = 830;
constexpr UINT kTransformTransformText = 831;
// The locked bit of an object's flags.
constexpr int kTransformLockedBit = 1;
constexpr unsigned kTransformLockedFlag = 1u << kTransformLockedBit;

// Indexed by command id minus kTransformFirstRotation, so the order must follow the ids: 32814
// picks entry 3, 9000. The range 32811 to 32819 needs exactly these nine entries.
constexpr int kTransformRotationAngles[] = {3000, 4500, 6000, 9000, 18000, 27000, 30000, 31500, 33000};

// Horizontal and vertical kinds of the align buttons 1753 .. 1760.
constexpr int kTransformAlignKinds[][2] = {{0, 2}, {0, 4}, {1, 0}, {3, 0}, {5, 0}, {0, 6}, {9, 0}, {0, 10}};

bool IsLockedObject(const CPtr<CBaseDo>& object)
{
    return object && (object->GetFlags() & kTransformLockedFlag) != 0;
}

// The transform that maps from onto to.
O2DLtGeneral MapRect(const CRect& from, const CRect& to)
{
    // A side of zero length can't be scaled to another length, so it keeps the factor 1 and the
    // division by zero is avoided.
    const double sx = from.Width() != 0 ? double(to.Width()) / from.Width() : 1.0;
    const double sy = from.Height() != 0 ? double(to.Height()) / from.Height() : 1.0;
    // The steps apply in the order they are added: the corner of from goes to the origin, the
    // scale works there, and the result moves to the corner of to. Mapping left 10, width 20 onto
    // left 10, width 40 takes x = 30 to 20, then 40, then 50, the new right edge.
    O2DLtGeneral map(O2DLtTranslate(-from.left, -from.top));
    map += O2DLtScale(sx, sy);
    map += O2DLtTranslate(to.left, to.top);
    return map;
}

} // namespace

// The align buttons share one command handler but three update rules: 1753 to 1757 need a usable
// selection, 1758 also no key camera, and 1759 to 1760 at least three objects. A new button in the
// range needs a row in kTransformAlignKinds as well.
BEGIN_MESSAGE_MAP(CTransformCt, CBaseCt)
    ON_COMMAND_RANGE(kTransformFlipHorizontal, kTransformFlipVertical, &CTransformCt::OnFlip)
    ON_UPDATE_COMMAND_UI_RANGE(kTransformFlipHorizontal, kTransformFlipVertical, &CTransformCt::OnUpdateNotEmptyUnlocked)
    ON_COMMAND(32843, &CTransformCt::OnReplicate)
    ON_UPDATE_COMMAND_UI(32843, &CTransformCt::OnUpdateReplicate)
    ON_COMMAND(32844, &CTransformCt::OnTransform)
    ON_UPDATE_COMMAND_UI(32844, &CTransformCt::OnUpdateNotEmptyUnlocked)
    ON_COMMAND(32833, &CTransformCt::OnAlignDialog)
    ON_UPDATE_COMMAND_UI(32833, &CTransformCt::OnUpdateNotEmptyUnlocked)
    ON_COMMAND_RANGE(kTransformFirstAlign, kTransformLastAlign, &CTransformCt::OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(1753, 1757, &CTransformCt::OnUpdateNotEmptyUnlocked)
    ON_UPDATE_COMMAND_UI(1758, &CTransformCt::OnUpdateCentreVertically)
    ON_UPDATE_COMMAND_UI_RANGE(1759, 1760, &CTransformCt::OnUpdateDistribute)
    ON_COMMAND(32972, &CTransformCt::OnCustomRotate)
    ON_UPDATE_COMMAND_UI(32972, &CTransformCt::OnUpdateNotEmptyUnlocked)
    ON_COMMAND(32997, &CTransformCt::OnSize)
    ON_UPDATE_COMMAND_UI(32997, &CTransformCt::OnUpdateSize)
    ON_COMMAND(kTransformLockPosition, &CTransformCt::OnLockPosition)
    ON_UPDATE_COMMAND_UI(kTransformLockPosition, &CTransformCt::OnUpdateLockPosition)
    ON_COMMAND(kTransformUnlockPosition, &CTransformCt::OnUnlockPosition)
    ON_UPDATE_COMMAND_UI(kTransformUnlockPosition, &CTransformCt::OnUpdateUnlockPosition)
    ON_COMMAND_RANGE(kTransformFirstRotation, kTransformLastRotation, &CTransformCt::OnRotate)
    ON_UPDATE_COMMAND_UI_RANGE(kTransformFirstRotation, kTransformLastRotation, &CTransformCt::OnUpdateNotEmptyUnlocked)
END_MESSAGE_MAP()

CTransformCt::CTransformCt()
{
    CContextMenu& table = GetContextMenu();
    const QString label = LoadResString(kTransformRotateLabel);
    for (const int context : {kTransformRotateToolContext, kTransformRotateLeftContext}) {
        table.SetText(context, kTransformCustomRotate, &label);
        table.SetDefaultCommand(context, kTransformCustomRotate);
    }
}

CSelection* CTransformCt::selection() const
{
    return GetDocument() ? GetDocument()->GetSelection() : nullptr;
}

// One locked object makes the whole selection unusable. A true result also means that
// GetDocument() and selection() are not null, and handlers rely on that when they use both without
// another test.
bool CTransformCt::selectionUsable() const
{
    const CSelection* current = selection();
    return current && !current->IsEmpty() && !current->HasLockedObject();
}

// ---- Update rules

void CTransformCt::OnUpdateNotEmptyUnlocked(CCmdUI* ui)
{
    ui->Enable(selectionUsable());
}

void CTransformCt::OnUpdateCentreVertically(CCmdUI* ui)
{
    ui->Enable(selectionUsable() && !selection()->HasKeyCamera());
}

void CTransformCt::OnUpdateDistribute(CCmdUI* ui)
{
    ui->Enable(selectionUsable() && selection()->GetCount() >= 3);
}

void CTransformCt::OnUpdateSize(CCmdUI* ui)
{
    ui->Enable(selectionUsable() && selection()->GetCount() >= 2);
}

// Locked objects don't block replicating, because the originals stay where they are and only
// copies move.
void CTransformCt::OnUpdateReplicate(CCmdUI* ui)
{
    const CSelection* current = selection();
    ui->Enable(current && !current->IsEmpty() && !current->HasKeyCamera());
}

// Lock and Unlock are shown in turn, never together: one locked object is enough to hide Lock and
// show Unlock, also in a mixed selection. Without a document or a selection, Lock is the one
// shown.
void CTransformCt::OnUpdateLockPosition(CCmdUI* ui)
{
    const CSelection* current = selection();
    if (CXTPControl* control = CXTPControl::FromUI(ui))
        control->SetVisible(!(current && current->HasLockedObject()));
}

void CTransformCt::OnUpdateUnlockPosition(CCmdUI* ui)
{
    const CSelection* current = selection();
    const bool locked = current && current->HasLockedObject();
    if (CXTPControl* control = CXTPControl::FromUI(ui)) {
        control->SetVisible(locked);
        control->SetBeginGroup(locked);
    }
}

// ---- One command each

void CTransformCt::OnFlip(UINT id)
{
    if (selectionUsable())
        GetDocument()->DoCommand(MakePtr<CCmdFlip>(id == kTransformFlipVertical ? 1 : 0));
}

void CTransformCt::OnRotate(UINT id)
{
    if (selectionUsable())
        DoCommand(MakePtr<CCmdRotate>(OCAngle(kTransformRotationAngles[id - kTransformFirstRotation]), 0));
}

void CTransformCt::OnAlign(UINT id)
{
    if (!selectionUsable())
        return;
    // The row is the id minus 1753: 1756 gives row 3, a horizontal kind of 3 and a vertical kind
    // of 0.
    const int* kinds = kTransformAlignKinds[id - kTransformFirstAlign];
    GetDocument()->DoCommand(MakePtr<CCmdAlign>(kinds[0], kinds[1], 0, 0, false, true));
}

void CTransformCt::OnAlignDialog()
{
    if (!selectionUsable())
        return;
    CAlignDlg dialog(GetView() ? GetView()->GetWidget() : nullptr);
    // A single object has no other object to align with, so the dialog then opens with the page
    // included.
    dialog.m_singleObject = selection()->GetCount() == 1 ? 1 : 0;
    dialog.m_includePage = dialog.m_singleObject;
    if (dialog.DoModal() != IDOK)
        return;
    GetDocument()->DoCommand(MakePtr<CCmdAlign>(dialog.GetHorizontalCode(), dialog.GetVerticalCode(), dialog.m_gapX,
                                                dialog.m_gapY, dialog.m_includePage != 0, true));
}

void CTransformCt::OnCustomRotate()
{
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    CRotationDlg dialog(GetView() ? GetView()->GetWidget() : nullptr);
    dialog.m_angle = 0;
    if (dialog.DoModal() != IDOK)
        return;
    DoCommand(MakePtr<CCmdRotate>(OCAngle(OCAngle::Normalise(dialog.m_angle)), 0));
}

// ---- Edits recorded as undo events

void CTransformCt::OnSize()
{
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!selectionUsable())
        return;
    CSizeDlg dialog(GetView() ? GetView()->GetWidget() : nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The object selected last sets the size and is itself left unchanged.
    const CPtr<CBaseDo> reference = current->GetLastSelectedObject();
    if (!reference)
        return;
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            // The undo event is built from the selection before the first object changes; built
            // later, it would be given objects already transformed.
            auto undo = std::make_unique<CUndoEdit>(*current);
            const CRect target = reference->GetBounds();
            for (const CPtr<CBaseDo>& object : current->GetObjects()) {
                if (!object || object == reference)
                    continue;
                const CRect bounds = object->GetBounds();
                // An unticked dimension maps onto itself. With a reference of 80 by 60 and only
                // the width ticked, an object of 50 by 30 becomes 80 by 30, scaled by 1.6 and 1;
                // its left and top stay where they are.
                const int width = dialog.m_sameWidth ? target.Width() : bounds.Width();
                const int height = dialog.m_sameHeight ? target.Height() : bounds.Height();
                object->Transform(
                    MapRect(bounds, CRect(bounds.left, bounds.top, bounds.left + width, bounds.top + height)));
            }
            return undo;
        },
        LoadResString(kTransformSizeText));
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

void CTransformCt::setLocked(bool locked)
{
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!document || !current)
        return;
    // Nothing to do when every object already is as asked (an empty selection included).
    bool change = false;
    for (const CPtr<CBaseDo>& object : current->GetObjects())
        change = change || (object && IsLockedObject(object) != locked);
    if (!change)
        return;
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto undo = std::make_unique<CUndoLock>(document, current->GetSpreadIndex());
            for (const CPtr<CBaseDo>& object : current->GetObjects()) {
                if (!object || IsLockedObject(object) == locked)
                    continue;
                // Only objects whose state really flips get here, and each is recorded before its
                // flag is set, so in a mixed selection the objects already in the asked state stay
                // out of the undo step.
                undo->RecordObject(object);
                object->SetFlag(kTransformLockedBit, locked);
            }
            return undo;
        },
        LoadResString(locked ? kTransformLockText : kTransformUnlockText));
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

void CTransformCt::OnLockPosition()
{
    setLocked(true);
}

void CTransformCt::OnUnlockPosition()
{
    setLocked(false);
}

// The caller must have sent SelectionChanging and opened a command group; the group is still open
// on return, and both callers close it with group.reset().
void CTransformCt::addCopies(CSelection& copies, int spread, UINT descriptionId)
{
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            for (const CPtr<CBaseDo>& copy : copies.GetObjects()) {
                document->AddObject(copy, spread);
                current->AddObjectOnSpread(copy, spread);
            }
            document->BroadcastHint(Broadcast::ObjectsAdded, &copies);
            return std::make_unique<CUndoAdd>(copies);
        },
        LoadResString(descriptionId));
    document->BroadcastHint(Broadcast::SelectionChanged);
}

void CTransformCt::OnReplicate()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* current = selection();
    if (!document || !view || !current || current->IsEmpty())
        return;
    const int spread = current->GetSpreadIndex();
    if (!view->CheckCurrentLayerEditable(spread))
        return;
    CReplicateDlg dialog(view->GetWidget());
    dialog.LoadSettings();
    if (dialog.DoModal() != IDOK)
        return;
    dialog.Clamp();
    dialog.SaveSettings();

    // The cell at row 0, column 0 is the selection itself: 3 columns by 2 rows need 5 copies.
    // Count and progress go by cells, so two selected objects give up to 10 new objects from those
    // 5 cells.
    const int copiesWanted = dialog.m_columns * dialog.m_rows - 1;
    VNProgress progress(0, copiesWanted, 1);
    progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kTransformReplicatingText));
    progress.Begin();
    // Held in an optional so that the group can be closed before the progress ends, not first at
    // the end of the function.
    std::optional<CCmdGroupScope> group(std::in_place, document);
    document->BroadcastHint(Broadcast::SelectionChanging);
    CSelection copies(document);
    copies.SetSpreadIndex(spread);
    current->UpdateBounds();
    const CRect bounds = current->GetBounds();
    // One step is the gap plus the size of the whole selection: 100 wide with a gap of 10 puts
    // column 2 at 220 to the right of the original.
    const int columnStep = dialog.m_gapX + bounds.Width();
    const int rowStep = dialog.m_gapY + bounds.Height();
    const CSelection::ObjectList originals = current->GetObjects();
    int made = 0;
    for (int row = 0; row < dialog.m_rows && made < copiesWanted; ++row) {
        for (int column = 0; column < dialog.m_columns && made < copiesWanted; ++column) {
            if (row == 0 && column == 0)
                continue;
            progress.Step();
            for (const CPtr<CBaseDo>& object : originals) {
                CPtr<CBaseDo> copy = object ? object->Duplicate(false) : nullptr;
                if (!copy)
                    continue;
                copy->Transform(O2DLtGeneral(O2DLtTranslate(double(column) * columnStep, double(row) * rowStep)));
                copies.AddObjectOnSpread(copy, spread);
            }
            ++made;
        }
    }
    addCopies(copies, spread, kTransformReplicateText);
    group.reset();
    progress.End();
}

// Scale and turn work about the origin, so the centre is moved there first and moved back last.
// With centre (100, 50), scale 0.5, angle 0 and offset (10, 0), the point (120, 50) becomes (20,
// 0), (10, 0), (20, 0) and ends at (120, 50), while the centre itself ends at (110, 50).
O2DLtGeneral CTransformCt::MakeCopyStep(const CPoint& centre, double scale, int angle, int dx, int dy)
{
    O2DLtGeneral step(O2DLtTranslate(-centre.x, -centre.y));
    step += O2DLtScale(scale);
    step += O2DLtRotate(angle);
    step += O2DLtTranslate(dx, dy);
    step += O2DLtTranslate(centre.x, centre.y);
    return step;
}

// Both sides have to be small: 9 by 9 is dropped, but 9 by 200 stays, so long thin shapes survive.
bool CTransformCt::IsTooSmallToKeep(const CRect& bounds)
{
    const int width = bounds.Width();
    const int height = bounds.Height();
    return (width <= 1 && height <= 1) || (width < 10 && height < 10);
}

void CTransformCt::OnTransform()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* current = selection();
    if (!view || !selectionUsable())
        return;
    CTransformDlg dialog(view->GetWidget());
    dialog.LoadSettings();
    if (dialog.DoModal() != IDOK)
        return;
    dialog.Clamp();
    dialog.SaveSettings();
    const double scale = dialog.m_scale;
    const int angle = OCAngle::Normalise(dialog.m_rotation);

    // In place, each object turns and scales about its own rotation centre, which stays where it
    // is; the offsets and the number of copies count only in the other branch.
    if (!dialog.m_applyToCopies) {
        const CCmdGroupScope group(document);
        document->BroadcastHint(Broadcast::ObjectsEditing);
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                auto undo = std::make_unique<CUndoEdit>(*current);
                for (const CPtr<CBaseDo>& object : current->GetObjects()) {
                    if (!object)
                        continue;
                    const CPoint centre = object->GetRotationCenter();
                    O2DLtGeneral about(O2DLtTranslate(-centre.x, -centre.y));
                    about += O2DLtRotate(angle);
                    about += O2DLtScale(scale);
                    about += O2DLtTranslate(centre.x, centre.y);
                    object->Transform(about);
                }
                return undo;
            },
            LoadResString(kTransformTransformText));
        document->BroadcastHint(Broadcast::ObjectsEdited);
        return;
    }

    const int spread = current->GetSpreadIndex();
    // Tested only here, since the branch above adds no objects.
    if (!view->CheckCurrentLayerEditable(spread))
        return;
    VNProgress progress(0, dialog.m_copies, 1);
    progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kTransformTransformingText));
    progress.Begin();
    std::optional<CCmdGroupScope> group(std::in_place, document);
    document->BroadcastHint(Broadcast::SelectionChanging);
    CPoint centre;
    // One object turns about its own rotation centre, several about the middle of their joint
    // bounds, so that they move as one.
    if (current->GetCount() == 1 && current->GetObjects().front()) {
        centre = current->GetObjects().front()->GetRotationCenter();
    } else {
        current->UpdateBounds();
        centre = current->GetBounds().CenterPoint();
    }
    const O2DLtGeneral step = MakeCopyStep(centre, scale, angle, dialog.m_offsetX, dialog.m_offsetY);
    CSelection copies(document);
    copies.SetSpreadIndex(spread);
    const CSelection::ObjectList originals = current->GetObjects();
    O2DLtGeneral accumulated;
    for (int k = 1; k <= dialog.m_copies; ++k) {
        // After k rounds this holds k steps, and each copy is a fresh clone transformed once by
        // the whole sum, so nothing done to one copy passes to the next. With scale 0.5 and offset
        // 10 the centres of the copies lie 10, 15 and 17.5 from the original's, because later
        // steps also scale the earlier offsets.
        accumulated += step;
        progress.Step();
        for (const CPtr<CBaseDo>& object : originals) {
            CPtr<CBaseDo> copy = object ? object->Clone() : nullptr;
            if (!copy)
                continue;
            copy->ClearIDs();
            copy->Transform(accumulated);
            // A copy that is too small is left out, but the series and the progress go on.
            if (!IsTooSmallToKeep(copy->GetBounds()))
                copies.AddObjectOnSpread(copy, spread);
        }
    }
    addCopies(copies, spread, kTransformTransformText);
    group.reset();
    progress.End();
}

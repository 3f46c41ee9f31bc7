/*
 * Carries out the commands that convert, join, clean and decorate selected objects, and decides
 * when their buttons are enabled. The message map ties each command to a handler and an update
 * handler, and small helpers shared by both often do the selection test, so that a button and its
 * action agree on what qualifies. Handlers work out their result from the current selection first,
 * and then change the document through DoEdit or DoCommand, so the change can be undone. Within an
 * edit, the old state is recorded before an object is touched. Edits that replace or remove
 * objects finish by selecting what remains.
 */
#include "commandtargets/EffectCt.h"

#include "blends/EnvelopeDo.h"
#include "commandtargets/ToolCt.h"
#include "commands/CmdConvertToCurves.h"
#include "commands/CmdObjectRemove.h"
#include "commands/CmdReplaceObject.h"
#include "controls/XtpPopupSliderButton.h"
#include "dialogs/ConvertToBitmapDlg.h"
#include "dialogs/Instant3dDlg.h"
#include "dialogs/VantilLayerEffectsDlg.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/CommandRouting.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "exchange/ExportOptions.h"
#include "exchange/VantilDataSource.h"
#include "objects/ArtTextDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/CurveTextDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCLanguage.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "objects/CurveEditInterface.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "text/ui/CurveTextInsert.h"
#include "tools/CropMt.h"
#include "view/DocChangeScope.h"
#include "view/UndoAdd.h"
#include "view/UndoEdit.h"
#include "view/UndoRem.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr unsigned kCannotCreatePicture = 242;
constexpr unsigned kConvertToPictureUndoText = 243;
// Value put into ExportOptions::area before rendering, so that the picture is made from the
// selected objects.
constexpr int kAreaSelectedObjects = 2;
// The help page the view offers after a conversion to curves.
constexpr int kConvertToCurvesHowTo = 37;
constexpr unsigned kConvertCropWindowText = 50037;   // "Convert Crop Window to Curves"
// Both the load before the dialog and the save after it use this section, so the dialog opens with
// the choices last confirmed.
const QString kSettingsSection = QStringLiteral("ExportOptionsConvertToBitmap");
constexpr unsigned kEffectJoinCurvesText = 771;   // "Join Curves"
constexpr unsigned kEffectCurveTextText = 782;    // "Curve Text"
constexpr UINT kUncurveTextCommand = 33067;
// Largest gap between two curve ends that still merges them, used when the user setting is absent
// or negative.
constexpr int kDefaultJoinError = 250;
constexpr unsigned kEffectCleanCurvesText = 770;   // "Clean Curves"
constexpr unsigned kEffectCleaningCurvesText = 491;   // "Cleaning Curves"
// The lower end is 1 and not 0 or less, which also keeps a stored setting out of the negative
// range that ToleranceFromSmoothness reads as an absolute tolerance.
constexpr int kCleanSmoothnessMin = 1;
constexpr int kCleanSmoothnessMax = 100;
constexpr int kCleanSliderLength = 200;
constexpr int kCleanFitIterations = 1000;
constexpr unsigned kReverseCurveText = 498;       // "Reverse Curve"
constexpr unsigned kRotateCharactersText = 499;   // "Rotate Characters"
constexpr unsigned kRescaleCurveText = 501;       // "Rescale Curve"
// The help page the view offers while the layer-effects dialog is open.
constexpr int kLayerEffectsHowTo = 39;
constexpr unsigned kInstant3dRefused = 312;
constexpr unsigned kConvertEnvelopeFirst = 1805;
constexpr unsigned kRemove3dEffectsText = 2063;   // "Remove 3D Effects"

double pointDistance(const CPoint& a, const CPoint& b)
{
    // The first operand is widened to double before the subtraction, so that far-apart coordinates
    // can't overflow the integer type.
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// b lies on the straight line through a and c (within one unit).
bool runsStraightThrough(const CPoint& a, const CPoint& b, const CPoint& c)
{
    // The cross product is twice the area of the triangle a, b, c; divided by the length of a–c it
    // gives the distance of b from that line. With a = (0,0), c = (100,0) and b = (50,1) the cross
    // product is -100, the distance is 1 and the test passes. The line is endless: b = (150,1)
    // passes too, though it lies beyond c.
    const double across = pointDistance(a, c);
    // When a and c coincide there is no line to measure against, and the division below would be
    // by zero.
    if (across <= 0.0)
        return false;
    const double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    return std::fabs(cross) / across <= 1.0;
}

// The two selected open curve objects that Join Curves joins, or none.
std::optional<std::pair<CPtr<CPolyCurveDo>, CPtr<CPolyCurveDo>>> joinableCurves(const CSelection* selection)
{
    // The count is checked before the list is indexed with 0 and 1. The pair keeps the selection's
    // order, which matters to OnJoinCurves: the first object survives and the second is removed.
    if (!selection || selection->GetCount() != 2)
        return std::nullopt;
    const CSelection::ObjectList& objects = selection->GetObjects();
    const CPtr<CPolyCurveDo> first = objects[0].Cast<CPolyCurveDo>();
    const CPtr<CPolyCurveDo> second = objects[1].Cast<CPolyCurveDo>();
    if (!first || !second || first->IsShapeClosed() || second->IsShapeClosed())
        return std::nullopt;
    return std::make_pair(first, second);
}

CPtr<CCurveTextDo> selectedCurveText(const CSelection* selection)
{
    // Exactly one selected object qualifies. With several objects the result is null even if one
    // of them is curved text.
    return selection && selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CCurveTextDo>() : nullptr;
}

// The artistic text of a selection of it and a curve or shape to run it along; null for any other selection.
CArtTextDo* textForCurve(const CSelection* selection)
{
    // The order of the two objects doesn't matter. The result is a plain pointer to an object the
    // selection holds, so use it while that object is still selected or otherwise kept alive.
    if (!selection || selection->GetCount() != 2)
        return nullptr;
    CArtTextDo* text = nullptr;
    bool path = false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (auto* art = dynamic_cast<CArtTextDo*>(object.get()); art && !text)
            text = art;
        else if (dynamic_cast<CPolyCurveDo*>(object.get()) || dynamic_cast<CQShapeDo*>(object.get()))
            path = true;
    }
    return path ? text : nullptr;
}

// A picture inside a frame stands for the frame: the frame is what becomes the picture.
void selectFramesForTheirPictures(CSelection& selection)
{
    // Iterates over a copy, because the loop removes from and adds to the selection itself.
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CBaseDo> parent = object ? object->GetParent() : nullptr;
        if (!dynamic_cast<CClipFrameDo*>(parent.get()))
            continue;
        // The spread is read before the picture is removed, with the frame's own spread as the
        // fallback when the selection has none to give.
        CSpread* spread = selection.GetSpread() ? selection.GetSpread() : parent->GetSpread();
        selection.RemoveAt(selection.IndexOf(object.get()));
        // The frame may already be selected, or may have been added for another picture inside it;
        // the check keeps it from entering the selection twice.
        if (selection.IndexOf(parent.get()) < 0)
            selection.AddObject(parent, spread);
    }
}

CCurveEditInterface* editableCurves(const CPtr<CBaseDo>& object)
{
    // The interface is reached by a cross-cast from the object, so any object class that
    // implements it can be cleaned. A null object gives null.
    return dynamic_cast<CCurveEditInterface*>(object.get());
}

bool hasEditableCurves(const CSelection* selection)
{
    if (!selection)
        return false;
    const CSelection::ObjectList& objects = selection->GetObjects();
    // One object with editable curves is enough; OnCleanCurves passes over the others.
    return std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return editableCurves(o); });
}

// The object's curves cleaned, or none when no curve of it came out with fewer points.
std::optional<O2DPolyCurve> cleanedCurves(CCurveEditInterface& editable, int smoothness)
{
    const CPtr<O2DPolyCurve> curves = editable.GetPolyCurve();
    if (!curves)
        return std::nullopt;
    // Cleaning works on a local copy, so the object stays as it is until OnCleanCurves writes the
    // result back inside an undoable edit.
    O2DPolyCurve cleaned = *curves;
    bool changed = false;
    // CleanCurve stands to the left of the || on purpose: with the operands swapped, the first
    // success would short-circuit the test and leave the remaining curves uncleaned.
    for (int i = 0; i < cleaned.GetSize(); ++i)
        changed = CEffectCt::CleanCurve(cleaned.GetAt(i), smoothness) || changed;
    return changed ? std::optional<O2DPolyCurve>(std::move(cleaned)) : std::nullopt;
}

} // namespace

// Clean Curves has two ways in: the plain command cleans with the stored smoothness, while the
// slider's notification stores a new value first. The two Instant 3D commands share one pair of
// handlers, and the two rescale commands share an update handler.
BEGIN_MESSAGE_MAP(CEffectCt, CBaseCt)
    ON_COMMAND(CEffectCt::kConvertToPicture, &CEffectCt::OnConvertToPicture)
    ON_UPDATE_COMMAND_UI(CEffectCt::kConvertToPicture, &CEffectCt::OnUpdateConvertToPicture)
    ON_COMMAND(CEffectCt::kJoinCurves, &CEffectCt::OnJoinCurves)
    ON_UPDATE_COMMAND_UI(CEffectCt::kJoinCurves, &CEffectCt::OnUpdateJoinCurves)
    ON_COMMAND(CEffectCt::kFitTextToCurve, &CEffectCt::OnFitTextToCurve)
    ON_UPDATE_COMMAND_UI(CEffectCt::kFitTextToCurve, &CEffectCt::OnUpdateFitTextToCurve)
    ON_COMMAND(CEffectCt::kConvertToCurves, &CEffectCt::OnConvertToCurves)
    ON_UPDATE_COMMAND_UI(CEffectCt::kConvertToCurves, &CEffectCt::OnUpdateConvertToCurves)
    ON_COMMAND(CEffectCt::kCleanCurves, &CEffectCt::OnCleanCurves)
    ON_NOTIFY(CBN_XTP_EXECUTE, CEffectCt::kCleanCurves, &CEffectCt::OnCleanCurvesSlider)
    ON_UPDATE_COMMAND_UI(CEffectCt::kCleanCurves, &CEffectCt::OnUpdateCleanCurves)
    ON_COMMAND(CEffectCt::kReverseCurve, &CEffectCt::OnReverseCurve)
    ON_UPDATE_COMMAND_UI(CEffectCt::kReverseCurve, &CEffectCt::OnUpdateReverseCurve)
    ON_COMMAND(CEffectCt::kRotateCharacters, &CEffectCt::OnRotateCharacters)
    ON_UPDATE_COMMAND_UI(CEffectCt::kRotateCharacters, &CEffectCt::OnUpdateRotateCharacters)
    ON_COMMAND(CEffectCt::kRescaleCurve, &CEffectCt::OnRescaleCurve)
    ON_UPDATE_COMMAND_UI(CEffectCt::kRescaleCurve, &CEffectCt::OnUpdateCurveTextSwitch)
    ON_COMMAND(CEffectCt::kRescaleText, &CEffectCt::OnRescaleText)
    ON_UPDATE_COMMAND_UI(CEffectCt::kRescaleText, &CEffectCt::OnUpdateCurveTextSwitch)
    ON_COMMAND(CEffectCt::kLayerEffects, &CEffectCt::OnLayerEffects)
    ON_UPDATE_COMMAND_UI(CEffectCt::kLayerEffects, &CEffectCt::OnUpdateLayerEffects)
    ON_COMMAND(CEffectCt::kInstant3d, &CEffectCt::OnInstant3d)
    ON_UPDATE_COMMAND_UI(CEffectCt::kInstant3d, &CEffectCt::OnUpdateInstant3d)
    ON_COMMAND(CEffectCt::kInstant3dSettings, &CEffectCt::OnInstant3d)
    ON_UPDATE_COMMAND_UI(CEffectCt::kInstant3dSettings, &CEffectCt::OnUpdateInstant3d)
    ON_COMMAND(CEffectCt::kRemove3dEffects, &CEffectCt::OnRemove3dEffects)
    ON_UPDATE_COMMAND_UI(CEffectCt::kRemove3dEffects, &CEffectCt::OnUpdateRemove3dEffects)
END_MESSAGE_MAP()

void CEffectCt::OnUpdateConvertToPicture(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && !selection->IsEmpty() && !selection->HasKeyCamera() ? TRUE : FALSE);
}

void CEffectCt::OnConvertToPicture()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!view || !selection || selection->IsEmpty())
        return;
    // This comes before the spread, depth and bounds are read, so that they describe the frames
    // rather than the pictures inside them. The swap is not taken back if the dialog is cancelled.
    selectFramesForTheirPictures(*selection);
    CSpread* spread = selection->GetSpread();
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    if (!OC_VERIFY(layer))
        return;
    // The lowest depth has to be noted now, since the objects are gone from the layer by the time
    // the picture is placed. INT_MAX remains as the mark for "no object seen".
    int lowest = INT_MAX;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        if (object)
            lowest = std::min(lowest, object->GetZOrder());

    ExportOptions options;
    options.formatGuid = OrvexGDI::ContainerFormat::Png;
    options.LoadFromRegistry(kSettingsSection);
    // The bounds are recomputed because the selection may just have changed; the same rectangle
    // later gives the picture its size and position.
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    CConvertToBitmapDlg dialog(options, bounds, view->GetWidget());
    if (dialog.DoModal() != IDOK)
        return;
    // Set after the dialog, so it overrides whatever area was loaded or chosen. The options are
    // saved once the dialog is confirmed, even if the rendering then fails.
    options.area = kAreaSelectedObjects;
    options.SaveToRegistry(kSettingsSection);

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const int spreadIndex = document->GetSpreadIndex(spread);
    // Rendering has to come before the removal, while the objects are still in the document. If it
    // gives no bitmap, the handler returns with the objects still in place.
    CPtr<OrvexGDI::CLtBitmap> bitmap = CVantilDataSource(document, spreadIndex, selection).RenderBitmap(options);
    QGuiApplication::restoreOverrideCursor();
    if (!bitmap) {
        OCMessageBox(LoadResString(kCannotCreatePicture), MB_OK | MB_ICONWARNING);
        return;
    }

    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    // The picture takes the selection's place whatever its pixel size: the resolution only sets its detail.
    picture->FitToRect(bounds);
    const CPtr<CBaseDo> object(picture.get());

    // Joins the removal and the insertion into one undo step. If the removal doesn't go through,
    // the handler stops here, so the picture is not added on top of the objects it was to replace.
    CCmdGroupScope group(document, LoadResString(kConvertToPictureUndoText));
    if (!group.DoCommand(MakePtr<CCmdObjectRemove>(LoadResString(kConvertToPictureUndoText), true)))
        return;
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->AddObject(object, spreadIndex, CPtr<CLayer>(layer));
            // The layer's size already includes the picture, so size - 1 is its topmost position
            // and the upper limit can't drop below 0. With objects at depths 3 and 5 removed from
            // a layer of seven, the layer then holds six and the picture goes to depth 3. A lowest
            // depth of 9, noted on a fuller layer, would be brought down to 5.
            if (lowest != INT_MAX)
                layer->MoveObject(object, std::clamp(lowest, 0, int(layer->GetObjects().size()) - 1));
            // The undo event is built from the selection, so the selection must hold just the new
            // picture before CUndoAdd is created.
            selection->SelectOnlyOnSpread(object, spreadIndex);
            document->BroadcastHint(Broadcast::ObjectsAdded, selection);
            return std::make_unique<CUndoAdd>(*selection);
        },
        LoadResString(kConvertToPictureUndoText));
}

// ---- Join Curves ----

void CEffectCt::AppendCurve(O2DCurve& first, const O2DCurve& second, bool merge)
{
    // With an empty curve on either side there are no two ends to measure and no joint to set, so
    // AddCurve alone decides the outcome.
    if (first.GetPointCount() == 0 || second.GetPointCount() == 0) {
        first.AddCurve(second, merge);
        return;
    }
    // A caller that passes true forces the merge. Passing false does not forbid it, but leaves the
    // choice to the user's distance setting: with the default of 250, ends 200 apart are merged
    // and ends 300 apart are not.
    if (!merge) {
        const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        int joinError = registry ? registry->GetInt(QStringLiteral("Curve Settings"), QStringLiteral("Join Error"),
                                                    kDefaultJoinError)
                                 : kDefaultJoinError;
        // A negative distance would never join: it reads as the default.
        if (joinError < 0)
            joinError = kDefaultJoinError;
        // The comparison includes the limit, so a setting of 0 still merges ends that coincide
        // exactly.
        merge = pointDistance(first.GetLastPoint(), second.GetFirstPoint()) <= joinError;
    }
    // The index of the first curve's last point must be taken before AddCurve, which makes the
    // point count grow.
    const int joint = first.GetPointCount() - 1;
    first.AddCurve(second, merge);
    // The joint's type depends on a neighbour on each side. A one-point first curve, or nothing
    // following the joint, leaves the type as AddCurve set it.
    if (joint < 1 || joint + 1 >= first.GetPointCount())
        return;
    // The mask strips the other flags from the point type. A second control point before the joint
    // means that a curved segment ends there; a node after it means that a straight line follows.
    const bool curveBefore = (first.GetType(joint - 1) & O2DCurve::kKindMask) == O2DCurve::kControl2;
    const bool lineAfter = (first.GetType(joint + 1) & O2DCurve::kKindMask) == O2DCurve::kNode;
    // The joint turns smooth only where a curve flows into a line in the same direction, within
    // the one-unit limit of runsStraightThrough. Other combinations, such as line to line or a
    // curve on the far side, are made sharp.
    const bool smooth = curveBefore && lineAfter
                        && runsStraightThrough(first.GetPoint(joint - 1), first.GetPoint(joint), first.GetPoint(joint + 1));
    first.ChangeOnCurveType(joint, smooth ? O2DCurve::kSmooth : O2DCurve::kSharp);
}

void CEffectCt::OnUpdateJoinCurves(CCmdUI* cmdUI)
{
    cmdUI->Enable(joinableCurves(GetSelection()) ? TRUE : FALSE);
}

void CEffectCt::OnJoinCurves()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    const auto objects = joinableCurves(selection);
    if (!objects)
        return;
    // Named apart, not as a structured binding: the edits below capture them.
    const CPtr<CPolyCurveDo>& first = objects->first;
    const CPtr<CPolyCurveDo>& second = objects->second;
    const CPtr<O2DPolyCurve> firstCurves = first->GetPolyCurve();
    const CPtr<O2DPolyCurve> secondCurves = second->GetPolyCurve();
    if (!firstCurves || !secondCurves || firstCurves->GetSize() == 0 || secondCurves->GetSize() == 0)
        return;
    // Only the first curve of each object takes part in the join. These are working copies, since
    // either may be reversed below before anything is recorded for undo.
    O2DCurve joined = firstCurves->GetAt(0);
    O2DCurve appended = secondCurves->GetAt(0);
    if (joined.GetPointCount() == 0 || appended.GetPointCount() == 0)
        return;
    // The nearest pair of ends meets; on a tie the earlier pair in this order wins.
    const std::array<double, 4> gaps = {
        pointDistance(joined.GetFirstPoint(), appended.GetFirstPoint()),
        pointDistance(joined.GetLastPoint(), appended.GetLastPoint()),
        pointDistance(joined.GetFirstPoint(), appended.GetLastPoint()),
        pointDistance(joined.GetLastPoint(), appended.GetFirstPoint()),
    };
    // min_element returns the first smallest entry, which gives the tie rule. The index names the
    // pair that meets: 0 is first–first, 1 last–last, 2 first–last and 3 last–first.
    const auto nearest = std::min_element(gaps.begin(), gaps.end()) - gaps.begin();
    // AppendCurve joins the end of one curve to the start of the other, so the curves are turned
    // until that fits. Gaps of 40, 10, 60 and 90 give index 1, last–last, and only the appended
    // curve is reversed. Index 2 reverses both, and index 3 needs no turning.
    if (nearest == 0 || nearest == 2)
        joined.Reverse();
    if (nearest == 1 || nearest == 2)
        appended.Reverse();
    AppendCurve(joined, appended, false);

    // The index is read before the edits and serves all of them, including the final selection.
    const int spread = selection->GetSpreadIndex();
    const QString text = LoadResString(kEffectJoinCurvesText);
    // Keeps the change to the first object and the removal of the second together as one step;
    // undoing just one of them would leave the joined stretch doubled or missing.
    const CCmdGroupScope group(document, text);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(document, spread);
            // Recorded before BeginEdit hands out the curves for writing, so that undo gets the
            // shape from before the join.
            event->RecordObject(CPtr<CBaseDo>(first));
            O2DPolyCurve& into = first->BeginEdit();
            // Only entry 0 is replaced, so further curves that the first object already had stay
            // where they are.
            into.GetAt(0) = joined;
            // The second object's other curves stay, as curves of the joined object, so that nothing is lost.
            for (int c = 1; c < secondCurves->GetSize(); ++c)
                into.Add(secondCurves->GetAt(c));
            first->EndEdit();
            return event;
        },
        text);
    // Removed only after its curves have been copied into the first object. The pair returned by
    // joinableCurves still holds a reference, so the object outlives its removal from the document
    // here.
    document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        auto removal = std::make_unique<CUndoRem>(document, spread);
        removal->RecordObject(CPtr<CBaseDo>(second));
        document->RemoveObject(CPtr<CBaseDo>(second), spread);
        return removal;
    });
    // The second object has left the document, so the selection is rebuilt with the joined object
    // alone.
    const CDocChangeScope change(document);
    selection->RemoveAll();
    selection->AddObjectOnSpread(CPtr<CBaseDo>(first), spread);
}

// ---- Fit Text to Curve ----

void CEffectCt::OnUpdateFitTextToCurve(CCmdUI* cmdUI)
{
    // The command works as a toggle: its label follows the same test that OnFitTextToCurve uses to
    // choose between fitting and removing.
    const CSelection* selection = GetSelection();
    const bool curved = selectedCurveText(selection) != nullptr;
    cmdUI->Enable(curved || textForCurve(selection) ? TRUE : FALSE);
    cmdUI->SetText(OCLanguage::UiText(curved ? QStringLiteral("Remove Te&xt From Curve") : QStringLiteral("Fit Te&xt to Curve")));
}

void CEffectCt::OnFitTextToCurve()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!view || !selection)
        return;
    // Chosen again on curved text, the command takes the text off its path.
    if (selectedCurveText(selection)) {
        // Taking text off its path is handled by a separate command, which is sent through the
        // main frame.
        SendMainFrameCommand(kUncurveTextCommand);
        return;
    }
    CArtTextDo* text = textForCurve(selection);
    if (!text)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The result may be null, in which case nothing is inserted. The cursor is restored after the
    // block either way, because each override has to be matched by one restore.
    const CPtr<CCurveTextDo> curved = CCurveTextDo::CreateFromSelection(selection->GetObjects(), text);
    if (curved) {
        // The new object is prepared in full before it is inserted: its resources are mapped to
        // this document's text root, and the text is set to begin at offset zero of curve 0.
        curved->RemapResources(document->GetTextRoot());
        curved->SetFirstCurve(0);
        curved->SetCurrentTextCurve(0);
        curved->SetStartOffset(0.0, 0);
        InsertCurveTextIntoDocument(curved, *document, *view, kEffectCurveTextText, false);
    }
    QGuiApplication::restoreOverrideCursor();
}

// ---- Convert to Curves ----

void CEffectCt::OnUpdateConvertToCurves(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // An empty selection or one with a key camera is turned away before the probe is asked.
    if (!selection || selection->IsEmpty() || selection->HasKeyCamera()) {
        cmdUI->Enable(FALSE);
        return;
    }
    // The command runs quietly, and a quiet command takes any selection; asked aloud, it says whether some
    // selected object has curves to give, so that the button is not offered where it would change nothing.
    CCmdConvertToCurves probe;
    probe.SetQuiet(false);
    cmdUI->Enable(probe.CanApplyTo(selection) ? TRUE : FALSE);
}

namespace {

// The crop shape in the selection becomes a curve in its place, one step; the curve is then the selection.
void ConvertCropWindow(CVantilDoc& document, CSelection& selection, const CPtr<CBaseDo>& window)
{
    DrawObjectList converted;
    window->ConvertToCurves(converted);
    // Only the first converted object is used. No result, or the window itself handed back, means
    // there is nothing to replace, and the function leaves without an undo step.
    const CPtr<CBaseDo> curve = converted.empty() ? CPtr<CBaseDo>() : converted.front();
    if (!curve || curve == window)
        return;
    // The curve is the crop's shape still: the crop tool's shape commands and uncropping treat it as one.
    curve->SetAutogeneratedCropWindow(true);
    // Taken while the selection still holds the window, so that the new curve can be selected on
    // the same spread afterwards.
    const int spread = selection.GetSpreadIndex();
    {
        // The inner block closes the group before the selection is changed, so the undo step
        // covers the replacement alone.
        const CCmdGroupScope group(&document, LoadResString(kConvertCropWindowText));
        document.DoCommand(MakePtr<CCmdReplaceObject>(curve, window, QString()));
    }
    const CDocChangeScope change(&document);
    selection.SelectOnlyOnSpread(curve, spread);
}

} // namespace

void CEffectCt::OnConvertToCurves()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // A crop the crop tool still waits to make is made first, so that its shape is what is converted.
    if (auto* crop = view ? dynamic_cast<CCropMt*>(view->GetMouseTool()) : nullptr; crop && crop->IsInCropEdit())
        crop->CropPendingObject();
    // Fetched only after the pending crop has been carried out, since cropping can change what is
    // selected.
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    // Crop windows take the special path only when selected alone; as part of a larger selection
    // they go through the general conversion command.
    const CPtr<CBaseDo> single = selection->GetCount() == 1 ? selection->GetObjects().front() : CPtr<CBaseDo>();
    if (single && single->IsAutogeneratedCropWindow())
        ConvertCropWindow(*document, *selection, single);
    else
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()));
    if (view)
        view->SetHowToTopic(kConvertToCurvesHowTo);
}


// ---- Clean Curves ----

int CEffectCt::ToleranceFromSmoothness(const O2DArrayPoint& points, int smoothness)
{
    // A negative value is an absolute tolerance with its sign flipped: -5 gives 5, whatever the
    // size of the shape.
    if (smoothness < 0)
        return -smoothness;
    // The tolerance is a share of the bounding box's diagonal, rising slowly to 1% at 50 and then
    // faster to 10% at 100; both branches meet at 50. A 300 by 400 box has a diagonal of 500, so
    // smoothness 20 gives 2, 50 gives 5 and 100 gives 50. For small shapes or low settings the
    // result can round to 0.
    const double factor = smoothness < 50 ? smoothness * 0.01 / 50.0 : (smoothness - 50) * 0.09 / 50.0 + 0.01;
    const CRect box = points.GetBBox();
    return int(std::lround(std::hypot(double(box.Width()), double(box.Height())) * factor));
}

bool CEffectCt::CleanCurve(O2DCurve& curve, int smoothness)
{
    O2DArrayPoint points;
    // The curve is flattened into a dense run of points and a new curve is fitted through them, so
    // the tolerance is measured on the drawn outline and not on the control points.
    curve.ExpandAdaptive(points, 1);
    O2DCurve fitted;
    if (!O2DGeometry::FitCurve(fitted, points, curve.IsClosed(), ToleranceFromSmoothness(points, smoothness), 0, 0,
                               -1, 1, kCleanFitIterations))
        return false;
    // A fit counts only if it saves points: for a 12-point curve a fit of 7 is taken and one of 12
    // is dropped. On every false return the caller's curve is unchanged.
    if (fitted.GetPointCount() == 0 || fitted.GetPointCount() >= curve.GetPointCount())
        return false;
    curve = std::move(fitted);
    return true;
}

int CEffectCt::GetCleanSmoothness()
{
    const CPreferences* preferences = CPreferences::Instance();
    // Falls back to 50, the middle of the scale, without preferences. The clamp covers stored
    // values out of range: 0 becomes 1 and 250 becomes 100.
    const int stored = preferences ? preferences->GetCleanSmoothness() : 50;
    return std::clamp(stored, kCleanSmoothnessMin, kCleanSmoothnessMax);
}

void CEffectCt::OnUpdateCleanCurves(CCmdUI* cmdUI)
{
    cmdUI->Enable(hasEditableCurves(GetSelection()) ? TRUE : FALSE);
    // The command may also sit on a control without a slider; the cast then gives null and only
    // the enabled state is set.
    if (auto* slider = dynamic_cast<XtpPopupSliderButton*>(CXTPControl::FromUI(cmdUI)))
        slider->ShowSetting(kCleanSmoothnessMin, kCleanSmoothnessMax, GetCleanSmoothness(), kCleanSliderLength);
}

void CEffectCt::OnCleanCurvesSlider(NMHDR* header, LRESULT* result)
{
    // This cast relies on the message map, which routes only the CBN_XTP_EXECUTE notification
    // here.
    const auto* notice = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* slider = notice ? dynamic_cast<const XtpPopupSliderButton*>(notice->pControl) : nullptr;
    // The value has to be stored before OnCleanCurves runs, because that method reads the
    // smoothness back from the preferences rather than taking it as an argument.
    if (CPreferences* preferences = CPreferences::Instance(); slider && preferences)
        preferences->SetCleanSmoothness(std::clamp(slider->GetValue(), kCleanSmoothnessMin, kCleanSmoothnessMax));
    OnCleanCurves();
    if (result)
        *result = 1;
}

void CEffectCt::OnCleanCurves()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    // Read once, so that all objects in this run are cleaned with the same setting.
    const int smoothness = GetCleanSmoothness();
    const CSelection::ObjectList objects = selection->GetObjects();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    VNProgress progress(0, int(objects.size()), 1);
    progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kEffectCleaningCurvesText));
    progress.Begin();
    // The fitting is done outside the edit, and only objects that gained from it are kept. This
    // lets the handler leave without an undo step when nothing changed.
    std::vector<std::pair<CPtr<CBaseDo>, O2DPolyCurve>> cleaned;
    for (const CPtr<CBaseDo>& object : objects) {
        // Steps before the test, so objects without editable curves count as well and the bar
        // reaches its end of objects.size().
        progress.Step();
        if (CCurveEditInterface* editable = editableCurves(object))
            if (std::optional<O2DPolyCurve> curves = cleanedCurves(*editable, smoothness))
                cleaned.emplace_back(object, std::move(*curves));
    }
    progress.End();
    QGuiApplication::restoreOverrideCursor();
    // Nothing came out simpler: no step to undo.
    if (cleaned.empty())
        return;
    const int spread = selection->GetSpreadIndex();
    const QString text = LoadResString(kEffectCleanCurvesText);
    const CCmdGroupScope group(document, text);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(document, spread);
            for (auto& [object, curves] : cleaned) {
                event->RecordObject(object);
                // Not null here: only objects that already passed this cast were put into the
                // list.
                CCurveEditInterface* editable = editableCurves(object);
                editable->BeginEdit() = curves;
                editable->EndEdit();
            }
            // The cleaned curves have fewer points, so a node selection made on the old ones could
            // point at nodes that no longer exist.
            selection->ClearNodeSelection();
            return event;
        },
        text);
}

// ---- Curved-text switches ----

void CEffectCt::ChangeCurveText(unsigned textId, const std::function<void(CCurveTextDo&)>& change)
{
    // Shared frame for the curved-text commands: the callback makes the actual change, while this
    // method supplies the selection test, the undo event and the broadcasts. Without exactly one
    // selected curved text the callback is not run.
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    const CPtr<CCurveTextDo> text = selectedCurveText(selection);
    if (!text)
        return;
    const QString title = LoadResString(textId);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->BroadcastHint(Broadcast::ObjectsEditing, selection);
            // The undo event takes in the selection before the callback runs; built afterwards, it
            // would record the changed text as the old state. The two hints enclose the change, so
            // listeners hear of it before and after.
            auto event = std::make_unique<CUndoEdit>(*selection);
            change(*text);
            document->BroadcastHint(Broadcast::ObjectsEdited, selection);
            return event;
        },
        title);
}

void CEffectCt::OnReverseCurve()
{
    // Flips the current state instead of setting a fixed one, so choosing the command twice brings
    // the text back to its earlier direction.
    ChangeCurveText(kReverseCurveText, [](CCurveTextDo& text) { text.SetReverse(!text.IsReversed()); });
}

void CEffectCt::OnUpdateReverseCurve(CCmdUI* cmdUI)
{
    const CPtr<CCurveTextDo> text = selectedCurveText(GetSelection());
    cmdUI->Enable(text ? TRUE : FALSE);
    cmdUI->SetCheck(text && text->IsReversed() ? 1 : 0);
}

void CEffectCt::OnRotateCharacters()
{
    ChangeCurveText(kRotateCharactersText, [](CCurveTextDo& text) { text.SetRotate(!text.IsRotate()); });
}

void CEffectCt::OnUpdateRotateCharacters(CCmdUI* cmdUI)
{
    const CPtr<CCurveTextDo> text = selectedCurveText(GetSelection());
    cmdUI->Enable(text ? TRUE : FALSE);
    cmdUI->SetCheck(!text || !text->IsRotate() ? 1 : 0);
}

void CEffectCt::OnRescaleCurve()
{
    ChangeCurveText(kRescaleCurveText, [](CCurveTextDo& text) { text.RescaleCurve(true); });
}

void CEffectCt::OnRescaleText()
{
    ChangeCurveText(kRescaleCurveText, [](CCurveTextDo& text) { text.RescaleText(); });
}

void CEffectCt::OnUpdateCurveTextSwitch(CCmdUI* cmdUI)
{
    cmdUI->Enable(selectedCurveText(GetSelection()) ? TRUE : FALSE);
}

bool CEffectCt::FilterSelection(CSelection* selection, const std::function<bool(CBaseDo&)>& test,
                                const QString& oneMessage, const QString& manyMessage)
{
    if (!selection || selection->IsEmpty())
        return false;
    // Works on a copy, so that the indices in passes still refer to the same objects while the
    // selection shrinks.
    const std::vector<CPtr<CBaseDo>> objects = selection->GetObjects();
    std::vector<bool> passes;
    passes.reserve(objects.size());
    // The test runs exactly once per object, and a null entry counts as failed without being
    // handed to it.
    for (const CPtr<CBaseDo>& object : objects)
        passes.push_back(object && test(*object));
    const auto count = std::count(passes.begin(), passes.end(), true);
    // The user is told only when nothing passes, and the selection then stays as it was. If some
    // objects pass, the others are dropped without a message.
    if (count == 0) {
        OCMessageBox(objects.size() == 1 ? oneMessage : manyMessage, MB_OK);
        return false;
    }
    if (count == static_cast<long>(passes.size()))
        return true;
    const CDocChangeScope scope(selection->GetDocument());
    // Goes from the back so that a removal doesn't shift the entries still to be checked. With
    // four objects of which the second and fourth fail, index 3 goes first and then index 1; going
    // forward, removing 1 would move the fourth object to index 2.
    for (size_t i = objects.size(); i-- > 0;) {
        if (!passes[i])
            selection->RemoveAt(static_cast<int>(i));
    }
    // True promises the caller that at least one object is left and that all remaining ones passed
    // the test.
    return true;
}

bool CEffectCt::FilterForLayerEffects(CSelection* selection)
{
    return FilterSelection(
        selection, [](const CBaseDo& object) { return object.SupportsLayerEffects(); },
        QStringLiteral("The selected item does not support layer effects."),
        QStringLiteral("Some of the selected items do not support layer effects. Unselect these before applying "
                       "the effect."));
}

// ---- Layer effects ----

void CEffectCt::OnUpdateLayerEffects(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    const CVantilView* view = GetView();
    // The crop tool blocks the command merely by being the active tool, whether or not a crop is
    // under way.
    const bool cropping = view && dynamic_cast<const CCropMt*>(view->GetMouseTool());
    // Connectors stand in the way only when the selection consists of nothing else; one movie
    // clip, key camera or guide overlay is enough to disable the command.
    const bool applies = selection && !selection->IsEmpty() && !selection->HasMovieClip()
                         && !selection->HasKeyCamera() && !selection->HasGuideOverlay()
                         && !selection->AreAllConnectors();
    cmdUI->Enable(applies && !cropping ? TRUE : FALSE);
}

void CEffectCt::OnLayerEffects()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // Also covers a missing document: the selection is then null and the filter returns false, so
    // the dereference of document further down is only reached with a valid pointer.
    if (!FilterForLayerEffects(selection))
        return;
    selection->SortObjects(CSelection::SortDepth, false);
    CVantilView* view = GetView();
    if (view)
        view->SetHowToTopic(kLayerEffectsHowTo);
    CVantilLayerEffectsDlg dialog(*document, view ? view->GetWidget() : nullptr);
    dialog.DoModal();
}

// ---- Instant 3D ----

void CEffectCt::OnUpdateInstant3d(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    const bool applies = selection && !selection->IsEmpty() && !selection->HasKeyCamera()
                         && !selection->HasMovieClip() && !selection->IsSingleEmptyText();
    cmdUI->Enable(applies ? TRUE : FALSE);
}

void CEffectCt::OnInstant3d()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    const QString refused = LoadResString(kInstant3dRefused);
    // An envelope passes: it is offered to become curves, which can be solid.
    const auto canBeSolid = [](CBaseDo& object) {
        // The cast lets envelopes through on top of what the tool accepts, since they are dealt
        // with separately below.
        return dynamic_cast<const CEnvelopeDo*>(&object) || CToolCt::TakesInstant3d(object);
    };
    // The same text serves for one object and for many. A null selection fails here as well, so
    // document is known to exist from this point on.
    if (!FilterSelection(selection, canBeSolid, refused, refused))
        return;
    // The sort has to come before the envelope check, which looks at the front entry of the list.
    selection->SortObjects(CSelection::SortDepth, false);
    // An envelope bends its children its own way: its solid is made from the curves it draws.
    if (dynamic_cast<const CEnvelopeDo*>(selection->GetObjects().front().get())) {
        if (OCMessageBox(LoadResString(kConvertEnvelopeFirst), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The conversion is an undo step of its own, made before the dialog opens; nothing here
        // takes it back if the dialog is then cancelled.
        OnConvertToCurves();
        // Converting replaces objects and may change the selection, so it is fetched, checked for
        // being empty and sorted again before the dialog receives it.
        selection = document->GetSelection();
        if (!selection || selection->IsEmpty())
            return;
        selection->SortObjects(CSelection::SortDepth, false);
    }
    CVantilView* view = GetView();
    CInstant3dDlg dialog(view ? view->GetWidget() : nullptr, *document, *selection);
    dialog.DoModal();
}

// ---- Remove 3D Effects ----

void CEffectCt::OnUpdateRemove3dEffects(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // A single object with 3D effects is enough to enable the command, since the handler accepts
    // mixed selections.
    const bool solid = selection
                       && std::any_of(selection->GetObjects().begin(), selection->GetObjects().end(),
                                      [](const CPtr<CBaseDo>& object) { return object && object->Has3dEffects(); });
    cmdUI->Enable(solid ? TRUE : FALSE);
}

void CEffectCt::OnRemove3dEffects()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    const QString title = LoadResString(kRemove3dEffectsText);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->BroadcastHint(Broadcast::ObjectsEditing, selection);
            // Created before the loop so that it records the objects with their effects still on.
            auto event = std::make_unique<CUndoEdit>(*selection);
            for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
                if (!object)
                    continue;
                // Applied to every selected object without asking whether it has effects; for
                // those without, it only confirms the state they are in.
                object->Set3dEffectsEnabled(false);
                // Geometry cached while the effects were on no longer fits the object, so it is
                // dropped and not reused for the next drawing.
                object->InvalidateCachedGeometry();
            }
            document->BroadcastHint(Broadcast::ObjectsEdited, selection);
            return event;
        },
        title);
}

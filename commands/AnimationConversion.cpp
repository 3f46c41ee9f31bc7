/*
 * Converts a project to a stop-frame or key-frame animation by editing its spreads directly. Both
 * conversions test their precondition, note whether the project is empty, run the shared opening
 * step, do their own work on the frames and end with the shared closing step. The emptiness has to
 * be noted first, because it decides both whether the pages are replaced at the start and whether
 * the project counts as modified at the end. The key-frame path does more: it evens out the
 * layers, provides a camera and runs it through the frames.
 */
#include "commands/AnimationConversion.h"

#include "animation/KeyCameraDo.h"
#include "commands/CmdRunForward.h"
#include "document/AnimationInfo.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/KeyCamera.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/WebLayer.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCUnit.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {

constexpr int kKeyframeDuration = 1000;
constexpr int kStopframeDuration = 100;

bool IsEmptyProject(const CVantilDoc& document)
{
    // Empty means exactly one spread with no objects; two blank spreads already count as content
    // and keep their pages.
    const CPtr<CSpread> first = document.GetSpread(0);
    return document.GetSpreadCount() == 1 && first && first->GetObjectCount() == 0;
}

void ClearSelection(CVantilDoc& document)
{
    CSelection* selection = document.GetSelection();
    if (!selection)
        return;
    // Listeners are told before and after the removal, and both hints carry the same selection
    // object.
    document.BroadcastHint(Broadcast::SelectionChanging, selection);
    selection->RemoveAll();
    document.BroadcastHint(Broadcast::SelectionChanged, selection);
}

// An empty project starts the animation on the animation's own page, a key-frame one on a landscape sheet, as
// frames are shown on screens; a project with content keeps its pages.
void TakeAnimationPages(CVantilDoc& document, int type)
{
    const CVnDocModel* defaults = CVnDocModel::GetDefaultModel(type);
    if (!defaults || !document.GetDocModel())
        return;
    CVnDocModel pages;
    pages.AssignLayout(*defaults);
    if (type == CVnDocModel::TypeKeyframeAnimation)
        pages.SetIsPortrait(false);
    document.ApplyDocModel(pages);
}

// What both conversions do to the project as a whole first.
void BeginConversion(CVantilDoc& document, int type, bool wasEmpty)
{
    // The selection goes first because later steps remove objects, such as borders and web layer
    // contents, that it could still refer to.
    ClearSelection(document);
    if (wasEmpty)
        TakeAnimationPages(document, type);
    // The spreads keep their pages: each becomes a frame as it stands.
    document.SetDocType(type);
    document.SetAnimationTitle();
    document.ClearPathName();
}

void FinishConversion(CVantilDoc& document, bool wasEmpty)
{
    document.BroadcastHint(Broadcast::RefreshCommandBars);
    document.BroadcastHint(Broadcast::PagesEdited);
    // The conversion records no undo steps, so older ones would be applied to a project whose
    // layers, pages and type have changed since.
    document.ClearUndo();
    // A project that had content ends up modified; one that was empty ends up unmodified, even if
    // it has just been given a camera.
    document.SetModifiedFlag(!wasEmpty);
    CViewRedrawHint redraw(CViewRedrawHint::kInvalidateAll);
    document.BroadcastHint(Broadcast::Redraw, &redraw);
}

void EmptyWebLayer(const CSpread& spread)
{
    const CPtr<CWebLayer> web = spread.GetWebLayer();
    if (!web)
        return;
    // The loop runs over a copy, since RemoveObject changes the layer's own list.
    const std::vector<CPtr<CBaseDo>> objects = web->GetObjects();
    for (const CPtr<CBaseDo>& object : objects)
        web->RemoveObject(object);
}

void ClearObjectNames(const std::vector<CPtr<CBaseDo>>& objects)
{
    const QString none;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        // Names are emptied at every depth: the container itself is cleared here and its contents
        // by the recursive call.
        object->SetNameWithType(none);
        if (const CPtr<CContainerDo> container = object->AsContainer())
            ClearObjectNames(container->GetObjects());
    }
}

void RemovePaperAndBorders(CSpread& spread)
{
    // Counting down keeps the indexes of the layers still to be checked valid after a removal. The
    // count is read again each time so that one layer remains: with two paper layers, index 1 is
    // removed and index 0 stays because the count is then 1.
    for (int l = spread.GetLayerCount() - 1; l >= 0; --l) {
        const CPtr<CLayer> layer = spread.GetLayer(l);
        if (layer && layer->IsPaperLayer() && spread.GetLayerCount() > 1)
            spread.RemoveLayer(l, false);
    }
    EmptyWebLayer(spread);
    for (const CPtr<CLayer>& layer : spread.GetLayers()) {
        const std::vector<CPtr<CBaseDo>> objects = layer->GetObjects();
        for (const CPtr<CBaseDo>& object : objects) {
            // Only borders lying directly on a layer are removed; one inside a container is not
            // looked at.
            if (dynamic_cast<CBorderDo*>(object.get()))
                layer->RemoveObject(object);
        }
    }
}

// Every frame gets as many layers as the spread with the most, with that spread's layer settings.
void MatchLayers(CVantilDoc& document)
{
    CPtr<CSpread> widest;
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        // The comparison is strict, so the first of several equals wins: with 2, 4 and 4 layers
        // the second spread is the model.
        if (spread && (!widest || spread->GetLayerCount() > widest->GetLayerCount()))
            widest = spread;
    }
    if (!widest)
        return;
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread || spread == widest)
            continue;
        // No spread has more layers than the widest, so layers are only added. With 2 against 4,
        // two are added, and then all four take the settings of their counterparts.
        while (spread->GetLayerCount() < widest->GetLayerCount())
            spread->AddLayer(MakePtr<CLayer>(), false);
        for (int l = 0; l < widest->GetLayerCount(); ++l)
            spread->GetLayer(l)->CopyFrom(*widest->GetLayer(l), false);
        spread->AttachLayers();
    }
    // Every frame takes over the first frame's current layer. A negative index becomes 0, and the
    // min below keeps it within the spread's last layer.
    const int current = std::max(0, document.GetSpread(0)->GetCurrentLayerIndex());
    for (const CPtr<CSpread>& spread : document.GetSpreads())
        spread->SetCurrentLayer(std::min(current, spread->GetLayerCount() - 1), false);
}

void RunCameraThroughFrames(CVantilDoc& document, const CPtr<CBaseDo>& camera)
{
    // A single frame leaves the camera nothing to run on to.
    if (document.GetSpreadCount() < 2)
        return;
    CSelection selection(&document, camera);
    selection.SetSpreadIndex(0);
    // Carried out at once: the conversion keeps no undo step.
    const CPtr<CCmdRunForward> run = MakePtr<CCmdRunForward>(-1);
    run->SetQuiet(true);
    run->BaseDo(&selection);
}

} // namespace

namespace AnimationConversion {

bool CanConvertToKeyframe(const CVantilDoc& document)
{
    const CPtr<CSpread> first = document.GetSpread(0);
    // An animation that is not key-frame may still be converted. The first spread must have a
    // layer because the camera is put into its layer 0.
    return !document.IsKeyframeAnimation() && document.GetDocModel() && first && first->GetLayerCount() > 0;
}

bool CanConvertToStopframe(const CVantilDoc& document)
{
    return !document.IsAnimation() && document.GetDocModel() && document.GetSpreadCount() > 0;
}

bool ConvertToKeyframeAnimation(CVantilDoc& document)
{
    if (!CanConvertToKeyframe(document))
        return false;
    const bool wasEmpty = IsEmptyProject(document);
    // This has to be asked before BeginConversion sets the new document type.
    const bool wasAnimation = document.IsFrameAnimation();
    BeginConversion(document, CVnDocModel::TypeKeyframeAnimation, wasEmpty);
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        RemovePaperAndBorders(*spread);
        // Frames of an earlier frame animation are given their own duration again; those of any
        // other project get kKeyframeDuration.
        if (!wasAnimation)
            spread->SetDuration(kKeyframeDuration);
        else
            spread->SetDuration(spread->GetDuration());
    }
    // This must follow the removal of paper layers, which would otherwise count when the widest
    // spread is chosen and be matched in the other frames.
    MatchLayers(document);
    if (CAnimationInfo* info = document.GetAnimationInfo())
        info->SetDefaultFrameDuration(kKeyframeDuration);
    // Frames are made for screens: they measure in pixels.
    if (CDrawingScale* scale = document.GetDrawingScale())
        scale->SetUnit(OCUnit::kPixels);
    const CPtr<CSpread> first = document.GetSpread(0);
    CPtr<CBaseDo> camera = GetKeyCamera(first.get());
    // A camera already on the first spread is used again, so converting does not add a second one.
    if (!camera) {
        camera = CPtr<CBaseDo>(CKeyCameraDo::Create(first->GetPagesRect()).get());
        // Layer 0 exists: the check at the start asked for one, and RemovePaperAndBorders leaves
        // at least one layer.
        const CPtr<CLayer> layer = first->GetLayer(0);
        layer->InsertObject(camera, 0, true);
        camera->SetOwners(layer.get(), nullptr);
        camera->SetID(document.NextID());
    }
    RunCameraThroughFrames(document, camera);
    // Names are cleared after the run so that the objects it leaves in the frames are covered too.
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        for (const CPtr<CLayer>& layer : spread->GetLayers())
            ClearObjectNames(layer->GetObjects());
    }
    ClearSelection(document);
    FinishConversion(document, wasEmpty);
    return true;
}

bool ConvertToStopframeAnimation(CVantilDoc& document)
{
    if (!CanConvertToStopframe(document))
        return false;
    const bool wasEmpty = IsEmptyProject(document);
    BeginConversion(document, CVnDocModel::TypeAnimation, wasEmpty);
    if (const CPtr<CSpread> first = document.GetSpread(0))
        EmptyWebLayer(*first);
    if (CAnimationInfo* info = document.GetAnimationInfo())
        info->SetDefaultFrameDuration(kStopframeDuration);
    // Unlike the key-frame conversion, this overwrites every spread's duration, whatever it was.
    for (const CPtr<CSpread>& spread : document.GetSpreads())
        spread->SetDuration(kStopframeDuration);
    FinishConversion(document, wasEmpty);
    return true;
}

} // namespace AnimationConversion

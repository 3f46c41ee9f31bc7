/*
 * Adds, restores and deletes animation frames, a frame being a spread of the document. New frames
 * come from makeFrame; the insert methods then give them empty copies of the source's layers and
 * ghosts of its objects, or of its key camera alone. Inserting, restoring and deleting share one
 * order: open a change scope, empty the selection, change the spreads and the document model's
 * page count, then broadcast hints. CreateFrames only makes frames, without scope, layers or
 * hints. Nothing here recomputes in-betweens.
 */
#include "animation/KeyframeManager.h"

#include "animation/KeyFrameUpdate.h"
#include "document/BroadcastCodes.h"
#include "document/KeyCamera.h"
#include "document/KeyFrameHelper.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"
#include "render/PagesEditHint.h"
#include "view/DocChangeScope.h"
#include "view/ObjectsEditHint.h"

#include <vector>

namespace {

constexpr unsigned kFrameLayerName = 805;   // "Layer 1"

// Drops the fraction rather than rounding: a 24th of a second, 41.67 ms, becomes 41.
int ToMilliseconds(double seconds) { return int(seconds * 1000.0); }

void EmptySelection(CVantilDoc& document)
{
    if (CSelection* selection = document.GetSelection())
        selection->RemoveAll();
}

void TellPages(CVantilDoc& document, int kind, int first, int count)
{
    CPagesEditHint hint(kind);
    hint.m_first = first;
    // The second number is a count of frames, not the index of the last one.
    hint.m_second = count;
    document.BroadcastHint(Broadcast::PagesEdited, &hint);
}

// The new frame's own layers give way to settings-only copies of the source's.
void TakeLayersOf(CSpread& frame, const CSpread& source)
{
    frame.RemoveAllLayers(false);
    for (const CPtr<CLayer>& layer : source.GetLayers()) {
        if (layer)
            frame.AddLayer(layer->CloneEmpty(), false);
    }
    // Set once the copied layers are in, since the index refers to them.
    frame.SetCurrentLayer(source.GetCurrentLayerIndex(), false);
}

bool IsKeyCamera(const CBaseDo& object) { return ObjectKind::Is(&object, ObjectKind::KeyCamera); }

} // namespace

CKeyframeManager::CKeyframeManager(CVantilDoc& document) : m_document(document) {}

CPtr<CSpread> CKeyframeManager::makeFrame(int index, double seconds)
{
    const CPtr<CSpread> spread = MakePtr<CSpread>(QString(), kFrameLayerName, -1);
    // Read before the insertion below: with index 0 the new spread would otherwise be its own
    // model. Without a page to copy, the new one gets an empty rectangle and keeps its own
    // margins.
    const CPtr<CSpread> model = m_document.GetSpread(0);
    const CPtr<CPage> modelPage = model ? model->GetPage(0) : nullptr;
    CPtr<CPage> page = MakePtr<CPage>(modelPage ? modelPage->GetRect() : CRect());
    if (modelPage)
        page->SetMargins(modelPage->GetMargins());
    spread->InsertPage(0, page);
    m_document.InsertSpread(index, spread);
    if (CVnDocModel* pages = m_document.GetDocModel())
        pages->SetPageCount(pages->GetPageCount() + 1);
    const int duration = ToMilliseconds(seconds);
    // The last frame carries -1 instead of a time, so on appending, the given time goes to the
    // frame that was last until now. Appending to three frames puts the time on frame 2 and -1 on
    // the new frame 3. A frame made at index 0 keeps its own time, even when it is the only one.
    if (spread->GetIndex() + 1 == m_document.GetSpreadCount() && index > 0) {
        if (const CPtr<CSpread> before = m_document.GetSpread(index - 1))
            before->SetDuration(duration);
        spread->SetDuration(-1);
    } else {
        spread->SetDuration(duration);
    }
    return spread;
}

void CKeyframeManager::CreateFrames(int index, int count, double seconds)
{
    // The index stays put, so each new frame pushes the earlier ones back. Appending two to three
    // frames: the first gets -1 at index 3, then the second takes index 3 with a real duration and
    // the -1 frame ends at 4, still last.
    for (int i = 0; i < count; ++i)
        makeFrame(index, seconds);
}

void CKeyframeManager::InsertFrames(const CPtr<CSpread>& source, int count, bool before, double seconds)
{
    if (!source || count <= 0)
        return;
    const int from = source->GetIndex();
    const CDocChangeScope scope(&m_document);
    EmptySelection(m_document);
    CObjectsEditHint added(&m_document, CObjectsEditHint::Added);
    // Before a later frame only what was already running through the source goes on.
    const bool everything = !before || from == 0;
    // Gathered once, one list per source layer in layer order, so that list j belongs to layer j
    // of each new frame.
    std::vector<std::vector<CPtr<CBaseDo>>> lists;
    for (const CPtr<CLayer>& layer : source->GetLayers()) {
        std::vector<CPtr<CBaseDo>> list;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (!object)
                continue;
            // An object that starts its run on the source frame has nothing before it to continue,
            // so it is left out of frames put before the source.
            const bool continues = KeyFrameHelper::IsObjectInRun(*object) && !KeyFrameHelper::IsFirstInRun(*object);
            if (everything || IsKeyCamera(*object) || continues)
                list.push_back(object);
        }
        lists.push_back(std::move(list));
    }
    const int position = before ? from : from + 1;
    for (int n = 0; n < count; ++n) {
        const CPtr<CSpread> frame = makeFrame(position, seconds);
        TakeLayersOf(*frame, *source);
        // The count already includes the new frame. Adding two after the last frame, only the
        // first one made is at the end when tested; the second goes in ahead of it and keeps its
        // ghosts.
        const bool edge = (before && position == 0) || (!before && position == m_document.GetSpreadCount() - 1);
        for (size_t j = 0; j < lists.size(); ++j) {
            const CPtr<CLayer> layer = frame->GetLayer(int(j));
            if (!OC_VERIFY(layer))
                continue;
            for (const CPtr<CBaseDo>& object : lists[j]) {
                // A still object becomes animated here, the source object itself being changed.
                // The id must exist first because the run is built on it, and the run must exist
                // before cloning because the ghost's run is used below without a null check.
                if (!object->GetAnimationRun()) {
                    if (object->GetAnimationID() == CBaseDo::kNoId)
                        object->SetAnimationID(m_document.NextAnimationID());
                    object->SetAnimationRun(MakePtr<CAnimationRun>(object->GetAnimationID()));
                }
                const CPtr<CBaseDo> ghost = object->CloneAsGhost();
                if (!OC_VERIFY(ghost))
                    continue;
                layer->AddObject(ghost);
                ghost->SetOwners(layer.get(), nullptr);
                added.AddObject(ghost);
                ghost->GetAnimationRun()->SortKeyObjects();
                if (edge)
                    ghost->SetGhost(false);
            }
        }
    }
    TellPages(m_document, CPagesEditHint::Rebuilt, before ? from : from + 1, count);
    if (!added.IsEmpty())
        m_document.BroadcastHint(Broadcast::ObjectsEditedHint, &added);
}

void CKeyframeManager::InsertBlankFrames(int sourceIndex, int count, bool before, double seconds)
{
    const CPtr<CSpread> source = m_document.GetSpread(sourceIndex);
    if (!source || count <= 0)
        return;
    const CDocChangeScope scope(&m_document);
    EmptySelection(m_document);
    const CPtr<CBaseDo> camera = GetKeyCamera(source.get());
    for (int n = 0; n < count; ++n) {
        // The index is not advanced between rounds; the source is held by pointer, so it stays the
        // right one when frames inserted before it shift its place.
        const CPtr<CSpread> frame = makeFrame(before ? sourceIndex : sourceIndex + 1, seconds);
        TakeLayersOf(*frame, *source);
        if (!camera)
            continue;
        const CPtr<CBaseDo> ghost = camera->CloneAsGhost();
        const CPtr<CLayer> home = camera->GetLayer();
        // The camera's layer is matched by identity to find the same position in the copied
        // layers; without a match the ghost goes to layer 0.
        int layerIndex = 0;
        for (int l = 0; l < source->GetLayerCount(); ++l) {
            if (source->GetLayer(l) == home)
                layerIndex = l;
        }
        const CPtr<CLayer> layer = frame->GetLayer(layerIndex);
        if (!ghost || !OC_VERIFY(layer))
            continue;
        layer->InsertObject(ghost, 0, true);
        layer->ReattachObjects();
        if (const CPtr<CAnimationRun> run = ghost->GetAnimationRun())
            run->SortKeyObjects();
        if (sourceIndex == 0)
            ghost->SetGhost(false);
    }
    TellPages(m_document, CPagesEditHint::Rebuilt, sourceIndex, count);
}

void CKeyframeManager::RestoreFrame(int index, const CPtr<CSpread>& spread)
{
    if (!spread)
        return;
    const CDocChangeScope scope(&m_document);
    EmptySelection(m_document);
    // The spread returns with its own layers and duration; unlike makeFrame, this adjusts no
    // neighbour's duration. Its layers are attached only after it is back in the document.
    m_document.InsertSpread(index, spread);
    spread->AttachLayers();
    if (CVnDocModel* pages = m_document.GetDocModel())
        pages->SetPageCount(pages->GetPageCount() + 1);
    TellPages(m_document, CPagesEditHint::Rebuilt, index, 1);
}

void CKeyframeManager::DeleteFrames(int first, int count)
{
    // Clamps the range to the frames there are: with 10 frames, first 8 and count 5 give last 10,
    // so two go. Later steps use last - first, not count. A zero or negative count ends at the
    // check below.
    const int last = std::min(first + count, m_document.GetSpreadCount());
    if (first < 0 || first >= last)
        return;
    const CDocChangeScope scope(&m_document);
    EmptySelection(m_document);
    // Filled before the removal, while the frames can still be reached by index, and broadcast
    // only after they are gone.
    CObjectsEditHint gone(&m_document, CObjectsEditHint::LeftWithLayer);
    for (int f = first; f < last; ++f) {
        const CPtr<CSpread> frame = m_document.GetSpread(f);
        for (const CPtr<CLayer>& layer : frame->GetLayers()) {
            for (const CPtr<CBaseDo>& object : layer->GetObjects())
                gone.AddObject(object);
        }
    }
    m_document.RemoveSpreads(first, last - first);
    if (CVnDocModel* pages = m_document.GetDocModel())
        pages->SetPageCount(std::max(0, pages->GetPageCount() - (last - first)));
    TellPages(m_document, CPagesEditHint::Rebuilt, first, last - first);
    if (!gone.IsEmpty())
        m_document.BroadcastHint(Broadcast::ObjectsEditedHint, &gone);
}

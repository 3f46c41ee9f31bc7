/*
 * Searches the layers of spreads and layouts for clip frames and pictures, to collect frames that
 * can be filled, count them, choose the spreads or layouts that hold them, or list the picture
 * files in use. The walks lead down to VisitLayerContents or the object callbacks, where each
 * visitor applies its own test. Results build up in the visitor's members and are not reset
 * between walks. The counting and existence visitors look only at objects directly on a layer,
 * whereas the frame collector also lets objects pass it on to their contents.
 */
#include "commands/AutoFlowVisitors.h"

#include "assets/AssetLayout.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/Verify.h"

namespace {

CClipFrameDo* AsAutoFlowFrame(const CPtr<CBaseDo>& object) { return dynamic_cast<CClipFrameDo*>(object.get()); }

} // namespace

// ---- CAutoFlowVisitor ----

CAutoFlowVisitor::CAutoFlowVisitor() : CObjectVisitor([](const CPtr<CBaseDo>&, CObjectVisitor&) {}) {}
CAutoFlowVisitor::~CAutoFlowVisitor() = default;

void CAutoFlowVisitor::VisitLayout(CAssetLayout& layout)
{
    for (const CPtr<CSpread>& spread : layout.GetSpreads()) {
        if (!spread)
            continue;
        for (const CPtr<CLayer>& layer : spread->GetLayers()) {
            // The flag is tested before each layer, so after Stop no further layer of this or a
            // later spread is visited.
            if (IsStopped())
                return;
            VisitLayer(layer.get());
        }
    }
}

void CAutoFlowVisitor::VisitLayouts(const std::vector<CPtr<CAssetLayout>>& layouts)
{
    for (const CPtr<CAssetLayout>& layout : layouts) {
        if (layout && !IsStopped())
            VisitLayout(*layout);
    }
}

void CAutoFlowVisitor::VisitSpreadList(const std::vector<CPtr<CSpread>>& spreads) { VisitSpreads(spreads); }

// ---- CGetAllClipFramesVisitor ----

CGetAllClipFramesVisitor::CGetAllClipFramesVisitor(bool replace, bool placeholders)
    : m_replace(replace), m_placeholders(placeholders)
{
}

CGetAllClipFramesVisitor::~CGetAllClipFramesVisitor() = default;

void CGetAllClipFramesVisitor::VisitLayerContents(CLayer* layer)
{
    if (!OC_VERIFY(layer))
        return;
    for (int i = 0; i < layer->GetObjectCount() && !IsStopped(); ++i) {
        if (const CPtr<CBaseDo> object = layer->GetObject(i))
            object->Accept(*this);
    }
}

void CGetAllClipFramesVisitor::VisitChildren(CDoContainer* container)
{
    // The search does not go inside a clip frame, so a frame nested in another one is not
    // collected.
    if (dynamic_cast<CClipFrameDo*>(container))
        return;
    CAutoFlowVisitor::VisitChildren(container);
}

void CGetAllClipFramesVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    CClipFrameDo* frame = AsAutoFlowFrame(object);
    if (!frame)
        return;
    // An empty frame is always taken. A filled one is taken when replacing, or when placeholders
    // are wanted and the user did not fill it; with both flags off it is left out.
    if (frame->GetPictureCount() == 0 || m_replace || (m_placeholders && !frame->IsUserFilled()))
        m_frames.push_back(CPtr<CClipFrameDo>(frame));
}

// ---- CAutoFlowPagesToInsertVisitor ----

CAutoFlowPagesToInsertVisitor::CAutoFlowPagesToInsertVisitor(int limit)
    : CObjectVisitor([](const CPtr<CBaseDo>&, CObjectVisitor&) {}), m_limit(limit)
{
}

CAutoFlowPagesToInsertVisitor::~CAutoFlowPagesToInsertVisitor() = default;

void CAutoFlowPagesToInsertVisitor::VisitLayerContents(CLayer* layer)
{
    if (!OC_VERIFY(layer))
        return;
    // The limit is tested before each object, so the count never passes it. With a limit of 3 and
    // two layers of two frames each, the second layer adds only one.
    for (int i = layer->GetObjectCount() - 1; i >= 0 && m_count < m_limit; --i) {
        if (AsAutoFlowFrame(layer->GetObject(i)))
            ++m_count;
    }
}

void CAutoFlowPagesToInsertVisitor::VisitChosenSpreads(const std::vector<CPtr<CSpread>>& spreads)
{
    for (const CPtr<CSpread>& spread : spreads) {
        if (m_count >= m_limit)
            return;
        if (!spread)
            continue;
        // Comparing with the earlier count shows whether this spread added a frame. With a limit
        // of 5 and spreads holding 3, 0 and 4 frames, the count goes 3, 3, 5: the first and third
        // are listed and later ones are not examined.
        const int before = m_count;
        for (const CPtr<CLayer>& layer : spread->GetLayers())
            VisitLayerContents(layer.get());
        if (m_count > before)
            m_spreads.push_back(spread);
    }
}

void CAutoFlowPagesToInsertVisitor::VisitChosenLayouts(const std::vector<CPtr<CAssetLayout>>& layouts)
{
    for (const CPtr<CAssetLayout>& layout : layouts) {
        if (m_count >= m_limit)
            return;
        if (!layout)
            continue;
        // The same test for a whole layout. Once the limit is reached the inner loops may still
        // run on, but VisitLayerContents then adds nothing.
        const int before = m_count;
        for (const CPtr<CSpread>& spread : layout->GetSpreads()) {
            if (!spread)
                continue;
            for (const CPtr<CLayer>& layer : spread->GetLayers())
                VisitLayerContents(layer.get());
        }
        if (m_count > before)
            m_layouts.push_back(layout);
    }
}

// ---- Existence and count ----

void CClipFrameExistenceVisitor::VisitLayerContents(CLayer* layer)
{
    if (!OC_VERIFY(layer))
        return;
    for (int i = layer->GetObjectCount() - 1; i >= 0; --i) {
        if (AsAutoFlowFrame(layer->GetObject(i))) {
            m_found = true;
            // One frame settles the question, so Stop spares the walk the remaining layers.
            Stop();
            return;
        }
    }
}

void CAutoFlowClipFrameCountVisitor::VisitLayerContents(CLayer* layer)
{
    if (!OC_VERIFY(layer))
        return;
    // This count has no limit, and a frame inside a container is not included.
    for (int i = 0; i < layer->GetObjectCount(); ++i) {
        if (AsAutoFlowFrame(layer->GetObject(i)))
            ++m_count;
    }
}

// ---- CUsedPhotoPathVisitor ----

void CUsedPhotoPathVisitor::VisitChildren(CDoContainer* container)
{
    // The base walk is skipped for a clip frame, so its picture goes to the framed list and does
    // not turn up among the loose ones as well.
    auto* frame = dynamic_cast<CClipFrameDo*>(container);
    if (!frame) {
        CAutoFlowVisitor::VisitChildren(container);
        return;
    }
    const CPtr<CNewBitmapDo> picture = frame->GetPicture();
    // A frame without a picture, or a picture without a resource, adds no path.
    if (const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr)
        m_framedPaths.push_back(resource->GetFileName());
}

void CUsedPhotoPathVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get());
    // A clip frame is turned away even if it also casts to CNewBitmapDo, because VisitChildren
    // deals with it.
    if (!picture || AsAutoFlowFrame(object))
        return;
    // Paths are not compared, so a file used by two loose pictures is listed twice.
    if (const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource())
        m_loosePaths.push_back(resource->GetFileName());
}

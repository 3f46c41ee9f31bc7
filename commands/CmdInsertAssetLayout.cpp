#include "commands/CmdInsertAssetLayout.h"

#include "assets/AssetLayout.h"
#include "commands/CmdAutoFlow.h"
#include "commands/CmdObjectInsert.h"
#include "commands/InsertLayerCommand.h"
#include "commands/LayoutPlacement.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "view/SelectionDelete.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kInsertLayoutText = 1218;   // "Insert Bravane Layout"

// Gives the layer the settings held by source, keeping its own name and its place in spread.
void TakeLayerSettings(CLayer& layer, const CLayer& source, CSpread& spread)
{
    layer.CopyFrom(source, true);
    layer.SetSpread(&spread);
}

} // namespace

CCmdInsertAssetLayout::CCmdInsertAssetLayout(CVantilDoc* document, const CPtr<CSpread>& spread, int pageIndex,
                                             const CPtr<CAssetLayout>& layout)
    : m_document(document), m_spread(spread), m_pageIndex(pageIndex), m_layout(layout)
{
}

CCmdInsertAssetLayout::~CCmdInsertAssetLayout() = default;

QString CCmdInsertAssetLayout::GetDescription(int) const { return LoadResString(kInsertLayoutText); }
bool CCmdInsertAssetLayout::CanUndo() const { return true; }
bool CCmdInsertAssetLayout::CanClone() const { return false; }
CPtr<OCCmd> CCmdInsertAssetLayout::Clone() const { return nullptr; }

bool CCmdInsertAssetLayout::HasPage() const
{
    return m_spread && m_pageIndex >= 0 && m_pageIndex < m_spread->GetPageCount();
}

bool CCmdInsertAssetLayout::BaseDo(IOCCmdTarget*)
{
    if (!OC_VERIFY(m_document && m_spread))
        return false;
    m_subCommands.clear();
    m_changedLayers.clear();
    m_autoFlow = nullptr;
    m_currentsBefore = LayoutPlacement::GetCurrentLayers(*m_document);

    m_document->BroadcastHint(Broadcast::SelectionChanging);
    if (CSelection* selection = m_document->GetSelection())
        selection->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);

    PhotoList photos;
    if (HasPage())
        photos = CollectUserPhotos(DeletePageContent());
    InsertLayout();
    if (HasPage())
        ReflowPhotos(photos);
    m_currentsAfter = LayoutPlacement::GetCurrentLayers(*m_document);
    return true;
}

CCmdInsertAssetLayout::FrameList CCmdInsertAssetLayout::DeletePageContent()
{
    const CRect page = m_spread->GetPageRect(m_pageIndex);
    CSelection onPage(m_document);
    FrameList frames;
    for (const CPtr<CLayer>& layer : m_spread->GetLayers()) {
        if (!layer)
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (!object || !object->CentreLiesIn(page, 0))
                continue;
            onPage.AddObject(object, m_spread.get());
            if (auto* frame = dynamic_cast<CClipFrameDo*>(object.get()))
                frames.push_back(CPtr<CClipFrameDo>(frame));
        }
    }
    DeleteSelected(onPage);
    return frames;
}

CCmdInsertAssetLayout::PhotoList CCmdInsertAssetLayout::CollectUserPhotos(const FrameList& frames) const
{
    PhotoList photos;
    for (const CPtr<CClipFrameDo>& frame : frames) {
        if (!frame->IsUserFilled())
            continue;
        const CPtr<CBaseDo> picture = frame->GetPictureObject();
        const auto* bitmap = dynamic_cast<const CNewBitmapDo*>(picture.get());
        if (CPtr<OrvexGDI::BitmapResource> resource = bitmap ? bitmap->GetBitmapResource() : nullptr)
            photos.push_back(resource);
    }
    return photos;
}

void CCmdInsertAssetLayout::GetNeighbourPageRects(CRect& before, CRect& after) const
{
    before = CRect();
    after = CRect();
    if (!m_spread)
        return;
    if (m_pageIndex - 1 >= 0)
        before = m_spread->GetPageRect(m_pageIndex - 1);
    if (m_pageIndex + 1 < m_spread->GetPageCount())
        after = m_spread->GetPageRect(m_pageIndex + 1);
}

void CCmdInsertAssetLayout::ClipToPage(std::vector<CPtr<CBaseDo>>& copies) const
{
    CRect before;
    CRect after;
    GetNeighbourPageRects(before, after);
    const CRect page = m_spread->GetPageRect(m_pageIndex);
    for (CPtr<CBaseDo>& copy : copies) {
        copy->UpdateCachedGeometry();
        const CRect render = copy->GetRenderBounds();
        const bool reachesBefore = !before.IsRectNull() && !LayoutPlacement::Intersection(render, before).IsRectNull();
        const bool reachesAfter = !after.IsRectNull() && !LayoutPlacement::Intersection(render, after).IsRectNull();
        if (reachesBefore || reachesAfter)
            copy = LayoutPlacement::ClipToRect(copy, LayoutPlacement::Intersection(page, render));
    }
}

void CCmdInsertAssetLayout::InsertLayout()
{
    const CPtr<CSpread> source = m_layout ? m_layout->GetSpread(0) : nullptr;
    if (!source)
        return;
    const std::vector<CPtr<CLayer>> layers = source->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const CPtr<CLayer>& layoutLayer = layers[i];
        if (!layoutLayer)
            continue;
        const bool first = i == 0;
        CPtr<CLayer> target = first ? m_spread->GetLayer(0) : m_spread->FindLayerByName(layoutLayer->GetName());
        if (target) {
            ChangedLayer changed{target, target->CloneEmpty(), nullptr};
            TakeLayerSettings(*target, *layoutLayer, *m_spread);
            changed.after = target->CloneEmpty();
            m_changedLayers.push_back(changed);
        } else {
            CViewRedrawHint stop(CViewRedrawHint::kStopRender);
            m_document->BroadcastHint(Broadcast::Redraw, &stop);
            target = layoutLayer->CloneEmpty();
            if (!target)
                continue;
            target->SetSpread(m_spread.get());
            const CPtr<InsertLayerCommand> insert = MakePtr<InsertLayerCommand>(target, m_spread.get());
            insert->BaseDo(nullptr);
            m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
        }
        if (layoutLayer->GetObjectCount() == 0)
            continue;
        // Pictures get their own copy of their resource.
        std::vector<CPtr<CBaseDo>> copies = LayoutPlacement::CopyLayerObjects(
            *layoutLayer, [](CBaseDo& object) { return object.Duplicate(true); });
        LayoutPlacement::RegisterStories(*m_document, copies);
        LayoutPlacement::FitToPage(copies, source->GetPagesRect(), m_spread->GetPageRect(m_pageIndex), first);
        ClipToPage(copies);
        const CPtr<CCmdObjectInsert> insert =
            MakePtr<CCmdObjectInsert>(m_document, m_spread.get(), target.get(), nullptr, -1, 0, QString());
        insert->AddObjects(copies);
        insert->BaseDo(nullptr);
        m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
    }
    const int current = source->GetCurrentLayerIndex();
    if (current >= 0 && current < m_spread->GetLayerCount())
        m_spread->SetCurrentLayer(current, true);
}

CCmdInsertAssetLayout::FrameList CCmdInsertAssetLayout::CollectPageFrames() const
{
    const CRect page = m_spread->GetPageRect(m_pageIndex);
    FrameList frames;
    for (const CPtr<CLayer>& layer : m_spread->GetLayers()) {
        if (!layer)
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            auto* frame = dynamic_cast<CClipFrameDo*>(object.get());
            if (!frame || !frame->CentreLiesIn(page, 0))
                continue;
            frame->SetUserFilled(false);
            frames.push_back(CPtr<CClipFrameDo>(frame));
        }
    }
    return frames;
}

void CCmdInsertAssetLayout::ReflowPhotos(const PhotoList& photos)
{
    const FrameList frames = CollectPageFrames();
    if (photos.empty())
        return;
    m_autoFlow = MakePtr<CCmdAutoFlow>(m_document);
    m_autoFlow->m_givenFrames = frames;
    m_autoFlow->m_givenPhotos = photos;
    m_autoFlow->BaseDo(nullptr);
}

bool CCmdInsertAssetLayout::Undo()
{
    if (m_autoFlow)
        m_autoFlow->Undo();
    // Newest first, so that objects leave their layers before a layer this step added leaves the spread.
    for (auto it = m_subCommands.rbegin(); it != m_subCommands.rend(); ++it)
        (*it)->Undo();
    for (auto it = m_changedLayers.rbegin(); it != m_changedLayers.rend(); ++it)
        TakeLayerSettings(*it->layer, *it->before, *m_spread);
    LayoutPlacement::RestoreCurrentLayers(*m_document, m_currentsBefore);
    return true;
}

bool CCmdInsertAssetLayout::Redo()
{
    for (const ChangedLayer& changed : m_changedLayers)
        TakeLayerSettings(*changed.layer, *changed.after, *m_spread);
    for (const CPtr<OCCmd>& command : m_subCommands)
        command->Redo();
    LayoutPlacement::RestoreCurrentLayers(*m_document, m_currentsAfter);
    if (m_autoFlow)
        m_autoFlow->Redo();
    return true;
}

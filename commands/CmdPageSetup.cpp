#include "commands/CmdPageSetup.h"

#include "document/AnimationOptions.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/CmdUndoEvent.h"
#include "commands/FitTransform.h"
#include "commands/InsertLayerCommand.h"
#include "commands/InsertPageCommand.h"
#include "commands/PageGuideSnapshot.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/ObjectsByPage.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/LayersEditHint.h"
#include "render/PagesEditHint.h"
#include "document/Selection.h"
#include "view/UndoAddPages.h"
#include "document/UndoEvent.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {
constexpr unsigned kPageSetupText = 35180;
constexpr unsigned kPageSetupBackground = 515;   // "Background"
constexpr unsigned kPageSetupFirstLayer = 805;   // "Layer 1"
constexpr int kPageSetupRedrawAll = 34;
} // namespace

CCmdPageSetup::CCmdPageSetup(CVantilDoc* document, const CVnDocModel& model, const CVnDocPrintInfo& printInfo,
                             std::unique_ptr<CVantilDoc> templateDocument)
    : PageCommand(document), m_template(std::move(templateDocument)), m_newModel(std::make_unique<CVnDocModel>(model)),
      m_newPrintInfo(printInfo.Clone())
{
}

CCmdPageSetup::~CCmdPageSetup() = default;

void CCmdPageSetup::SetAnimationOptions(const AnimationOptions& options)
{
    m_newAnimationOptions = std::make_unique<AnimationOptions>(options);
}

QString CCmdPageSetup::GetDescription(int) const { return LoadResString(kPageSetupText); }
bool CCmdPageSetup::IsEdit() const { return true; }
bool CCmdPageSetup::IsSelectOnly() const { return false; }
bool CCmdPageSetup::CanDo(IOCCmdTarget*) const { return GetDocument() && GetDocument()->GetDocModel(); }
bool CCmdPageSetup::CanUndo() const { return true; }
bool CCmdPageSetup::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdPageSetup::CanMerge(const OCCmd*) const { return false; }
bool CCmdPageSetup::CanClone() const { return false; }
CPtr<OCCmd> CCmdPageSetup::Clone() const { return nullptr; }

bool CCmdPageSetup::Do(IOCCmdTarget* target)
{
    if (!CanDo(target))
        return false;
    CVantilDoc* document = GetDocument();
    m_oldModel = std::make_unique<CVnDocModel>(*document->GetDocModel());
    m_oldPrintInfo.reset(document->GetPrintInfo()->Clone());
    if (m_newAnimationOptions)
        m_oldAnimationOptions = std::make_unique<AnimationOptions>(document->GetAnimationOptions());
    m_currentLayers.clear();
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        m_currentLayers.push_back(spread->GetCurrentLayerIndex());
    m_spreadPool = document->GetSpreads();
    ClearRecords();
    StorePages(0);
    // The first page of each spread brings the spread's own layers back rather than copies, so that steps
    // that name a layer still find it after an undo or redo; every object lives in the records from now on.
    const CVnDocModel& layout = *m_oldModel;
    for (PageRecord& record : Records()) {
        const int spreadIndex = layout.GetSpreadIdForPageId(record.pageId);
        const CPtr<CSpread> spread = document->GetSpread(spreadIndex);
        if (!spread || layout.GetFirstPageIdOfSpread(spreadIndex) != record.pageId)
            continue;
        for (size_t j = 0; j < record.layers.size() && static_cast<int>(j) < spread->GetLayerCount(); ++j)
            record.layers[j].layer = spread->GetLayer(static_cast<int>(j));
    }
    EmptyStoredPages();
    Redo();
    if (m_template)
        followTemplate();
    return true;
}

void CCmdPageSetup::keepTemplateStep(const CPtr<OCCmd>& step)
{
    if (step && step->BaseDo(nullptr))
        m_templateSteps.push_back(step);
}

void CCmdPageSetup::followTemplate()
{
    CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document->GetDocModel();
    const int wanted = m_template->GetSpreadCount();
    std::vector<QString> currentNames;
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        currentNames.push_back(spread->GetCurrentLayer() ? spread->GetCurrentLayer()->GetName() : QString());

    // Spreads the template does not have go, last first; those it has more are added.
    for (int i = document->GetSpreadCount() - 1; i >= wanted && i > 0; --i) {
        const int first = model->GetFirstPageIdOfSpread(i);
        const int count = document->GetSpread(i)->GetPageCount();
        std::unique_ptr<CUndoEvent> putBack = CUndoAddPages(document, first, count).Apply();
        m_templateSteps.push_back(MakePtr<CCmdUndoEvent>(std::move(putBack), QString(), document));
    }
    for (int i = document->GetSpreadCount(); i < wanted; ++i) {
        const bool pair = model->IsFacingPages() && (i > 0 || model->IsLeftStart());
        const int first = model->GetFirstPageIdOfSpread(i);
        if (!model->CanAddPages())
            break;
        keepTemplateStep(MakePtr<InsertPageCommand>(document, pair ? 2 : 1, first));
    }
    if (document->GetSpreadCount() == wanted) {
        for (int i = 0; i < wanted; ++i)
            followTemplateLayers(*document->GetSpread(i), *m_template->GetSpread(i));
    }

    CLayersEditHint hint(CLayersEditHint::kInserted);
    for (size_t i = 0; i < currentNames.size() && static_cast<int>(i) < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document->GetSpread(static_cast<int>(i));
        if (currentNames[i].isEmpty())
            continue;
        const CPtr<CLayer> layer = spread->FindLayerByName(currentNames[i]);
        if (!layer) {
            OC_VERIFY(!"CmdPageSetup.cpp: the current layer is gone");
            continue;
        }
        const auto& layers = spread->GetLayers();
        spread->SetCurrentLayer(static_cast<int>(std::find(layers.begin(), layers.end(), layer) - layers.begin()), true);
    }
    document->BroadcastHint(Broadcast::LayersEdited, &hint);
}

void CCmdPageSetup::followTemplateLayers(CSpread& project, const CSpread& model)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CLayer> own = project.GetLayerCount() > 0 ? project.GetLayer(0) : nullptr;
    const CPtr<CLayer> theirs = model.GetLayerCount() > 0 ? model.GetLayer(0) : nullptr;
    // An empty background takes the template's; one with content keeps it.
    if (own && theirs && own->IsEmpty() && !theirs->IsEmpty()) {
        std::vector<CPtr<CBaseDo>> copies;
        for (const CPtr<CBaseDo>& object : theirs->GetObjects()) {
            if (CPtr<CBaseDo> copy = object->Duplicate(true))
                copies.push_back(copy);
        }
        CPtr<CCmdObjectInsert> insert =
            MakePtr<CCmdObjectInsert>(document, &project, own.get(), nullptr, -1, 0, QString());
        insert->AddObjects(copies);
        keepTemplateStep(CPtr<OCCmd>(insert.get()));
    } else if (!own && theirs) {
        keepTemplateStep(MakePtr<InsertLayerCommand>(theirs->Clone(), &project));
    }

    const QString overlay = QStringLiteral("Overlay");
    const QString guides = QStringLiteral("Guides");
    for (const QString& name : {overlay, guides}) {
        const CPtr<CLayer> top = project.GetLayerCount() > 0 ? project.GetLayer(project.GetLayerCount() - 1) : nullptr;
        if (!top || top->GetName() != name)
            break;
        CPtr<CCmdRemoveLayer> remove = MakePtr<CCmdRemoveLayer>(CPtr<CSpread>(&project), document);
        remove->AddLayer(top);
        keepTemplateStep(CPtr<OCCmd>(remove.get()));
    }
    for (const QString& name : {guides, overlay}) {
        if (const CPtr<CLayer> layer = model.FindLayerByName(name))
            keepTemplateStep(MakePtr<InsertLayerCommand>(layer->Clone(), &project));
    }
}

void CCmdPageSetup::applyPageModel(const CVnDocModel& model, const CVnDocPrintInfo& printInfo)
{
    CVantilDoc* document = GetDocument();
    const int before = document->GetPageCount();
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->GetSelection()->RemoveAll();
    document->BroadcastHint(Broadcast::ObjectsEdited);
    // The spreads go before the model changes: laying the old spreads out again would move the objects that
    // the page records hold.
    document->RemoveSpreads(0, document->GetSpreadCount());
    document->ApplyDocModel(model);
    document->SetPrintInfo(printInfo);
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    int count = m_savedPageCount;
    if (count == 0)
        count = model.CanAddPages() ? std::max(before, model.GetPageCount()) : model.GetPageCount();
    document->RemoveSpreads(0, document->GetSpreadCount());
    document->SetPageCount(count);
    document->SyncPagesFromSpread(0);
    // The laid-out pages go into the spreads of the pool, which keep their own settings.
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> fresh = document->GetSpread(i);
        if (i >= static_cast<int>(m_spreadPool.size())) {
            m_spreadPool.push_back(fresh);
            continue;
        }
        const CPtr<CSpread> kept = m_spreadPool[static_cast<size_t>(i)];
        if (kept == fresh)
            continue;
        while (kept->GetPageCount() > 0)
            kept->RemovePage(0);
        for (const CPtr<CPage>& page : fresh->GetPages())
            kept->InsertPage(kept->GetPageCount(), page);
        document->RemoveSpreads(i, 1);
        document->InsertSpread(i, kept);
    }
    document->RelinkSpreads(0);
    m_savedPageCount = before;
}

std::vector<CPtr<CBaseDo>> CCmdPageSetup::placeLayer(const LayerContent& content, int pageId)
{
    CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document->GetDocModel();
    const CPtr<CSpread> spread = document->GetSpread(model->GetSpreadIdForPageId(pageId));
    if (!OC_VERIFY(spread))
        return {};
    CPtr<CLayer> target = spread->FindLayerByName(content.layer->GetName());
    if (!target) {
        // The record's own layer: the same object every time the page is placed.
        target = content.layer;
        spread->AddLayer(target, true);
    }
    for (const CPtr<CBaseDo>& object : content.objects)
        target->AddObject(object);
    return content.objects;
}

bool CCmdPageSetup::Redo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_newModel || !m_oldModel)
        return true;
    if (m_newAnimationOptions)
        document->GetAnimationOptions() = *m_newAnimationOptions;
    const int spreadsBefore = document->GetSpreadCount();
    PageGuideSnapshot guides;
    guides.Capture(*document);
    applyPageModel(*m_newModel, *m_newPrintInfo);

    const auto& records = GetPageRecords();
    const int placed = std::min(static_cast<int>(records.size()), document->GetPageCount());
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        spread->RemoveAllLayers(true);
    EmptyStoredPages();
    m_pageTransforms.clear();
    for (int i = 0; i < placed; ++i) {
        const PageRecord& record = records[static_cast<size_t>(i)];
        m_pageTransforms.emplace_back();
        const CRect from = m_oldModel->GetPageRect(i);
        const CRect to = m_newModel->GetPageRect(i);
        for (size_t j = 0; j < record.layers.size(); ++j) {
            const std::vector<CPtr<CBaseDo>> objects = placeLayer(record.layers[j], i);
            const O2DLtGeneral fit = objects.empty() ? O2DLtGeneral() : FitRectTransform(from, to, j == 0);
            for (const CPtr<CBaseDo>& object : objects)
                object->Transform(fit);
            m_pageTransforms.back().push_back(fit.GetInverse().value_or(O2DLtGeneral()));
        }
    }
    finish(spreadsBefore, guides);
    std::swap(m_newModel, m_oldModel);
    std::swap(m_newPrintInfo, m_oldPrintInfo);
    for (const CPtr<OCCmd>& step : m_templateSteps)
        step->Redo();
    return true;
}

bool CCmdPageSetup::Undo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_newModel || !m_oldModel)
        return true;
    for (auto it = m_templateSteps.rbegin(); it != m_templateSteps.rend(); ++it)
        (*it)->Undo();
    if (m_oldAnimationOptions)
        document->GetAnimationOptions() = *m_oldAnimationOptions;
    const int spreadsBefore = document->GetSpreadCount();
    PageGuideSnapshot guides;
    guides.Capture(*document);
    // After a redo the new-value fields hold the models from before it.
    applyPageModel(*m_newModel, *m_newPrintInfo);

    const auto& records = GetPageRecords();
    const int n = static_cast<int>(records.size());
    if (n < document->GetPageCount()) {
        ObjectsByPage blank;
        document->RemovePages(blank, n, document->GetPageCount() - n);
    }
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        spread->RemoveAllLayers(true);
    EmptyStoredPages();
    for (int i = 0; i < n && i < document->GetPageCount(); ++i) {
        const PageRecord& record = records[static_cast<size_t>(i)];
        for (size_t j = 0; j < record.layers.size(); ++j) {
            const std::vector<CPtr<CBaseDo>> objects = placeLayer(record.layers[j], i);
            if (static_cast<size_t>(i) >= m_pageTransforms.size() || j >= m_pageTransforms[static_cast<size_t>(i)].size())
                continue;
            for (const CPtr<CBaseDo>& object : objects)
                object->Transform(m_pageTransforms[static_cast<size_t>(i)][j]);
        }
    }
    finish(spreadsBefore, guides);
    // The spreads are the first apply's again: so are their current layers.
    for (size_t s = 0; s < m_currentLayers.size() && static_cast<int>(s) < document->GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = document->GetSpread(static_cast<int>(s));
        if (m_currentLayers[s] >= 0 && m_currentLayers[s] < spread->GetLayerCount())
            spread->SetCurrentLayer(m_currentLayers[s], false);
    }
    std::swap(m_newModel, m_oldModel);
    std::swap(m_newPrintInfo, m_oldPrintInfo);
    return true;
}

void CCmdPageSetup::finish(int spreadCountBefore, PageGuideSnapshot& guides)
{
    CVantilDoc* document = GetDocument();
    for (int s = 0; s < document->GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = document->GetSpread(s);
        if (spread->GetLayerCount() == 0) {
            // Made once per spread index and given again by later applies.
            while (static_cast<int>(m_defaultLayers.size()) <= s) {
                m_defaultLayers.push_back({MakePtr<CLayer>(LoadResString(kPageSetupBackground)),
                                           MakePtr<CLayer>(LoadResString(kPageSetupFirstLayer))});
            }
            for (const CPtr<CLayer>& layer : m_defaultLayers[static_cast<size_t>(s)])
                spread->AddLayer(layer, true);
        }
        if (!spread->GetCurrentLayer())
            spread->SetCurrentLayer(0, false);
        spread->AttachLayers();
    }
    guides.ClearCovered(*document);
    guides.Restore(*document);
    CPagesEditHint removed(CPagesEditHint::Inserted);
    removed.m_first = 0;
    removed.m_second = spreadCountBefore;
    document->BroadcastHint(Broadcast::PagesEdited, &removed);
    CPagesEditHint rebuilt(CPagesEditHint::Rebuilt);
    rebuilt.m_first = 0;
    rebuilt.m_second = document->GetSpreadCount();
    document->BroadcastHint(Broadcast::PagesEdited, &rebuilt);
    CPagesEditHint geometry(CPagesEditHint::GeometryChanged);
    document->BroadcastHint(Broadcast::PagesEdited, &geometry);
    CViewRedrawHint redraw(kPageSetupRedrawAll);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}

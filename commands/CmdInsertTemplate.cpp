#include "commands/CmdInsertTemplate.h"

#include "assets/AssetLayout.h"
#include "commands/CmdObjectInsert.h"
#include "commands/InsertLayerCommand.h"
#include "commands/LayoutPlacement.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {
constexpr unsigned kInsertTemplateText = 1218;   // "Insert Bravane Layout"
}

CCmdInsertTemplate::CCmdInsertTemplate(CVantilDoc* document, const CPtr<CAssetLayout>& templ)
    : m_document(document), m_template(templ)
{
}

CCmdInsertTemplate::~CCmdInsertTemplate() = default;

QString CCmdInsertTemplate::GetDescription(int) const { return LoadResString(kInsertTemplateText); }
bool CCmdInsertTemplate::CanUndo() const { return true; }
bool CCmdInsertTemplate::CanClone() const { return false; }
CPtr<OCCmd> CCmdInsertTemplate::Clone() const { return nullptr; }

bool CCmdInsertTemplate::BaseDo(IOCCmdTarget*)
{
    if (!OC_VERIFY(m_document))
        return false;
    m_subCommands.clear();
    m_changedLayers.clear();
    m_currentsBefore = LayoutPlacement::GetCurrentLayers(*m_document);
    m_currentsAfter = m_currentsBefore;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    if (CSelection* selection = m_document->GetSelection())
        selection->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    if (!m_template)
        return true;

    const int templateSpreads = m_template->GetSpreadCount();
    if (m_template->IsPhotobookLayout()) {
        const CDocModel* model = m_document->GetDocModel();
        const int pages = std::min(templateSpreads, m_document->GetPageCount());
        for (int i = 0; model && i < pages; ++i) {
            const int spreadIndex = model->GetSpreadIdForPageId(i);
            const CPtr<CSpread> s = spreadIndex < m_document->GetSpreadCount() ? m_document->GetSpread(spreadIndex)
                                                                               : nullptr;
            const CPtr<CSpread> t = m_template->GetSpread(i);
            if (s && t)
                InsertSpreadPage(*s, *t, i - model->GetFirstPageIdOfSpread(spreadIndex));
        }
        m_currentsAfter = LayoutPlacement::GetCurrentLayers(*m_document);
        return true;
    }
    const int spreads = std::min(templateSpreads, m_document->GetSpreadCount());
    for (int i = 0; i < spreads; ++i) {
        const CPtr<CSpread> s = m_document->GetSpread(i);
        const CPtr<CSpread> t = m_template->GetSpread(i);
        if (!s || !t)
            continue;
        const int pages = std::min(t->GetPageCount(), s->GetPageCount());
        for (int p = 0; p < pages; ++p)
            InsertSpreadPage(*s, *t, p);
    }
    m_currentsAfter = LayoutPlacement::GetCurrentLayers(*m_document);
    return true;
}

CPtr<CLayer> CCmdInsertTemplate::TargetLayer(CSpread& s, const CLayer& templateLayer)
{
    if (CPtr<CLayer> target = s.FindLayerByName(templateLayer.GetName())) {
        ChangedLayer changed{target, CPtr<CSpread>(&s), target->CloneEmpty(), nullptr};
        target->CopyFrom(templateLayer, false);
        target->SetSpread(&s);
        changed.after = target->CloneEmpty();
        m_changedLayers.push_back(changed);
        return target;
    }
    CPtr<CLayer> copy = templateLayer.CloneEmpty();
    if (!copy)
        return nullptr;
    copy->SetSpread(&s);
    if (m_document->IsCommandOpen()) {
        // Inside a group the layer is a step of this command, inserted once, so that undo takes it out.
        const CPtr<InsertLayerCommand> insert = MakePtr<InsertLayerCommand>(copy, &s);
        insert->BaseDo(nullptr);
        m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
        return copy;
    }
    s.AddLayer(copy, true);
    CLayersEditHint added(CLayersEditHint::kAdded | CLayersEditHint::kInserted);
    added.AddLayer(copy);
    m_document->BroadcastHint(Broadcast::LayersEdited, &added);
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    m_document->BroadcastHint(Broadcast::Redraw, &stop);
    return copy;
}

void CCmdInsertTemplate::InsertSpreadPage(CSpread& s, CSpread& t, int p)
{
    const bool photobook = m_template->IsPhotobookLayout();
    const int referencePage = photobook ? 0 : p;
    const std::vector<CPtr<CLayer>> layers = t.GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i])
            continue;
        const CPtr<CLayer> target = TargetLayer(s, *layers[i]);
        if (!target || layers[i]->GetObjectCount() == 0)
            continue;
        std::vector<CPtr<CBaseDo>> copies =
            LayoutPlacement::CopyLayerObjects(*layers[i], [](CBaseDo& object) { return object.Clone(); });
        LayoutPlacement::RegisterStories(*m_document, copies);
        const CRect reference = t.GetPageRect(referencePage);
        std::erase_if(copies, [&reference](const CPtr<CBaseDo>& copy) { return !copy->CentreLiesIn(reference, 0); });
        if (copies.empty())
            continue;
        const CRect page = s.GetPageRect(p);
        LayoutPlacement::FitToPage(copies, photobook ? t.GetPagesRect() : t.GetPageRect(p), page, i == 0);
        for (CPtr<CBaseDo>& copy : copies) {
            copy->UpdateCachedGeometry();
            if (!copy->LiesWithin(page, 2))
                copy = LayoutPlacement::ClipToRect(copy, LayoutPlacement::Intersection(page, copy->GetRenderBounds()));
        }
        const CPtr<CCmdObjectInsert> insert =
            MakePtr<CCmdObjectInsert>(m_document, &s, target.get(), nullptr, -1, 0, QString());
        insert->AddObjects(copies);
        insert->BaseDo(nullptr);
        m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
    }
    const int current = t.GetCurrentLayerIndex();
    if (current >= 0 && current < s.GetLayerCount())
        s.SetCurrentLayer(current, true);
}

bool CCmdInsertTemplate::Undo()
{
    for (auto it = m_subCommands.rbegin(); it != m_subCommands.rend(); ++it)
        (*it)->Undo();
    for (auto it = m_changedLayers.rbegin(); it != m_changedLayers.rend(); ++it) {
        it->layer->CopyFrom(*it->before, false);
        it->layer->SetSpread(it->spread.get());
    }
    LayoutPlacement::RestoreCurrentLayers(*m_document, m_currentsBefore);
    return true;
}

bool CCmdInsertTemplate::Redo()
{
    for (const ChangedLayer& changed : m_changedLayers) {
        changed.layer->CopyFrom(*changed.after, false);
        changed.layer->SetSpread(changed.spread.get());
    }
    for (const CPtr<OCCmd>& command : m_subCommands)
        command->Redo();
    LayoutPlacement::RestoreCurrentLayers(*m_document, m_currentsAfter);
    return true;
}

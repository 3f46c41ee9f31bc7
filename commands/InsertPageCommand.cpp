/*
 * Inserts a run of blank pages and, in a facing-pages project, carries the content of the
 * displaced pages to the spreads where they now lie. Do stores and empties those pages, inserts
 * the blank ones, then puts each record back under its new page id and shifts it where its side
 * changed. Undo and redo pass a pair of events back and forth: applying one yields the other, so
 * at most one is held. Layers made during placement are merged into their namesakes before the
 * pages are removed and separated again after they return. Each direction ends by setting the
 * current layers noted for that state.
 */
#include "commands/InsertPageCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"
#include "view/UndoAddPages.h"

#include <algorithm>

namespace {
constexpr unsigned kInsertPagesText = 1565;

int pageCountOf(const CVantilDoc* document)
{
    return document ? document->GetPageCount() : 0;
}
} // namespace

InsertPageCommand::InsertPageCommand(CVantilDoc* document, int count)
    : InsertPageCommand(document, count, pageCountOf(document))
{
}

// The id is held to the range 0 to page count: with 8 pages, 12 becomes 8 and -3 becomes 0. A null
// document counts 0 pages, so the position is then 0.
InsertPageCommand::InsertPageCommand(CVantilDoc* document, int count, int pageId)
    : PageCommand(document), m_count(count),
      m_position(std::clamp(pageId, 0, pageCountOf(document)))
{
}

// The reference count starts anew instead of being copied, as the copy has its own owners. Split
// layers and noted current layers are left out too, since they describe a step the copy has not
// done.
InsertPageCommand::InsertPageCommand(const InsertPageCommand& other)
    : Kernel::CRefCount(), PageCommand(other), m_showPage(other.m_showPage), m_count(other.m_count),
      m_position(other.m_position)
{
}

// Defined here because the header only forward-declares CUndoEvent, and destroying a unique_ptr
// needs the complete type.
InsertPageCommand::~InsertPageCommand() = default;

QString InsertPageCommand::GetDescription(int) const { return LoadResString(kInsertPagesText); }
bool InsertPageCommand::IsEdit() const { return true; }
bool InsertPageCommand::CanUndo() const { return true; }
CPtr<OCCmd> InsertPageCommand::Clone() const { return MakePtr<InsertPageCommand>(*this); }

bool InsertPageCommand::CanDo(IOCCmdTarget*) const
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    // The position was clamped at construction, but the document may have lost pages since, so the
    // upper bound is tested again.
    return model && model->CanAddPages() && m_count > 0 && m_position <= document->GetPageCount();
}

bool InsertPageCommand::Do(IOCCmdTarget* target)
{
    if (!CanDo(target))
        return false;
    CVantilDoc* document = GetDocument();
    CVnDocModel* model = document->GetDocModel();
    const int oldCount = document->GetPageCount();
    // Pages appended at the end displace nothing, so content is handled only when pages follow the
    // insertion in a facing-pages project.
    const bool moveContent = m_position != oldCount && model->IsFacingPages();

    m_currentsBefore = currentLayers(*document);
    m_splitLayers.clear();
    ForgetMadeLayers();
    // Which side each later page lies on before the insertion decides the shift after it.
    std::vector<bool> wasLeft;
    // This must come before InsertPages: the records and sides refer to the old page ids.
    if (moveContent) {
        ClearRecords();
        StorePages(m_position);
        for (const PageRecord& record : GetPageRecords())
            wasLeft.push_back(model->IsLeftPage(record.pageId));
        EmptyStoredPages();
    }
    // The blank pages go in; the document lays out the spreads from there on.
    document->InsertPages(m_position, m_count);

    if (moveContent) {
        const auto& records = GetPageRecords();
        for (size_t j = 0; j < records.size(); ++j) {
            const int oldId = records[j].pageId;
            // Records may include pages ahead of the insertion, which keep their id. With position
            // 3 and count 2, page 2 stays 2 and page 3 becomes 5.
            const int newId = oldId < m_position ? oldId : oldId + m_count;
            if (!PlaceRecord(records[j], newId)) {
                // The layout made a spread for every page up to the new count, so this is a broken layout.
                OC_VERIFY(!"InsertPageCommand.cpp: a page without spread");
                continue;
            }
            if (wasLeft[j] != model->IsLeftPage(newId))
                ShiftRecord(records[j], wasLeft[j] ? 0 : 1);
        }
        ClearRecords();
        // A made layer counts as split when its spread also holds a different layer with the
        // source name. The index stays -1 and the object list empty until an undo fills them in.
        for (const MadeLayer& made : GetMadeLayers()) {
            const CPtr<CLayer> own = made.spread->FindLayerByName(made.sourceName);
            if (own && own != made.layer)
                m_splitLayers.push_back({made.spread, made.layer, own, -1, {}});
        }
        ForgetMadeLayers();
    }
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        spread->AttachLayers();
    m_currentsAfter = currentLayers(*document);

    // Three hints go out in this order; only Rebuilt carries the position and count.
    for (const int kind : {CPagesEditHint::Rebuilt, CPagesEditHint::GeometryChanged, CPagesEditHint::SpreadChanged}) {
        CPagesEditHint hint(kind);
        if (kind == CPagesEditHint::Rebuilt) {
            hint.m_first = m_position;
            hint.m_second = m_count;
        }
        document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    m_restore.reset();
    m_removal = std::make_unique<CUndoAddPages>(document, m_position, m_count);
    if (m_showPage)
        m_showPage(m_position);
    return true;
}

bool InsertPageCommand::Undo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_removal)
        return true;
    // Joining comes first, while the inserted pages are still there and the split layers sit on
    // their present spreads.
    joinSplitLayers();
    m_restore = m_removal->Apply();
    m_removal.reset();
    restoreCurrentLayers(m_currentsBefore);
    return true;
}

bool InsertPageCommand::Redo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_restore)
        return true;
    m_removal = m_restore->Apply();
    m_restore.reset();
    // Needs the restored pages, since the objects' present layers tell where each split layer
    // belongs.
    splitLayersAgain();
    restoreCurrentLayers(m_currentsAfter);
    // The first new page, as after the do step: the page after the run may not exist when it ends the project.
    if (m_showPage)
        m_showPage(m_position);
    return true;
}

InsertPageCommand::CurrentLayers InsertPageCommand::currentLayers(const CVantilDoc& document)
{
    CurrentLayers currents;
    for (const CPtr<CSpread>& spread : document.GetSpreads())
        currents.push_back(spread->GetCurrentLayerIndex());
    return currents;
}

void InsertPageCommand::restoreCurrentLayers(const CurrentLayers& currents) const
{
    const CVantilDoc* document = GetDocument();
    // Undo and redo can change the number of spreads, so both lengths bound the loop, and an index
    // the spread no longer has is skipped.
    for (size_t i = 0; i < currents.size() && static_cast<int>(i) < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document->GetSpread(static_cast<int>(i));
        if (currents[i] >= 0 && currents[i] < spread->GetLayerCount())
            spread->SetCurrentLayer(currents[i], false);
    }
}

void InsertPageCommand::joinSplitLayers()
{
    // Backwards, so that each index is noted with the later split layers already gone. For layers
    // A, X, Y with X and Y split, Y notes 2 and X notes 1; redo inserts X at 1, then Y at 2.
    for (auto it = m_splitLayers.rbegin(); it != m_splitLayers.rend(); ++it) {
        const auto& layers = it->spread->GetLayers();
        const auto at = std::find(layers.begin(), layers.end(), it->layer);
        if (at == layers.end())
            continue;
        it->index = static_cast<int>(at - layers.begin());
        // A copy of the list, because the loop takes the objects out of the layer, and redo needs
        // to know which ones to take back.
        it->objects = it->layer->GetObjects();
        for (const CPtr<CBaseDo>& object : it->objects) {
            it->layer->RemoveObject(object);
            it->own->AddObject(object);
        }
        it->spread->RemoveLayerObject(it->layer.get(), false);
    }
}

void InsertPageCommand::splitLayersAgain()
{
    for (SplitLayer& split : m_splitLayers) {
        // The pages came back with their content, perhaps on a spread made anew: the layer goes where its
        // objects are now.
        CLayer* holder = split.index >= 0 && !split.objects.empty() ? split.objects.front()->GetLayerLink() : nullptr;
        if (!holder || !holder->GetSpread())
            continue;
        split.spread = holder->GetSpread();
        // The index is capped at the layer count, as the spread may now hold fewer layers than
        // when it was noted.
        split.spread->InsertLayer(std::min(split.index, split.spread->GetLayerCount()), split.layer, false);
        split.layer->SetSpread(split.spread.get());
        for (const CPtr<CBaseDo>& object : split.objects) {
            if (CLayer* layer = object->GetLayerLink())
                layer->RemoveObject(object);
            split.layer->AddObject(object);
        }
        // The next undo notes the objects afresh; an entry it skips stays empty and is passed over
        // by the following redo.
        split.objects.clear();
    }
}

#include "document/ObjectsByPage.h"

#include "connectors/ConnectorMan.h"
#include "document/DesignGuideLayer.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Verify.h"

#include <QString>

#include <algorithm>

namespace {

// "Layer 1": the first layer of a spread made for pages that had none.
constexpr unsigned kFirstLayerNameId = 805;

// A page of the document by its id, with the spread that holds it.
struct PageAt {
    CPtr<CSpread> spread;
    CPtr<CPage> page;
};

PageAt findPage(const CVantilDoc& document, int pageId)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!model || pageId < 0 || pageId >= model->GetPageCount())
        return {};
    const int s = model->GetSpreadIdForPageId(pageId);
    const CPtr<CSpread> spread = document.GetSpread(s);
    if (!spread)
        return {};
    return {spread, spread->GetPage(pageId - model->GetFirstPageIdOfSpread(s))};
}

// Appends to target a moved copy of every top-level object of source that lies on the page, keeping connectors
// among the copies joined to the copies.
void copyLayerObjects(CSpread& sourceSpread, const CPage& page, CLayer& source, CLayer& target,
                      const O2DLtGeneral& move)
{
    // The pairing numbers go on the source objects; their copies carry them over.
    CConnectorMan::TagConnections(&source.GetObjects());
    // A snapshot: the target may be the source layer itself.
    const std::vector<CPtr<CBaseDo>> objects = source.GetObjects();
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object || !sourceSpread.IsObjectOnPage(&page, object.get()))
            continue;
        const CPtr<CBaseDo> copy = object->Duplicate(false);
        if (!copy)
            continue;
        copy->Transform(move);
        target.AddObject(copy);
        copies.push_back(copy);
    }
    // Only among the copies: objects already on the target layer (the originals among them, when the page is
    // copied within its spread) may carry the same numbers and must keep their connectors.
    CConnectorMan::RelinkTaggedConnections(copies);
    target.ReattachObjects();
}

// Adds the guides of a set of the source page, moved, to the page. They are moved before they are added: moving
// after would shift the guides the page already had as well.
void copyGuides(CPage& page, const CGuides& source, const CSize& shift)
{
    CGuides moved(source.IsVertical() ? CGuides::kVertical : CGuides::kHorizontal, 1);
    moved.GetPositions() = source.GetPositions();
    moved.Translate(shift.cx, shift.cy);
    page.CopyGuidesFrom(0, 0, moved);
}

} // namespace

void ObjectsByPage::LiftPages(const CPtr<CSpread>& spread, int index, int count)
{
    if (!OC_VERIFY(spread))
        return;
    m_savedSpreads.push_back(spread);
    for (int i = 0; i < count; ++i) {
        const CPtr<CPage> page = spread->GetPage(index);
        if (!OC_VERIFY(page))
            return;
        m_records.emplace_back(page);
        m_records.back().Collect(*spread);
        spread->RemovePage(index);
    }
}

void ObjectsByPage::LiftSpreads(CVantilDoc& document, int firstPage, int firstSpread)
{
    m_firstPage = firstPage;
    m_firstSpread = std::max(firstSpread, 0);
    const int n = document.GetSpreadCount() - m_firstSpread;
    if (n <= 0)
        return;
    m_records.reserve(m_records.size() + static_cast<size_t>(n));
    for (int i = m_firstSpread; i < document.GetSpreadCount(); ++i) {
        if (CPtr<CSpread> spread = document.GetSpread(i))
            LiftPages(spread, 0, spread->GetPageCount());
    }
    document.RemoveSpreads(m_firstSpread, n);
}

void ObjectsByPage::LiftPageRange(CVantilDoc& document, int firstPage, int count, bool includeMasterSpreads)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!OC_VERIFY(model) || count <= 0 || firstPage < 0)
        return;
    int s = model->GetSpreadIdForPageId(firstPage);
    m_firstPage = firstPage;
    m_firstSpread = s;
    m_records.reserve(m_records.size() + static_cast<size_t>(count));
    int index = firstPage - model->GetFirstPageIdOfSpread(s);
    while (count > 0) {
        const CPtr<CSpread> spread = document.GetSpread(s);
        if (!spread)
            return;
        const int lifted = spread->IsMasterSpread() && !includeMasterSpreads
                               ? 0
                               : std::min(spread->GetPageCount() - index, count);
        if (lifted > 0)
            LiftPages(spread, index, lifted);
        if (lifted > 0 && spread->GetPageCount() == 0)
            document.RemoveSpreads(s, 1);
        else
            ++s;
        count -= std::max(lifted, 0);
        index = 0;
    }
}

CPtr<CSpread> ObjectsByPage::placeSpread(CVantilDoc& document, int s)
{
    const int k = s - m_firstSpread;
    if (k >= 0 && k < static_cast<int>(m_savedSpreads.size())) {
        const CPtr<CSpread>& saved = m_savedSpreads[static_cast<size_t>(k)];
        // A spread that kept some of its pages is still in the document.
        if (document.GetSpreadIndex(saved.get()) < 0) {
            document.InsertSpread(std::min(s, document.GetSpreadCount()), saved);
            saved->SetDocument(&document);
        }
        return document.GetSpread(s);
    }
    while (s >= document.GetSpreadCount()) {
        const CPtr<CSpread> made = MakePtr<CSpread>(QString(), kFirstLayerNameId, -1);
        document.InsertSpread(document.GetSpreadCount(), made);
        made->SetDocument(&document);
        made->SetMasterSpread(document.GetMasterSpread(0).get());
    }
    return document.GetSpread(s);
}

void ObjectsByPage::PutBack(CVantilDoc& document, int count)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!OC_VERIFY(model))
        return;
    for (int i = 0; i < count; ++i) {
        const int pageId = m_firstPage + i;
        const int s = model->GetSpreadIdForPageId(pageId);
        const CPtr<CSpread> spread = s >= 0 ? placeSpread(document, s) : nullptr;
        if (!OC_VERIFY(spread))
            continue;
        const int index = std::clamp(pageId - model->GetFirstPageIdOfSpread(s), 0, spread->GetPageCount());

        // Pages that follow the place move one on, with what lies on them, so that no two pages overlap.
        ObjectsByPage following;
        const int after = spread->GetPageCount() - index;
        if (after > 0)
            following.LiftPages(spread, index, after);

        if (i < static_cast<int>(m_records.size())) {
            m_records[static_cast<size_t>(i)].PutBack(*spread, model->GetPageRect(pageId), model->GetMargins(pageId));
        } else {
            const CPtr<CPage> blank = MakePtr<CPage>(model->GetPageRect(pageId));
            blank->SetMargins(model->GetMargins(pageId));
            spread->InsertPage(spread->GetPageCount(), blank);
        }
        for (int j = 0; j < after; ++j) {
            following.m_records[static_cast<size_t>(j)].PutBack(*spread, model->GetPageRectInSpread(index + 1 + j),
                                                                 model->GetMargins(pageId + 1 + j));
        }
    }
}

void ObjectsByPage::PutBackAll(CVantilDoc& document)
{
    PutBack(document, static_cast<int>(m_records.size()));
}

void ObjectsByPage::CopyPageContents(CVantilDoc& document, int targetPage, int sourcePage)
{
    const PageAt from = findPage(document, sourcePage);
    const PageAt to = findPage(document, targetPage);
    // A page copied onto itself would double its contents and read its guides while adding to them.
    if (!OC_VERIFY(from.page && to.page && from.page != to.page))
        return;
    const CSize shift = to.page->GetRect().TopLeft() - from.page->GetRect().TopLeft();
    const O2DLtGeneral move(O2DLtTranslate(shift.cx, shift.cy));

    // Web objects belong to the spread they were made for and are not copied.
    std::vector<CPtr<CLayer>> layers = from.spread->GetLayers();
    layers.push_back(from.spread->GetDesignLayer());
    for (const CPtr<CLayer>& source : layers) {
        const CPtr<CLayer> target = source ? PageObjects::FindTargetLayer(*to.spread, *source) : nullptr;
        if (!OC_VERIFY(source && target))
            continue;
        copyLayerObjects(*from.spread, *from.page, *source, *target, move);
    }

    copyGuides(*to.page, from.page->GetVGuides(), shift);
    copyGuides(*to.page, from.page->GetHGuides(), shift);

    // A snapshot: the target may be the source spread.
    const std::vector<CPtr<CPageHint>> hints = from.spread->GetPageHints().GetHints();
    for (const CPtr<CPageHint>& hint : hints) {
        if (!hint || !from.spread->IsHintOnPage(from.page.get(), *hint))
            continue;
        const CPtr<CPageHint> copy = MakePtr<CPageHint>(*hint);
        copy->SetPosition(copy->GetPosition() + shift);
        to.spread->GetPageHints().GetHints().push_back(copy);
    }
}

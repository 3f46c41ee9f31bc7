// What printing reaches of the selection: the pages it touches and drawing it alone, back to front.
#include "document/Selection.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"

namespace {

// Pages are numbered through the document: a spread's first page id follows the pages of the spreads before it.
int FirstPageId(const CVantilDoc* document, const CSpread* spread)
{
    if (!document)
        return 0;
    int id = 0;
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> other = document->GetSpread(i);
        if (other.get() == spread)
            return id;
        id += other ? other->GetPageCount() : 0;
    }
    return 0;
}

} // namespace

std::unique_ptr<ISelection> CSelection::CloneSelection() const
{
    return std::make_unique<CSelection>(*this);
}

bool CSelection::GetPageIds(std::vector<int>& ids)
{
    ids.clear();
    if (IsEmpty() || !m_spread)
        return false;
    UpdateBounds();
    m_spread->GetPagesIntersecting(ids, m_bounds, FirstPageId(m_document, m_spread.get()));
    return !ids.empty();
}

CSelection::ObjectList CSelection::PrintOrder() const
{
    if (!m_spread || IsSortedByDepth(false))
        return m_objects;
    // Sorted once, on a copy: the depth keys of nested objects need not agree with IsSortedByDepth, so the
    // copy is drawn as sorted rather than checked again.
    CSelection sorted(*this);
    sorted.m_sortOrder = SortNone;
    sorted.SortObjects(SortDepth, false);
    return sorted.m_objects;
}

void CSelection::Render(OrvexGDI::CRenderContextStack* stack, const CSpread* spread)
{
    if (spread != m_spread.get() || IsEmpty())
        return;
    for (const CPtr<CBaseDo>& object : PrintOrder()) {
        if (object)
            object->Draw(stack);
    }
}

void CSelection::RenderInContext(OrvexGDI::RenderTargetContext* target, const CSpread* spread)
{
    if (spread != m_spread.get() || IsEmpty())
        return;
    for (const CPtr<CBaseDo>& object : PrintOrder()) {
        if (object)
            object->DrawToContext(target);
    }
}

bool CSelection::Contains(const DrawObject* object) const
{
    return IndexOf(dynamic_cast<const CBaseDo*>(object)) >= 0;
}

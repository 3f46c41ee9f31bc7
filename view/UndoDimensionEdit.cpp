/*
 * Takes a snapshot of a dimension line's points and router at construction and can compare the
 * line with it or write it back. Applying builds the opposite through the same constructor, which
 * captures the present state, and then restores. The node tool's cancel path can use the restore
 * directly, without the redraw that applying adds.
 */
#include "view/UndoDimensionEdit.h"

#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionRouter.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

CUndoDimensionEdit::CUndoDimensionEdit(CVantilDoc* document, int spreadIndex, const CPtr<CDimensionLineDo>& line)
    : CUndoEvent(document, spreadIndex), m_line(line)
{
    // Without a line or router the snapshot stays empty, and the missing router copy makes a later
    // restore do nothing.
    if (!m_line || !m_line->GetRouter())
        return;
    for (int i = 0; i < m_line->GetConnectionCount(); ++i)
        m_points.push_back({m_line->GetEndObject(i), m_line->GetConnectionId(i), m_line->GetConnectionLocation(i)});
    m_router = m_line->GetRouter()->Clone();
    m_textPoint = m_line->GetRouter()->GetTextPoint();
}

CUndoDimensionEdit::~CUndoDimensionEdit() = default;

bool CUndoDimensionEdit::IsUnchanged() const
{
    // A line that cannot be compared, or whose number of points differs, counts as changed.
    if (!m_line || !m_line->GetRouter() || m_line->GetConnectionCount() != int(m_points.size()))
        return false;
    for (int i = 0; i < int(m_points.size()); ++i) {
        const Point& point = m_points[size_t(i)];
        if (m_line->GetEndObject(i) != point.object || m_line->GetConnectionId(i) != point.connectionId
            || m_line->GetConnectionLocation(i) != point.location)
            return false;
    }
    // Of the router, just the text point is compared; other differences in it go unnoticed here.
    return m_line->GetRouter()->GetTextPoint() == m_textPoint;
}

void CUndoDimensionEdit::Restore() const
{
    if (!m_line || !m_router)
        return;
    // The router first: it sizes the records, which then take their points back.
    m_line->SetRouter(m_router->Clone());
    for (int i = 0; i < int(m_points.size()) && i < m_line->GetConnectionCount(); ++i) {
        const Point& point = m_points[size_t(i)];
        m_line->SetLocation(i, point.location);
        m_line->SetConnection(i, point.object.get(), point.connectionId);
    }
    // Comes last, so the measuring uses the full set of restored points.
    m_line->Reroute(false);
}

std::unique_ptr<CUndoEvent> CUndoDimensionEdit::Apply()
{
    // Has to be built before the restore, since construction is what records the state to return
    // to.
    auto opposite = std::make_unique<CUndoDimensionEdit>(GetDocument(), GetSpreadIndex(), m_line);
    if (!m_line)
        return opposite;
    CRect changed = m_line->GetRenderBounds();
    Restore();
    // Covers the line's old and new extent, so no remains of the former drawing are left.
    changed.UnionRect(changed, m_line->GetRenderBounds());
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetSpread();
    if (document && spread && !changed.IsRectEmpty())
        document->RedrawSpreadRects({{spread.get(), changed}});
    return opposite;
}

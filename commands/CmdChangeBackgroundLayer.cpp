/*
 * Exchanges the objects lying on one page of the spread's layer 0 with a list the command holds,
 * so doing, undoing and redoing are the same swap run again. The first swap puts in the copies
 * made by the constructor and keeps what it took out; the next puts that back and keeps the
 * copies. Doing and redoing fit the incoming objects to the page, while undo puts them in
 * untransformed.
 */
#include "commands/CmdChangeBackgroundLayer.h"

#include "commands/FitTransform.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <algorithm>

namespace {
constexpr unsigned kBackgroundChangedText = 3048;
constexpr int kPageInset = 750;

// Edges that merely touch do not count as meeting.
bool rectsMeet(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

CCmdChangeBackgroundLayer::CCmdChangeBackgroundLayer(const CPtr<CSpread>& spread, CVantilDoc* document,
                                                     const std::vector<CPtr<CBaseDo>>& assetObjects,
                                                     std::optional<CPoint> dropPoint, const O2DLtGeneral& dropTransform)
    : m_document(document), m_spread(spread), m_dropPoint(dropPoint), m_dropTransform(dropTransform)
{
    for (const CPtr<CBaseDo>& object : assetObjects) {
        if (object)
            if (CPtr<CBaseDo> copy = object->Duplicate(true))
                m_objects.push_back(copy);
    }
}

QString CCmdChangeBackgroundLayer::GetDescription(int) const { return LoadResString(kBackgroundChangedText); }

bool CCmdChangeBackgroundLayer::BaseDo(IOCCmdTarget*)
{
    swap(true);
    return true;
}

bool CCmdChangeBackgroundLayer::Redo()
{
    swap(true);
    return true;
}

bool CCmdChangeBackgroundLayer::Undo()
{
    swap(false);
    return true;
}

void CCmdChangeBackgroundLayer::swap(bool fit)
{
    if (!m_document || !m_spread || m_spread->GetLayerCount() == 0)
        return;
    const CPtr<CLayer> background = m_spread->GetLayer(0);
    if (!m_document->GetSelection()->IsEmpty()) {
        m_document->BroadcastHint(Broadcast::SelectionChanging);
        m_document->GetSelection()->RemoveAll();
        m_document->BroadcastHint(Broadcast::SelectionChanged);
    }
    // The page is settled in the first swap and kept, so that undo and redo work on the page that
    // was changed. A drop point that hits no page leaves page 0.
    if (m_pageIndex < 0) {
        m_pageIndex = 0;
        if (m_dropPoint) {
            O2DDblPoint mapped(m_dropPoint->x, m_dropPoint->y);
            m_dropTransform.ApplyTo(mapped);
            for (int i = 0; i < m_spread->GetPageCount(); ++i) {
                if (m_spread->GetPageRect(i).PtInRect(CPoint(static_cast<LONG>(mapped.x), static_cast<LONG>(mapped.y))))
                    m_pageIndex = i;
            }
        }
    }
    const CRect page = m_spread->GetPageRect(m_pageIndex);
    // An object that reaches no more than 750 units into the page from outside, as one from a
    // neighbouring page may, stays where it is.
    CRect inner = page;
    inner.InflateRect(-kPageInset, -kPageInset);

    std::vector<CPtr<CBaseDo>> taken;
    std::vector<int> takenFrom;
    const std::vector<CPtr<CBaseDo>> current = background->GetObjects();
    // Walking from the top down keeps the indexes still to be visited valid after a removal.
    // Putting each find at the front leaves both lists in ascending order, which the insertion
    // below needs.
    for (int i = static_cast<int>(current.size()); i-- > 0;) {
        if (!rectsMeet(current[static_cast<size_t>(i)]->GetRenderBounds(), inner))
            continue;
        taken.insert(taken.begin(), current[static_cast<size_t>(i)]);
        takenFrom.insert(takenFrom.begin(), i);
        background->RemoveObjectAt(i, true);
    }

    CRect bounds;
    for (const CPtr<CBaseDo>& object : m_objects)
        bounds = UnionOf(bounds, object->GetBounds(), UnionSkips::Null);
    const O2DLtGeneral transform =
        fit && bounds.Width() > 0 && bounds.Height() > 0 ? FitRectTransform(bounds, page, true) : O2DLtGeneral();
    // Objects that came off this layer go back to their places, lowest first; the asset's go on top.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const CPtr<CBaseDo>& object = m_objects[i];
        object->Transform(transform);
        // For a layer A, X, B that gave up A and B, the places are 0 and 2. With X left, A goes in
        // at 0; 2 then equals the count, so B is added at the end and the old order is back.
        const int at = i < m_places.size() ? m_places[i] : -1;
        if (at < 0 || at >= background->GetObjectCount())
            background->AddObject(object);
        else
            background->InsertObject(object, at, true);
    }
    m_objects = taken;
    m_places = takenFrom;
    m_document->BroadcastHint(Broadcast::BackgroundLayerChanged);
}

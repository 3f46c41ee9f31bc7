/*
 * Implements a rectangular draw object and a two-spread document for tests. Hit testing, outlines,
 * curves and cached bounds start from one page rectangle, computed from the stored box and two
 * transforms, so they agree on where the object lies. Changing the local transform drops the
 * cached geometry, and copying carries the box, fill flag, kind and local transform. The document
 * fixture creates its spreads on construction and puts new boxes on a spread's current layer.
 */
#include "SelectionTestSupport.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

const bool s_registered = OCObjectFactory::Register(QStringLiteral("CSelTestBox"),
                                                    []() -> OCObject* { return new CSelTestBox; });

} // namespace

QString CSelTestBox::GetRuntimeClassName() const
{
    return m_kind.isEmpty() ? QStringLiteral("CSelTestBox") : m_kind;
}

std::vector<const CSelTestBox*>& CSelTestBox::DrawLog()
{
    static std::vector<const CSelTestBox*> log;
    return log;
}

void CSelTestBox::SetLocalTransform(const O2DLtGeneral& t)
{
    m_local = t;
    InvalidateCachedGeometry();
}

CRect CSelTestBox::PageRect() const
{
    // The object's own transform goes first and the local one second. The result stays a CRect, so
    // a rotated box is represented by an upright rectangle.
    CRect r = m_box;
    GetTransform().ApplyToMaxRect(r);
    m_local.ApplyToMaxRect(r);
    return r;
}

bool CSelTestBox::HitTest(const CPoint& point, int tolerance, bool, bool, bool forceInterior)
{
    CRect outer = PageRect();
    outer.InflateRect(tolerance, tolerance);
    if (!outer.PtInRect(point))
        return false;
    if (m_filled || forceInterior)
        return true;
    // Unfilled: only the edge band counts.
    CRect inner = PageRect();
    // For a box from 0 to 100 and a tolerance of 2, the outer rectangle is -2 to 102 and the inner
    // one 3 to 97, so x = 2 hits and x = 3 misses.
    inner.InflateRect(-tolerance - 1, -tolerance - 1);
    return !inner.PtInRect(point);
}

void CSelTestBox::GetFlatOutline(O2DOutline& outline, int)
{
    outline.AddRect(PageRect());
}

void CSelTestBox::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyCurve rect;
    rect.AddRect(PageRect());
    curves.Add(rect);
}

void CSelTestBox::RecalcBounds()
{
    const CRect r = PageRect();
    SetCachedRect(0, r);
    // Slot 0 keeps the exact rectangle; slots 1 and 2 get it grown by 5 on each side, so 0 to 100
    // becomes -5 to 105.
    CRect visual = r;
    visual.InflateRect(5, 5);
    SetCachedRect(1, visual);
    SetCachedRect(2, visual);
}

void CSelTestBox::CopyFrom(CBaseDo* other)
{
    CBaseDo::CopyFrom(other);
    // A source of another class passes on its base part alone. The discard count is left out, so
    // it stays a tally of this object's own calls.
    if (const auto* source = dynamic_cast<const CSelTestBox*>(other)) {
        m_box = source->m_box;
        m_filled = source->m_filled;
        m_kind = source->m_kind;
        m_local = source->m_local;
    }
}

bool CSelTestBox::GetProperties(IClassProperty* node)
{
    if (!CBaseDo::GetProperties(node))
        return false;
    node->PutValue("Box", CVariant(static_cast<const RECT&>(m_box)));
    return true;
}

bool CSelTestBox::SetProperties(IClassProperty* node)
{
    if (!CBaseDo::SetProperties(node))
        return false;
    CVariant value;
    if (node->GetValue("Box", value)) {
        // A missing or unconvertible value keeps the present box, and r starts zeroed so it is
        // never read uninitialised.
        RECT r{};
        if (value.ToRect(r))
            m_box = r;
    }
    return true;
}

void CSelTestBox::DiscardFreezeCache()
{
    ++m_discards;
    CBaseDo::DiscardFreezeCache();
}

CPtr<CSelTestBox> MakeBox(int left, int top, int right, int bottom, bool filled)
{
    return MakePtr<CSelTestBox>(CRect(left, top, right, bottom), filled);
}

SelectionDoc::SelectionDoc()
{
    for (int i = 0; i < 2; ++i) {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(i, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
    }
}

SelectionDoc::~SelectionDoc() = default;

CPtr<CSelTestBox> SelectionDoc::AddBox(const CRect& box, int spreadIndex)
{
    CPtr<CSelTestBox> object = MakePtr<CSelTestBox>(box);
    Spread(spreadIndex).GetCurrentLayer()->AddObject(CPtr<CBaseDo>(object.get()));
    return object;
}

#include "platform/geom/O2DPolyPolyCurve.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

O2DPolyPolyCurve::O2DPolyPolyCurve() = default;
O2DPolyPolyCurve::~O2DPolyPolyCurve() = default;
O2DPolyPolyCurve::O2DPolyPolyCurve(O2DPolyPolyCurve&&) noexcept = default;
O2DPolyPolyCurve& O2DPolyPolyCurve::operator=(O2DPolyPolyCurve&&) noexcept = default;

O2DPolyPolyCurve::O2DPolyPolyCurve(const O2DPolyPolyCurve& other)
{
    for (const auto& item : other.m_items)
        Add(*item);
}

O2DPolyPolyCurve& O2DPolyPolyCurve::operator=(const O2DPolyPolyCurve& other)
{
    if (this != &other) {
        O2DPolyPolyCurve copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void O2DPolyPolyCurve::Add(O2DPolyCurve* curves)
{
    if (OC_VERIFY(curves))
        m_items.emplace_back(curves);
}

void O2DPolyPolyCurve::Add(const O2DPolyCurve& curves) { m_items.push_back(MakePtr<O2DPolyCurve>(curves)); }

void O2DPolyPolyCurve::AppendPilfer(O2DPolyPolyCurve& from)
{
    if (&from == this)
        return;
    std::move(from.m_items.begin(), from.m_items.end(), std::back_inserter(m_items));
    from.m_items.clear();
}

void O2DPolyPolyCurve::DeleteAll() { m_items.clear(); }

O2DPolyCurve& O2DPolyPolyCurve::GetAt(int i)
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("O2DPolyPolyCurve::GetAt");
    return *m_items[static_cast<size_t>(i)];
}

const O2DPolyCurve& O2DPolyPolyCurve::GetAt(int i) const { return const_cast<O2DPolyPolyCurve*>(this)->GetAt(i); }

CRect O2DPolyPolyCurve::GetBBox() const
{
    CRect box;
    bool any = false;
    for (const auto& item : m_items) {
        bool hasPoints = false;
        for (int i = 0; i < item->GetSize(); ++i)
            hasPoints = hasPoints || item->GetAt(i).GetPointCount() > 0;
        if (!hasPoints)
            continue;
        const CRect r = item->GetBBox();
        box = any ? CRect(std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                          std::max(box.bottom, r.bottom))
                  : r;
        any = true;
    }
    return box;
}

void O2DPolyPolyCurve::Transform(const O2DLtBase& t) { t.ApplyTo(*this); }

void O2DPolyPolyCurve::ExpandAdaptive(O2DOutline& out, int tol) const
{
    for (const auto& item : m_items) {
        auto polygons = std::make_unique<O2DPolyPolygon>();
        item->ExpandAdaptive(*polygons, tol);
        const bool closed = polygons->IsClosed();
        out.Add(polygons.release(), closed);
    }
}

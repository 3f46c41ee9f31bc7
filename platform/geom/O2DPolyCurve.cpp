#include "platform/geom/O2DPolyCurve.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/geom/detail/NodeList.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

OC_IMPLEMENT_DYNCREATE(O2DPolyCurve, "O2DPolyCurve")

namespace {

CRect unite(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

O2DPolyCurve::O2DPolyCurve() = default;
O2DPolyCurve::~O2DPolyCurve() = default;

O2DPolyCurve::O2DPolyCurve(const O2DPolyCurve& other) : IPropHandler(other), Kernel::CRefCount(other), OCObject(other)
{
    for (const auto& c : other.m_curves)
        Add(*c);
}

O2DPolyCurve& O2DPolyCurve::operator=(const O2DPolyCurve& other)
{
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<O2DCurve>> copies;
    for (const auto& c : other.m_curves)
        copies.push_back(c->Clone());
    m_curves = std::move(copies);
    return *this;
}

void O2DPolyCurve::Add(O2DCurve* curve)
{
    if (OC_VERIFY(curve))
        m_curves.emplace_back(curve);
}

void O2DPolyCurve::Add(const O2DCurve& curve) { m_curves.push_back(curve.Clone()); }

void O2DPolyCurve::InsertAt(int i, O2DCurve* curve)
{
    std::unique_ptr<O2DCurve> owned(curve);
    if (i < 0 || i > GetSize())
        throw std::out_of_range("O2DPolyCurve::InsertAt");
    if (OC_VERIFY(owned))
        m_curves.insert(m_curves.begin() + i, std::move(owned));
}

void O2DPolyCurve::RemoveAt(int i)
{
    GetAt(i);
    m_curves.erase(m_curves.begin() + i);
}

void O2DPolyCurve::DeleteAll() { m_curves.clear(); }

void O2DPolyCurve::AddCurves(const O2DPolyPolygon& polygons)
{
    for (int i = 0; i < polygons.GetPolyCount(); ++i) {
        auto curve = std::make_unique<O2DCurve>();
        curve->AddPolyline(polygons.GetPolyAt(i));
        if (polygons.IsClosed())
            curve->AddClose();
        m_curves.push_back(std::move(curve));
    }
}

void O2DPolyCurve::AddRect(const CRect& r) { m_curves.push_back(std::make_unique<O2DCurve>(r)); }

O2DCurve& O2DPolyCurve::GetAt(int i)
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("O2DPolyCurve::GetAt");
    return *m_curves[static_cast<size_t>(i)];
}

const O2DCurve& O2DPolyCurve::GetAt(int i) const { return const_cast<O2DPolyCurve*>(this)->GetAt(i); }

bool O2DPolyCurve::IsClosed() const { return !m_curves.empty() && m_curves.front()->IsClosed(); }

CRect O2DPolyCurve::GetBBox() const
{
    CRect box;
    bool any = false;
    for (const auto& c : m_curves) {
        if (c->GetPointCount() == 0)
            continue;
        box = any ? unite(box, c->GetBBox()) : c->GetBBox();
        any = true;
    }
    return box;
}

void O2DPolyCurve::Transform(const O2DLtBase& t) { t.ApplyTo(*this); }

void O2DPolyCurve::Reverse()
{
    for (auto& c : m_curves)
        c->Reverse();
}

bool O2DPolyCurve::GetStraightBBox(CRect& box) const
{
    // The box is kept in locals, which the points cannot alias, so that the loop over them stays in registers;
    // it is handed back as far as it got, as before, when a curve is found not straight.
    bool any = false;
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    const auto give = [&](bool straight) {
        box = any ? CRect(left, top, right, bottom) : CRect();
        return straight;
    };
    for (const auto& c : m_curves) {
        const std::vector<CPoint>& points = c->GetPoints();
        const std::vector<std::uint8_t>& types = c->GetTypes();
        if (points.size() != types.size())
            return give(false);
        for (size_t k = 0; k < points.size(); ++k) {
            if (Orvex2D::detail::Kind(types[k]) != Orvex2D::detail::kNode) {
                any = any || k > 0;
                return give(false);
            }
            const CPoint& p = points[k];
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        any = any || !points.empty();
    }
    return give(true);
}

void O2DPolyCurve::ExpandAdaptive(O2DPolyPolygon& out, int tol) const { ExpandApp(out, tol, 0, 16); }

void O2DPolyCurve::ExpandApp(O2DPolyPolygon& out, int tol, int, int maxDepth) const
{
    for (const auto& c : m_curves) {
        O2DArrayPoint contour;
        c->ExpandAdaptive(contour, tol < 0 ? 1 : tol, maxDepth);
        out.AddPolygon(contour);
    }
    out.SetClosed(IsClosed());
}

void O2DPolyCurve::ExpandToDevice(O2DPolyPolygon& out, int tol) const { ExpandAdaptive(out, std::max(tol, 1)); }

int O2DPolyCurve::Intersect(const O2DStraightLine& line, std::vector<O2DDblPoint>& out, int tol) const
{
    out.clear();
    for (const auto& c : m_curves) {
        O2DArrayPoint flat;
        c->ExpandAdaptive(flat, tol);
        bool haveLast = false;
        O2DDblPoint last;
        for (int i = 0; i + 1 < flat.GetSize(); ++i) {
            O2DStraightLine edge;
            edge.SetFinite(flat[i], flat[i + 1]);
            O2DDblPoint at;
            if (!edge.Intersect(line, at, 1e-9))
                continue;
            // A crossing through a vertex is found on both of its edges.
            if (haveLast && at.Distance(last) < 1e-6)
                continue;
            out.push_back(at);
            last = at;
            haveLast = true;
        }
    }
    return static_cast<int>(out.size());
}

bool O2DPolyCurve::GetProperties(IClassProperty* node)
{
    if (!node || !Kernel::CRefCount::GetProperties(node))
        return false;
    for (const auto& c : m_curves)
        c->GetProperties(node->PutChild(QLatin1StringView(IClassProperty::ITEM_TAG)));
    return true;
}

bool O2DPolyCurve::SetProperties(IClassProperty* node)
{
    if (!node || !Kernel::CRefCount::SetProperties(node))
        return false;
    std::vector<IClassProperty*> items;
    node->GetItems(QLatin1StringView(IClassProperty::ITEM_TAG), items);
    std::vector<std::unique_ptr<O2DCurve>> read;
    for (IClassProperty* item : items) {
        auto curve = std::make_unique<O2DCurve>();
        // The curve reports its own failure.
        if (!curve->SetProperties(item))
            return false;
        read.push_back(std::move(curve));
    }
    m_curves = std::move(read);
    return true;
}

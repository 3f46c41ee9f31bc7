#include "platform/geom/O2DOutline.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Persist.h"
#include "platform/geom/detail/Polygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <stdexcept>

OC_IMPLEMENT_DYNCREATE(O2DOutline, "O2DOutline")

using namespace Orvex2D::detail;

namespace {

// The edges of one contour: a closed contour gets its closing edge, a single point is a zero-length edge.
struct Contour {
    const CPoint* pts = nullptr;
    size_t n = 0;
    bool closed = false;
    CRect box;

    size_t EdgeCount() const
    {
        if (n <= 1)
            return n;
        return closed ? n : n - 1;
    }
    const CPoint& EdgeStart(size_t i) const { return pts[i]; }
    const CPoint& EdgeEnd(size_t i) const { return n == 1 ? pts[0] : pts[(i + 1) % n]; }
};

std::vector<Contour> contoursOf(const O2DPolyPolygon& set)
{
    std::vector<Contour> out;
    size_t start = 0;
    for (int c : set.GetCounts()) {
        Contour k{set.GetData().data() + start, static_cast<size_t>(c), set.IsClosed(), {}};
        start += c;
        if (c == 0)
            continue;
        k.box = CRect(k.pts[0], k.pts[0]);
        for (size_t i = 0; i < k.n; ++i) {
            k.box.left = std::min(k.box.left, k.pts[i].x);
            k.box.top = std::min(k.box.top, k.pts[i].y);
            k.box.right = std::max(k.box.right, k.pts[i].x);
            k.box.bottom = std::max(k.box.bottom, k.pts[i].y);
        }
        out.push_back(k);
    }
    return out;
}

bool edgesTouch(const Contour& a, const Contour& b)
{
    for (size_t i = 0; i < a.EdgeCount(); ++i) {
        for (size_t j = 0; j < b.EdgeCount(); ++j) {
            if (SegmentsTouch(a.EdgeStart(i), a.EdgeEnd(i), b.EdgeStart(j), b.EdgeEnd(j)))
                return true;
        }
    }
    return false;
}

bool contoursMeet(const Contour& a, const Contour& b)
{
    if (!BoxesMeet(a.box, b.box))
        return false;
    if (edgesTouch(a, b))
        return true;
    if (a.closed && ClassifyPoint(a.pts, a.n, b.pts[0]) != PointClass::Outside)
        return true;
    return b.closed && ClassifyPoint(b.pts, b.n, a.pts[0]) != PointClass::Outside;
}

} // namespace

O2DOutline::O2DOutline() = default;
O2DOutline::~O2DOutline() = default;
O2DOutline::O2DOutline(O2DOutline&&) noexcept = default;
O2DOutline& O2DOutline::operator=(O2DOutline&&) noexcept = default;

O2DOutline::O2DOutline(const O2DOutline& other) : IPropHandler(other), OCObject(other) { Add(other); }

O2DOutline& O2DOutline::operator=(const O2DOutline& other)
{
    if (this != &other) {
        DeleteAll();
        Add(other);
    }
    return *this;
}

void O2DOutline::Add(O2DPolyPolygon* polygons, bool closed)
{
    if (!OC_VERIFY(polygons))
        return;
    polygons->SetClosed(closed);
    m_items.emplace_back(polygons);
}

void O2DOutline::Add(const O2DPolyPolygon& polygons, bool closed)
{
    auto copy = std::make_unique<O2DPolyPolygon>(polygons);
    copy->SetClosed(closed);
    m_items.push_back(std::move(copy));
}

void O2DOutline::Add(const O2DOutline& other)
{
    if (&other == this) {
        const O2DOutline copy(other);
        Add(copy);
        return;
    }
    for (const auto& item : other.m_items)
        Add(*item, item->IsClosed());
}

void O2DOutline::AddRect(const CRect& r)
{
    const O2DArrayPoint corners{
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    Add(O2DPolyPolygon(corners, true), true);
}

void O2DOutline::DeleteAll() { m_items.clear(); }

O2DPolyPolygon& O2DOutline::GetAt(int i)
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("O2DOutline::GetAt");
    return *m_items[static_cast<size_t>(i)];
}

const O2DPolyPolygon& O2DOutline::GetAt(int i) const { return const_cast<O2DOutline*>(this)->GetAt(i); }

bool O2DOutline::IsClosed(int i) const { return GetAt(i).IsClosed(); }

CRect O2DOutline::GetBBox() const
{
    CRect box;
    bool any = false;
    for (const auto& item : m_items) {
        if (item->IsEmpty())
            continue;
        const CRect r = item->GetBBox();
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool O2DOutline::Intersects(const O2DOutline& other) const
{
    for (const auto& mine : m_items) {
        const std::vector<Contour> a = contoursOf(*mine);
        for (const auto& theirs : other.m_items) {
            const std::vector<Contour> b = contoursOf(*theirs);
            for (const Contour& ca : a) {
                for (const Contour& cb : b) {
                    if (contoursMeet(ca, cb))
                        return true;
                }
            }
        }
    }
    return false;
}

bool O2DOutline::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    for (const auto& item : m_items) {
        IClassProperty* child = node->PutChild(QLatin1StringView(IClassProperty::ITEM_TAG));
        child->PutValue(u"Points", item->ToVariant());
        child->PutValue(u"Counts", CVariant(IntListToText(item->GetCounts())));
        child->PutValue(u"Closed", CVariant(item->IsClosed()));
    }
    return true;
}

bool O2DOutline::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    std::vector<IClassProperty*> items;
    node->GetItems(QLatin1StringView(IClassProperty::ITEM_TAG), items);
    std::vector<std::unique_ptr<O2DPolyPolygon>> read;
    for (IClassProperty* item : items) {
        auto set = std::make_unique<O2DPolyPolygon>();
        if (!ReadPolygonSet(*item, *set)) {
            node->ReportLoadError(IClassProperty::ReadFailed, nullptr);
            return false;
        }
        read.push_back(std::move(set));
    }
    m_items = std::move(read);
    return true;
}

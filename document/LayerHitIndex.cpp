/*
 * Answers which objects of a layer may lie under an area, from an R-tree of their boxes plus a
 * separate list of those that must be asked every time. A query takes the lock and, when marked
 * stale or when the list length differs, first tries refresh, which mends single tree entries, and
 * falls back on rebuild. Tree and mirrored list use the same list indexes, so both have to change
 * together.
 */
#include "document/LayerHitIndex.h"

#include "objects/BaseDo.h"
#include "objects/DoContainer.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

using HitPoint = boost::geometry::model::point<std::int64_t, 2, boost::geometry::cs::cartesian>;
using HitBox = boost::geometry::model::box<HitPoint>;
using HitValue = std::pair<HitBox, int>;   // an object's reach and its index in the layer
using HitTree = boost::geometry::index::rtree<HitValue, boost::geometry::index::rstar<16>>;

// The box needs its minimum corner first, so callers pass normalised rectangles only.
HitBox ToHitBox(const CRect& r)
{
    return HitBox(HitPoint(r.left, r.top), HitPoint(r.right, r.bottom));
}

// Both rectangles put right way round and joined: what any hit test of the object can reach.
CRect ReachOf(CRect a, CRect b)
{
    a.NormalizeRect();
    b.NormalizeRect();
    // Joined by hand so that a rectangle without width or height still counts. A flat line
    // (10,5,0,5) becomes (0,5,10,5); joined with (2,0,4,8) it gives (0,0,10,8).
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// A large list is indexed afresh rather than mended entry by entry past this share of changed objects.
constexpr std::size_t kHitIndexMendShare = 8;

} // namespace

struct CLayerHitIndex::Tree {
    HitTree rtree;
};

CLayerHitIndex::CLayerHitIndex() : m_tree(std::make_unique<Tree>()) {}

// Defined here because the unique_ptr member can only delete Tree where that type is complete.
CLayerHitIndex::~CLayerHitIndex() = default;

CLayerHitIndex::Entry CLayerHitIndex::EntryFor(CBaseDo* object)
{
    Entry entry;
    entry.object = object;
    if (!object)
        return entry;
    // For such an object the box keeps its default value, so refresh sees no change when only its
    // bounds move.
    entry.always = dynamic_cast<const CDoContainer*>(object) || object->GetTextAttsConst();
    if (!entry.always)
        entry.box = ReachOf(object->GetBounds(), object->GetRenderBounds());
    return entry;
}

void CLayerHitIndex::rebuild(const std::vector<CPtr<CBaseDo>>& objects)
{
    m_entries.clear();
    m_entries.reserve(objects.size());
    std::vector<HitValue> values;
    values.reserve(objects.size());
    for (const CPtr<CBaseDo>& object : objects) {
        m_entries.push_back(EntryFor(object.get()));
        const Entry& entry = m_entries.back();
        if (entry.object && !entry.always)
            values.emplace_back(ToHitBox(entry.box), static_cast<int>(m_entries.size() - 1));
    }
    // The packing constructor builds a tighter tree than inserting one by one.
    m_tree->rtree = HitTree(values.begin(), values.end());
}

// Finds all changes before it touches the tree, so a false return leaves the index as it was.
bool CLayerHitIndex::refresh(const std::vector<CPtr<CBaseDo>>& objects)
{
    if (objects.size() != m_entries.size())
        return false;
    std::vector<std::pair<int, Entry>> changed;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() != m_entries[i].object)
            return false;
        Entry entry = EntryFor(objects[i].get());
        const Entry& old = m_entries[i];
        if (entry.always != old.always || entry.box != old.box)
            changed.emplace_back(static_cast<int>(i), entry);
        // With 80 objects the limit is 80 / 8 + 1 = 11, so the twelfth changed object asks for a
        // rebuild.
        if (changed.size() > objects.size() / kHitIndexMendShare + 1)
            return false;
    }
    for (const auto& [index, entry] : changed) {
        Entry& old = m_entries[static_cast<std::size_t>(index)];
        // The tree removes a value only when box and index both match, so this must use the old
        // box, before the entry is overwritten below.
        if (old.object && !old.always)
            m_tree->rtree.remove(HitValue(ToHitBox(old.box), index));
        if (entry.object && !entry.always)
            m_tree->rtree.insert(HitValue(ToHitBox(entry.box), index));
        old = entry;
    }
    return true;
}

std::vector<int> CLayerHitIndex::ObjectsNear(const std::vector<CPtr<CBaseDo>>& objects, const CRect& area)
{
    const std::lock_guard lock(m_queryLock);
    // The flag is cleared before any bounds are read: a MarkStale arriving during the check sets
    // it again, and the next query checks once more.
    if (m_stale.exchange(false, std::memory_order_acq_rel) || objects.size() != m_entries.size()) {
        if (!refresh(objects))
            rebuild(objects);
        m_always.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].object && m_entries[i].always)
                m_always.push_back(static_cast<int>(i));
        }
    }

    CRect query = area;
    query.NormalizeRect();
    std::vector<HitValue> found;
    m_tree->rtree.query(boost::geometry::index::intersects(ToHitBox(query)), std::back_inserter(found));
    std::vector<int> result;
    result.reserve(found.size() + m_always.size());
    for (const HitValue& value : found)
        result.push_back(value.second);
    result.insert(result.end(), m_always.begin(), m_always.end());
    // No index occurs twice, since an entry is either in the tree or in m_always.
    std::sort(result.begin(), result.end(), std::greater<>());
    return result;
}

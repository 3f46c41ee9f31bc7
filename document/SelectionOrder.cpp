// Ordering of the selected objects: by depth, position, stacking or hierarchy.
#include "document/Selection.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <tuple>

namespace {

// Gives -1 when the object has no layer or spread, or when the spread's list lacks that layer. In
// an ascending depth sort such objects come before those on layer 0.
int LayerIndexOf(const CBaseDo& object)
{
    const CPtr<CLayer> layer = object.GetLayer();
    CSpread* spread = object.GetSpread();
    if (!layer || !spread)
        return -1;
    const auto& layers = spread->GetLayers();
    const auto it = std::find(layers.begin(), layers.end(), layer);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// Counts the steps up the parent chain: 0 for a top-level object, 2 for one inside a group that is
// itself inside a group.
int DepthOf(const CBaseDo& object)
{
    int depth = 0;
    for (CPtr<CBaseDo> parent = object.GetParent(); parent; parent = parent->GetParent())
        ++depth;
    return depth;
}

// Everything the comparisons need, read once per object before sorting, so no comparison walks
// parents or searches layers again. A null entry keeps the defaults and so still has a place in
// the order.
struct SortKey {
    CPtr<CBaseDo> object;
    int layer = -1;
    int stacking = -1;
    bool hasParent = false;
    int depth = 0;
    CRect bounds;
};

SortKey MakeKey(const CPtr<CBaseDo>& object)
{
    SortKey key;
    key.object = object;
    if (!object)
        return key;
    key.layer = LayerIndexOf(*object);
    key.stacking = object->GetZOrder();
    key.hasParent = static_cast<bool>(object->GetParent());
    key.depth = DepthOf(*object);
    key.bounds = object->GetBounds();
    return key;
}

// Two contained objects compare by stacking alone; otherwise the higher layer first, then the shallower,
// then the lower in the stack.
bool HierarchyBefore(const SortKey& a, const SortKey& b)
{
    if (a.hasParent && b.hasParent)
        return a.stacking < b.stacking;
    if (a.layer != b.layer)
        return a.layer > b.layer;
    if (a.depth != b.depth)
        return a.depth < b.depth;
    return a.stacking < b.stacking;
}

// The (layer, position) of the object's top-level ancestor, as the spread reports it.
std::pair<int, int> TopLevelPosition(const CSpread& spread, const CPtr<CBaseDo>& object)
{
    CPtr<CBaseDo> top = object ? object->GetTopParent() : CPtr<CBaseDo>();
    // Without a separate top parent the object stands for itself; a null object stays null and is
    // passed on as such.
    if (!top)
        top = object;
    int position = -1;
    const int layer = spread.GetLayerIndexOfObject(top, &position);
    return {layer, position};
}

} // namespace

void CSelection::SortObjects(int kind, bool descending)
{
    // Only the kind is compared with the recorded order, so PrintOrder sets m_sortOrder to
    // SortNone on its copy to make the sort run.
    if (!m_spread || kind == m_sortOrder)
        return;
    int applied = kind;
    if (!OC_VERIFY(kind >= SortDepth && kind <= SortHierarchy))
        applied = SortDepth;

    std::vector<SortKey> keys;
    keys.reserve(m_objects.size());
    for (const CPtr<CBaseDo>& object : m_objects)
        keys.push_back(MakeKey(object));

    // Descending swaps the arguments rather than negating the result, so equal keys still compare
    // as equal and the stable sort keeps their present order in both directions.
    auto ordered = [descending](auto less) {
        return [less, descending](const SortKey& a, const SortKey& b) {
            return descending ? less(b, a) : less(a, b);
        };
    };
    switch (applied) {
    case SortLeft:
        std::stable_sort(keys.begin(), keys.end(), ordered([](const SortKey& a, const SortKey& b) {
            return a.bounds.left < b.bounds.left;
        }));
        break;
    case SortTop:
        std::stable_sort(keys.begin(), keys.end(), ordered([](const SortKey& a, const SortKey& b) {
            return a.bounds.top < b.bounds.top;
        }));
        break;
    case SortStacking:
        std::stable_sort(keys.begin(), keys.end(), ordered([](const SortKey& a, const SortKey& b) {
            return a.stacking < b.stacking;
        }));
        break;
    case SortHierarchy:
        // HierarchyBefore is passed without the wrapper, so descending has no effect on this kind.
        std::stable_sort(keys.begin(), keys.end(), HierarchyBefore);
        break;
    default:
        // Layer decides before stacking: (0, 7) comes before (1, 2) when ascending.
        std::stable_sort(keys.begin(), keys.end(), ordered([](const SortKey& a, const SortKey& b) {
            return std::tie(a.layer, a.stacking) < std::tie(b.layer, b.stacking);
        }));
        break;
    }

    // The last-selected object stays the same object wherever it moved.
    const CPtr<CBaseDo> last = GetLastSelectedObject();
    ObjectList& list = m_objects.Edit();
    for (size_t i = 0; i < keys.size(); ++i)
        list[i] = keys[i].object;
    // m_lastSelected is an index, so it is looked up again once the list has its new order.
    if (last)
        m_lastSelected = IndexOf(last.get());
    m_sortOrder = kind;
}

// Compares neighbours by their top-level ancestors. Equal positions pass in either direction, so
// objects inside one group count as sorted whatever their order there. Fewer than two objects are
// always sorted.
bool CSelection::IsSortedByDepth(bool descending) const
{
    if (!m_spread)
        return true;
    for (size_t i = 1; i < m_objects.size(); ++i) {
        const auto before = TopLevelPosition(*m_spread, m_objects[i - 1]);
        const auto after = TopLevelPosition(*m_spread, m_objects[i]);
        if (descending ? before < after : after < before)
            return false;
    }
    return true;
}

/*
 * Walks the source objects depth first and handles each connector it meets, either as an object of
 * its own or in another object's connection list. For a connector it works out the index path of
 * the connector and of the object at each end, follows the same paths through the target list, and
 * joins the copies found there. SetConnection is called on the copied connector alone. The pairing
 * holds only while both lists have the same order and nesting, so neither may be rearranged
 * between the copying and Run.
 */
#include "objects/VReconnectGroup.h"

#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

const std::vector<CPtr<CBaseDo>>* ChildrenOf(const CPtr<CBaseDo>& object)
{
    const CPtr<CContainerDo> container = object ? object->AsContainer() : nullptr;
    return container ? &container->GetObjects() : nullptr;
}

// On true, path holds the indexes that lead to wanted; on false it is as it came, since each index
// that led nowhere is popped again. The third child of the second entry gives {1, 2}.
bool FindIn(const std::vector<CPtr<CBaseDo>>& objects, const CBaseDo* wanted, std::vector<int>& path)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        path.push_back(static_cast<int>(i));
        if (objects[i].get() == wanted)
            return true;
        if (const auto* children = ChildrenOf(objects[i]); children && FindIn(*children, wanted, path))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

CVReconnectGroup::CVReconnectGroup(const std::vector<CPtr<CBaseDo>>& target,
                                   const std::vector<CPtr<CBaseDo>>& source)
    : m_target(target), m_source(source)
{
}

void CVReconnectGroup::Run()
{
    VisitRange(m_source);
}

void CVReconnectGroup::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    // Children first: a connector inside a container is reached before the container's own connectors.
    if (const auto* children = ChildrenOf(object)) {
        // The loop runs over a copy, so its iterators stay valid even if the container's list
        // changes during the visits.
        const std::vector<CPtr<CBaseDo>> snapshot = *children;
        for (const CPtr<CBaseDo>& child : snapshot) {
            if (child)
                VisitObject(child);
        }
    }
    if (AsConnector(object.get())) {
        ReconnectCopy(object);
        return;
    }
    // A connector joined to two visited objects comes up at both of them; the repeat finds the
    // same paths and sets the same ends again.
    const DrawObjectList attached = object->GetConnections();
    for (const CPtr<CBaseDo>& connector : attached) {
        if (AsConnector(connector.get()))
            ReconnectCopy(connector);
    }
}

void CVReconnectGroup::ReconnectCopy(const CPtr<CBaseDo>& connector)
{
    const auto path = FindPath(connector.get());
    if (!path)
        return;   // a connector outside the copied set is left alone
    const CPtr<CBaseDo> copy = CounterpartAt(*path);
    IConnector* target = AsConnector(copy.get());
    const IConnector* source = AsConnector(connector.get());
    if (!target || !source)
        return;
    // Every end: an angle dimension measures three points.
    const int ends = std::min(source->GetConnectionCount(), target->GetConnectionCount());
    for (int end = 0; end < ends; ++end) {
        const CPtr<CBaseDo> endObject = source->GetEndObject(end);
        const auto endPath = endObject ? FindPath(endObject.get()) : std::nullopt;
        if (!endPath)
            continue;
        if (const CPtr<CBaseDo> endCopy = CounterpartAt(*endPath))
            target->SetConnection(end, endCopy.get(), source->GetConnectionId(end));
    }
}

std::optional<std::vector<int>> CVReconnectGroup::FindPath(const CBaseDo* object) const
{
    std::vector<int> path;
    if (!object || !FindIn(m_source, object, path))
        return std::nullopt;
    return path;
}

CPtr<CBaseDo> CVReconnectGroup::CounterpartAt(const std::vector<int>& path) const
{
    const std::vector<CPtr<CBaseDo>>* level = &m_target;
    CPtr<CBaseDo> found;
    // Path {1, 2} takes entry 1 of the target list, then child 2 of that entry. An index past the
    // end, or a step into something that is no container, gives null, and so does an empty path.
    for (int index : path) {
        if (!level || index >= static_cast<int>(level->size()))
            return nullptr;
        found = (*level)[static_cast<size_t>(index)];
        level = ChildrenOf(found);
    }
    return found;
}

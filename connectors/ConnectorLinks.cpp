/*
 * Connector attachments survive a copy as matching integers: one pass writes the same number on a
 * connector end and on the object it ends on, the other maps the numbers found on a list back to
 * objects and sends a replace event for each matched end. Both passes flatten the list in the same
 * way, and the numbers are stored on the objects themselves, so numbering has to come before the
 * copy and relinking has to be given the copies.
 */
#include "connectors/ConnectorLinks.h"

#include "connectors/ObserverReplaceHint.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kEnds = 2;

// The listed objects and, depth first, everything inside them: a connector of a copied group, or one that ends
// on an object of a copied group, is carried across the copy as well.
std::vector<CBaseDo*> WithDescendants(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::vector<CBaseDo*> all;
    std::vector<CBaseDo*> pending;
    // Pushed in reverse because the stack pops from the back: a container A holding a1 and a2,
    // followed by B, comes out as A, a1, a2, B.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        CBaseDo* object = pending.back();
        pending.pop_back();
        if (!object)
            continue;
        all.push_back(object);
        if (const CPtr<CContainerDo> container = object->AsContainer()) {
            const std::vector<CPtr<CBaseDo>> children = container->GetObjects();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.push_back(it->get());
        }
    }
    return all;
}

int EndCount(const IConnector& connector)
{
    return std::min(kEnds, connector.GetConnectionCount());
}

} // namespace

void NumberConnectorLinks(const std::vector<CPtr<CBaseDo>>* objects)
{
    if (!OC_VERIFY(objects))
        return;
    const std::vector<CBaseDo*> all = WithDescendants(*objects);
    // Emptied for the whole list before any number is given out, since an object can receive
    // numbers before its own turn in the loop below.
    for (CBaseDo* object : all)
        object->AddConnectionId(-1);
    const auto listed = [&all](const CBaseDo* object) {
        return object && std::find(all.begin(), all.end(), object) != all.end();
    };
    int next = 0;
    for (CBaseDo* object : all) {
        IConnector* connector = AsConnector(object);
        if (!connector)
            continue;
        // Both ends are reset even on a connector with fewer connections, because relinking reads
        // both.
        for (int end = 0; end < kEnds; ++end)
            connector->SetEndLinkNumber(end, -1);
        for (int end = 0; end < EndCount(*connector); ++end) {
            const CPtr<CBaseDo> endObject = connector->GetEndObject(end);
            if (!listed(endObject.get()))
                continue;
            // An object collects one number per attached end: with connectors A to B and B to C, A
            // gets 0, B gets 1 and 2, and C gets 3.
            endObject->AddConnectionId(next);
            connector->SetEndLinkNumber(end, next);
            ++next;
        }
    }
}

void RelinkConnectors(const std::vector<CPtr<CBaseDo>>& objects)
{
    const std::vector<CBaseDo*> all = WithDescendants(objects);
    std::map<int, CBaseDo*> byNumber;
    for (CBaseDo* object : all) {
        for (int number : object->GetConnectionIds())
            byNumber[number] = object;
    }
    for (CBaseDo* object : all) {
        const IConnector* connector = AsConnector(object);
        if (!connector)
            continue;
        for (int end = 0; end < kEnds; ++end) {
            const int number = connector->GetEndLinkNumber(end);
            const auto found = number != -1 ? byNumber.find(number) : byNumber.end();
            if (found == byNumber.end())
                continue;
            CObserverReplaceHint hint{found->second, end};
            object->NotifyConnectors(ConnectorEvent::ReplaceEnd, &hint);
        }
    }
}

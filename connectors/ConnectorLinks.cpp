#include "connectors/ConnectorLinks.h"

#include "connectors/ObserverReplaceHint.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kEnds = 2;

bool IsListed(const std::vector<CPtr<CBaseDo>>& objects, const CBaseDo* object)
{
    return object && std::any_of(objects.begin(), objects.end(),
                                 [object](const CPtr<CBaseDo>& listed) { return listed.get() == object; });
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
    for (const CPtr<CBaseDo>& object : *objects) {
        if (object)
            object->AddConnectionId(-1);
    }
    int next = 0;
    for (const CPtr<CBaseDo>& object : *objects) {
        IConnector* connector = AsConnector(object.get());
        if (!connector)
            continue;
        for (int end = 0; end < kEnds; ++end)
            connector->SetEndLinkNumber(end, -1);
        for (int end = 0; end < EndCount(*connector); ++end) {
            const CPtr<CBaseDo> endObject = connector->GetEndObject(end);
            if (!IsListed(*objects, endObject.get()))
                continue;
            endObject->AddConnectionId(next);
            connector->SetEndLinkNumber(end, next);
            ++next;
        }
    }
}

void RelinkConnectors(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::map<int, CBaseDo*> byNumber;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        for (int number : object->GetConnectionIds())
            byNumber[number] = object.get();
    }
    for (const CPtr<CBaseDo>& object : objects) {
        const IConnector* connector = AsConnector(object.get());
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

/*
 * Stands between draw objects and the generic item lists, and decides when a missing list is left
 * alone and when it counts as empty.
 */
#include "objects/ObjectPropertyLists.h"

#include "objects/BaseDo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/PropertyItemList.h"

void WritePropertyList(IClassProperty* node, QAnyStringView name, const std::vector<CPtr<CBaseDo>>& objects)
{
    if (!node || (objects.empty() && !node->WritesDefaults()))
        return;
    WriteItemList(name.isEmpty() ? node : node->PutChild(name), objects);
}

bool ReadObjectArrayProperty(IClassProperty* node, QAnyStringView name, std::vector<CPtr<CBaseDo>>& objects)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    IClassProperty* list = name.isEmpty() ? node : node->GetChild(name);
    if (!list && !reset)
        return false;
    // With reset on, a missing child empties the list, yet the result is still false because
    // nothing was read.
    if (!list) {
        objects.clear();
        return false;
    }
    return ReadItemList(list, objects);
}

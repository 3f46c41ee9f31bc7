#include "objects/ObjectPropertyLists.h"

#include "objects/BaseDo.h"
#include "platform/kernel/IClassProperty.h"

void WritePropertyList(IClassProperty* node, QAnyStringView name, const std::vector<CPtr<CBaseDo>>& objects)
{
    if (!node || (objects.empty() && !node->WritesDefaults()))
        return;
    IClassProperty* list = name.isEmpty() ? node : node->PutChild(name);
    for (const CPtr<CBaseDo>& object : objects) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (object)
            item->PutObject(object.get(), object->GetOutputRuntimeClassName());
    }
}

namespace {

// The object an item names, or null after reporting why it could not be made.
CPtr<CBaseDo> CreateListElement(IClassProperty* item)
{
    if (!item)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool created = item->CreateObject(handler, error);
    auto* object = dynamic_cast<CBaseDo*>(handler);
    if (created && object)
        return CPtr<CBaseDo>(object);
    item->ReportLoadError(created ? int(IClassProperty::UnknownClass) : error, handler);
    return nullptr;
}

} // namespace

bool ReadObjectArrayProperty(IClassProperty* node, QAnyStringView name, std::vector<CPtr<CBaseDo>>& objects)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    IClassProperty* list = name.isEmpty() ? node : node->GetChild(name);
    if (!list && !reset)
        return false;
    objects.clear();
    if (!list)
        return false;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    objects.reserve(items.size());
    bool all = true;
    for (IClassProperty* item : items) {
        CPtr<CBaseDo> object = CreateListElement(item);
        all = all && object;
        objects.push_back(std::move(object));
    }
    return all;
}

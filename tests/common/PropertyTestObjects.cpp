#include "PropertyTestObjects.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace PropTest {

OC_IMPLEMENT_DYNCREATE(Shape, "PropTest::Shape")
OC_IMPLEMENT_DYNCREATE(Group, "PropTest::Group")
OC_IMPLEMENT_DYNCREATE(Picture, "PropTest::Picture")
OC_IMPLEMENT_DYNCREATE(Album, "PropTest::Album")
OC_IMPLEMENT_DYNCREATE(Broken, "PropTest::Broken")
OC_IMPLEMENT_DYNCREATE(NoHandler, "PropTest::NoHandler")

int Broken::destroyed = 0;

bool Shape::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (width != kDefaultWidth || node->WritesDefaults())
        node->PutValue("Width", CVariant(width));
    if (!label.isEmpty() || node->WritesDefaults())
        node->PutValue("Label", CVariant(label));
    if (gamma != 1.0 || node->WritesDefaults())
        node->PutValue("Gamma", CVariant(gamma));
    return true;
}

bool Shape::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    if (node->GetValue("Width", value)) {
        if (!value.ToInt32(width))
            return false;
    } else if (node->ResetsMissing()) {
        width = kDefaultWidth;
    }
    if (node->GetValue("Label", value))
        label = value.ToString();
    else if (node->ResetsMissing())
        label.clear();
    if (node->GetValue("Gamma", value)) {
        if (!value.ToDouble(gamma))
            return false;
    } else if (node->ResetsMissing()) {
        gamma = 1.0;
    }
    return true;
}

bool Group::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (items.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild("Items");
    for (const auto& item : items) {
        IClassProperty* entry = list->PutChild(IClassProperty::ITEM_TAG);
        if (item)
            entry->PutObject(item.get(), item->GetOutputRuntimeClassName());
    }
    return true;
}

bool Group::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    items.clear();
    allRead = true;
    IClassProperty* list = node->GetChild("Items");
    if (!list)
        return true;
    std::vector<IClassProperty*> entries;
    list->GetItems(IClassProperty::ITEM_TAG, entries);
    for (IClassProperty* entry : entries) {
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool created = entry->CreateObject(handler, error);
        auto* shape = dynamic_cast<Shape*>(handler);
        if (!created || !shape) {
            if (error != IClassProperty::NoClassName)   // an empty item is an empty place, not a failure
                entry->ReportLoadError(error ? error : IClassProperty::UnknownClass, handler);
            allRead = allRead && error == IClassProperty::NoClassName;
            items.emplace_back();
            continue;
        }
        items.emplace_back(shape);
    }
    return true;
}

bool Picture::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Path", CVariant(path));
    return true;
}

bool Picture::SetProperties(IClassProperty* node)
{
    CVariant value;
    if (!node || !node->GetValue("Path", value))
        return false;
    path = value.ToString();
    return true;
}

bool Album::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild("Items");
    for (const auto& item : items) {
        if (auto* handler = dynamic_cast<IPropHandler*>(item.get()))
            list->PutChild(IClassProperty::ITEM_TAG)->PutObject(handler, handler->GetOutputRuntimeClassName());
    }
    return true;
}

bool Album::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    items.clear();
    failedItems = 0;
    IClassProperty* list = node->GetChild("Items");
    std::vector<IClassProperty*> entries;
    if (list)
        list->GetItems(IClassProperty::ITEM_TAG, entries);
    for (IClassProperty* entry : entries) {
        IPropHandler* handler = nullptr;
        int error = 0;
        auto* counted = entry->CreateObject(handler, error) ? dynamic_cast<Kernel::CRefCount*>(handler) : nullptr;
        if (!counted) {
            entry->ReportLoadError(error ? error : IClassProperty::UnknownClass, handler);
            ++failedItems;
            continue;
        }
        items.emplace_back(counted);
    }
    return true;
}

} // namespace PropTest

#include "document/SynchroniseDefaultsTable.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <iterator>

OC_IMPLEMENT_DYNCREATE(CSynchroniseDefaultsTable, "CSynchroniseDefaultsTable")

namespace {

constexpr const char* kDefaultsList = "Defaults";
constexpr bool kSynchroniseDefaultsTableDefaults[SyncSwitchCount] = {true, true, false, true, true, true, true, false, false, false};

void WriteBoolList(IClassProperty* node, const char* name, const std::vector<bool>& values)
{
    IClassProperty* list = node->PutChild(name);
    for (const bool value : values)
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(value));
}

// Without the list the values stay as they are; an item without a value reads as false.
void ReadBoolList(IClassProperty* node, const char* name, std::vector<bool>& values)
{
    const IClassProperty* list = node->GetChild(name);
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    values.assign(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        CVariant value;
        bool flag = false;
        if (items[i]->GetValue(IClassProperty::VALUE_TAG, value) && value.ToBool(flag))
            values[i] = flag;
    }
}

} // namespace

CSynchroniseDefaultsTable* CSynchroniseDefaultsTable::Instance()
{
    static CSynchroniseDefaultsTable instance;
    return &instance;
}

CSynchroniseDefaultsTable::CSynchroniseDefaultsTable()
{
    LoadDefaultConfiguration();
}

bool CSynchroniseDefaultsTable::GetSwitch(int index) const
{
    if (index < 0 || index >= GetSwitchCount())
        return false;
    return m_switches[index];
}

void CSynchroniseDefaultsTable::SetSwitch(int index, bool value)
{
    if (index < 0 || index >= GetSwitchCount())
        return;
    m_switches[index] = value;
}

QString CSynchroniseDefaultsTable::GetDefaultKey() const
{
    return QStringLiteral("Preferences");
}

QString CSynchroniseDefaultsTable::GetValueName() const
{
    return QStringLiteral("Synchronize Defaults Options");
}

QString CSynchroniseDefaultsTable::GetObjectRuntimeClass() const
{
    return GetRuntimeClassName();
}

void CSynchroniseDefaultsTable::ResetToDefaults()
{
    m_switches.assign(std::begin(kSynchroniseDefaultsTableDefaults), std::end(kSynchroniseDefaultsTableDefaults));
}

bool CSynchroniseDefaultsTable::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    WriteBoolList(node, kDefaultsList, m_switches);
    return true;
}

bool CSynchroniseDefaultsTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    ReadBoolList(node, kDefaultsList, m_switches);
    return true;
}

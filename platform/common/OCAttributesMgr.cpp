/*
 * Keeps a map from name to counted Key object and moves it between callers, a registry key and a
 * property tree. Null entries are kept out wherever one is put in, so saving and writing use the
 * entries without a check. Loading from the registry adds to what is there, while reading a
 * property list replaces it. The map sorts by name, so names, registry values and list items come
 * out in that order.
 */
#include "platform/common/OCAttributesMgr.h"

#include "platform/common/Key.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <vector>

namespace {
constexpr const char* kAttributes = "Attributes";
} // namespace

OCAttributesMgr::OCAttributesMgr() = default;
OCAttributesMgr::~OCAttributesMgr() = default;

CPtr<Key> OCAttributesMgr::GetAttribute(const QString& name) const
{
    const auto it = m_attributes.find(name);
    return it == m_attributes.end() ? CPtr<Key>() : it->second;
}

void OCAttributesMgr::SetAttribute(const QString& name, const CPtr<Key>& key)
{
    if (!key) {
        m_attributes.erase(name);
        return;
    }
    m_attributes[name] = key;
}

bool OCAttributesMgr::RemoveAttribute(const QString& name)
{
    return m_attributes.erase(name) > 0;
}

void OCAttributesMgr::RemoveAllAttributes()
{
    m_attributes.clear();
}

QStringList OCAttributesMgr::GetAttributeNames() const
{
    QStringList names;
    for (const auto& entry : m_attributes)
        names << entry.first;
    return names;
}

void OCAttributesMgr::LoadRegKey(OCRegistry* registry, const QString& key, bool)
{
    QStringList names;
    if (!registry || !registry->GetValueNameList(key, names))
        return;
    for (const QString& name : names) {
        if (CPtr<Key> entry = Key::LoadNew(registry, key, name))
            m_attributes[name] = entry;
    }
}

bool OCAttributesMgr::SaveRegKey(OCRegistry* registry, const QString& key) const
{
    if (!registry)
        return false;
    OCRegistryBatch batch(registry);
    // The key goes first so that values of entries removed since the last save do not stay behind.
    registry->DeleteKey(key);
    bool saved = true;
    // Save stands before saved in the expression, so one failed entry does not keep the later ones
    // from being tried.
    for (const auto& [name, entry] : m_attributes)
        saved = entry->Save(registry, key, name) && saved;
    // Commit stands first, so it runs even when an entry failed.
    return batch.Commit() && saved;
}

void OCAttributesMgr::CopyFrom(const OCAttributesMgr& other)
{
    if (&other != this)
        m_attributes = other.m_attributes;
}

bool OCAttributesMgr::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // With no entries the list is left out, unless the node wants defaults written too.
    if (m_attributes.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild(kAttributes);
    for (const auto& [name, entry] : m_attributes) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutValue(IClassProperty::FIRST_TAG, CVariant(name));
        item->PutChild(IClassProperty::SECOND_TAG)->PutObject(entry.get(), entry->GetOutputRuntimeClassName());
    }
    return true;
}

bool OCAttributesMgr::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const IClassProperty* list = node->GetChild(kAttributes);
    // A missing list empties the manager only for a node that resets what is missing; otherwise
    // the entries stay.
    if (!list) {
        if (node->ResetsMissing())
            m_attributes.clear();
        return true;
    }
    m_attributes.clear();
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    bool allRead = true;
    for (IClassProperty* item : items) {
        CVariant name;
        IClassProperty* value = item->GetChild(IClassProperty::SECOND_TAG);
        // A bad item is skipped and makes the result false, but the others are still read; of two
        // items with one name the later wins.
        if (!item->GetValue(IClassProperty::FIRST_TAG, name) || !value) {
            allRead = false;
            continue;
        }
        CPtr<Key> entry(ReadChildObject<Key>(value));
        if (!entry) {
            allRead = false;
            continue;
        }
        m_attributes[name.ToString()] = entry;
    }
    return allRead;
}

/*
 * Maps names to owned entries, each pairing a borrowed node with a counted reference on its
 * session; replacing or erasing an entry gives that reference back.
 */
#include "assets/RetainedPropertyStore.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"

CRetainedProperty::CRetainedProperty(IClassProperty* node)
    : m_node(node), m_session(node ? node->GetSession() : nullptr)
{
}

CRetainedProperty::~CRetainedProperty() = default;

std::unique_ptr<CRetainedProperty> CRetainedProperty::Clone() const
{
    return std::make_unique<CRetainedProperty>(m_node);
}

OCClassPropertySession* CRetainedProperty::GetSession() const { return m_session.get(); }

RetainedPropertyStore::RetainedPropertyStore() = default;

RetainedPropertyStore::RetainedPropertyStore(const RetainedPropertyStore& other)
{
    for (const auto& [name, entry] : other.m_properties) {
        // The entries are held by unique_ptr and cannot be copied, so each is cloned with a
        // session reference of its own.
        if (entry)
            m_properties.emplace(name, entry->Clone());
    }
}

RetainedPropertyStore::~RetainedPropertyStore() = default;

IClassProperty* RetainedPropertyStore::FindProperty(const QString& name) const
{
    const auto found = m_properties.find(name);
    return found != m_properties.end() && found->second ? found->second->GetNode() : nullptr;
}

void RetainedPropertyStore::RetainProperty(const QString& name, IClassProperty* node, bool keepWhenAbsent)
{
    if (node) {
        // The new entry takes its session reference before the old one is destroyed, so filing the
        // same node again cannot let its session go in between.
        m_properties[name] = std::make_unique<CRetainedProperty>(node);
        return;
    }
    if (!keepWhenAbsent)
        m_properties.erase(name);
}

void RetainedPropertyStore::ClearProperties() { m_properties.clear(); }

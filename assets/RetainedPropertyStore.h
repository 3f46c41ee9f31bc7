#pragma once
// Heavy content of assets and packs stays in the property tree it was read from until something asks for it:
// the reader files the sub-tree under a name, the owner reads it on first use. Each entry holds a counted
// reference on the tree's session, which keeps the node readable after the archive read has finished.
#include "platform/kernel/Ptr.h"

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>

class IClassProperty;
class OCClassPropertySession;

// One retained sub-tree: the node (not owned) and its session, held counted.
class CRetainedProperty {
public:
    explicit CRetainedProperty(IClassProperty* node);
    ~CRetainedProperty();
    CRetainedProperty(const CRetainedProperty&) = delete;
    CRetainedProperty& operator=(const CRetainedProperty&) = delete;

    // A new entry for the same node, holding its own reference on the session.
    std::unique_ptr<CRetainedProperty> Clone() const;
    IClassProperty* GetNode() const { return m_node; }
    OCClassPropertySession* GetSession() const;

private:
    IClassProperty* m_node;
    CPtr<OCClassPropertySession> m_session;
};

class RetainedPropertyStore {
public:
    RetainedPropertyStore();
    // Separate entries for the same nodes: clearing one store leaves the other's intact.
    RetainedPropertyStore(const RetainedPropertyStore& other);
    RetainedPropertyStore& operator=(const RetainedPropertyStore&) = delete;
    virtual ~RetainedPropertyStore();

    // The node retained under the name (exact, case-sensitive), or null.
    IClassProperty* FindProperty(const QString& name) const;
    // A node replaces what the name held. Without a node the entry stays when keepWhenAbsent (a reader met a
    // tree without that child) and goes otherwise (the owner holds newer content of its own).
    void RetainProperty(const QString& name, IClassProperty* node, bool keepWhenAbsent);
    void ClearProperties();

private:
    std::unordered_map<QString, std::unique_ptr<CRetainedProperty>> m_properties;
};

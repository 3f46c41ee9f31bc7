#pragma once
// Objects found by a stable id rather than by pointer: a stroke brush is found again by its id when a line style
// that names it is read. Nothing is enciphered; the id is a GUID.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"

#include <QString>
#include <QUuid>

class OCCryptoID {
public:
    // Create
    OCCryptoID() = default;
    explicit OCCryptoID(const QUuid& uuid) : m_uuid(uuid) {}
    // A new id, different from every other made.
    static OCCryptoID New() { return OCCryptoID(QUuid::createUuid()); }

    // Inspect
    bool IsNull() const { return m_uuid.isNull(); }
    const QUuid& GetUuid() const { return m_uuid; }
    QString ToString() const { return m_uuid.toString(QUuid::WithBraces); }

    friend bool operator==(const OCCryptoID& a, const OCCryptoID& b) { return a.m_uuid == b.m_uuid; }
    friend bool operator<(const OCCryptoID& a, const OCCryptoID& b) { return a.m_uuid < b.m_uuid; }

private:
    QUuid m_uuid;
};

// A counted object with an id and a label; writes "ID" and "Label". A new object gets a new id.
class OCCryptoObject : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
public:
    OCCryptoObject() : m_id(OCCryptoID::New()) {}
    OCCryptoObject(const OCCryptoObject&) = default;
    OCCryptoObject& operator=(const OCCryptoObject&) = delete;

    const OCCryptoID& GetID() const { return m_id; }
    void SetID(const OCCryptoID& id) { m_id = id; }
    const QString& GetLabel() const { return m_label; }
    void SetLabel(const QString& label) { m_label = label; }

    // A missing or unreadable "ID" keeps the id the object has (a new object's own).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    OCCryptoID m_id;
    QString m_label;
};

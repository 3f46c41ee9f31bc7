#pragma once
// CPageSize: a named paper size in 1/1000 inch; Reserved is 1 for the sizes the program supplies.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Size.h"

#include <QString>

class CPageSize : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    CPageSize() = default;
    CPageSize(const QString& name, const CSize& size, int reserved) : m_name(name), m_size(size), m_reserved(reserved) {}
    CPageSize(const CPageSize& other)
        : OCObject(), m_name(other.m_name), m_size(other.m_size), m_reserved(other.m_reserved) {}
    CPageSize& operator=(const CPageSize& other);

    const QString& GetName() const { return m_name; }
    const CSize& GetSize() const { return m_size; }
    int GetReserved() const { return m_reserved; }

    // IPropHandler: "Name", "Size", "Reserved".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_name;
    CSize m_size;
    int m_reserved = 0;
};

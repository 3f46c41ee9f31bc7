#pragma once
// CConnectorHint: the payload of notification 37 (connectors changed): the kind of change, 0 for a change of
// connections or layout.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QtGlobal>

class CConnectorHint : public OCObject, public virtual IPropHandler {
public:
    explicit CConnectorHint(qint32 kind = 0) : m_kind(kind) {}

    QString GetRuntimeClassName() const override { return QStringLiteral("CConnectorHint"); }
    qint32 GetKind() const { return m_kind; }

    // IPropHandler: "Kind".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    qint32 m_kind;
};

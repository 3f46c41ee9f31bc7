#pragma once
// CConnectorMt: the connector tool; its kind is 0 direct, 1 right-angle, 2 automatic.
#include "tools/PlaceholderMt.h"

class CConnectorMt : public CPlaceholderMt {
public:
    CConnectorMt() : CPlaceholderMt(QStringLiteral("CConnectorMt")) {}
    int GetConnectorKind() const { return m_kind; }
    void SetConnectorKind(int kind) { m_kind = kind; }

private:
    int m_kind = 0;
};

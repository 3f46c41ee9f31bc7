#pragma once
// CPagesEditHint: the payload of notification 26 (pages or spreads edited): a kind and two spread indexes.
#include "platform/common/OCObject.h"

class CPagesEditHint : public OCObject {
public:
    // 0 current or one spread changed, 1 removed or rebuilt, 2 m_first..m_second inserted, 3 geometry or
    // settings changed, 4 the spread at m_first moved to m_second.
    enum Kind { SpreadChanged = 0, Rebuilt = 1, Inserted = 2, GeometryChanged = 3, Moved = 4 };

    explicit CPagesEditHint(int kind) : m_kind(kind) {}

    QString GetRuntimeClassName() const override { return QStringLiteral("CPagesEditHint"); }

    int m_first = -1;
    int m_second = 0;
    int m_kind;
};

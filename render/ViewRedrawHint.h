#pragma once
// CViewRedrawHint: the payload of notification 30 (redraw): redraw flags and, for flag 0x10, a spread area.
// Senders build it on the stack for one broadcast; receivers never keep it.
#include "render/SpreadRect.h"
#include "platform/common/OCObject.h"

class CViewRedrawHint : public OCObject {
public:
    // Redraw flags, as views apply them.
    static constexpr int kStopRender = 0x01;
    static constexpr int kRedrawWaiting = 0x02;
    static constexpr int kSelectionArea = 0x04;
    static constexpr int kUndoMark = 0x08;
    static constexpr int kArea = 0x10;
    static constexpr int kInvalidateAll = 0x20;
    static constexpr int kRedrawNow = 0x40;

    explicit CViewRedrawHint(int flags) : m_flags(flags) {}
    CViewRedrawHint(int flags, const CSpreadRect& area) : m_flags(flags), m_area(area) {}

    QString GetRuntimeClassName() const override { return QStringLiteral("CViewRedrawHint"); }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    const CSpreadRect& GetArea() const { return m_area; }

    int m_flags;
    CSpreadRect m_area;
};

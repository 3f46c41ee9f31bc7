#pragma once
// CSpreadRect: a rectangle of one spread (index -1: none) and a flag; redraw hints carry one.
#include "platform/win/Rect.h"

class CSpreadRect {
public:
    CSpreadRect() = default;
    CSpreadRect(int spreadIndex, const CRect& rect, bool flag) : m_rect(rect), m_spreadIndex(spreadIndex), m_flag(flag) {}

    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetSpreadIndex() const { return m_spreadIndex; }
    bool GetFlag() const { return m_flag; }

private:
    CRect m_rect;
    int m_spreadIndex = -1;
    bool m_flag = true;
};

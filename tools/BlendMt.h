#pragma once
// CBlendMt: the blend tool; it is told whether Shift was held when it was chosen.
#include "tools/PlaceholderMt.h"

class CBlendMt : public CPlaceholderMt {
public:
    CBlendMt() : CPlaceholderMt(QStringLiteral("CBlendMt")) {}
    bool GetShiftMode() const { return m_shiftMode; }
    void SetShiftMode(bool shift) { m_shiftMode = shift; }

private:
    bool m_shiftMode = false;
};

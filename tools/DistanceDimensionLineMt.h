#pragma once
// CDistanceDimensionLineMt: the dimension tool; its line type is 4 horizontal, 5 vertical, 6 slanted,
// 7 angular, 8 automatic.
#include "tools/PlaceholderMt.h"

class CDistanceDimensionLineMt : public CPlaceholderMt {
public:
    CDistanceDimensionLineMt() : CPlaceholderMt(QStringLiteral("CDistanceDimensionLineMt")) {}
    int GetLineType() const { return m_lineType; }
    void SetLineType(int type) { m_lineType = type; }

private:
    int m_lineType = 8;
};

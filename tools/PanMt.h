#pragma once
// CPanMt: the hand tool that drags the view; the space bar switches it in for as long as it is held.
#include "tools/BaseMt.h"

class CPanMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CPanMt"); }
};

#pragma once
// CurveSelectionItem: one selected curve node of a selected object. A small record until node editing
// gives it its full content.
#include "platform/kernel/Ptr.h"

class CBaseDo;

struct CurveSelectionItem {
    CPtr<CBaseDo> object;
    int subPath = 0;
    int node = 0;
};

#pragma once
// CStroke_SprayBrush: a brush that scatters marks along a line in place of painting it: the line's flow says how
// densely, its seed which scatter.
#include "platform/gdi/Stroke_Brush.h"

namespace OrvexGDI {

class CStroke_SprayBrush : public CStroke_Brush {
    OC_DECLARE_DYNCREATE()
public:
    CStroke_SprayBrush();
    CStroke_SprayBrush(const CStroke_SprayBrush& other);
    ~CStroke_SprayBrush() override;
};

} // namespace OrvexGDI

using OrvexGDI::CStroke_SprayBrush;

#pragma once
// CCreateContourCt: Create Contour, a new curve that follows the single selected object's outline at a chosen
// distance, outside (behind it) or inside (in front of it), selected afterwards, as one undo step "Contour".
#include "commandtargets/BaseCt.h"

class CCmdUI;
class CBaseDo;

class CCreateContourCt : public CBaseCt {
public:
    static constexpr UINT kCreateContour = 1083;

    // Whether object can have a contour: anything but an open filled shape.
    static bool CanContour(CBaseDo& object);

protected:
    void OnCreateContour();
    void OnUpdateCreateContour(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

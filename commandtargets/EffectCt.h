#pragma once
// CEffectCt: the view's target of the effect commands. Convert to Picture turns the selection into one picture
// of the size, resolution and depth chosen in its dialog, put where the selection was, at its lowest depth, as
// one undo step. Convert to Curves replaces the selected objects by the curves that draw them, one undo step.
#include "commandtargets/BaseCt.h"

class CCmdUI;

class CEffectCt : public CBaseCt {
public:
    static constexpr UINT kConvertToPicture = 33094;
    static constexpr UINT kConvertToCurves = 32845;

protected:
    void OnConvertToPicture();
    void OnUpdateConvertToPicture(CCmdUI* cmdUI);
    void OnConvertToCurves();
    // Enabled while some selected object has curves to give and no key camera is selected.
    void OnUpdateConvertToCurves(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};

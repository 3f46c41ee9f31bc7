#pragma once
// CBitmapCt: the commands for pictures. It answers "Colour Using HSL" (1419), which switches the hue-and-
// saturation recolouring of the selected pictures on together or off together as one undo step; its button is
// checked when every selected picture already recolours that way and shows only while a selected picture has a
// recolour fill.
#include "commandtargets/BaseCt.h"

class CBitmapCt : public CBaseCt {
public:
    static constexpr UINT kColourUsingHsl = 1419;

    CBitmapCt();
    ~CBitmapCt() override;

protected:
    void OnColourUsingHsl();
    void OnUpdateColourUsingHsl(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

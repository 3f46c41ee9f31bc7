#pragma once
// CBitmapCt: the commands for pictures. It answers "Colour Using HSL" (1419), which switches the hue-and-
// saturation recolouring of the selected pictures on together or off together as one undo step; its button is
// checked when every selected picture already recolours that way and shows only while a selected picture has a
// recolour fill. "Generate Palette..." (2233) opens the palette creator on the one selected picture and adds the
// colours it finds to the palette chosen there. "Crop Picture..." (33494) shows the one selected picture in the
// cropper, where the user draws the oval to keep; OK crops the picture to it in a picture frame, one undo step.
// "Properties" (8064) shows the one selected picture's file and picture details.
#include "commandtargets/BaseCt.h"

class CBitmapCt : public CBaseCt {
public:
    static constexpr UINT kColourUsingHsl = 1419;
    static constexpr UINT kGeneratePalette = 2233;
    static constexpr UINT kCropPicture = 33494;
    static constexpr UINT kPictureProperties = 8064;

    CBitmapCt();
    ~CBitmapCt() override;

protected:
    void OnColourUsingHsl();
    void OnUpdateColourUsingHsl(CCmdUI* ui);
    void OnGeneratePalette();
    void OnUpdateGeneratePalette(CCmdUI* ui);
    void OnCropPicture();
    void OnUpdateCropPicture(CCmdUI* ui);
    void OnPictureProperties();
    void OnUpdatePictureProperties(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CBitmapCt: the commands for pictures. It answers "Colour Using HSL" (1419), which switches the hue-and-
// saturation recolouring of the selected pictures on together or off together as one undo step; its button is
// checked when every selected picture already recolours that way and shows only while a selected picture has a
// recolour fill. "Generate Palette..." (2233) opens the palette creator on the one selected picture and adds the
// colours it finds to the palette chosen there. "Edit in Photo Editor..." (32358) opens the photo editor on the one
// selected picture and the project's other photos, each changed photo one "Adjust Picture" step; "Re-colour
// Picture" (8079) opens it with a hue filter added. "Remove Picture Background" (33494) opens the background
// cutter, whose cut-out picture or crop outline is one "Photo Cutout" step. "Replace Picture..." (1804) gives
// the selected pictures the image of a chosen file, one step.
// "Properties" (8064), and Format > Picture Properties... (12030), show the one selected picture's file and
// picture details. "Convert To Frame" (2198) puts a frame in place of one top-level picture: the picture's outline
// clips a copy of it and draws its line, one undo step. "AutoTrace" (734) opens the trace dialog on the one selected
// picture, and each of the trace profile commands (35000 onwards, one a profile) opens it on that profile; the
// traced outlines, grouped, take the picture's place as one "AutoTrace" step.
#include "commandtargets/BaseCt.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CSelection;
class CVantilDoc;
struct AutoTraceUtilityParameters;

namespace OrvexGDI {
class BitmapResource;
}

class CBitmapCt : public CBaseCt {
public:
    static constexpr UINT kColourUsingHsl = 1419;
    static constexpr UINT kGeneratePalette = 2233;
    static constexpr UINT kRemoveBackground = 33494;
    static constexpr UINT kPhotoEditor = 32358;
    static constexpr UINT kRecolourPicture = 8079;
    static constexpr UINT kReplacePicture = 1804;
    static constexpr UINT kPictureProperties = 8064;
    static constexpr UINT kFormatPictureProperties = 12030;
    static constexpr UINT kConvertToFrame = 2198;
    static constexpr UINT kAutoTrace = 734;
    static constexpr UINT kFirstTraceProfile = 35000;
    static constexpr UINT kLastTraceProfile = 35015;

    CBitmapCt();
    ~CBitmapCt() override;

    // Gives the picture each selected object stands for the image of resource, in order, as one undo step; stops
    // at the first object that stands for no picture. False when nothing was replaced.
    static bool ReplacePictures(CVantilDoc& document, CSelection& selection,
                                const CPtr<OrvexGDI::BitmapResource>& resource);
    // Where the trace profiles live: the installation's folder and the person's own file.
    static void ReadAutoTraceFolders(AutoTraceUtilityParameters& parameters);
    // Traces the one selected picture with the named profile (empty: the dialog's choice); false when nothing
    // changed.
    bool RunAutoTrace(const QString& profileName);

protected:
    void OnColourUsingHsl();
    void OnUpdateColourUsingHsl(CCmdUI* ui);
    void OnGeneratePalette();
    void OnUpdateGeneratePalette(CCmdUI* ui);
    void OnRemoveBackground();
    void OnUpdateRemoveBackground(CCmdUI* ui);
    void OnPhotoEditor();
    void OnUpdatePhotoEditor(CCmdUI* ui);
    void OnRecolourPicture();
    void OnUpdateRecolourPicture(CCmdUI* ui);
    void OnReplacePicture();
    void OnUpdateReplacePicture(CCmdUI* ui);
    void OnPictureProperties();
    void OnUpdatePictureProperties(CCmdUI* ui);
    void OnConvertToFrame();
    void OnUpdateConvertToFrame(CCmdUI* ui);
    void OnAutoTrace();
    void OnUpdateAutoTrace(CCmdUI* ui);
    void OnAutoTraceProfile(UINT id);
    void OnUpdateAutoTraceProfile(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

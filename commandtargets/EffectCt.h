#pragma once
// CEffectCt: the view's target of the effect commands. Convert to Picture turns the selection into one picture
// of the size, resolution and depth chosen in its dialog, put where the selection was, at its lowest depth, as
// one undo step. Join Curves makes two open curves one, joined at their nearest ends; Fit Text to Curve runs an
// artistic text along the curve or shape selected with it (and takes curved text off its path again); each is
// one undo step. Convert to Curves replaces the selected objects by the curves that draw them, one undo step.
// Clean Curves refits the selected objects' curves with fewer nodes, within a tolerance that grows with the
// smoothness preference (its bar slider sets it), one undo step.
// The curved-text switches (reverse the path, keep the characters upright or not, rescale the path to the text
// or the text to the path) act on one selected curved text, one undo step each.
#include "commandtargets/BaseCt.h"

#include <QString>

#include <functional>

class CBaseDo;
class CCmdUI;
class CSelection;
class O2DArrayPoint;
class CCurveTextDo;
class O2DCurve;

class CEffectCt : public CBaseCt {
public:
    static constexpr UINT kConvertToPicture = 33094;
    static constexpr UINT kJoinCurves = 32834;
    static constexpr UINT kFitTextToCurve = 2934;

    // Appends second to first. The meeting ends become one node when merge is asked or they lie within the
    // "Join Error" distance of the "Curve Settings"; the old end node turns smooth where the curve runs straight
    // on through it, else it is a corner.
    static void AppendCurve(O2DCurve& first, const O2DCurve& second, bool merge);
    static constexpr UINT kConvertToCurves = 32845;
    static constexpr UINT kCleanCurves = 32846;

    // The fitting tolerance of a smoothness: -s units for a negative s; else a share of the points' bounding-box
    // diagonal, rising evenly from 0 to 1 % up to smoothness 50 and from there to 10 % at 100, rounded.
    static int ToleranceFromSmoothness(const O2DArrayPoint& points, int smoothness);
    // Refits curve within the smoothness's tolerance; true when the fit has fewer points and took its place.
    static bool CleanCurve(O2DCurve& curve, int smoothness);
    // The stored smoothness, held to 1..100.
    static int GetCleanSmoothness();
    static constexpr UINT kReverseCurve = 33100;
    static constexpr UINT kRotateCharacters = 33101;
    static constexpr UINT kRescaleCurve = 33104;
    static constexpr UINT kRescaleText = 1715;

    // Keeps the selected objects that pass test. All pass: true. Some pass: the others leave the selection (from
    // the last), true. None pass: the message for one object (or, with several selected, for several) is shown
    // and the answer is false; an empty selection answers false without a message.
    static bool FilterSelection(CSelection* selection, const std::function<bool(CBaseDo&)>& test,
                                const QString& oneMessage, const QString& manyMessage);
    static bool FilterForLayerEffects(CSelection* selection);
    // Format > Layer Effects...: the layer-effects dialog on the selection, after the selection keeps only what
    // can take layer effects.
    static constexpr UINT kLayerEffects = 1549;
    // Instant 3D: the Instant 3D dialog on what of the selection can be solid, after an envelope first in the
    // selection is made curves (when the person agrees). The tool target answers 1557 ahead of this one in a
    // view, so the Format menu reaches the dialog by its own id.
    static constexpr UINT kInstant3d = 1557;
    static constexpr UINT kInstant3dSettings = 1558;
    // Format > Remove 3D Effects: every selected solid flat again, one undo step.
    static constexpr UINT kRemove3dEffects = 8080;

protected:
    void OnConvertToPicture();
    // On for a selection without a key camera.
    void OnUpdateConvertToPicture(CCmdUI* cmdUI);
    void OnJoinCurves();
    void OnUpdateJoinCurves(CCmdUI* cmdUI);
    void OnFitTextToCurve();
    void OnUpdateFitTextToCurve(CCmdUI* cmdUI);
    void OnConvertToCurves();
    // Enabled while some selected object has curves to give and no key camera is selected.
    void OnUpdateConvertToCurves(CCmdUI* cmdUI);
    // From the menu or a conversion's request: at the stored smoothness. From the bar's slider: at its value,
    // which is stored.
    void OnCleanCurves();
    void OnCleanCurvesSlider(NMHDR* header, LRESULT* result);
    // Enabled while some selected object has curves to edit; gives the bar's slider its range and value.
    void OnUpdateCleanCurves(CCmdUI* cmdUI);
    void OnReverseCurve();
    // Checked while the text runs the path's other way.
    void OnUpdateReverseCurve(CCmdUI* cmdUI);
    void OnRotateCharacters();
    // Checked while the characters turn with the path (and, disabled, for any other selection).
    void OnUpdateRotateCharacters(CCmdUI* cmdUI);
    void OnRescaleCurve();
    void OnRescaleText();
    void OnUpdateCurveTextSwitch(CCmdUI* cmdUI);
    void OnLayerEffects();
    // Enabled for a selection without movie clips, key cameras or guide overlays that is not connectors alone,
    // while the crop tool is not current.
    void OnUpdateLayerEffects(CCmdUI* cmdUI);
    void OnInstant3d();
    // Off with a key camera or movie clip selected, an empty selection or one text without characters.
    void OnUpdateInstant3d(CCmdUI* cmdUI);
    void OnRemove3dEffects();
    // On while some selected object is solid: for any other selection the step would change nothing.
    void OnUpdateRemove3dEffects(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Changes the one selected curved text as one undo step titled by the string textId.
    void ChangeCurveText(unsigned textId, const std::function<void(CCurveTextDo&)>& change);
};

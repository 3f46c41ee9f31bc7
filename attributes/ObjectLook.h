#pragma once
// CObjectLook: an object's look as one value: its line style, pen and brush fills, transparency, blend modes,
// alpha and shade, layer effects with their flags, 3D switch and parameters, and the text style a filled object
// gives its text. Each part is there or not (GetParts). The heavy parts are shared between copies and never
// changed once in a look: copying a look never copies a fill's picture, and whoever takes a part into an object
// clones it there, so two objects given one look never share a fill they can change.
#include "attributes/LookParts.h"

#include <memory>

namespace OrvexGDI {
class CFill;
class CLineStyle;
}
class CLayerEffects;
class OCInterpolater;
class CPropertySubtree;
class CTextStyle;

class CObjectLook {
public:
    using CFill = OrvexGDI::CFill;
    using CLineStyle = OrvexGDI::CLineStyle;

    // Create: a look without parts.
    CObjectLook() = default;
    // Counted copies for a look: null stays null.
    static std::shared_ptr<const CFill> Share(const CFill* fill);
    static std::shared_ptr<const CLineStyle> Share(const CLineStyle* style);
    static std::shared_ptr<const CLayerEffects> Share(const CLayerEffects* effects);
    // The part itself, not a copy, for a look that lives no longer than the call it is made for (the named
    // setters' one-part looks): the caller keeps it alive and unchanged meanwhile.
    template <class T>
    static std::shared_ptr<const T> Borrow(const T* part)
    {
        return std::shared_ptr<const T>(std::shared_ptr<const void>(), part);
    }

    // Inspect
    LookMask GetParts() const { return m_parts; }
    bool Has(LookPart part) const { return m_parts.testFlag(part); }
    // Null for "none" (no line, no fill, no transparency, no effect set).
    const CLineStyle* GetLineStyle() const { return m_lineStyle.get(); }
    // The line-style attributes (CLineStyle::Mask) the line part carries.
    int GetLineMask() const { return m_lineMask; }
    const CFill* GetPenFill() const { return m_penFill.get(); }
    const CFill* GetBrushFill() const { return m_brushFill.get(); }
    const CFill* GetTransparency() const { return m_transparency.get(); }
    // The counted pointers themselves, for an object that keeps the part by sharing it. A borrowed part (see
    // Borrow) counts nothing: whoever keeps it must copy it.
    const std::shared_ptr<const CFill>& GetPenFillShared() const { return m_penFill; }
    const std::shared_ptr<const CFill>& GetBrushFillShared() const { return m_brushFill; }
    const std::shared_ptr<const CFill>& GetTransparencyShared() const { return m_transparency; }
    int GetPenBlendMode() const { return m_penBlendMode; }
    int GetBrushBlendMode() const { return m_brushBlendMode; }
    int GetPenAlpha() const { return m_penAlpha; }
    int GetBrushAlpha() const { return m_brushAlpha; }
    int GetPenShade() const { return m_penShade; }
    int GetBrushShade() const { return m_brushShade; }
    int GetShade() const { return m_shade; }
    const CLayerEffects* GetLayerEffects() const { return m_effects.get(); }
    // The effects' scale-with-object flag as stored (not always 0 or 1).
    int GetEffectsScaleWithObject() const { return m_effectsScale; }
    bool GetEffectsApplyToText() const { return m_effectsToText; }
    bool GetThreeD() const { return m_threeD; }
    // Null when the part switches the effect and keeps the object's parameters.
    const CPropertySubtree* GetThreeDParameters() const { return m_threeDParameters.get(); }
    const CTextStyle* GetTextStyle() const { return m_textStyle.get(); }
    unsigned GetTextStyleFlags() const { return m_textStyleFlags; }

    // Change: each setter adds its part.
    void SetLineStyle(std::shared_ptr<const CLineStyle> style, int lineMask = -1);
    void SetPenFill(std::shared_ptr<const CFill> fill);
    void SetBrushFill(std::shared_ptr<const CFill> fill);
    void SetTransparency(std::shared_ptr<const CFill> transparency);
    void SetPenBlendMode(int mode);
    void SetBrushBlendMode(int mode);
    void SetPenAlpha(int alpha);
    void SetBrushAlpha(int alpha);
    void SetPenShade(int shade);
    void SetBrushShade(int shade);
    void SetShade(int shade);
    void SetLayerEffects(std::shared_ptr<const CLayerEffects> effects, int scaleWithObject, bool applyToText);
    void SetThreeD(bool on, std::shared_ptr<const CPropertySubtree> parameters);
    void SetTextStyle(std::shared_ptr<const CTextStyle> style, unsigned flags);
    // As the setters, from an object's own part: reuse's copy where reuse (may be null) holds an equal part (a
    // whole line for the line), else a new copy. Alike objects read one after another then share one copy.
    void CopyLineStyle(const CLineStyle* style, const CObjectLook* reuse);
    void CopyPenFill(const CFill* fill, const CObjectLook* reuse);
    void CopyBrushFill(const CFill* fill, const CObjectLook* reuse);
    void CopyTransparency(const CFill* transparency, const CObjectLook* reuse);
    void CopyLayerEffects(const CLayerEffects* effects, int scaleWithObject, bool applyToText,
                          const CObjectLook* reuse);
    void CopyThreeD(bool on, const CPropertySubtree& parameters, const CObjectLook* reuse);
    // Drops the parts outside mask.
    void Keep(LookMask mask);
    // Gives the look's brush fill the brush settings under mask it carries (blend mode, alpha, shade), in the
    // order an object takes them, so that an object given both parts keeps the fill as it is, shared, where it
    // would otherwise take it and change its own copy. What an object ends with is the same either way.
    void SettleBrushFill(LookMask mask);
    // This look with other's parts in mask laid over it.
    void TakeFrom(const CObjectLook& other, LookMask mask);
    // The look between a (position 0) and b (1) at the interpolater's position, colours travelling by its colour
    // mode: fills, transparency, line, layer effects, alphas and shades in between; blend modes, text style and
    // the 3D part are a's (the 3D parameters have no tween of their own). A part only one side has is that
    // side's; a side whose fill or line is none tweens as a fill or line that paints nothing.
    static CObjectLook Tween(const CObjectLook& a, const CObjectLook& b, const OCInterpolater& interp);

    // Compare: the parts in mask are present in both or in neither, and equal where present. A missing fill or
    // line equals one that paints nothing; effects compare whatever the scale of their last pass.
    bool IsEqual(const CObjectLook& other, LookMask mask) const;
    bool operator==(const CObjectLook& other) const { return IsEqual(other, kWholeLook); }

private:
    LookMask m_parts;
    std::shared_ptr<const CLineStyle> m_lineStyle;
    int m_lineMask = -1;
    std::shared_ptr<const CFill> m_penFill;
    std::shared_ptr<const CFill> m_brushFill;
    std::shared_ptr<const CFill> m_transparency;
    int m_penBlendMode = 0;
    int m_brushBlendMode = 0;
    int m_penAlpha = 255;
    int m_brushAlpha = 255;
    int m_penShade = 0;
    int m_brushShade = 0;
    int m_shade = 0;
    std::shared_ptr<const CLayerEffects> m_effects;
    int m_effectsScale = 1;
    bool m_effectsToText = true;
    bool m_threeD = false;
    std::shared_ptr<const CPropertySubtree> m_threeDParameters;
    std::shared_ptr<const CTextStyle> m_textStyle;
    unsigned m_textStyleFlags = 0;
};

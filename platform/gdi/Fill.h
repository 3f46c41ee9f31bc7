#pragma once
// CFill: the paint of an object's interior or line, and (as CTransparency... kinds) its opacity. A fill keeps
// its geometry as control points in document units; CreatePattern turns it into a Cairo pattern for drawing.
#include "platform/common/OCObject.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class O2DLtBase;
class O2DLtGeneral;
class OCInterpolater;

namespace OrvexGDI {

class CColour;
class CColourVisitor;

class CFill : public OCObject, public virtual IPropHandler {
public:
    // Our stable number per class; a transparency is its fill counterpart plus kTransparencyOffset.
    enum FillType {
        TypeNone = 0,
        TypeSolid = 1,
        TypeLinear = 2,
        TypeRadial = 3,
        TypeConical = 4,
        TypeEllipse = 5,
        TypeSquare = 6,
        TypeThreeColour = 7,
        TypeFourColour = 8,
        TypeFractal = 9,
        TypeBitmap = 10,
        TypeTween = 11,
        TypeMesh = 12,
    };
    static constexpr int kTransparencyOffset = 100;
    static constexpr int kMaxShade = 100;

    ~CFill() override;

    // Create
    virtual std::unique_ptr<CFill> Clone() const = 0;
    // The shared fill that paints nothing. Never delete it; clone it before changing.
    static const CFill* GetNull();
    // (0, 0, 72000, 72000): stored gallery fills have their controls on it.
    static CRect GetDefaultControlRect() { return {0, 0, 72000, 72000}; }

    // Inspect
    virtual int GetFillType() const = 0;
    virtual bool IsTransparency() const { return false; }
    virtual bool IsNone() const { return false; }
    virtual bool IsSolid() const { return false; }
    // Same class, colours and settings; the controls may differ.
    virtual bool IsUntransformedEqual(const CFill& other) const;
    // Same class, colours, settings and controls.
    bool operator==(const CFill& other) const;
    virtual size_t GetHash() const;
    // The colour of a solid fill, the last key of a gradient; null for kinds without colours.
    virtual const CColour* GetLastColour() const { return nullptr; }

    // Controls (document units)
    const std::vector<O2DDblPoint>& GetControls() const { return m_controls; }
    // Fits the controls to r as a new fill of this kind has them on the default control rectangle.
    void SetDefaultControls(const CRect& r) { m_controls = MakeDefaultControls(r); }
    // Takes the controls as given when there are as many as the fill has now; false (nothing changed) otherwise
    // or when a point is not finite, so that an editor cannot leave a fill with controls it cannot draw.
    bool ReplaceControls(const std::vector<O2DDblPoint>& points);
    // Maps the controls by the transform that takes rectangle src onto rectangle dst (per axis; a src without
    // extent on an axis leaves that axis unscaled).
    void Transform(const CRect& dst, const CRect& src);
    virtual void Transform(const O2DLtBase& t);
    // Whether Transform can change anything: only controls (and kinds with a placement of their own) follow
    // the object. A move of an object whose fills answer false need neither copy nor touch them.
    virtual bool FollowsTransforms() const { return !m_controls.empty(); }

    // Whole-fill settings
    BYTE GetAlpha() const { return m_alpha; }
    void SetAlpha(BYTE alpha) { m_alpha = alpha; }
    // Darkening towards black in %, 0..100 (clamped). Transparencies keep it but are not darkened.
    int GetShade() const { return m_shade; }
    void SetShade(int shade);
    // Fill::BlendMode; kept as given, modes outside 0..16 draw as Normal.
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    // Takes the whole-fill settings of other; the kinds also take its colours where they fit.
    virtual void SetFrom(const CFill& other);

    // Tween
    // The fill at the interpolater's position between this fill (0) and other (1), fitted to the same object:
    // two fills of one class tween settings, controls and colour keys; other pairs (and kinds whose content
    // cannot be interpolated, such as two different pictures) give a CFillTween, or a CTransparencyTween for
    // transparencies, that cross-fades them. The caller owns the result.
    virtual std::unique_ptr<CFill> MakeTween(const CFill& other, const OCInterpolater& interp) const;
    // As MakeTween, but a pair whose both sides have colours tweens to a solid fill of their last colours:
    // for output that cannot show a gradient.
    virtual std::unique_ptr<CFill> MakeTweenSolid(const CFill& other, const OCInterpolater& interp) const;

    // Reaches every colour; true when any visit answered true.
    virtual bool Accept(CColourVisitor&) { return false; }

    // Draw
    // The pattern to paint an object whose bounds (document units) toDevice maps onto the device. The pattern
    // is in device space: set it as source (or mask) while the context's matrix is the identity. A
    // transparency's pattern carries its opacity in alpha. Null when there is nothing to paint, and for a
    // transparency when nothing needs masking. Safe to call from several threads at once.
    virtual detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const = 0;
    // As CreatePattern, for a pixel device of which only deviceClip (device pixels) can be painted. A kind that
    // is costly to rasterise may answer a picture of that part instead; the default is CreatePattern.
    virtual detail::CairoPattern CreateRasterPattern(const RECT& bounds, const O2DLtGeneral& toDevice,
                                                     const RECT& deviceClip) const;

    // Persist: "Alpha", "Shade", "Blend" and, for kinds with controls, "Controls".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    CFill() = default;
    CFill(const CFill&) = default;
    CFill& operator=(const CFill&) = default;

    // The tween with a fill of the same class; null when this kind cannot interpolate the pair (a cross-fade
    // is made instead). The base takes the nearer side's settings and interpolates alpha, shade and controls.
    virtual std::unique_ptr<CFill> TweenSameKind(const CFill& other, const OCInterpolater& interp) const;

    // The controls of this kind fitted to r; none for kinds without controls.
    virtual std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const;
    // The controls as a file keeps them, and back: most kinds keep them as they are.
    virtual std::vector<O2DDblPoint> StoredFromControls(const std::vector<O2DDblPoint>& controls) const
    {
        return controls;
    }
    virtual std::vector<O2DDblPoint> ControlsFromStored(const std::vector<O2DDblPoint>& stored) const
    {
        return stored;
    }
    std::vector<O2DDblPoint> m_controls;

private:
    BYTE m_alpha = 255;
    int m_shade = 0;
    int m_blendMode = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CFill;

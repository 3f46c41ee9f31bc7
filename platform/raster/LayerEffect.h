#pragma once
// The raster layer effects an effect set holds, one per kind at a fixed index. Lengths are in the set's world
// units (document units once the holder has scaled the library's pixel defaults by 750); a pass turns them into
// pixels with the set's scale. Values read from files are clamped to their ranges.
#include "platform/gdi/ColourIntPairs.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <optional>

class CLayerEffects;
class IClassProperty;
namespace OrvexGDI {
class CLtBitmap;
}

// The fixed index of each kind in an effect set; 9 is never used.
enum class LayerEffectKind : int {
    DropShadow = 0,
    InnerShadow = 1,
    OuterGlow = 2,
    InnerGlow = 3,
    BevelEmboss = 4,
    ThreeD = 5,
    ColourFill = 6,
    Feather = 7,
    Outline = 8,
    Unused = 9,
    Blur = 10,
};

class CLayerEffect {
public:
    virtual ~CLayerEffect();
    // Create
    virtual std::unique_ptr<CLayerEffect> Clone() const = 0;

    // Inspect
    LayerEffectKind GetKind() const { return m_kind; }
    int GetIndex() const { return int(m_kind); }
    bool IsEnabled() const { return m_enabled; }
    // Fill::BlendMode numbers 0..16.
    int GetBlendMode() const { return m_blend; }
    // The primary opacity, 0..255.
    int GetOpacity() const { return m_opacity; }
    COLORREF GetColour() const { return m_colour; }
    // The effect draws inside the object, outside it, or redraws the object itself.
    virtual bool HasInner() const;
    virtual bool HasOuter() const;
    bool RedrawsObject() const;
    // How far the effect's output reaches beyond the object, and how far the input that one output pixel needs
    // lies from it, both in world units.
    virtual double GetOutputReach() const { return 0.0; }
    virtual double GetInputReach() const { return GetOutputReach(); }
    bool operator==(const CLayerEffect& other) const { return IsEqual(other); }

    // Change
    void SetEnabled(bool on) { m_enabled = on; }
    void SetBlendMode(int mode);
    void SetOpacity(int opacity);
    void SetColour(COLORREF colour) { m_colour = colour & 0xFFFFFF; }
    // Multiplies the effect's lengths by f (the set is the one the effect belongs to).
    virtual void ScaleBy(double f, const CLayerEffects& set);
    // Values between a and b of the same kind at position t.
    virtual void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t);

    // Persist (values equal to the defaults are skipped unless the node writes defaults)
    virtual void Write(IClassProperty* node) const;
    virtual void Read(const IClassProperty* node);

protected:
    CLayerEffect(LayerEffectKind kind, COLORREF colour, int opacity);
    CLayerEffect(const CLayerEffect&) = default;
    virtual bool IsEqual(const CLayerEffect& other) const;

private:
    LayerEffectKind m_kind;
    bool m_enabled = false;
    int m_blend = 0;
    int m_opacity;
    COLORREF m_colour;
};

// An effect made from the object's alpha blurred over a radius: glows, and the base of shadows and feathering.
class CBlurredAlphaEffect : public CLayerEffect {
public:
    explicit CBlurredAlphaEffect(LayerEffectKind kind = LayerEffectKind::OuterGlow);
    std::unique_ptr<CLayerEffect> Clone() const override;

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius);
    // Strength of the blurred alpha, 1..10.
    int GetIntensity() const { return m_intensity; }
    void SetIntensity(int intensity);

    double GetOutputReach() const override;
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    double m_radius;
    int m_intensity = 1;
};

// A shadow: the blurred alpha moved by a distance in a direction and placed by a transform about the object's
// bottom-left corner.
class CShadowEffect : public CBlurredAlphaEffect {
public:
    explicit CShadowEffect(LayerEffectKind kind = LayerEffectKind::InnerShadow);
    std::unique_ptr<CLayerEffect> Clone() const override;

    // Direction in radians, anticlockwise as seen on the page; distance in world units.
    double GetAngle() const { return m_angle; }
    void SetAngle(double radians);
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance);
    // The shadow's placement relative to the object's bottom-left corner (world units).
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& t);
    // The parts of the placement: horizontal and vertical scale and shear (its moves are kept). A part that
    // would leave the placement without an inverse is refused.
    double GetScaleX() const { return m_transform.GetM11(); }
    double GetScaleY() const { return m_transform.GetM22(); }
    double GetShearX() const { return m_transform.GetM12(); }
    double GetShearY() const { return m_transform.GetM21(); }
    void SetScaleX(double v);
    void SetScaleY(double v);
    void SetShearX(double v);
    void SetShearY(double v);
    // 0 free, 3 locked to the object.
    int GetLock() const { return m_lock; }
    void SetLock(int lock) { m_lock = lock == 3 ? 3 : 0; }
    // The offset of the shadow in world units.
    O2DDblPoint GetOffset() const;

    double GetOutputReach() const override;
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    // Sets one part of the placement's matrix (0 m11, 1 m12, 2 m21, 3 m22).
    void SetPart(int part, double v);

    double m_angle;
    double m_distance;
    O2DLtGeneral m_transform;
    int m_lock = 0;
};

// A glow inside the object: along its edge, or filling it from the middle and fading towards the edge.
class CInnerGlowEffect : public CBlurredAlphaEffect {
public:
    CInnerGlowEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;

    bool IsEdge() const { return m_edge; }
    void SetEdge(bool on) { m_edge = on; }

    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    bool m_edge = true;
};

class CDropShadowEffect : public CShadowEffect {
public:
    CDropShadowEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;
};

// Softens the object's edge inwards over the radius.
class CFeatherAlphaEffect : public CBlurredAlphaEffect {
public:
    CFeatherAlphaEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;
    double GetOutputReach() const override { return 0.0; }
    double GetInputReach() const override { return GetRadius(); }
};

// Lights the object as a raised surface whose height grows over the size from its edge.
class CLightingEffect : public CLayerEffect {
public:
    explicit CLightingEffect(LayerEffectKind kind = LayerEffectKind::ThreeD);
    std::unique_ptr<CLayerEffect> Clone() const override;

    double GetSize() const { return m_size; }
    void SetSize(double size);
    // Depth of the surface, 1..100 per cent.
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth);
    // The light's direction (radians, anticlockwise) and elevation (radians, 0..pi/2).
    double GetLightAngle() const { return m_lightAngle; }
    void SetLightAngle(double radians);
    double GetElevation() const { return m_elevation; }
    void SetElevation(double radians);
    // The colour of the shaded side (the highlight uses the effect's colour).
    COLORREF GetShadowColour() const { return m_shadowColour; }
    void SetShadowColour(COLORREF colour) { m_shadowColour = colour & 0xFFFFFF; }

    double GetInputReach() const override { return m_size; }
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    double m_size;
    int m_depth = 100;
    double m_lightAngle;
    double m_elevation;
    COLORREF m_shadowColour = 0;
};

// A bevel's raised side is lit in the effect's colour and its highlight blend and opacity; the other side is
// shaded in the shadow colour with the effect's own blend and opacity.
class CBevelEmbossEffect : public CLightingEffect {
public:
    // Where the slope lies: outside the edge, inside it, across it, or inside with the outside pressed in.
    enum Style { OuterBevel = 0, InnerBevel = 1, Emboss = 2, PillowEmboss = 3 };

    CBevelEmbossEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;

    // The highlight follows the effect's blend and opacity until it is given its own.
    int GetHighlightBlendMode() const { return m_highlightBlend.value_or(GetBlendMode()); }
    void SetHighlightBlendMode(int mode);
    int GetHighlightOpacity() const { return m_highlightOpacity.value_or(GetOpacity()); }
    void SetHighlightOpacity(int opacity);
    // How much the slope is rounded off, 0..20 (pixels of the effect library's own).
    double GetSoften() const { return m_soften; }
    void SetSoften(double soften);
    int GetStyle() const { return m_style; }
    void SetStyle(int style);

    bool HasInner() const override { return m_style != OuterBevel; }
    bool HasOuter() const override { return m_style != InnerBevel; }
    double GetOutputReach() const override { return HasOuter() ? GetSize() : 0.0; }
    double GetInputReach() const override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    std::optional<int> m_highlightBlend;
    std::optional<int> m_highlightOpacity;
    double m_soften = 0.0;
    int m_style = InnerBevel;
};

// The stroke's gradient: a colour ramp and a transparency ramp (grey keys, the level is the opacity), each with
// keys at positions 0..10000 along the gradient.
struct CStrokeGradient {
    ColourIntPairs colours;
    ColourIntPairs transparencies;
    bool operator==(const CStrokeGradient& other) const = default;
    // From colour a to colour b (COLORREF), opaque throughout.
    static CStrokeGradient FromTwo(COLORREF a, COLORREF b);
    // A new line's: black to white, opaque, as a new linear fill runs.
    static CStrokeGradient Default() { return FromTwo(0x000000, 0xFFFFFF); }
    // The colour ramp's colour and the transparency ramp's opacity (0..1) at pos 0..10000.
    COLORREF ColourAt(int pos) const;
    float OpacityAt(int pos) const;
};

// A line of a width round the object's edge: outside it, across it or inside it, painted in the effect's
// colour, in a gradient laid over the object, or with a picture tiled over it.
class CStrokeEffect : public CLayerEffect {
public:
    enum Alignment { Outside = 0, Centre = 1, Inside = 2 };
    // How the line is painted; the gradient kinds place their positions over the object's bounds, contour along
    // the line's width.
    enum FillType { Solid = 0, Linear = 1, Radial = 2, Conical = 3, Square = 4, Contour = 5, Pattern = 6 };

    CStrokeEffect();
    CStrokeEffect(const CStrokeEffect& other);
    ~CStrokeEffect() override;
    std::unique_ptr<CLayerEffect> Clone() const override;

    double GetWidth() const { return m_width; }
    void SetWidth(double width);
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    int GetFillType() const { return m_fillType; }
    void SetFillType(int type);
    // The gradient runs from its end to its start.
    bool IsReversed() const { return m_reverse; }
    void SetReversed(bool on) { m_reverse = on; }
    // The gradient's transparency ramp is laid over the line.
    bool HasTransparency() const { return m_hasTransparency; }
    void SetHasTransparency(bool on) { m_hasTransparency = on; }
    // The gradient's (or the pattern's) size relative to the object, and its turn in radians, anticlockwise.
    double GetScale() const { return m_scale; }
    void SetScale(double scale);
    double GetAngle() const { return m_angle; }
    void SetAngle(double radians);
    // Never null; a ramp without keys is replaced by the default one's.
    const CStrokeGradient* GetGradient() const { return &m_gradient; }
    void SetGradient(CStrokeGradient gradient);
    // The picture a pattern line tiles; null for none. Shared, never changed.
    const CPtr<OrvexGDI::CLtBitmap>& GetPattern() const { return m_pattern; }
    void SetPattern(const CPtr<OrvexGDI::CLtBitmap>& pattern);

    bool HasInner() const override { return m_alignment != Outside; }
    bool HasOuter() const override { return m_alignment != Inside; }
    double GetOutputReach() const override;
    double GetInputReach() const override { return m_width; }
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    double m_width;
    int m_alignment = Outside;
    int m_fillType = Solid;
    bool m_reverse = false;
    bool m_hasTransparency = true;
    double m_scale = 1.0;
    double m_angle = 0.0;
    CStrokeGradient m_gradient = CStrokeGradient::Default();
    CPtr<OrvexGDI::CLtBitmap> m_pattern;
};

// Paints the object in the effect's colour at the effect's opacity.
class CColourFillEffect : public CLayerEffect {
public:
    CColourFillEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;
};

// Blurs the whole object over the radius, and then, by its kind, along a direction, towards or round a centre.
class CBlurEffect : public CBlurredAlphaEffect {
public:
    enum Type { Gaussian = 0, Zoom = 1, Radial = 2, Motion = 3 };

    CBlurEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;

    int GetType() const { return m_type; }
    void SetType(int type);
    // The blur stays within the object's own outline.
    bool IsClipped() const { return m_clip; }
    void SetClipped(bool on) { m_clip = on; }
    // Motion: the direction in degrees (anticlockwise) and the length in world units. Radial: the turn in degrees.
    double GetAngle() const { return m_angle; }
    void SetAngle(double degrees);
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance);
    // Zoom: how far towards the centre each point is smeared, 0..1.
    double GetIntensity() const { return m_strength; }
    void SetIntensity(double v);
    // The centre of a zoom or radial blur across the object's bounds, -1..1 each way (0 the middle).
    double GetXPos() const { return m_x; }
    double GetYPos() const { return m_y; }
    void SetXPos(double v);
    void SetYPos(double v);
    // A zoom or radial blur takes its pixels from anywhere in the object.
    bool NeedsWholeObject() const { return m_type == Zoom || m_type == Radial; }

    double GetInputReach() const override;
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    int m_type = Gaussian;
    bool m_clip = false;
    double m_angle = 0.0;
    double m_distance = 0.0;
    double m_strength = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
};

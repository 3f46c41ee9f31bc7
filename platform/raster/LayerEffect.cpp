/*
 * Holds the settings of the effects drawn around and inside a layer's object (shadows, glows,
 * bevels, blurs, fills and outlines) and scales, mixes, compares, saves and loads them. Each class
 * handles its own fields and calls its base class first in SetTween, Write and Read, so one node
 * collects the keys of the whole chain. Values pass through shared clamp helpers, so a bad number
 * from a caller or a file does not reach the fields. Defaults come from one table keyed by kind.
 * Writing leaves out values equal to their default, so Write and Read must name the same default
 * for a key.
 */
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/detail/ColourProps.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Lengths beyond this (world units, about 140 inches) are not an effect anyone draws; file values are cut here.
constexpr double kLayerEffectMaxLength = 1.0e7;

// Negative lengths become 0 and huge ones are cut, but infinity and NaN give the fallback, not the
// maximum. Setters pass the present value as fallback, while readers pass the default.
double LayerEffectClampLength(double v, double fallback)
{
    // This test has to come first, because std::clamp hands a NaN straight back.
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, 0.0, kLayerEffectMaxLength);
}

// Wraps to -pi..pi instead of cutting, so a full turn more or less gives the same direction:
// 3*pi/2 comes back as -pi/2.
double LayerEffectClampAngle(double v, double fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return std::remainder(v, 2.0 * std::numbers::pi);
}

// The value a reader takes for key: the stored one, the default when missing values are reset, else unchanged.
bool LayerEffectReadDouble(const IClassProperty* node, const char* key, double& out, double fallback)
{
    CVariant value;
    double read = 0.0;
    // The number is handed on as stored, without a range check, so callers must clamp it before it
    // reaches a field.
    if (node->GetValue(key, value) && value.ToDouble(read)) {
        out = read;
        return true;
    }
    // Without the reset a missing or unreadable key leaves out alone, so a node with few keys
    // changes just those settings.
    if (node->ResetsMissing())
        out = fallback;
    return false;
}

// A stored value outside lo..hi is pulled to the nearer end, so 300 for a range of 0..255 reads as
// 255. The fallback is not clamped and must lie in the range already.
void LayerEffectReadInt(const IClassProperty* node, const char* key, int& out, int fallback, int lo, int hi)
{
    CVariant value;
    qint32 read = 0;
    if (node->GetValue(key, value) && value.ToInt32(read))
        out = std::clamp(int(read), lo, hi);
    else if (node->ResetsMissing())
        out = fallback;
}

void LayerEffectReadColour(const IClassProperty* node, const char* key, COLORREF& out, COLORREF fallback)
{
    CVariant value;
    quint32 read = 0;
    // The mask keeps the three colour bytes and drops the top byte of the stored number.
    if (node->GetValue(key, value) && value.ToUInt32(read))
        out = read & 0xFFFFFF;
    else if (node->ResetsMissing())
        out = fallback;
}

void LayerEffectReadFlag(const IClassProperty* node, const char* key, bool& out, bool fallback)
{
    CVariant value;
    bool on = false;
    if (node->GetValue(key, value) && value.ToBool(on))
        out = on;
    else if (node->ResetsMissing())
        out = fallback;
}

// A value equal to the default is left out unless the node asks for defaults. The reader then has
// to supply the same fallback, or the value changes on the way through a file.
void LayerEffectWriteFlag(IClassProperty* node, const char* key, bool v, bool fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(v));
}

double LayerEffectClampReal(double v, double lo, double hi, double fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// The comparison is exact, so a value that differs from the default by a rounding error is still
// written.
void LayerEffectWriteDouble(IClassProperty* node, const char* key, double v, double fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(v));
}

void LayerEffectWriteInt(IClassProperty* node, const char* key, int v, int fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(qint32(v)));
}

void LayerEffectWriteColour(IClassProperty* node, const char* key, COLORREF v, COLORREF fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(quint32(v)));
}

// Linear mix: t = 0 gives a and t = 1 gives b. A t outside that span runs past the ends, so
// results with a range are clamped afterwards.
double LayerEffectBetween(double a, double b, double t) { return a + (b - a) * t; }

// The casts to double pick the overload above; without them this would call itself for ever.
// Rounding goes to the nearest whole number: 127 and 191 at 0.5 give 159.
int LayerEffectBetween(int a, int b, double t) { return int(std::lround(LayerEffectBetween(double(a), double(b), t))); }

// Mixes each byte on its own, since mixing the packed number would carry from one channel into the
// next. From 0x000000 to 0x0000FF at 0.5 the low byte is 127.5, rounded to 128, which gives
// 0x000080.
COLORREF LayerEffectBetweenColours(COLORREF a, COLORREF b, double t)
{
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        // The clamp keeps a channel within its byte when t lies outside 0..1; otherwise it would
        // spill into its neighbours.
        out |= COLORREF(std::clamp(LayerEffectBetween(ca, cb, t), 0, 255)) << shift;
    }
    return out;
}

// The library's defaults, in pixels; holders scale them into world units.
struct LayerEffectDefaults {
    // A COLORREF, with red in the lowest byte: 0x0000FF is red and 0x00FFFF yellow.
    COLORREF colour;
    // 0..255, so 127 is about half and 191 about three quarters.
    int opacity;
    // The blur radius for blurred kinds, the size for lit ones and the width for the outline; 0
    // for the colour fill, which has no length.
    double radius;
};

// Constructors, writers and readers all take their defaults from here. Changing an entry also
// changes what an already saved file means wherever it left that key out.
constexpr LayerEffectDefaults LayerEffectDefaultsFor(LayerEffectKind kind)
{
    switch (kind) {
    case LayerEffectKind::DropShadow: return {0x000000, 127, 8.0};
    case LayerEffectKind::InnerShadow: return {0x000000, 127, 6.0};
    case LayerEffectKind::OuterGlow: return {0x00FFFF, 191, 10.0};
    case LayerEffectKind::InnerGlow: return {0x00FFFF, 191, 8.0};
    case LayerEffectKind::BevelEmboss: return {0xFFFFFF, 191, 6.0};
    case LayerEffectKind::ThreeD: return {0xFFFFFF, 191, 20.0};
    case LayerEffectKind::ColourFill: return {0x0000FF, 127, 0.0};
    case LayerEffectKind::Feather: return {0x000000, 255, 8.0};
    case LayerEffectKind::Outline: return {0x000000, 255, 3.0};
    case LayerEffectKind::Blur: return {0x000000, 255, 4.0};
    default: return {0x000000, 255, 0.0};
    }
}

} // namespace

// ---- CLayerEffect ----

CLayerEffect::CLayerEffect(LayerEffectKind kind, COLORREF colour, int opacity)
    : m_kind(kind), m_opacity(opacity), m_colour(colour)
{
}

CLayerEffect::~CLayerEffect() = default;

void CLayerEffect::SetBlendMode(int mode) { m_blend = std::clamp(mode, 0, 16); }

// Values outside 0..255 are cut to the nearer end, so the opacity fits the range that Read
// accepts.
void CLayerEffect::SetOpacity(int opacity) { m_opacity = std::clamp(opacity, 0, 255); }

// Kinds that paint within the object's shape. Feather and blur are not among them, as they change
// the object itself; RedrawsObject adds them.
bool CLayerEffect::HasInner() const
{
    switch (m_kind) {
    case LayerEffectKind::InnerShadow:
    case LayerEffectKind::InnerGlow:
    case LayerEffectKind::BevelEmboss:
    case LayerEffectKind::ThreeD:
    case LayerEffectKind::ColourFill: return true;
    default: return false;
    }
}

// Kinds that paint outside the object's shape. An outline counts here whatever its alignment,
// since the test looks at the kind alone.
bool CLayerEffect::HasOuter() const
{
    return m_kind == LayerEffectKind::DropShadow || m_kind == LayerEffectKind::OuterGlow ||
           m_kind == LayerEffectKind::Outline;
}

bool CLayerEffect::RedrawsObject() const
{
    return HasInner() || m_kind == LayerEffectKind::Feather || m_kind == LayerEffectKind::Blur;
}

// The common settings hold no length, so there is nothing to scale. Classes with lengths override
// this; the colour fill keeps it.
void CLayerEffect::ScaleBy(double, const CLayerEffects&) {}

void CLayerEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    m_enabled = t <= 0.5 ? a.m_enabled : b.m_enabled;
    m_blend = t <= 0.5 ? a.m_blend : b.m_blend;
    m_opacity = std::clamp(LayerEffectBetween(a.m_opacity, b.m_opacity, t), 0, 255);
    m_colour = LayerEffectBetweenColours(a.m_colour, b.m_colour, t);
}

// Comparing the kind matters because one class can serve several kinds, which a type check alone
// would not tell apart.
bool CLayerEffect::IsEqual(const CLayerEffect& other) const
{
    return m_kind == other.m_kind && m_enabled == other.m_enabled && m_blend == other.m_blend &&
           m_opacity == other.m_opacity && m_colour == other.m_colour;
}

void CLayerEffect::Write(IClassProperty* node) const
{
    // Opacity and colour defaults depend on the kind: an opacity of 127 is left out for a drop
    // shadow but written for an outline, whose default is 255.
    const LayerEffectDefaults d = LayerEffectDefaultsFor(m_kind);
    if (node->WritesDefaults() || m_enabled)
        node->PutValue("Enabled", CVariant(m_enabled));
    LayerEffectWriteInt(node, "Blend", m_blend, 0);
    LayerEffectWriteInt(node, "Opacity", m_opacity, d.opacity);
    LayerEffectWriteColour(node, "Colour", m_colour, d.colour);
}

// A key that is missing or cannot be converted keeps the present value, unless the node resets
// missing values. A missing "Enabled" then means off, matching Write, which stores the key when
// the effect is on.
void CLayerEffect::Read(const IClassProperty* node)
{
    const LayerEffectDefaults d = LayerEffectDefaultsFor(m_kind);
    CVariant value;
    bool on = false;
    if (node->GetValue("Enabled", value) && value.ToBool(on))
        m_enabled = on;
    else if (node->ResetsMissing())
        m_enabled = false;
    LayerEffectReadInt(node, "Blend", m_blend, 0, 0, 16);
    LayerEffectReadInt(node, "Opacity", m_opacity, d.opacity, 0, 255);
    LayerEffectReadColour(node, "Colour", m_colour, d.colour);
}

// ---- CBlurredAlphaEffect ----

CBlurredAlphaEffect::CBlurredAlphaEffect(LayerEffectKind kind)
    : CLayerEffect(kind, LayerEffectDefaultsFor(kind).colour, LayerEffectDefaultsFor(kind).opacity),
      m_radius(LayerEffectDefaultsFor(kind).radius)
{
}

// Copies exactly this class, so a derived class with fields of its own must override Clone or its
// copies lose them.
std::unique_ptr<CLayerEffect> CBlurredAlphaEffect::Clone() const { return std::make_unique<CBlurredAlphaEffect>(*this); }

// A radius that is not finite leaves the old one in place.
void CBlurredAlphaEffect::SetRadius(double radius) { m_radius = LayerEffectClampLength(radius, m_radius); }

// Whole steps from 1 to 10; 1 is the default that Write leaves out.
void CBlurredAlphaEffect::SetIntensity(int intensity) { m_intensity = std::clamp(intensity, 1, 10); }

double CBlurredAlphaEffect::GetOutputReach() const { return m_radius; }

void CBlurredAlphaEffect::ScaleBy(double f, const CLayerEffects&)
{
    // A factor of zero, below zero or not finite is ignored, since it would wipe out the radius
    // for good. SetRadius still cuts the product to the longest length allowed.
    if (std::isfinite(f) && f > 0.0)
        SetRadius(m_radius * f);
}

void CBlurredAlphaEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CLayerEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CBlurredAlphaEffect*>(&a);
    const auto* pb = dynamic_cast<const CBlurredAlphaEffect*>(&b);
    // When either end is of another class, just the common settings are mixed and this object
    // keeps its own radius and intensity.
    if (!pa || !pb)
        return;
    SetRadius(LayerEffectBetween(pa->m_radius, pb->m_radius, t));
    SetIntensity(LayerEffectBetween(pa->m_intensity, pb->m_intensity, t));
}

bool CBlurredAlphaEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CBlurredAlphaEffect*>(&other);
    // The cast is tested first, so o is not read when the other effect is of an unrelated class.
    return o && CLayerEffect::IsEqual(other) && m_radius == o->m_radius && m_intensity == o->m_intensity;
}

void CBlurredAlphaEffect::Write(IClassProperty* node) const
{
    CLayerEffect::Write(node);
    LayerEffectWriteDouble(node, "Radius", m_radius, LayerEffectDefaultsFor(GetKind()).radius);
    LayerEffectWriteInt(node, "Intensity", m_intensity, 1);
}

void CBlurredAlphaEffect::Read(const IClassProperty* node)
{
    CLayerEffect::Read(node);
    const double fallback = LayerEffectDefaultsFor(GetKind()).radius;
    double radius = m_radius;
    LayerEffectReadDouble(node, "Radius", radius, fallback);
    // Goes round SetRadius on purpose of the fallback: a stored number that is not finite gives
    // the kind's default here, where the setter would keep the old radius.
    m_radius = LayerEffectClampLength(radius, fallback);
    LayerEffectReadInt(node, "Intensity", m_intensity, 1, 1, 10);
}

// ---- CShadowEffect ----

namespace {
constexpr double kShadowDefaultAngle = -std::numbers::pi / 4.0;   // down and to the right
// Used by the constructor, Write and Read alike, so a shadow left at its kind's distance stores no
// "Distance" key.
double ShadowDefaultDistance(LayerEffectKind kind) { return kind == LayerEffectKind::DropShadow ? 6.0 : 4.0; }
} // namespace

CShadowEffect::CShadowEffect(LayerEffectKind kind)
    : CBlurredAlphaEffect(kind), m_angle(kShadowDefaultAngle), m_distance(ShadowDefaultDistance(kind))
{
}

std::unique_ptr<CLayerEffect> CShadowEffect::Clone() const { return std::make_unique<CShadowEffect>(*this); }

// In radians, kept within -pi..pi.
void CShadowEffect::SetAngle(double radians) { m_angle = LayerEffectClampAngle(radians, m_angle); }

void CShadowEffect::SetDistance(double distance) { m_distance = LayerEffectClampLength(distance, m_distance); }

// Takes the matrix whole or not at all: one number that is not finite, or a matrix without an
// inverse, leaves the old transform in place. So m_transform can be inverted at any time.
void CShadowEffect::SetTransform(const O2DLtGeneral& t)
{
    const bool finite = std::isfinite(t.GetM11()) && std::isfinite(t.GetM12()) && std::isfinite(t.GetM13()) &&
                        std::isfinite(t.GetM21()) && std::isfinite(t.GetM22()) && std::isfinite(t.GetM23());
    if (finite && t.IsInvertible())
        m_transform = t;
}

// Changes one of the four scale and shear numbers (0 is M11, 1 is M12, 2 is M21, otherwise M22)
// and leaves the shift alone. Each step must give an invertible matrix: from the identity, a shear
// of 1 in x is taken, but a shear of 1 in y after it makes the determinant 1 - 1 = 0 and is
// ignored.
void CShadowEffect::SetPart(int part, double v)
{
    O2DLtGeneral t = m_transform;
    switch (part) {
    case 0: t.SetM11(v); break;
    case 1: t.SetM12(v); break;
    case 2: t.SetM21(v); break;
    default: t.SetM22(v); break;
    }
    SetTransform(t);
}

void CShadowEffect::SetScaleX(double v) { SetPart(0, v); }
void CShadowEffect::SetShearX(double v) { SetPart(1, v); }
void CShadowEffect::SetShearY(double v) { SetPart(2, v); }
void CShadowEffect::SetScaleY(double v) { SetPart(3, v); }

// With a drop shadow's defaults, distance 6 and angle -pi/4, this gives about (4.24, 4.24), to the
// right and down.
O2DDblPoint CShadowEffect::GetOffset() const
{
    // The page's y axis points down, so an anticlockwise angle turns upwards.
    return {m_distance * std::cos(m_angle), -m_distance * std::sin(m_angle)};
}

// Adds the blur, the offset and the length of the transform's own shift. A default drop shadow
// gives 8 + 6 + 0 = 14.
double CShadowEffect::GetOutputReach() const
{
    return GetRadius() + m_distance + std::hypot(m_transform.GetM13(), m_transform.GetM23());
}

void CShadowEffect::ScaleBy(double f, const CLayerEffects& set)
{
    // Checked here as well as in the base class, whose test guards the radius alone; the shift
    // below would otherwise be multiplied by a bad factor.
    if (!std::isfinite(f) || f <= 0.0)
        return;
    CBlurredAlphaEffect::ScaleBy(f, set);
    SetDistance(m_distance * f);
    // M13 and M23 are a shift, which is a length and grows with f. The other four numbers are
    // ratios and stay as they are.
    O2DLtGeneral t = m_transform;
    t.SetM13(t.GetM13() * f);
    t.SetM23(t.GetM23() * f);
    SetTransform(t);
}

void CShadowEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CBlurredAlphaEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CShadowEffect*>(&a);
    const auto* pb = dynamic_cast<const CShadowEffect*>(&b);
    if (!pa || !pb)
        return;
    SetAngle(LayerEffectBetween(pa->m_angle, pb->m_angle, t));
    SetDistance(LayerEffectBetween(pa->m_distance, pb->m_distance, t));
    // The matrices are mixed number by number, row by row. The result goes through SetTransform,
    // so a mix that has no inverse is not taken over.
    const O2DLtGeneral& ta = pa->m_transform;
    const O2DLtGeneral& tb = pb->m_transform;
    SetTransform(O2DLtGeneral(LayerEffectBetween(ta.GetM11(), tb.GetM11(), t), LayerEffectBetween(ta.GetM12(), tb.GetM12(), t),
                              LayerEffectBetween(ta.GetM13(), tb.GetM13(), t), LayerEffectBetween(ta.GetM21(), tb.GetM21(), t),
                              LayerEffectBetween(ta.GetM22(), tb.GetM22(), t), LayerEffectBetween(ta.GetM23(), tb.GetM23(), t)));
    m_lock = t <= 0.5 ? pa->m_lock : pb->m_lock;
}

bool CShadowEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CShadowEffect*>(&other);
    return o && CBlurredAlphaEffect::IsEqual(other) && m_angle == o->m_angle && m_distance == o->m_distance &&
           m_transform == o->m_transform && m_lock == o->m_lock;
}

void CShadowEffect::Write(IClassProperty* node) const
{
    CBlurredAlphaEffect::Write(node);
    LayerEffectWriteDouble(node, "Angle", m_angle, kShadowDefaultAngle);
    LayerEffectWriteDouble(node, "Distance", m_distance, ShadowDefaultDistance(GetKind()));
    // The matrix is stored as one value, and left out when it is the identity, which is what Read
    // puts back for a missing key on a node that resets.
    if (node->WritesDefaults() || !m_transform.IsIdentity())
        node->PutValue("Transform", m_transform.ToVariant());
    LayerEffectWriteInt(node, "Lock", m_lock, 0);
}

void CShadowEffect::Read(const IClassProperty* node)
{
    CBlurredAlphaEffect::Read(node);
    double angle = m_angle;
    LayerEffectReadDouble(node, "Angle", angle, kShadowDefaultAngle);
    // Clamped directly and not through SetAngle, so that a stored value that is not finite gives
    // the default angle instead of the present one.
    m_angle = LayerEffectClampAngle(angle, kShadowDefaultAngle);
    const double fallback = ShadowDefaultDistance(GetKind());
    double distance = m_distance;
    LayerEffectReadDouble(node, "Distance", distance, fallback);
    m_distance = LayerEffectClampLength(distance, fallback);
    CVariant value;
    if (node->GetValue("Transform", value)) {
        // A value that is there but cannot be turned into a matrix leaves the transform alone,
        // even on a node that resets missing values.
        if (const std::optional<O2DLtGeneral> t = O2DLtGeneral::FromVariant(value))
            SetTransform(*t);
    } else if (node->ResetsMissing()) {
        m_transform = O2DLtGeneral();
    }
    // Read into a copy so that the field is set through SetLock; the reader has already cut the
    // number to 0..3.
    int lock = m_lock;
    LayerEffectReadInt(node, "Lock", lock, 0, 0, 3);
    SetLock(lock);
}

CDropShadowEffect::CDropShadowEffect() : CShadowEffect(LayerEffectKind::DropShadow) {}

std::unique_ptr<CLayerEffect> CDropShadowEffect::Clone() const { return std::make_unique<CDropShadowEffect>(*this); }

// ---- CInnerGlowEffect ----

CInnerGlowEffect::CInnerGlowEffect() : CBlurredAlphaEffect(LayerEffectKind::InnerGlow) {}

std::unique_ptr<CLayerEffect> CInnerGlowEffect::Clone() const { return std::make_unique<CInnerGlowEffect>(*this); }

void CInnerGlowEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CBlurredAlphaEffect::SetTween(a, b, t);
    // Only the nearer end has to be an inner glow, as there is nothing to mix. If it is another
    // class, the flag stays as it is.
    if (const auto* near = dynamic_cast<const CInnerGlowEffect*>(t <= 0.5 ? &a : &b))
        m_edge = near->m_edge;
}

bool CInnerGlowEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CInnerGlowEffect*>(&other);
    return o && CBlurredAlphaEffect::IsEqual(other) && m_edge == o->m_edge;
}

void CInnerGlowEffect::Write(IClassProperty* node) const
{
    CBlurredAlphaEffect::Write(node);
    // On is the default, so normally the key appears only when the flag is off.
    LayerEffectWriteFlag(node, "Edge", m_edge, true);
}

void CInnerGlowEffect::Read(const IClassProperty* node)
{
    CBlurredAlphaEffect::Read(node);
    LayerEffectReadFlag(node, "Edge", m_edge, true);
}

// ---- Feather, colour fill, blur ----

CFeatherAlphaEffect::CFeatherAlphaEffect() : CBlurredAlphaEffect(LayerEffectKind::Feather) {}

std::unique_ptr<CLayerEffect> CFeatherAlphaEffect::Clone() const { return std::make_unique<CFeatherAlphaEffect>(*this); }

CColourFillEffect::CColourFillEffect()
    : CLayerEffect(LayerEffectKind::ColourFill, LayerEffectDefaultsFor(LayerEffectKind::ColourFill).colour,
                   LayerEffectDefaultsFor(LayerEffectKind::ColourFill).opacity)
{
}

std::unique_ptr<CLayerEffect> CColourFillEffect::Clone() const { return std::make_unique<CColourFillEffect>(*this); }

CBlurEffect::CBlurEffect() : CBlurredAlphaEffect(LayerEffectKind::Blur) {}

std::unique_ptr<CLayerEffect> CBlurEffect::Clone() const { return std::make_unique<CBlurEffect>(*this); }

// The limits follow the order of the enum, with Gaussian lowest and Motion highest. A new type has
// to go between them, or both this and Read need new limits.
void CBlurEffect::SetType(int type) { m_type = std::clamp(type, int(Gaussian), int(Motion)); }

// In degrees, unlike the shadow's angle, which is in radians. fmod keeps the sign, so the result
// lies between -360 and 360, both excluded: 370 becomes 10 and -450 becomes -90.
void CBlurEffect::SetAngle(double degrees)
{
    if (std::isfinite(degrees))
        m_angle = std::fmod(degrees, 360.0);
}

void CBlurEffect::SetDistance(double distance) { m_distance = LayerEffectClampLength(distance, m_distance); }

// Sets m_strength, a fraction of 0..1 saved as "Strength". It is separate from the whole-number
// intensity of 1..10 in the base class, saved as "Intensity".
void CBlurEffect::SetIntensity(double v) { m_strength = LayerEffectClampReal(v, 0.0, 1.0, m_strength); }

// A position from -1 to 1 with 0 as the default, so it is no length and ScaleBy leaves it alone.
void CBlurEffect::SetXPos(double v) { m_x = LayerEffectClampReal(v, -1.0, 1.0, m_x); }

void CBlurEffect::SetYPos(double v) { m_y = LayerEffectClampReal(v, -1.0, 1.0, m_y); }

// The distance counts for motion blur alone, and by half: a radius of 4 and a distance of 10 need
// 4 + 5 = 9 around the picture. Other types need the radius only.
double CBlurEffect::GetInputReach() const { return GetRadius() + (m_type == Motion ? m_distance / 2.0 : 0.0); }

void CBlurEffect::ScaleBy(double f, const CLayerEffects& set)
{
    CBlurredAlphaEffect::ScaleBy(f, set);
    // The base class checks f for the radius only, so the distance needs the same test.
    if (std::isfinite(f) && f > 0.0)
        SetDistance(m_distance * f);
}

void CBlurEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CBlurredAlphaEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CBlurEffect*>(&a);
    const auto* pb = dynamic_cast<const CBlurEffect*>(&b);
    if (!pa || !pb)
        return;
    SetAngle(LayerEffectBetween(pa->m_angle, pb->m_angle, t));
    SetDistance(LayerEffectBetween(pa->m_distance, pb->m_distance, t));
    SetIntensity(LayerEffectBetween(pa->m_strength, pb->m_strength, t));
    SetXPos(LayerEffectBetween(pa->m_x, pb->m_x, t));
    SetYPos(LayerEffectBetween(pa->m_y, pb->m_y, t));
    // Type and clip have no halfway value and come from the nearer end, with a winning at exactly
    // 0.5.
    const CBlurEffect& near = t <= 0.5 ? *pa : *pb;
    m_type = near.m_type;
    m_clip = near.m_clip;
}

bool CBlurEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CBlurEffect*>(&other);
    return o && CBlurredAlphaEffect::IsEqual(other) && m_type == o->m_type && m_clip == o->m_clip &&
           m_angle == o->m_angle && m_distance == o->m_distance && m_strength == o->m_strength && m_x == o->m_x &&
           m_y == o->m_y;
}

void CBlurEffect::Write(IClassProperty* node) const
{
    CBlurredAlphaEffect::Write(node);
    LayerEffectWriteInt(node, "Type", m_type, Gaussian);
    LayerEffectWriteFlag(node, "Clip", m_clip, false);
    LayerEffectWriteDouble(node, "Angle", m_angle, 0.0);
    LayerEffectWriteDouble(node, "Distance", m_distance, 0.0);
    LayerEffectWriteDouble(node, "Strength", m_strength, 0.0);
    LayerEffectWriteDouble(node, "XPos", m_x, 0.0);
    LayerEffectWriteDouble(node, "YPos", m_y, 0.0);
}

void CBlurEffect::Read(const IClassProperty* node)
{
    CBlurredAlphaEffect::Read(node);
    LayerEffectReadInt(node, "Type", m_type, Gaussian, Gaussian, Motion);
    LayerEffectReadFlag(node, "Clip", m_clip, false);
    // Copies of the present values, so a missing key passes the old value through the setter
    // unchanged. The setters also refuse numbers that are not finite, which then leave the field
    // as it was.
    double angle = m_angle, distance = m_distance, strength = m_strength, x = m_x, y = m_y;
    LayerEffectReadDouble(node, "Angle", angle, 0.0);
    LayerEffectReadDouble(node, "Distance", distance, 0.0);
    LayerEffectReadDouble(node, "Strength", strength, 0.0);
    LayerEffectReadDouble(node, "XPos", x, 0.0);
    LayerEffectReadDouble(node, "YPos", y, 0.0);
    SetAngle(angle);
    SetDistance(distance);
    SetIntensity(strength);
    SetXPos(x);
    SetYPos(y);
}

// ---- CLightingEffect ----

namespace {
// An angle of 135 degrees, anticlockwise from the right.
constexpr double kLightingDefaultAngle = 3.0 * std::numbers::pi / 4.0;   // from the top left
constexpr double kLightingDefaultElevation = std::numbers::pi / 4.0;
} // namespace

CLightingEffect::CLightingEffect(LayerEffectKind kind)
    : CLayerEffect(kind, LayerEffectDefaultsFor(kind).colour, LayerEffectDefaultsFor(kind).opacity),
      m_size(LayerEffectDefaultsFor(kind).radius),
      m_lightAngle(kLightingDefaultAngle),
      m_elevation(kLightingDefaultElevation)
{
}

std::unique_ptr<CLayerEffect> CLightingEffect::Clone() const { return std::make_unique<CLightingEffect>(*this); }

void CLightingEffect::SetSize(double size) { m_size = LayerEffectClampLength(size, m_size); }

void CLightingEffect::SetDepth(int depth) { m_depth = std::clamp(depth, 1, 100); }

void CLightingEffect::SetLightAngle(double radians) { m_lightAngle = LayerEffectClampAngle(radians, m_lightAngle); }

// Cut to 0..pi/2 and not wrapped like the light's angle: 0 is level with the page and pi/2
// straight above it, and nothing beyond makes sense as a height.
void CLightingEffect::SetElevation(double radians)
{
    if (std::isfinite(radians))
        m_elevation = std::clamp(radians, 0.0, std::numbers::pi / 2.0);
}

// The size is the only length here; depth and the two angles do not change with scale.
void CLightingEffect::ScaleBy(double f, const CLayerEffects&)
{
    if (std::isfinite(f) && f > 0.0)
        SetSize(m_size * f);
}

void CLightingEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CLayerEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CLightingEffect*>(&a);
    const auto* pb = dynamic_cast<const CLightingEffect*>(&b);
    // With an end of another class, the size, light and shadow colour of this object stay as they
    // are.
    if (!pa || !pb)
        return;
    SetSize(LayerEffectBetween(pa->m_size, pb->m_size, t));
    SetDepth(LayerEffectBetween(pa->m_depth, pb->m_depth, t));
    SetLightAngle(LayerEffectBetween(pa->m_lightAngle, pb->m_lightAngle, t));
    SetElevation(LayerEffectBetween(pa->m_elevation, pb->m_elevation, t));
    m_shadowColour = LayerEffectBetweenColours(pa->m_shadowColour, pb->m_shadowColour, t);
}

bool CLightingEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CLightingEffect*>(&other);
    return o && CLayerEffect::IsEqual(other) && m_size == o->m_size && m_depth == o->m_depth &&
           m_lightAngle == o->m_lightAngle && m_elevation == o->m_elevation && m_shadowColour == o->m_shadowColour;
}

void CLightingEffect::Write(IClassProperty* node) const
{
    CLayerEffect::Write(node);
    LayerEffectWriteDouble(node, "Size", m_size, LayerEffectDefaultsFor(GetKind()).radius);
    LayerEffectWriteInt(node, "Depth", m_depth, 100);
    LayerEffectWriteDouble(node, "LightAngle", m_lightAngle, kLightingDefaultAngle);
    LayerEffectWriteDouble(node, "Elevation", m_elevation, kLightingDefaultElevation);
    LayerEffectWriteColour(node, "ShadowColour", m_shadowColour, 0);
}

void CLightingEffect::Read(const IClassProperty* node)
{
    CLayerEffect::Read(node);
    const double fallback = LayerEffectDefaultsFor(GetKind()).radius;
    double size = m_size;
    LayerEffectReadDouble(node, "Size", size, fallback);
    m_size = LayerEffectClampLength(size, fallback);
    LayerEffectReadInt(node, "Depth", m_depth, 100, 1, 100);
    double angle = m_lightAngle;
    LayerEffectReadDouble(node, "LightAngle", angle, kLightingDefaultAngle);
    m_lightAngle = LayerEffectClampAngle(angle, kLightingDefaultAngle);
    double elevation = m_elevation;
    LayerEffectReadDouble(node, "Elevation", elevation, kLightingDefaultElevation);
    // SetElevation would keep the present value for a number that is not finite; a reader falls
    // back to the default instead.
    m_elevation = std::isfinite(elevation) ? std::clamp(elevation, 0.0, std::numbers::pi / 2.0) : kLightingDefaultElevation;
    LayerEffectReadColour(node, "ShadowColour", m_shadowColour, 0);
}

CBevelEmbossEffect::CBevelEmbossEffect() : CLightingEffect(LayerEffectKind::BevelEmboss) {}

std::unique_ptr<CLayerEffect> CBevelEmbossEffect::Clone() const { return std::make_unique<CBevelEmbossEffect>(*this); }

// From the first call on, the bevel has a highlight mode of its own, which Write then stores. The
// same holds for the highlight opacity.
void CBevelEmbossEffect::SetHighlightBlendMode(int mode) { m_highlightBlend = std::clamp(mode, 0, 16); }

void CBevelEmbossEffect::SetHighlightOpacity(int opacity) { m_highlightOpacity = std::clamp(opacity, 0, 255); }

void CBevelEmbossEffect::SetSoften(double soften) { m_soften = LayerEffectClampReal(soften, 0.0, 20.0, m_soften); }

void CBevelEmbossEffect::SetStyle(int style) { m_style = std::clamp(style, int(OuterBevel), int(PillowEmboss)); }

// The softening is kept in pixels (0..20) and the size in world units, so the softening is
// converted before the two are added.
double CBevelEmbossEffect::GetInputReach() const
{
    return GetSize() + m_soften * CLayerEffects::kWorldUnitsPerPixel;
}

void CBevelEmbossEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CLightingEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CBevelEmbossEffect*>(&a);
    const auto* pb = dynamic_cast<const CBevelEmbossEffect*>(&b);
    if (!pa || !pb)
        return;
    SetSoften(LayerEffectBetween(pa->m_soften, pb->m_soften, t));
    const CBevelEmbossEffect& near = t <= 0.5 ? *pa : *pb;
    m_style = near.m_style;
    // Copied with its state, so if the nearer end has no mode of its own, this one has none
    // afterwards either.
    m_highlightBlend = near.m_highlightBlend;
    // One end with its own opacity is enough for the result to get one; the getter supplies a
    // number for an end without.
    if (pa->m_highlightOpacity || pb->m_highlightOpacity)
        m_highlightOpacity = std::clamp(LayerEffectBetween(pa->GetHighlightOpacity(), pb->GetHighlightOpacity(), t), 0, 255);
}

// Highlights are compared through the getters, so a bevel given a value equal to what another
// reports without one still counts as the same.
bool CBevelEmbossEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CBevelEmbossEffect*>(&other);
    return o && CLightingEffect::IsEqual(other) && GetHighlightBlendMode() == o->GetHighlightBlendMode() &&
           GetHighlightOpacity() == o->GetHighlightOpacity() && m_soften == o->m_soften && m_style == o->m_style;
}

void CBevelEmbossEffect::Write(IClassProperty* node) const
{
    CLightingEffect::Write(node);
    // Written only once given: a bevel from before keeps lighting its highlight as the rest.
    if (m_highlightBlend)
        node->PutValue("HighlightBlend", CVariant(qint32(*m_highlightBlend)));
    if (m_highlightOpacity)
        node->PutValue("HighlightOpacity", CVariant(qint32(*m_highlightOpacity)));
    LayerEffectWriteDouble(node, "Soften", m_soften, 0.0);
    LayerEffectWriteInt(node, "Style", m_style, InnerBevel);
}

void CBevelEmbossEffect::Read(const IClassProperty* node)
{
    CLightingEffect::Read(node);
    // The highlight fields can be empty, which the shared integer reader cannot express. Here a
    // missing key on a node that resets empties the field instead of giving it a number.
    const auto readOwn = [node](const char* key, std::optional<int>& out, int hi) {
        CVariant value;
        qint32 read = 0;
        if (node->GetValue(key, value) && value.ToInt32(read))
            out = std::clamp(int(read), 0, hi);
        else if (node->ResetsMissing())
            out.reset();
    };
    readOwn("HighlightBlend", m_highlightBlend, 16);
    readOwn("HighlightOpacity", m_highlightOpacity, 255);
    double soften = m_soften;
    LayerEffectReadDouble(node, "Soften", soften, 0.0);
    SetSoften(soften);
    LayerEffectReadInt(node, "Style", m_style, InnerBevel, OuterBevel, PillowEmboss);
}

// ---- CStrokeGradient ----

CStrokeGradient CStrokeGradient::FromTwo(COLORREF a, COLORREF b)
{
    // One colour at each end of the range, and full opacity (255) at both ends, so the ramp is
    // opaque throughout.
    CStrokeGradient g;
    g.colours.Add(OrvexGDI::CRGBColour(a & 0xFFFFFF), 0);
    g.colours.Add(OrvexGDI::CRGBColour(b & 0xFFFFFF), CColourIntPair::kMaxPos);
    g.transparencies.Add(OrvexGDI::CMonoColour(255), 0);
    g.transparencies.Add(OrvexGDI::CMonoColour(255), CColourIntPair::kMaxPos);
    return g;
}

COLORREF CStrokeGradient::ColourAt(int pos) const
{
    const std::unique_ptr<OrvexGDI::CColour> c = colours.MakeColourForValue(pos);
    // Black stands in when the ramp gives no colour at this position.
    return c ? c->GetRGB() & 0xFFFFFF : 0;
}

float CStrokeGradient::OpacityAt(int pos) const
{
    // A grey key's level is its red (and every other) channel.
    const std::unique_ptr<OrvexGDI::CColour> c = transparencies.MakeColourForValue(pos);
    // Scales 0..255 to 0..1, so a level of 127 gives about 0.498. Without a key the result is
    // opaque.
    return c ? float(c->GetRGB() & 0xFF) / 255.0f : 1.0f;
}

// ---- CStrokeEffect ----

CStrokeEffect::CStrokeEffect()
    : CLayerEffect(LayerEffectKind::Outline, LayerEffectDefaultsFor(LayerEffectKind::Outline).colour,
                   LayerEffectDefaultsFor(LayerEffectKind::Outline).opacity),
      m_width(LayerEffectDefaultsFor(LayerEffectKind::Outline).radius)
{
}

CStrokeEffect::CStrokeEffect(const CStrokeEffect& other) = default;

CStrokeEffect::~CStrokeEffect() = default;

std::unique_ptr<CLayerEffect> CStrokeEffect::Clone() const { return std::make_unique<CStrokeEffect>(*this); }

void CStrokeEffect::SetWidth(double width) { m_width = LayerEffectClampLength(width, m_width); }

// The limits rely on the enum order, Outside lowest and Inside highest; Read uses the same two.
void CStrokeEffect::SetAlignment(int alignment) { m_alignment = std::clamp(alignment, int(Outside), int(Inside)); }

void CStrokeEffect::SetFillType(int type) { m_fillType = std::clamp(type, int(Solid), int(Pattern)); }

void CStrokeEffect::SetScale(double scale)
{
    // A gradient squeezed to nothing has no positions left to show.
    if (std::isfinite(scale))
        m_scale = std::clamp(scale, 0.01, 100.0);
}

void CStrokeEffect::SetGradient(CStrokeGradient gradient)
{
    // A ramp without keys has nothing to paint; the default one stands in.
    const CStrokeGradient fallback = CStrokeGradient::Default();
    // The two lists are filled in separately, so a gradient that has colours but no transparencies
    // keeps its colours.
    if (gradient.colours.IsEmpty())
        gradient.colours = fallback.colours;
    if (gradient.transparencies.IsEmpty())
        gradient.transparencies = fallback.transparencies;
    m_gradient = std::move(gradient);
}

void CStrokeEffect::SetAngle(double radians) { m_angle = LayerEffectClampAngle(radians, m_angle); }

void CStrokeEffect::SetPattern(const CPtr<OrvexGDI::CLtBitmap>& pattern)
{
    // An invalid bitmap is stored as none, so the rest of the class only has to test the pointer.
    m_pattern = pattern && pattern->IsValid() ? pattern : CPtr<OrvexGDI::CLtBitmap>();
}

// How much of the line lies outside the shape: a width of 3 gives 3 outside, 1.5 centred and 0
// inside.
double CStrokeEffect::GetOutputReach() const
{
    switch (m_alignment) {
    case Centre: return m_width / 2.0;
    case Inside: return 0.0;
    default: return m_width;
    }
}

void CStrokeEffect::ScaleBy(double f, const CLayerEffects&)
{
    // Only the width is a length; m_scale is a ratio for the fill and stays.
    if (std::isfinite(f) && f > 0.0)
        SetWidth(m_width * f);
}

void CStrokeEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CLayerEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CStrokeEffect*>(&a);
    const auto* pb = dynamic_cast<const CStrokeEffect*>(&b);
    if (!pa || !pb)
        return;
    SetWidth(LayerEffectBetween(pa->m_width, pb->m_width, t));
    SetScale(LayerEffectBetween(pa->m_scale, pb->m_scale, t));
    SetAngle(LayerEffectBetween(pa->m_angle, pb->m_angle, t));
    // What cannot be mixed comes from the nearer end.
    const CStrokeEffect& near = t <= 0.5 ? *pa : *pb;
    m_alignment = near.m_alignment;
    m_fillType = near.m_fillType;
    m_reverse = near.m_reverse;
    m_hasTransparency = near.m_hasTransparency;
    m_gradient = near.m_gradient;
    m_pattern = near.m_pattern;
}

bool CStrokeEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CStrokeEffect*>(&other);
    if (!o || !CLayerEffect::IsEqual(other))
        return false;
    // The pointers are compared first, which also settles two empty patterns and spares comparing
    // a bitmap with itself. Otherwise both must be present and equal in content; one present and
    // one empty differ.
    const bool samePattern = m_pattern.get() == o->m_pattern.get() ||
                             (m_pattern && o->m_pattern && *m_pattern == *o->m_pattern);
    return m_width == o->m_width && m_alignment == o->m_alignment && m_fillType == o->m_fillType &&
           m_reverse == o->m_reverse && m_hasTransparency == o->m_hasTransparency && m_scale == o->m_scale &&
           m_angle == o->m_angle && m_gradient == o->m_gradient && samePattern;
}

void CStrokeEffect::Write(IClassProperty* node) const
{
    CLayerEffect::Write(node);
    LayerEffectWriteDouble(node, "Width", m_width, LayerEffectDefaultsFor(LayerEffectKind::Outline).radius);
    LayerEffectWriteInt(node, "Alignment", m_alignment, Outside);
    LayerEffectWriteInt(node, "FillType", m_fillType, Solid);
    if (node->WritesDefaults() || m_reverse)
        node->PutValue("Reverse", CVariant(m_reverse));
    // The default is on, so the test is turned round compared with "Reverse": the key is written
    // when the flag is off.
    if (node->WritesDefaults() || !m_hasTransparency)
        node->PutValue("HasTransparency", CVariant(m_hasTransparency));
    LayerEffectWriteDouble(node, "Scale", m_scale, 1.0);
    LayerEffectWriteDouble(node, "Angle", m_angle, 0.0);
    // Stored as a whole, both lists together, as soon as either differs from the default gradient.
    if (node->WritesDefaults() || !(m_gradient == CStrokeGradient::Default())) {
        IClassProperty* gradient = node->PutChild("Gradient");
        OrvexGDI::detail::PutKeys(gradient, "Colours", m_gradient.colours);
        OrvexGDI::detail::PutKeys(gradient, "Transparencies", m_gradient.transparencies);
    }
    // Not written for an empty pattern even when defaults are asked for, so a missing child means
    // no pattern. The class name goes with it so that the bitmap can be made again on reading.
    if (m_pattern)
        node->PutChild("Pattern")->PutObject(m_pattern.get(), m_pattern->GetOutputRuntimeClassName());
}

void CStrokeEffect::Read(const IClassProperty* node)
{
    CLayerEffect::Read(node);
    const double fallback = LayerEffectDefaultsFor(LayerEffectKind::Outline).radius;
    double width = m_width;
    LayerEffectReadDouble(node, "Width", width, fallback);
    m_width = LayerEffectClampLength(width, fallback);
    LayerEffectReadInt(node, "Alignment", m_alignment, Outside, Outside, Inside);
    LayerEffectReadInt(node, "FillType", m_fillType, Solid, Solid, Pattern);
    const auto readFlag = [node](const char* key, bool& out, bool fallbackFlag) {
        CVariant value;
        bool on = false;
        if (node->GetValue(key, value) && value.ToBool(on))
            out = on;
        else if (node->ResetsMissing())
            out = fallbackFlag;
    };
    readFlag("Reverse", m_reverse, false);
    readFlag("HasTransparency", m_hasTransparency, true);
    double scale = m_scale, angle = m_angle;
    LayerEffectReadDouble(node, "Scale", scale, 1.0);
    LayerEffectReadDouble(node, "Angle", angle, 0.0);
    // Through the setters, so a scale of 0 in a file becomes 0.01 and the angle is wrapped.
    SetScale(scale);
    SetAngle(angle);
    if (IClassProperty* gradient = node->GetChild("Gradient")) {
        // Starts from a new gradient and not from m_gradient, so old keys do not mix with those
        // read. SetGradient fills in a list that stays empty.
        CStrokeGradient read;
        OrvexGDI::detail::GetKeys(gradient, "Colours", read.colours);
        OrvexGDI::detail::GetKeys(gradient, "Transparencies", read.transparencies);
        SetGradient(std::move(read));
    } else if (node->ResetsMissing()) {
        m_gradient = CStrokeGradient::Default();
    }
    // A child that yields no valid bitmap clears the pattern through SetPattern. A missing child
    // does so only on a node that resets.
    if (IClassProperty* pattern = node->GetChild("Pattern"))
        SetPattern(CPtr<OrvexGDI::CLtBitmap>(ReadChildObject<OrvexGDI::CLtBitmap>(pattern, ChildWithoutClass::Quiet)));
    else if (node->ResetsMissing())
        m_pattern = nullptr;
}

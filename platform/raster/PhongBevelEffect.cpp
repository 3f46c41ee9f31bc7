#include "platform/raster/PhongBevelEffect.h"

#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffectPixels.h"
#include "platform/raster/RasterParallel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kPhongMaxLights = 8;
constexpr double kPhongMaxLength = 1.0e7;
// The bump's starting depth in the library's pixels (the holder scales it into world units).
constexpr double kPhongDefaultBumpDepth = 4.0;
constexpr double kPhongDefaultExponent = 20.0;
// The highest layer blend mode number.
constexpr int kPhongMaxBlendMode = 31;

double PhongClamp(double v, double lo, double hi, double fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

double PhongBetween(double a, double b, double t) { return a + (b - a) * t; }

COLORREF PhongBetweenColours(COLORREF a, COLORREF b, double t)
{
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        out |= COLORREF(std::lround(std::clamp(PhongBetween(ca, cb, t), 0.0, 255.0))) << shift;
    }
    return out;
}

void PhongWriteReal(IClassProperty* node, const char* key, double v, double fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(v));
}

void PhongWriteColour(IClassProperty* node, const char* key, COLORREF v, COLORREF fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(quint32(v)));
}

void PhongWriteFlag(IClassProperty* node, const char* key, bool v)
{
    if (node->WritesDefaults() || v)
        node->PutValue(key, CVariant(v));
}

// The stored value clamped; a missing one becomes the default when missing values are reset, else stays.
double PhongReadReal(const IClassProperty* node, const char* key, double current, double fallback, double lo, double hi)
{
    CVariant value;
    double read = 0.0;
    if (node->GetValue(key, value) && value.ToDouble(read))
        return PhongClamp(read, lo, hi, fallback);
    return node->ResetsMissing() ? fallback : current;
}

COLORREF PhongReadColour(const IClassProperty* node, const char* key, COLORREF current, COLORREF fallback)
{
    CVariant value;
    quint32 read = 0;
    if (node->GetValue(key, value) && value.ToUInt32(read))
        return read & 0xFFFFFF;
    return node->ResetsMissing() ? fallback : current;
}

bool PhongReadFlag(const IClassProperty* node, const char* key, bool current)
{
    CVariant value;
    bool read = false;
    if (node->GetValue(key, value) && value.ToBool(read))
        return read;
    return node->ResetsMissing() ? false : current;
}

// A texture at its starting settings, at unit's scale.
C3DTexture PhongDefaultTexture(double unit)
{
    C3DTexture texture;
    texture.SetUnit(unit);
    return texture;
}

// The texture of child, or its starting settings (at the same scale) when the child is missing and missing
// values are reset.
void PhongReadTexture(const IClassProperty* node, const char* key, C3DTexture& texture)
{
    if (const IClassProperty* child = node->GetChild(key))
        texture.Read(child);
    else if (node->ResetsMissing())
        texture = PhongDefaultTexture(texture.GetUnit());
}

// Pictures larger than this on a side are not read back.
constexpr int kPhongMaxPictureSide = 8192;

bool PhongSamePicture(const CPtr<OrvexGDI::CLtBitmap>& a, const CPtr<OrvexGDI::CLtBitmap>& b)
{
    if (a.get() == b.get())
        return true;
    return a && b && *a == *b;
}

void PhongWritePicture(IClassProperty* node, const char* key, const CPtr<OrvexGDI::CLtBitmap>& picture)
{
    if (picture)
        OrvexGDI::WriteEncodedBitmap(node->PutChild(key), *picture);
}

// The stored picture; a missing child keeps the current one unless missing values are reset, and a child that
// holds no readable picture leaves none.
void PhongReadPicture(const IClassProperty* node, const char* key, CPtr<OrvexGDI::CLtBitmap>& picture)
{
    if (const IClassProperty* child = node->GetChild(key))
        picture = OrvexGDI::ReadEncodedBitmap(child, kPhongMaxPictureSide);
    else if (node->ResetsMissing())
        picture.reset();
}

// A flag that is on unless stored off; a missing one turns on when missing values are reset.
bool PhongReadOnFlag(const IClassProperty* node, const char* key, bool current)
{
    CVariant value;
    bool read = true;
    if (node->GetValue(key, value) && value.ToBool(read))
        return read;
    return node->ResetsMissing() ? true : current;
}

float PhongChannel(COLORREF c, int shift) { return float((c >> shift) & 0xFF) / 255.0f; }

// The bump's height at gradient position pos: straight between keys when linear, else eased in and out of each.
double PhongBumpHeight(const C3DGradient& gradient, double pos, bool linear)
{
    const std::vector<C3DGradient::Key>& keys = gradient.GetKeys();
    if (!linear)
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const C3DGradient::Key& a = keys[i - 1];
            const C3DGradient::Key& b = keys[i];
            if (pos < a.pos || pos > b.pos || b.pos <= a.pos)
                continue;
            const double t = (pos - a.pos) / (b.pos - a.pos);
            pos = a.pos + (b.pos - a.pos) * t * t * (3.0 - 2.0 * t);
            break;
        }
    return gradient.HeightAt(pos);
}

} // namespace

CPhongBevelEffect::CPhongBevelEffect() : CLightingEffect(LayerEffectKind::ThreeD), m_bumpDepth(kPhongDefaultBumpDepth)
{
    EnsureCorrectPhongShading();
}

std::unique_ptr<CLayerEffect> CPhongBevelEffect::Clone() const { return std::make_unique<CPhongBevelEffect>(*this); }

void CPhongBevelEffect::SetDiffuse(double v) { m_diffuse = PhongClamp(v, 0.0, 10.0, m_diffuse); }
void CPhongBevelEffect::SetSpecular(double v) { m_specular = PhongClamp(v, 0.0, 10.0, m_specular); }
void CPhongBevelEffect::SetSpecularExponent(double v) { m_specularExponent = PhongClamp(v, 1.0, 1000.0, m_specularExponent); }
void CPhongBevelEffect::SetAmbient(double v) { m_ambient = PhongClamp(v, 0.0, 10.0, m_ambient); }
void CPhongBevelEffect::SetSoften(double v) { m_soften = PhongClamp(v, 0.0, kPhongMaxLength, m_soften); }
void CPhongBevelEffect::SetBumpDepth(double depth) { m_bumpDepth = PhongClamp(depth, 0.0, kPhongMaxLength, m_bumpDepth); }
void CPhongBevelEffect::SetPatternOpacity(int opacity) { m_patternOpacity = std::clamp(opacity, 0, 255); }
void CPhongBevelEffect::SetBumpBevelDepth(double depth)
{
    m_bumpBevelDepth = PhongClamp(depth, 0.0, kPhongMaxLength, m_bumpBevelDepth);
}
void CPhongBevelEffect::SetPatternBlendMode(int mode) { m_patternBlend = std::clamp(mode, 0, kPhongMaxBlendMode); }
void CPhongBevelEffect::SetPatternDepth(double depth) { m_patternDepth = PhongClamp(depth, 0.0, 10.0, m_patternDepth); }
void CPhongBevelEffect::SetPatternDisplacement(double v)
{
    m_patternDisplacement = PhongClamp(v, -1000.0, 1000.0, m_patternDisplacement);
}
void CPhongBevelEffect::SetPatternSoften(double v) { m_patternSoften = PhongClamp(v, 0.0, kPhongMaxLength, m_patternSoften); }

void CPhongBevelEffect::SetPictureUnit(double unit)
{
    if (std::isfinite(unit) && unit > 0.0)
        m_pictureUnit = std::min(unit, kPhongMaxLength);
}
void CPhongBevelEffect::SetBumpBitmapDepth(double depth) { m_bump2DDepth = PhongClamp(depth, 0.0, kPhongMaxLength, m_bump2DDepth); }
void CPhongBevelEffect::SetBumpBitmapScale(double scale) { m_bump2D.scale = PhongClamp(scale, 0.001, 1000.0, m_bump2D.scale); }
void CPhongBevelEffect::SetBumpBitmapPosition(double x, double y)
{
    m_bump2D.x = PhongClamp(x, -1000.0, 1000.0, m_bump2D.x);
    m_bump2D.y = PhongClamp(y, -1000.0, 1000.0, m_bump2D.y);
}
void CPhongBevelEffect::SetBumpBitmap(CPtr<OrvexGDI::CLtBitmap> picture) { m_bump2D.picture = std::move(picture); }
void CPhongBevelEffect::SetTextureBitmapDisplacement(double v)
{
    m_pattern2DDisplacement = PhongClamp(v, -1000.0, 1000.0, m_pattern2DDisplacement);
}
void CPhongBevelEffect::SetTextureBitmapScale(double scale)
{
    m_pattern2D.scale = PhongClamp(scale, 0.001, 1000.0, m_pattern2D.scale);
}
void CPhongBevelEffect::SetTextureBitmapPosition(double x, double y)
{
    m_pattern2D.x = PhongClamp(x, -1000.0, 1000.0, m_pattern2D.x);
    m_pattern2D.y = PhongClamp(y, -1000.0, 1000.0, m_pattern2D.y);
}
void CPhongBevelEffect::SetTextureBitmap(CPtr<OrvexGDI::CLtBitmap> picture) { m_pattern2D.picture = std::move(picture); }
void CPhongBevelEffect::SetReflectionScale(double scale) { m_reflectScale = PhongClamp(scale, 0.001, 1000.0, m_reflectScale); }
void CPhongBevelEffect::SetReflectionRotation(double radians)
{
    m_reflectRotation = PhongClamp(radians, -1000.0, 1000.0, m_reflectRotation);
}
void CPhongBevelEffect::SetReflectionBitmap(CPtr<OrvexGDI::CLtBitmap> picture) { m_reflectPicture = std::move(picture); }

bool CPhongBevelEffect::TiledPicture::operator==(const TiledPicture& o) const
{
    return enabled == o.enabled && scale == o.scale && x == o.x && y == o.y && flipFlop == o.flipFlop &&
           PhongSamePicture(picture, o.picture);
}

void CPhongBevelEffect::SetLights(const CPointLightArray& lights)
{
    m_lights.assign(lights.begin(), lights.begin() + std::ptrdiff_t(std::min(lights.size(), kPhongMaxLights)));
}

void CPhongBevelEffect::EnsureCorrectPhongShading()
{
    if (!m_lights.empty())
        return;
    CPointLight light;
    light.SetShownAngle(GetLightAngle());
    light.SetElevation(GetElevation());
    light.SetColour(GetColour());
    m_lights.push_back(light);
}

void CPhongBevelEffect::SetTransparency(double min, double max)
{
    m_transMin = PhongClamp(min, 0.0, 1.0, m_transMin);
    m_transMax = PhongClamp(max, 0.0, 1.0, m_transMax);
}

double CPhongBevelEffect::GetInputReach() const { return GetSize() + m_soften + 1.0; }

void CPhongBevelEffect::ScaleBy(double f, const CLayerEffects& set)
{
    if (!std::isfinite(f) || f <= 0.0)
        return;
    CLightingEffect::ScaleBy(f, set);
    SetSoften(m_soften * f);
    SetBumpDepth(m_bumpDepth * f);
    SetBumpBevelDepth(m_bumpBevelDepth * f);
    SetPatternSoften(m_patternSoften * f);
    SetBumpBitmapDepth(m_bump2DDepth * f);
    SetPictureUnit(m_pictureUnit * f);
    m_bumpTexture.SetUnit(m_bumpTexture.GetUnit() * f);
    m_patternTexture.SetUnit(m_patternTexture.GetUnit() * f);
}

void CPhongBevelEffect::SetTween(const CLayerEffect& a, const CLayerEffect& b, double t)
{
    CLightingEffect::SetTween(a, b, t);
    const auto* pa = dynamic_cast<const CPhongBevelEffect*>(&a);
    const auto* pb = dynamic_cast<const CPhongBevelEffect*>(&b);
    if (!pa || !pb)
        return;
    SetDiffuse(PhongBetween(pa->m_diffuse, pb->m_diffuse, t));
    SetSpecular(PhongBetween(pa->m_specular, pb->m_specular, t));
    SetSpecularExponent(PhongBetween(pa->m_specularExponent, pb->m_specularExponent, t));
    SetAmbient(PhongBetween(pa->m_ambient, pb->m_ambient, t));
    SetSoften(PhongBetween(pa->m_soften, pb->m_soften, t));
    SetBumpDepth(PhongBetween(pa->m_bumpDepth, pb->m_bumpDepth, t));
    SetBumpBevelDepth(PhongBetween(pa->m_bumpBevelDepth, pb->m_bumpBevelDepth, t));
    SetPatternDepth(PhongBetween(pa->m_patternDepth, pb->m_patternDepth, t));
    SetPatternDisplacement(PhongBetween(pa->m_patternDisplacement, pb->m_patternDisplacement, t));
    SetPatternSoften(PhongBetween(pa->m_patternSoften, pb->m_patternSoften, t));
    m_specularColour = PhongBetweenColours(pa->m_specularColour, pb->m_specularColour, t);
    m_ambientColour = PhongBetweenColours(pa->m_ambientColour, pb->m_ambientColour, t);
    SetPatternOpacity(int(std::lround(PhongBetween(pa->m_patternOpacity, pb->m_patternOpacity, t))));
    SetTransparency(PhongBetween(pa->m_transMin, pb->m_transMin, t), PhongBetween(pa->m_transMax, pb->m_transMax, t));
    SetPictureUnit(PhongBetween(pa->m_pictureUnit, pb->m_pictureUnit, t));
    SetBumpBitmapDepth(PhongBetween(pa->m_bump2DDepth, pb->m_bump2DDepth, t));
    SetTextureBitmapDisplacement(PhongBetween(pa->m_pattern2DDisplacement, pb->m_pattern2DDisplacement, t));
    SetReflectionScale(PhongBetween(pa->m_reflectScale, pb->m_reflectScale, t));
    SetReflectionRotation(PhongBetween(pa->m_reflectRotation, pb->m_reflectRotation, t));
    // What cannot be blended comes from the nearer end.
    const CPhongBevelEffect& nearer = t <= 0.5 ? *pa : *pb;
    m_lights = nearer.m_lights;
    m_lightingEnabled = nearer.m_lightingEnabled;
    m_bumpLinear = nearer.m_bumpLinear;
    m_patternBlend = nearer.m_patternBlend;
    m_bumpEnabled = nearer.m_bumpEnabled;
    m_bumpTexture = nearer.m_bumpTexture;
    m_patternEnabled = nearer.m_patternEnabled;
    m_patternTexture = nearer.m_patternTexture;
    m_transEnabled = nearer.m_transEnabled;
    m_bump2D = nearer.m_bump2D;
    m_pattern2D = nearer.m_pattern2D;
    m_reflectEnabled = nearer.m_reflectEnabled;
    m_reflectPicture = nearer.m_reflectPicture;
}

bool CPhongBevelEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* o = dynamic_cast<const CPhongBevelEffect*>(&other);
    return o && CLightingEffect::IsEqual(other) && m_diffuse == o->m_diffuse && m_specular == o->m_specular &&
           m_specularColour == o->m_specularColour && m_specularExponent == o->m_specularExponent &&
           m_ambient == o->m_ambient && m_ambientColour == o->m_ambientColour && m_soften == o->m_soften &&
           m_lights == o->m_lights && m_bumpEnabled == o->m_bumpEnabled && m_bumpDepth == o->m_bumpDepth &&
           m_bumpTexture == o->m_bumpTexture && m_patternEnabled == o->m_patternEnabled &&
           m_patternOpacity == o->m_patternOpacity && m_patternTexture == o->m_patternTexture &&
           m_transEnabled == o->m_transEnabled && m_transMin == o->m_transMin && m_transMax == o->m_transMax &&
           m_pictureUnit == o->m_pictureUnit && m_bump2D == o->m_bump2D && m_bump2DDepth == o->m_bump2DDepth &&
           m_pattern2D == o->m_pattern2D && m_pattern2DDisplacement == o->m_pattern2DDisplacement &&
           m_reflectEnabled == o->m_reflectEnabled && m_reflectScale == o->m_reflectScale &&
           m_reflectRotation == o->m_reflectRotation && PhongSamePicture(m_reflectPicture, o->m_reflectPicture) &&
           m_lightingEnabled == o->m_lightingEnabled && m_bumpBevelDepth == o->m_bumpBevelDepth &&
           m_bumpLinear == o->m_bumpLinear && m_patternBlend == o->m_patternBlend &&
           m_patternDepth == o->m_patternDepth && m_patternDisplacement == o->m_patternDisplacement &&
           m_patternSoften == o->m_patternSoften;
}

void CPhongBevelEffect::Write(IClassProperty* node) const
{
    CLightingEffect::Write(node);
    PhongWriteReal(node, "Diffuse", m_diffuse, 1.0);
    PhongWriteReal(node, "Specular", m_specular, 0.5);
    PhongWriteColour(node, "SpecularColour", m_specularColour, 0xFFFFFF);
    PhongWriteReal(node, "SpecularExponent", m_specularExponent, kPhongDefaultExponent);
    PhongWriteReal(node, "Ambient", m_ambient, 0.2);
    PhongWriteColour(node, "AmbientColour", m_ambientColour, 0xFFFFFF);
    PhongWriteReal(node, "Soften", m_soften, 0.0);
    CPhongBevelEffect unlit(*this);
    unlit.m_lights.clear();
    unlit.EnsureCorrectPhongShading();
    if (node->WritesDefaults() || m_lights != unlit.m_lights)
        WritePointLights(node->PutChild("Lights"), m_lights);
    if (node->WritesDefaults() || !m_lightingEnabled)
        node->PutValue("LightingEnabled", CVariant(m_lightingEnabled));
    PhongWriteFlag(node, "BumpEnabled", m_bumpEnabled);
    PhongWriteReal(node, "BumpDepth", m_bumpDepth, kPhongDefaultBumpDepth);
    PhongWriteReal(node, "BumpBevelDepth", m_bumpBevelDepth, 0.0);
    if (node->WritesDefaults() || !m_bumpLinear)
        node->PutValue("BumpLinear", CVariant(m_bumpLinear));
    if (node->WritesDefaults() || !(m_bumpTexture == PhongDefaultTexture(m_bumpTexture.GetUnit())))
        m_bumpTexture.Write(node->PutChild("BumpTexture"));
    PhongWriteFlag(node, "PatternEnabled", m_patternEnabled);
    if (node->WritesDefaults() || m_patternOpacity != 255)
        node->PutValue("PatternOpacity", CVariant(qint32(m_patternOpacity)));
    if (node->WritesDefaults() || m_patternBlend != 0)
        node->PutValue("PatternBlendMode", CVariant(qint32(m_patternBlend)));
    PhongWriteReal(node, "PatternDepth", m_patternDepth, 1.0);
    PhongWriteReal(node, "PatternDisplacement", m_patternDisplacement, 0.0);
    PhongWriteReal(node, "PatternSoften", m_patternSoften, 0.0);
    if (node->WritesDefaults() || !(m_patternTexture == PhongDefaultTexture(m_patternTexture.GetUnit())))
        m_patternTexture.Write(node->PutChild("PatternTexture"));
    PhongWriteFlag(node, "TransparencyEnabled", m_transEnabled);
    PhongWriteReal(node, "TransparencyMin", m_transMin, 0.2);
    PhongWriteReal(node, "TransparencyMax", m_transMax, 0.6);
    PhongWriteReal(node, "PictureUnit", m_pictureUnit, 1.0);
    PhongWriteFlag(node, "BumpPictureEnabled", m_bump2D.enabled);
    PhongWriteReal(node, "BumpPictureDepth", m_bump2DDepth, 1.0);
    PhongWriteReal(node, "BumpPictureScale", m_bump2D.scale, 1.0);
    PhongWriteReal(node, "BumpPictureX", m_bump2D.x, 0.5);
    PhongWriteReal(node, "BumpPictureY", m_bump2D.y, 0.5);
    PhongWriteFlag(node, "BumpPictureFlipFlop", m_bump2D.flipFlop);
    PhongWritePicture(node, "BumpPicture", m_bump2D.picture);
    PhongWriteFlag(node, "PatternPictureEnabled", m_pattern2D.enabled);
    PhongWriteReal(node, "PatternPictureDisplacement", m_pattern2DDisplacement, 0.1);
    PhongWriteReal(node, "PatternPictureScale", m_pattern2D.scale, 1.0);
    PhongWriteReal(node, "PatternPictureX", m_pattern2D.x, 0.5);
    PhongWriteReal(node, "PatternPictureY", m_pattern2D.y, 0.5);
    PhongWriteFlag(node, "PatternPictureFlipFlop", m_pattern2D.flipFlop);
    PhongWritePicture(node, "PatternPicture", m_pattern2D.picture);
    PhongWriteFlag(node, "ReflectionEnabled", m_reflectEnabled);
    PhongWriteReal(node, "ReflectionScale", m_reflectScale, 1.0);
    PhongWriteReal(node, "ReflectionRotation", m_reflectRotation, 0.0);
    PhongWritePicture(node, "ReflectionPicture", m_reflectPicture);
}

void CPhongBevelEffect::Read(const IClassProperty* node)
{
    CLightingEffect::Read(node);
    m_diffuse = PhongReadReal(node, "Diffuse", m_diffuse, 1.0, 0.0, 10.0);
    m_specular = PhongReadReal(node, "Specular", m_specular, 0.5, 0.0, 10.0);
    m_specularColour = PhongReadColour(node, "SpecularColour", m_specularColour, 0xFFFFFF);
    m_specularExponent = PhongReadReal(node, "SpecularExponent", m_specularExponent, kPhongDefaultExponent, 1.0, 1000.0);
    m_ambient = PhongReadReal(node, "Ambient", m_ambient, 0.2, 0.0, 10.0);
    m_ambientColour = PhongReadColour(node, "AmbientColour", m_ambientColour, 0xFFFFFF);
    m_soften = PhongReadReal(node, "Soften", m_soften, 0.0, 0.0, kPhongMaxLength);
    if (const IClassProperty* lights = node->GetChild("Lights")) {
        ReadPointLights(lights, m_lights);
    } else if (node->ResetsMissing()) {
        m_lights.clear();
    }
    EnsureCorrectPhongShading();
    // Files written before lighting could be switched off, or the bump's ease, read as lit and linear.
    m_lightingEnabled = PhongReadOnFlag(node, "LightingEnabled", m_lightingEnabled);
    m_bumpEnabled = PhongReadFlag(node, "BumpEnabled", m_bumpEnabled);
    m_bumpDepth = PhongReadReal(node, "BumpDepth", m_bumpDepth, kPhongDefaultBumpDepth, 0.0, kPhongMaxLength);
    m_bumpBevelDepth = PhongReadReal(node, "BumpBevelDepth", m_bumpBevelDepth, 0.0, 0.0, kPhongMaxLength);
    m_bumpLinear = PhongReadOnFlag(node, "BumpLinear", m_bumpLinear);
    PhongReadTexture(node, "BumpTexture", m_bumpTexture);
    m_patternEnabled = PhongReadFlag(node, "PatternEnabled", m_patternEnabled);
    m_patternOpacity = int(std::lround(PhongReadReal(node, "PatternOpacity", m_patternOpacity, 255, 0, 255)));
    m_patternBlend =
        int(std::lround(PhongReadReal(node, "PatternBlendMode", m_patternBlend, 0, 0, kPhongMaxBlendMode)));
    m_patternDepth = PhongReadReal(node, "PatternDepth", m_patternDepth, 1.0, 0.0, 10.0);
    m_patternDisplacement = PhongReadReal(node, "PatternDisplacement", m_patternDisplacement, 0.0, -1000.0, 1000.0);
    m_patternSoften = PhongReadReal(node, "PatternSoften", m_patternSoften, 0.0, 0.0, kPhongMaxLength);
    PhongReadTexture(node, "PatternTexture", m_patternTexture);
    m_transEnabled = PhongReadFlag(node, "TransparencyEnabled", m_transEnabled);
    m_transMin = PhongReadReal(node, "TransparencyMin", m_transMin, 0.2, 0.0, 1.0);
    m_transMax = PhongReadReal(node, "TransparencyMax", m_transMax, 0.6, 0.0, 1.0);
    // Files written before the pictures existed read as without them.
    m_pictureUnit = PhongReadReal(node, "PictureUnit", m_pictureUnit, 1.0, 1e-9, kPhongMaxLength);
    m_bump2D.enabled = PhongReadFlag(node, "BumpPictureEnabled", m_bump2D.enabled);
    m_bump2DDepth = PhongReadReal(node, "BumpPictureDepth", m_bump2DDepth, 1.0, 0.0, kPhongMaxLength);
    m_bump2D.scale = PhongReadReal(node, "BumpPictureScale", m_bump2D.scale, 1.0, 0.001, 1000.0);
    m_bump2D.x = PhongReadReal(node, "BumpPictureX", m_bump2D.x, 0.5, -1000.0, 1000.0);
    m_bump2D.y = PhongReadReal(node, "BumpPictureY", m_bump2D.y, 0.5, -1000.0, 1000.0);
    m_bump2D.flipFlop = PhongReadFlag(node, "BumpPictureFlipFlop", m_bump2D.flipFlop);
    PhongReadPicture(node, "BumpPicture", m_bump2D.picture);
    m_pattern2D.enabled = PhongReadFlag(node, "PatternPictureEnabled", m_pattern2D.enabled);
    m_pattern2DDisplacement =
        PhongReadReal(node, "PatternPictureDisplacement", m_pattern2DDisplacement, 0.1, -1000.0, 1000.0);
    m_pattern2D.scale = PhongReadReal(node, "PatternPictureScale", m_pattern2D.scale, 1.0, 0.001, 1000.0);
    m_pattern2D.x = PhongReadReal(node, "PatternPictureX", m_pattern2D.x, 0.5, -1000.0, 1000.0);
    m_pattern2D.y = PhongReadReal(node, "PatternPictureY", m_pattern2D.y, 0.5, -1000.0, 1000.0);
    m_pattern2D.flipFlop = PhongReadFlag(node, "PatternPictureFlipFlop", m_pattern2D.flipFlop);
    PhongReadPicture(node, "PatternPicture", m_pattern2D.picture);
    m_reflectEnabled = PhongReadFlag(node, "ReflectionEnabled", m_reflectEnabled);
    m_reflectScale = PhongReadReal(node, "ReflectionScale", m_reflectScale, 1.0, 0.001, 1000.0);
    m_reflectRotation = PhongReadReal(node, "ReflectionRotation", m_reflectRotation, 0.0, -1000.0, 1000.0);
    PhongReadPicture(node, "ReflectionPicture", m_reflectPicture);
}

// ---- Shading ----

namespace {

CPhongShader::Pixels PhongPixelsOf(const CPtr<OrvexGDI::CLtBitmap>& picture)
{
    CPhongShader::Pixels pixels;
    if (!picture || !picture->IsValid() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return pixels;
    pixels.width = picture->GetWidth();
    pixels.height = picture->GetHeight();
    pixels.argb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.argb[std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)] = picture->GetPixelARGB(x, y);
    return pixels;
}

// Index i of a row of n pixels: tiled (mirrored every other tile with flip-flop) or held to the edge.
int PhongWrapIndex(long long i, int n, bool flipFlop, bool clamp)
{
    if (clamp)
        return int(std::clamp<long long>(i, 0, n - 1));
    long long tile = i >= 0 ? i / n : -((-i - 1) / n) - 1;
    int within = int(i - tile * n);
    if (flipFlop && (tile & 1))
        within = n - 1 - within;
    return within;
}

} // namespace

void CPhongShader::Pixels::Sample(double u, double v, bool flipFlop, bool clamp, float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    if (Empty() || !std::isfinite(u) || !std::isfinite(v))
        return;
    // Far tiles repeat: bring the position near the first ones so that the index stays exact.
    if (!clamp) {
        const double spanU = 2.0 * width, spanV = 2.0 * height;
        u -= std::floor(u / spanU) * spanU;
        v -= std::floor(v / spanV) * spanV;
    }
    const double fu = u - 0.5, fv = v - 0.5;
    const double u0 = std::floor(fu), v0 = std::floor(fv);
    const float tu = float(fu - u0), tv = float(fv - v0);
    const long long iu = (long long)u0, iv = (long long)v0;
    const int xs[2] = {PhongWrapIndex(iu, width, flipFlop, clamp), PhongWrapIndex(iu + 1, width, flipFlop, clamp)};
    const int ys[2] = {PhongWrapIndex(iv, height, flipFlop, clamp), PhongWrapIndex(iv + 1, height, flipFlop, clamp)};
    const float weights[4] = {(1 - tu) * (1 - tv), tu * (1 - tv), (1 - tu) * tv, tu * tv};
    for (int j = 0; j < 4; ++j) {
        const std::uint32_t c = argb[std::size_t(ys[j / 2]) * std::size_t(width) + std::size_t(xs[j % 2])];
        const float a = float(c >> 24) / 255.0f;
        // Premultiplied while mixed, so that clear pixels lend no colour.
        out[0] += weights[j] * a * float(c & 0xFF) / 255.0f;
        out[1] += weights[j] * a * float((c >> 8) & 0xFF) / 255.0f;
        out[2] += weights[j] * a * float((c >> 16) & 0xFF) / 255.0f;
        out[3] += weights[j] * a;
    }
    if (out[3] > 0.0f)
        for (int i = 0; i < 3; ++i)
            out[i] /= out[3];
}

void CPhongShader::TilePosition(const Pixels& pixels, double scale, double px, double py, double x, double y,
                                double& u, double& v) const
{
    const double span = scale * m_effect->GetPictureUnit();
    const double wx = m_originX + x / m_k, wy = m_originY + y / m_k;
    u = wx / span + px * pixels.width;
    v = wy / span + py * pixels.height;
}

bool CPhongShader::Prepare(const CPhongBevelEffect& effect, const RasterPixels::Plane& alpha, double k,
                           double originX, double originY, const OrvexGDI::AbortFlag* abort)
{
    m_effect = &effect;
    m_k = k;
    m_originX = originX;
    m_originY = originY;
    const int w = alpha.width, h = alpha.height;
    m_width = w;
    m_heightRows = h;
    // The edge's profile: the coverage blurred over the effect's size rises from the edge to the full depth.
    RasterPixels::Plane relief = alpha;
    const double size = std::max(1.0, effect.GetSize() * k);
    if (!RasterPixels::Blur(relief, size, abort))
        return false;
    const float depth = float(double(effect.GetDepth()) / 100.0 * size);
    const bool bump = effect.IsBumpEnabled() && (effect.GetBumpDepth() > 0.0 || effect.GetBumpBevelDepth() > 0.0);
    const float bumpDepth = float(effect.GetBumpDepth() * k);
    const float bumpBevelDepth = float(effect.GetBumpBevelDepth() * k);
    const Pixels bumpPicture = effect.IsBumpBitmapEnabled() && effect.GetBumpBitmapDepth() > 0.0
                                   ? PhongPixelsOf(effect.GetBumpBitmap())
                                   : Pixels{};
    const float pictureDepth = float(effect.GetBumpBitmapDepth() * k);
    m_patternPicture = effect.IsTextureBitmapEnabled() ? PhongPixelsOf(effect.GetTextureBitmap()) : Pixels{};
    m_reflection = effect.IsReflectionEnabled() ? PhongPixelsOf(effect.GetReflectionBitmap()) : Pixels{};
    const auto worldX = [&](int x) { return originX + (double(x) + 0.5) / k; };
    const auto worldY = [&](int y) { return originY + (double(y) + 0.5) / k; };
    RasterParallel::For(0, h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            float& v = relief.At(x, y);
            // How far up the bevel this pixel lies, 0..1.
            const float up = std::clamp(v, 0.0f, 1.0f);
            v *= depth;
            const float a = alpha.At(x, y);
            if (a <= 0.0f)
                continue;
            if (bump) {
                const C3DTexture& t = effect.GetBumpTexture();
                const double height =
                    PhongBumpHeight(t.GetGradient(), t.ValueAt(worldX(x), worldY(y)), effect.IsBumpLinear());
                v += a * (bumpDepth + bumpBevelDepth * (1.0f - up)) * float(height / 255.0);
            }
            if (!bumpPicture.Empty()) {
                double u = 0.0, pv = 0.0;
                TilePosition(bumpPicture, effect.GetBumpBitmapScale(), effect.GetBumpBitmapX(),
                             effect.GetBumpBitmapY(), x + 0.5, y + 0.5, u, pv);
                float c[4];
                bumpPicture.Sample(u, pv, effect.IsBumpBitmapFlipFlop(), false, c);
                const float brightness = 0.299f * c[2] + 0.587f * c[1] + 0.114f * c[0];
                v += a * pictureDepth * brightness * c[3];
            }
        }
    });
    if (effect.GetSoften() > 0.0 && !RasterPixels::Blur(relief, effect.GetSoften() * k, abort))
        return false;
    m_height = std::move(relief.values);
    if (!PreparePattern(alpha, abort))
        return false;

    m_lights.clear();
    for (const CPointLight& light : effect.GetLights()) {
        if (!light.IsOn() || !effect.IsLightingEnabled())
            continue;
        const double a = light.GetShownAngle(), el = light.GetElevation();
        // Raster axes: x right, y down, z towards the eye.
        Light l{float(std::cos(a) * std::cos(el)), float(-std::sin(a) * std::cos(el)), float(std::sin(el)), 0, 0, 0,
                PhongChannel(light.GetColour(), 16), PhongChannel(light.GetColour(), 8), PhongChannel(light.GetColour(), 0)};
        const float hz = l.z + 1.0f;
        const float n = std::sqrt(l.x * l.x + l.y * l.y + hz * hz);
        l.hx = l.x / n, l.hy = l.y / n, l.hz = hz / n;
        m_lights.push_back(l);
    }
    return !(abort && abort->IsSet());
}

float CPhongShader::HeightAt(int x, int y) const
{
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_heightRows - 1);
    return m_height[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

void CPhongShader::NormalAt(int x, int y, float& nx, float& ny, float& nz) const
{
    const float gx = (HeightAt(x + 1, y) - HeightAt(x - 1, y)) * 0.5f;
    const float gy = (HeightAt(x, y + 1) - HeightAt(x, y - 1)) * 0.5f;
    const float norm = std::sqrt(gx * gx + gy * gy + 1.0f);
    nx = -gx / norm, ny = -gy / norm, nz = 1.0f / norm;
}

bool CPhongShader::PreparePattern(const RasterPixels::Plane& alpha, const OrvexGDI::AbortFlag* abort)
{
    const CPhongBevelEffect& e = *m_effect;
    m_pattern.clear();
    const float strength = std::min(1.0f, float(e.GetPatternOpacity()) / 255.0f * float(e.GetPatternDepth()));
    if (!e.IsPatternEnabled() || strength <= 0.0f)
        return true;
    const int w = m_width, h = m_heightRows;
    // Premultiplied while softened, so that clear parts lend no colour.
    RasterPixels::Plane planes[4] = {{w, h}, {w, h}, {w, h}, {w, h}};
    const C3DTexture& t = e.GetPatternTexture();
    RasterParallel::For(0, h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            if (alpha.At(x, y) <= 0.0f)
                continue;
            float nx = 0.0f, ny = 0.0f, nz = 1.0f;
            NormalAt(x, y, nx, ny, nz);
            const double shift = e.GetPatternDisplacement() * double(HeightAt(x, y));
            const double wx = m_originX + (double(x) + 0.5 - shift * nx) / m_k;
            const double wy = m_originY + (double(y) + 0.5 - shift * ny) / m_k;
            const std::uint32_t c = t.GetGradient().ColourAt(t.ValueAt(wx, wy));
            const float a = float(c >> 24) / 255.0f * strength;
            planes[0].At(x, y) = a * float(c & 0xFF) / 255.0f;
            planes[1].At(x, y) = a * float((c >> 8) & 0xFF) / 255.0f;
            planes[2].At(x, y) = a * float((c >> 16) & 0xFF) / 255.0f;
            planes[3].At(x, y) = a;
        }
    });
    if (e.GetPatternSoften() > 0.0)
        for (RasterPixels::Plane& plane : planes)
            if (!RasterPixels::Blur(plane, e.GetPatternSoften() * m_k, abort))
                return false;
    m_pattern.resize(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < planes[3].values.size(); ++i) {
        const float a = planes[3].values[i];
        for (int c = 0; c < 3; ++c)
            m_pattern[i * 4 + std::size_t(c)] = a > 0.0f ? planes[c].values[i] / a : 0.0f;
        m_pattern[i * 4 + 3] = std::min(a, 1.0f);
    }
    return true;
}

void CPhongShader::Shade(int x, int y, float bgr[3], float& coverage) const
{
    const CPhongBevelEffect& e = *m_effect;
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;
    NormalAt(x, y, nx, ny, nz);

    if (!m_pattern.empty()) {
        const float* p = &m_pattern[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
        for (int i = 0; i < 3; ++i)
            bgr[i] += (RasterPixels::BlendChannel(e.GetPatternBlendMode(), bgr[i], p[i]) - bgr[i]) * p[3];
    }
    if (!m_patternPicture.Empty()) {
        // The slopes push the picture outwards in proportion to the height.
        const double shift = e.GetTextureBitmapDisplacement() * double(HeightAt(x, y));
        double u = 0.0, v = 0.0;
        TilePosition(m_patternPicture, e.GetTextureBitmapScale(), e.GetTextureBitmapX(), e.GetTextureBitmapY(),
                     x + 0.5 - shift * nx, y + 0.5 - shift * ny, u, v);
        float c[4];
        m_patternPicture.Sample(u, v, e.IsTextureBitmapFlipFlop(), false, c);
        for (int i = 0; i < 3; ++i)
            bgr[i] += (c[i] - bgr[i]) * c[3];
    }

    const COLORREF ambient = e.GetAmbientColour(), specular = e.GetSpecularColour();
    const float amb = float(e.GetAmbient()), dif = float(e.GetDiffuse()), spe = float(e.GetSpecular());
    const float exponent = float(e.GetSpecularExponent());
    float light[3] = {amb * PhongChannel(ambient, 16), amb * PhongChannel(ambient, 8), amb * PhongChannel(ambient, 0)};
    float shine[3] = {0, 0, 0};
    if (!e.IsLightingEnabled())
        for (float& channel : light)
            channel += dif * nz;
    for (const Light& l : m_lights) {
        const float lambert = nx * l.x + ny * l.y + nz * l.z;
        if (lambert <= 0.0f)
            continue;
        const float highlight = std::pow(std::max(0.0f, nx * l.hx + ny * l.hy + nz * l.hz), exponent) * spe;
        const float colour[3] = {l.b, l.g, l.r};
        for (int i = 0; i < 3; ++i) {
            light[i] += dif * lambert * colour[i];
            shine[i] += highlight * colour[i];
        }
    }
    const float shineColour[3] = {PhongChannel(specular, 16), PhongChannel(specular, 8), PhongChannel(specular, 0)};
    for (int i = 0; i < 3; ++i)
        bgr[i] = std::clamp(bgr[i] * light[i] + shine[i] * shineColour[i], 0.0f, 1.0f);

    if (!m_reflection.Empty()) {
        // The eye's ray mirrored by the surface, turned, read from the picture's centre outwards.
        const float rx = 2.0f * nz * nx, ry = 2.0f * nz * ny;
        const double turn = e.GetReflectionRotation();
        const double cs = std::cos(turn), sn = std::sin(turn);
        const double tx = rx * cs - ry * sn, ty = rx * sn + ry * cs;
        const double reach = 1.0 / e.GetReflectionScale();
        const double u = m_reflection.width * (0.5 + 0.5 * tx * reach);
        const double v = m_reflection.height * (0.5 + 0.5 * ty * reach);
        float c[4];
        m_reflection.Sample(u, v, false, true, c);
        const float weight = std::min(1.0f, spe) * c[3];
        for (int i = 0; i < 3; ++i)
            bgr[i] = std::clamp(bgr[i] + (c[i] - bgr[i]) * weight, 0.0f, 1.0f);
    }

    if (e.IsTransparencyEnabled()) {
        // Slopes of 30 degrees and more count as steep.
        const float steep = std::min(1.0f, 2.0f * std::sqrt(std::max(0.0f, 1.0f - nz * nz)));
        const float through = float(e.GetTransparencyMax()) + float(e.GetTransparencyMin() - e.GetTransparencyMax()) * steep;
        coverage *= 1.0f - std::clamp(through, 0.0f, 1.0f);
    }
}

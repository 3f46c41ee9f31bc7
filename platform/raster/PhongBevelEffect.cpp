#include "platform/raster/PhongBevelEffect.h"

#include "platform/gdi/AbortFlag.h"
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

float PhongChannel(COLORREF c, int shift) { return float((c >> shift) & 0xFF) / 255.0f; }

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
    m_specularColour = PhongBetweenColours(pa->m_specularColour, pb->m_specularColour, t);
    m_ambientColour = PhongBetweenColours(pa->m_ambientColour, pb->m_ambientColour, t);
    SetPatternOpacity(int(std::lround(PhongBetween(pa->m_patternOpacity, pb->m_patternOpacity, t))));
    SetTransparency(PhongBetween(pa->m_transMin, pb->m_transMin, t), PhongBetween(pa->m_transMax, pb->m_transMax, t));
    // What cannot be blended comes from the nearer end.
    const CPhongBevelEffect& nearer = t <= 0.5 ? *pa : *pb;
    m_lights = nearer.m_lights;
    m_bumpEnabled = nearer.m_bumpEnabled;
    m_bumpTexture = nearer.m_bumpTexture;
    m_patternEnabled = nearer.m_patternEnabled;
    m_patternTexture = nearer.m_patternTexture;
    m_transEnabled = nearer.m_transEnabled;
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
           m_transEnabled == o->m_transEnabled && m_transMin == o->m_transMin && m_transMax == o->m_transMax;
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
    PhongWriteFlag(node, "BumpEnabled", m_bumpEnabled);
    PhongWriteReal(node, "BumpDepth", m_bumpDepth, kPhongDefaultBumpDepth);
    if (node->WritesDefaults() || !(m_bumpTexture == PhongDefaultTexture(m_bumpTexture.GetUnit())))
        m_bumpTexture.Write(node->PutChild("BumpTexture"));
    PhongWriteFlag(node, "PatternEnabled", m_patternEnabled);
    if (node->WritesDefaults() || m_patternOpacity != 255)
        node->PutValue("PatternOpacity", CVariant(qint32(m_patternOpacity)));
    if (node->WritesDefaults() || !(m_patternTexture == PhongDefaultTexture(m_patternTexture.GetUnit())))
        m_patternTexture.Write(node->PutChild("PatternTexture"));
    PhongWriteFlag(node, "TransparencyEnabled", m_transEnabled);
    PhongWriteReal(node, "TransparencyMin", m_transMin, 0.2);
    PhongWriteReal(node, "TransparencyMax", m_transMax, 0.6);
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
    m_bumpEnabled = PhongReadFlag(node, "BumpEnabled", m_bumpEnabled);
    m_bumpDepth = PhongReadReal(node, "BumpDepth", m_bumpDepth, kPhongDefaultBumpDepth, 0.0, kPhongMaxLength);
    PhongReadTexture(node, "BumpTexture", m_bumpTexture);
    m_patternEnabled = PhongReadFlag(node, "PatternEnabled", m_patternEnabled);
    m_patternOpacity = int(std::lround(PhongReadReal(node, "PatternOpacity", m_patternOpacity, 255, 0, 255)));
    PhongReadTexture(node, "PatternTexture", m_patternTexture);
    m_transEnabled = PhongReadFlag(node, "TransparencyEnabled", m_transEnabled);
    m_transMin = PhongReadReal(node, "TransparencyMin", m_transMin, 0.2, 0.0, 1.0);
    m_transMax = PhongReadReal(node, "TransparencyMax", m_transMax, 0.6, 0.0, 1.0);
}

// ---- Shading ----

bool CPhongShader::Prepare(const CPhongBevelEffect& effect, const RasterPixels::Plane& alpha, double k,
                           double originX, double originY, const OrvexGDI::AbortFlag* abort)
{
    m_effect = &effect;
    const int w = alpha.width, h = alpha.height;
    m_width = w;
    m_heightRows = h;
    // The edge's profile: the coverage blurred over the effect's size rises from the edge to the full depth.
    RasterPixels::Plane relief = alpha;
    const double size = std::max(1.0, effect.GetSize() * k);
    if (!RasterPixels::Blur(relief, size, abort))
        return false;
    const float depth = float(double(effect.GetDepth()) / 100.0 * size);
    const bool bump = effect.IsBumpEnabled() && effect.GetBumpDepth() > 0.0;
    const float bumpDepth = float(effect.GetBumpDepth() * k);
    const bool pattern = effect.IsPatternEnabled() && effect.GetPatternOpacity() > 0;
    if (pattern)
        m_pattern.assign(std::size_t(w) * std::size_t(h), 0u);
    const auto worldX = [&](int x) { return originX + (double(x) + 0.5) / k; };
    const auto worldY = [&](int y) { return originY + (double(y) + 0.5) / k; };
    RasterParallel::For(0, h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            float& v = relief.At(x, y);
            v *= depth;
            const float a = alpha.At(x, y);
            if (a <= 0.0f)
                continue;
            if (bump) {
                const C3DTexture& t = effect.GetBumpTexture();
                v += a * bumpDepth * float(t.GetGradient().HeightAt(t.ValueAt(worldX(x), worldY(y))) / 255.0);
            }
            if (pattern) {
                const C3DTexture& t = effect.GetPatternTexture();
                m_pattern[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    t.GetGradient().ColourAt(t.ValueAt(worldX(x), worldY(y)));
            }
        }
    });
    if (effect.GetSoften() > 0.0 && !RasterPixels::Blur(relief, effect.GetSoften() * k, abort))
        return false;
    m_height = std::move(relief.values);

    m_lights.clear();
    for (const CPointLight& light : effect.GetLights()) {
        if (!light.IsOn())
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

void CPhongShader::Shade(int x, int y, float bgr[3], float& coverage) const
{
    const CPhongBevelEffect& e = *m_effect;
    const auto heightAt = [this](int px, int py) {
        px = std::clamp(px, 0, m_width - 1);
        py = std::clamp(py, 0, m_heightRows - 1);
        return m_height[std::size_t(py) * std::size_t(m_width) + std::size_t(px)];
    };
    const float gx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f;
    const float gy = (heightAt(x, y + 1) - heightAt(x, y - 1)) * 0.5f;
    const float norm = std::sqrt(gx * gx + gy * gy + 1.0f);
    const float nx = -gx / norm, ny = -gy / norm, nz = 1.0f / norm;

    if (!m_pattern.empty()) {
        const std::uint32_t c = m_pattern[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
        const float t = float(c >> 24) / 255.0f * float(e.GetPatternOpacity()) / 255.0f;
        const float p[3] = {float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f};
        for (int i = 0; i < 3; ++i)
            bgr[i] += (p[i] - bgr[i]) * t;
    }

    const COLORREF ambient = e.GetAmbientColour(), specular = e.GetSpecularColour();
    const float amb = float(e.GetAmbient()), dif = float(e.GetDiffuse()), spe = float(e.GetSpecular());
    const float exponent = float(e.GetSpecularExponent());
    float light[3] = {amb * PhongChannel(ambient, 16), amb * PhongChannel(ambient, 8), amb * PhongChannel(ambient, 0)};
    float shine[3] = {0, 0, 0};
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

    if (e.IsTransparencyEnabled()) {
        // Slopes of 30 degrees and more count as steep.
        const float steep = std::min(1.0f, 2.0f * std::sqrt(std::max(0.0f, 1.0f - nz * nz)));
        const float through = float(e.GetTransparencyMax()) + float(e.GetTransparencyMin() - e.GetTransparencyMax()) * steep;
        coverage *= 1.0f - std::clamp(through, 0.0f, 1.0f);
    }
}

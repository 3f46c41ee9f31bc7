/*
 * Computes procedural textures in two stages: a function turns a position into a number in 0..1,
 * and a gradient turns such a number into a colour or a height. C3DTexture owns one of each; its
 * ValueAt scales the world position, asks the function and shapes the result with bias and gain,
 * and the caller then takes that value to the gradient. The noise kinds rest on a hash of cell
 * coordinates rather than on stored random state, so evaluation changes nothing and can be
 * repeated in whatever order. Setters and Read keep values inside the ranges the formulas divide
 * by and loop over. Write may leave out defaults, and Read keeps the current value for a missing
 * key.
 */
#include "platform/raster/Texture3D.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Lengths in texture units beyond this draw no texture anyone could see.
constexpr double kTextureMaxLength = 1.0e6;
// Bounds the noise evaluations per point; SetOctaves and Read both apply it.
constexpr int kTextureMaxOctaves = 12;
// The sums start at this wavelength.
constexpr double kTextureSumWavelength = 32.0;
// These three must equal the member initialisers of CFunction_Sum: Write may omit a value equal to
// them, and a new object then supplies its own. The two absolute kinds use them as fixed settings,
// so a change here also alters their look.
constexpr double kTextureSumLacunarity = 2.17;
constexpr double kTextureSumPersistence = 0.5;
constexpr int kTextureSumOctaves = 5;

// NaN and infinities give the fallback, which setters pass as the current value, so a bad number
// changes nothing. Finite values are cut to the range. The test comes first because std::clamp
// would let NaN through.
double TextureClamp(double v, double lo, double hi, double fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Mixes a cell corner and a seed into 32 bits. The arithmetic is unsigned, so overflow wraps by
// definition, and negative coordinates are fine. Changing a constant or a shift changes the pixels
// of existing textures.
std::uint32_t TextureHash(std::int64_t x, std::int64_t y, int seed)
{
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(y) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^
                      std::uint64_t(std::uint32_t(seed)) * 0x165667B19E3779F9ull;
    // The right shifts bring high bits down, since the return value keeps just the low 32.
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return std::uint32_t(h);
}

// Runs from 0 at t = 0 through 0.5 at 0.5 to 1 at 1, with zero slope and curvature at both ends,
// so neighbouring cells join without a visible seam.
double TextureFade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Gradient noise at (x, y) in cells, about -1..1.
double TextureNoise(double x, double y, int seed)
{
    // Floor rather than truncation keeps the offset in 0..1 for negative positions too: x = -0.25
    // lies in cell -1 at dx = 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
    const double dx = x - fx, dy = y - fy;
    // The hash picks an angle, and the result is the dot product of that unit direction with the
    // offset from the corner. Cells sharing a corner hash the same coordinates and so agree on its
    // direction. At the corner itself the offset is zero, so noise at whole cell positions is 0.
    const auto corner = [&](std::int64_t cx, std::int64_t cy, double ox, double oy) {
        const double a = double(TextureHash(cx, cy, seed)) / 4294967296.0 * 2.0 * std::numbers::pi;
        return std::cos(a) * ox + std::sin(a) * oy;
    };
    const double n00 = corner(ix, iy, dx, dy), n10 = corner(ix + 1, iy, dx - 1.0, dy);
    const double n01 = corner(ix, iy + 1, dx, dy - 1.0), n11 = corner(ix + 1, iy + 1, dx - 1.0, dy - 1.0);
    const double u = TextureFade(dx), v = TextureFade(dy);
    const double top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
    // The corners' reach is at most sqrt(1/2): scale to about -1..1.
    return (top + (bottom - top) * v) * std::numbers::sqrt2;
}

// Adds octaves of noise and divides by the sum of their weights, so the range stays that of a
// single noise. With the default settings the weights 1, 0.5, 0.25, 0.125 and 0.0625 add up to
// 1.9375, and the wavelengths run 32, 14.7, 6.8, 3.1, 1.4.
double TextureSum(double x, double y, int octaves, double lacunarity, double persistence, bool absolute)
{
    double sum = 0.0, weight = 1.0, total = 0.0, f = 1.0 / kTextureSumWavelength;
    for (int i = 0; i < octaves; ++i) {
        // The octave index serves as the seed, so the layers differ from one another although the
        // sums have no seed setting.
        const double n = TextureNoise(x * f, y * f, i);
        sum += weight * (absolute ? std::abs(n) : n);
        total += weight;
        weight *= persistence;
        f *= lacunarity;
    }
    // The guard covers a call with no octaves, where nothing was added.
    return total > 0.0 ? sum / total : 0.0;
}

// A missing key, a value that does not convert and a non-finite number all leave the current
// value; a finite number out of range is clamped instead of refused.
double TextureReadReal(const IClassProperty* node, const char* key, double current, double lo, double hi)
{
    CVariant value;
    double read = 0.0;
    if (node->GetValue(key, value) && value.ToDouble(read) && std::isfinite(read))
        return std::clamp(read, lo, hi);
    return current;
}

int TextureReadInt(const IClassProperty* node, const char* key, int current, int lo, int hi)
{
    CVariant value;
    qint32 read = 0;
    if (node->GetValue(key, value) && value.ToInt32(read))
        return std::clamp(int(read), lo, hi);
    return current;
}

// The comparison is exact, so a value that differs by the smallest step is still written. The
// fallback must equal the member's initialiser in the header, or an omitted value would read back
// as a different one.
void TextureWriteReal(IClassProperty* node, const char* key, double v, double fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(v));
}

void TextureWriteInt(IClassProperty* node, const char* key, int v, int fallback)
{
    if (node->WritesDefaults() || v != fallback)
        node->PutValue(key, CVariant(qint32(v)));
}

// Perlin's bias and gain: with 0.5 both leave t as it is.
double TextureBias(double b, double t)
{
    // The early return for t <= 0 also avoids raising zero to a power. Otherwise the exponent is
    // chosen so that t = 0.5 gives b: with b = 0.25 it is 2, and 0.5 becomes 0.25. Clamping b
    // keeps the logarithm finite and the exponent above zero.
    if (t <= 0.0 || b == 0.5)
        return t;
    return std::pow(t, std::log(std::clamp(b, 1e-6, 1.0 - 1e-6)) / std::log(0.5));
}

// Applies the bias to both halves in mirror image, so 0, 0.5 and 1 stay put. Below 0.5 it flattens
// contrast: g = 0.25 takes 0.25 to 0.375 and 0.75 to 0.625. Above 0.5 it pushes values towards the
// ends.
double TextureGain(double g, double t)
{
    if (g == 0.5)
        return t;
    return t < 0.5 ? TextureBias(1.0 - g, 2.0 * t) / 2.0 : 1.0 - TextureBias(1.0 - g, 2.0 - 2.0 * t) / 2.0;
}

// Blends the four bytes separately, alpha included, with no premultiplying. Halfway from
// 0xFF000000 to 0xFFFFFFFF a colour byte is 127.5, which rounds to 128 and gives 0xFF808080.
std::uint32_t TextureMix(std::uint32_t a, std::uint32_t b, double t)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        out |= std::uint32_t(std::lround(std::clamp(ca + (cb - ca) * t, 0.0, 255.0))) << shift;
    }
    return out;
}

} // namespace

std::unique_ptr<CFunction> NewTextureFunction(int type)
{
    // The enum has int as its underlying type, so casting an unknown number is well defined and
    // lands in the default case. C3DTexture::Read relies on the null: SetFunction ignores it and
    // the old function stays.
    switch (TextureFunctionType(type)) {
    case TextureFunctionType::Noise: return std::make_unique<CFunction_Noise>();
    case TextureFunctionType::Sum: return std::make_unique<CFunction_Sum>();
    case TextureFunctionType::SumAbs: return std::make_unique<CFunction_SumAbs>();
    case TextureFunctionType::SineSumAbs: return std::make_unique<CFunction_SineSumAbs>();
    case TextureFunctionType::Chequerboard: return std::make_unique<CFunction_Chequerboard>();
    case TextureFunctionType::Stripe: return std::make_unique<CFunction_Stripe>();
    default: return nullptr;
    }
}

// ---- Noise ----

double CFunction_Noise::Evaluate(double x, double y) const
{
    // Centres the noise on 0.5. An amplitude of 0 gives a flat 0.5, and amplitudes above 1 can
    // leave 0..1, which the clipping then deals with.
    const double v = 0.5 + 0.5 * m_amplitude * TextureNoise(x / m_wavelength, y / m_wavelength, m_seed);
    switch (m_clipping) {
    case 1: {
        // Mirrors at 0 through the absolute value and at 1 through the subtraction, with period 2:
        // 1.25 gives 0.75 and -0.25 gives 0.25.
        const double m = std::fmod(std::abs(v), 2.0);
        return m > 1.0 ? 2.0 - m : m;
    }
    // Here 1.25 gives 0.25 and -0.25 gives 0.75, so the value jumps where it crosses a whole
    // number.
    case 2: return v - std::floor(v);
    default: return std::clamp(v, 0.0, 1.0);
    }
}

// The lower limit stays above zero because Evaluate divides by the wavelength.
void CFunction_Noise::SetWavelength(double w) { m_wavelength = TextureClamp(w, 1e-3, kTextureMaxLength, m_wavelength); }
void CFunction_Noise::SetAmplitude(double a) { m_amplitude = TextureClamp(a, 0.0, 100.0, m_amplitude); }
void CFunction_Noise::SetClipping(int clipping) { m_clipping = std::clamp(clipping, 0, 2); }

// The cast yields null for another kind, so comparing functions of different kinds is allowed and
// gives false.
bool CFunction_Noise::IsEqual(const CFunction& other) const
{
    const auto* o = dynamic_cast<const CFunction_Noise*>(&other);
    return o && m_wavelength == o->m_wavelength && m_amplitude == o->m_amplitude && m_seed == o->m_seed &&
           m_clipping == o->m_clipping;
}

void CFunction_Noise::Write(IClassProperty* node) const
{
    TextureWriteReal(node, "Wavelength", m_wavelength, 32.0);
    TextureWriteReal(node, "Amplitude", m_amplitude, 1.0);
    TextureWriteInt(node, "Seed", m_seed, 0);
    TextureWriteInt(node, "Clipping", m_clipping, 0);
}

void CFunction_Noise::Read(const IClassProperty* node)
{
    m_wavelength = TextureReadReal(node, "Wavelength", m_wavelength, 1e-3, kTextureMaxLength);
    m_amplitude = TextureReadReal(node, "Amplitude", m_amplitude, 0.0, 100.0);
    m_seed = TextureReadInt(node, "Seed", m_seed, INT32_MIN, INT32_MAX);
    m_clipping = TextureReadInt(node, "Clipping", m_clipping, 0, 2);
}

// ---- Sums ----

double CFunction_Sum::Evaluate(double x, double y) const
{
    // The signed sum is centred on 0.5, whereas the absolute sum in CFunction_SumAbs starts at 0
    // and is used as it is.
    return std::clamp(0.5 + 0.5 * TextureSum(x, y, m_octaves, m_lacunarity, m_persistence, false), 0.0, 1.0);
}

void CFunction_Sum::SetLacunarity(double l) { m_lacunarity = TextureClamp(l, 1.0, 16.0, m_lacunarity); }
void CFunction_Sum::SetOctaves(int octaves) { m_octaves = std::clamp(octaves, 1, kTextureMaxOctaves); }
void CFunction_Sum::SetPersistence(double p) { m_persistence = TextureClamp(p, 0.0, 1.0, m_persistence); }

bool CFunction_Sum::IsEqual(const CFunction& other) const
{
    const auto* o = dynamic_cast<const CFunction_Sum*>(&other);
    return o && m_lacunarity == o->m_lacunarity && m_octaves == o->m_octaves && m_persistence == o->m_persistence;
}

void CFunction_Sum::Write(IClassProperty* node) const
{
    TextureWriteReal(node, "Lacunarity", m_lacunarity, kTextureSumLacunarity);
    TextureWriteInt(node, "Octaves", m_octaves, kTextureSumOctaves);
    TextureWriteReal(node, "Persistence", m_persistence, kTextureSumPersistence);
}

void CFunction_Sum::Read(const IClassProperty* node)
{
    m_lacunarity = TextureReadReal(node, "Lacunarity", m_lacunarity, 1.0, 16.0);
    m_octaves = TextureReadInt(node, "Octaves", m_octaves, 1, kTextureMaxOctaves);
    m_persistence = TextureReadReal(node, "Persistence", m_persistence, 0.0, 1.0);
}

double CFunction_SumAbs::Evaluate(double x, double y) const
{
    return std::clamp(TextureSum(x, y, kTextureSumOctaves, kTextureSumLacunarity, kTextureSumPersistence, true), 0.0, 1.0);
}

double CFunction_SineSumAbs::Evaluate(double x, double y) const
{
    const double t = TextureSum(x, y, kTextureSumOctaves, kTextureSumLacunarity, kTextureSumPersistence, true);
    // y matters only through t. The default phase scale gives a wave of 200 units along x; with
    // turbulence 400, a t of 0.5 shifts the position by 200, one whole wave.
    return 0.5 + 0.5 * std::sin(m_phaseScale * (x + m_turbulence * t));
}

void CFunction_SineSumAbs::SetTurbulence(double t) { m_turbulence = TextureClamp(t, 0.0, kTextureMaxLength, m_turbulence); }
void CFunction_SineSumAbs::SetPhaseScale(double s) { m_phaseScale = TextureClamp(s, 0.0, 1000.0, m_phaseScale); }

bool CFunction_SineSumAbs::IsEqual(const CFunction& other) const
{
    const auto* o = dynamic_cast<const CFunction_SineSumAbs*>(&other);
    return o && m_turbulence == o->m_turbulence && m_phaseScale == o->m_phaseScale;
}

void CFunction_SineSumAbs::Write(IClassProperty* node) const
{
    TextureWriteReal(node, "Turbulence", m_turbulence, 400.0);
    TextureWriteReal(node, "PhaseScale", m_phaseScale, 0.031415926535897934);
}

void CFunction_SineSumAbs::Read(const IClassProperty* node)
{
    m_turbulence = TextureReadReal(node, "Turbulence", m_turbulence, 0.0, kTextureMaxLength);
    m_phaseScale = TextureReadReal(node, "PhaseScale", m_phaseScale, 0.0, 1000.0);
}

// ---- Chequerboard and stripes ----

double CFunction_Chequerboard::Evaluate(double x, double y) const
{
    // Floor keeps the squares even across zero, where truncation would make the cells on both
    // sides share index 0. With wavelength 32, (40, 10) is in cell (1, 0) and gives 1, while (40,
    // 40) is in (1, 1) and gives 0.
    const auto cx = std::int64_t(std::floor(x / m_wavelength)), cy = std::int64_t(std::floor(y / m_wavelength));
    return ((cx + cy) & 1) ? 1.0 : 0.0;
}

void CFunction_Chequerboard::SetWavelength(double w) { m_wavelength = TextureClamp(w, 1e-3, kTextureMaxLength, m_wavelength); }

bool CFunction_Chequerboard::IsEqual(const CFunction& other) const
{
    const auto* o = dynamic_cast<const CFunction_Chequerboard*>(&other);
    return o && m_wavelength == o->m_wavelength;
}

void CFunction_Chequerboard::Write(IClassProperty* node) const { TextureWriteReal(node, "Wavelength", m_wavelength, 32.0); }

void CFunction_Chequerboard::Read(const IClassProperty* node)
{
    m_wavelength = TextureReadReal(node, "Wavelength", m_wavelength, 1e-3, kTextureMaxLength);
}

double CFunction_Stripe::Evaluate(double x, double y) const
{
    // The page's y axis points down: an anticlockwise angle turns towards -y.
    const double along = (x * std::cos(m_angle) - y * std::sin(m_angle)) / std::max(1e-3, std::cos(m_elevation));
    // The division above by the cosine of the elevation shortens the period: at wavelength 32, an
    // elevation of 60 degrees halves it to 16.
    return 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * along / m_wavelength);
}

void CFunction_Stripe::SetWavelength(double w) { m_wavelength = TextureClamp(w, 1e-3, kTextureMaxLength, m_wavelength); }
void CFunction_Stripe::SetAngle(double radians)
{
    if (std::isfinite(radians))
        m_angle = std::remainder(radians, 2.0 * std::numbers::pi);
}
void CFunction_Stripe::SetElevation(double radians)
{
    // Stopping short of a right angle keeps the cosine that Evaluate divides by clear of zero.
    m_elevation = TextureClamp(radians, 0.0, std::numbers::pi / 2.0 - 0.01, m_elevation);
}

bool CFunction_Stripe::IsEqual(const CFunction& other) const
{
    const auto* o = dynamic_cast<const CFunction_Stripe*>(&other);
    return o && m_wavelength == o->m_wavelength && m_angle == o->m_angle && m_elevation == o->m_elevation;
}

void CFunction_Stripe::Write(IClassProperty* node) const
{
    TextureWriteReal(node, "Wavelength", m_wavelength, 32.0);
    TextureWriteReal(node, "Angle", m_angle, 0.0);
    TextureWriteReal(node, "Elevation", m_elevation, 0.0);
}

void CFunction_Stripe::Read(const IClassProperty* node)
{
    m_wavelength = TextureReadReal(node, "Wavelength", m_wavelength, 1e-3, kTextureMaxLength);
    // Going through the setters gives a read angle the same reduced form, and a read elevation the
    // same upper limit, as values set by code.
    SetAngle(TextureReadReal(node, "Angle", m_angle, -1e6, 1e6));
    SetElevation(TextureReadReal(node, "Elevation", m_elevation, 0.0, std::numbers::pi / 2.0));
}

// ---- Gradient ----

C3DGradient::C3DGradient() : m_keys{{0.0, 0xFF000000u}, {1.0, 0xFFFFFFFFu}} {}

C3DGradient::C3DGradient(std::vector<Key> keys) { SetKeys(std::move(keys)); }

void C3DGradient::SetKeys(std::vector<Key> keys)
{
    // Non-finite positions must go before sorting: NaN breaks the ordering that std::stable_sort
    // requires.
    std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.pos); });
    if (keys.empty()) {
        *this = C3DGradient();
        return;
    }
    for (Key& k : keys)
        k.pos = std::clamp(k.pos, 0.0, 1.0);
    // A stable sort keeps the given order of keys at one position. Two such keys make a hard edge:
    // the first ends the ramp below, the second starts the ramp above.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.pos < b.pos; });
    m_keys = std::move(keys);
}

// Relies on sorted keys and at least one of them, which SetKeys ensures. Positions before the
// first key or after the last take that key's colour.
std::uint32_t C3DGradient::ColourAt(double pos) const
{
    if (pos <= m_keys.front().pos)
        return m_keys.front().argb;
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        if (pos <= b.pos)
            return b.pos > a.pos ? TextureMix(a.argb, b.argb, (pos - a.pos) / (b.pos - a.pos)) : b.argb;
    }
    // A NaN position also ends here, since it fails each comparison above.
    return m_keys.back().argb;
}

double C3DGradient::HeightAt(double pos) const
{
    const std::uint32_t c = ColourAt(pos);
    // A plain average of red, green and blue; alpha has no effect on the height.
    return (double((c >> 16) & 0xFF) + double((c >> 8) & 0xFF) + double(c & 0xFF)) / 3.0;
}

void C3DGradient::Write(IClassProperty* node) const
{
    for (const Key& k : m_keys) {
        IClassProperty* item = node->PutChild(IClassProperty::ITEM_TAG);
        item->PutValue("Pos", CVariant(k.pos));
        item->PutValue("Colour", CVariant(quint32(k.argb)));
    }
}

// Items lacking a usable position or colour are skipped, and reading stops once 64 keys are
// accepted. If none are, SetKeys falls back to the default ramp.
void C3DGradient::Read(const IClassProperty* node)
{
    std::vector<IClassProperty*> items;
    node->GetItems(IClassProperty::ITEM_TAG, items);
    std::vector<Key> keys;
    for (const IClassProperty* item : items) {
        CVariant value;
        double pos = 0.0;
        quint32 argb = 0;
        if (item->GetValue("Pos", value) && value.ToDouble(pos) && item->GetValue("Colour", value) && value.ToUInt32(argb))
            keys.push_back({pos, argb});
        if (keys.size() == 64)
            break;
    }
    SetKeys(std::move(keys));
}

// ---- Texture ----

C3DTexture::C3DTexture() : m_function(std::make_unique<CFunction_Noise>()) {}

// The function is polymorphic and owned, so it is cloned; changing one texture's function leaves
// its copy alone. The declared copy operations also suppress implicit moves, so std::move on a
// texture copies and the source keeps its function.
C3DTexture::C3DTexture(const C3DTexture& other)
    : m_function(other.m_function->Clone()), m_gradient(other.m_gradient), m_xScale(other.m_xScale),
      m_yScale(other.m_yScale), m_bias(other.m_bias), m_gain(other.m_gain), m_unit(other.m_unit)
{
}

C3DTexture& C3DTexture::operator=(const C3DTexture& other)
{
    if (this != &other) {
        // The clone is made before this object changes; the swap hands the old function to the
        // local copy, which frees it.
        C3DTexture copy(other);
        std::swap(m_function, copy.m_function);
        m_gradient = other.m_gradient;
        m_xScale = other.m_xScale;
        m_yScale = other.m_yScale;
        m_bias = other.m_bias;
        m_gain = other.m_gain;
        m_unit = other.m_unit;
    }
    return *this;
}

C3DTexture::~C3DTexture() = default;

double C3DTexture::ValueAt(double worldX, double worldY) const
{
    // Larger scales stretch the pattern: with unit 2 and x scale 5, world x = 100 is evaluated at
    // 10. The setters keep both divisors above zero.
    const double v = m_function->Evaluate(worldX / (m_unit * m_xScale), worldY / (m_unit * m_yScale));
    return std::clamp(TextureGain(m_gain, TextureBias(m_bias, std::clamp(v, 0.0, 1.0))), 0.0, 1.0);
}

bool C3DTexture::operator==(const C3DTexture& other) const
{
    return *m_function == *other.m_function && m_gradient == other.m_gradient && m_xScale == other.m_xScale &&
           m_yScale == other.m_yScale && m_bias == other.m_bias && m_gain == other.m_gain && m_unit == other.m_unit;
}

void C3DTexture::SetFunction(std::unique_ptr<CFunction> function)
{
    // Ignoring null keeps m_function set, which ValueAt, copying, comparing and Write depend on as
    // they dereference it unchecked.
    if (function)
        m_function = std::move(function);
}

void C3DTexture::SetXScale(double s) { m_xScale = TextureClamp(s, 1e-3, 1e3, m_xScale); }
void C3DTexture::SetYScale(double s) { m_yScale = TextureClamp(s, 1e-3, 1e3, m_yScale); }
void C3DTexture::SetBias(double b) { m_bias = TextureClamp(b, 0.0, 1.0, m_bias); }
void C3DTexture::SetGain(double g) { m_gain = TextureClamp(g, 0.0, 1.0, m_gain); }
void C3DTexture::SetUnit(double unit) { m_unit = TextureClamp(unit, 1e-6, 1e9, m_unit); }

void C3DTexture::Write(IClassProperty* node) const
{
    // Written even for the default kind, so the values under "Function" can be matched to the kind
    // they belong to.
    node->PutValue("Type", CVariant(qint32(m_function->GetType())));
    TextureWriteReal(node, "XScale", m_xScale, 1.0);
    TextureWriteReal(node, "YScale", m_yScale, 1.0);
    TextureWriteReal(node, "Bias", m_bias, 0.5);
    TextureWriteReal(node, "Gain", m_gain, 0.5);
    TextureWriteReal(node, "Unit", m_unit, 1.0);
    m_function->Write(node->PutChild("Function"));
    m_gradient.Write(node->PutChild("Gradient"));
}

void C3DTexture::Read(const IClassProperty* node)
{
    CVariant value;
    qint32 type = 0;
    // This must come before "Function" is read, so that its values reach an object of the right
    // kind. A known type installs a new function even when the kind is unchanged, so values absent
    // from the node take their defaults.
    if (node->GetValue("Type", value) && value.ToInt32(type))
        SetFunction(NewTextureFunction(type));
    m_xScale = TextureReadReal(node, "XScale", m_xScale, 1e-3, 1e3);
    m_yScale = TextureReadReal(node, "YScale", m_yScale, 1e-3, 1e3);
    m_bias = TextureReadReal(node, "Bias", m_bias, 0.0, 1.0);
    m_gain = TextureReadReal(node, "Gain", m_gain, 0.0, 1.0);
    m_unit = TextureReadReal(node, "Unit", m_unit, 1e-6, 1e9);
    if (const IClassProperty* function = node->GetChild("Function"))
        m_function->Read(function);
    if (const IClassProperty* gradient = node->GetChild("Gradient"))
        m_gradient.Read(gradient);
}

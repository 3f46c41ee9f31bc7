/*
 * Converts single colours and pixel rows through a set of lcms transforms that is built as a whole
 * from the current profile names and quality. Setters store a value and drop the set; the next
 * conversion or profile query rebuilds it under the mutex. Each conversion holds its own shared
 * pointer to the set, so it runs outside the lock and the set outlives a reset. Where a transform
 * is null, the conversion takes a fallback or tells its caller to.
 */
#include "platform/gdi/GDIColourTransform.h"

#include "platform/gdi/CMYKMapper.h"
#include "platform/gdi/ColourProfile.h"

#include <QFile>

#include <lcms2.h>

#include <array>

namespace OrvexGDI {

namespace {

struct ProfileDeleter {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileDeleter>;

struct TransformDeleter {
    void operator()(void* p) const { cmsDeleteTransform(p); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// The profile of that name when it exists and describes the wanted space; null otherwise (reported once).
Profile OpenProfile(const QString& name, cmsColorSpaceSignature space)
{
    // An empty name is a valid choice of the default, so it returns null without a report.
    if (name.isEmpty())
        return {};
    const QString path = CColourProfile::FindProfile(name);
    Profile profile(path.isEmpty() ? nullptr : cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"));
    // The space must match too: a CMYK file named as the RGB profile is closed on return, reported
    // and treated like a missing one.
    if (profile && cmsGetColorSpace(profile.get()) == space)
        return profile;
    CColourProfile::ReportFallback(name);
    return {};
}

// Unlike OpenProfile, this replaces an unusable profile with sRGB, so RGB transforms normally
// exist even when no names are set.
Profile OpenRgb(const QString& name)
{
    Profile profile = OpenProfile(name, cmsSigRgbData);
    return profile ? std::move(profile) : Profile(cmsCreate_sRGBProfile());
}

Transform MakeTransform(void* in, cmsUInt32Number inFormat, void* out, cmsUInt32Number outFormat, void* proof,
                        cmsUInt32Number flags)
{
    // A missing end gives a null transform, which is how an absent CMYK profile reaches the
    // conversions as "use the fallback".
    if (!in || !out)
        return {};
    flags |= cmsFLAGS_NOCACHE;   // the one-pixel cache is not thread-safe
    // The proofing profile takes effect only with the soft-proofing flag; without it lcms would
    // ignore the profile.
    if (proof) {
        return Transform(cmsCreateProofingTransform(in, inFormat, out, outFormat, proof, INTENT_PERCEPTUAL,
                                                    INTENT_RELATIVE_COLORIMETRIC, flags | cmsFLAGS_SOFTPROOFING));
    }
    return Transform(cmsCreateTransform(in, inFormat, out, outFormat, INTENT_PERCEPTUAL, flags));
}

COLORREF FromRgbBytes(const std::array<std::uint8_t, 3>& c) { return RGB(c[0], c[1], c[2]); }
std::array<std::uint8_t, 3> ToRgbBytes(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
DWORD FromCmykBytes(const std::array<std::uint8_t, 4>& c)
{
    // The casts come before the shifts because a byte promotes to signed int, where 255 << 24 does
    // not fit. Bytes 0x10, 0x20, 0x30, 0x40 give 0x10203040, and ToCmykBytes takes them apart in
    // the same order.
    return DWORD(c[0]) << 24 | DWORD(c[1]) << 16 | DWORD(c[2]) << 8 | DWORD(c[3]);
}
std::array<std::uint8_t, 4> ToCmykBytes(DWORD c)
{
    return {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)};
}

} // namespace

// Built together from one set of settings; null members fall back (identity for RGB, naive for CMYK).
struct CGDIColourTransform::Transforms {
    // These two profiles are kept open because GetRGBProfile and GetCMYKProfile hand out their
    // handles; the transforms do not need them once built.
    Profile rgb;
    Profile cmyk;
    Transform rgbToDevice;
    Transform rowToDevice;
    Transform cmykToDevice;
    Transform cmyk4ToRow;
    Transform cmyk5ToRow;
    Transform rgbToCmyk;
};

CGDIColourTransform::CGDIColourTransform() = default;
CGDIColourTransform::~CGDIColourTransform() = default;

void CGDIColourTransform::Invalidate()
{
    // Only the cached reference goes; a conversion still running keeps the old set alive through
    // its own pointer. The mutex is not recursive, so this must not be called with it held.
    const std::lock_guard lock(m_mutex);
    m_transforms.reset();
}

void CGDIColourTransform::SetLogColSpaceRgb(const QString& name)
{
    m_rgbName = name;
    Invalidate();
}

void CGDIColourTransform::SetLogColSpaceCmyk(const QString& name)
{
    m_cmykName = name;
    Invalidate();
}

// The flag picks which of two names is replaced; the other device stays set.
void CGDIColourTransform::SetDestinationProfile(const QString& name, bool isCMYK)
{
    (isCMYK ? m_deviceCmykName : m_deviceName) = name;
    Invalidate();
}

void CGDIColourTransform::SetTargetProfile(const QString& name)
{
    m_proofName = name;
    Invalidate();
}

void CGDIColourTransform::SetCT_Quality(int quality)
{
    m_quality = quality == QualityFast ? QualityFast : QualityBest;
    Invalidate();
}

std::shared_ptr<const CGDIColourTransform::Transforms> CGDIColourTransform::GetTransforms() const
{
    // The lock is held for the whole build, so threads arriving together wait and share one set
    // instead of each building their own.
    const std::lock_guard lock(m_mutex);
    if (m_transforms)
        return m_transforms;
    auto transforms = std::make_shared<Transforms>();
    const cmsUInt32Number flags = m_quality == QualityFast ? cmsFLAGS_LOWRESPRECALC : cmsFLAGS_HIGHRESPRECALC;
    transforms->rgb = OpenRgb(m_rgbName);
    transforms->cmyk = OpenProfile(m_cmykName, cmsSigCmykData);
    const Profile& rgb = transforms->rgb;
    const Profile& cmyk = transforms->cmyk;
    // The device and proof profiles are closed when this method returns; lcms transforms stay
    // usable after their profiles are closed.
    const Profile device = OpenRgb(m_deviceName);
    const Profile proof = OpenProfile(m_proofName, cmsSigCmykData);
    const Profile deviceCmyk = OpenProfile(m_deviceCmykName, cmsSigCmykData);
    transforms->rgbToDevice = MakeTransform(rgb.get(), TYPE_RGB_8, device.get(), TYPE_RGB_8, proof.get(), flags);
    // With the copy flag lcms carries alpha over; otherwise a separate output row would keep
    // whatever alpha bytes it had.
    transforms->rowToDevice = MakeTransform(rgb.get(), TYPE_BGRA_8, device.get(), TYPE_BGRA_8, proof.get(),
                                            flags | cmsFLAGS_COPY_ALPHA);
    transforms->cmykToDevice = MakeTransform(cmyk.get(), TYPE_CMYK_8, device.get(), TYPE_RGB_8, proof.get(), flags);
    // Four colour channels plus one extra byte make lcms step five bytes per pixel and ignore the
    // fifth.
    constexpr cmsUInt32Number kCmykExtra = COLORSPACE_SH(PT_CMYK) | EXTRA_SH(1) | CHANNELS_SH(4) | BYTES_SH(1);
    transforms->cmyk4ToRow = MakeTransform(cmyk.get(), TYPE_CMYK_8, device.get(), TYPE_BGRA_8, proof.get(), flags);
    transforms->cmyk5ToRow = MakeTransform(cmyk.get(), kCmykExtra, device.get(), TYPE_BGRA_8, proof.get(), flags);
    // No proof is passed here: the result is ink values for the CMYK device, not colours to show
    // on the RGB one.
    transforms->rgbToCmyk = MakeTransform(rgb.get(), TYPE_RGB_8, deviceCmyk ? deviceCmyk.get() : cmyk.get(),
                                          TYPE_CMYK_8, nullptr, flags);
    m_transforms = std::move(transforms);
    return m_transforms;
}

// The temporary shared pointer ends with this statement; the handle stays valid because
// m_transforms still holds the set, until a setter drops it.
void* CGDIColourTransform::GetRGBProfile() const { return GetTransforms()->rgb.get(); }

void* CGDIColourTransform::GetCMYKProfile() const { return GetTransforms()->cmyk.get(); }

COLORREF CGDIColourTransform::TransformRGB(COLORREF rgb) const
{
    const std::shared_ptr<const Transforms> t = GetTransforms();
    // The mask clears the top byte, so the fallback has the same form as a converted colour.
    if (!t->rgbToDevice)
        return rgb & 0xFFFFFF;
    const std::array<std::uint8_t, 3> in = ToRgbBytes(rgb);
    std::array<std::uint8_t, 3> out{};
    cmsDoTransform(t->rgbToDevice.get(), in.data(), out.data(), 1);
    return FromRgbBytes(out);
}

COLORREF CGDIColourTransform::CMYKToRGB(DWORD cmyk) const
{
    const std::shared_ptr<const Transforms> t = GetTransforms();
    if (!t->cmykToDevice)
        return TransformRGB(CCMYK_Mapper::NaiveCMYKToRGB(cmyk));
    const std::array<std::uint8_t, 4> in = ToCmykBytes(cmyk);
    std::array<std::uint8_t, 3> out{};
    cmsDoTransform(t->cmykToDevice.get(), in.data(), out.data(), 1);
    return FromRgbBytes(out);
}

DWORD CGDIColourTransform::RGBToCMYK(COLORREF rgb) const
{
    const std::shared_ptr<const Transforms> t = GetTransforms();
    if (!t->rgbToCmyk)
        return CCMYK_Mapper::NaiveRGBToCMYK(rgb);
    const std::array<std::uint8_t, 3> in = ToRgbBytes(rgb);
    std::array<std::uint8_t, 4> out{};
    cmsDoTransform(t->rgbToCmyk.get(), in.data(), out.data(), 1);
    return FromCmykBytes(out);
}

bool CGDIColourTransform::TransformCMYKRowToBGRA(const std::uint8_t* cmyk, int bytesPerPixel, std::uint8_t* bgra,
                                                 int count) const
{
    // Other pixel sizes are refused because a transform exists only for four and five bytes.
    if (count <= 0 || !cmyk || !bgra || (bytesPerPixel != 4 && bytesPerPixel != 5))
        return false;
    const std::shared_ptr<const Transforms> t = GetTransforms();
    const Transform& transform = bytesPerPixel == 4 ? t->cmyk4ToRow : t->cmyk5ToRow;
    if (!transform)
        return false;
    // Without cmsFLAGS_COPY_ALPHA the output's alpha bytes are not written.
    cmsDoTransform(transform.get(), cmyk, bgra, cmsUInt32Number(count));
    return true;
}

void CGDIColourTransform::TransformRowBGRA(const std::uint8_t* in, std::uint8_t* out, int count) const
{
    if (count <= 0 || !in || !out)
        return;
    const std::shared_ptr<const Transforms> t = GetTransforms();
    if (!t->rowToDevice) {
        // An in-place row is already right, and std::copy does not allow the output to start
        // inside the input range. Widening count before the multiplication keeps long rows from
        // overflowing int.
        if (in != out)
            std::copy(in, in + ptrdiff_t(count) * 4, out);
        return;
    }
    cmsDoTransform(t->rowToDevice.get(), in, out, cmsUInt32Number(count));
}

} // namespace OrvexGDI

/*
 * Paints a bitmap fill as a mask, turning each pixel's brightness into the opacity of a black
 * pixel. The optional grey conversion acts on the cached picture, after the base class has
 * refreshed it.
 */
#include "platform/gdi/TransparencyBitmap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/FillPaint.h"

#include <QHashFunctions>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyBitmap, "CTransparencyBitmap")

std::unique_ptr<CFill> CTransparencyBitmap::Clone() const { return std::make_unique<CTransparencyBitmap>(*this); }

void CTransparencyBitmap::ConvertToGreyScale()
{
    if (!GetCachedBitmap())
        return;
    // Working on a clone leaves the present cached bitmap unaltered; if cloning fails, that bitmap
    // stays in the cache.
    CPtr<CLtBitmap> grey = GetCachedBitmap()->Clone();
    if (!grey)
        return;
    grey->MakeSimpleGreyScale();
    SetCachedBitmap(grey);
}

void CTransparencyBitmap::UpdateCache()
{
    // The base refresh must come first, or the grey conversion would act on the old cache.
    CFillBitmap::UpdateCache();
    if (m_greyScale)
        ConvertToGreyScale();
}

std::uint32_t CTransparencyBitmap::PaintPixel(std::uint32_t argb) const
{
    if (GetGradientRecolour())
        return CFillBitmap::PaintPixel(argb);
    // The weights add up to 1000 and the 500 rounds: pure red gives (76245 + 500) / 1000 = 76, or
    // level 179 when white is transparent. Pixel alpha and the fill's alpha then scale it down.
    const int intensity = (299 * int((argb >> 16) & 0xFF) + 587 * int((argb >> 8) & 0xFF)
                           + 114 * int(argb & 0xFF) + 500) / 1000;
    const int level = IsWhiteTransparent() ? 255 - intensity : intensity;
    const double opacity = level / 255.0 * ((argb >> 24) / 255.0) * (GetAlpha() / 255.0);
    return detail::PremultipliedPixel({0.0, 0.0, 0.0, opacity});
}

bool CTransparencyBitmap::IsUntransformedEqual(const CFill& other) const
{
    const auto* transparency = dynamic_cast<const CTransparencyBitmap*>(&other);
    return transparency && CFillBitmap::IsUntransformedEqual(other) && m_greyScale == transparency->m_greyScale;
}

size_t CTransparencyBitmap::PaintHash() const
{
    // Both flags are hashed because they alter the painted result.
    return qHashMulti(CFillBitmap::PaintHash(), m_greyScale, IsWhiteTransparent());
}

bool CTransparencyBitmap::GetProperties(IClassProperty* node)
{
    if (!CFillBitmap::GetProperties(node))
        return false;
    detail::PutBool(node, "GreyScale", m_greyScale, false);
    return true;
}

bool CTransparencyBitmap::SetProperties(IClassProperty* node)
{
    if (!CFillBitmap::SetProperties(node))
        return false;
    detail::GetBool(node, "GreyScale", m_greyScale, false);
    return true;
}

} // namespace OrvexGDI

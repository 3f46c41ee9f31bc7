/*
 * Resolves a reference to a shared picture into the bitmap that the base transparency draws with.
 * The reference and the UseAlpha flag decide the source, and RefreshBitmap turns them into m_image
 * and passes it to the base class. Setting the entry and loading both refresh on their own;
 * changing UseAlpha alone needs a RefreshBitmap call afterwards.
 */
#include "attributes/TransparencySharedBitmap.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "platform/common/OCInterpolater.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyTween.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

namespace {

constexpr const char* kUseAlpha = "UseAlpha";

} // namespace

OC_IMPLEMENT_DYNCREATE(CTransparencySharedBitmap, "CTransparencySharedBitmap")

CTransparencySharedBitmap::CTransparencySharedBitmap() = default;

// The copy shares the entry and the resolved picture; it looks the picture up again only when the
// source had none.
CTransparencySharedBitmap::CTransparencySharedBitmap(const CTransparencySharedBitmap& other)
    : CTransparencyBitmap(other), m_shared(other.m_shared), m_image(other.m_image), m_useAlpha(other.m_useAlpha)
{
    if (!m_image)
        RefreshBitmap();
}

CTransparencySharedBitmap::~CTransparencySharedBitmap() = default;

std::unique_ptr<CFill> CTransparencySharedBitmap::Clone() const
{
    return std::make_unique<CTransparencySharedBitmap>(*this);
}

void CTransparencySharedBitmap::SetSharedBitmap(const CSharedBitmapRef& bitmap)
{
    m_shared = bitmap;
    RefreshBitmap();
}

CPtr<OrvexGDI::CLtBitmap> CTransparencySharedBitmap::GetSourceImage() const
{
    // The default bitmap is used as a picture even with UseAlpha on.
    if (!m_useAlpha || m_shared.IsEmpty())
        return m_shared.FindImage();
    // The channel comes inverted because white is transparent here: alpha 0 becomes 255, white,
    // and alpha 255 becomes 0, opaque.
    return m_shared.GetAlphaImage();
}

void CTransparencySharedBitmap::RefreshBitmap()
{
    m_image = GetSourceImage();
    if (!m_image) {
        // Reported under the fill's own name, as the other shared-bitmap attributes report.
        OCAssertFailed("FillSharedBitmap", __LINE__, "m_image");
        // Reached, for example, with UseAlpha on and a picture without alpha. The flag stays set,
        // so a later refresh tries the alpha again. The result can still be null.
        m_image = m_shared.FindImage();
    }
    SetBitmapForFill(m_image);
}

bool CTransparencySharedBitmap::IsSameTransparency(const CFill* other) const
{
    const auto* shared = dynamic_cast<const CTransparencySharedBitmap*>(other);
    // A null or different kind of fill fails the cast, so other is dereferenced only once it is
    // known to be valid.
    return shared && m_shared == shared->m_shared && m_useAlpha == shared->m_useAlpha && CFill::operator==(*other);
}

std::unique_ptr<CFill> CTransparencySharedBitmap::MakeTween(const CFill& other, const OCInterpolater& interp) const
{
    return std::make_unique<OrvexGDI::CTransparencyTween>(*this, other, interp.GetPos());
}

std::unique_ptr<CFill> CTransparencySharedBitmap::MakeTweenSolid(const CFill& other,
                                                                 const OCInterpolater& interp) const
{
    return MakeTween(other, interp);
}

void CTransparencySharedBitmap::UpdateCache()
{
    // Runs first, so that the table is given the cached bitmap as it stands after the update.
    CTransparencyBitmap::UpdateCache();
    if (const CPtr<CSharedBitmap> bitmap = m_shared.GetBitmap())
        CBitmapTableVn::Instance().RememberCache(*bitmap, CPtr<OrvexGDI::CBitmap>(GetCachedBitmap().get()));
}

bool CTransparencySharedBitmap::GetProperties(IClassProperty* node)
{
    if (!CTransparencyBitmap::GetProperties(node))
        return false;
    if (m_useAlpha || node->WritesDefaults())
        node->PutValue(kUseAlpha, m_useAlpha);
    return m_shared.GetProperties(node);
}

bool CTransparencySharedBitmap::SetProperties(IClassProperty* node)
{
    if (!CTransparencyBitmap::SetProperties(node))
        return false;
    CVariant value;
    // A missing or unreadable value keeps the current flag, unless the node resets what is
    // missing.
    if (!(node->GetValue(kUseAlpha, value) && value.ToBool(m_useAlpha)) && node->ResetsMissing())
        m_useAlpha = false;
    m_shared.SetProperties(node);
    // Must follow both reads, since the flag and the reference together select the picture.
    RefreshBitmap();
    return true;
}

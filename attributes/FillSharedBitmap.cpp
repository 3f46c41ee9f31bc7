#include "attributes/FillSharedBitmap.h"

#include "platform/common/OCInterpolater.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/LtBitmap.h"

OC_IMPLEMENT_DYNCREATE(CFillSharedBitmap, "CFillSharedBitmap")

CFillSharedBitmap::CFillSharedBitmap() = default;

CFillSharedBitmap::CFillSharedBitmap(const CSharedBitmapRef& bitmap) : m_shared(bitmap) { RefreshBitmap(); }

CFillSharedBitmap::CFillSharedBitmap(const CFillSharedBitmap& other) : CFillBitmap(other), m_shared(other.m_shared)
{
    RefreshBitmap();
}

CFillSharedBitmap::~CFillSharedBitmap() = default;

std::unique_ptr<CFill> CFillSharedBitmap::Clone() const { return std::make_unique<CFillSharedBitmap>(*this); }

void CFillSharedBitmap::SetSharedBitmap(const CSharedBitmapRef& bitmap)
{
    m_shared = bitmap;
    RefreshBitmap();
}

void CFillSharedBitmap::RefreshBitmap()
{
    m_image = m_shared.FindImage();
    SetBitmapForFill(m_image);
}

bool CFillSharedBitmap::IsSameFill(const CFill* other) const
{
    const auto* shared = dynamic_cast<const CFillSharedBitmap*>(other);
    return shared && m_shared == shared->m_shared && CFill::operator==(*other);
}

std::unique_ptr<CFill> CFillSharedBitmap::MakeTween(const CFill& other, const OCInterpolater& interp) const
{
    return std::make_unique<OrvexGDI::CFillTween>(*this, other, interp.GetPos());
}

std::unique_ptr<CFill> CFillSharedBitmap::MakeTweenSolid(const CFill& other, const OCInterpolater& interp) const
{
    return MakeTween(other, interp);
}

bool CFillSharedBitmap::GetProperties(IClassProperty* node)
{
    if (!CFillBitmap::GetProperties(node))
        return false;
    return m_shared.GetProperties(node);
}

bool CFillSharedBitmap::SetProperties(IClassProperty* node)
{
    if (!CFillBitmap::SetProperties(node))
        return false;
    m_shared.SetProperties(node);
    RefreshBitmap();
    return true;
}

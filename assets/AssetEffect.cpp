/*
 * Holds an instant effect whose values share one property node with the common asset values.
 * Reading and writing therefore run the base class first and pass the same node on to the effect.
 */
#include "assets/AssetEffect.h"

#include "document/InstantEffect.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

OC_IMPLEMENT_DYNCREATE(CAssetEffect, "CAssetEffect")

CAssetEffect::CAssetEffect() = default;

CAssetEffect::CAssetEffect(const CAssetEffect& other)
    : Kernel::CRefCount(),
      CAsset(other),
      m_effect(other.m_effect ? std::make_unique<CInstantEffect>(*other.m_effect) : nullptr)
{
    SetKey(other.GetKey().trimmed());
}

CAssetEffect::~CAssetEffect() = default;

CPtr<OrvexGDI::CLtBitmap> CAssetEffect::GetEffectPreview()
{
    return m_effect ? m_effect->GetPreview() : nullptr;
}

bool CAssetEffect::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    // An effect already held is read into again, so a pointer obtained from GetEffect survives a
    // second read.
    if (!m_effect)
        m_effect = std::make_unique<CInstantEffect>();
    m_effect->SetProperties(node);
    return true;
}

bool CAssetEffect::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    // True, because a summary without the preset is a complete write.
    if (IsSummaryMode(node))
        return true;
    if (m_effect)
        m_effect->GetProperties(node);
    return true;
}

#include "objects/DoFX.h"

#include "objects/PropertySubtree.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

CDoFX::CDoFX(CBaseDo* owner) : m_owner(owner)
{
}

CDoFX::CDoFX(const CDoFX& other, CBaseDo* owner)
    : m_owner(owner),
      m_effects(other.m_effects ? std::make_unique<CPropertySubtree>(*other.m_effects) : nullptr),
      m_enabled(other.m_enabled),
      m_scaleWithObject(other.m_scaleWithObject),
      m_applyToText(other.m_applyToText)
{
}

CDoFX::~CDoFX() = default;

std::unique_ptr<CDoFX> CDoFX::Clone() const
{
    return std::make_unique<CDoFX>(*this, m_owner);
}

CRect CDoFX::GetEffectsBounds(const CRect&) const
{
    // No raster effect is drawn yet, so none reaches beyond the object.
    return {};
}

void CDoFX::Assign(const CDoFX& other)
{
    if (&other == this)
        return;
    m_effects = other.m_effects ? std::make_unique<CPropertySubtree>(*other.m_effects) : nullptr;
    m_enabled = other.m_enabled;
    m_scaleWithObject = other.m_scaleWithObject;
    m_applyToText = other.m_applyToText;
    InvalidateCache();
}

void CDoFX::DropDisabledEffects()
{
    if (!m_enabled)
        m_effects.reset();
}

void CDoFX::Transform(const O2DLtGeneral&)
{
    // Kept settings cannot be rescaled without the effects that understand them; they stay as they are.
}

bool CDoFX::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    const bool on = HasEnabledEffects();
    if (all || on)
        node->PutValue("HasEffects", CVariant(on));
    if (all || m_scaleWithObject != 1)
        node->PutValue("ScaleWithObject", CVariant(m_scaleWithObject));
    if (all || !m_applyToText)
        node->PutValue("ApplyToText", CVariant(m_applyToText));
    // A set whose effects are all off is never written.
    if (on)
        m_effects->WriteTo(node->PutChild("Effects"));
    return true;
}

bool CDoFX::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    bool hasEffects = false;
    if (!node->GetValue("HasEffects", value) || !value.ToBool(hasEffects))
        hasEffects = false;
    qint32 scale = 1;
    if (node->GetValue("ScaleWithObject", value) && value.ToInt32(scale))
        m_scaleWithObject = scale;
    else if (node->ResetsMissing())
        m_scaleWithObject = 1;
    bool applyToText = true;
    if (node->GetValue("ApplyToText", value) && value.ToBool(applyToText))
        m_applyToText = applyToText;
    else if (node->ResetsMissing())
        m_applyToText = true;
    // Without "HasEffects" an existing set stays as it is.
    if (hasEffects) {
        if (!m_effects)
            m_effects = std::make_unique<CPropertySubtree>();
        if (const IClassProperty* child = node->GetChild("Effects"))
            m_effects->ReadFrom(child);
        m_enabled = true;
    }
    InvalidateCache();
    return true;
}

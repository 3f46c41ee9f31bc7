/*
 * Keeps one owned fill per swatch and carries it through copying, comparison and storage. A fill
 * or colour given by reference is cloned or wrapped in a new fill, while SetFill takes over the
 * object passed. Reading and writing let the base class handle the common properties first and
 * stop if it refuses.
 */
#include "assets/AssetPalette.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

OC_IMPLEMENT_DYNCREATE(CAssetPalette, "CAssetPalette")

CAssetPalette::CAssetPalette() = default;

CAssetPalette::CAssetPalette(const OrvexGDI::CFill& fill) : m_fill(fill.Clone()) {}

CAssetPalette::CAssetPalette(const OrvexGDI::CColour& colour) : m_fill(std::make_unique<OrvexGDI::CFillSolid>(colour)) {}

CAssetPalette::CAssetPalette(const CAssetPalette& other)
    : Kernel::CRefCount(), CAsset(other), m_fill(other.m_fill ? other.m_fill->Clone() : nullptr)
{
    SetKey(GetKey().trimmed());
}

CAssetPalette::~CAssetPalette() = default;

void CAssetPalette::SetFill(std::unique_ptr<OrvexGDI::CFill> fill) { m_fill = std::move(fill); }

const OrvexGDI::CColour* CAssetPalette::GetSolidColour() const
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(m_fill.get());
    return solid ? &solid->GetColour() : nullptr;
}

bool CAssetPalette::IsSameAsset(const CAsset& other) const
{
    const auto* palette = dynamic_cast<const CAssetPalette*>(&other);
    if (!palette)
        return false;
    // Settles the cases with a missing fill before the dereference below: two empty swatches are
    // the same, an empty and a filled one are not.
    if (!m_fill || !palette->m_fill)
        return !m_fill && !palette->m_fill;
    return *m_fill == *palette->m_fill;
}

bool CAssetPalette::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    if (m_fill)
        node->PutObject(m_fill.get(), m_fill->GetOutputRuntimeClassName());
    return true;
}

bool CAssetPalette::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    // The swatch takes ownership of the object read. When no fill is read, the current one stays
    // and the call still succeeds.
    if (OrvexGDI::CFill* fill = ReadChildObject<OrvexGDI::CFill>(node, ChildWithoutClass::Quiet))
        m_fill.reset(fill);
    return true;
}

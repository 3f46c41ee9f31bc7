#include "commands/CmdMaterialEffects.h"

#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kMaterialDepthText = 2839;     // "Material Depth"
constexpr unsigned kMaterialFeatherText = 2840;   // "Feather Edge"
// The pane's values are points; effects are in document units.
constexpr double kMaterialUnitsPerPoint = 1000.0;

} // namespace

// ---- CCmdSetMaterialDepth ----

CCmdSetMaterialDepth::CCmdSetMaterialDepth(double depth) : m_value(depth < 0.0 ? 0.0 : depth) {}

CCmdSetMaterialDepth::CCmdSetMaterialDepth(const CCmdSetMaterialDepth& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_value(other.m_value), m_old(other.m_old)
{
}

QString CCmdSetMaterialDepth::GetDescription(int) const { return LoadResString(kMaterialDepthText); }
bool CCmdSetMaterialDepth::CanUndo() const { return true; }
bool CCmdSetMaterialDepth::CanMerge(const OCCmd* next) const { return IsSameKindOnSameObjects(next); }
CPtr<OCCmd> CCmdSetMaterialDepth::Clone() const { return MakePtr<CCmdSetMaterialDepth>(*this); }

bool CCmdSetMaterialDepth::Merge(OCCmd* next)
{
    const auto* other = dynamic_cast<const CCmdSetMaterialDepth*>(next);
    if (!OC_VERIFY(other))
        return false;
    m_value = other->m_value;
    return true;
}

void CCmdSetMaterialDepth::InnerDo(CSelection& selection)
{
    m_old.clear();
    const double target = m_value * kMaterialUnitsPerPoint;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const CBevelEmbossEffect* own = object ? object->GetEffects().GetBevelEmboss() : nullptr;
        m_old.push_back(own ? OldBevel{true, own->GetSize(), own->GetDepth()} : OldBevel{});
        if (!object || (own && own->GetSize() == target))
            continue;
        std::unique_ptr<CBevelEmbossEffect> bevel = object->GetEffects().MakeBevelEmboss();
        bevel->SetSize(target);
        object->SetLayerEffect(*bevel);
    }
}

void CCmdSetMaterialDepth::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (next >= m_old.size())
            return;
        const OldBevel& old = m_old[next++];
        if (!object)
            continue;
        std::unique_ptr<CBevelEmbossEffect> bevel = object->GetEffects().MakeBevelEmboss();
        if (old.shown) {
            bevel->SetSize(old.size);
            bevel->SetDepth(old.depth);
        } else {
            bevel->SetEnabled(false);
        }
        object->SetLayerEffect(*bevel);
    }
}

// ---- CCmdSetMaterialFeather ----

CCmdSetMaterialFeather::CCmdSetMaterialFeather(double radius) : m_value(radius) {}

CCmdSetMaterialFeather::CCmdSetMaterialFeather(const CCmdSetMaterialFeather& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_value(other.m_value), m_old(other.m_old)
{
}

QString CCmdSetMaterialFeather::GetDescription(int) const { return LoadResString(kMaterialFeatherText); }
bool CCmdSetMaterialFeather::CanUndo() const { return true; }
bool CCmdSetMaterialFeather::CanMerge(const OCCmd* next) const { return IsSameKindOnSameObjects(next); }
CPtr<OCCmd> CCmdSetMaterialFeather::Clone() const { return MakePtr<CCmdSetMaterialFeather>(*this); }

bool CCmdSetMaterialFeather::Merge(OCCmd* next)
{
    const auto* other = dynamic_cast<const CCmdSetMaterialFeather*>(next);
    if (!OC_VERIFY(other))
        return false;
    m_value = other->m_value;
    return true;
}

void CCmdSetMaterialFeather::InnerDo(CSelection& selection)
{
    m_old.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const CFeatherAlphaEffect* own = object ? object->GetEffects().GetFeather() : nullptr;
        m_old.push_back(own ? OldFeather{true, own->GetRadius()} : OldFeather{});
        if (!object)
            continue;
        std::unique_ptr<CFeatherAlphaEffect> feather = object->GetEffects().MakeFeather();
        feather->SetRadius(m_value * kMaterialUnitsPerPoint);
        object->SetLayerEffect(*feather);
    }
}

void CCmdSetMaterialFeather::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (next >= m_old.size())
            return;
        const OldFeather& old = m_old[next++];
        if (!object)
            continue;
        std::unique_ptr<CFeatherAlphaEffect> feather = object->GetEffects().MakeFeather();
        if (old.shown)
            feather->SetRadius(old.radius);
        else
            feather->SetEnabled(false);
        object->SetLayerEffect(*feather);
    }
}

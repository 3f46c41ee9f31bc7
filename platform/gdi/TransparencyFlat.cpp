/*
 * Stores a single opacity level as the solid fill's grey colour, with no separate field to keep in
 * step.
 */
#include "platform/gdi/TransparencyFlat.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyFlat, "CTransparencyFlat")

CTransparencyFlat::CTransparencyFlat(int level) : CFillSolid(CMonoColour(level)) {}

std::unique_ptr<CFill> CTransparencyFlat::Clone() const { return std::make_unique<CTransparencyFlat>(*this); }

// A colour that is not CMonoColour still yields a level, its red byte: RGB(200, 10, 10) reads as
// 200.
int CTransparencyFlat::GetLevel() const
{
    if (const auto* mono = dynamic_cast<const CMonoColour*>(&GetColour()))
        return mono->GetLevel();
    return GetRValue(GetColour().GetRGB());
}

std::unique_ptr<CColour> CTransparencyFlat::MakeDefaultColour() const { return std::make_unique<CMonoColour>(255); }

void CTransparencyFlat::SetLevel(int level) { SetColour(CMonoColour(level)); }

} // namespace OrvexGDI

/*
 * Builds a linear fade of opacity from 255 to 0; copies come from the copy constructor, without
 * resetting the keys.
 */
#include "platform/gdi/TransparencyLinear.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyLinear, "CTransparencyLinear")

CTransparencyLinear::CTransparencyLinear() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyLinear::Clone() const { return std::make_unique<CTransparencyLinear>(*this); }

} // namespace OrvexGDI

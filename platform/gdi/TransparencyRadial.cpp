/*
 * Prepares a radial mask with keys 255 and 0; Clone copies the existing fill rather than starting
 * from those defaults.
 */
#include "platform/gdi/TransparencyRadial.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyRadial, "CTransparencyRadial")

CTransparencyRadial::CTransparencyRadial() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyRadial::Clone() const { return std::make_unique<CTransparencyRadial>(*this); }

} // namespace OrvexGDI

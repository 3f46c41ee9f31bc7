/*
 * Gives the fractal geometry grey end keys of 255 and 0, so its clouds range between opaque and
 * clear by default.
 */
#include "platform/gdi/TransparencyFractal.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyFractal, "CTransparencyFractal")

CTransparencyFractal::CTransparencyFractal() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyFractal::Clone() const { return std::make_unique<CTransparencyFractal>(*this); }

} // namespace OrvexGDI

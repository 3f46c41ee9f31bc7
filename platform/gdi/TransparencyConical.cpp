/*
 * Sets up a conical mask fading from 255 to 0; Clone uses the copy constructor, so that reset is
 * not run again.
 */
#include "platform/gdi/TransparencyConical.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyConical, "CTransparencyConical")

CTransparencyConical::CTransparencyConical() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyConical::Clone() const { return std::make_unique<CTransparencyConical>(*this); }

} // namespace OrvexGDI

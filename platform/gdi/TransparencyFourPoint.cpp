/*
 * Gives the four-colour geometry a default opacity range of 255 to 0; Clone goes through the copy
 * constructor, bypassing that default setup.
 */
#include "platform/gdi/TransparencyFourPoint.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyFourPoint, "CTransparencyFourPoint")

CTransparencyFourPoint::CTransparencyFourPoint() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyFourPoint::Clone() const { return std::make_unique<CTransparencyFourPoint>(*this); }

} // namespace OrvexGDI

/*
 * Starts the three-colour geometry with grey keys running from 255 to 0, and clones by copy
 * construction so that a copy keeps its type.
 */
#include "platform/gdi/TransparencyThreePoint.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyThreePoint, "CTransparencyThreePoint")

CTransparencyThreePoint::CTransparencyThreePoint() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyThreePoint::Clone() const { return std::make_unique<CTransparencyThreePoint>(*this); }

} // namespace OrvexGDI

/*
 * Prepares a square-shaped mask with grey keys 255 and 0; Clone returns a separately owned copy
 * made by the copy constructor.
 */
#include "platform/gdi/TransparencySquare.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencySquare, "CTransparencySquare")

CTransparencySquare::CTransparencySquare() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencySquare::Clone() const { return std::make_unique<CTransparencySquare>(*this); }

} // namespace OrvexGDI

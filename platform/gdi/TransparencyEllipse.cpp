/*
 * Starts an elliptical mask with grey keys 255 and 0, while Clone copies the fill instead of
 * building a fresh default one.
 */
#include "platform/gdi/TransparencyEllipse.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/MonoColour.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyEllipse, "CTransparencyEllipse")

CTransparencyEllipse::CTransparencyEllipse() { ResetKeys(CMonoColour(255), CMonoColour(0)); }

std::unique_ptr<CFill> CTransparencyEllipse::Clone() const { return std::make_unique<CTransparencyEllipse>(*this); }

} // namespace OrvexGDI

/*
 * Supplies cloning for the mask-free transparency, which adds no data of its own.
 */
#include "platform/gdi/TransparencyNone.h"

#include "platform/common/OCObjectFactory.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyNone, "CTransparencyNone")

std::unique_ptr<CFill> CTransparencyNone::Clone() const { return std::make_unique<CTransparencyNone>(*this); }

} // namespace OrvexGDI

/*
 * Adds dynamic creation, a width constructor and cloning to CLineStyle, whose drawing the solid
 * line inherits unchanged.
 */
#include "platform/gdi/LineStyleSolid.h"

#include "platform/common/OCObjectFactory.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleSolid, "CLineStyleSolid")

CLineStyleSolid::CLineStyleSolid(double width) : CLineStyle(width) {}

std::unique_ptr<CLineStyle> CLineStyleSolid::Clone() const { return std::make_unique<CLineStyleSolid>(*this); }

} // namespace OrvexGDI

/*
 * Gives the no-line style its dynamic creation by class name and its clone by copy.
 */
#include "platform/gdi/LineStyleNone.h"

#include "platform/common/OCObjectFactory.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleNone, "CLineStyleNone")

std::unique_ptr<CLineStyle> CLineStyleNone::Clone() const { return std::make_unique<CLineStyleNone>(*this); }

} // namespace OrvexGDI

/*
 * Implements the fill that paints nothing: its pattern is empty whatever the bounds and matrix,
 * while Clone copies it like any other.
 */
#include "platform/gdi/FillNone.h"

#include "platform/common/OCObjectFactory.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillNone, "CFillNone")

std::unique_ptr<CFill> CFillNone::Clone() const { return std::make_unique<CFillNone>(*this); }

detail::CairoPattern CFillNone::CreatePattern(const RECT&, const O2DLtGeneral&) const { return {}; }

} // namespace OrvexGDI

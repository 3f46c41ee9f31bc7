/*
 * Runs the base tween over two transparencies: one built without arguments sits at position 0
 * between two CTransparencyNone objects, which is also the kind MakeDefaultSide hands the base for
 * a default side.
 */
#include "platform/gdi/TransparencyTween.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/TransparencyNone.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTransparencyTween, "CTransparencyTween")

CTransparencyTween::CTransparencyTween() : CFillTween(CTransparencyNone(), CTransparencyNone(), 0.0) {}

CTransparencyTween::CTransparencyTween(const CFill& from, const CFill& to, double pos) : CFillTween(from, to, pos) {}

std::unique_ptr<CFill> CTransparencyTween::Clone() const { return std::make_unique<CTransparencyTween>(*this); }

std::unique_ptr<CFill> CTransparencyTween::MakeDefaultSide() const { return std::make_unique<CTransparencyNone>(); }

} // namespace OrvexGDI

#include "objects/DivineDo.h"

#include "objects/GuideLines.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CDivineDo, "CDivineDo")

namespace {
// Cuts stop once what is left is thinner than a hundredth of an inch.
constexpr int kSmallestGoldenSide = 720;
}

O2DPolyCurve CDivineDo::BuildLines(const CRect& box) const
{
    return BuildGoldenRectangleLines(box, kSmallestGoldenSide);
}

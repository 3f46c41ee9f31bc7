#include "objects/ThirdsDo.h"

#include "objects/GuideLines.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CThirdsDo, "CThirdsDo")

O2DPolyCurve CThirdsDo::BuildLines(const CRect& box) const
{
    return BuildThirdsLines(box);
}

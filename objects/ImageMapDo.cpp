#include "objects/ImageMapDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

OC_IMPLEMENT_DYNCREATE(CImageMapDo, "CImageMapDo")

namespace {

constexpr unsigned kIdsHotspot = 1044;
constexpr unsigned kHotspotPrompt = 33263;

O2DPolyCurve OneCurve(const O2DCurve& curve)
{
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

} // namespace

CImageMapDo::CImageMapDo() = default;

CImageMapDo::CImageMapDo(const O2DCurve& outline) : CImageMapDo(OneCurve(outline)) {}

CImageMapDo::CImageMapDo(const O2DPolyCurve& outline)
    : CWebDo(outline, std::make_unique<OrvexGDI::CLineStyleSolid>(kLineWidth),
             std::make_unique<OrvexGDI::CFillSolid>(kPenColour, QString(), kAlpha),
             std::make_unique<OrvexGDI::CFillSolid>(kBrushColour, QString(), kAlpha))
{
}

QString CImageMapDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_ImageMap"); }

unsigned CImageMapDo::GetPromptStringId() const { return kHotspotPrompt; }

QString CImageMapDo::GetSelectToolClass() const { return QStringLiteral("CSelectMt"); }

QString CImageMapDo::GetTypeName() const { return LoadResString(kIdsHotspot); }

/*
 * Gives the camera its shape and paints it. The object itself has no line or fill: the constructor
 * clears them and both fill getters answer null. DrawContent therefore copies the outline into a
 * temporary curve object, styles that one and draws it, leaving the camera's own attributes alone.
 */
#include "animation/KeyCameraDo.h"

#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "render/VantilScreenRC.h"

OC_IMPLEMENT_DYNCREATE(CKeyCameraDo, "CKeyCameraDo")

namespace {

constexpr unsigned kKeyCameraTypeName = 285;   // "Keyframe Camera"
constexpr COLORREF kCameraOutline = 0x808080;
// A screen pixel's width in document units at 100 %: the outline stays thin.
constexpr int kCameraOutlineWidth = 750;
// A flat transparency's level counts as opacity out of 255, so 32 is about 13 percent.
constexpr int kCameraAreaLevel = 32;

} // namespace

CKeyCameraDo::CKeyCameraDo()
{
    ResetHandles(-1);
    const CLineStyleNone none;
    SetLineStyle(&none, static_cast<unsigned>(CLineStyle::MaskAll));
    SetBrushFill(nullptr, false, false);
    SetPenFill(nullptr);
}

CKeyCameraDo::~CKeyCameraDo() = default;

CPtr<CKeyCameraDo> CKeyCameraDo::Create(const CRect& rect)
{
    CPtr<CKeyCameraDo> camera = MakePtr<CKeyCameraDo>();
    camera->FitToRect(rect);
    return camera;
}

QString CKeyCameraDo::GetTypeName() const { return LoadResString(kKeyCameraTypeName); }

void CKeyCameraDo::GetContextCommands(std::vector<int>& commands) const { commands.push_back(kCmdResetCamera); }

void CKeyCameraDo::FitToRect(const CRect& rect)
{
    FitShapeToRect(rect, O2DLtGeneral());
    InvalidateCachedGeometry();
    GeometryChanged();
}

// Null whatever the arguments ask for, so tweening finds no solid fill on a camera and blends no
// colour.
const CFill* CKeyCameraDo::GetBrushFill(bool, bool) { return nullptr; }

const CFill* CKeyCameraDo::GetPenFill() { return nullptr; }

void CKeyCameraDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    // With the flag the area is drawn on any kind of context the camera is visible in; without it
    // only a screen context gets the outline.
    const bool area = (stack->GetRCFlags() & kShowCameraAreaFlag) != 0;
    if (!area && !dynamic_cast<CVantilScreenRC*>(stack))
        return;
    O2DPolyPolyCurve outline;
    GetCurves(outline);
    // GetAt(0) below needs at least one curve.
    if (outline.GetSize() == 0)
        return;
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline.GetAt(0));
    if (area) {
        // The fill itself is opaque; the faintness comes from the transparency alone.
        const CFillSolid black(0, QString(), 255);
        shape->SetBrushFill(&black, false, false);
        const CTransparencyFlat faint(kCameraAreaLevel);
        shape->SetTransparency(&faint);
    } else {
        const CLineStyleSolid line(kCameraOutlineWidth);
        shape->SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
        const CFillSolid pen(kCameraOutline, QString(), 255);
        shape->SetPenFill(&pen);
    }
    shape->Draw(stack);
}

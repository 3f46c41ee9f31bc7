#include "objects/ExportOverlayDo.h"

#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <cmath>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CExportOverlayDo, "CExportOverlayDo")

namespace {

constexpr unsigned kOverlayTypeName = 1045;
constexpr BYTE kOverlayVeilAlpha = 100;
constexpr int kOverlayBoundsTolerance = 100;
constexpr int kCmdExportArea = 33442;

void overlaySegment(O2DPolyCurve& set, double x0, double y0, double x1, double y1)
{
    O2DCurve line;
    line.StartCurve(CPoint(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0))));
    line.AddLine(CPoint(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))));
    set.Add(line);
}

// Document units of n device overlayPixels in the stack's current transform.
double overlayPixels(const OrvexGDI::CRenderContextStack& stack, int n)
{
    return CCompositionGuideDo::GuideLineWidth(stack.GetCurrentTransform(), false) * n;
}

void drawOverlayLines(OrvexGDI::CRenderContextStack& stack, const O2DPolyCurve& lines, COLORREF colour, double width)
{
    CPtr<CPolyCurveDo> line = MakePtr<CPolyCurveDo>(lines);
    const OrvexGDI::CLineStyleSolid style(width);
    line->SetLineStyle(&style, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    const OrvexGDI::CFillSolid pen(colour, QString(), 255);
    line->SetPenFill(&pen);
    line->Draw(&stack);
}

bool readOverlayFlag(IClassProperty* node, const char* name, bool fallback, bool& flag)
{
    CVariant value;
    bool read = fallback;
    if (node->GetValue(name, value) && value.ToBool(read)) {
        flag = read;
        return true;
    }
    if (node->ResetsMissing())
        flag = fallback;
    return false;
}

} // namespace

CExportOverlayDo::CExportOverlayDo() = default;

CExportOverlayDo::CExportOverlayDo(const O2DPolyCurve& curve) : m_rect(MakePtr<CPolyCurveDo>(curve)) {}

CExportOverlayDo::~CExportOverlayDo() = default;

bool CExportOverlayDo::SetMasked(bool masked)
{
    return m_masked.exchange(masked, std::memory_order_relaxed) != masked;
}

bool CExportOverlayDo::SetFeedbackTransform(const O2DLtGeneral& t)
{
    std::lock_guard guard(GetLock());
    if (m_feedback == t)
        return false;
    m_feedback = t;
    return true;
}

O2DLtGeneral CExportOverlayDo::GetFeedbackTransform() const
{
    std::lock_guard guard(GetLock());
    return m_feedback;
}

CRect CExportOverlayDo::GetRectRenderBounds() const
{
    CPtr<CPolyCurveDo> rect;
    {
        std::lock_guard guard(GetLock());
        rect = m_rect;
    }
    return rect ? rect->GetRenderBounds() : CRect();
}

void CExportOverlayDo::Reset()
{
    if (const std::optional<O2DLtGeneral> back = GetTransform().GetInverse())
        Transform(*back);
    ResetTransform();
    InvalidateCachedGeometry();
    ResetRotationCenter();
}

void CExportOverlayDo::Transform(const O2DLtGeneral& t)
{
    CFilledDo::Transform(t);
    CPtr<CPolyCurveDo> rect;
    {
        std::lock_guard guard(GetLock());
        rect = m_rect;
    }
    if (rect)
        rect->Transform(t);
}

void CExportOverlayDo::GetCurves(O2DPolyPolyCurve& curves)
{
    CPtr<CPolyCurveDo> rect;
    {
        std::lock_guard guard(GetLock());
        rect = m_rect;
    }
    if (rect)
        rect->GetCurves(curves);
}

bool CExportOverlayDo::IsVisibleIn(CRenderContextStack* stack)
{
    return CBaseDo::IsVisibleIn(stack) || (stack && IsMasked());
}

void CExportOverlayDo::GetContextCommands(std::vector<int>& commands) const
{
    if (!HasParent())
        commands.push_back(kCmdExportArea);
    CCompositionGuideDo::GetContextCommands(commands);
}

void CExportOverlayDo::CopyFrom(CBaseDo* other)
{
    CCompositionGuideDo::CopyFrom(other);
    auto* source = dynamic_cast<CExportOverlayDo*>(other);
    if (!source || source == this)
        return;
    CPtr<CPolyCurveDo> sourceRect;
    {
        std::lock_guard guard(source->GetLock());
        sourceRect = source->m_rect;
    }
    CPtr<CPolyCurveDo> copy;
    if (sourceRect)
        copy = sourceRect->Clone().Cast<CPolyCurveDo>();
    std::lock_guard guard(GetLock());
    m_rect = copy;
    m_drawCropMarks = source->m_drawCropMarks;
    m_drawBorder = source->m_drawBorder;
    m_drawThirds = source->m_drawThirds;
    m_masked.store(source->IsMasked(), std::memory_order_relaxed);
}

void CExportOverlayDo::DrawContent(CRenderContextStack* stack)
{
    // Only bitmap contexts: the marks are for the screen, never for print or vector output.
    if (!dynamic_cast<OrvexGDI::CBitmapRC*>(stack) || !IsVisibleIn(stack))
        return;
    std::lock_guard guard(GetLock());
    if (!m_rect)
        return;
    const CRect r = m_rect->GetGeometricBounds();
    if (!IsMasked() && m_drawBorder)
        drawBorder(*stack, r);
    if (m_drawCropMarks)
        drawCropMarks(*stack, r);
    if (m_drawThirds)
        drawThirds(*stack, r);
    if (IsMasked())
        drawVeil(*stack, r);
}

void CExportOverlayDo::drawBorder(CRenderContextStack& stack, const CRect& r) const
{
    O2DPolyCurve border;
    border.AddRect(r);
    drawOverlayLines(stack, border, GetMarkerColour(), overlayPixels(stack, 1));
}

void CExportOverlayDo::drawCropMarks(CRenderContextStack& stack, const CRect& r) const
{
    const double length = overlayPixels(stack, kCropMarkLength);
    const double gap = overlayPixels(stack, kCropMarkGap);
    const double l = r.left, t = r.top, rt = r.right, b = r.bottom;
    O2DPolyCurve marks;
    for (const double y : {t, b}) {
        overlaySegment(marks, l - gap, y, l - gap - length, y);
        overlaySegment(marks, rt + gap, y, rt + gap + length, y);
    }
    for (const double x : {l, rt}) {
        overlaySegment(marks, x, t - gap, x, t - gap - length);
        overlaySegment(marks, x, b + gap, x, b + gap + length);
    }
    drawOverlayLines(stack, marks, GetMarkerColour(), overlayPixels(stack, 2));
}

void CExportOverlayDo::drawThirds(CRenderContextStack& stack, const CRect& r) const
{
    const double m = overlayPixels(stack, 2);
    const int w = r.Width(), h = r.Height();
    O2DPolyCurve grid;
    for (const int x : {r.left + w / 3, r.right - w / 3})
        overlaySegment(grid, x, r.top + m, x, r.bottom - m);
    for (const int y : {r.top + h / 3, r.bottom - h / 3})
        overlaySegment(grid, r.left + m, y, r.right - m, y);
    drawOverlayLines(stack, grid, GetMarkerColour(), overlayPixels(stack, 1));
}

void CExportOverlayDo::drawVeil(CRenderContextStack& stack, const CRect& r) const
{
    // The visible area with the rectangle cut out, darkened; the hole goes where a running drag takes the
    // rectangle.
    O2DPolyCurve veil;
    veil.AddRect(stack.GetLogicalClipRect());
    CRect hole = r;
    m_feedback.ApplyToMaxRect(hole);
    hole.NormalizeRect();
    veil.AddRect(hole);
    CPtr<CPolyCurveDo> shade = MakePtr<CPolyCurveDo>(veil);
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString(), kOverlayVeilAlpha);
    shade->SetBrushFill(&black, false, false);
    const OrvexGDI::CLineStyleNone noLine;
    shade->SetLineStyle(&noLine, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    shade->SetWinding(false);
    shade->Draw(&stack);
}

void CExportOverlayDo::RecalcBounds()
{
    O2DOutline outline;
    GetFlatOutline(outline, kOverlayBoundsTolerance);
    const CRect geometric = outline.GetBBox();
    SetCachedRect(0, geometric);
    SetCachedRect(1, geometric);
    CRect render = geometric;
    if (!render.IsRectNull()) {
        const int margin = (kCropMarkLength + kCropMarkGap) * kUnitsPerPixel;
        render.InflateRect(margin, margin);
    }
    SetCachedRect(2, render);
}

QString CExportOverlayDo::GetTypeName() const { return LoadResString(kOverlayTypeName); }
QString CExportOverlayDo::GetSelectToolClass() const { return QStringLiteral("CExportOverlaySelectMt"); }

bool CExportOverlayDo::GetProperties(IClassProperty* node)
{
    if (!CFilledDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    if (m_rect)
        WriteChild(node, "RectCurve", *m_rect);
    const bool defaults = node->WritesDefaults();
    if (defaults || !m_drawCropMarks)
        node->PutValue("DrawCropMarks", CVariant(m_drawCropMarks));
    if (defaults || !m_drawBorder)
        node->PutValue("DrawRect", CVariant(m_drawBorder));
    if (defaults || m_drawThirds)
        node->PutValue("DrawThirds", CVariant(m_drawThirds));
    return true;
}

bool CExportOverlayDo::SetProperties(IClassProperty* node)
{
    if (!CFilledDo::SetProperties(node))
        return false;
    {
        std::lock_guard guard(GetLock());
        CPtr<CPolyCurveDo> rect = MakePtr<CPolyCurveDo>();
        if (IClassProperty* child = node->GetChild("RectCurve")) {
            // A node that holds no curve object leaves an empty rectangle.
            if (CPolyCurveDo* read = ReadChildObject<CPolyCurveDo>(child))
                rect = read;
        }
        m_rect = rect;
        readOverlayFlag(node, "DrawCropMarks", true, m_drawCropMarks);
        readOverlayFlag(node, "DrawRect", true, m_drawBorder);
        readOverlayFlag(node, "DrawThirds", false, m_drawThirds);
    }
    InvalidateCachedGeometry();
    return true;
}

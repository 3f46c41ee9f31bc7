/*
 * Draws one spread into a small bitmap and turns such a bitmap into PNG bytes.
 * RenderProjectPreview takes the spread's area, lets PreviewPixelSize choose the pixels and maps
 * the area inside a fixed margin. Each step that cannot go on returns null, so a caller must test
 * the bitmap before handing it to EncodePreviewPng.
 */
#include "document/ProjectPreview.h"

#include "document/ProjectArchive.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {

constexpr double kUnitsPerInch = 72000.0;
constexpr int kScreenDpi = 96;

// One pixel covers 750 units; rounding up gives any positive length at least one pixel.
int sideAt96Dpi(LONG units) { return static_cast<int>(std::ceil(double(units) * kScreenDpi / kUnitsPerInch)); }

} // namespace

CSize PreviewPixelSize(const CRect& area)
{
    const LONG w = area.Width();
    const LONG h = area.Height();
    if (w <= 0 || h <= 0)
        return {0, 0};
    const int side = ProjectArchive::kPreviewSide;
    const bool wide = w >= h;
    // With a side of 400, an area of 800 by 300 gives 400 * 300 / 800 = 150. The product is formed
    // in 64 bits, as it could overflow a 32-bit LONG.
    const qint64 shorter = qint64(side) * (wide ? h : w) / (wide ? w : h);
    CSize size = wide ? CSize(side, LONG(shorter)) : CSize(LONG(shorter), side);
    // The division yields 0 once one side is more than 400 times the other.
    if (size.cx < 1 || size.cy < 1)
        size = CSize(sideAt96Dpi(w), sideAt96Dpi(h));
    return size;
}

CPtr<OrvexGDI::CLtBitmap> RenderProjectPreview(CVantilDoc& document, int spreadIndex)
{
    const CPtr<CSpread> spread = document.GetSpread(spreadIndex);
    if (!spread)
        return nullptr;
    CRect area = spread->GetRenderBounds();
    // A spread whose render bounds are empty is shown by its pages. Both tests come before the
    // growth below, which could make an empty area look filled.
    if (area.IsRectEmpty())
        area = spread->GetPagesRect();
    if (area.IsRectEmpty())
        return nullptr;
    area.InflateRect(ProjectArchive::kPreviewGrowth, ProjectArchive::kPreviewGrowth);
    // The margins take 9 pixels of each side, so a side of 10 leaves a single pixel for the
    // drawing.
    const CSize size = PreviewPixelSize(area);
    // Too small to hold the margins: nothing sensible can be drawn.
    if (size.cx < 10 || size.cy < 10)
        return nullptr;
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(size, OrvexGDI::BitmapRenderTarget::FormatRGB, true, true);
    if (!target)
        return nullptr;
    // 5 pixels of margin on the top and left, 4 on the bottom and right.
    target->SetViewTransform(O2DLtGeneral(CRect(5, 5, size.cx - 4, size.cy - 4), area));
    CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    spread->Render(context.get());
    // An aborted drawing may be incomplete, so its bitmap is not handed out.
    if (context->IsAborting())
        return nullptr;
    return target->GetBitmap();
}

QByteArray EncodePreviewPng(const OrvexGDI::CLtBitmap& bitmap)
{
    QImage image = bitmap.ToImage();
    if (image.isNull())
        return {};
    // PNG stores its resolution per metre: 96 / 0.0254 is about 3779.5, rounded to 3780.
    const int dotsPerMetre = qRound(kScreenDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0 is zlib's strongest compression.
    if (!image.save(&buffer, "PNG", 0))
        return {};
    return bytes;
}

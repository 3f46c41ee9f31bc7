#include "document/ObjectPreviewHelper.h"

#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace ObjectPreviewHelper {

namespace {

constexpr int kPreviewChequerCells = 10;

// The size that shows area within limit with its aspect kept (at least one pixel a side).
CSize fittedPreviewSize(const CRect& area, const CSize& limit)
{
    const double scale = std::min(double(limit.cx) / area.Width(), double(limit.cy) / area.Height());
    return CSize(std::max(1, int(area.Width() * scale)), std::max(1, int(area.Height() * scale)));
}

CPtr<OrvexGDI::BitmapRenderTarget> transparentTarget(const CRect& area, const CSize& size)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(size, OrvexGDI::BitmapRenderTarget::FormatRGB, true, true);
    if (target)
        target->SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), area));
    return target;
}

} // namespace

CPtr<OrvexGDI::CLtBitmap> RenderLayerPreview(CLayer& layer)
{
    CRect area;
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (!object)
            continue;
        object->UpdateCachedGeometry();
        const CRect bounds = object->GetRenderBounds();
        if (bounds.IsRectEmpty())
            continue;
        area = UnionOf(area, bounds);
    }
    if (area.IsRectEmpty())
        return nullptr;
    const CSize size = fittedPreviewSize(area, CSize(kLayerPreviewSize, kLayerPreviewSize));
    CPtr<OrvexGDI::BitmapRenderTarget> target = transparentTarget(area, size);
    if (!target)
        return nullptr;
    const CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(
        CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<OrvexGDI::AbortFlag>());
    layer.RenderObjects(context.get());
    return target->GetBitmap();
}

CPtr<OrvexGDI::CLtBitmap> RenderObjectPreview(const CPtr<CBaseDo>& object, const CSize& size, bool checkerboard)
{
    if (!object || size.cx < 1 || size.cy < 1)
        return nullptr;
    object->UpdateCachedGeometry();
    const CRect area = object->GetRenderBounds();
    if (area.IsRectEmpty())
        return nullptr;
    const CSize fitted = fittedPreviewSize(area, size);
    CPtr<OrvexGDI::BitmapRenderTarget> target = transparentTarget(area, fitted);
    if (!target)
        return nullptr;
    const CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(
        CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<OrvexGDI::AbortFlag>());
    object->DrawToContext(context.get());
    CPtr<OrvexGDI::CLtBitmap> drawn = target->GetBitmap();
    if (!drawn || !checkerboard)
        return drawn;
    QImage board(fitted.cx, fitted.cy, QImage::Format_ARGB32_Premultiplied);
    DrawCheckerboard(board, board.rect(), kPreviewChequerCells, kPreviewChequerCells);
    {
        QPainter painter(&board);
        painter.drawImage(0, 0, drawn->ToImage());
    }
    return OrvexGDI::CLtBitmap::FromImage(board.convertToFormat(QImage::Format_ARGB32));
}

void DrawCheckerboard(QImage& image, const QRect& rect, int columns, int rows)
{
    if (columns <= 0 || rows <= 0 || image.isNull())
        return;
    const int cellWidth = rect.width() / columns;
    const int cellHeight = rect.height() / rows;
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    QPainter painter(&image);
    painter.setClipRect(rect);
    for (int row = 0; row * cellHeight < rect.height(); ++row) {
        for (int column = 0; column * cellWidth < rect.width(); ++column) {
            const bool silver = (row + column) % 2 == 0;
            painter.fillRect(QRect(rect.left() + column * cellWidth, rect.top() + row * cellHeight, cellWidth,
                                   cellHeight),
                             silver ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xFF, 0xFF, 0xFF));
        }
    }
}

} // namespace ObjectPreviewHelper

/*
 * Turns a set of objects into one image and hands it to the bitmap cell that does the drawing.
 * Draw asks for the picture at the size of the target rectangle, and Picture renders only if its
 * cached image no longer fits. New objects mark the picture and both bounds stale, and each is
 * recomputed when next asked for.
 */
#include "controls/DrawObjectsCell.h"

#include "assets/AssetPreviewRendering.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kDrawObjectsOutlineTolerance = 1;

// The largest size of the bounds' shape inside size; at least one pixel each way.
QSize drawObjectsFitted(const QSize& size, const CRect& bounds)
{
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        return size;
    // The smaller ratio makes both sides fit: bounds of 400 by 100 in a size of 100 by 50 give
    // 0.25, so the picture is 100 by 25.
    const double scale = std::min(double(size.width()) / bounds.Width(), double(size.height()) / bounds.Height());
    return QSize(std::max(1, int(bounds.Width() * scale)), std::max(1, int(bounds.Height() * scale)));
}

} // namespace

DrawObjectsCell::DrawObjectsCell() : OrvexUiGdi::CBitmapCell(QString(), false) {}

DrawObjectsCell::~DrawObjectsCell() = default;

void DrawObjectsCell::SetObjects(std::vector<CPtr<CBaseDo>> objects)
{
    m_objects = std::move(objects);
    m_pictureStale = true;
    m_renderBoundsStale = true;
    m_outlineBoundsStale = true;
}

CRect DrawObjectsCell::GetObjectsBounds()
{
    if (m_renderBoundsStale) {
        m_renderBounds = CRect();
        for (const CPtr<CBaseDo>& object : m_objects)
            if (object)
                m_renderBounds.UnionRect(m_renderBounds, object->GetRenderBounds());
        m_renderBoundsStale = false;
    }
    return m_renderBounds;
}

CRect DrawObjectsCell::GetObjectsOutlineBounds()
{
    if (m_outlineBoundsStale) {
        m_outlineBounds = CRect();
        for (const CPtr<CBaseDo>& object : m_objects)
            if (object)
                m_outlineBounds.UnionRect(m_outlineBounds, object->GetOutlineBounds(kDrawObjectsOutlineTolerance));
        m_outlineBoundsStale = false;
    }
    return m_outlineBounds;
}

QRect DrawObjectsCell::GetObjectsRect(const QRect& rect) const { return rect; }

const QImage& DrawObjectsCell::Picture(const QSize& size)
{
    if (!m_pictureStale && size == m_pictureSize)
        return m_picture;
    m_pictureSize = size;
    // Marked current before rendering, so an empty or failed result is kept as a null image too
    // and is not tried again until the objects or the size change.
    m_pictureStale = false;
    m_picture = QImage();
    const CRect bounds = GetObjectsBounds();
    if (m_objects.empty() || size.isEmpty() || bounds.IsRectEmpty())
        return m_picture;
    const QSize fitted = drawObjectsFitted(size, bounds);
    if (const CPtr<OrvexGDI::CLtBitmap> bitmap =
            AssetRender::RenderObjectsPreview(fitted.width(), fitted.height(), m_objects, false))
        m_picture = bitmap->ToImage();
    return m_picture;
}

void DrawObjectsCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    // The target size is known only at drawing time, so the bitmap is set here, before the base
    // class draws it.
    SetBitmap(Picture(GetObjectsRect(rect).size()));
    OrvexUiGdi::CBitmapCell::Draw(painter, rect, state);
}

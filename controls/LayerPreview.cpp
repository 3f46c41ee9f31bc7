/*
 * Paints one bitmap, scaled to fit and centred on white, in a small tool-tip window;
 * SetPreviewBitmap stores the bitmap and Draw paints the one stored at that moment.
 */
#include "controls/LayerPreview.h"

#include "platform/gdi/LtBitmap.h"

#include <QPainter>

CLayerPreview::CLayerPreview(QWidget* owner)
    : CPreviewWnd(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Layer Preview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(72, 72);
    hide();
    Init();
}

CLayerPreview::~CLayerPreview() = default;

void CLayerPreview::SetPreviewBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap, bool force)
{
    if (bitmap == m_bitmap && !force)
        return;
    m_bitmap = bitmap;
    if (m_bitmap)
        UpdatePreview();
}

void CLayerPreview::Draw(QPainter& painter)
{
    const QRect fill = GetFillRect();
    painter.fillRect(fill, Qt::white);
    if (!m_bitmap)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = m_bitmap->ToImage();
    // The proportions are kept: in a 72 × 72 area a 100 × 50 image becomes 72 × 36, with white
    // above and below.
    const QSize fitted = image.size().scaled(fill.size(), Qt::KeepAspectRatio);
    const QRect target(fill.center().x() - fitted.width() / 2, fill.center().y() - fitted.height() / 2,
                       fitted.width(), fitted.height());
    painter.drawImage(target, image);
    // A frame like a pop-up's border.
    painter.setPen(QColor(128, 128, 128));
    // One less each way, as drawRect's outline reaches a pixel further.
    painter.drawRect(fill.adjusted(0, 0, -1, -1));
}

/*
 * Paints an object's picture over a checkerboard and keeps the rendered bitmap between paints.
 * SetObject and resizeEvent clear m_valid, and the next paintEvent renders the object again at the
 * current preview size.
 */
#include "controls/ObjectPreviewCtrl.h"

#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>
#include <QResizeEvent>

namespace {
constexpr int kObjectPreviewChequer = 7;
} // namespace

CObjectPreviewCtrl::CObjectPreviewCtrl(QWidget* parent) : OUIControl(parent) {}

CObjectPreviewCtrl::~CObjectPreviewCtrl() = default;

void CObjectPreviewCtrl::SetObject(const CPtr<CBaseDo>& object)
{
    m_object = object;
    m_valid = false;
    update();
}

void CObjectPreviewCtrl::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // A control of 110 by 60 leaves 100 by 50 for the object.
    m_previewSize = CSize(size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    m_valid = false;
}

void CObjectPreviewCtrl::paintEvent(QPaintEvent*)
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return;
    canvas.fill(Qt::white);
    ObjectPreviewHelper::DrawCheckerboard(canvas, canvas.rect(), width() / kObjectPreviewChequer,
                                          height() / kObjectPreviewChequer);
    if (!m_valid) {
        m_bitmap = ObjectPreviewHelper::RenderObjectPreview(m_object, m_previewSize, false);
        // Set even when no bitmap came back, so a failed render is not repeated on every paint.
        m_valid = true;
    }
    if (m_bitmap) {
        const QImage picture = m_bitmap->ToImage();
        // This painter ends with the block, before the canvas itself is drawn onto the widget.
        QPainter painter(&canvas);
        painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
}

#include "platform/ui/PreviewWnd.h"

#include <QPainter>

namespace OrvexUiGdi {

CPreviewWnd::CPreviewWnd(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

CPreviewWnd::~CPreviewWnd() = default;

void CPreviewWnd::Init()
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_buffer.size() != size) {
        m_buffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_buffer.fill(Qt::white);
    }
}

void CPreviewWnd::UpdatePreview()
{
    redraw();
    repaint();
}

void CPreviewWnd::redraw()
{
    Init();
    {
        QPainter painter(&m_buffer);
        Draw(painter);
    }
    if (m_monochrome)
        m_buffer = m_buffer.convertToFormat(QImage::Format_Grayscale8).convertToFormat(m_buffer.format());
}

void CPreviewWnd::Draw(QPainter& painter)
{
    painter.fillRect(m_buffer.rect(), Qt::white);
}

void CPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_buffer.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, m_buffer);
}

void CPreviewWnd::resizeEvent(QResizeEvent*)
{
    // A window laid out after its owner first drew it (a dialog's preview as the dialog opens) shows its
    // picture at the new size at once, not a blank buffer until the next change.
    const QSize before = m_buffer.size();
    Init();
    if (m_buffer.size() != before)
        redraw();
}

} // namespace OrvexUiGdi

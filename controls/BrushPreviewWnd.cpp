/*
 * Paints from a private clone of the style it was given, so the caller may change or destroy its
 * own; a null style clears the sample.
 */
#include "controls/BrushPreviewWnd.h"

#include "controls/LineStyleKinds.h"
#include "platform/gdi/LineStyle.h"

#include <QPainter>

CBrushPreviewWnd::CBrushPreviewWnd(QWidget* parent) : QWidget(parent) {}

CBrushPreviewWnd::~CBrushPreviewWnd() = default;

void CBrushPreviewWnd::SetLineStyle(const OrvexGDI::CLineStyle* style)
{
    m_style = style ? style->Clone() : nullptr;
    update();
}

void CBrushPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawLineStyleSwatch(this, painter, m_style.get(), rect(), false);
}

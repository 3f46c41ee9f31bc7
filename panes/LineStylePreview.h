#pragma once
// A picture of a line style as the line pane's lists and preview show it: a short horizontal line across the
// middle, drawn by the style itself, with a width that fits the picture.
#include <QImage>
#include <QSize>

namespace OrvexGDI {
class CLineStyle;
}

// lineWidth in pixels; disabled draws in grey. An empty size gives a null image.
QImage RenderLineStylePreview(const OrvexGDI::CLineStyle& style, QSize size, double lineWidth, bool disabled = false);
// The picture of a line end at the right end of a line (start: at its left end).
QImage RenderLineEndPreview(int endType, bool start, QSize size);

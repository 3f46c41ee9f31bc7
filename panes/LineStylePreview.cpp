/*
 * Draws small pictures of line styles and line ends into transparent images. The style picture
 * lets a changed clone of the style stroke itself through cairo, while the line-end picture is
 * painted with QPainter from the end's outline.
 */
#include "panes/LineStylePreview.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <cairo.h>

#include <algorithm>
#include <memory>

QImage RenderLineStylePreview(const OrvexGDI::CLineStyle& style, QSize size, double lineWidth, bool disabled)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    std::unique_ptr<OrvexGDI::CLineStyle> shown = style.Clone();
    shown->SetWidth(std::clamp(lineWidth, 1.0, size.height() * 0.8));
    // The offset and the ends are dropped on the clone, so the caller's style stays as it was.
    shown->SetOffset(0.0);
    shown->SetStartLineEnd(0);
    shown->SetFinishLineEnd(0);
    // Cairo draws straight into the image's own memory, which works because both sides use
    // premultiplied 32-bit ARGB. The image must outlive the surface, so the surface is finished
    // before the image is returned.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), static_cast<int>(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    const double grey = disabled ? 0.6 : 0.0;
    cairo_pattern_t* source = cairo_pattern_create_rgb(grey, grey, grey);
    const double middle = size.height() / 2.0;
    cairo_move_to(cr, 4.0, middle);
    cairo_line_to(cr, size.width() - 4.0, middle);
    shown->Stroke(cr, source);
    cairo_pattern_destroy(source);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return image;
}

QImage RenderLineEndPreview(int endType, bool start, QSize size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = size.height() / 2.0;
    const double width = 2.0;
    // In a picture 40 wide the tip is at x 34 for a finish end, with the line running from 4 to
    // 34, and at 6 for a start end, with the line from 6 to 36.
    const double tip = start ? 6.0 : size.width() - 6.0;
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(start ? tip : 4.0, middle), QPointF(start ? size.width() - 4.0 : tip, middle));
    const LineEnd::Shape& shape = LineEnd::GetShape(endType);
    // An end type without an outline shows as the bare line.
    if (shape.outline.empty())
        return image;
    QPainterPath outline;
    // Outline coordinates count in line widths, here 2 pixels: x = -3 lands at 28 for a finish tip
    // at 34.
    for (size_t i = 0; i < shape.outline.size(); ++i) {
        // The shape points along +x with the line arriving from -x; a start end points the other way.
        const double x = tip + (start ? -1.0 : 1.0) * shape.outline[i].x * width;
        const QPointF point(x, middle + shape.outline[i].y * width);
        if (i == 0)
            outline.moveTo(point);
        else
            outline.lineTo(point);
    }
    outline.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(outline);
    return image;
}

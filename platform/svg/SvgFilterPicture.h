#pragma once
// Elements drawn with filter effects, which the recorded objects cannot hold, become pictures: librsvg draws the
// element of a small SVG document at a given resolution.
#include <QImage>
#include <QRectF>
#include <QByteArray>

namespace OrvexSVG {

struct SvgFilterPicture {
    QImage image;   // premultiplied ARGB
    QRectF area;    // where it stands, in the element's user space
};

// Draws the element with id (without "#") of document at pixelsPerUnit pixels a user unit, over the area its
// ink covers; at most maxSide pixels a side and maxPixels in all (coarser when larger). Empty when it cannot be
// drawn or shows nothing.
SvgFilterPicture SvgDrawFilteredElement(const QByteArray& document, const QByteArray& id, double pixelsPerUnit,
                                        int maxSide, qint64 maxPixels);

} // namespace OrvexSVG

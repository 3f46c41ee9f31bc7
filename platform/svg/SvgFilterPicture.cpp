#include "platform/svg/SvgFilterPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace OrvexSVG {

namespace {

struct SvgGObjectFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SvgErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

} // namespace

SvgFilterPicture SvgDrawFilteredElement(const QByteArray& document, const QByteArray& id, double pixelsPerUnit,
                                        int maxSide, qint64 maxPixels)
{
    if (maxPixels < 1)
        return {};
    GError* rawError = nullptr;
    // No base file: the document reads nothing from disk.
    std::unique_ptr<RsvgHandle, SvgGObjectFree> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(document.constData()), gsize(document.size()), &rawError));
    std::unique_ptr<GError, SvgErrorFree> error(rawError);
    if (!handle)
        return {};
    const QByteArray fragment = '#' + id;
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    rawError = nullptr;
    if (!rsvg_handle_get_geometry_for_element(handle.get(), fragment.constData(), &ink, &logical, &rawError)) {
        error.reset(rawError);
        return {};
    }
    if (!(ink.width > 0) || !(ink.height > 0) || !std::isfinite(ink.width) || !std::isfinite(ink.height))
        return {};
    const double side = std::max(ink.width, ink.height) * pixelsPerUnit;
    double scale = side > maxSide ? pixelsPerUnit * maxSide / side : pixelsPerUnit;
    const double pixels = ink.width * ink.height * scale * scale;
    if (pixels > double(maxPixels))
        scale *= std::sqrt(double(maxPixels) / pixels);
    const int width = std::max(1, int(std::ceil(ink.width * scale)));
    const int height = std::max(1, int(std::ceil(ink.height * scale)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, width, height,
                                                                   int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, ink.width * scale, ink.height * scale};
    rawError = nullptr;
    const bool drawn = rsvg_handle_render_element(handle.get(), cr, fragment.constData(), &viewport, &rawError);
    error.reset(rawError);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!drawn)
        return {};
    return {image, QRectF(ink.x, ink.y, ink.width, ink.height)};
}

} // namespace OrvexSVG

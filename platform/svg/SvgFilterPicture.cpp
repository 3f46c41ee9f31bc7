#include "platform/svg/SvgFilterPicture.h"

#include "platform/common/OCBoundedChild.h"
#include "platform/gdi/ChildPicture.h"

#include <QTransform>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace OrvexSVG {

namespace {

struct SvgGObjectFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SvgErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// What the child writes for each element, in order; a drawn one's picture follows.
struct SvgFilterRecord {
    qint32 index = 0;
    qint32 outcome = 0;
    double x = 0, y = 0, width = 0, height = 0;
};

// Draws the elements from first on, the pictures before them having taken used pixels.
bool svgDrawBatchInChild(int fd, const SvgFilterBatch& batch, int first, qint64 used)
{
    for (int i = first; i < batch.count; ++i) {
        SvgFilterRecord record;
        record.index = i;
        SvgFilterPicture picture;
        if (used >= batch.maxPixels) {
            record.outcome = qint32(SvgFilterOutcome::OverBudget);
        } else {
            const double pixelsPerUnit =
                std::size_t(i) < batch.pixelsPerUnitOf.size() ? batch.pixelsPerUnitOf[std::size_t(i)] : batch.pixelsPerUnit;
            static const std::vector<SvgEffectRegion> kUnknown;
            const std::vector<SvgEffectRegion>& regions =
                std::size_t(i) < batch.regionsOf.size() ? batch.regionsOf[std::size_t(i)] : kUnknown;
            std::function<QByteArray(const QRectF&)> around;
            if (batch.documentAround)
                around = [&batch, i](const QRectF& area) { return batch.documentAround(i, area); };
            picture = SvgDrawFilteredElement(batch.documentOf(i), batch.id, pixelsPerUnit, batch.maxSide,
                                             batch.maxPixels - used, regions, around);
            record.outcome = qint32(picture.image.isNull() ? SvgFilterOutcome::Empty : SvgFilterOutcome::Drawn);
            used += qint64(picture.image.width()) * picture.image.height();
        }
        record.x = picture.area.x();
        record.y = picture.area.y();
        record.width = picture.area.width();
        record.height = picture.area.height();
        if (!OCBoundedChild::WriteAll(fd, &record, sizeof record))
            return false;
        if (!picture.image.isNull() && !OrvexGDI::WriteChildPicture(fd, picture.image))
            return false;
    }
    return true;
}

// Takes the answers the child wrote, from next on, as far as they are whole; next and used move past them.
void svgReadAnswers(const QByteArray& output, std::vector<SvgFilterAnswer>& answers, int& next, qint64& used)
{
    qsizetype at = 0;
    while (next < int(answers.size()) && output.size() - at >= qsizetype(sizeof(SvgFilterRecord))) {
        SvgFilterRecord record;
        std::memcpy(&record, output.constData() + at, sizeof record);
        const auto outcome = SvgFilterOutcome(record.outcome);
        if (record.index != next ||
            (outcome != SvgFilterOutcome::Drawn && outcome != SvgFilterOutcome::Empty &&
             outcome != SvgFilterOutcome::OverBudget))
            return;
        at += qsizetype(sizeof record);
        SvgFilterAnswer answer;
        answer.outcome = outcome;
        if (outcome == SvgFilterOutcome::Drawn) {
            std::optional<QImage> image = OrvexGDI::ReadChildPicture(output, at);
            if (!image)
                return;
            answer.picture = {*image, QRectF(record.x, record.y, record.width, record.height)};
            used += qint64(image->width()) * image->height();
        }
        answers[size_t(next++)] = std::move(answer);
    }
}

// Draws the layer of the drawing into image, user units mapped to its pixels by toImage.
bool svgDrawLayer(RsvgHandle* handle, const QByteArray& fragment, const RsvgRectangle& drawing, QImage& image,
                  const QTransform& toImage)
{
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, toImage.m11(), toImage.m12(), toImage.m21(), toImage.m22(), toImage.dx(), toImage.dy());
    cairo_set_matrix(cr, &matrix);
    GError* rawError = nullptr;
    const bool drawn = rsvg_handle_render_layer(handle, cr, fragment.constData(), &drawing, &rawError);
    std::unique_ptr<GError, SvgErrorFree> error(rawError);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return drawn;
}

// The pixels of image that are not fully transparent; empty where there are none.
QRect svgInkedPixels(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The coarse picture's longer side, in pixels.
constexpr int kSvgFilterProbeSide = 1024;

// Where the layer shows anything, with its effects, looked for over the drawing's viewport and around the ink
// (librsvg's, without the effects; the element stands in its own user space, which may lie beyond the viewport):
// the ink where the effects stay within it, else what shows; empty where nothing shows.
QRectF svgFilteredArea(RsvgHandle* handle, const QByteArray& fragment, const RsvgRectangle& drawing, const QRectF& ink)
{
    QRectF probed(drawing.x, drawing.y, drawing.width, drawing.height);
    if (!ink.isEmpty())
        probed |= ink.adjusted(-ink.width(), -ink.height(), ink.width(), ink.height());
    const double scale = double(kSvgFilterProbeSide) / std::max(probed.width(), probed.height());
    const int width = std::max(1, int(std::ceil(probed.width() * scale)));
    const int height = std::max(1, int(std::ceil(probed.height() * scale)));
    QImage probe(width, height, QImage::Format_ARGB32_Premultiplied);
    if (probe.isNull())
        return {};
    probe.fill(Qt::transparent);
    if (!svgDrawLayer(handle, fragment, drawing, probe,
                      QTransform::fromScale(scale, scale).translate(-probed.x(), -probed.y())))
        return {};
    const QRect inked = svgInkedPixels(probe);
    if (inked.isEmpty())
        return {};
    const int left = inked.left(), top = inked.top(), right = inked.right(), bottom = inked.bottom();
    // A pixel more on every side for what the coarse picture rounded away.
    const QRectF shown = QRectF(QPointF((left - 1) / scale, (top - 1) / scale),
                                QPointF((right + 2) / scale, (bottom + 2) / scale))
                             .translated(probed.topLeft());
    const double pixel = 1.0 / scale;
    if (!ink.isEmpty() && ink.adjusted(-3 * pixel, -3 * pixel, 3 * pixel, 3 * pixel).contains(shown))
        return ink;
    return shown.intersected(probed);
}

// The union of the regions, those in box fractions placed on box; empty where none has an area.
QRectF svgRegionsArea(const std::vector<SvgEffectRegion>& regions, const QRectF& box)
{
    QRectF area;
    for (const SvgEffectRegion& region : regions) {
        QRectF r = region.rect;
        if (region.inBox) {
            if (!box.isValid())
                continue;
            r = QRectF(box.x() + r.x() * box.width(), box.y() + r.y() * box.height(), r.width() * box.width(),
                       r.height() * box.height());
        }
        if (!(r.width() > 0) || !(r.height() > 0))
            continue;
        if (region.grow > 0)
            r.adjust(-region.grow, -region.grow, region.grow, region.grow);
        area |= r;
    }
    return area;
}

// Where a picture drawn over area shows anything, in the area's units; none where nothing shows.
std::optional<QRectF> svgShownArea(const QImage& image, const QRectF& area)
{
    const QRect inked = svgInkedPixels(image);
    if (inked.isEmpty())
        return std::nullopt;
    const int left = inked.left(), top = inked.top(), right = inked.right(), bottom = inked.bottom();
    if (left == 0 && top == 0 && right == image.width() - 1 && bottom == image.height() - 1)
        return area;
    const double sx = image.width() / area.width();
    const double sy = image.height() / area.height();
    return QRectF(area.x() + left / sx, area.y() + top / sy, (right - left + 1) / sx, (bottom - top + 1) / sy);
}

// A handle on an SVG document's bytes, read without a base file: it reads nothing from disk.
std::unique_ptr<RsvgHandle, SvgGObjectFree> svgOpenDocument(const QByteArray& document)
{
    GError* rawError = nullptr;
    std::unique_ptr<RsvgHandle, SvgGObjectFree> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(document.constData()), gsize(document.size()), &rawError));
    std::unique_ptr<GError, SvgErrorFree> error(rawError);
    return handle;
}

// Where the drawing stands, at one pixel a unit: where its viewBox says, when that is as large as its size (the
// element's user space reaches past the viewport it names, and librsvg cuts filter effects to the drawing's
// viewport), else at the origin. False when it has no size.
bool svgDrawingArea(RsvgHandle* handle, RsvgRectangle& drawing)
{
    gdouble drawingWidth = 0, drawingHeight = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &drawingWidth, &drawingHeight))
        return false;
    if (!(drawingWidth > 0) || !(drawingHeight > 0) || !std::isfinite(drawingWidth) || !std::isfinite(drawingHeight))
        return false;
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength lengthWidth{}, lengthHeight{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthWidth, &hasHeight, &lengthHeight, &hasViewBox,
                                         &viewBox);
    const bool placed = hasViewBox && std::abs(viewBox.width - drawingWidth) < 1e-6 &&
                        std::abs(viewBox.height - drawingHeight) < 1e-6 && std::isfinite(viewBox.x) &&
                        std::isfinite(viewBox.y);
    drawing = RsvgRectangle{placed ? viewBox.x : 0, placed ? viewBox.y : 0, drawingWidth, drawingHeight};
    return true;
}

} // namespace

std::vector<SvgFilterAnswer> SvgDrawFilteredElements(const SvgFilterBatch& batch)
{
    std::vector<SvgFilterAnswer> answers(size_t(std::max(0, batch.count)));
    // Each picture may pass its share of the pixels by the rounding up of its sides.
    const qint64 slack = qint64(2 * batch.maxSide + 1);
    const qint64 maxOutput = qint64(answers.size()) * (qint64(sizeof(SvgFilterRecord)) + OrvexGDI::ChildPictureBytes(slack)) +
                             OrvexGDI::ChildPictureBytes(batch.maxPixels);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(batch.milliseconds);
    int next = 0;
    qint64 used = 0;
    while (next < batch.count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        const int first = next;
        const qint64 usedBefore = used;
        const OCBoundedChild::Result child = OCBoundedChild::Run(
            [&](int fd) { return svgDrawBatchInChild(fd, batch, first, usedBefore); },
            {batch.memoryBytes, int(left.count()), maxOutput}, nullptr);
        svgReadAnswers(child.output, answers, next, used);
        if (child.outcome == OCBoundedChild::Outcome::Finished || child.outcome == OCBoundedChild::Outcome::OverTime)
            break;
        // The element the child was drawing when it ended stays refused; a new child takes the ones after it.
        ++next;
    }
    return answers;
}

SvgFilterPicture SvgDrawFilteredElement(const QByteArray& document, const QByteArray& id, double pixelsPerUnit,
                                        int maxSide, qint64 maxPixels, const std::vector<SvgEffectRegion>& regions,
                                        const std::function<QByteArray(const QRectF& area)>& around)
{
    if (maxPixels < 1)
        return {};
    std::unique_ptr<RsvgHandle, SvgGObjectFree> handle = svgOpenDocument(document);
    // Placed and drawn as a layer of the whole drawing: librsvg's calls for an element alone put it at the origin
    // and draw its filters as nothing.
    RsvgRectangle drawing{};
    if (!handle || !svgDrawingArea(handle.get(), drawing))
        return {};
    const QByteArray fragment = '#' + id;
    // librsvg's geometry of a layer is its ink without the filter region, which effects reach past (an offset, a
    // shadow, a flood of a region in user space, even of an empty group): the element is drawn over the regions
    // its effects may show in, placed on its box, and cut to what shows there. Without them, the area is found from
    // a coarse drawing of the element over the whole viewport, then drawn finely over what shows of it there.
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    GError* rawError = nullptr;
    QRectF inkArea;
    QRectF box;
    if (rsvg_handle_get_geometry_for_layer(handle.get(), fragment.constData(), &drawing, &ink, &logical, &rawError)) {
        // It measures from the drawing's corner.
        if (ink.width > 0 && ink.height > 0 && std::isfinite(ink.width) && std::isfinite(ink.height))
            inkArea = QRectF(ink.x + drawing.x, ink.y + drawing.y, ink.width, ink.height);
        if (logical.width > 0 && logical.height > 0 && std::isfinite(logical.width) && std::isfinite(logical.height))
            box = QRectF(logical.x + drawing.x, logical.y + drawing.y, logical.width, logical.height);
    }
    std::unique_ptr<GError, SvgErrorFree> error(rawError);
    // A box without area (a level line, an empty group) places no region of fractions: what shows is looked for.
    const bool regionsPlaced =
        !regions.empty() && (box.isValid() || std::none_of(regions.begin(), regions.end(),
                                                           [](const SvgEffectRegion& r) { return r.inBox; }));
    const QRectF whole(drawing.x, drawing.y, drawing.width, drawing.height);
    // The element drawn finely over an area: at pixelsPerUnit, coarser past maxSide or maxPixels; null on failure.
    // alone: from a drawing of that area alone, which cuts what the effects take in to it.
    auto drawOver = [&](const QRectF& area, bool alone) -> QImage {
        const double side = std::max(area.width(), area.height()) * pixelsPerUnit;
        double scale = side > maxSide ? pixelsPerUnit * maxSide / side : pixelsPerUnit;
        const double pixels = area.width() * area.height() * scale * scale;
        if (pixels > double(maxPixels))
            scale *= std::sqrt(double(maxPixels) / pixels);
        const int width = std::max(1, int(std::ceil(area.width() * scale)));
        const int height = std::max(1, int(std::ceil(area.height() * scale)));
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        image.fill(Qt::transparent);
        // The area alone, where it can be had: the effects' surfaces then span the picture, not the whole drawing.
        RsvgHandle* from = handle.get();
        RsvgRectangle fromDrawing = drawing;
        std::unique_ptr<RsvgHandle, SvgGObjectFree> own = alone && around ? svgOpenDocument(around(area)) : nullptr;
        if (own && svgDrawingArea(own.get(), fromDrawing))
            from = own.get();
        else
            fromDrawing = drawing;
        if (!svgDrawLayer(from, fragment, fromDrawing, image,
                          QTransform::fromScale(double(width) / area.width(), double(height) / area.height())
                              .translate(-area.x(), -area.y())))
            return {};
        return image;
    };
    if (!regionsPlaced) {
        const QRectF area = svgFilteredArea(handle.get(), fragment, drawing, inkArea);
        if (area.isEmpty())
            return {};
        QImage image = drawOver(area, false);
        if (image.isNull())
            return {};
        return {image, area};
    }
    const QRectF region = svgRegionsArea(regions, box).intersected(whole);
    if (region.isEmpty())
        return {};
    // Over the regions alone, which cut what the effects take in as SVG does.
    QImage image = drawOver(region, true);
    if (image.isNull())
        return {};
    // The picture covers what shows within the regions, or the element's ink where the effects stay within it.
    const std::optional<QRectF> shown = svgShownArea(image, region);
    if (!shown)
        return {};
    const double sx = image.width() / region.width();
    const double sy = image.height() / region.height();
    const double pixel = 1.0 / std::min(sx, sy);
    const QRectF wanted =
        !inkArea.isEmpty() && inkArea.adjusted(-3 * pixel, -3 * pixel, 3 * pixel, 3 * pixel).contains(*shown)
            ? inkArea.intersected(region)
            : *shown;
    // Cut on whole pixels around it: the effects were drawn over their region, which a smaller drawing would cut.
    const int left = std::clamp(int(std::floor((wanted.left() - region.left()) * sx + 1e-6)), 0, image.width() - 1);
    const int top = std::clamp(int(std::floor((wanted.top() - region.top()) * sy + 1e-6)), 0, image.height() - 1);
    const int right = std::clamp(int(std::ceil((wanted.right() - region.left()) * sx - 1e-6)), left + 1, image.width());
    const int bottom = std::clamp(int(std::ceil((wanted.bottom() - region.top()) * sy - 1e-6)), top + 1, image.height());
    if (left == 0 && top == 0 && right == image.width() && bottom == image.height())
        return {image, region};
    const QRectF area(region.left() + left / sx, region.top() + top / sy, (right - left) / sx, (bottom - top) / sy);
    return {image.copy(left, top, right - left, bottom - top), area};
}

} // namespace OrvexSVG

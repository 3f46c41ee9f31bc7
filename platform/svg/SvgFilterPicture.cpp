#include "platform/svg/SvgFilterPicture.h"

#include "platform/common/OCBoundedChild.h"
#include "platform/gdi/ChildPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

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
            picture = SvgDrawFilteredElement(batch.documentOf(i), batch.id, batch.pixelsPerUnit, batch.maxSide,
                                             batch.maxPixels - used);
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
    // Placed and drawn as a layer of the whole drawing: librsvg's calls for an element alone put it at the origin
    // and draw its filters as nothing.
    gdouble drawingWidth = 0, drawingHeight = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &drawingWidth, &drawingHeight))
        return {};
    const RsvgRectangle drawing{0, 0, drawingWidth, drawingHeight};
    const QByteArray fragment = '#' + id;
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    rawError = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), fragment.constData(), &drawing, &ink, &logical, &rawError)) {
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
    cairo_scale(cr, double(width) / ink.width, double(height) / ink.height);
    cairo_translate(cr, -ink.x, -ink.y);
    rawError = nullptr;
    const bool drawn = rsvg_handle_render_layer(handle.get(), cr, fragment.constData(), &drawing, &rawError);
    error.reset(rawError);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!drawn)
        return {};
    return {image, QRectF(ink.x, ink.y, ink.width, ink.height)};
}

} // namespace OrvexSVG

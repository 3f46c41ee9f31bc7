#pragma once
// Elements drawn with filter effects or masks that the recorded objects cannot hold become pictures: librsvg draws the
// element of a small SVG document at a given resolution. librsvg can abort on what it reads (a panic is an abort), so
// an import draws all its elements in one child process, apart from the program.
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <functional>
#include <vector>

namespace OrvexSVG {

struct SvgFilterPicture {
    QImage image;   // ARGB, premultiplied when drawn here, straight when handed over by the child
    QRectF area;    // where it stands, in the element's user space
};

// Draws the element with id (without "#") of document at pixelsPerUnit pixels a user unit, over the area where
// it shows with its effects, in the document's user space (placed by its viewBox, when that is as large as the
// document's size); at most maxSide pixels a side and maxPixels in all (coarser when larger). Empty when it cannot be
// drawn or shows nothing. In this process: only for a child's own use.
SvgFilterPicture SvgDrawFilteredElement(const QByteArray& document, const QByteArray& id, double pixelsPerUnit,
                                        int maxSide, qint64 maxPixels);

enum class SvgFilterOutcome {
    Drawn,
    Empty,        // nothing to see, or librsvg could not draw it
    OverBudget,   // the pictures before it took all the pixels there are
    Refused,      // librsvg brought its process down, or ran over the memory or time there is
};

struct SvgFilterAnswer {
    SvgFilterOutcome outcome = SvgFilterOutcome::Refused;
    SvgFilterPicture picture;
};

struct SvgFilterBatch {
    int count = 0;
    std::function<QByteArray(int index)> documentOf;   // asked in the child; holds the element with the id
    QByteArray id;
    double pixelsPerUnit = 1.0;
    // Each element's own resolution, where it is given (one drawn larger than its user units needs more).
    std::vector<double> pixelsPerUnitOf;
    int maxSide = 0;
    qint64 maxPixels = 0;      // of all the pictures
    qint64 memoryBytes = 0;    // the child's bound
    int milliseconds = 0;      // for the whole batch
};

// Draws the batch's elements in turn, as SvgDrawFilteredElement does, in a child process; one answer for each.
// An element that brings the child down is refused and the ones after it are drawn in a new child, while the
// batch's time lasts.
std::vector<SvgFilterAnswer> SvgDrawFilteredElements(const SvgFilterBatch& batch);

} // namespace OrvexSVG

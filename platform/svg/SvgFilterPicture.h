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

// A rectangle beyond which an element's effects show nothing: in its user space, or in fractions of its box
// (its geometry without lines); grown by grow user units on every side.
struct SvgEffectRegion {
    QRectF rect;
    bool inBox = true;
    double grow = 0;
};

// Draws the element with id (without "#") of document at pixelsPerUnit pixels a user unit, over the area where
// it shows with its effects, in the document's user space (placed by its viewBox, when that is as large as the
// document's size); at most maxSide pixels a side and maxPixels in all (coarser when larger). The area is what
// shows within the regions given; without any, what a coarse drawing of the whole document shows. Empty when it
// cannot be drawn or shows nothing. In this process: only for a child's own use.
// around, when given, makes the same element's document drawn over an area of its user space alone: the picture
// is drawn from it, as librsvg's surfaces for effects span the whole drawing.
SvgFilterPicture SvgDrawFilteredElement(const QByteArray& document, const QByteArray& id, double pixelsPerUnit,
                                        int maxSide, qint64 maxPixels,
                                        const std::vector<SvgEffectRegion>& regions = {},
                                        const std::function<QByteArray(const QRectF& area)>& around = {});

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
    // Where given, the element's document over an area alone (as SvgDrawFilteredElement's around).
    std::function<QByteArray(int index, const QRectF& area)> documentAround;
    QByteArray id;
    double pixelsPerUnit = 1.0;
    // Each element's own resolution, where it is given (one drawn larger than its user units needs more).
    std::vector<double> pixelsPerUnitOf;
    // Where each element's effects may show, where it is known.
    std::vector<std::vector<SvgEffectRegion>> regionsOf;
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

#pragma once
// An ordered list of integer points: polylines, polygons (closed when the last point repeats the first),
// flattened curves.
#include "platform/geom/O2DArrayOf.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

class CVariant;

class O2DArrayPoint : public O2DArrayOf<CPoint> {
public:
    O2DArrayPoint() = default;
    O2DArrayPoint(std::initializer_list<CPoint> points) { m_points = points; }

    // Inspect
    // min/max of the points; an empty CRect for no points.
    CRect GetBBox() const;
    // Width or height of the bounding box greater than size.
    bool IsBBoxLargerThan(int size) const;
    // Even-odd test over the polygon closed by its first point; a point on the boundary is inside.
    bool IsPointInside(const CPoint& p) const;

    // Clean up
    // Drops each point within minGap of the last kept point (minGap <= 0: exact repeats only); with
    // straightTol > 0 also each point within straightTol of the segment joining its kept neighbours. A closed
    // list keeps both ends. parallel, when given, holds one value per point and loses the same entries.
    // Returns how many points were removed.
    int Clean(int minGap, int straightTol = 0, std::vector<std::uint8_t>* parallel = nullptr);

    // Build
    // count points evenly spaced in angle: point k at start + k sweep / count (hundredths, anticlockwise,
    // (cx + rx cos a, cy - ry sin a)), rounded; count -1 gives one point per degree of sweep (rounded), at least 3.
    // close appends a copy of the first of them. A count of 0 or below -1 adds nothing ("Verify failed").
    void AppendEllipse(const CPoint& centre, const CSize& radii, int start, int sweep, int count, bool close);
    // The four corners of a band width wide around p1-p2 with square ends (reaching width / 2 beyond each end),
    // in order: p1 side left of travel, p2 side left, p2 side right, p1 side right.
    void AppendThickLine(const CPoint& p1, const CPoint& p2, int width);

    // Persist
    // The variant's point-array form.
    CVariant ToVariant() const;
    // None when the value holds no point array.
    static std::optional<O2DArrayPoint> FromVariant(const CVariant& value);
    // int32 count, then int32 x, y pairs, little-endian.
    QByteArray ToBinary() const;
    // None for a negative count or too few bytes.
    static std::optional<O2DArrayPoint> FromBinary(QByteArrayView data);
};

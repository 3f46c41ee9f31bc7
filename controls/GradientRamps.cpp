/*
 * Turns gradient stops into pixels, through one small image per paint call, for the part of the
 * ramp inside the clip. Each painter walks that part, converts a pixel offset to a position with
 * RampT and reads the stops through ColourAt or LevelAt, which share RampValue. Offsets count from
 * the ramp's corner and not from the clip's, so pieces painted separately join without a seam.
 */
#include "controls/GradientRamps.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

COLORREF RampValue(const OrvexGDI::ColourIntPairs& stops, double t)
{
    if (stops.GetCount() == 0)
        return 0;
    // Positions outside 0..1 take the value at the nearer end; the rest are scaled to the stops'
    // integer range and rounded to the nearest step.
    const int position = int(std::lround(std::clamp(t, 0.0, 1.0) * OrvexGDI::CColourIntPair::kMaxPos));
    const std::unique_ptr<OrvexGDI::CColour> colour = stops.MakeColourForValue(position);
    return colour ? colour->GetRGB() : 0;
}

// The position of column (or line) i of the part shown, measured across the whole ramp.
double RampT(int i, int start, int length, double from, double to)
{
    // For a section 0.2 to 0.6 over 100 pixels, offset 50 gives 0.4 and offset 99 gives 0.596, so
    // the last pixel stops just short of to. A zero length yields from instead of dividing by
    // zero.
    return length > 0 ? from + (to - from) * double(i - start) / double(length) : from;
}

QRgb RampChecker(int checker, int level)
{
    // Scales checker by (255 - level) / 255 without a division, as 257 / 65536 is just under 1 /
    // 255. The added 256 makes up the shortfall: 255 at level 0 stays 255, where it would
    // otherwise come out as 254. Level 255 gives 0.
    const int c = (checker * (255 - level) * 257 + 256) >> 16;
    return qRgb(c, c, c);
}

void RampVertical(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp, const QRect& clip,
                  double from, double to, bool stripes, QRgb face, bool levels)
{
    const QRect part = ramp & clip;
    if (part.isEmpty())
        return;
    QImage column(1, part.height(), QImage::Format_RGB32);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        QRgb pixel = face;
        if (!stripes || (y - ramp.top()) % 5 >= 2) {
            const double t = 1.0 - RampT(y, ramp.top(), ramp.height(), from, to);
            if (levels) {
                // Level 0 comes out white and level 255 black.
                const int grey = 255 - GradientRamps::LevelAt(stops, t);
                pixel = qRgb(grey, grey, grey);
            } else {
                pixel = GradientRamps::ColourAt(stops, t);
            }
        }
        column.setPixel(0, y - part.top(), pixel);
    }
    // The one-pixel column is stretched over the part's width.
    painter.drawImage(part, column);
}

} // namespace

namespace GradientRamps {

QRgb ColourAt(const OrvexGDI::ColourIntPairs& stops, double t)
{
    const COLORREF value = RampValue(stops, t);
    return qRgb(GetRValue(value), GetGValue(value), GetBValue(value));
}

int LevelAt(const OrvexGDI::ColourIntPairs& stops, double t)
{
    return int(RampValue(stops, t) & 0xFF);
}

void PaintColourRampH(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp, const QRect& clip,
                      double from, double to)
{
    const QRect part = ramp & clip;
    if (part.isEmpty())
        return;
    QImage row(part.width(), 1, QImage::Format_RGB32);
    for (int x = part.left(); x <= part.right(); ++x)
        row.setPixel(x - part.left(), 0, ColourAt(stops, RampT(x, ramp.left(), ramp.width(), from, to)));
    painter.drawImage(part, row);
}

void PaintTransparencyRampH(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp,
                            const QRect& clip, double from, double to, int square)
{
    const QRect part = ramp & clip;
    // A square of 0 would divide by zero below.
    if (part.isEmpty() || square <= 0)
        return;
    QImage image(part.size(), QImage::Format_RGB32);
    for (int x = part.left(); x <= part.right(); ++x) {
        // The level depends on the column alone, so it is read once for all its lines.
        const int level = LevelAt(stops, RampT(x, ramp.left(), ramp.width(), from, to));
        const bool whiteColumn = ((x - ramp.left()) / square) % 2 == 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const bool whiteRow = ((y - ramp.top()) / square) % 2 == 0;
            // Equal parity takes the white square: with squares of 4, offset (5, 0) is column 1,
            // row 0 and starts from 192, while (5, 4) starts from 255.
            image.setPixel(x - part.left(), y - part.top(), RampChecker(whiteColumn == whiteRow ? 255 : 192, level));
        }
    }
    painter.drawImage(part.topLeft(), image);
}

void PaintTransparencyRampV(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp,
                            const QRect& clip, double from, double to, bool stripes, QRgb face)
{
    RampVertical(stops, painter, ramp, clip, from, to, stripes, face, true);
}

void PaintColourRampV(const OrvexGDI::ColourIntPairs& stops, QPainter& painter, const QRect& ramp, const QRect& clip,
                      double from, double to, bool stripes, QRgb face)
{
    RampVertical(stops, painter, ramp, clip, from, to, stripes, face, false);
}

} // namespace GradientRamps

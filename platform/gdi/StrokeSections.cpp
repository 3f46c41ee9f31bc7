/*
 * Turns three repeat areas into head, body and tail fractions, then maps stretches of a line to
 * stretches of the brush's picture. GetStrokeSections gives the sections that LayStrokeSections
 * expects; the latter clamps the fractions again, so it also accepts sections filled in by hand.
 */
#include "platform/gdi/StrokeSections.h"

#include "platform/gdi/Stroke_Brush.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

namespace {

// Area positions closer than this are the same place.
constexpr double kSameSectionPlace = 1e-6;
// However long the line, no more body copies than this: each copy is stretched instead.
constexpr double kMaxBodyCopies = 100000.0;

} // namespace

std::optional<CStrokeSections> GetStrokeSections(const std::vector<CStrokeRepeatArea>& areas)
{
    if (areas.size() != 3)
        return std::nullopt;
    CStrokeSections sections;
    // The second area's start ends the head and the third's ends the body: 0.2 and 0.7 give a body
    // from 0.2 to 0.7. The head is clamped first because it is the lower bound for the tail.
    sections.headEnd = std::clamp(areas[1].start, 0.0, 1.0);
    sections.tailStart = std::clamp(areas[2].start, sections.headEnd, 1.0);
    sections.method = std::clamp(areas[1].method, 0, CStroke_Brush::kMaxRepeatMethod);
    const bool wholeBody =
        sections.headEnd <= kSameSectionPlace && sections.tailStart >= 1.0 - kSameSectionPlace;
    if (wholeBody && sections.method == 0)
        return std::nullopt;
    return sections;
}

std::vector<CStrokeSectionPiece> LayStrokeSections(const CStrokeSections& sections, double pictureLength,
                                                   double lineLength)
{
    std::vector<CStrokeSectionPiece> pieces;
    // Written as a negated comparison so that NaN is refused too.
    if (!(lineLength > 0.0) || !(pictureLength > 0.0) || !std::isfinite(lineLength) ||
        !std::isfinite(pictureLength))
        return pieces;
    const double headEnd = std::clamp(sections.headEnd, 0.0, 1.0);
    const double tailStart = std::clamp(sections.tailStart, headEnd, 1.0);
    const double head = headEnd * pictureLength;
    const double tail = (1.0 - tailStart) * pictureLength;
    const double body = (tailStart - headEnd) * pictureLength;
    const auto put = [&pieces](double from, double to, double sourceFrom, double sourceTo) {
        if (to > from)
            pieces.push_back({from, to, sourceFrom, sourceTo});
    };

    // Too short for all three: head and tail share the line in their own proportion; with neither, the body
    // alone takes it.
    if (head + tail >= lineLength && head + tail > 0.0) {
        // With a head of 20 and a tail of 30 on a line of 40, the split falls at 16: the head
        // takes 0 to 16, the tail 16 to 40.
        const double split = lineLength * head / (head + tail);
        put(0.0, split, 0.0, headEnd);
        put(split, lineLength, tailStart, 1.0);
        return pieces;
    }

    const double bodyFrom = head;
    const double bodyTo = lineLength - tail;
    put(0.0, bodyFrom, 0.0, headEnd);
    const double span = bodyTo - bodyFrom;
    const int parts = std::max(1, sections.method);
    const double partLength = body / parts;
    // A body without length in the picture is stretched as well, since the copy count divides by
    // partLength.
    if (sections.method == 0 || !(partLength > 0.0)) {
        put(bodyFrom, bodyTo, headEnd, tailStart);
    } else {
        // A span of 130 with parts of 25 gives 5.2, so 5 copies of 26 each; with two parts they
        // run 0, 1, 0, 1, 0. The clamp comes before the conversion to int, which a huge quotient
        // would overflow, and keeps one copy when the span is under half a part.
        const double copies = std::clamp(std::round(span / partLength), 1.0, kMaxBodyCopies);
        const int count = int(copies);
        const double step = span / copies;
        const double partSource = (tailStart - headEnd) / parts;
        for (int i = 0; i < count; ++i) {
            const int part = i % parts;
            // The last copy ends exactly at bodyTo, so rounding in the steps leaves no gap or
            // overlap at the tail.
            const double to = i + 1 == count ? bodyTo : bodyFrom + step * (i + 1);
            put(bodyFrom + step * i, to, headEnd + partSource * part, headEnd + partSource * (part + 1));
        }
    }
    put(bodyTo, lineLength, tailStart, 1.0);
    return pieces;
}

} // namespace OrvexGDI

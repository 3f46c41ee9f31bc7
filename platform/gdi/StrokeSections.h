#pragma once
// How a brush with a head, a body and a tail lays them along a line: the head at the start and the tail at the
// end at their own lengths, the body between them, stretched or repeated. The sections are fractions of the
// brush's picture along the line; lengths are in the line's units.
#include <optional>
#include <vector>

namespace OrvexGDI {

struct CStrokeRepeatArea;

struct CStrokeSections {
    double headEnd = 0.0;     // 0..1 of the picture
    double tailStart = 1.0;   // headEnd..1
    int method = 0;           // 0 stretches the body; 1 repeats it whole; N > 1 repeats its N parts in turn
};

// One stretch of the line and the stretch of the picture drawn on it.
struct CStrokeSectionPiece {
    double from = 0.0;        // along the line
    double to = 0.0;
    double sourceFrom = 0.0;  // 0..1 of the picture
    double sourceTo = 0.0;
};

// The sections three repeat areas describe; none for any other number of areas, or for three that repeat
// nothing (the body the whole picture, stretched), which draw as a brush without areas.
std::optional<CStrokeSections> GetStrokeSections(const std::vector<CStrokeRepeatArea>& areas);

// The pieces along a line of lineLength for a brush whose whole picture is pictureLength long at the line's
// width, in order from the start. A line shorter than head and tail together gets both, shrunk alike, and no
// body; otherwise the body fills what they leave, in whole copies (or parts) each stretched a little to fit.
std::vector<CStrokeSectionPiece> LayStrokeSections(const CStrokeSections& sections, double pictureLength,
                                                   double lineLength);

} // namespace OrvexGDI

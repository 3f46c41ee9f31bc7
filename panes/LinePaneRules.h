#pragma once
// The rules of the line pane that need no window: the masks its edits send, the weight and offset sliders'
// mapping of positions to lengths, and the dash patterns it offers and reads back from typed text.
#include <QString>

#include <optional>
#include <vector>

// What a change in the line pane reaches of a line style.
enum class LineChange { Kind, Stroke, Join, Cap, StartEnd, FinishEnd, Mitre, NibAngle, Offset };

// The mask sent with a change. The same whether or not the defaults draw chained lines: a chain takes a join,
// cap, end or mitre like any line, and a further bit would change the kind of the lines it reaches.
int LinePaneMask(LineChange change, bool chainDefault);

// A slider's positions in consecutive runs: each starts at a length and goes up in equal steps.
struct SliderRun {
    double start;   // document units
    double step;
    int steps;
};
// The weight slider: 0 to 64 pixels in pixel steps for a drawing in pixels, else 0 to 64 points.
const std::vector<SliderRun>& WeightSliderRuns(bool pixels);
// The offset slider: -128 to 128 points, finest around 0.
const std::vector<SliderRun>& OffsetSliderRuns();
// The number of the last position of the runs.
int SliderLastPosition(const std::vector<SliderRun>& runs);
// The length at a position (held to the ends).
double SliderValueAt(const std::vector<SliderRun>& runs, int position);
// The position whose length is nearest value.
int SliderPositionOf(const std::vector<SliderRun>& runs, double value);

// The weights the weight list offers, in document units: pixel steps for a drawing in pixels, else points.
std::vector<double> LineWeightPresets(bool pixels);

// Rounded half away from zero, as the pane sends widths and angles.
int RoundHalfAway(double value);

// The dashed patterns the dash list offers, in hundredths of the line width; the list adds one more entry for a
// pattern of the person's own.
const std::vector<std::vector<double>>& DashPresets();
// The preset equal to segments, or -1.
int FindDashPreset(const std::vector<double>& segments);

/*
 * Keeps the line pane's fixed tables and the arithmetic on them, with no state beyond constant
 * data. A caller takes a run table from one of the two slider functions and hands it to the
 * position and value functions, which walk the runs in order; the search from value to position
 * simply tries positions through the forward mapping, so the two directions cannot disagree. The
 * tables are function-local statics, so the references returned stay valid for the program's life.
 */
#include "panes/LinePaneRules.h"

#include "platform/gdi/LineStyle.h"


#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The chain bit would be the kind bit in our line-style merge, which takes the pane's solid sample's kind along
// and turns dashed lines and chains solid; a join, cap, end or mitre reaches a chain's line without it.
int chainBit(bool /*chainDefault*/)
{
    return 0;
}

} // namespace

int LinePaneMask(LineChange change, bool chainDefault)
{
    using OrvexGDI::CLineStyle;
    // Stroke is Kind with the edge side and the width added. The sums below act like a bitwise or
    // only while the masks added share no bit.
    switch (change) {
    case LineChange::Kind: return CLineStyle::MaskOwnSettings | CLineStyle::MaskPattern | CLineStyle::MaskKind;
    case LineChange::Stroke:
        return CLineStyle::MaskOwnSettings | CLineStyle::MaskEdgeSide | CLineStyle::MaskPattern
               | CLineStyle::MaskWidth | CLineStyle::MaskKind;
    case LineChange::Join: return CLineStyle::MaskJoin + chainBit(chainDefault);
    case LineChange::Cap: return CLineStyle::MaskCap + chainBit(chainDefault);
    case LineChange::StartEnd: return CLineStyle::MaskLineEndSettings + CLineStyle::MaskStartEnd + chainBit(chainDefault);
    case LineChange::FinishEnd:
        return CLineStyle::MaskLineEndSettings + CLineStyle::MaskFinishEnd + chainBit(chainDefault);
    case LineChange::Mitre: return CLineStyle::MaskMitre + chainBit(chainDefault);
    case LineChange::NibAngle: return CLineStyle::MaskOwnSettings;
    case LineChange::Offset: return CLineStyle::MaskOffset;
    }
    return 0;
}

const std::vector<SliderRun>& WeightSliderRuns(bool pixels)
{
    // Each run must start where the one before ends, or the slider would jump: in points 25 steps
    // of 100 reach 2500, 35 of 500 reach 20000, 12 of 1000 reach 32000 and 16 of 2000 reach 64000.
    static const std::vector<SliderRun> kPixels = {{0, 75, 25}, {1875, 375, 35}, {15000, 750, 12}, {24000, 1500, 16}};
    static const std::vector<SliderRun> kPoints = {{0, 100, 25}, {2500, 500, 35}, {20000, 1000, 12}, {32000, 2000, 16}};
    return pixels ? kPixels : kPoints;
}

const std::vector<SliderRun>& OffsetSliderRuns()
{
    // The steps add up to 280, and 0 lies in the middle at position 140: 120 steps lead to -2000,
    // then 20 steps of 100.
    static const std::vector<SliderRun> kRuns = {{-128000, 2000, 32}, {-64000, 1000, 48}, {-16000, 500, 16},
                                                 {-8000, 250, 24},    {-2000, 100, 40},   {2000, 250, 24},
                                                 {8000, 500, 16},     {16000, 1000, 48},  {64000, 2000, 32}};
    return kRuns;
}

int SliderLastPosition(const std::vector<SliderRun>& runs)
{
    int last = 0;
    for (const SliderRun& run : runs)
        last += run.steps;
    return last;
}

double SliderValueAt(const std::vector<SliderRun>& runs, int position)
{
    if (runs.empty())
        return 0.0;
    position = std::max(position, 0);
    for (const SliderRun& run : runs) {
        // A position equal to run.steps belongs to the next run, as its step 0: in points,
        // position 25 leaves the first run and gives 2500 from the second.
        if (position < run.steps)
            return run.start + run.step * position;
        position -= run.steps;
    }
    // The last position itself ends up here, since the loop stops one step short of it, and so
    // does anything beyond.
    const SliderRun& last = runs.back();
    return last.start + last.step * last.steps;
}

int SliderPositionOf(const std::vector<SliderRun>& runs, double value)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    const int last = SliderLastPosition(runs);
    for (int position = 0; position <= last; ++position) {
        const double distance = std::fabs(SliderValueAt(runs, position) - value);
        // A strict comparison keeps the lower position on a tie: 50 in the points table lies
        // between 0 and 100 and gives position 0.
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<double> LineWeightPresets(bool pixels)
{
    static const double kPixels[] = {0, 0.1, 0.5, 1, 2, 3, 4, 5, 7, 10, 15, 20, 25, 32, 48, 64, 96};
    static const double kPoints[] = {0, 0.1, 0.5, 1, 1.5, 2, 2.5, 5, 7.5, 10, 15, 20, 25, 32, 48, 64};
    std::vector<double> weights;
    if (pixels) {
        for (const double value : kPixels)
            weights.push_back(std::trunc(value * 750.0));
    } else {
        for (const double value : kPoints)
            weights.push_back(std::trunc(value * 1000.0));
    }
    return weights;
}

int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

const std::vector<std::vector<double>>& DashPresets()
{
    static const std::vector<std::vector<double>> kPresets = {
        {120, 120}, {300, 150}, {600, 200}, {100, 300}, {50, 150}, {600, 150, 100, 150}, {800, 200, 200, 200},
    };
    return kPresets;
}

int FindDashPreset(const std::vector<double>& segments)
{
    const auto& presets = DashPresets();
    for (size_t i = 0; i < presets.size(); ++i) {
        // The sizes are compared first because std::equal takes its length from segments alone and
        // would read past a shorter preset.
        if (presets[i].size() != segments.size())
            continue;
        if (std::equal(segments.begin(), segments.end(), presets[i].begin(),
                       [](double a, double b) { return std::fabs(a - b) <= 1e-6; }))
            return static_cast<int>(i);
    }
    return -1;
}


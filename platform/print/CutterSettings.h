#pragma once
// OCCutterSettings: how one cutter is driven: the pen its cut lines are drawn with, its resolution (the
// flattening tolerance is one of its steps) and the costs that order the cuts, stored per cutter.
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <algorithm>

namespace OrvexUiGdi {

struct OCCutterSettings {
    // Steps per mm a cutter may have: below one the tolerance is undefined, above 2834 (one step per
    // 1/72000 inch) it would be finer than the program's units.
    static constexpr int kMinStepsPerMm = 1;
    static constexpr int kMaxStepsPerMm = 2834;
    static int ClampStepsPerMm(int steps) { return std::clamp(steps, kMinStepsPerMm, kMaxStepsPerMm); }

    QString printerName;
    COLORREF solidColour = 0;
    int solidWidth = 1000;          // 1/72000 inch
    double costForward = 2.0;
    double costBackward = 1.0;
    double costLeft = 0.25;
    double costRight = 0.25;
    int stepsPerMm = 20;
    CRect registrationRect;         // millimetres
    int registrationLength = 0;
    int registrationWidth = 0;

    friend bool operator==(const OCCutterSettings&, const OCCutterSettings&) = default;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::OCCutterSettings;

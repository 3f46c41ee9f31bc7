#pragma once
// What a view reads of the preferences for rendering, once, when it is made; odd values are brought into range.
#include "view/RenderSchedule.h"

#include <QString>

class CPreferences;

struct ViewRenderSettings {
    static constexpr int kDefaultRasterDpi = 96;
    static constexpr int kMinRasterDpi = 24;
    static constexpr int kMaxRasterDpi = 1200;

    RenderIntervals intervals;
    int rasterDpi = kDefaultRasterDpi;
    // Tiles drawn in parallel: the preference, and only with more than one processor.
    bool tiledRenderer = true;
    bool debugRenderer = false;

    // preferences may be null (the defaults); processors is what the machine offers.
    static ViewRenderSettings Read(const CPreferences* preferences, unsigned processors);
};

// "View Resolution" in range: 0 or less is the default, others are clamped.
int ClampViewResolution(int dpi);

// The debug read-out of the last measured pass: milliseconds and which path drew it.
QString FormatRenderReadout(double milliseconds, bool classicPath);

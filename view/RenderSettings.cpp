/*
 * Turns stored preferences into the values a view renders with. Null preferences leave the
 * struct's defaults in place, and the resolution passes through ClampViewResolution before it is
 * stored.
 */
#include "view/RenderSettings.h"

#include "document/Preferences.h"

#include <algorithm>

ViewRenderSettings ViewRenderSettings::Read(const CPreferences* preferences, unsigned processors)
{
    ViewRenderSettings settings;
    if (preferences) {
        settings.intervals = RenderIntervals::Clamped(preferences->GetRenderDocumentAbortInterval(),
                                                      preferences->GetRenderDocumentInitialUpdateInterval(),
                                                      preferences->GetRenderDocumentUpdateInterval());
        settings.rasterDpi = ClampViewResolution(preferences->GetViewResolution());
        settings.tiledRenderer = preferences->GetTiledRenderer();
        settings.debugRenderer = preferences->GetDebugRenderer();
    }
    // Comes after the preference is copied so that it overrides it; a count of 0 also turns tiles
    // off.
    if (processors < 2)
        settings.tiledRenderer = false;
    return settings;
}

int ClampViewResolution(int dpi)
{
    // Tested before the clamp, which would turn 0 into 24 instead of 96.
    if (dpi <= 0)
        return ViewRenderSettings::kDefaultRasterDpi;
    return std::clamp(dpi, ViewRenderSettings::kMinRasterDpi, ViewRenderSettings::kMaxRasterDpi);
}

QString FormatRenderReadout(double milliseconds, bool classicPath)
{
    // Fixed notation with three decimals: 12.5 on the classic path reads "12.500 ms (RC)".
    return QStringLiteral("%1 ms (%2)")
        .arg(milliseconds, 0, 'f', 3)
        .arg(classicPath ? QStringLiteral("RC") : QStringLiteral("RT"));
}

#include "view/ProjectionLink.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "view/ProjectionSettings.h"

namespace ProjectionLink {
namespace {

Hooks& InstalledProjectionHooks()
{
    static Hooks hooks;
    return hooks;
}

// The settings' plane types for the view's planes: the top plane takes type 2, plane 2 type 0 and plane 3
// type 1. The view draws and snaps with the same choice, so projected objects land on the plane it shows.
int SettingsTypeOfPlane(int plane)
{
    switch (plane) {
    case 1:
        return 2;
    case 2:
        return 0;
    case 3:
        return 1;
    default:
        return -1;
    }
}

} // namespace

void Install(Hooks hooks) { InstalledProjectionHooks() = std::move(hooks); }

ProjectionSettings* ActiveSettings()
{
    const Hooks& hooks = InstalledProjectionHooks();
    return hooks.settings ? hooks.settings() : nullptr;
}

void InvalidateAll()
{
    if (const Hooks& hooks = InstalledProjectionHooks(); hooks.invalidateAll)
        hooks.invalidateAll();
}

void SelectionChanged()
{
    if (const Hooks& hooks = InstalledProjectionHooks(); hooks.selectionChanged)
        hooks.selectionChanged();
}

O2DLtGeneral PlaneTransform(const ProjectionSettings& settings, int plane, const CPoint& at)
{
    const int type = SettingsTypeOfPlane(plane);
    if (type < 0)
        return O2DLtGeneral();
    return O2DLtGeneral(at, settings.GetPlaneTransform(type));
}

} // namespace ProjectionLink

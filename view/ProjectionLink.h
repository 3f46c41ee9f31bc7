#pragma once
// The model's way to the projection of the drawing view activated last: its projection settings, its redraw
// and its selection feedback. The view lives in the interface tier, which installs the hooks; without them
// (tests, scripted runs without a window) there are no settings and the calls do nothing.
#include <functional>

class CPoint;
class O2DLtGeneral;
class ProjectionSettings;

namespace ProjectionLink {

struct Hooks {
    // The active view's settings (owned by the view); null without an active view.
    std::function<ProjectionSettings*()> settings;
    // Redraws the whole active view.
    std::function<void()> invalidateAll;
    // Tells the active view that its selection's geometry changed.
    std::function<void()> selectionChanged;
};

// Replaces the hooks (empty hooks remove them). User-interface thread only.
void Install(Hooks hooks);
ProjectionSettings* ActiveSettings();
void InvalidateAll();
void SelectionChanged();

// The transform that draws a drawing plane (0 none, 1 top, 2 and 3 the two side planes) at a point: the
// plane's projection about the point; the identity for no plane or any other value. The view's own plane
// transform is this one.
O2DLtGeneral PlaneTransform(const ProjectionSettings& settings, int plane, const CPoint& at);

} // namespace ProjectionLink

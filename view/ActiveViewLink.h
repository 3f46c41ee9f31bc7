#pragma once
// The model's way to the drawing view that was activated last. Undo events ask which spread that view shows
// and keep it busy while they put objects back; the view lives in the interface tier, which installs the hooks
// at start-up. Without hooks (tests, scripted runs without a window) no spread is shown and nothing is busy.
#include <functional>

namespace ActiveViewLink {

struct Hooks {
    // The spread index the active view shows; -1 when there is no active view.
    std::function<int()> shownSpreadIndex;
    // Marks the active view busy (a change it must not draw halfway through) and returns what ends that
    // view's busy state; an empty function when there is no active view.
    std::function<std::function<void()>()> beginBusy;
    // What the active view's colour choices reach (1 the fill, 2 the line); 0 when there is no active view.
    std::function<int()> colourTarget;
    // Gives the keyboard back to the active view.
    std::function<void()> focus;
};

// Replaces the hooks (empty hooks remove them) and returns those it replaced. User-interface thread only.
Hooks Install(Hooks hooks);
// -1 without an active view.
int ShownSpreadIndex();
// 0 without an active view.
int ColourTarget();
// Nothing happens without an active view.
void FocusView();

// Keeps the active view busy for its lifetime; the view that was busied is the one released.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void()> m_end;
};

} // namespace ActiveViewLink

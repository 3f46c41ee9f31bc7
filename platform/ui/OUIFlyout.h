#pragma once
// OUIFlyout: a small pop-up window opened under a button that stays until the user chooses in it, presses the
// mouse outside it or presses Escape. Callers build it, set its size, track it (which returns when it closes)
// and then read what it holds; a flyout closed by a press outside or Escape holds no choice (GetLBPressed).
#include "platform/ui/Wnd.h"
#include "platform/win/Rect.h"

#include <functional>

class QEventLoop;

class OUIFlyout : public CWnd {
public:
    OUIFlyout();
    ~OUIFlyout() override;

    // The size of the window (the rectangle's width and height; its place comes from TrackFlyout).
    void SetCreateDim(const CRect& rect) { m_createDim = rect; }
    const CRect& GetCreateDim() const { return m_createDim; }

    // Opens the flyout with its top left corner at point (screen) over parent and returns when it closes.
    // FALSE when the window could not be made.
    BOOL TrackFlyout(CPoint point, CWnd* parent);
    // Whether the last tracking ended without a choice (a press outside, Escape).
    bool GetLBPressed() const { return m_lbPressed; }
    bool IsTracking() const { return m_tracking; }
    // Closes the open flyout: chosen says whether what it holds now is the user's choice.
    void EndFlyout(bool chosen);

    // Tests and scripted runs: the hook runs while the flyout is open, in place of the user; a flyout the hook
    // leaves open closes without a choice. Without a hook a scripted responder is asked ("flyout", the window
    // id): IDOK closes it with what it holds, anything else without a choice. Gives back the replaced hook.
    using TrackHook = std::function<void(OUIFlyout&)>;
    static TrackHook SetTrackHook(TrackHook hook);

protected:
    // Makes the window at point (screen) and its children; the base makes the bare pop-up.
    virtual BOOL Flyout(CPoint point, CWnd* parent);
    QWidget* CreateWidget(QWidget* parent) override;
    // After the flyout closed: what it holds is the user's choice after all (set by a dialog it opened).
    void SetChosen() { m_lbPressed = false; }

private:
    friend class OUIFlyoutWidget;
    void onHidden();
    void waitForClose();

    CRect m_createDim{0, 0, 300, 100};
    bool m_lbPressed = false;
    bool m_tracking = false;
    QEventLoop* m_loop = nullptr;
};

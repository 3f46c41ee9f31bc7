#pragma once
// XtpPopupProfileButton: a context-bar button that shows a response curve (a profile over the unit square) and
// drops down a curve editor with preset curves, OK and Cancel (XtpProfilePopup). The tool that owns the command
// gives it its curve and presets and hears of an accepted edit through its command's notifications:
//   kOpened (1234) as the popup opens, kAccepted (1235) after OK has put the edited curve on the button;
// the handler reads the curve from the notifying control (NMXTPCONTROL::pControl, GetCurve). Cancel changes
// nothing and tells nothing.
#include "platform/ui/XTPCommandBars.h"

#include <QPointer>

#include <memory>
#include <vector>

class O2DDblCurve;
class QPainter;
class QRect;
class XtpProfilePopup;

class XtpPopupProfileButton : public CXTPControl {
public:
    static constexpr UINT kOpened = 1234;
    static constexpr UINT kAccepted = 1235;
    static constexpr int kWidth = 75;

    XtpPopupProfileButton();
    ~XtpPopupProfileButton() override;

    // Makes the bar control factory build this class under its name ("XtpPopupProfileButton").
    static void RegisterClass();
    // Five everyday profiles: even, slow start, fast start, slow at both ends, fast at both ends.
    static std::vector<std::unique_ptr<O2DDblCurve>> StandardPresets();

    // A copy of curve (null: none, shown as the diagonal).
    void SetCurve(const O2DDblCurve* curve);
    const O2DDblCurve* GetCurve() const { return m_curve.get(); }
    // The presets the popup offers, in order; the button starts with the standard ones.
    void ClearPresets();
    // A copy is appended; null is ignored.
    void AddPreset(const O2DDblCurve* curve);
    const std::vector<std::unique_ptr<O2DDblCurve>>& GetPresets() const { return m_presets; }

    // Opens the popup under the button (nothing while disabled or already open); the popup while it is open.
    void OpenPopup();
    XtpProfilePopup* GetPopup() const;

    // The button's face in rect: the curve in the area left of the drop-down arrow.
    void Draw(QPainter& painter, const QRect& rect, bool enabled, bool hot) const;

protected:
    QAction* createAction(QWidget* bar) override;

private:
    void popupClosed(int closedBy);
    void redraw();

    std::unique_ptr<O2DDblCurve> m_curve;
    std::vector<std::unique_ptr<O2DDblCurve>> m_presets;
    QPointer<XtpProfilePopup> m_popup;
};

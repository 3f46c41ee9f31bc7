#pragma once
// CVantilStatusBar: the status bar at the bottom of the main window: page buttons, the page number, the prompt
// line (which hosts the progress bar of long operations), the cursor position, mode and tool buttons, the zoom
// box and the zoom slider. Pane texts and states come from the update handlers of the pane ids; the bar itself
// turns the zoom box and slider into zooms of the active view, with slider moves coalesced while the view is
// still rendering.
#include "app/ZoomSliderCtrl.h"
#include "controls/ZoomToolbarCombo.h"
#include "platform/ui/OUIStatusBarEx.h"
#include "view/ui/ZoomPercentDisplay.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CVantilView;
class OUIProgressCtrl;
class ZoomToolbarCombo;

class CVantilStatusBar : public OUIStatusBarEx, public IZoomPercentDisplay, public IZoomComboHolder {
public:
    static constexpr UINT kZoomComboId = 32784;
    static constexpr UINT kZoomSliderId = 32357;
    static constexpr UINT kPageNumberId = 1556;
    static constexpr UINT kCursorPositionId = 177;
    static constexpr UINT kSliderTimer = 0;
    static constexpr quint32 kSliderThrottleMs = 150;

    // The panes of the bar, in order.
    static const UINT* GetIndicators(int* count);

    explicit CVantilStatusBar(CWnd* mainFrame);
    ~CVantilStatusBar() override;

    // 1 on success, 0 when the window cannot be made.
    int CreateBar(CWnd* parent);

    // Progress: the themed control over the prompt pane (with the caption in front); false when the bar has no
    // prompt pane. A second call reuses the control.
    bool ShowProgress(const QString* caption, int minimum, int maximum, int position, int step, DWORD options,
                      COLORREF textColour, COLORREF barColour1, COLORREF barColour2, bool plain);
    void SetProgressRange(int minimum, int maximum, int position);
    void SetProgressPos(int position);
    // Removes the control and puts the prompt text from before back.
    void HideProgress();
    OUIProgressCtrl* GetProgress() const;

    // The slider shows percent; nothing happens when it already does.
    void SetZoomPercent(int percent) override;
    ZoomSliderCtrl& GetZoomSlider() { return m_slider; }
    ZoomToolbarCombo* GetZoomCombo() const override;

    bool OnPaneMenu(int index, const CPoint& screenPoint, bool flag) override;

    // Handlers
    void OnMouseMove(UINT flags, CPoint point);
    void OnZoomComboChange();
    void OnTimer(UINT_PTR id);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);

    // The prompt string id for a pane id (0 and the cursor pane: "For Help, press F1").
    static UINT PromptIdForPane(UINT paneId, bool keyframeAnimation);

    // Tests: the clock of the slider throttle (milliseconds), and the view zooms act on (default: the active
    // drawing view).
    void SetTickSource(std::function<quint32()> ticks) { m_ticks = std::move(ticks); }
    void SetViewSource(std::function<CVantilView*()> view) { m_view = std::move(view); }
    // Whether the view still renders (default: its worker is drawing).
    void SetRenderingProbe(std::function<bool(const CVantilView&)> probe) { m_rendering = std::move(probe); }
    bool IsZoomHeldBack() const { return m_heldZoom != 0.0; }

    DECLARE_MESSAGE_MAP()

private:
    void setPaneButton(UINT id, const char* imagePath, DWORD extraFlags);
    void addZoomSlider(UINT paneId, const SIZE& size);
    void applySliderZoom(double factor);
    int zoomComboWidth() const;
    CVantilView* activeView() const;

    CWnd* m_mainFrame;
    std::map<UINT, std::unique_ptr<CWnd>> m_controls;
    std::optional<int> m_zoomPercent;
    std::unique_ptr<OUIProgressCtrl> m_progress;
    std::unique_ptr<OUIProgressCtrl> m_plainProgress;
    QString m_savedPrompt;
    ZoomSliderCtrl m_slider;
    quint32 m_sliderTick = 0;
    double m_heldZoom = 0.0;
    UINT m_sliderPaneId = 0;
    std::function<quint32()> m_ticks;
    std::function<CVantilView*()> m_view;
    std::function<bool(const CVantilView&)> m_rendering;
};

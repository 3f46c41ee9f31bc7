#pragma once
// NavigatorPane: the studio pane "Navigator": a miniature of the active spread with the part the view shows,
// and zoom-in and zoom-out buttons under it.
#include "panes/VNDockPane.h"

#include <memory>

class CNavigatorCtrl;
class DockPaneButton;

class NavigatorPane : public VNDockPane {
public:
    static constexpr int kPaneId = 2;
    static constexpr UINT kZoomInId = 33531;
    static constexpr UINT kZoomOutId = 33532;

    NavigatorPane();
    ~NavigatorPane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    bool CatchesUpLater(int code) const override;
    int GetHelpContext() const override { return 135; }
    int GetShowHideCommand() const override { return 1907; }

    CNavigatorCtrl* GetNavigator() const { return m_navigator.get(); }
    DockPaneButton* GetZoomInButton() const { return m_zoomIn; }
    DockPaneButton* GetZoomOutButton() const { return m_zoomOut; }
    // How many refreshes asked for a new miniature, and how many only for a redraw (for tests).
    int GetRebuildCount() const { return m_rebuilds; }
    int GetRedrawCount() const { return m_redraws; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnZoomIn();
    void OnZoomOut();

    DECLARE_MESSAGE_MAP()

private:
    void refresh(bool fullRedraw);

    std::unique_ptr<CNavigatorCtrl> m_navigator;
    DockPaneButton* m_zoomIn = nullptr;
    DockPaneButton* m_zoomOut = nullptr;
    int m_rebuilds = 0;
    int m_redraws = 0;
};

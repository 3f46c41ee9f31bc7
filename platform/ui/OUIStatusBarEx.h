#pragma once
// OUIStatusBarEx: the main window's status bar: a row of panes, each named by a command id. A pane shows text,
// an image button, or a control that the owner puts in it. Pane states come from the owner's update handlers
// of the pane ids on every idle pass; a click on a button pane sends its id to the owner as a command. The
// prompt line is the first pane of id 0: the frame's message texts go there.
#include "platform/ui/Wnd.h"

#include <QImage>

#include <vector>

class QLabel;
class QWidget;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_STRETCH = 0x0800;
// Bar styles and the status bar's control id.
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;

class OUIStatusBarEx : public CWnd {
public:
    // Extended pane settings. Of the flags, kPaneButton makes the pane an image button; the others are kept as
    // given.
    static constexpr DWORD kPaneButton = 0x0080;
    struct PaneInfoEx {
        DWORD flags = 0;
        int setting2 = 0;
        QImage image;
        QString tooltip;
    };

    OUIStatusBarEx();
    ~OUIStatusBarEx() override;

    // Makes the bar the bottom bar of parent's main window.
    BOOL Create(CWnd* parent, DWORD style, UINT id = AFX_IDW_STATUS_BAR);

    // Panes
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int index) const;
    // The first pane of id, or -1.
    int CommandToIndex(UINT id) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    PaneInfoEx GetPaneInfoEx(int index) const;
    void SetPaneInfoEx(int index, const PaneInfoEx& info);
    bool IsPaneEnabled(int index) const;
    void EnablePane(int index, bool enable);
    int GetPaneCheck(int index) const;
    void SetPaneCheck(int index, int check);
    // The control shown in the pane (not owned), placed by RepositionControls.
    void AddControl(int index, CWnd* control);
    CWnd* GetPaneControl(int index) const;
    void RepositionControls();
    // The pane's rectangle in the bar's client points; empty for a bad index.
    void GetItemRect(int index, RECT* rect) const;
    // The pane under a client point, or -1.
    int HitTestPane(const CPoint& point) const;
    void SetMinHeight(int height);

    // Runs the update handlers of every pane id through target (the owner by default).
    void UpdatePanes(CCmdTarget* target, BOOL disableIfNoHandler);

    // Called by the pane widgets: a click on a button pane and the context menu of a pane.
    void OnPaneClicked(int index);
    virtual bool OnPaneMenu(int index, const CPoint& screenPoint, bool flag);
    // Mouse moves over any pane reach the bar as WM_MOUSEMOVE in its client points.
    void ForwardMouseMove(const QWidget* from, const QPoint& at, UINT flags);

    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    static void showText(QLabel& label, const QString& text);
    struct Pane;
    static void fitTextPane(const Pane& pane);
    void rebuildPane(int index);
    void layoutPanes();

    std::vector<std::unique_ptr<Pane>> m_panes;
    QWidget* m_row = nullptr;   // the container of the pane widgets, a child of the bar's widget
};

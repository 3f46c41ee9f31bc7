/*
 * Hosts the miniature with two zoom buttons below it and turns the program's update hints into
 * either a new render or a mere redraw. Resizing and hints both go through refresh, which passes
 * the pane's current document and view to the control before invalidating it. The buttons change
 * only the view's zoom, one step at a time.
 */
#include "panes/NavigatorPane.h"

#include "document/BroadcastCodes.h"

#include "panes/DockPaneButton.h"
#include "panes/NavigatorCtrl.h"
#include "panes/NavigatorZoom.h"
#include "panes/PaneSupport.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

// The program's own "Zoom In" and "Zoom Out", which translations carry.
constexpr UINT kZoomInText = 1704;
constexpr UINT kZoomOutText = 1705;

} // namespace

BEGIN_MESSAGE_MAP(NavigatorPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(NavigatorPane::kZoomInId, &NavigatorPane::OnZoomIn)
    ON_COMMAND(NavigatorPane::kZoomOutId, &NavigatorPane::OnZoomOut)
END_MESSAGE_MAP()

NavigatorPane::NavigatorPane() : VNDockPane(kPaneId, 46u, CSize(250, 110), CSize(250, 250), CSize(250, 500)) {}

NavigatorPane::~NavigatorPane()
{
    // The window goes while its control object still exists; the unique_ptr frees that object
    // afterwards.
    if (m_navigator)
        m_navigator->DestroyWindow();
}

int NavigatorPane::OnCreate(CREATESTRUCT*)
{
    m_navigator = std::make_unique<CNavigatorCtrl>();
    // Created with an empty rectangle; OnSize gives it its place.
    m_navigator->Create(CRect(), this, 116);
    const QImage strip = LoadPaneStrip("Navigator");
    m_zoomOut = MakePaneButton(GetWidget(), kZoomOutId, strip, 0, kZoomOutText);
    m_zoomIn = MakePaneButton(GetWidget(), kZoomInId, strip, 1, kZoomInText);
    return 0;
}

void NavigatorPane::OnSize(UINT, int cx, int cy)
{
    // The 36 pixels leave room for the button row. A 250 x 250 pane gets a control of 242 x 214
    // from (4, 4), ending at 218, and buttons at y 222.
    if (cx > 0 && cy > 0 && m_navigator && m_navigator->GetSafeHwnd()) {
        m_navigator->MoveWindow(4, 4, cx - 8, cy - 36);
        refresh(true);
    }
    if (m_zoomOut)
        m_zoomOut->setGeometry(cx - 56, cy - 28, 24, 24);
    if (m_zoomIn)
        m_zoomIn->setGeometry(cx - 28, cy - 28, 24, 24);
}

void NavigatorPane::OnUpdatePane(int hint, OCObject*)
{
    // Selection hints change nothing the miniature shows.
    if (hint == 1 || hint == 2 || hint == 6 || (hint >= 19 && hint <= 23))
        return;
    // Hint 30 keeps the rendered miniature and only redraws the frame over it.
    refresh(hint != 30);
}

// The miniature is drawn from the project as it is; a closing project is let go of at once.
bool NavigatorPane::CatchesUpLater(int code) const
{
    return code != Broadcast::DocumentClosing;
}

void NavigatorPane::refresh(bool fullRedraw)
{
    if (!m_navigator)
        return;
    // Comes first because a changed document or view asks for a render by itself, even when
    // fullRedraw is false.
    m_navigator->SetDocumentView(GetDocument(), GetView());
    m_navigator->Invalidate(fullRedraw ? 1 : 0);
    ++(fullRedraw ? m_rebuilds : m_redraws);
}

void NavigatorPane::OnZoomIn()
{
    if (CVantilView* view = GetView())
        view->SetZoom(NavigatorZoomIn(view->GetZoom(100)), 100);
}

void NavigatorPane::OnZoomOut()
{
    if (CVantilView* view = GetView())
        view->SetZoom(NavigatorZoomOut(view->GetZoom(100)), 100);
}

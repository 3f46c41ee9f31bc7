/*
 * Gives studio panes their shared behaviour: drop routing, content built late, refreshes put off
 * and colour choice. A pane with deferred content starts as an empty window whose messages get
 * default handling; a watch on its first show, or a direct call, then replays creation and sizing
 * to the real handlers. Update hints reach the pane through one virtual method, whether they come
 * with a new document or from the list of gathered codes. Work that must wait is posted to the
 * event loop with a Qt object as its context, so it is dropped if that object is gone.
 */
#include "panes/VNDockPane.h"

#include "dialogs/FillSwatchFlyout.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/OUIColourButton.h"
#include "platform/ui/WinApp.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QDockWidget>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

// The router decides nothing itself: each operation goes on with its arguments unchanged, and the
// handler's answer goes back to the caller.
DROPEFFECT COleDropTargetRouter::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_handler->OnDragEnter(wnd, data, keyState, point);
}

DROPEFFECT COleDropTargetRouter::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_handler->OnDragOver(wnd, data, keyState, point);
}

BOOL COleDropTargetRouter::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    return m_handler->OnDrop(wnd, data, effect, point);
}

DROPEFFECT COleDropTargetRouter::OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect,
                                          DROPEFFECT allowed, CPoint point)
{
    return m_handler->OnDropEx(wnd, data, defaultEffect, allowed, point);
}

void COleDropTargetRouter::OnDragLeave(CWnd* wnd) { m_handler->OnDragLeave(wnd); }

DROPEFFECT COleDropTargetRouter::OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point)
{
    return m_handler->OnDragScroll(wnd, keyState, point);
}

namespace {

// True while the pane is a tab behind another in its shed (floating panes stand on their own).
bool IsBehindAnotherTab(const VNDockPane& pane)
{
    // A pane with no shed, in an accordion or at the front is not hidden by a tab. For the rest
    // only a floating dock counts as visible; when no dock is found the pane is taken to be
    // behind.
    const OUI::Dock::Shed* shed = pane.GetShed();
    if (!shed || shed->IsAccordion() || shed->GetShownFrontPane() == &pane)
        return false;
    const QDockWidget* dock = OUI::Dock::Farm::DockHolding(pane.GetWidget());
    return !dock || !dock->isFloating();
}

// Makes a deferred pane's content when its window is first shown. The check waits for the event loop: a main
// window shows every dock as it first shows and hides the tabs behind others later; a tab brought to the front
// may be shown before its shed knows, so a tab found behind is looked at once more.
class FirstShowWatch final : public QObject {
public:
    // Being a child of the widget, the watch is destroyed with it. The pane is held by reference
    // and must outlive the watch.
    FirstShowWatch(QWidget* widget, VNDockPane& pane) : QObject(widget), m_pane(pane) { widget->installEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show && target == parent())
            QTimer::singleShot(0, this, [this] { makeIfShown(true); });
        return false;
    }

private:
    void makeIfShown(bool again)
    {
        // The window may have been hidden again between the show event and this call; the filter
        // stays installed, so a later show starts a new check.
        if (!static_cast<QWidget*>(parent())->isVisible())
            return;
        if (IsBehindAnotherTab(m_pane)) {
            // Only the first check asks for a second one. If the pane is still behind then, the
            // watch waits for the next show event rather than polling.
            if (again)
                QTimer::singleShot(0, this, [this] { makeIfShown(false); });
            return;
        }
        m_pane.MakeContent();
        // The watch has done its work once content exists. Deletion waits for the event loop, and
        // further checks already queued do no harm, since making content twice does nothing.
        deleteLater();
    }

    VNDockPane& m_pane;
};

} // namespace

VNDockPane::VNDockPane(int paneId, UINT titleStringId, CSize minimumSize, CSize idealSize, CSize maximumSize)
    : VNDockPane(paneId, LoadResString(titleStringId), minimumSize, idealSize, maximumSize)
{
}

// The drop target points back at the pane that contains it, so its handler lives as long as it
// does.
VNDockPane::VNDockPane(int paneId, const QString& title, CSize minimumSize, CSize idealSize, CSize maximumSize)
    : OUI::Dock::Pane(paneId, -1, minimumSize, idealSize, maximumSize), m_title(title), m_dropTarget(this)
{
}

VNDockPane::~VNDockPane() = default;

void VNDockPane::OnUpdateCmdUI()
{
    if (CCmdTarget* main = AfxGetMainWnd(); main && GetWidget())
        UpdateDialogControls(main, FALSE);
}

void VNDockPane::OnScaleChanged(const CDrawingScale&) {}

bool VNDockPane::GetStatusBarText(QString&, int) { return false; }

void VNDockPane::OnDocumentClosing(CVantilDoc*) {}

void VNDockPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // Both pointers are stored before the hint goes out, so the handler already reads the new
    // document and view. A null document sends no hint.
    m_document = document;
    m_view = view;
    if (document)
        OnUpdatePane(kNewDocumentHint, nullptr);
}

void VNDockPane::DeferContent(std::function<void(VNDockPane&)> made)
{
    // Once the window exists its creation has already been handled, so the call is ignored and the
    // callback is discarded.
    if (GetWidget())
        return;
    m_contentMade = false;
    m_contentMadeHandler = std::move(made);
}

LRESULT VNDockPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until the content is made, messages bypass the pane's own handlers, which could otherwise
    // touch controls that do not exist yet. Creation is noticed only to install the watch.
    if (m_contentMade)
        return OUI::Dock::Pane::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && GetWidget())
        new FirstShowWatch(GetWidget(), *this);
    return DefWindowProc(message, wParam, lParam);
}

void VNDockPane::MakeContent()
{
    QWidget* widget = GetWidget();
    if (m_contentMade || !widget)
        return;
    // Set before the replay: WindowProc would otherwise send the creation message to the default
    // handling again, and a nested call would build the content twice.
    m_contentMade = true;
    CREATESTRUCT create{};
    // Stands in for the creation data the pane did not see earlier, with the window's present
    // size.
    create.hwndParent = GetParent() ? GetParent()->GetSafeHwnd() : nullptr;
    create.cx = widget->width();
    create.cy = widget->height();
    create.style = WS_CHILD;
    create.id = static_cast<UINT>(GetPaneId());
    WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    // Children made inside a window already on screen do not show with it: show those nobody hid.
    if (widget->isVisible()) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    }
    // Earlier size messages went to the default handling, so the present size is sent again for
    // the new controls to be laid out.
    WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(widget->width()), WORD(widget->height())));
    // Taken out of the member before it is called, so it runs once, after creation and layout.
    if (const auto made = std::exchange(m_contentMadeHandler, nullptr))
        made(*this);
}

bool VNDockPane::IsViewInTextContext() const { return m_view && m_view->IsTextContext(); }

DROPEFFECT VNDockPane::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return m_defaultDropEffect; }
DROPEFFECT VNDockPane::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return m_defaultDropEffect; }
BOOL VNDockPane::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT VNDockPane::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return kDropExUnhandled; }
void VNDockPane::OnDragLeave(CWnd*) {}
DROPEFFECT VNDockPane::OnDragScroll(CWnd*, DWORD, CPoint) { return m_defaultDropEffect; }

void VNDockPane::GatherNotice(int code)
{
    // A repeated code keeps its first place: 5, 7, 5 is held as 5, 7.
    if (std::find(m_gatheredCodes.begin(), m_gatheredCodes.end(), code) == m_gatheredCodes.end())
        m_gatheredCodes.push_back(code);
}

void VNDockPane::CatchUpGathered()
{
    // The list is emptied before the codes are handled, so a code gathered during the handling
    // starts a new list and does not disturb this loop.
    const std::vector<int> codes = std::exchange(m_gatheredCodes, {});
    if (!codes.empty())
        OnGatheredNotices(codes);
}

void VNDockPane::OnGatheredNotices(const std::vector<int>& codes)
{
    for (int code : codes)
        OnUpdatePane(code, nullptr);
}

bool VNDockPane::DeferWhileScripted()
{
    QWidget* widget = GetWidget();
    // False tells the caller to refresh at once: either the screen is being drawn as usual or
    // there is no window to tie the delayed call to.
    if (!CViewRenderer::IsScreenDrawingSuspended() || !widget)
        return false;
    // The first call posts the refresh; later ones find the flag set and rely on that same one.
    if (std::exchange(m_refreshDeferred, true))
        return true;
    QTimer::singleShot(0, widget, [this] {
        // Cleared before the refresh, so that a deferral asked for during it can post another.
        m_refreshDeferred = false;
        OnDeferredRefresh();
    });
    return true;
}

bool VNDockPane::OnColourButton(OUIColourButton& button)
{
    COLORREF colour = button.GetColour();
    const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
    // The button is repainted with a new colour only after a real change; the local copy is what
    // the flyout starts from.
    if (!PickColour(colour, CPoint(below.x(), below.y())))
        return false;
    button.SetColour(colour);
    return true;
}

bool VNDockPane::PickColour(COLORREF& colour, const CPoint& point)
{
    // An override may return no flyout, which counts as nothing chosen.
    const std::unique_ptr<FillSwatchFlyout> flyout = CreateColourFlyout();
    if (!flyout)
        return false;
    flyout->SetDocument(m_document);
    flyout->SetCreateDim(CRect(0, 0, 136, 138));
    // The colour shown is held, and selected when the palette lists it.
    flyout->SetOwner(this, std::make_unique<OrvexGDI::CRGBColour>(colour, QString(), 0, 255));
    flyout->TrackFlyout(point, this);
    // Closed without a choice, or with no colour or the colour already set: nothing changes.
    const OrvexGDI::CColour* chosen = flyout->GetLBPressed() ? nullptr : flyout->GetColour();
    if (!chosen || chosen->GetRGB() == colour)
        return false;
    colour = chosen->GetRGB();
    return true;
}

std::unique_ptr<FillSwatchFlyout> VNDockPane::CreateColourFlyout() { return std::make_unique<FillSwatchFlyout>(false, false); }

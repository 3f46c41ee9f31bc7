/*
 * Opens a pop-up and holds the caller until it closes. TrackFlyout creates and shows the window,
 * waits, then destroys it; the wait is served by a hook, a scripted responder or a nested event
 * loop. EndFlyout records the outcome, hides the widget and quits the loop. m_tracking marks the
 * open phase and lets only the first close count.
 */
#include "platform/ui/OUIFlyout.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

// The pop-up window: Qt closes it on a press outside; Escape closes it too. Either way it is hidden without a
// choice, which the flyout learns from the hide.
class OUIFlyoutWidget : public QWidget {
public:
    OUIFlyoutWidget(OUIFlyout& flyout, QWidget* parent) : QWidget(parent, Qt::Popup), m_flyout(flyout)
    {
        // Closing must not delete the widget, since TrackFlyout destroys the window itself
        // afterwards.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        m_flyout.onHidden();
    }

private:
    OUIFlyout& m_flyout;
};

namespace {

OUIFlyout::TrackHook& flyoutTrackHook()
{
    static OUIFlyout::TrackHook hook;
    return hook;
}

} // namespace

OUIFlyout::OUIFlyout() = default;

OUIFlyout::~OUIFlyout()
{
    // The widget holds a reference to this object, so it is taken down first.
    if (GetSafeHwnd())
        DestroyWindow();
}

OUIFlyout::TrackHook OUIFlyout::SetTrackHook(TrackHook hook)
{
    TrackHook previous = std::move(flyoutTrackHook());
    flyoutTrackHook() = std::move(hook);
    return previous;
}

QWidget* OUIFlyout::CreateWidget(QWidget* parent)
{
    return new OUIFlyoutWidget(*this, parent);
}

BOOL OUIFlyout::Flyout(CPoint point, CWnd* parent)
{
    // Point (100, 200) with the default 300 by 100 size gives a rectangle ending at (400, 300).
    const CRect rect(point.x, point.y, point.x + m_createDim.Width(), point.y + m_createDim.Height());
    return Create(nullptr, QString(), WS_POPUP, rect, parent, 0);
}

BOOL OUIFlyout::TrackFlyout(CPoint point, CWnd* parent)
{
    if (!OC_VERIFY(!m_tracking))
        return FALSE;
    m_lbPressed = false;
    if (!Flyout(point, parent) || !OC_VERIFY(GetWidget()))
        return FALSE;
    // Set before show() so that a hide during showing already counts as a close.
    m_tracking = true;
    GetWidget()->show();
    waitForClose();
    m_tracking = false;
    // Code run during the wait may have destroyed the window already.
    if (GetSafeHwnd())
        DestroyWindow();
    return TRUE;
}

void OUIFlyout::waitForClose()
{
    if (const TrackHook& hook = flyoutTrackHook()) {
        hook(*this);
        if (m_tracking)
            EndFlyout(false);
        return;
    }
    if (!dynamic_cast<OCQtMessageResponder*>(&OCGetResponder())) {
        OCModalRequest request;
        request.kind = QStringLiteral("flyout");
        request.id = GetDlgCtrlID();
        request.type = MB_OKCANCEL;
        EndFlyout(OCGetResponder().Respond(request) == IDOK);
        return;
    }
    QEventLoop loop;
    m_loop = &loop;
    // If tracking ended before m_loop was set, nothing would quit the loop any more, so it must
    // not start.
    if (m_tracking)
        loop.exec();
    m_loop = nullptr;
}

void OUIFlyout::EndFlyout(bool chosen)
{
    if (!m_tracking)
        return;
    // Cleared before hide(), whose hide event calls onHidden; that would otherwise re-enter with
    // false and turn a choice into none.
    m_tracking = false;
    m_lbPressed = !chosen;
    if (QWidget* widget = GetWidget(); widget && widget->isVisible())
        widget->hide();
    if (m_loop)
        m_loop->quit();
}

void OUIFlyout::onHidden()
{
    // Hidden by Qt (a press outside) or Escape while still open: nothing was chosen.
    if (m_tracking)
        EndFlyout(false);
}

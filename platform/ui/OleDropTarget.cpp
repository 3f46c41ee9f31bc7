/*
 * Turns Qt's drag and drop events on one widget into OLE-style calls on a drop target. Register
 * installs an event filter that translates buttons, modifiers and permitted actions into flags,
 * calls the target's virtual methods and gives their answer back to Qt. The effect agreed at the
 * last enter or move is remembered and handed over at the drop. The default methods accept
 * nothing, so a derived class decides what may be dropped.
 */
#include "platform/ui/OleDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

bool COleDataObject::IsDataAvailable(const QString& mimeType) const
{
    return m_data && m_data->hasFormat(mimeType);
}

namespace {

DWORD oleKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

// Qt wants a single action, so when several bits are set move goes before copy and copy before
// link: copy with link gives CopyAction.
Qt::DropAction qtDropAction(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

DROPEFFECT oleEffects(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

} // namespace

// Watches the registered widget's drag events and hands them to the target.
class COleDropTarget::Events final : public QObject {
public:
    Events(COleDropTarget& target, QWidget* widget) : m_target(target), m_widget(widget)
    {
        // The widget's own setting is remembered so that the destructor can put it back.
        m_wasAccepting = widget->acceptDrops();
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
    ~Events() override
    {
        // The QPointer turns null if the widget was destroyed first; there is then nothing to
        // restore.
        if (!m_widget)
            return;
        m_widget->removeEventFilter(this);
        m_widget->setAcceptDrops(m_wasAccepting);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // One cast serves both events because QDragEnterEvent derives from QDragMoveEvent.
            answerMove(static_cast<QDragMoveEvent*>(event), event->type() == QEvent::DragEnter);
            return true;
        case QEvent::DragLeave:
            m_target.OnDragLeave(m_target.m_wnd);
            return true;
        case QEvent::Drop:
            drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void answerMove(QDragMoveEvent* event, bool enter)
    {
        COleDataObject data(event->mimeData());
        const QPoint at = event->position().toPoint();
        const DWORD keys = oleKeyState(event->buttons(), event->modifiers());
        const DROPEFFECT effect = enter ? m_target.OnDragEnter(m_target.m_wnd, &data, keys, CPoint(at.x(), at.y()))
                                        : m_target.OnDragOver(m_target.m_wnd, &data, keys, CPoint(at.x(), at.y()));
        // The target's wish is cut down to what the source permits: an answer of move to a source
        // that offers only copy leaves nothing, and the event is ignored.
        m_lastEffect = effect & oleEffects(event->possibleActions());
        if (m_lastEffect == DROPEFFECT_NONE) {
            event->ignore();
            return;
        }
        event->setDropAction(qtDropAction(m_lastEffect));
        event->accept();
    }

    void drop(QDropEvent* event)
    {
        COleDataObject data(event->mimeData());
        const QPoint at = event->position().toPoint();
        const CPoint point(at.x(), at.y());
        // OnDropEx is asked first and gets both the agreed effect and all the permitted ones. Only
        // when it answers kDropExUnhandled does OnDrop decide, and its TRUE stands for the agreed
        // effect.
        DROPEFFECT done = m_target.OnDropEx(m_target.m_wnd, &data, m_lastEffect, oleEffects(event->possibleActions()),
                                            point);
        if (done == kDropExUnhandled)
            done = m_target.OnDrop(m_target.m_wnd, &data, m_lastEffect, point) ? m_lastEffect : DROPEFFECT_NONE;
        if (done == DROPEFFECT_NONE) {
            event->ignore();
            return;
        }
        // The drag's source receives this action as the outcome, so it must name what was really
        // done; after a move the source may remove its data.
        event->setDropAction(qtDropAction(done));
        event->accept();
    }

    COleDropTarget& m_target;
    QPointer<QWidget> m_widget;
    bool m_wasAccepting = false;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* wnd)
{
    // A target serves one window at a time: a second Register fails until Revoke, as does one for
    // a window that has no widget yet.
    if (m_events || !wnd || !wnd->GetWidget())
        return FALSE;
    m_wnd = wnd;
    m_events = std::make_unique<Events>(*this, wnd->GetWidget());
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // The filter goes before the window pointer, so no event can reach the target with a null
    // window.
    m_events.reset();
    m_wnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
// Answering unhandled lets a class that overrides only OnDrop still receive its drops.
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return kDropExUnhandled; }
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

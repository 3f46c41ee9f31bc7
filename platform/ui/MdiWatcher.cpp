#include "platform/ui/MdiWatcher.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

OUIMdiWatcher::OUIMdiWatcher(QMdiArea& area, std::function<void()> changed)
    : m_area(&area), m_changed(std::move(changed))
{
    area.viewport()->installEventFilter(this);
    QObject::connect(&area, &QMdiArea::subWindowActivated, this, [this] { m_changed(); });
    watchSubWindows();
}

OUIMdiWatcher::~OUIMdiWatcher()
{
    if (!m_area)
        return;
    m_area->viewport()->removeEventFilter(this);
    for (QMdiSubWindow* sub : m_area->subWindowList())
        sub->removeEventFilter(this);
}

void OUIMdiWatcher::watchSubWindows()
{
    if (!m_area)
        return;
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        // Installing twice would call back twice: take it out first.
        sub->removeEventFilter(this);
        sub->installEventFilter(this);
    }
}

bool OUIMdiWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child that goes is hidden first (and a hidden child is no item), and by ChildRemoved it is half
        // destroyed: only additions are looked at.
        if (m_area && watched == m_area->viewport()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) {
                sub->removeEventFilter(this);
                sub->installEventFilter(this);
                m_changed();
            }
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowTitleChange:
        if (qobject_cast<QMdiSubWindow*>(watched))
            m_changed();
        break;
    default:
        break;
    }
    return false;
}

// Gestures between the studio tabs and the view: a tab shown in front, files dropped on a widget, and a tab's
// first cell dragged onto the page.
#pragma once

#include "MainJobGestures.h"

#include "panes/ApplicationDockFarm.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/NotificationWindowManager.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace mainjob {

// The tab shown and in front; null when it cannot be.
template <class Pane>
Pane* ShowStudioTab(Gestures& person, ApplicationDockFarm& farm, int id, const char* item)
{
    auto* pane = farm.GetPaneAs<Pane>(id);
    if (!pane)
        return nullptr;
    if (!person.MenuItemChecked({"View", "Studio Tabs", item}) && !person.ChooseMenu({"View", "Studio Tabs", item}))
        return nullptr;
    if (!pane->IsVisible())
        return nullptr;
    if (OUI::Dock::Shed* shed = pane->GetShed())
        shed->BringPaneToFront(pane);
    Gestures::Settle();
    return pane;
}

// What data carries, dragged in and let go over the middle of widget.
inline bool DropOnWidget(QWidget& widget, const QMimeData& data)
{
    const QPoint over = widget.rect().center();
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(over, allowed, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(QPointF(over), allowed, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    Gestures::Settle();
    return drop.isAccepted();
}

// A press at from, a move in steps and a release at to, in widget's coordinates.
inline void DragIn(QWidget* widget, const QPoint& from, const QPoint& to)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * i / kSteps, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The tab's first cell dragged onto the view at a point of the view's viewport.
inline bool DragFirstCellOnto(OrvexUiGdi::CGridCategoryCtrl& grid, CVantilView& view, const QPoint& onView)
{
    const OrvexUiGdi::CGridCategoryCell* first = grid.GetFirstCell();
    if (!first)
        return false;
    grid.EnsureVisible(first);
    // A toast in the view's corner would take the drop, as it would a person's: it is clicked away first.
    if (CNotificationWindowManager* toasts = view.GetNotificationManager()) {
        for (QWidget* toast : toasts->GetToasts())
            toast->close();
    }
    const QRect cell = grid.GetRowRect(first);
    DragIn(&grid, cell.topLeft() + QPoint(2, 2), grid.mapFromGlobal(view.GetViewport()->mapToGlobal(onView)));
    Gestures::Settle();
    return true;
}

} // namespace mainjob

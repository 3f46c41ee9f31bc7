#pragma once
// A context menu worked as a person works it: a right press on a widget, then an item of the menu that opens
// chosen by its command id and Return, once the menu's own event loop runs.
#include "platform/ui/Menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace contextmenu_test {

// The next popup menu to open chooses its item of that command id, which must be there and enabled.
inline void ChooseInNextPopup(UINT id)
{
    QTimer::singleShot(0, [id] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* item = CMenu::FindCommand(*menu, id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        menu->setActiveAction(item);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
}

// A right press at a point of the widget.
inline void RightPress(QWidget& widget, const QPointF& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

} // namespace contextmenu_test

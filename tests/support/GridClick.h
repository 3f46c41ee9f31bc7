#pragma once
// Clicks a cell of a category grid as a person does: scrolled into view, pressed and released at its centre.
#include "platform/ui/GridCategoryCtrl.h"

#include <QApplication>
#include <QMouseEvent>

inline void ClickGridCell(OrvexUiGdi::CGridCategoryCtrl& grid, const OrvexUiGdi::CGridCategoryCell* cell,
                          Qt::MouseButton button = Qt::LeftButton)
{
    grid.EnsureVisible(cell);
    const QPointF at = QPointF(grid.GetRowRect(cell).center());
    const QPointF global = QPointF(grid.mapToGlobal(at.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
}

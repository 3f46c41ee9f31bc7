/*
 * Picks a design in the template dialog by sending mouse events to its grid, pumping the event
 * loop between the category click and the lookup because the listing arrives asynchronously.
 */
#include "MainJobTemplates.h"

#include "MainJobGestures.h"

#include "newproject/AssetLayoutPageTypeGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>

namespace mainjob {

bool DoubleClickTemplate(QDialog& dialog, const QString& category, const QString& key)
{
    auto* grid = dialog.findChild<CAssetLayoutPageTypeGrid*>(QStringLiteral("layoutsGrid"));
    if (!grid || !Gestures::ClickTemplateCategory(dialog, category))
        return false;
    CAssetLayoutPageTypeGrid::Cell* found = nullptr;
    // The category's designs are listed by a worker once the click is taken in.
    for (int round = 0; round < 4 && !found; ++round) {
        // If the listing has not begun yet, this loop falls through, the call after it lets queued
        // work start, and a later round waits for it.
        while (grid->IsBuildingTree())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        for (CAssetLayoutPageTypeGrid::Cell* cell : grid->GetCells())
            if (cell->GetKey() == key)
                found = cell;
    }
    if (!found)
        return false;
    grid->EnsureVisible(found);
    // Taken after the scroll, which can move the row.
    const QPoint at = grid->GetRowRect(found).center();
    // Qt reports a double click as a plain click followed by a MouseButtonDblClick event, so both
    // go to the same point.
    ClickWidget(grid, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), grid->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &twice);
    return true;
}

} // namespace mainjob

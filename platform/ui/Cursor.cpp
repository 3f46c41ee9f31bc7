/*
 * Turns cursor numbers into Qt cursors through two tables that the Register functions fill and
 * QCursorOfHandle reads on each call. LoadCursor hands back the number itself, so a registration
 * made after it still takes effect at the next conversion, while a widget keeps the cursor it was
 * already given.
 */
#include "platform/ui/Cursor.h"
#include "platform/ui/CursorImage.h"

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

QHash<UINT, Qt::CursorShape>& registeredCursorShapes()
{
    // Built on first use, so a registration during static initialisation finds the table ready.
    static QHash<UINT, Qt::CursorShape> shapes;
    return shapes;
}

struct CursorPicture {
    QImage image;
    QPoint hotSpot;
};

QHash<UINT, CursorPicture>& registeredCursorPictures()
{
    static QHash<UINT, CursorPicture> pictures;
    return pictures;
}

Qt::CursorShape systemCursorShape(HCURSOR cursor)
{
    switch (cursor) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

HCURSOR LoadCursor(UINT id)
{
    return id;
}

void RegisterCursorShape(UINT resourceId, Qt::CursorShape shape)
{
    // A second registration for the same id replaces the first.
    registeredCursorShapes().insert(resourceId, shape);
}

void RegisterCursorImage(UINT resourceId, const QImage& image, const QPoint& hotSpot)
{
    registeredCursorPictures().insert(resourceId, CursorPicture{image, hotSpot});
}

QCursor QCursorOfHandle(HCURSOR cursor)
{
    // Pictures are looked up first and for any id, so one registered under a system id replaces
    // that cursor too.
    const auto picture = registeredCursorPictures().constFind(cursor);
    if (picture != registeredCursorPictures().constEnd())
        return QCursor(QPixmap::fromImage(picture->image), picture->hotSpot.x(), picture->hotSpot.y());
    if (cursor <= 31999)
        return QCursor(registeredCursorShapes().value(cursor, Qt::ArrowCursor));
    return QCursor(systemCursorShape(cursor));
}

void SetWidgetCursor(QWidget* widget, HCURSOR cursor)
{
    if (widget)
        widget->setCursor(QCursorOfHandle(cursor));
}

#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QHash>
#include <QWidget>

namespace {

QHash<UINT, Qt::CursorShape>& registeredCursorShapes()
{
    static QHash<UINT, Qt::CursorShape> shapes;
    return shapes;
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
    registeredCursorShapes().insert(resourceId, shape);
}

QCursor QCursorOfHandle(HCURSOR cursor)
{
    if (cursor <= 31999)
        return QCursor(registeredCursorShapes().value(cursor, Qt::ArrowCursor));
    return QCursor(systemCursorShape(cursor));
}

void SetWidgetCursor(QWidget* widget, HCURSOR cursor)
{
    if (widget)
        widget->setCursor(QCursorOfHandle(cursor));
}

#pragma once
// Cursors as numbers: a program cursor resource id (up to 31999) or a system cursor (IDC_*). The window layer
// turns one into the Qt cursor it shows; a resource id without a registered shape shows the arrow.
#include "platform/win/WinTypes.h"

#include <Qt>

class QCursor;
class QWidget;

using HCURSOR = UINT;

constexpr HCURSOR IDC_ARROW = 32512;
constexpr HCURSOR IDC_IBEAM = 32513;
constexpr HCURSOR IDC_WAIT = 32514;
constexpr HCURSOR IDC_CROSS = 32515;
constexpr HCURSOR IDC_SIZENWSE = 32642;
constexpr HCURSOR IDC_SIZENESW = 32643;
constexpr HCURSOR IDC_SIZEWE = 32644;
constexpr HCURSOR IDC_SIZENS = 32645;
constexpr HCURSOR IDC_SIZEALL = 32646;
constexpr HCURSOR IDC_NO = 32648;
constexpr HCURSOR IDC_HAND = 32649;

// The cursor of a resource id or system id (the id itself: cursors are not loaded ahead).
HCURSOR LoadCursor(UINT id);
// Gives a resource cursor the shape it is shown with (UI thread).
void RegisterCursorShape(UINT resourceId, Qt::CursorShape shape);
QCursor QCursorOfHandle(HCURSOR cursor);
// Shows the cursor over the widget; nothing for a null widget.
void SetWidgetCursor(QWidget* widget, HCURSOR cursor);

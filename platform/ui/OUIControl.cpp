/*
 * Places an existing control in a dialog, either by taking over a placeholder's position and role
 * or by parenting it directly.
 */
#include "platform/ui/OUIControl.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"

bool OUIPlaceInsteadOfStatic(QWidget& control, QWidget* parent, int staticId)
{
    QWidget* placeholder = FindDlgItem(parent, staticId);
    if (!OC_VERIFY(placeholder))
        return false;
    QWidget* container = placeholder->parentWidget();
    control.setParent(container);
    control.setGeometry(placeholder->geometry());
    SetDlgCtrlID(&control, staticId);
    // Take the static's place in the tab order, then drop it.
    QWidget::setTabOrder(placeholder, &control);
    control.stackUnder(placeholder);
    // setParent hides a widget, so visibility is set again here. isHidden is asked because
    // isVisible is false for every child of a dialog not yet shown.
    control.setVisible(!placeholder->isHidden());
    delete placeholder;
    return true;
}

bool OUIPlaceAsChild(QWidget& control, int id, QWidget* parent, const QRect& rect)
{
    if (!OC_VERIFY(parent))
        return false;
    control.setParent(parent);
    if (!rect.isEmpty())
        control.setGeometry(rect);
    SetDlgCtrlID(&control, id);
    control.show();
    return true;
}

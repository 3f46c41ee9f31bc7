#include "platform/ui/OUIControl.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"

bool OUIControl::CreateFromStatic(QWidget* parent, int staticId)
{
    QWidget* placeholder = FindDlgItem(parent, staticId);
    if (!OC_VERIFY(placeholder))
        return false;
    QWidget* container = placeholder->parentWidget();
    setParent(container);
    setGeometry(placeholder->geometry());
    SetDlgCtrlID(this, staticId);
    // Take the static's place in the tab order, then drop it.
    QWidget::setTabOrder(placeholder, this);
    stackUnder(placeholder);
    setVisible(!placeholder->isHidden());
    delete placeholder;
    return true;
}

bool OUIControl::FastCreate(int id, QWidget* parent, const QRect& rect)
{
    if (!OC_VERIFY(parent))
        return false;
    setParent(parent);
    if (!rect.isEmpty())
        setGeometry(rect);
    SetDlgCtrlID(this, id);
    show();
    return true;
}

/*
 * Stores a numeric id on a widget as a dynamic property and searches a widget tree for it.
 */
#include "platform/ui/CtrlId.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char kCtrlIdProperty[] = "ctrlId";

} // namespace

int GetDlgCtrlID(const QWidget* widget)
{
    if (!widget)
        return 0;
    return widget->property(kCtrlIdProperty).toInt();
}

void SetDlgCtrlID(QWidget* widget, int id)
{
    if (widget)
        widget->setProperty(kCtrlIdProperty, id);
}

QWidget* FindDlgItem(const QWidget* root, int id)
{
    // An untagged widget reads as id 0, so a search for 0 would match the first such child; it is
    // refused.
    if (!root || id == 0)
        return nullptr;
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (GetDlgCtrlID(widget) == id)
            return widget;
        if (QWidget* found = FindDlgItem(widget, id))
            return found;
    }
    return nullptr;
}

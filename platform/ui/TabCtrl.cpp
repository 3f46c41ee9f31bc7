/*
 * Turns the tab bar's single change signal into two calls, using m_current to remember the tab
 * being left.
 */
#include "platform/ui/TabCtrl.h"

CTabCtrl::CTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(true);
    QObject::connect(this, &QTabBar::currentChanged, this, [this](int index) {
        const int left = m_current;
        m_current = index;
        if (left >= 0 && onSelChanging)
            onSelChanging(left);
        if (index >= 0 && onSelChange)
            onSelChange(index);
    });
}

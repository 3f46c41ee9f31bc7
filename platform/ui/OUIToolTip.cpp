#include "platform/ui/OUIToolTip.h"

#include <QToolTip>
#include <QWidget>

void OUIToolTip::Show(const CPoint& clientPoint, const QString& text)
{
    if (text.isEmpty() || !m_owner) {
        Hide();
        return;
    }
    m_text = text;
    m_shown = true;
    QToolTip::showText(m_owner->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)), text, m_owner);
}

void OUIToolTip::Hide()
{
    if (m_shown)
        QToolTip::hideText();
    m_shown = false;
}

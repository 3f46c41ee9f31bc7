#include "platform/ui/OUIHintCtrl.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

bool OUIHintCtrl::Attach(QWidget* placeholder)
{
    if (m_label)
        return false;
    auto* label = qobject_cast<QLabel*>(placeholder);
    if (!label)
        return false;
    m_label = label;
    m_label->setWordWrap(true);
    m_label->setFrameShape(QFrame::StyledPanel);
    m_label->setMargin(4);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
    return true;
}

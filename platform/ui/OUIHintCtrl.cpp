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
    growToText();
    return true;
}

// A hint whose wrapped text needs more height than its place grows downwards; what stands below it moves down
// and its window grows by as much, so that the last line is never cut.
void OUIHintCtrl::growToText()
{
    const int needed = m_label->heightForWidth(m_label->width());
    const int delta = needed - m_label->height();
    QWidget* parent = m_label->parentWidget();
    if (delta <= 0 || !parent)
        return;
    const int below = m_label->geometry().bottom();
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != m_label && sibling->y() > below)
            sibling->move(sibling->x(), sibling->y() + delta);
    m_label->resize(m_label->width(), needed);
    parent->resize(parent->width(), parent->height() + delta);
}

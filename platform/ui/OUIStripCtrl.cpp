#include "platform/ui/OUIStripCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

OUIStripCtrl::OUIStripCtrl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
}

OUIStripCtrl::~OUIStripCtrl() = default;

int OUIStripCtrl::AddItem(std::unique_ptr<OUIStripCtrlInfo> item, int index)
{
    if (!item)
        return -1;
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    m_items.insert(m_items.begin() + index, std::move(item));
    if (m_selected >= index)
        ++m_selected;
    UpdateScrollbar();
    viewport()->update();
    return index;
}

void OUIStripCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_items.erase(m_items.begin() + index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    m_hot = -1;
    UpdateScrollbar();
    viewport()->update();
}

void OUIStripCtrl::Clear()
{
    m_items.clear();
    m_selected = -1;
    m_hot = -1;
    UpdateScrollbar();
    viewport()->update();
}

OUIStripCtrlInfo* OUIStripCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

int OUIStripCtrl::cellHeight() const
{
    return std::max(1, viewport()->height());
}

int OUIStripCtrl::cellLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < index && i < GetItemCount(); ++i)
        left += std::max(1, m_items[size_t(i)]->GetWidth(cellHeight()));
    return left;
}

QRect OUIStripCtrl::GetItemRect(int index) const
{
    const OUIStripCtrlInfo* item = GetItem(index);
    if (!item)
        return {};
    const int left = cellLeft(index) - horizontalScrollBar()->value();
    return QRect(left, 0, std::max(1, item->GetWidth(cellHeight())), cellHeight());
}

int OUIStripCtrl::HitTest(const QPoint& point) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemRect(i).contains(point))
            return i;
    }
    return -1;
}

void OUIStripCtrl::SetCurSel(int index, bool, bool notify)
{
    if (index >= GetItemCount())
        return;
    if (index >= 0 && !m_items[size_t(index)]->IsSelectable())
        return;
    m_selected = index;
    if (index >= 0) {
        const QRect cell = GetItemRect(index);
        QScrollBar* bar = horizontalScrollBar();
        if (cell.left() < 0)
            bar->setValue(bar->value() + cell.left());
        else if (cell.right() >= viewport()->width())
            bar->setValue(bar->value() + cell.right() - viewport()->width() + 1);
    }
    viewport()->update();
    if (notify && m_notify)
        m_notify(kNotifySelect, index);
}

void OUIStripCtrl::InvalidateItem(int index)
{
    const QRect cell = GetItemRect(index);
    if (!cell.isEmpty())
        viewport()->update(cell);
}

void OUIStripCtrl::UpdateScrollbar()
{
    const int total = cellLeft(GetItemCount());
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, total - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(std::max(1, cellHeight() / 2));
}

void OUIStripCtrl::setHot(int index)
{
    if (index == m_hot)
        return;
    InvalidateItem(m_hot);
    m_hot = index;
    InvalidateItem(m_hot);
}

void OUIStripCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    for (int i = 0; i < GetItemCount(); ++i) {
        const QRect cell = GetItemRect(i);
        if (cell.right() < 0 || cell.left() >= viewport()->width())
            continue;
        const int flags = (i == m_hot ? OUIStripCtrlInfo::kHot : 0) | (i == m_selected ? OUIStripCtrlInfo::kSelected : 0);
        painter.save();
        painter.setClipRect(cell);
        m_items[size_t(i)]->Draw(painter, cell, flags);
        painter.restore();
    }
}

void OUIStripCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollbar();
}

void OUIStripCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = HitTest(event->position().toPoint());
    if (index >= 0)
        SetCurSel(index, false, true);
}

void OUIStripCtrl::mouseMoveEvent(QMouseEvent* event)
{
    setHot(HitTest(event->position().toPoint()));
}

void OUIStripCtrl::leaveEvent(QEvent*)
{
    setHot(-1);
}

void OUIStripCtrl::scrollContentsBy(int, int)
{
    viewport()->update();
}

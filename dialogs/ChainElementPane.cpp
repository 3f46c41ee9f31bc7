/*
 * Paints one element preview, frames it while it is checked and passes left clicks to the owner's
 * handler. A click does not check the pane by itself: the state changes through SetChecked, which
 * repaints only on a real change.
 */
#include "dialogs/ChainElementPane.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>

BEGIN_MESSAGE_MAP(CChainElementPane, CDoPane)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CChainElementPane::CChainElementPane() = default;

CChainElementPane::~CChainElementPane() = default;

void CChainElementPane::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Invalidate(TRUE);
}

void CChainElementPane::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    if (!painter)
        return;
    CRect client;
    GetClientRect(&client);
    DrawObject(*painter, client);
    if (!m_checked)
        return;
    const QWidget* widget = GetWidget();
    QPen frame(widget ? widget->palette().color(QPalette::Highlight) : QColor(Qt::blue), 2);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    // The 2 pixel pen is centred on the outline, so the inset of 1 keeps the whole stroke inside
    // the client area.
    painter->drawRect(QRect(client.left + 1, client.top + 1, client.Width() - 2, client.Height() - 2));
}

void CChainElementPane::OnLButtonDown(UINT, CPoint)
{
    if (IsWindowEnabled() && m_clicked)
        m_clicked();
}

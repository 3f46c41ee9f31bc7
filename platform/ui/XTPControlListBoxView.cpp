// How a list control shows in a popup: a list whose lines its command's handler fills as the popup opens.
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/Wnd.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidgetAction>

namespace {

QListWidget* listWidgetOf(QAction* action)
{
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? qobject_cast<QListWidget*>(holder->defaultWidget()) : nullptr;
}

} // namespace

void CXTPControlListBox::SetLinesRange(int minLines, int maxLines)
{
    m_minLines = std::max(minLines, 1);
    m_maxLines = std::max(maxLines, m_minLines);
}

QAction* CXTPControlListBox::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setMouseTracking(true);
    list->setFrameShape(QFrame::NoFrame);
    // A horizontal scroll bar would take the room of a line, and a popup line is read at a glance: long lines
    // are cut with an ellipsis instead, and their tooltip holds the whole of them.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedWidth(m_width);
    QObject::connect(list, &QListWidget::itemEntered, list, [this, list](QListWidgetItem* item) {
        selectThrough(list->row(item));
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [this, list](QListWidgetItem* item) {
        selectThrough(list->row(item));
        NotifySite(CBN_XTP_EXECUTE);
        for (QWidget* up = list->parentWidget(); up; up = up->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(up)) {
                menu->close();
                break;
            }
        }
    });
    action->setDefaultWidget(list);
    return action;
}

void CXTPControlListBox::attachedTo(CXTPCommandBar& bar)
{
    auto* popup = dynamic_cast<CXTPPopupBar*>(&bar);
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu || m_popupConnected)
        return;
    m_popupConnected = true;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
        NotifySite(XTP_LBN_POPUP);
        showLines();
    });
}

void CXTPControlListBox::showLines()
{
    QListWidget* list = listWidgetOf(GetAction());
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    const QFontMetrics metrics = list->fontMetrics();
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + metrics.averageCharWidth();
    int widest = 0;
    for (const QString& line : m_lines)
        widest = std::max(widest, metrics.horizontalAdvance(line) + padding);
    // The list widens for its longest line up to twice its own width; what is longer still is cut.
    const int width = std::clamp(widest, m_width, 2 * m_width);
    list->setFixedWidth(width);
    for (int i = 0; i < GetCount(); ++i) {
        const QString& line = m_lines[i];
        auto* item = new QListWidgetItem(metrics.elidedText(line, Qt::ElideRight, width - padding), list);
        if (item->text() != line)
            item->setToolTip(line);
        item->setSelected(m_selected[size_t(i)]);
    }
    const int shown = std::clamp(GetCount(), m_minLines, m_maxLines);
    const int lineHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 2;
    list->setFixedHeight(shown * lineHeight + 2 * list->frameWidth());
}

void CXTPControlListBox::selectThrough(int row)
{
    SetSel(-1, false);
    for (int i = 0; i <= row && i < GetCount(); ++i)
        SetSel(i, true);
    if (QListWidget* list = listWidgetOf(GetAction())) {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(GetSel(i));
    }
    NotifySite(XTP_LBN_SELCHANGE);
}

/*
 * Fills a borrowed QListWidget with draggable entries and turns a press and move on one of them
 * into a drag. What an entry stands for is kept in two item data roles, a command id and, for
 * menus, a list of entry ids, so the widget itself is the only store. Attach must come first:
 * before it, or once the widget has been destroyed, adding does nothing and the getters answer
 * empty values. An event filter on the list's viewport watches the mouse and asks NewDragData for
 * the payload, which reads the roles back.
 */
#include "platform/ui/XTPCustomizeCommandsListBox.h"

#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageManager.h"

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QList>
#include <QVariant>

#include <utility>

namespace {

constexpr int kCustomizeCommandRole = Qt::UserRole + 7;
constexpr int kCustomizeMenuRole = Qt::UserRole + 8;   // a menu's entries (QList<int>)

// Starts a drag of the pressed entry once the mouse has moved far enough with the button held.
class CustomizeListDragStarter : public QObject {
public:
    explicit CustomizeListDragStarter(CXTPCustomizeCommandsListBox& list) : m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only mouse presses and moves are looked at: others (hide, destroy) also come while the list is being
        // taken down, when it is no longer whole and must not be touched.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
            return false;
        QListWidget* list = m_list.GetWidget();
        if (!list || watched != list->viewport())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            m_pressPoint = press->position().toPoint();
            // Empty space gives an invalid index, whose row is -1, so a press there or with
            // another button also disarms an earlier one. The press still goes on to the list,
            // which selects the entry.
            m_pressedRow = press->button() == Qt::LeftButton ? list->indexAt(m_pressPoint).row() : -1;
            return false;
        }
        if (event->type() != QEvent::MouseMove || m_pressedRow < 0)
            return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        // With a start distance of 10, a press at (10, 10) and a move to (14, 15) give 4 + 5 = 9
        // and no drag yet; a move to (15, 15) gives 10 and starts it.
        if (!(move->buttons() & Qt::LeftButton)
            || (move->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Disarmed before exec, which runs its own event loop until the drop, so one press starts
        // at most one drag.
        const int row = std::exchange(m_pressedRow, -1);
        auto* drag = new QDrag(list);
        drag->setMimeData(m_list.NewDragData(row));
        if (const QListWidgetItem* item = list->item(row))
            drag->setPixmap(item->icon().pixmap(16, 16));
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        return true;
    }

private:
    CXTPCustomizeCommandsListBox& m_list;
    QPoint m_pressPoint;
    int m_pressedRow = -1;
};

} // namespace

CXTPCustomizeCommandsListBox::CXTPCustomizeCommandsListBox() = default;

// m_dragStarter is declared last and so destroyed first; Qt then takes the filter off a list that
// is still alive.
CXTPCustomizeCommandsListBox::~CXTPCustomizeCommandsListBox() = default;

bool CXTPCustomizeCommandsListBox::Attach(QListWidget* list, CXTPCommandBars* bars)
{
    if (!list)
        return false;
    m_list = list;
    m_bars = bars;
    m_dragStarter = std::make_unique<CustomizeListDragStarter>(*this);
    // An item view's mouse events arrive at its viewport, not at the list. Attaching again
    // destroys the former starter, whose filter goes with it.
    list->viewport()->installEventFilter(m_dragStarter.get());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(16, 16));
    return true;
}

QListWidget* CXTPCustomizeCommandsListBox::GetWidget() const
{
    return m_list.data();
}

void CXTPCustomizeCommandsListBox::ResetContent()
{
    if (m_list)
        m_list->clear();
}

void CXTPCustomizeCommandsListBox::AddCommand(int id, const QString& caption)
{
    if (!m_list)
        return;
    auto* item = new QListWidgetItem(caption, m_list);
    item->setData(kCustomizeCommandRole, id);
    // The icon is looked up once, here; one registered later shows only after the entry is added
    // again.
    QIcon icon = m_bars && m_bars->GetImageManager() ? m_bars->GetImageManager()->GetIcon(UINT(id)) : QIcon();
    // Commands without an icon keep their names in line with the others'.
    if (icon.isNull()) {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        icon = QIcon(blank);
    }
    item->setIcon(icon);
}

void CXTPCustomizeCommandsListBox::AddMenu(const QString& caption, const std::vector<int>& entries)
{
    if (!m_list)
        return;
    auto* item = new QListWidgetItem(caption, m_list);
    item->setData(kCustomizeCommandRole, 0);
    // An empty entries list still makes a valid QVariant, so IsMenu also holds for a menu without
    // entries.
    item->setData(kCustomizeMenuRole, QVariant::fromValue(QList<int>(entries.begin(), entries.end())));
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    item->setIcon(QIcon(blank));
}

bool CXTPCustomizeCommandsListBox::IsMenu(int index) const
{
    const QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    return item && item->data(kCustomizeMenuRole).isValid();
}

QString CXTPCustomizeCommandsListBox::GetCaption(int index) const
{
    const QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    return item ? item->text() : QString();
}

int CXTPCustomizeCommandsListBox::GetCount() const
{
    return m_list ? m_list->count() : 0;
}

int CXTPCustomizeCommandsListBox::GetCommand(int index) const
{
    const QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    return item ? item->data(kCustomizeCommandRole).toInt() : 0;
}

QMimeData* CXTPCustomizeCommandsListBox::NewDragData(int index) const
{
    // Menus are tested first because GetCommand answers 0 both for them and for rows outside the
    // list. The caller owns the result; in a drag the QDrag takes it over.
    if (IsMenu(index)) {
        const QList<int> entries = m_list->item(index)->data(kCustomizeMenuRole).value<QList<int>>();
        return CXTPCommandBars::NewMenuDragData(GetCaption(index), std::vector<int>(entries.begin(), entries.end()));
    }
    const int id = GetCommand(index);
    return id > 0 ? CXTPCommandBars::NewCommandDragData(id) : nullptr;
}

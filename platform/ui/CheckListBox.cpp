/*
 * Gives a QListWidget, which it does not own, the calls of an indexed check list. Attach must come
 * first: until then, and again once the widget is destroyed, the QPointer is null and the other
 * list calls do nothing or return 0, -1 or an empty text. A user's tick travels from itemChanged
 * through the lambda to the handler, while m_settingCheck stops changes made by SetCheck on that
 * way.
 */
#include "platform/ui/CheckListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int kCheckListDataRole = Qt::UserRole + 1;

QListWidgetItem* newCheckListItem(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    // The item is not in a list yet, so setting its flags and check state raises no itemChanged.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

} // namespace

QListWidget* CCheckListBox::GetWidget() const
{
    return static_cast<QListWidget*>(m_listWidget.data());
}

CCheckListBox::~CCheckListBox()
{
    // The connected lambda holds this, and the widget may outlive this object, so the connection
    // must end here.
    if (GetWidget())
        QObject::disconnect(GetWidget(), nullptr, nullptr, nullptr);
}

bool CCheckListBox::Attach(QListWidget* list)
{
    if (!list)
        return false;
    m_listWidget = list;
    QObject::connect(list, &QListWidget::itemChanged, list, [this](QListWidgetItem* item) {
        if (m_settingCheck || !m_checkChanged)
            return;
        m_checkChanged(GetWidget()->row(item), item->checkState() == Qt::Checked);
    });
    return true;
}

void CCheckListBox::ResetContent()
{
    if (GetWidget())
        GetWidget()->clear();
}

int CCheckListBox::AddString(const QString& text)
{
    return InsertString(-1, text);
}

int CCheckListBox::InsertString(int index, const QString& text)
{
    if (!GetWidget())
        return -1;
    const QSignalBlocker blocker(GetWidget());
    // An index below 0 or past the end appends: with three entries, -1 and 7 both give 3.
    const int at = index < 0 || index > GetWidget()->count() ? GetWidget()->count() : index;
    GetWidget()->insertItem(at, newCheckListItem(text));
    return at;
}

void CCheckListBox::DeleteString(int index)
{
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (GetWidget() && index >= 0 && index < GetWidget()->count())
        delete GetWidget()->takeItem(index);
}

int CCheckListBox::GetCount() const
{
    return GetWidget() ? GetWidget()->count() : 0;
}

QString CCheckListBox::GetText(int index) const
{
    const QListWidgetItem* item = GetWidget() ? GetWidget()->item(index) : nullptr;
    return item ? item->text() : QString();
}

void CCheckListBox::SetItemData(int index, std::intptr_t data)
{
    if (QListWidgetItem* item = GetWidget() ? GetWidget()->item(index) : nullptr) {
        // Storing data raises itemChanged too, which the lambda would pass on as a tick.
        const QSignalBlocker blocker(GetWidget());
        item->setData(kCheckListDataRole, QVariant::fromValue<qlonglong>(data));
    }
}

std::intptr_t CCheckListBox::GetItemData(int index) const
{
    const QListWidgetItem* item = GetWidget() ? GetWidget()->item(index) : nullptr;
    return item ? std::intptr_t(item->data(kCheckListDataRole).toLongLong()) : 0;
}

void CCheckListBox::SetCheck(int index, int check)
{
    if (QListWidgetItem* item = GetWidget() ? GetWidget()->item(index) : nullptr) {
        m_settingCheck = true;
        item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        m_settingCheck = false;
    }
}

int CCheckListBox::GetCheck(int index) const
{
    const QListWidgetItem* item = GetWidget() ? GetWidget()->item(index) : nullptr;
    return item && item->checkState() == Qt::Checked ? 1 : 0;
}

int CCheckListBox::GetCurSel() const
{
    return GetWidget() ? GetWidget()->currentRow() : -1;
}

void CCheckListBox::SetCurSel(int index)
{
    if (GetWidget())
        GetWidget()->setCurrentRow(index);
}

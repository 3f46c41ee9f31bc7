/*
 * Keeps an ordered trail of owned items and paints it as one line of text. The methods that add,
 * replace or set items keep null out of the trail, so drawing and data changes use the entries
 * unchecked. A change that can alter the drawn text ends in update(), and paintEvent then builds
 * the whole line again from the current items.
 */
#include "platform/ui/Breadcrumb.h"

#include <QPainter>

namespace OrvexUiGdi {

CBreadcrumb::CBreadcrumb(const QString& separator, QWidget* parent) : OUIControl(parent), m_separator(separator) {}

int CBreadcrumb::AddItem(const QString& text, int kind, quintptr data)
{
    return AddItem(std::make_unique<CBreadcrumbItem>(text, kind, data));
}

int CBreadcrumb::AddItem(std::unique_ptr<CBreadcrumbItem> item)
{
    if (!item)
        return -1;
    m_items.push_back(std::move(item));
    update();
    return GetItemCount() - 1;
}

void CBreadcrumb::ReplaceItem(int index, std::unique_ptr<CBreadcrumbItem> item)
{
    if (!item || index < 0 || index >= GetItemCount())
        return;
    m_items[static_cast<size_t>(index)] = std::move(item);
    update();
}

void CBreadcrumb::RemoveAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_items.erase(m_items.begin() + index);
    update();
}

// With four items, RemoveFrom(1) leaves item 0 alone. On an empty trail index 0 is already out of
// range, so RemoveAll changes nothing.
void CBreadcrumb::RemoveFrom(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_items.erase(m_items.begin() + index, m_items.end());
    update();
}

// The trail still owns the item, so the pointer lasts only until that item is replaced or removed.
const CBreadcrumb::Item* CBreadcrumb::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

void CBreadcrumb::SetItemData(int index, quintptr data)
{
    // No repaint is asked for, as data is not part of the drawn text.
    if (index >= 0 && index < GetItemCount())
        m_items[static_cast<size_t>(index)]->data = data;
}

void CBreadcrumb::SetItems(Items items)
{
    std::erase(items, nullptr);
    m_items = std::move(items);
    update();
}

CBreadcrumb::Items CBreadcrumb::CloneAll(const Items& items)
{
    Items copies;
    copies.reserve(items.size());
    for (const std::unique_ptr<CBreadcrumbItem>& item : items) {
        if (item)
            copies.push_back(item->Clone());
    }
    return copies;
}

QString CBreadcrumb::GetTrailText() const
{
    QStringList texts;
    for (const std::unique_ptr<CBreadcrumbItem>& item : m_items)
        texts << item->text;
    return texts.join(QLatin1Char(' ') + m_separator + QLatin1Char(' '));
}

void CBreadcrumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, GetTrailText());
}

} // namespace OrvexUiGdi

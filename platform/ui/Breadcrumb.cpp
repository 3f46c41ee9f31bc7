#include "platform/ui/Breadcrumb.h"

#include <QPainter>

namespace OrvexUiGdi {

CBreadcrumb::CBreadcrumb(const QString& separator, QWidget* parent) : OUIControl(parent), m_separator(separator) {}

int CBreadcrumb::AddItem(const QString& text, int kind, quintptr data)
{
    m_items.push_back({text, kind, data});
    update();
    return GetItemCount() - 1;
}

void CBreadcrumb::RemoveFrom(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_items.erase(m_items.begin() + index, m_items.end());
    update();
}

const CBreadcrumb::Item* CBreadcrumb::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

void CBreadcrumb::SetItems(std::vector<Item> items)
{
    m_items = std::move(items);
    update();
}

QString CBreadcrumb::GetTrailText() const
{
    QStringList texts;
    for (const Item& item : m_items)
        texts << item.text;
    return texts.join(QLatin1Char(' ') + m_separator + QLatin1Char(' '));
}

void CBreadcrumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, GetTrailText());
}

} // namespace OrvexUiGdi

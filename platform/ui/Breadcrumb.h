#pragma once
// CBreadcrumb: a trail of places the user went through, root first, each with its text, a kind and a value of
// the owner's. The window draws the trail with its separator between the items; an owner may keep it hidden and
// use it only to remember the trail.
#include "platform/ui/OUIControl.h"

#include <QString>

#include <vector>

namespace OrvexUiGdi {

class CBreadcrumb : public OUIControl {
public:
    struct Item {
        QString text;
        int kind = 0;
        quintptr data = 0;
    };

    explicit CBreadcrumb(const QString& separator = QStringLiteral(">"), QWidget* parent = nullptr);

    // Appends an item; its index.
    int AddItem(const QString& text, int kind, quintptr data = 0);
    // Removes the item at index and every item after it.
    void RemoveFrom(int index);
    void RemoveAll() { RemoveFrom(0); }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The item at index; null outside the trail.
    const Item* GetItem(int index) const;
    const Item* GetLastItem() const { return GetItem(GetItemCount() - 1); }
    const std::vector<Item>& GetItems() const { return m_items; }
    void SetItems(std::vector<Item> items);
    // The items' texts joined by the separator with a blank each side.
    QString GetTrailText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_separator;
    std::vector<Item> m_items;
};

} // namespace OrvexUiGdi

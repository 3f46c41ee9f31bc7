#pragma once
// CBreadcrumb: a trail of places the user went through, root first, each with its text, a kind and a value of
// the owner's. The window draws the trail with its separator between the items; an owner may keep it hidden and
// use it only to remember the trail. Owners may derive items that remember more of their place: the trail keeps
// each item as it was given and copies it through Clone.
#include "platform/ui/OUIControl.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace OrvexUiGdi {

class CBreadcrumbItem {
public:
    CBreadcrumbItem(QString caption, int itemKind, quintptr value = 0, QImage image = QImage())
        : text(std::move(caption)), kind(itemKind), data(value), picture(std::move(image))
    {
    }
    CBreadcrumbItem(const CBreadcrumbItem&) = default;
    CBreadcrumbItem& operator=(const CBreadcrumbItem&) = delete;
    virtual ~CBreadcrumbItem() = default;

    // A copy of the whole item, of its own class.
    virtual std::unique_ptr<CBreadcrumbItem> Clone() const { return std::make_unique<CBreadcrumbItem>(*this); }

    QString text;
    int kind = 0;
    quintptr data = 0;
    QImage picture;
};

class CBreadcrumb : public OUIControl {
public:
    using Item = CBreadcrumbItem;
    using Items = std::vector<std::unique_ptr<CBreadcrumbItem>>;

    explicit CBreadcrumb(const QString& separator = QStringLiteral(">"), QWidget* parent = nullptr);

    // Appends an item; its index.
    int AddItem(const QString& text, int kind, quintptr data = 0);
    int AddItem(std::unique_ptr<CBreadcrumbItem> item);
    // Puts item in the place of the one at index (nothing outside the trail).
    void ReplaceItem(int index, std::unique_ptr<CBreadcrumbItem> item);
    // Removes the item at index alone.
    void RemoveAt(int index);
    // Removes the item at index and every item after it.
    void RemoveFrom(int index);
    void RemoveAll() { RemoveFrom(0); }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The item at index; null outside the trail.
    const Item* GetItem(int index) const;
    const Item* GetLastItem() const { return GetItem(GetItemCount() - 1); }
    // Sets the owner's value of the item at index.
    void SetItemData(int index, quintptr data);
    // Copies of the items, to keep or change and give back with SetItems.
    Items CloneItems() const { return CloneAll(m_items); }
    void SetItems(Items items);
    static Items CloneAll(const Items& items);
    // The items' texts joined by the separator with a blank each side.
    QString GetTrailText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_separator;
    Items m_items;
};

} // namespace OrvexUiGdi

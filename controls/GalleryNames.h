#pragma once
// CGalleryNames: the clip-art galleries the installation lists under "GalleryCDName": each value's name, the
// text before its first ";" and the type letter after it ('D' or 'G'; other values are skipped). 'D' galleries
// come first, then by name; with none listed, one "Default Gallery" with an empty name stands in.
#include <QChar>
#include <QString>

#include <vector>

class OCRegistry;

class CGalleryNames {
public:
    static constexpr const char* kKey = "GalleryCDName";

    struct Item {
        QString name;
        QString text;
        QChar type;
        bool operator==(const Item&) const = default;
    };

    // Reads the list from settings (none: the default gallery alone).
    void Load(const OCRegistry* settings);
    const std::vector<Item>& GetItems() const { return m_items; }
    int GetCount() const { return int(m_items.size()); }

private:
    std::vector<Item> m_items;
};

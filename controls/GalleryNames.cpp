/*
 * Reads the gallery list from the settings, drops malformed values and sorts the rest, so that at
 * least one entry is there after a Load.
 */
#include "controls/GalleryNames.h"

#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr unsigned kDefaultGallery = 422;
} // namespace

void CGalleryNames::Load(const OCRegistry* settings)
{
    m_items.clear();
    QStringList names;
    if (settings)
        settings->GetValueNameList(QLatin1String(kKey), names);
    for (const QString& name : names) {
        QString value;
        if (!settings->Get(QLatin1String(kKey), name, value))
            continue;
        const qsizetype separator = value.indexOf(QLatin1Char(';'));
        // A character must follow the separator: "Clips;" is skipped, while "Clips;Gx" gives the
        // text "Clips" and the type G.
        if (separator < 0 || separator + 1 >= value.size())
            continue;
        const QChar type = value.at(separator + 1);
        if (type != QLatin1Char('D') && type != QLatin1Char('G'))
            continue;
        m_items.push_back({name, value.left(separator), type});
    }
    // Reached also when values were listed but each of them was skipped.
    if (m_items.empty()) {
        m_items.push_back({QString(), LoadResString(kDefaultGallery), QLatin1Char('D')});
        return;
    }
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.type != b.type)
            return a.type == QLatin1Char('D');
        // QString compares by character code, so "Zoo" comes before "art".
        return a.name < b.name;
    });
}

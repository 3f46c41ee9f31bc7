#include "app/CommandIcons.h"

#include "app/CommandIconTable.h"
#include "document/ImageManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPImageManager.h"

#include <QHash>

namespace {

constexpr int kCommandIconSides[] = {16, 18, 24};

void ReportCommandIcon(const QString& text) { OCAssertFailed(__FILE__, __LINE__, text.toUtf8().constData()); }

} // namespace

int LoadCommandIcons(ImageManager& store, const CommandIconDef* rows, int count, CXTPImageManager& icons)
{
    // One pass over the archive, so that the lookups below are hash probes that ignore letter case.
    QHash<QString, QString> entries;
    if (!OC_VERIFY(store.IndexEntries(entries)))
        return 0;
    int loaded = 0;
    for (int i = 0; i < count && rows; ++i) {
        const CommandIconDef& row = rows[i];
        for (const int side : kCommandIconSides) {
            const QString path = QStringLiteral("Icons/%1x%1/").arg(side) + QString::fromUtf8(row.file);
            const auto found = entries.constFind(path.toUpper());
            if (found == entries.constEnd())
                continue;
            QByteArray bytes;
            if (!store.ExtractEntry(found.value(), bytes)) {
                ReportCommandIcon(QStringLiteral("Failed to extract: '%1'!").arg(path));
                continue;
            }
            const UINT id = UINT(row.id);
            if (!icons.SetIcons(bytes, &id, 1, CSize(side, side), row.state)) {
                ReportCommandIcon(QStringLiteral("Failed to load: '%1'!  Check the size is correct. Expected: %2x%2.")
                                      .arg(path)
                                      .arg(side));
                continue;
            }
            ++loaded;
            const CXTPImageManagerIconSet* set = icons.GetIconSet(id);
            const CXTPImageManagerIcon* icon = set ? set->GetIcon(side, false) : nullptr;
            if (!icon || icon->GetWidth() != side || icon->GetHeight() != side) {
                ReportCommandIcon(QStringLiteral("Incorrect size: '%1'!  Expected: %2x%2.  Actual: %3x%4.")
                                      .arg(path)
                                      .arg(side)
                                      .arg(icon ? icon->GetWidth() : 0)
                                      .arg(icon ? icon->GetHeight() : 0));
            }
        }
    }
    return loaded;
}

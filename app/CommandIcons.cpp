#include "app/CommandIcons.h"

#include "app/CommandIconTable.h"
#include "document/ImageManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPImageManager.h"

#include <QHash>

#include <vector>

namespace {

constexpr int kCommandIconSides[] = {16, 18, 24};

void ReportCommandIcon(const QString& text) { OCAssertFailed(__FILE__, __LINE__, text.toUtf8().constData()); }

} // namespace

namespace {

// One icon file of one command at one side, as read from the archive.
struct CommandIconFile {
    QString path;
    UINT id = 0;
    int side = 0;
    int state = 0;
    QByteArray bytes;
};

// The files of the table that the archive holds, read in one pass (the archive reads one entry at a time).
std::vector<CommandIconFile> ReadCommandIconFiles(ImageManager& store, const CommandIconDef* rows, int count)
{
    std::vector<CommandIconFile> files;
    // One pass over the archive's index, so that the lookups below are hash probes that ignore letter case.
    QHash<QString, QString> entries;
    if (!OC_VERIFY(store.IndexEntries(entries)))
        return files;
    for (int i = 0; i < count && rows; ++i) {
        for (const int side : kCommandIconSides) {
            CommandIconFile file{QStringLiteral("Icons/%1x%1/").arg(side) + QString::fromUtf8(rows[i].file),
                                 UINT(rows[i].id), side, rows[i].state, {}};
            const auto found = entries.constFind(file.path.toUpper());
            if (found == entries.constEnd())
                continue;
            if (!store.ExtractEntry(found.value(), file.bytes)) {
                ReportCommandIcon(QStringLiteral("Failed to extract: '%1'!").arg(file.path));
                continue;
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

void CheckCommandIconSize(const CommandIconFile& file, const CXTPImageManager& icons)
{
    const CXTPImageManagerIconSet* set = icons.GetIconSet(file.id);
    const CXTPImageManagerIcon* icon = set ? set->GetIcon(file.side, false) : nullptr;
    if (icon && icon->GetWidth() == file.side && icon->GetHeight() == file.side)
        return;
    ReportCommandIcon(QStringLiteral("Incorrect size: '%1'!  Expected: %2x%2.  Actual: %3x%4.")
                          .arg(file.path)
                          .arg(file.side)
                          .arg(icon ? icon->GetWidth() : 0)
                          .arg(icon ? icon->GetHeight() : 0));
}

} // namespace

int LoadCommandIcons(ImageManager& store, const CommandIconDef* rows, int count, CXTPImageManager& icons)
{
    // Some fifteen hundred small pictures: registered as read, each decoded when first drawn.
    const std::vector<CommandIconFile> files = ReadCommandIconFiles(store, rows, count);
    int loaded = 0;
    for (const CommandIconFile& file : files) {
        if (!icons.SetIcons(file.bytes, &file.id, 1, CSize(file.side, file.side), file.state)) {
            ReportCommandIcon(QStringLiteral("Failed to load: '%1'!  Check the size is correct. Expected: %2x%2.")
                                  .arg(file.path)
                                  .arg(file.side));
            continue;
        }
        ++loaded;
        CheckCommandIconSize(file, icons);
    }
    return loaded;
}

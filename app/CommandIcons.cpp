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

// One icon file of one command at one side, as the archive's index names it.
struct CommandIconFile {
    QString path;
    QString entry;
    UINT id = 0;
    int side = 0;
    int state = 0;
};

// The files of the table that the archive holds, by one pass over its index; nothing is extracted yet.
std::vector<CommandIconFile> FindCommandIconFiles(const ImageManager& store, const CommandIconDef* rows, int count)
{
    std::vector<CommandIconFile> files;
    // Hash probes that ignore letter case.
    QHash<QString, QString> entries;
    if (!OC_VERIFY(store.IndexEntries(entries)))
        return files;
    for (int i = 0; i < count && rows; ++i) {
        for (const int side : kCommandIconSides) {
            CommandIconFile file{QStringLiteral("Icons/%1x%1/").arg(side) + QString::fromUtf8(rows[i].file), {},
                                 UINT(rows[i].id), side, rows[i].state};
            const auto found = entries.constFind(file.path.toUpper());
            if (found == entries.constEnd())
                continue;
            file.entry = found.value();
            files.push_back(std::move(file));
        }
    }
    return files;
}

// The file's bytes from the archive, checked as a picture of its side; the failures are reported, and a file that
// is no picture gives no bytes.
QByteArray UnpackCommandIcon(ImageManager& store, const CommandIconFile& file)
{
    QByteArray bytes;
    if (!store.ExtractEntry(file.entry, bytes)) {
        ReportCommandIcon(QStringLiteral("Failed to extract: '%1'!").arg(file.path));
        return {};
    }
    const QSize size = CXTPImageManager::ReadIconSize(bytes);
    if (size.isEmpty()) {
        ReportCommandIcon(QStringLiteral("Failed to load: '%1'!  Check the size is correct. Expected: %2x%2.")
                              .arg(file.path)
                              .arg(file.side));
        return {};
    }
    if (size != QSize(file.side, file.side)) {
        ReportCommandIcon(QStringLiteral("Incorrect size: '%1'!  Expected: %2x%2.  Actual: %3x%4.")
                              .arg(file.path)
                              .arg(file.side)
                              .arg(size.width())
                              .arg(size.height()));
    }
    return bytes;
}

} // namespace

int LoadCommandIcons(ImageManager& store, const CommandIconDef* rows, int count, CXTPImageManager& icons)
{
    // Some fifteen hundred small pictures, of which a session shows few: each is registered by its entry's name,
    // extracted and checked when first measured or drawn, and decoded when first drawn.
    int registered = 0;
    for (CommandIconFile& file : FindCommandIconFiles(store, rows, count)) {
        const UINT id = file.id;
        const CSize size(file.side, file.side);
        const int state = file.state;
        auto unpack = [&store, file = std::move(file)] { return UnpackCommandIcon(store, file); };
        if (icons.SetIcons(std::move(unpack), &id, 1, size, state))
            ++registered;
    }
    return registered;
}

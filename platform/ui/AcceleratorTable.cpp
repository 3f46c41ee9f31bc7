/*
 * Turns accelerator text into tables of key entries and hands them out as handles that stay valid
 * while the process runs. LoadAccelerators looks in a cache by resource id; on a miss it fetches
 * the text, from a replacement if one is set and otherwise from the built-in resource, and parses
 * it. Replacements and cached tables share one mutex, which is released while text is read and
 * parsed. Setting a replacement takes the cached table out of use, so the next load sees the new
 * text.
 */
#include "platform/ui/AcceleratorTable.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/VirtualKeys.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

// An HACCEL is the address of one of these heap objects, so a table may change owner but must not
// be moved or freed.
struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

struct LoadedAcceleratorTables {
    std::mutex lock;
    std::map<UINT, QString> replacements;                    // guarded by lock
    std::map<UINT, std::unique_ptr<HACCEL__>> tables;        // guarded by lock; never freed
};

// A function-local static is built on first use, and C++ makes that first use safe across threads.
LoadedAcceleratorTables& loadedAcceleratorTables()
{
    static LoadedAcceleratorTables tables;
    return tables;
}

// Gives no value if any part is unknown, so a misspelt flag rejects the entry. "SHIFT+CONTROL"
// gives 0x04 | 0x08 = 0x0C.
std::optional<BYTE> parseAcceleratorFlags(const QString& text)
{
    if (text == QLatin1String("-"))
        return BYTE(0);
    static const QHash<QString, BYTE> kNames = {{QStringLiteral("VIRTKEY"), FVIRTKEY},
                                                {QStringLiteral("SHIFT"), FSHIFT},
                                                {QStringLiteral("CONTROL"), FCONTROL},
                                                {QStringLiteral("ALT"), FALT}};
    BYTE flags = 0;
    for (const QString& part : text.split(u'+')) {
        const auto found = kNames.constFind(part.trimmed());
        if (found == kNames.cend())
            return std::nullopt;
        flags |= found.value();
    }
    return flags;
}

// The replacement is returned as a copy, so the caller can parse it after the lock is gone.
std::optional<QString> acceleratorResourceText(UINT resId)
{
    {
        LoadedAcceleratorTables& loaded = loadedAcceleratorTables();
        const std::lock_guard guard(loaded.lock);
        if (const auto found = loaded.replacements.find(resId); found != loaded.replacements.end())
            return found->second;
    }
    QFile file(AcceleratorResourcePath(resId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::optional<std::vector<ACCEL>> ParseAcceleratorText(const QString& text)
{
    std::vector<ACCEL> entries;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty parts are skipped, so several tabs in a row separate fields like one.
        const QStringList fields = line.split(u'\t', Qt::SkipEmptyParts);
        if (fields.size() != 3)
            return std::nullopt;
        const auto flags = parseAcceleratorFlags(fields[0]);
        if (!flags)
            return std::nullopt;
        // Without VIRTKEY the key must be exactly one character, whose code is taken: "a" gives
        // 97. Longer text gives 0, which is rejected below.
        const UINT key = (*flags & FVIRTKEY) ? ParseVirtualKeyName(fields[1])
                                             : (fields[1].size() == 1 ? fields[1].at(0).unicode() : 0U);
        bool ok = false;
        const uint command = fields[2].toUInt(&ok);
        if (key == 0 || !ok || command == 0 || command > 0xFFFF)
            return std::nullopt;
        entries.push_back(ACCEL{*flags, WORD(key), WORD(command)});
    }
    return entries;
}

QString AcceleratorResourcePath(UINT resId) { return QStringLiteral(":/mivora/accelerators/%1.acc").arg(resId); }

void SetAcceleratorResourceText(UINT resId, const QString& text)
{
    LoadedAcceleratorTables& loaded = loadedAcceleratorTables();
    const std::lock_guard guard(loaded.lock);
    if (text.isEmpty())
        loaded.replacements.erase(resId);
    else
        loaded.replacements[resId] = text;
    // A replaced resource is read again at its next load; the old table stays valid for those holding it.
    if (auto found = loaded.tables.find(resId); found != loaded.tables.end()) {
        // Moving the pointer changes the owner but not the table's address. This list is touched
        // only under the lock taken above.
        static std::vector<std::unique_ptr<HACCEL__>> retired;
        retired.push_back(std::move(found->second));
        loaded.tables.erase(found);
    }
}

HACCEL LoadAccelerators(UINT resId)
{
    LoadedAcceleratorTables& loaded = loadedAcceleratorTables();
    {
        const std::lock_guard guard(loaded.lock);
        if (const auto found = loaded.tables.find(resId); found != loaded.tables.end())
            return found->second.get();
    }
    // The lock must be free here, because acceleratorResourceText takes the same mutex and a
    // std::mutex cannot be locked twice by one thread.
    const std::optional<QString> text = acceleratorResourceText(resId);
    if (!text)
        return nullptr;
    std::optional<std::vector<ACCEL>> entries = ParseAcceleratorText(*text);
    if (!OC_VERIFY(entries.has_value()))
        return nullptr;
    auto table = std::make_unique<HACCEL__>();
    table->entries = std::move(*entries);
    const std::lock_guard guard(loaded.lock);
    // Another thread may have stored this table since the first lookup. Its table is then kept and
    // the new one dropped, so both callers get the same handle.
    auto& slot = loaded.tables[resId];
    if (!slot)
        slot = std::move(table);
    return slot.get();
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count)
{
    if (!table)
        return 0;
    const int size = int(table->entries.size());
    if (!entries)
        return size;
    // A negative count copies nothing, and one beyond the table is cut to its size.
    const int copied = std::clamp(count, 0, size);
    std::copy_n(table->entries.begin(), copied, entries);
    return copied;
}

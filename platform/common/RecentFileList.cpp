#include "platform/common/RecentFileList.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/Verify.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QLatin1String kRecentListEllipsis("/...");

// The absolute, cleaned form of a path; "" for an empty one.
QString RecentListFullPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The longest form of path that fits in maxLength characters: all of it, or the root, "..." and as many of the
// last folders as fit before the file name, or the file name alone (when atLeastName), or nothing.
QString AbbreviateRecentName(const QString& path, int maxLength, bool atLeastName)
{
    if (path.size() <= maxLength)
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = path.mid(slash + 1);
    if (maxLength < fileName.size())
        return atLeastName ? fileName : QString();
    if (slash <= 0 || maxLength < kRecentListEllipsis.size() + 1 + fileName.size())
        return fileName;
    // Drop leading folders until "/..." followed by the rest fits; the rest always starts at a "/".
    qsizetype from = 0;
    while (kRecentListEllipsis.size() + (path.size() - from) > maxLength)
        from = path.indexOf(QLatin1Char('/'), from + 1);
    return kRecentListEllipsis + path.mid(from);
}

// The menu number of an entry with its mnemonic: "&1 " to "&9 ", "1&0 ", then plain numbers.
QString RecentMenuNumber(int number)
{
    if (number < 10)
        return QStringLiteral("&%1 ").arg(number);
    if (number == 10)
        return QStringLiteral("1&0 ");
    return QStringLiteral("%1 ").arg(number);
}

OCRegistry* RecentListSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CRecentFileList::CRecentFileList(int start, const QString& section, const QString& entryFormat, int size,
                                 int maxDisplayLength)
    : m_start(start),
      m_section(section),
      m_entryFormat(entryFormat),
      m_maxDisplayLength(maxDisplayLength)
{
    OC_VERIFY(size >= 0 && size <= kMaxSize);
    OC_VERIFY(entryFormat.contains(QLatin1String("%d")));
    m_names.resize(static_cast<size_t>(std::clamp(size, 0, kMaxSize)));
}

CRecentFileList::~CRecentFileList() = default;

const QString& CRecentFileList::operator[](int index) const
{
    static const QString kNone;
    if (!OC_VERIFY(index >= 0 && index < GetSize()))
        return kNone;
    return m_names[static_cast<size_t>(index)];
}

void CRecentFileList::Add(const QString& path)
{
    const QString full = RecentListFullPath(path);
    if (full.isEmpty() || m_names.empty())
        return;
    // The slot that frees up: the entry's own when the file is listed, else the last (the oldest drops off).
    auto freed = std::find_if(m_names.begin(), m_names.end(),
                              [&](const QString& entry) { return !entry.isEmpty() && IsSameFile(entry, full); });
    if (freed == m_names.end())
        freed = m_names.end() - 1;
    std::move_backward(m_names.begin(), freed, freed + 1);
    m_names.front() = full;
}

void CRecentFileList::Remove(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetSize()))
        return;
    m_names.erase(m_names.begin() + index);
    m_names.emplace_back();
}

void CRecentFileList::ReadList()
{
    std::vector<QString> kept;
    const OCRegistry* settings = RecentListSettings();
    for (int number = 1; settings && number <= GetSize(); ++number) {
        QString stored;
        if (!settings->Get(m_section, entryName(number), stored) || !QDir::isAbsolutePath(stored))
            continue;
        const QString full = RecentListFullPath(stored);
        const bool listed = std::any_of(kept.begin(), kept.end(),
                                        [&](const QString& entry) { return IsSameFile(entry, full); });
        if (!listed)
            kept.push_back(full);
    }
    kept.resize(m_names.size());
    m_names = std::move(kept);
}

void CRecentFileList::WriteList() const
{
    OCRegistry* settings = RecentListSettings();
    if (!settings)
        return;
    OCRegistryBatch batch(settings);
    settings->DeleteKey(m_section);
    for (int index = 0; index < GetSize() && !m_names[static_cast<size_t>(index)].isEmpty(); ++index)
        settings->Set(m_section, entryName(index + 1), m_names[static_cast<size_t>(index)]);
}

bool CRecentFileList::GetDisplayName(QString& name, int index, const QString& currentFolder, bool atLeastName) const
{
    const QString& path = (*this)[index];
    if (path.isEmpty())
        return false;
    QString shown = path;
    const QFileInfo file(path);
    if (!currentFolder.isEmpty() && file.absolutePath() == RecentListFullPath(currentFolder))
        shown = file.fileName();
    name = AbbreviateRecentName(shown, m_maxDisplayLength, atLeastName);
    return true;
}

std::vector<CRecentFileList::MenuEntry> CRecentFileList::GetMenuEntries(const QString& currentFolder) const
{
    std::vector<MenuEntry> entries;
    QString name;
    for (int index = 0; index < GetSize() && GetDisplayName(name, index, currentFolder); ++index) {
        // A "&" in a file name is shown, not taken as the item's mnemonic.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        const int number = (index + m_start) % kMaxSize + 1;
        entries.push_back({kFirstCommandId + static_cast<unsigned>(index), RecentMenuNumber(number) + name});
    }
    return entries;
}

bool CRecentFileList::IsSameFile(const QString& entry, const QString& path)
{
    return OCFileName(entry).IsSameFileAs(path);
}

QString CRecentFileList::entryName(int number) const
{
    QString name = m_entryFormat;
    const qsizetype at = name.indexOf(QLatin1String("%d"));
    return at < 0 ? name + QString::number(number) : name.replace(at, 2, QString::number(number));
}

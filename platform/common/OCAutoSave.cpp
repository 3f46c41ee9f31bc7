/*
 * Writes a document's backup copy on a timer and hands the copies left by ended instances back to
 * a caller. Changes of folder, interval or enabling go through restartTimer, which runs the timer
 * only when all three allow it; a timeout goes through OnTimer to runBackup. The attached command
 * has to take its path from GetBackupName, since a round without a chosen name writes no side
 * file. Two process-wide counters number the copies and mark that LoadBackup is at work.
 */
#include "platform/common/OCAutoSave.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCPrivateFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

const QLatin1String kAutoSaveFolderEnd(" AutoSaves");
const QLatin1String kSideFileEnd(".origin");
const QLatin1String kCopyPattern("*.mivo");
// A side file holds two short strings; anything larger is not ours.
constexpr qint64 kLargestSideFile = 64 * 1024;

// A count rather than a flag, so that nested or overlapping calls of LoadBackup keep IsLoading
// true until the last one ends.
std::atomic<int> g_autoSaveLoading {0};
std::atomic<int> g_autoSaveNames {0};

struct AutoSaveLoadingScope {
    AutoSaveLoadingScope() { ++g_autoSaveLoading; }
    ~AutoSaveLoadingScope() { --g_autoSaveLoading; }
    AutoSaveLoadingScope(const AutoSaveLoadingScope&) = delete;
    AutoSaveLoadingScope& operator=(const AutoSaveLoadingScope&) = delete;
};

bool writeAutoSaveSideFile(const QString& copy, const OCAutoSave::Original& original)
{
    QJsonObject object;
    object.insert(QStringLiteral("path"), original.path);
    object.insert(QStringLiteral("title"), original.title);
    return OCFileName::Save(OCAutoSave::SideFileOf(copy), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A copy without a readable side file still comes back, untitled.
OCAutoSave::Original readAutoSaveSideFile(const QString& copy)
{
    QFile file(OCAutoSave::SideFileOf(copy));
    // A missing file has size 0 and fails at open; text that is not a JSON object gives an empty
    // object and so two empty strings.
    if (file.size() > kLargestSideFile || !file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    return {object.value(QStringLiteral("path")).toString(), object.value(QStringLiteral("title")).toString()};
}

void deleteAutoSaveCopy(const QString& copy)
{
    QFile::remove(copy);
    QFile::remove(OCAutoSave::SideFileOf(copy));
}

// The auto-save folders inside one instance's private folder.
QStringList autoSaveFoldersOf(const QString& instance)
{
    QStringList folders;
    // An empty path would make QDir look in the current directory, and DeleteAllAutoSaves would
    // delete folders there.
    if (instance.isEmpty())
        return folders;
    const QDir dir(instance);
    for (const QString& name : dir.entryList({QLatin1Char('*') + kAutoSaveFolderEnd}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders << dir.filePath(name) + QLatin1Char('/');
    return folders;
}

} // namespace

OCAutoSave::OCAutoSave() = default;

OCAutoSave::~OCAutoSave() = default;

void OCAutoSave::Attach(BackupCommand backup, OriginalQuery original)
{
    m_backup = std::move(backup);
    m_original = std::move(original);
}

void OCAutoSave::SetFolder(const QString& folder)
{
    m_folder = folder.isEmpty() ? QString() : OCFileName::AddBackslash(folder);
    restartTimer();
}

void OCAutoSave::SetInterval(int milliseconds)
{
    // Negative values become 0, which restartTimer takes as off.
    const int interval = std::max(milliseconds, 0);
    if (interval == m_interval)
        return;   // pressing OK on the Options without a change does not push the next copy further away
    m_interval = interval;
    restartTimer();
}

void OCAutoSave::EnableAutoSave(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    restartTimer();
}

void OCAutoSave::Resume()
{
    // Stops at zero, so a Resume without its Pause cannot cancel a later Pause.
    if (m_paused > 0)
        --m_paused;
}

bool OCAutoSave::IsRunning() const
{
    return m_timer && m_timer->isActive();
}

void OCAutoSave::restartTimer()
{
    if (!m_enabled || m_interval <= 0 || m_folder.isEmpty()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { OnTimer(); });
    }
    // Starting a running timer begins the interval again, so a new folder or interval counts from
    // now.
    m_timer->start(m_interval);
}

void OCAutoSave::OnTimer()
{
    if (!m_enabled || IsPaused() || !m_modified)
        return;
    runBackup();
}

void OCAutoSave::ForceSaveNow()
{
    // Skips the tests of OnTimer, so it writes even when disabled, paused or unmodified; those of
    // runBackup still hold.
    runBackup();
}

void OCAutoSave::runBackup()
{
    // A save that runs the event loop (its progress bar) must not start a second copy inside itself.
    if (m_saving || !m_backup || m_folder.isEmpty())
        return;
    const QScopedValueRollback<bool> saving(m_saving, true);
    if (!m_backup() || m_name.isEmpty())
        return;
    // Only a copy the document wrote is ours to describe and, later, to delete.
    m_copyWritten = true;
    writeAutoSaveSideFile(m_folder + m_name, m_original ? m_original() : Original {});
}

QString OCAutoSave::GetBackupName()
{
    if (m_folder.isEmpty())
        return QString();
    // Chosen once and then kept, so later rounds name the same file. The number is padded to three
    // digits: AutoSave001.mivo, AutoSave012.mivo, and AutoSave1000.mivo once three no longer
    // suffice.
    if (m_name.isEmpty())
        m_name = QStringLiteral("AutoSave%1.mivo").arg(++g_autoSaveNames, 3, 10, QLatin1Char('0'));
    return m_folder + m_name;
}

void OCAutoSave::DeleteAutoSave()
{
    if (!m_copyWritten || m_folder.isEmpty() || m_name.isEmpty())
        return;
    m_copyWritten = false;
    deleteAutoSaveCopy(m_folder + m_name);
}

QString OCAutoSave::SideFileOf(const QString& copy)
{
    return copy + kSideFileEnd;
}

bool OCAutoSave::IsLoading()
{
    return g_autoSaveLoading.load() > 0;
}

void OCAutoSave::DeleteAllAutoSaves()
{
    for (const QString& folder : autoSaveFoldersOf(OCPrivateFolders::Instance()))
        OCFileName::DeleteDirectory(folder);
}

bool OCAutoSave::LoadBackup(int, const BackupOpener& open)
{
    if (!open)
        return false;
    const AutoSaveLoadingScope loading;
    bool opened = false;
    for (const QString& instance : OCPrivateFolders::DeadInstances()) {
        // One copy that fails to open keeps the whole instance folder; copies that did open are
        // deleted one by one, so the next start does not bring them back twice.
        bool keep = false;
        for (const QString& folder : autoSaveFoldersOf(instance)) {
            // The pattern matches AutoSave001.mivo but not AutoSave001.mivo.origin, so side files
            // are not opened as copies.
            for (const QString& copy : OCFileName::GetFilePaths(folder + kCopyPattern)) {
                if (!open(copy, readAutoSaveSideFile(copy))) {
                    keep = true;   // nothing the user had is lost: the next start tries again
                    continue;
                }
                opened = true;
                deleteAutoSaveCopy(copy);
            }
        }
        if (!keep)
            OCPrivateFolders::RemoveDeadInstance(instance);
    }
    return opened;
}

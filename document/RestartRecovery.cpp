/*
 * Carries open projects over a session end and brings back autosaved ones. SaveRestartData writes
 * three numbered values per project (path, copy, title) and then closes the documents;
 * RestoreRestartData reads them back in the same numbering, reopens each project from its copy or
 * its own file, and deletes the record. An empty copy value is the sign that the project's own
 * file is enough. RestoreAutoSaveBackups works without that record: OCAutoSave supplies the copies
 * and a callback here opens them.
 */
#include "document/RestartRecovery.h"

#include "document/ProjectFile.h"
#include "document/RestartDocumentHost.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/Verify.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

const QString kRestartKey = QStringLiteral("Restart data");

// The number has at least two digits: "file%02dn" with 3 gives "file03n", with 100 "file100n".
QString ValueName(const char* format, int n)
{
    return QString::asprintf(format, n);
}

OCRegistry* UserSettings(OCRegistry* registry)
{
    return registry ? registry : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Only copies this program made may be deleted: a settings value never names another file to remove.
bool IsOurCopy(const QString& path)
{
    const QString folder = RestartCopyFolder();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo file(path);
    // Canonical paths resolve links and "..", so a path that only looks as if it lay in the folder
    // fails the comparison. The file must lie directly in the folder, not in a subfolder.
    return file.isFile() && file.canonicalPath() + QLatin1Char('/') == QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
}

struct Record {
    QString path;
    QString copy;
    QString title;
};

bool ReadRecord(OCRegistry& registry, int n, Record& record)
{
    // All three values must be readable; the first number for which one is not ends the loop in
    // RestoreRestartData.
    return registry.Get(kRestartKey, ValueName("file%02do", n), record.path) &&
           registry.Get(kRestartKey, ValueName("file%02dn", n), record.copy) &&
           registry.Get(kRestartKey, ValueName("file%02dt", n), record.title);
}

void RestoreFromCopy(RestartDocumentHost& host, const Record& record, bool& result)
{
    RestartDocument* document = nullptr;
    {
        // The scope covers the opening alone and ends before the document's name and title are
        // changed.
        const CProjectFile::AutosaveRestoreScope restoring;
        document = host.OpenDocumentFile(record.copy);
    }
    if (!document)
        return;   // the copy stays: nothing the user had is lost
    // With no original name, or one that is refused, the document is left unnamed instead of
    // keeping the name of a copy that is about to be deleted.
    if (record.path.isEmpty() || !document->SetPathName(record.path))
        document->ClearPathName();
    // The content comes from the copy and may differ from the original file, so the project must
    // count as unsaved.
    document->SetModifiedFlag(true);
    document->SetTitle(record.title);
    document->MarkRecovered(record.path);
    result = true;
    // Deleting comes last, when the document is open, and only for a file in the restart folder,
    // since the path was read from the settings.
    if (IsOurCopy(record.copy))
        OCFileName::DeleteFileW(record.copy);
}

} // namespace

bool RestoreAutoSaveBackups(RestartDocumentHost& host)
{
    if (!host.HasTemplate())
        return false;
    return OCAutoSave::LoadBackup(0, [&host](const QString& copy, const OCAutoSave::Original& original) {
        RestartDocument* document = host.OpenDocumentFile(copy);
        if (!document)
            return false;
        document->ClearPathName();
        document->SetModifiedFlag(true);
        // The title falls back step by step: the recorded title, then the one derived from the
        // original's path, else the document keeps the title it has.
        const QString title = !original.title.isEmpty()  ? original.title
                              : !original.path.isEmpty() ? OCFileName(original.path).GetTitle()
                                                         : QString();
        if (!title.isEmpty())
            document->SetTitle(title);
        document->MarkRecovered(original.path);
        return true;
    });
}

QString RestartCopyFolder()
{
    const QString root = OCPrivateFolders::Root();
    if (root.isEmpty())
        return QString();
    const QString folder = root + QStringLiteral("restart/");
    // Empty means there is no place for copies: no private root, or the folder could not be
    // created.
    return OCFileName::CreateFolder(folder) ? folder : QString();
}

void RegisterForRestart(const QStringList& arguments)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || arguments.isEmpty())
        return;
    static bool connected = false;
    static QStringList command;
    // The handler reads this static when the session manager asks, so a later call replaces the
    // arguments without connecting a second time.
    command = arguments;
    if (connected)
        return;
    connected = true;
    QObject::connect(app, &QGuiApplication::saveStateRequest, app, [](QSessionManager& manager) {
        manager.setRestartCommand(command);
        manager.setRestartHint(QSessionManager::RestartIfRunning);
    });
}

void SaveRestartData(RestartDocumentHost& host, OCRegistry* registry)
{
    OCRegistry* settings = UserSettings(registry);
    if (!settings)
        return;
    // The old record goes first, even when nothing new is written. After five projects last time
    // and two now, file02 to file04 would otherwise be read as projects of this session.
    settings->DeleteKey(kRestartKey);
    if (!host.HasTemplate())
        return;
    OCRegistryBatch batch(settings);
    int n = 0;
    for (RestartDocument* document : host.GetDocuments()) {
        const QString path = document->GetPathName();
        QString copy;
        // An unmodified project with a name needs no copy: its own file holds everything.
        if (document->IsModified() || path.isEmpty()) {
            copy = OCFileName::GetNewTempFileName(QString(), RestartCopyFolder());
            if (!copy.isEmpty())
                document->SaveTo(copy);
        }
        settings->Set(kRestartKey, ValueName("file%02do", n), path);
        settings->Set(kRestartKey, ValueName("file%02dn", n), copy);
        settings->Set(kRestartKey, ValueName("file%02dt", n), document->GetTitle());
        // Numbers must follow each other without a gap, because reading stops at the first missing
        // one.
        ++n;
    }
    // The record is committed before the documents close.
    batch.Commit();
    host.CloseAllDocumentsForSessionEnd();
}

bool RestoreRestartData(RestartDocumentHost& host, OCRegistry* registry)
{
    OCRegistry* settings = UserSettings(registry);
    if (!settings)
        return false;
    bool result = false;
    if (host.HasProgramTemplate()) {
        Record record;
        for (int n = 0; ReadRecord(*settings, n, record); ++n) {
            if (record.copy.isEmpty()) {
                // An empty name would make a new, empty project instead.
                if (!record.path.isEmpty())
                    host.OpenDocumentFile(record.path);
                // A project reopened from its own file counts as tried even if the open fails; one
                // with a copy sets the result only when the copy opened.
                result = true;
            } else {
                RestoreFromCopy(host, record, result);
            }
        }
        if (!host.RedrawMainWindow())
            OCAssertFailed(__FILE__, __LINE__, "RestartManagerHandler: no main window");
    }
    // The record serves one start only: a project that failed to open is not tried again from it,
    // though its copy stays on disk.
    settings->DeleteKey(kRestartKey);
    return result;
}

#pragma once
// OCAutoSave: the auto-save of one document. While enabled, not paused and told the document is modified, a
// timer asks the document (through the command it was attached with) to write a backup copy into the folder it
// was given, once each interval. Beside the copy a small side file keeps the original's path and title, so that
// a later instance can bring the work of one that died back under its own name (LoadBackup). A copy goes as
// soon as the document no longer needs it: saved under its own name, closed, or at a normal exit.
#include <QString>

#include <functional>
#include <memory>

class QTimer;

class OCAutoSave {
public:
    // What a document tells about itself when its copy is written.
    struct Original {
        QString path;    // empty for a project never saved
        QString title;
    };
    // The document's backup command; true when it wrote the copy to GetBackupName().
    using BackupCommand = std::function<bool()>;
    using OriginalQuery = std::function<Original()>;

    OCAutoSave();
    ~OCAutoSave();
    OCAutoSave(const OCAutoSave&) = delete;
    OCAutoSave& operator=(const OCAutoSave&) = delete;

    // The document's backup command (run by the timer and ForceSaveNow) and where its name and title are read.
    void Attach(BackupCommand backup, OriginalQuery original);
    // The folder copies are written to; empty: no backing store, nothing is ever written.
    void SetFolder(const QString& folder);
    QString GetFolder() const { return m_folder; }
    void SetInterval(int milliseconds);
    int GetInterval() const { return m_interval; }
    void EnableAutoSave(bool enable = true);
    bool IsEnabled() const { return m_enabled; }
    // Whether the document has changes the copy does not hold yet.
    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    // Counted: a modal editor holding the document pauses it for as long as it is open.
    void Pause() { ++m_paused; }
    void Resume();
    bool IsPaused() const { return m_paused > 0; }
    // Pauses for the life of the scope.
    class PauseScope {
    public:
        explicit PauseScope(OCAutoSave& autoSave) : m_autoSave(autoSave) { m_autoSave.Pause(); }
        ~PauseScope() { m_autoSave.Resume(); }
        PauseScope(const PauseScope&) = delete;
        PauseScope& operator=(const PauseScope&) = delete;

    private:
        OCAutoSave& m_autoSave;
    };
    // Whether the timer is counting towards a copy (enabled, with a folder and an interval).
    bool IsRunning() const;

    // One round of the timer: runs the backup command when enabled, not paused, modified and not saving.
    void OnTimer();
    // Runs the backup command now, even while paused.
    void ForceSaveNow();

    // Where this document's copy goes: the folder and a name of its own; empty without a backing store.
    QString GetBackupName();
    bool HasBackingStore() const { return !m_folder.isEmpty(); }
    // The copy and its side file, once a round wrote them; nothing else is ever deleted.
    void DeleteAutoSave();

    // True while LoadBackup opens copies.
    static bool IsLoading();
    // Deletes every copy of this instance's documents (at a normal exit).
    static void DeleteAllAutoSaves();
    // Opens the copies left by instances that ended without closing their documents: open(copy, original)
    // opens one and answers whether it did. A copy opened is deleted; one that fails to open stays for the
    // next start. An instance's folder goes once nothing of it is left. True when a copy was opened.
    using BackupOpener = std::function<bool(const QString& copy, const Original& original)>;
    static bool LoadBackup(int, const BackupOpener& open);
    // The side file kept beside copy.
    static QString SideFileOf(const QString& copy);

private:
    void runBackup();
    void restartTimer();

    BackupCommand m_backup;
    OriginalQuery m_original;
    std::unique_ptr<QTimer> m_timer;
    QString m_folder;
    QString m_name;       // this document's file name in the folder, chosen on first use
    bool m_copyWritten = false;
    int m_interval = 0;
    int m_paused = 0;
    bool m_enabled = false;
    bool m_modified = false;
    bool m_saving = false;
};

#pragma once
// Replaces a file safely: the new content goes to one temporary file beside the file (same folder, so the rename
// stays on one file system), is flushed, and is renamed over the file, so a save killed at any moment leaves the
// old file or the new one, never an empty or partial one. A link is written through (its target is replaced
// and the link stays), and the replaced file keeps its permissions. Temporaries whose process has ended (a killed
// save) of any file in the folder are removed when a file there is next replaced, or when asked
// (RemoveStaleTemporaries); those of running processes stay, and so do those of other machines and containers,
// whose processes cannot be asked. One thread uses an instance at a time.
#include "platform/win/WinTypes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>

class QIODevice;

class OCReplaceFile {
public:
    // The points a replacement passes, in order; a test hook may stop the process at any of them.
    enum class Step { TemporaryCreated, BeforeFlush, BeforeRename, Renamed };
    using StepHook = void (*)(Step);

    // The temporaries of target are named "<target's name>.saving-<owner>-<8 base-36 digits>", the owner being
    // "<host>-<boot>-<pid>-<start>" in base 36: tags of the machine (with its name and process-id namespace) and
    // of its boot, and the writing process's id and start time. A name of that form is ours.
    static constexpr const char* kTemporaryMarker = ".saving-";

    // The one way the program replaces a file it writes in one go: write puts the content into the temporary
    // (open for writing), which is then flushed and renamed over target. When write returns false, or anything
    // fails, target is left as it was and no temporary stays. S_OK, E_ABORT when write gave up, or the system
    // error.
    static HRESULT Replace(const QString& target, const std::function<bool(QIODevice&)>& write);
    // The same with the whole content at hand.
    static HRESULT Replace(const QString& target, QByteArrayView bytes);

    OCReplaceFile() = default;
    // Removes the temporary unless it was committed or kept.
    ~OCReplaceFile();
    OCReplaceFile(const OCReplaceFile&) = delete;
    OCReplaceFile& operator=(const OCReplaceFile&) = delete;

    // Reserves the temporary beside target (after following links), with target's permissions when it exists.
    // Nothing is done to target itself. S_OK or the system error.
    HRESULT Begin(const QString& target);
    // The temporary's name and its open descriptor (write-only), valid after a successful Begin.
    const QString& GetTemporaryPath() const { return m_temporary; }
    int GetDescriptor() const { return m_fd; }
    // The file that is replaced: target with its links followed.
    const QString& GetTargetPath() const { return m_target; }

    // Flushes the temporary (once) and renames it over the target, then flushes the folder. On failure the
    // temporary stays, so that Commit may be tried again. S_OK or the system error.
    HRESULT Commit();
    // Leaves the temporary where it is (the user was told its name); it is no longer ours to remove.
    void Keep();

    // target with every link followed (a dangling link gives the missing file it names).
    static QString ResolveLinks(const QString& target);
    // Removes the temporaries in target's folder (of any file there) whose process has ended: one of this
    // machine whose process is gone, or one left before this boot (written before the boot began). Returns how
    // many were removed.
    static int RemoveStaleTemporaries(const QString& target);
    // The same beside each of targets, on a thread of its own: a folder on a network share may be slow to
    // answer, and nothing waits for the clean-up but its future, which gives how many were removed.
    static std::shared_future<int> RemoveStaleTemporariesInBackground(QStringList targets);

    // Tests only: called at every step of every replacement (null: none).
    static void SetStepHook(StepHook hook);

private:
    void CloseDescriptor();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    bool m_flushed = false;
    bool m_done = false;
};

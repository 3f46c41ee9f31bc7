#pragma once
// What a start of the program asks for, and how the running instance carries out what later starts hand over.
// A later start never opens anything itself: it sends its request to the running instance, which raises its main
// window, does what was asked and answers with the result.
#include "platform/common/OCSingleInstance.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class CCommandLineInfo;
class QObject;
class QTimer;

// The command line's request: nothing (a new project), a file to open or to print, or content packs to import.
struct ShellRequest {
    enum class Kind { New, Open, Print, ImportPacks };
    Kind kind = Kind::New;
    // Absolute paths.
    QStringList files;
    // What the user is told about a named file that was left out; empty when none was.
    QString leftOut;
};

// The request of a read command line: its file, made absolute against the current folder, is opened, or printed
// under a print command; a ".pack" file (any case) is imported as a content pack. A file that is not an existing
// regular file is left out, saying why, and the request is then for nothing but the program.
ShellRequest ShellRequestFromCommandLine(const CCommandLineInfo& commandLine);

// Sends request to the running instance and waits up to timeoutMs for its answer. A request for nothing that left
// a file out asks the running instance to tell its user why; its reply is true once it has taken the notice.
OCInstanceReply HandOverToRunningInstance(const OCSingleInstance& transport, const ShellRequest& request,
                                          int timeoutMs);

// The running instance's side: while it lives, requests to show the main window, open or print a file or import
// packs are carried out through the hooks, each after the current event has been handled. A missing hook makes
// its request fail with a message that says so. What opening or printing tells the user is the answer to the
// sender, given before the user sees it in one box for a run of such requests; so is what another start left out
// of its command line. Packs to import are taken at once (the sender's answer says so) and imported in runs, so
// that one question stands for every pack that waited.
//
// Files to open or print wait in arrival order and are carried out one an event-loop turn, so that the window
// answers its user between them. A run of them (from when one arrives until none waits) that grows beyond
// kOpensWithoutAsking asks the user once whether to open the ones that wait; refused, they are answered as not
// opened.
class InstanceRequests {
public:
    static constexpr int kOpensWithoutAsking = 5;
    // Further files are refused at once while this many wait.
    static constexpr int kMostWaitingFiles = 256;

    using FileHook = std::function<bool(const QString& path)>;
    struct Hooks {
        std::function<void()> raiseMainWindow;
        // True when the file was opened (printed, the packs imported).
        FileHook openFile;
        FileHook printFile;
        std::function<bool(const QStringList& packs)> importPacks;
    };

    InstanceRequests(OCSingleInstance& transport, Hooks hooks);
    ~InstanceRequests();
    InstanceRequests(const InstanceRequests&) = delete;
    InstanceRequests& operator=(const InstanceRequests&) = delete;

    // The window side installs how the main window comes forward.
    void SetRaiseMainWindow(std::function<void()> raise) { m_hooks.raiseMainWindow = std::move(raise); }
    // While held (as the program starts), files to open or print wait; released, they are carried out.
    void SetHeld(bool held);
    // The files that wait to be opened or printed.
    int GetWaitingFileCount() const { return static_cast<int>(m_waitingFiles.size()); }

private:
    struct WaitingFile {
        FileHook Hooks::*hook;
        QString unavailable;
        QString file;
        OCInstanceResponder responder;
    };
    enum class RunAnswer { NotAsked, Open, Refuse };

    // Open and print take one file; the transport has checked that it is an existing regular local file.
    void HandleOneFile(const OCInstanceRequest& request, const OCInstanceResponder& responder, FileHook Hooks::*hook,
                       const QString& unavailable);
    // One event-loop turn: the next waiting file is carried out, after the run's question when it is due.
    void CarryOutNextFile();
    void ArmFileTurn();
    void RefuseWaitingFiles();
    // Packs are taken at once and imported in runs, one run at a time.
    void HandlePacks(const OCInstanceRequest& request, const OCInstanceResponder& responder);
    void ImportWaitingPacks();
    // What another start left out of its command line, told in this program's window.
    void HandleNotice(const OCInstanceRequest& request, const OCInstanceResponder& responder);
    void RaiseMainWindow() const;
    // Shows the notices of handed-over requests, one box for every run of them.
    void ShowNotices(const QStringList& notices);

    OCSingleInstance& m_transport;
    Hooks m_hooks;
    // Deferred work dies with this object; its requests are then answered as not handled.
    std::unique_ptr<QObject> m_context;
    QStringList m_notices;
    bool m_showingNotices = false;
    QStringList m_waitingPacks;
    bool m_importingPacks = false;
    std::deque<WaitingFile> m_waitingFiles;
    // A timer of m_context's: one file a turn.
    QTimer* m_fileTurn = nullptr;
    // Files of the current run, the ones carried out included, and what the user said about the run.
    int m_runLength = 0;
    RunAnswer m_runAnswer = RunAnswer::NotAsked;
    // A file (or the run's question) is in hand: turns that come meanwhile wait for it.
    bool m_carryingOut = false;
    bool m_held = false;
};

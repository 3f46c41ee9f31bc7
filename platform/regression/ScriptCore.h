#pragma once
// ScriptCore: one regression run. It takes the five reports of the script API (errors, index errors, failures,
// warnings, exceptions), prints each on stderr with the script line it came from, and says whether the run
// passed; it hands out the script's resources by name, keeps every output context and its results, writes the
// results into the output folder under stable names, compares results, and keeps the timers and memory
// watchers. User-interface thread only.
#include "platform/regression/OutputItem.h"
#include "platform/regression/Resource.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct lua_State;

namespace OrvexRegression {

class ScriptCore {
public:
    enum class ReportKind { Error, IndexError, Failure, Warning, Exception };
    struct Report {
        ReportKind kind;
        QByteArray text;
        int line;   // the script line that made it, 0 when unknown
    };

    // resourceFolder: where resources are found (the script's folder); outputFolder: where results go (none:
    // results are kept in memory only).
    ScriptCore(QString resourceFolder, QString outputFolder);
    ~ScriptCore();
    ScriptCore(const ScriptCore&) = delete;
    ScriptCore& operator=(const ScriptCore&) = delete;

    // The core of the script that runs now (set by LuaManager::RunScript), or null.
    static ScriptCore* GetCurrent();
    static void SetCurrent(ScriptCore* core);

    // Reports. Narrow texts are UTF-8.
    void ReportError(const QByteArray& text) { report(ReportKind::Error, text); }
    void ReportIndexError(const QByteArray& text) { report(ReportKind::IndexError, text); }
    void ReportFailure(const QByteArray& text) { report(ReportKind::Failure, text); }
    void ReportWarning(const QByteArray& text) { report(ReportKind::Warning, text); }
    void ReportException(const QByteArray& text) { report(ReportKind::Exception, text); }
    void ReportError(const QString& text) { ReportError(text.toUtf8()); }
    void ReportFailure(const QString& text) { ReportFailure(text.toUtf8()); }
    void ReportWarning(const QString& text) { ReportWarning(text.toUtf8()); }
    void ReportException(const QString& text) { ReportException(text.toUtf8()); }
    // A Lua error that stopped the script (its text carries the line).
    void ReportScriptError(const QByteArray& text);

    const std::vector<Report>& GetReports() const { return m_reports; }
    // Nothing but warnings was reported.
    bool HasOnlyWarnings() const;
    // Where reports are printed; stderr unless set (tests collect them).
    void SetReportSink(std::function<void(const Report&)> sink) { m_sink = std::move(sink); }
    // The Lua state whose current line stamps the reports.
    void SetLuaState(lua_State* state) { m_lua = state; }

    // Resources of the script by name; not valid for unsafe names and missing files.
    Resource GetResource(const QString& name) const;
    const QString& GetResourceFolder() const { return m_resourceFolder; }

    // Time base of recorded results: clock() minus the core's offset.
    clock_t Now() const;

    // Output contexts: numbered from 1 in the order they open; a context stays known after it closes.
    quint32 OpenContext(bool documentContext, const QByteArray& name, clock_t start);
    void CloseContext(quint32 context);
    OutputItem RecordResult(quint32 context, const XMLData& data, clock_t start, clock_t duration,
                            const MetaData* meta, const QByteArray& label);
    OutputItem RecordResult(quint32 context, const ImageData& data, clock_t start, clock_t duration,
                            const MetaData* meta, const QByteArray& label);
    unsigned GetOutputItemCount(quint32 context) const;
    bool OutputItemValid(const OutputItem& item) const;
    // True when both results hold the same kind and the same bytes.
    bool CompareOutputItemsDirect(const OutputItem& earlier, const OutputItem& later) const;
    // The bytes of a result (empty for an unknown item).
    QByteArray GetItemBytes(const OutputItem& item) const;
    // The file a result was written to, relative to the output folder (empty without one).
    QString GetItemFileName(const OutputItem& item) const;

    // Timers and memory watchers of the script.
    ScriptTicket StartTimer(const QByteArray& label);
    ScriptTicket CreateMemoryWatcher(const QByteArray& label);
    enum class CheckKind { Timer, Lap, Stop, Memory, Threads, WinHandles, GDIHandles, UserHandles };
    // Records one check in the context; value (when given) is a limit: milliseconds for timers (beyond it: a
    // warning), kilobytes of growth for memory, a count for the others (beyond it: a failure).
    OutputItem Check(quint32 context, CheckKind kind, ScriptTicket ticket, const unsigned* value,
                     const QByteArray& label);
    // What counts as a window (live widgets); set by the application.
    void SetWindowCounter(std::function<int()> counter) { m_windowCounter = std::move(counter); }

    // Writes "results.txt" (one line per result: file, kind, label) and, when there were checks, "checks.txt" (one
    // line per check) into the output folder; false when it cannot.
    bool WriteResultList() const;

    // The resident size of this process in kilobytes, its thread count and its open file descriptors (procfs).
    static qint64 ResidentKilobytes();
    static int ThreadCount();
    static int OpenFileCount();

private:
    struct Item {
        quint32 context;
        quint32 index;
        QByteArray kind;   // "xml", "png", "tiff", "check"
        QByteArray bytes;
        QByteArray label;
        QString fileName;
    };
    struct Context {
        bool document = false;
        bool open = true;
        QByteArray name;
        std::vector<quint32> items;   // indexes into m_items + 1
    };
    struct Watch {
        QByteArray label;
        clock_t start = 0;
        bool running = true;
        qint64 baseKilobytes = 0;
        bool isTimer = true;
    };

    void report(ReportKind kind, const QByteArray& text);
    int currentLine() const;
    OutputItem addItem(quint32 context, QByteArray kind, QByteArray bytes, const MetaData* meta,
                       const QByteArray& label);

    struct CachedResource {
        Resource resource;
        std::int64_t modified = 0; // nanoseconds since the epoch
        std::uintmax_t size = 0;
    };

    QString m_resourceFolder;
    QString m_outputFolder;
    mutable std::map<QString, CachedResource> m_resources;
    clock_t m_clockOffset;
    lua_State* m_lua = nullptr;
    std::vector<Report> m_reports;
    std::function<void(const Report&)> m_sink;
    std::vector<Context> m_contexts;
    std::vector<Item> m_items;
    std::map<quint32, Watch> m_watches;
    quint32 m_nextTicket = 1;
    std::function<int()> m_windowCounter;
};

// The base of everything that records results: the application's context and each document's. A context is
// opened on a script core and closed once; results recorded after the close still go to it.
class OutputContext {
public:
    OutputContext() = default;
    virtual ~OutputContext() = default;

    // A plain context (documentContext false) or a document's, named and stamped with its start time.
    void OpenContext(ScriptCore* core, bool documentContext, const QByteArray& name, clock_t start);
    void CloseContext();
    ScriptCore* GetScriptCore() const { return m_core; }
    bool IsDocumentContext() const { return m_document; }
    quint32 GetContextId() const { return m_context; }

    OutputItem RecordResult(const XMLData& data, clock_t start, clock_t duration, const MetaData* meta,
                            const QByteArray& label);
    OutputItem RecordResult(const ImageData& data, clock_t start, clock_t duration, const MetaData* meta,
                            const QByteArray& label);
    unsigned GetOutputItemCount() const;
    OutputItem Check(ScriptCore::CheckKind kind, ScriptTicket ticket, const unsigned* value,
                     const QByteArray& label);

private:
    ScriptCore* m_core = nullptr;
    quint32 m_context = 0;
    bool m_document = false;
};

} // namespace OrvexRegression

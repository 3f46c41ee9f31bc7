#pragma once
// RecordTarget: where a recording goes. Commands and document events hand it Lua text; it keeps the text with the
// record position it was written at (so that a step merged into the one before can be withdrawn), draws unique
// variable names for the current recording (the ticket), stores binary data as resources beside the script, and
// keeps the timers and memory watchers a person starts while recording. The file is written when recording
// starts, a moment after each change while the event loop runs (so that a session that never ends cleanly keeps
// what it recorded), when recording stops and by Flush. User-interface thread only.
#include "platform/regression/ScriptVariableName.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace OrvexRegression {

class RecordTarget {
public:
    // The script file; resources go beside it, named after it.
    explicit RecordTarget(QString scriptPath);
    ~RecordTarget();
    RecordTarget(const RecordTarget&) = delete;
    RecordTarget& operator=(const RecordTarget&) = delete;

    // The process's target while it records, or null: what the document's recorder and the bindings use.
    static RecordTarget* GetActive();

    // Start: a new ticket, an empty script, this target active. Stop: the script written, no target active.
    // False when the file cannot be written.
    void Start();
    bool Stop();
    bool IsRecording() const { return m_recording; }
    // Writes what was recorded so far.
    bool Flush() const;

    unsigned GetRecordTicket() const { return m_ticket; }
    unsigned IncrementRecordPos();
    // Withdraws every text recorded at that position.
    void UndoRecord(unsigned pos);
    void RecordScriptText(const QByteArray& text);
    void RecordScriptText(const char* text) { RecordScriptText(QByteArray(text)); }

    bool RecordComments() const { return m_comments; }
    bool RecordStrictValidation() const { return m_strict; }
    void SetRecordComments(bool on) { m_comments = on; }
    void SetRecordStrictValidation(bool on) { m_strict = on; }

    // prefix followed by a number not used before in this recording.
    ScriptVariableName GenerateVariableName(const char* prefix, bool local);
    void DropVariableName(const ScriptVariableName& name);

    // Stores the bytes as a resource file beside the script and gives its name (safe to pass to a script's
    // resource look-up). False when it cannot be written.
    bool RecordArchive(const QString& name, const QByteArray& data, QString& resourceName);

    // Timers and memory watchers started while recording: their script variables by id.
    bool RecordTimerStart(const QString& label, qint64& timerId);
    bool GetTimerVariableName(qint64 timerId, QByteArray& name) const;
    bool KillTimer(qint64 timerId);
    bool RecordMemoryWatcher(const QString& label, qint64& watcherId);
    bool GetMemoryWatcherVariableName(qint64 watcherId, QByteArray& name) const;

    // The whole script as recorded so far.
    QByteArray GetScriptText() const;
    const QString& GetScriptPath() const { return m_path; }

private:
    struct Entry {
        unsigned pos;
        QByteArray text;
    };

    // Writes the file once the event loop is free again, at most once a second.
    void scheduleFlush();

    QString m_path;
    bool m_recording = false;
    bool m_comments = true;
    bool m_strict = true;
    unsigned m_ticket = 0;
    unsigned m_pos = 0;
    std::vector<Entry> m_entries;
    std::map<QByteArray, unsigned> m_nameCounters;
    int m_archiveCount = 0;
    qint64 m_nextCheckId = 1;
    std::map<qint64, QByteArray> m_timers;
    std::map<qint64, QByteArray> m_watchers;
    std::unique_ptr<QTimer> m_flushTimer;
};

} // namespace OrvexRegression

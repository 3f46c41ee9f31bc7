/*
 * Collects the statements of a recorded script in memory and writes the whole script to its file.
 * Start empties the old entries and makes the target the active one; RecordScriptText then adds
 * texts stamped with the current position, and UndoRecord takes out those of one position. Such
 * changes reach the file through a delayed flush, while Stop writes the final state at once. Names
 * of timers and watchers are kept in maps so that later statements can refer to them. Each write
 * rebuilds the text from the entries.
 */
#include "platform/regression/RecordTarget.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/regression/LuaText.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace OrvexRegression {

namespace {

// One target at a time is active. Start overwrites the pointer, and Stop clears it only when it
// still points to the stopping target.
RecordTarget* s_activeRecordTarget = nullptr;
// Tickets of all targets of the process differ, so a name of an earlier recording never matches a later one.
unsigned s_lastRecordTicket = 0;

bool WriteRecordFile(const QString& path, const QByteArray& bytes)
{
    return SUCCEEDED(OCReplaceFile::Replace(path, bytes));
}

} // namespace

// The name stays empty for a null target or one that is not recording. The destructor uses the
// pointer again, so the target must outlive the caddy.
ScriptVariableNameCaddy::ScriptVariableNameCaddy(RecordTarget* target, const char* prefix, bool local)
    : m_target(target)
{
    if (m_target)
        m_name = m_target->GenerateVariableName(prefix, local);
}

ScriptVariableNameCaddy::~ScriptVariableNameCaddy()
{
    if (m_target && IsUsable())
        m_target->DropVariableName(m_name);
}

RecordTarget::RecordTarget(QString scriptPath) : m_path(std::move(scriptPath)) {}

// A timer already running is not restarted, so a steady stream of records cannot put the write
// off. Statements at 0, 400 and 900 ms are written together at about 1000 ms. The timer needs a
// running event loop in its thread.
void RecordTarget::scheduleFlush()
{
    if (!m_flushTimer) {
        m_flushTimer = std::make_unique<QTimer>();
        m_flushTimer->setSingleShot(true);
        m_flushTimer->setInterval(1000);
        // The lambda may hold this because the target owns the timer, which is destroyed with it.
        QObject::connect(m_flushTimer.get(), &QTimer::timeout, [this] {
            if (m_recording)
                Flush();
        });
    }
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

// A target destroyed while recording still writes its script and stops being the active one.
RecordTarget::~RecordTarget()
{
    if (m_recording)
        Stop();
}

RecordTarget* RecordTarget::GetActive() { return s_activeRecordTarget; }

void RecordTarget::Start()
{
    // m_archiveCount and m_nextCheckId are not reset here, so a second recording by the same
    // target goes on with their numbers and its archives get new file names.
    m_entries.clear();
    m_nameCounters.clear();
    m_timers.clear();
    m_watchers.clear();
    m_pos = 0;
    // Incremented before use, so the first ticket is 1; the record functions below take ticket 0
    // as no name.
    m_ticket = ++s_lastRecordTicket;
    m_recording = true;
    s_activeRecordTarget = this;
    // The file exists from the start, even when nothing gets recorded.
    Flush();
}

bool RecordTarget::Stop()
{
    if (!m_recording)
        return true;
    m_recording = false;
    // A pending delayed write is no longer needed, since the Flush at the end writes every entry.
    if (m_flushTimer)
        m_flushTimer->stop();
    if (s_activeRecordTarget == this)
        s_activeRecordTarget = nullptr;
    return Flush();
}

bool RecordTarget::Flush() const { return WriteRecordFile(m_path, GetScriptText()); }

unsigned RecordTarget::IncrementRecordPos() { return ++m_pos; }

void RecordTarget::UndoRecord(unsigned pos)
{
    // One position can hold several texts, and all of them go: entries at 1, 2, 2, 3 become 1, 3
    // after UndoRecord(2). The position counter does not go back. After Stop, entries are still
    // removed but no write is scheduled.
    if (std::erase_if(m_entries, [pos](const Entry& entry) { return entry.pos == pos; }) > 0 && m_recording)
        scheduleFlush();
}

void RecordTarget::RecordScriptText(const QByteArray& text)
{
    if (!m_recording || text.isEmpty())
        return;
    m_entries.push_back({m_pos, text});
    scheduleFlush();
}

ScriptVariableName RecordTarget::GenerateVariableName(const char* prefix, bool)
{
    if (!m_recording || !prefix || !*prefix)
        return {};
    const QByteArray base(prefix);
    // Each prefix has its own count, which gives timer1, timer2 and memory1.
    const unsigned number = ++m_nameCounters[base];
    return ScriptVariableName(m_ticket, base + QByteArray::number(number));
}

// Names are never handed out twice within a recording, so giving one back needs no bookkeeping.
void RecordTarget::DropVariableName(const ScriptVariableName&) {}

bool RecordTarget::RecordArchive(const QString& name, const QByteArray& data, QString& resourceName)
{
    if (!m_recording)
        return false;
    const QFileInfo script(m_path);
    QString safe;
    // Dropping everything but letters, digits and underscores also removes dots and path
    // separators, so the archive stays beside the script.
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            safe += c;
    }
    if (safe.isEmpty())
        safe = QStringLiteral("Resource");
    // For the script draw.lua, the name "My style!" and a first archive this gives
    // draw-Mystyle1.archive. The count goes up even when the write fails, and resourceName is set
    // only on success.
    const QString candidate = QStringLiteral("%1-%2%3.archive").arg(script.completeBaseName(), safe).arg(++m_archiveCount);
    if (!WriteRecordFile(script.dir().filePath(candidate), data))
        return false;
    resourceName = candidate;
    return true;
}

bool RecordTarget::RecordTimerStart(const QString& label, qint64& timerId)
{
    const ScriptVariableName name = GenerateVariableName("timer", true);
    if (!name.GetTicket())
        return false;
    // Timers and watchers draw their ids from one counter, so an id is found in at most one of the
    // two maps.
    timerId = m_nextCheckId++;
    m_timers[timerId] = name.GetRawName();
    // The declaration starts its line without an indent, which is how the top-level count further
    // down recognises it.
    RecordScriptText("local " + name.GetRawName() + " = StartTimer( " + LuaQuote(label) + " );\r\n\r\n");
    return true;
}

bool RecordTarget::GetTimerVariableName(qint64 timerId, QByteArray& name) const
{
    const auto found = m_timers.find(timerId);
    if (found == m_timers.end())
        return false;
    name = found->second;
    return true;
}

// Only the lookup entry goes; the recorded declaration stays in the script, and the name's number
// is not used again.
bool RecordTarget::KillTimer(qint64 timerId) { return m_timers.erase(timerId) > 0; }

bool RecordTarget::RecordMemoryWatcher(const QString& label, qint64& watcherId)
{
    const ScriptVariableName name = GenerateVariableName("memory", true);
    if (!name.GetTicket())
        return false;
    watcherId = m_nextCheckId++;
    m_watchers[watcherId] = name.GetRawName();
    RecordScriptText("local " + name.GetRawName() + " = CreateMemoryWatcher( " + LuaQuote(label) + " );\r\n\r\n");
    return true;
}

bool RecordTarget::GetMemoryWatcherVariableName(qint64 watcherId, QByteArray& name) const
{
    const auto found = m_watchers.find(watcherId);
    if (found == m_watchers.end())
        return false;
    name = found->second;
    return true;
}

namespace {

// Lua compiles a chunk as one function, which holds at most 200 local variables at a time; the recorded
// statements' own blocks need a few more.
constexpr int kMaxRecordedLocals = 150;
const QByteArray kRecordedLocalKeyword("local ");

// The declarations at the top level of a text: those stay alive to the script's end.
int CountRecordedTopLevelLocals(const QByteArray& text)
{
    // Only lines that begin with the keyword in their first column count, so an indented
    // declaration inside a block does not. Strings written by LuaQuote hold no raw line end, so
    // their content cannot start a line.
    int count = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (text.mid(at, kRecordedLocalKeyword.size()) == kRecordedLocalKeyword)
            ++count;
        const qsizetype lineEnd = text.indexOf('\n', at);
        if (lineEnd < 0)
            break;
        at = lineEnd + 1;
    }
    return count;
}

// The top-level declarations as global assignments: every recorded name is unique, so nothing else changes.
QByteArray RecordedTextWithGlobals(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        // The end takes in the LF, so line ends are copied as they are; a last line without one
        // runs to the end of the text.
        end = end < 0 ? text.size() : end + 1;
        // "local timer1 = ..." becomes "timer1 = ...", while an indented local is copied
        // unchanged.
        const qsizetype skip = text.mid(at, kRecordedLocalKeyword.size()) == kRecordedLocalKeyword ? kRecordedLocalKeyword.size() : 0;
        out += text.mid(at + skip, end - at - skip);
        at = end;
    }
    return out;
}

} // namespace

QByteArray RecordTarget::GetScriptText() const
{
    // The choice holds for the whole script: 150 declarations stay local, and with 151 all
    // top-level ones become global. It is made afresh on each call, so removing entries can bring
    // the locals back.
    int locals = 0;
    for (const Entry& entry : m_entries)
        locals += CountRecordedTopLevelLocals(entry.text);
    // A long recording would stop replaying at the limit: its variables become globals.
    const bool globals = locals > kMaxRecordedLocals;
    QByteArray text;
    for (const Entry& entry : m_entries)
        text += globals ? RecordedTextWithGlobals(entry.text) : entry.text;
    return text;
}

} // namespace OrvexRegression

/*
 * Collects the reports, results and measurements of one run and writes the results to disk.
 * OpenContext gives a number counted from 1; RecordResult and Check pass through addItem, which
 * files an item under that number, and the returned pair of context and index leads back to the
 * stored bytes. Items stay in memory even when they are also written out, and WriteResultList,
 * called after recording, lists them in the order they came. OutputContext forwards to a core that
 * it does not own and that must outlive its use; without a core it records nothing.
 */
#include "platform/regression/ScriptCore.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/regression/LuaText.h"

extern "C" {
#include <lua.h>
}

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <sys/stat.h>
#include <system_error>

namespace OrvexRegression {

namespace {

ScriptCore* s_currentScriptCore = nullptr;

const char* ReportKindName(ScriptCore::ReportKind kind)
{
    switch (kind) {
    case ScriptCore::ReportKind::Error: return "error";
    case ScriptCore::ReportKind::IndexError: return "index error";
    case ScriptCore::ReportKind::Failure: return "failure";
    case ScriptCore::ReportKind::Warning: return "warning";
    case ScriptCore::ReportKind::Exception: return "exception";
    }
    return "report";
}

// A label as part of a file name: letters, digits, '-' and '_' kept, anything else '_', at most 40 characters.
QString LabelForFileName(const QByteArray& label)
{
    QString out;
    for (const QChar c : QString::fromUtf8(label).left(40))
        out += c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return out;
}

qint64 ReadProcStatusValue(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the key match whole: "VmRSS:   5120 kB" loses its prefix and padding, and
    // the first word, 5120, is the value. When no line matches, the result is -1.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

// The clock is sampled here so that Now counts from the core's creation.
ScriptCore::ScriptCore(QString resourceFolder, QString outputFolder)
    : m_resourceFolder(std::move(resourceFolder)), m_outputFolder(std::move(outputFolder)), m_clockOffset(clock())
{
}

ScriptCore::~ScriptCore()
{
    // Another core may have become current since, and its pointer must stay; clearing this one
    // keeps GetCurrent from returning a destroyed core.
    if (s_currentScriptCore == this)
        s_currentScriptCore = nullptr;
}

ScriptCore* ScriptCore::GetCurrent() { return s_currentScriptCore; }
void ScriptCore::SetCurrent(ScriptCore* core) { s_currentScriptCore = core; }

int ScriptCore::currentLine() const
{
    if (!m_lua)
        return 0;
    // Level 0 is the bound function that reports; the script's line is that of its caller.
    for (int level = 0; level < 4; ++level) {
        lua_Debug info;
        if (!lua_getstack(m_lua, level, &info))
            break;
        // A C function has no current line (Lua gives -1), so the walk goes on to the first Lua
        // frame among the four nearest levels.
        if (lua_getinfo(m_lua, "l", &info) && info.currentline > 0)
            return info.currentline;
    }
    return 0;
}

void ScriptCore::report(ReportKind kind, const QByteArray& text)
{
    Report entry{kind, text, currentLine()};
    // Stored before the sink runs, so a sink that looks at GetReports finds the entry there. A
    // sink replaces the output to stderr.
    m_reports.push_back(entry);
    if (m_sink) {
        m_sink(entry);
        return;
    }
    if (entry.line > 0)
        std::fprintf(stderr, "regression %s (line %d): %s\n", ReportKindName(kind), entry.line, text.constData());
    else
        std::fprintf(stderr, "regression %s: %s\n", ReportKindName(kind), text.constData());
}

void ScriptCore::ReportScriptError(const QByteArray& text)
{
    // Goes round report and its stack walk. As an Error entry it makes HasOnlyWarnings false.
    Report entry{ReportKind::Error, text, 0};
    m_reports.push_back(entry);
    if (m_sink)
        m_sink(entry);
    else
        std::fprintf(stderr, "regression script error: %s\n", text.constData());
}

bool ScriptCore::HasOnlyWarnings() const
{
    // An empty list passes.
    for (const Report& entry : m_reports) {
        if (entry.kind != ReportKind::Warning)
            return false;
    }
    return true;
}

Resource ScriptCore::GetResource(const QString& name) const
{
    // A script takes the same resource again and again (an object per loop pass): read and parse it once, and
    // again only when its file changed. The file's stamp is read as the system gives it: a local date made from
    // it on every call cost more than the rest of the look-up.
    if (!Resource::IsSafeName(name) || m_resourceFolder.isEmpty())
        return {};
    // One stat call: each of the three file-system queries it replaces was a system call of its own.
    struct stat info {};
    if (::stat(QFile::encodeName(QDir(m_resourceFolder).filePath(name)).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return {};
    // Kept in nanoseconds so that two writes within one second can still differ: 5 s and 7 ns give
    // 5000000007.
    const std::int64_t modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    const std::uintmax_t size = std::uintmax_t(info.st_size);
    const auto found = m_resources.find(name);
    // The size is compared as well, since a file can be rewritten and keep its stamp. The copy
    // handed out shares its parsed XML tree with the earlier ones.
    if (found != m_resources.end() && found->second.modified == modified && found->second.size == size)
        return found->second.resource;
    // The stamp was taken before this read: a file rewritten in between is stored under its old
    // stamp, so the next call sees a difference and loads it again. Failed loads are not kept and
    // are tried anew.
    Resource resource = Resource::Load(m_resourceFolder, name);
    if (resource.IsValid())
        m_resources[name] = CachedResource{resource, modified, size};
    return resource;
}

clock_t ScriptCore::Now() const { return clock() - m_clockOffset; }

quint32 ScriptCore::OpenContext(bool documentContext, const QByteArray& name, clock_t)
{
    Context context;
    context.document = documentContext;
    context.name = name;
    m_contexts.push_back(std::move(context));
    // The size after the push is the number: the first context sits at position 0 and is number 1.
    // Contexts are not removed, so numbers stay good.
    return quint32(m_contexts.size());
}

void ScriptCore::CloseContext(quint32 context)
{
    if (context >= 1 && context <= m_contexts.size())
        m_contexts[context - 1].open = false;
}

OutputItem ScriptCore::addItem(quint32 context, QByteArray kind, QByteArray bytes, const MetaData* meta,
                               const QByteArray& label)
{
    if (context < 1 || context > m_contexts.size())
        return {};
    Context& owner = m_contexts[context - 1];
    // Checks take an index too: after one result and one check, the next result in the context is
    // i003.
    const quint32 index = quint32(owner.items.size() + 1);
    Item item{context, index, std::move(kind), std::move(bytes), label, {}};
    if (item.kind != "check") {
        // The widths are minimums: context 1, item 12 gives "c01-i012", while context 120 gives
        // "c120". Without meta values, the label "two words" and the kind "xml" make it
        // "c01-i012-two_words.xml".
        QString name = QStringLiteral("c%1-i%2").arg(context, 2, 10, QLatin1Char('0')).arg(index, 3, 10, QLatin1Char('0'));
        if (meta) {
            for (const auto& [key, value] : meta->Values())
                name += QStringLiteral("-%1%2").arg(QString::fromUtf8(key)).arg(value);
        }
        if (!label.isEmpty())
            name += QLatin1Char('-') + LabelForFileName(label);
        item.fileName = name + QLatin1Char('.') + QString::fromLatin1(item.kind);
        if (!m_outputFolder.isEmpty()) {
            QDir().mkpath(m_outputFolder);
            // Written before the item is registered: when the write fails nothing is counted, and
            // the index goes to the next result.
            if (FAILED(OCReplaceFile::Replace(QDir(m_outputFolder).filePath(item.fileName), item.bytes)))
                return {};
        }
    }
    m_items.push_back(std::move(item));
    // The position in m_items counted from 1, hence taken after the push; items are not removed,
    // so it stays right.
    owner.items.push_back(quint32(m_items.size()));
    return {context, index};
}

OutputItem ScriptCore::RecordResult(quint32 context, const XMLData& data, clock_t, clock_t, const MetaData* meta,
                                    const QByteArray& label)
{
    if (data.text.isEmpty())
        return {};
    // The files the text names first, so that a dump on disk is never without them. Their names are their
    // content's, so one already there holds the same bytes.
    if (!m_outputFolder.isEmpty()) {
        QDir().mkpath(m_outputFolder);
        for (const auto& [name, bytes] : data.files) {
            // A slash could lead out of the output folder. One unfit name drops the whole result;
            // files written before it stay.
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
                return {};
            const QString path = QDir(m_outputFolder).filePath(name);
            if (!QFileInfo::exists(path) && FAILED(OCReplaceFile::Replace(path, bytes)))
                return {};
        }
    }
    return addItem(context, "xml", data.text, meta, label);
}

OutputItem ScriptCore::RecordResult(quint32 context, const ImageData& data, clock_t, clock_t, const MetaData* meta,
                                    const QByteArray& label)
{
    if (data.bytes.isEmpty())
        return {};
    // The format serves both as the item's kind and as its file extension.
    return addItem(context, data.format, data.bytes, meta, label);
}

unsigned ScriptCore::GetOutputItemCount(quint32 context) const
{
    if (context < 1 || context > m_contexts.size())
        return 0;
    return unsigned(m_contexts[context - 1].items.size());
}

bool ScriptCore::OutputItemValid(const OutputItem& item) const
{
    if (item.IsEmpty() || item.context < 1 || item.context > m_contexts.size())
        return false;
    return item.index <= m_contexts[item.context - 1].items.size();
}

QByteArray ScriptCore::GetItemBytes(const OutputItem& item) const
{
    if (!OutputItemValid(item))
        return {};
    // Two steps, both counted from 1: context 2, index 1 reads m_contexts[1].items[0]; if that
    // holds 5, the item is m_items[4]. OutputItemValid has to come first, as neither step checks
    // its bounds.
    return m_items[m_contexts[item.context - 1].items[item.index - 1] - 1].bytes;
}

QString ScriptCore::GetItemFileName(const OutputItem& item) const
{
    if (!OutputItemValid(item))
        return {};
    return m_items[m_contexts[item.context - 1].items[item.index - 1] - 1].fileName;
}

bool ScriptCore::CompareOutputItemsDirect(const OutputItem& earlier, const OutputItem& later) const
{
    if (!OutputItemValid(earlier) || !OutputItemValid(later))
        return false;
    const Item& a = m_items[m_contexts[earlier.context - 1].items[earlier.index - 1] - 1];
    const Item& b = m_items[m_contexts[later.context - 1].items[later.index - 1] - 1];
    // Bytes are compared as encoded: pictures with equal pixels but different compression count as
    // different.
    return a.kind == b.kind && a.bytes == b.bytes;
}

ScriptTicket ScriptCore::StartTimer(const QByteArray& label)
{
    Watch watch;
    watch.label = label;
    watch.start = clock();
    // Raw clock() rather than Now: a timer uses differences, in which the offset would cancel out.
    // clock() counts processor time, so waiting hardly adds to a timer.
    watch.isTimer = true;
    const quint32 id = m_nextTicket++;
    m_watches[id] = watch;
    return {id};
}

ScriptTicket ScriptCore::CreateMemoryWatcher(const QByteArray& label)
{
    Watch watch;
    watch.label = label;
    watch.isTimer = false;
    // The baseline for memory checks; thread, window and handle checks through the same ticket
    // report absolute counts.
    watch.baseKilobytes = ResidentKilobytes();
    const quint32 id = m_nextTicket++;
    m_watches[id] = watch;
    return {id};
}

OutputItem ScriptCore::Check(quint32 context, CheckKind kind, ScriptTicket ticket, const unsigned* value,
                             const QByteArray& label)
{
    const auto found = m_watches.find(ticket.id);
    const bool timerKind = kind == CheckKind::Timer || kind == CheckKind::Lap || kind == CheckKind::Stop;
    // Timers and watchers share one map and one ticket counter, so a ticket of the wrong kind is
    // found there and has to be told apart by isTimer.
    if (found == m_watches.end() || found->second.isTimer != timerKind) {
        ReportError(QByteArray(timerKind ? "Timer not valid" : "Memory watcher not valid"));
        return {};
    }
    Watch& watch = found->second;
    QByteArray line;
    qint64 measured = 0;
    bool overLimit = false;
    if (timerKind) {
        if (!watch.running) {
            ReportError(QByteArray("Timer already stopped"));
            return {};
        }
        const clock_t now = clock();
        // Multiplied before dividing to keep the milliseconds: with 1000000 ticks a second, 250000
        // ticks give 250.
        measured = qint64(now - watch.start) * 1000 / CLOCKS_PER_SEC;
        // A lap moves the start after the reading, so the next one measures from here. A plain
        // Timer check leaves the start alone and goes on adding up. After a stop, further checks
        // report an error and record nothing.
        if (kind == CheckKind::Lap)
            watch.start = now;
        if (kind == CheckKind::Stop)
            watch.running = false;
        line = "timer " + watch.label + " ms " + QByteArray::number(measured);
        // Reaching the limit is allowed: 100 ms against 100 passes, 101 warns. The check is
        // recorded either way.
        overLimit = value && measured > qint64(*value);
        if (overLimit)
            ReportWarning("Timer " + LuaQuote(watch.label) + " took " + QByteArray::number(measured) +
                          " ms, more than " + QByteArray::number(*value));
    } else {
        const char* what = "memory";
        switch (kind) {
        // Growth is negative when the process shrank, and then no limit is exceeded.
        case CheckKind::Memory: measured = ResidentKilobytes() - watch.baseKilobytes; what = "memory kB"; break;
        case CheckKind::Threads: measured = ThreadCount(); what = "threads"; break;
        case CheckKind::WinHandles: measured = m_windowCounter ? m_windowCounter() : 0; what = "windows"; break;
        // The remaining kinds, GDIHandles and UserHandles, both count open descriptors.
        default: measured = OpenFileCount(); what = "handles"; break;
        }
        line = watch.label + ' ' + what + ' ' + QByteArray::number(measured);
        overLimit = value && measured > qint64(*value);
        if (overLimit)
            ReportFailure("Check " + LuaQuote(watch.label) + " measured " + QByteArray::number(measured) +
                          ", more than " + QByteArray::number(*value));
    }
    if (!label.isEmpty())
        line += " label " + label;
    // The kind "check" keeps the item from getting a file of its own; WriteResultList gathers
    // these lines.
    return addItem(context, "check", line, nullptr, label);
}

bool ScriptCore::WriteResultList() const
{
    // Without an output folder there is nothing to write, which counts as success.
    if (m_outputFolder.isEmpty())
        return true;
    QDir().mkpath(m_outputFolder);
    QByteArray text;
    QByteArray checks;
    for (const Item& item : m_items) {
        if (item.kind == "check")
            checks += item.bytes + '\n';
        else
            text += item.fileName.toUtf8() + '\t' + item.kind + '\t' + item.label + '\n';
    }
    if (FAILED(OCReplaceFile::Replace(QDir(m_outputFolder).filePath(QStringLiteral("results.txt")), text)))
        return false;
    if (checks.isEmpty())
        return true;
    // Timings and memory readings vary from run to run: apart from the results that compare.
    return SUCCEEDED(OCReplaceFile::Replace(QDir(m_outputFolder).filePath(QStringLiteral("checks.txt")), checks));
}

qint64 ScriptCore::ResidentKilobytes() { return ReadProcStatusValue("VmRSS"); }

int ScriptCore::ThreadCount() { return int(ReadProcStatusValue("Threads")); }

int ScriptCore::OpenFileCount()
{
    // System is needed for the descriptors of sockets and pipes, whose links name no real file.
    // Directories are filtered out, among them the one opened for this listing.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

void OutputContext::OpenContext(ScriptCore* core, bool documentContext, const QByteArray& name, clock_t start)
{
    m_core = core;
    m_document = documentContext;
    // With no core the number is 0, which no opened context has.
    m_context = core ? core->OpenContext(documentContext, name, start) : 0;
}

void OutputContext::CloseContext()
{
    // The core pointer is kept, because results recorded later still need it.
    if (m_core)
        m_core->CloseContext(m_context);
}

OutputItem OutputContext::RecordResult(const XMLData& data, clock_t start, clock_t duration, const MetaData* meta,
                                       const QByteArray& label)
{
    return m_core ? m_core->RecordResult(m_context, data, start, duration, meta, label) : OutputItem();
}

OutputItem OutputContext::RecordResult(const ImageData& data, clock_t start, clock_t duration, const MetaData* meta,
                                       const QByteArray& label)
{
    return m_core ? m_core->RecordResult(m_context, data, start, duration, meta, label) : OutputItem();
}

unsigned OutputContext::GetOutputItemCount() const { return m_core ? m_core->GetOutputItemCount(m_context) : 0; }

OutputItem OutputContext::Check(ScriptCore::CheckKind kind, ScriptTicket ticket, const unsigned* value,
                                const QByteArray& label)
{
    return m_core ? m_core->Check(m_context, kind, ticket, value, label) : OutputItem();
}

} // namespace OrvexRegression

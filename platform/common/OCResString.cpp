#include "platform/common/OCResString.h"

#include "platform/common/OCLanguage.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace {

using Table = QHash<unsigned int, QString>;

struct InstalledStrings {
    std::mutex mutex;
    std::shared_ptr<const Table> table;
    QSet<unsigned int> reportedMissing;
};

InstalledStrings& installedStrings()
{
    static InstalledStrings state;
    return state;
}

void reportLine(const char* problem, qsizetype lineNumber)
{
    const QByteArray text = QByteArray(problem) + " in the string table, line " + QByteArray::number(lineNumber);
    OCAssertFailed(__FILE__, __LINE__, text.constData());
}

} // namespace

QString OCResString::Unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const QChar meant = next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
                          : next == u'r' ? QChar(u'\r') : next == u'\\' ? QChar(u'\\') : QChar();
        if (c != u'\\' || meant.isNull()) {
            out += c;
            continue;
        }
        out += meant;
        ++i;
    }
    return out;
}

namespace {

std::shared_ptr<const Table> parsed(const QString& text)
{
    auto table = std::make_shared<Table>();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line(lines[n]);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const unsigned int id = tab > 0 ? line.left(tab).toUInt(&ok) : 0;
        if (!ok) {
            reportLine("Malformed entry", n + 1);
            continue;
        }
        if (table->contains(id))
            reportLine("Repeated id", n + 1);
        table->insert(id, OCResString::Unescaped(line.mid(tab + 1)));
    }
    return table;
}

std::optional<QString> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// Without replace, a table that another thread installed meanwhile is kept.
void install(std::shared_ptr<const Table> table, bool replace)
{
    InstalledStrings& state = installedStrings();
    std::lock_guard lock(state.mutex);
    if (!replace && state.table)
        return;
    state.table = std::move(table);
    state.reportedMissing.clear();
}

// English, with the language's set over it: an id the set lacks keeps its English text.
std::shared_ptr<const Table> tableInLanguage(const QString& code)
{
    const auto text = readFile(OCResString::DefaultTablePath());
    OC_VERIFY(text);
    auto table = std::const_pointer_cast<Table>(parsed(text.value_or(QString())));
    if (code == QLatin1String("en"))
        return table;
    const auto translated = readFile(OCLanguage::StringTablePath(code));
    if (!translated)
        return table;
    const auto set = parsed(*translated);
    for (auto it = set->constBegin(); it != set->constEnd(); ++it)
        if (!it->isEmpty())
            table->insert(it.key(), *it);
    return table;
}

std::shared_ptr<const Table> currentTable()
{
    InstalledStrings& state = installedStrings();
    {
        std::lock_guard lock(state.mutex);
        if (state.table)
            return state.table;
    }
    install(tableInLanguage(OCLanguage::Current()), false);
    std::lock_guard lock(state.mutex);
    return state.table;
}

// Only the first miss of an id is reported: the same text is often asked for at every menu update.
bool firstMiss(unsigned int id)
{
    InstalledStrings& state = installedStrings();
    std::lock_guard lock(state.mutex);
    if (state.reportedMissing.contains(id))
        return false;
    state.reportedMissing.insert(id);
    return true;
}

} // namespace

OCResString::OCResString(unsigned int id)
{
    const auto table = currentTable();
    const auto it = table->constFind(id);
    if (it != table->constEnd()) {
        QString::operator=(*it);
        return;
    }
    if (firstMiss(id)) {
        const QByteArray text = "String " + QByteArray::number(id) + " missing from the string table";
        OCAssertFailed(__FILE__, __LINE__, text.constData());
    }
}

QString OCResString::DefaultTablePath() { return QStringLiteral(":/mivora/strings/strings.txt"); }

bool OCResString::LoadTable(const QString& path)
{
    const auto text = readFile(path);
    if (!text)
        return false;
    install(parsed(*text), true);
    return true;
}

void OCResString::UseLanguage(const QString& code) { install(tableInLanguage(code), true); }

void OCResString::SetTableText(const QString& text) { install(parsed(text), true); }

bool OCResString::Exists(unsigned int id) { return currentTable()->contains(id); }

QString LoadResString(unsigned int id) { return OCVersionString(id); }

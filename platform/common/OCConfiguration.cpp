/*
 * Parses "Name=Value" text into the hash that GetValue looks up. The file constructor and FromText
 * both end in parse, which goes line by line and stores what it can. An unreadable file or a
 * malformed line is reported through OCAssertFailed and then passed over, so one bad line costs
 * only itself.
 */
#include "platform/common/OCConfiguration.h"

#include "platform/kernel/Verify.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace {

QString unquoted(const QString& value)
{
    // A lone quote both starts and ends the value; the size test keeps it as it is.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

bool isSkipped(const QString& line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))
           || line.startsWith(QLatin1Char('['));
}

} // namespace

QString OCConfiguration::DefaultPath() { return QStringLiteral(":/mivora/version.ini"); }

OCConfiguration::OCConfiguration(const QString& path)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QByteArray text = "Version information not readable: " + path.toUtf8();
        OCAssertFailed(__FILE__, __LINE__, text.constData());
        return;
    }
    parse(QString::fromUtf8(file.readAll()));
}

OCConfiguration OCConfiguration::FromText(const QString& text)
{
    // The empty path makes the constructor return before opening a file.
    OCConfiguration configuration{QString()};
    configuration.parse(text);
    return configuration;
}

std::optional<QString> OCConfiguration::GetValue(const QString& name) const
{
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void OCConfiguration::parse(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (isSkipped(line))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Covers a missing "=" (-1) and an empty name (0).
        if (equals <= 0) {
            const QByteArray text = "Malformed version information line: " + line.toUtf8();
            OCAssertFailed(__FILE__, __LINE__, text.constData());
            continue;
        }
        // Only the first "=" splits, and trimming comes before unquoting so blanks inside the
        // quotes survive: A = " x=1 " stores " x=1 " under "A". A repeated name keeps its last
        // value.
        m_values.insert(line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed()));
    }
}

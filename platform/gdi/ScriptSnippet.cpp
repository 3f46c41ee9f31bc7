/*
 * Turns the text of a snippet file into a name, parameters, resource lines and code, and later
 * merges the parameters' values back into the code. LoadFolder calls Load for each file, Load
 * checks size and encoding and passes the text to Parse, and a null result at any of these steps
 * means no snippet. The $n markers stay in the stored text; GenerateCode fills them in on each
 * call, so a value changed through GetParameter shows in the next result.
 */
#include "platform/gdi/ScriptSnippet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace OrvexGDI {

namespace {

// The quoted fields of a line: "a" "b c" "" ...
QStringList quotedFields(const QString& text)
{
    // A backslash takes the character after it along, so an escaped quote does not end the field:
    // "say \"hi\"" is one field and reads as say "hi".
    static const QRegularExpression field(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList fields;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        QString value = it.next().captured(1);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        fields.push_back(value);
    }
    return fields;
}

// $n replaced by the values, the highest numbers first so that $12 is not read as $1 and a 2.
QString withValues(QString text, const std::vector<CScriptSnippet::Parameter>& parameters)
{
    // The pattern takes the whole run of digits, so $12 is a single marker. The text is walked
    // once from left to right and inserted values are not searched again, so a value holding $2
    // stays as it is. With the two values 5 and 7, "$1+$2+$3" gives "5+7+$3": a number without a
    // parameter, $0 included, is left as written.
    static const QRegularExpression marker(QStringLiteral(R"(\$(\d+))"));
    QString out;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.captured(1).toInt();
        out += text.mid(last, m.capturedStart() - last);
        out += n >= 1 && n <= static_cast<int>(parameters.size()) ? parameters[static_cast<size_t>(n - 1)].value : m.captured(0);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace

// The comparison is case-sensitive: "INT" is known, "int" is not.
bool CScriptSnippet::IsKnownKind(const QString& kind)
{
    static const QStringList kinds = {QStringLiteral("PIXEL"),    QStringLiteral("INT"),      QStringLiteral("FLOAT"),
                                      QStringLiteral("STRING"),   QStringLiteral("VARIABLE"), QStringLiteral("OBJECT"),
                                      QStringLiteral("SUBMOVIE"), QStringLiteral("MARKER"),   QStringLiteral("SOUND"),
                                      QStringLiteral("COLOUR")};
    return kinds.contains(kind);
}

// VARIABLE, OBJECT, SUBMOVIE, MARKER and SOUND need a value; an unknown kind answers false as
// well.
bool CScriptSnippet::MayBeEmpty(const QString& kind)
{
    return kind == QLatin1String("PIXEL") || kind == QLatin1String("INT") || kind == QLatin1String("FLOAT") ||
           kind == QLatin1String("STRING") || kind == QLatin1String("COLOUR");
}

std::unique_ptr<CScriptSnippet> CScriptSnippet::Parse(const QString& text, const QString& fallbackName)
{
    auto snippet = std::make_unique<CScriptSnippet>();
    snippet->m_name = fallbackName;
    QStringList code;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("//@name"))) {
            const QStringList fields = quotedFields(trimmed.mid(7));
            // A blank name is ignored, which keeps the fallback or an earlier name; of several
            // usable ones the last wins.
            if (!fields.isEmpty() && !fields.front().trimmed().isEmpty())
                snippet->m_name = fields.front().trimmed();
            continue;
        }
        if (trimmed.startsWith(QLatin1String("//@param"))) {
            const QString rest = trimmed.mid(8).trimmed();
            // The kind runs to the first space and the quoted fields follow in fixed order: INT
            // "Width" "5" "0" "10" gives kind INT, label Width, value 5, minimum 0 and maximum 10.
            // Fields left out stay empty and those after the fourth are ignored.
            const int space = rest.indexOf(QLatin1Char(' '));
            Parameter p;
            p.kind = space < 0 ? rest : rest.left(space);
            const QStringList fields = quotedFields(space < 0 ? QString() : rest.mid(space));
            QString* targets[] = {&p.label, &p.value, &p.minimum, &p.maximum};
            for (int i = 0; i < 4 && i < fields.size(); ++i)
                *targets[i] = fields[i];
            snippet->m_parameters.push_back(p);
            continue;
        }
        if (trimmed.startsWith(QLatin1String("//@resource"))) {
            snippet->m_resources.push_back(trimmed.mid(11).trimmed());
            continue;
        }
        code.push_back(line);
    }
    // Blank lines around the code go, those inside it stay; a file of directives and blank lines
    // alone thus ends with empty code and gives null.
    while (!code.isEmpty() && code.back().trimmed().isEmpty())
        code.removeLast();
    while (!code.isEmpty() && code.front().trimmed().isEmpty())
        code.removeFirst();
    snippet->m_code = code.join(QLatin1Char('\n'));
    if (snippet->m_code.isEmpty() || snippet->m_name.isEmpty())
        return nullptr;
    return snippet;
}

std::unique_ptr<CScriptSnippet> CScriptSnippet::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return nullptr;
    // One byte more than the limit is asked for, so a file that yields more than its reported size
    // is still noticed.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return nullptr;
    // Stateless makes a sequence cut off at the end of the bytes an error instead of waiting for
    // more input. Decoding happens when the result becomes a QString, so hasError must be asked
    // after that line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return nullptr;
    return Parse(text, QFileInfo(path).completeBaseName());
}

std::vector<std::unique_ptr<CScriptSnippet>> CScriptSnippet::LoadFolder(const QString& folder)
{
    std::vector<std::unique_ptr<CScriptSnippet>> snippets;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.vas")}, QDir::Files | QDir::Readable, QDir::Name)) {
        if (auto snippet = Load(dir.filePath(name)))
            snippets.push_back(std::move(snippet));
    }
    return snippets;
}

// Parameters and resource lines stay, so $n markers in the new code still find their values.
void CScriptSnippet::SetCode(const QString& code)
{
    m_code = code;
}

QString CScriptSnippet::GenerateCode() const
{
    QStringList lines;
    // Resource lines go through the same replacement as the code, so a $1 in them follows the
    // first parameter's value.
    for (const QString& resource : m_resources)
        lines.push_back(QStringLiteral("// resource: ") + withValues(resource, m_parameters));
    lines.push_back(withValues(m_code, m_parameters));
    return lines.join(QLatin1Char('\n'));
}

} // namespace OrvexGDI

#include "platform/pdf/detail/Type1GlyphNames.h"

#include <cctype>
#include <vector>

namespace OrvexPdfImport::detail {

namespace {

constexpr quint16 kEexecKey = 55665;
constexpr quint16 kEexecC1 = 52845;
constexpr quint16 kEexecC2 = 22719;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

bool isDelimiter(char c)
{
    return isSpace(c) || c == '/' || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '%';
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

QByteArray eexecDecrypt(const QByteArray& cipher)
{
    QByteArray plain(cipher.size(), '\0');
    quint16 r = kEexecKey;
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        const quint8 c = quint8(cipher[i]);
        plain[i] = char(c ^ (r >> 8));
        r = quint16((c + r) * kEexecC1 + kEexecC2);
    }
    return plain;
}

QByteArray eexecEncrypt(const QByteArray& plain)
{
    QByteArray cipher(plain.size(), '\0');
    quint16 r = kEexecKey;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint8 c = quint8(quint8(plain[i]) ^ (r >> 8));
        cipher[i] = char(c);
        r = quint16((c + r) * kEexecC1 + kEexecC2);
    }
    return cipher;
}

// The hexadecimal digits from at, in pairs, up to the first character that is neither a digit nor a blank.
QByteArray fromHex(const QByteArray& text, qsizetype at)
{
    QByteArray digits;
    for (; at < text.size() && (isHex(text[at]) || isSpace(text[at])); ++at) {
        if (isHex(text[at]))
            digits.append(text[at]);
    }
    digits.truncate(digits.size() & ~qsizetype(1));
    return QByteArray::fromHex(digits);
}

QByteArray toHexLines(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray lines;
    for (qsizetype at = 0; at < hex.size(); at += 64)
        lines += hex.mid(at, 64) + '\n';
    return lines;
}

// A glyph's name in the decrypted text: where it starts (after the slash) and ends.
struct NameAt {
    qsizetype start;
    qsizetype end;
};

class Reader {
public:
    Reader(const QByteArray& text, qsizetype at) : m_text(text), m_at(at) {}

    qsizetype At() const { return m_at; }
    void SkipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text[m_at]))
            ++m_at;
    }
    // The next token (a name keeps its slash); empty at the end.
    QByteArray Token()
    {
        SkipSpace();
        const qsizetype start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '/')
            ++m_at;
        while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }
    QByteArray Peek()
    {
        const qsizetype at = m_at;
        QByteArray token = Token();
        m_at = at;
        return token;
    }
    bool Skip(qsizetype count)
    {
        if (count < 0 || m_at + count > m_text.size())
            return false;
        m_at += count;
        return true;
    }

private:
    const QByteArray& m_text;
    qsizetype m_at;
};

// The names of the glyph table's entries: "/name length RD <length bytes> ND" each, up to "end".
std::optional<std::vector<NameAt>> glyphNames(const QByteArray& plain)
{
    const qsizetype table = plain.indexOf("/CharStrings");
    if (table < 0)
        return std::nullopt;
    const qsizetype begin = plain.indexOf("begin", table);
    if (begin < 0)
        return std::nullopt;
    Reader reader(plain, begin + 5);
    std::vector<NameAt> names;
    for (;;) {
        reader.SkipSpace();
        const qsizetype start = reader.At() + 1;
        const QByteArray name = reader.Token();
        if (name == "end")
            return names;
        bool isNumber = false;
        const qsizetype length = reader.Token().toLongLong(&isNumber);
        const QByteArray read = reader.Token();
        if (name.size() < 2 || name[0] != '/' || !isNumber || read.isEmpty() || !reader.Skip(1) ||
            !reader.Skip(length))
            return std::nullopt;
        names.push_back({start, start + name.size() - 1});
        // "ND", "|-" or "noaccess def": whatever ends the entry, up to the next name.
        for (QByteArray next = reader.Peek(); !next.isEmpty() && next != "end" && !next.startsWith('/');
             next = reader.Peek())
            reader.Token();
    }
}

} // namespace

QByteArray UnicodeGlyphName(char32_t character)
{
    return character <= 0xFFFF ? "uni" + QByteArray::number(quint32(character), 16).toUpper().rightJustified(4, '0')
                               : "u" + QByteArray::number(quint32(character), 16).toUpper().rightJustified(6, '0');
}

std::optional<QByteArray> RenameType1Glyphs(const QByteArray& program, const std::map<QByteArray, QByteArray>& renames)
{
    const qsizetype eexec = program.indexOf("eexec");
    if (eexec < 0)
        return std::nullopt;
    qsizetype data = eexec + 5;
    while (data < program.size() && isSpace(program[data]))
        ++data;
    // As the fonts' readers tell them apart: four hexadecimal digits open the hexadecimal form.
    bool hex = data + 4 <= program.size();
    for (qsizetype i = data; hex && i < data + 4; ++i)
        hex = isHex(program[i]);
    QByteArray plain = eexecDecrypt(hex ? fromHex(program, data) : program.mid(data));
    // What follows the private part (the trailer's zeros, read as cipher) is left out and written again; the
    // readers stop at "closefile" only as a word of its own, so a line end follows it.
    const qsizetype close = plain.indexOf("closefile");
    if (close < 0)
        return std::nullopt;
    plain.truncate(close + 9);
    plain.append('\n');
    const std::optional<std::vector<NameAt>> names = glyphNames(plain);
    if (!names)
        return std::nullopt;
    for (auto at = names->rbegin(); at != names->rend(); ++at) {
        const auto renamed = renames.find(plain.mid(at->start, at->end - at->start));
        if (renamed != renames.end())
            plain.replace(at->start, at->end - at->start, renamed->second);
    }
    const QByteArray cipher = eexecEncrypt(plain);
    QByteArray trailer = "\n";
    for (int line = 0; line < 8; ++line)
        trailer += QByteArray(64, '0') + '\n';
    trailer += "cleartomark\n";
    return program.left(data) + (hex ? toHexLines(cipher) : cipher) + trailer;
}

} // namespace OrvexPdfImport::detail

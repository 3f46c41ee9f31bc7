/*
 * Turns property trees into XML and back: nodes become elements, values become attributes, and
 * keys become names through a reversible escape. Writing builds the text in memory, and WriteFile
 * hands it on only when complete. Reading parses a byte block in place, and the tree's values may
 * then point into that block instead of copying their text. Limits on depth and element count
 * apply on the way, and ReadFile fills a scratch node first so that a failure leaves the caller's
 * tree as it was.
 */
#include "platform/common/OCPropertyXml.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCXmlErrorInfo.h"

#include <QFile>

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

bool IsNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
// Only ASCII counts as a name character here, so EncodeName writes a key such as "é" as "_x00E9_".
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }
bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// "_xHHHH_" starts at i of an element name: the decoder turns such a run into one character.
template <class Char>
bool IsEscapeAt(const Char* s, qsizetype size, qsizetype i)
{
    // An escape is seven characters long, so one that starts at i must end by i + 7.
    if (i + 7 > size || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_')
        return false;
    for (int k = 2; k < 6; ++k) {
        if (!IsHex(char16_t(s[i + k])))
            return false;
    }
    return true;
}

// Whether a "_" of key written as itself at i would start what reads as an escape. The name continues with
// the key's next characters, which are written as they stand when they are "x" and hex digits, and a key
// character that is escaped, or is itself "_", starts with "_" in the name: so "_x0041 b" must escape its
// first "_" although the key holds no escape-like run.
bool UnderscoreReadsAsEscape(const char16_t* key, qsizetype size, qsizetype i)
{
    // With no character after the four digits, nothing can supply the closing "_": the key
    // "_x0041" is written unchanged.
    if (i + 6 >= size || key[i + 1] != u'x')
        return false;
    for (int k = 2; k < 6; ++k) {
        if (!IsHex(key[i + k]))
            return false;
    }
    const char16_t next = key[i + 6];
    // Both cases put "_" after the digits. The key "_x0041_" therefore becomes "_x005F_x0041_",
    // which decodes to "_" followed by the plain text "x0041_".
    return next == u'_' || !IsNameChar(next);
}

void AppendEscapedUnit(QByteArray& out, char16_t unit)
{
    // Seven characters and the terminating null fill the buffer exactly. A character outside the
    // 16-bit range goes through here as two surrogates, which join again when decoded.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "_x%04X_", unsigned(unit));
    out.append(buffer, 7);
}

// UTF-16 to UTF-8 with the escapes of an attribute value; unpaired surrogates become U+FFFD.
void AppendAttributeText(QByteArray& out, const QString& text)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = s[i];
        // The continue statements inside the switch go on with the outer loop, so an escaped
        // character isn't also written as itself.
        if (c < 0x80) {
            switch (c) {
            case '&': out.append("&amp;", 5); continue;
            case '<': out.append("&lt;", 4); continue;
            case '>': out.append("&gt;", 4); continue;
            case '"': out.append("&quot;", 6); continue;
            default: break;
            }
            // A raw tab or line break in an attribute would be read back as a space; as a numeric
            // reference such as "&#10;" it survives.
            if (c < 0x20) {
                char buffer[8];
                const int n = std::snprintf(buffer, sizeof buffer, "&#%u;", unsigned(c));
                out.append(buffer, n);
            } else {
                out.append(char(c));
            }
            continue;
        }
        // Joins a surrogate pair into one code point: D83D and DE00 give 10000 + F400 + 200 =
        // 1F600, all in hexadecimal.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // The branches write the leading bytes, and the line after them writes the last six bits,
        // which all three lengths share. U+00E9 gives C3 here and A9 there.
        if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
        }
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// Text read from a file is written from its UTF-8 bytes as they are, escaped the same way.
void AppendEscapedUtf8(QByteArray& out, const char* text, qsizetype size)
{
    // Start of the run not yet written. Unescaped bytes are copied in whole runs: "a<b" appends
    // "a", then "&lt;", then "b" after the loop.
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of multi-byte UTF-8 characters are 0x80 or more, so they pass through untouched
        // and can't be mistaken for markup.
        if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"')
            continue;
        out.append(text + plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '&': out.append("&amp;", 5); break;
        case '<': out.append("&lt;", 4); break;
        case '>': out.append("&gt;", 4); break;
        case '"': out.append("&quot;", 6); break;
        default: {
            char buffer[8];
            const int n = std::snprintf(buffer, sizeof buffer, "&#%u;", unsigned(c));
            out.append(buffer, n);
        }
        }
    }
    out.append(text + plainStart, size - plainStart);
}

void AppendValue(QByteArray& out, const CVariant& value)
{
    qsizetype size = 0;
    // Asked first so that text still held as UTF-8 is written without a detour through UTF-16.
    if (const char* text = value.Utf8Text(&size))
        AppendEscapedUtf8(out, text, size);
    else if (value.GetKind() == CVariant::Kind::String)
        AppendAttributeText(out, value.ToString());
    else
        value.AppendUtf8(out);   // numbers, GUIDs and their separators need no escapes
}

// Writes one document by recursion. It lives for a single Write call, and its name cache serves
// the elements of the whole tree.
class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) {}

    // The root has depth 1 and no indent; each level below adds a tab. False leaves a half-written
    // element in the output, which the caller must cut off.
    bool WriteElement(const OCClassPropertyNode& node, int depth)
    {
        if (depth > OCPropertyXml::kMaxDepth)
            return false;
        // This reference is used again for the closing tag. Names added by the children don't
        // disturb it, because an unordered_map keeps its elements in place when it grows.
        const QByteArray& name = Encoded(node.GetName());
        m_out.append(depth - 1, '\t');
        m_out.append('<');
        m_out.append(name);
        for (const OCClassPropertyNode::Value& entry : node.GetValues()) {
            m_out.append(' ');
            m_out.append(Encoded(*entry.name));
            m_out.append("=\"", 2);
            AppendValue(m_out, entry.value);
            m_out.append('"');
        }
        if (node.GetChildCount() == 0) {
            m_out.append("/>\n", 3);
            return true;
        }
        m_out.append(">\n", 2);
        for (size_t i = 0; i < node.GetChildCount(); ++i) {
            if (!WriteElement(*node.GetChildAt(i), depth + 1))
                return false;
        }
        m_out.append(depth - 1, '\t');
        m_out.append("</", 2);
        m_out.append(name);
        m_out.append(">\n", 2);
        return true;
    }

private:
    // Keys are the session's shared strings: encode each once.
    const QByteArray& Encoded(const QString& key)
    {
        // Looked up by the address of the string, not its text. That relies on the keys staying
        // where they are while the Writer exists; equal text at another address would only be
        // encoded again.
        if (const auto it = m_names.find(&key); it != m_names.end())
            return it->second;
        return m_names.emplace(&key, OCPropertyXml::EncodeName(key)).first->second;
    }

    QByteArray& m_out;
    std::unordered_map<const QString*, QByteArray> m_names;
};

// Fills a tree from a parsed document. Its name tables hold views into the parser's text, so the
// document and the byte block must outlive it.
class Reader {
public:
    Reader(OCClassPropertySession& session, CPtr<CVariant::TextBlock> block, OCXmlErrorInfo& error)
        : m_session(session), m_block(std::move(block)), m_error(error)
    {
    }

    // Each element is removed from the parsed document once read, so that the document's memory goes back to
    // the allocator while the tree grows.
    bool ReadElement(pugi::xml_node element, OCClassPropertyNode& node, int depth)
    {
        if (depth > OCPropertyXml::kMaxDepth)
            return Fail(OCXmlErrorInfo::Kind::TooDeep,
                        QStringLiteral("Elements are nested deeper than %1 levels").arg(OCPropertyXml::kMaxDepth));
        if (++m_elements > OCPropertyXml::kMaxElements)
            return Fail(OCXmlErrorInfo::Kind::TooManyElements,
                        QStringLiteral("The document has more than %1 elements").arg(OCPropertyXml::kMaxElements));
        // Counted beforehand so that Reserve can make room once, instead of the lists growing
        // entry by entry.
        size_t values = 0;
        size_t children = 0;
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            ++values;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            children += child.type() == pugi::node_element;
        node.Reserve(values, children);
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            node.AppendValue(Name(a.name()), Text(a.value()));
        for (pugi::xml_node child = element.first_child(); child;) {
            // Fetched before the child is removed, since a removed node can't lead to its sibling.
            const pugi::xml_node next = child.next_sibling();
            // Text between elements is ignored. On failure the nodes read so far stay in the
            // target, so a caller that needs all or nothing must read into a scratch node, as
            // ReadFile does.
            if (child.type() == pugi::node_element && !ReadElement(child, *node.AppendChild(Name(child.name())), depth + 1))
                return false;
            element.remove_child(child);
            child = next;
        }
        return true;
    }

    // Keys repeat throughout a document: decode each once. Nearly every key is one met a moment before, which a
    // small table indexed by the key's length and ends finds without hashing the whole key.
    const QString* Name(const char* name)
    {
        const std::string_view key(name);
        RecentName& recent = m_recent[RecentSlot(key)];
        // The whole key is compared, so two keys that share a slot only push each other out and
        // are then found in m_names.
        if (recent.name && recent.key == key)
            return recent.name;
        const QString* interned = nullptr;
        if (const auto it = m_names.find(key); it != m_names.end()) {
            interned = it->second;
        } else {
            interned = m_session.InternName(OCPropertyXml::DecodeName(name, qsizetype(key.size())));
            m_names.emplace(key, interned);
        }
        recent = RecentName{key, interned};
        return interned;
    }

    qint64 ElementCount() const { return m_elements; }

private:
    // Values stay in the parsed bytes, which the tree then keeps; text the parser made elsewhere (after an
    // encoding conversion) is copied.
    CVariant Text(const char* text)
    {
        const qsizetype size = qsizetype(std::strlen(text));
        const QByteArray& bytes = m_block->bytes;
        // The address decides: text inside the block is referenced there, while converted text and
        // the parser's own empty string lie outside and take the copying path.
        if (size > 0 && text >= bytes.constData() && text + size <= bytes.constData() + bytes.size())
            return CVariant::FromUtf8(m_block, text, size);
        return CVariant(QString::fromUtf8(text, size));
    }

    // Returns false so that a limit check can record the error and leave in one statement.
    bool Fail(OCXmlErrorInfo::Kind kind, const QString& message)
    {
        m_error.kind = kind;
        m_error.message = message;
        return false;
    }

    OCClassPropertySession& m_session;
    CPtr<CVariant::TextBlock> m_block;
    OCXmlErrorInfo& m_error;
    qint64 m_elements = 0;
    std::unordered_map<std::string_view, const QString*> m_names;
    struct RecentName {
        std::string_view key;
        const QString* name = nullptr;
    };
    // Must stay a power of two, because RecentSlot masks with this number less one.
    static constexpr size_t kRecentNames = 64;
    static size_t RecentSlot(std::string_view key)
    {
        if (key.empty())
            return 0;
        const auto first = static_cast<unsigned char>(key.front());
        const auto last = static_cast<unsigned char>(key.back());
        // For "id" this is 2 * 7 + 105 + 100 * 3 = 419, and the mask leaves slot 35.
        return (key.size() * 7 + first + last * 3) & (kRecentNames - 1);
    }
    RecentName m_recent[kRecentNames];
};

// An upper bound of the elements of a document, found before parsing so that a huge one is refused early.
qint64 CountElementStarts(const char* data, qint64 size)
{
    qint64 count = 0;
    const char* end = data + size;
    for (const char* p = data; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            break;
        // Closing tags, declarations and comment openings don't count, so "<a><b/></a>" gives 2. A
        // "<a" inside a comment does count, which is why the result is a bound and not the exact
        // number.
        if (p + 1 < end && p[1] != '/' && p[1] != '?' && p[1] != '!')
            ++count;
    }
    return count;
}

void SetPosition(OCXmlErrorInfo& error, const char* data, qint64 offset)
{
    int line = 1;
    qint64 lineStart = 0;
    for (qint64 i = 0; i < offset; ++i) {
        if (data[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    error.line = line;
    error.column = int(offset - lineStart) + 1;
}

// Parses the bytes of block in place into target.
qint64 Parse(const CPtr<CVariant::TextBlock>& block, OCClassPropertyNode& target, QString* rootName,
             OCXmlErrorInfo& error)
{
    error = OCXmlErrorInfo{};
    QByteArray& bytes = block->bytes;
    // This cheap scan comes before the parser allocates its nodes; Reader still counts the real
    // elements.
    if (CountElementStarts(bytes.constData(), bytes.size()) > OCPropertyXml::kMaxElements) {
        error.kind = OCXmlErrorInfo::Kind::TooManyElements;
        error.message = QStringLiteral("The document has more than %1 elements").arg(OCPropertyXml::kMaxElements);
        return -1;
    }
    // Error positions are counted in the parsed bytes, which the parser may have changed before the error.
    char* data = bytes.data();
    pugi::xml_document doc;
    // The parser writes into the block while it decodes, and the values will point there, so the
    // bytes must not be changed or reallocated afterwards. parse_doctype is asked for because the
    // default drops a document type silently, and the check below would never see one.
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(data, size_t(bytes.size()), pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (!result) {
        error.message = QString::fromUtf8(result.description());
        // The offset is brought into the range of the buffer because SetPosition reads every byte
        // before it.
        SetPosition(error, data, qBound(qint64(0), qint64(result.offset), qint64(bytes.size())));
        return -1;
    }
    // Property documents never declare a document type; one that does is no document of ours, and its entities
    // are not ours to expand.
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_doctype)
            continue;
        const bool entities = std::strstr(node.value(), "<!ENTITY") != nullptr;
        error.kind = entities ? OCXmlErrorInfo::Kind::DeclaresEntities : OCXmlErrorInfo::Kind::DocumentType;
        error.message = entities ? QStringLiteral("The document declares entities")
                                 : QStringLiteral("The document declares a document type");
        return -1;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        error.message = QStringLiteral("The document has no element");
        return -1;
    }
    // Names go into the target's own session, so its nodes can refer to them after the Reader is
    // gone.
    Reader reader(*target.GetSession(), block, error);
    const QString* name = reader.Name(root.name());
    if (!reader.ReadElement(root, target, 1))
        return -1;
    // The root's name is handed out separately; the target keeps the name it had.
    if (rootName)
        *rootName = *name;
    return reader.ElementCount();
}

} // namespace

bool OCPropertyXml::Write(const OCClassPropertyNode& node, QByteArray& out, OCXmlErrorInfo& error)
{
    // out may already hold content. A failure cuts back to this point and leaves that content
    // alone.
    const qsizetype start = out.size();
    out.append(kDeclaration.data(), qsizetype(kDeclaration.size()));
    Writer writer(out);
    if (writer.WriteElement(node, 1))
        return true;
    out.truncate(start);
    error = OCXmlErrorInfo{};
    error.kind = OCXmlErrorInfo::Kind::TooDeep;
    error.message = QStringLiteral("Properties are nested deeper than %1 levels").arg(kMaxDepth);
    return false;
}

qint64 OCPropertyXml::Read(const char* data, qint64 size, OCClassPropertyNode& target, QString* rootName,
                           OCXmlErrorInfo& error)
{
    // A copy, because parsing changes its input and the values keep pointing into it after the
    // caller's data may be gone.
    QByteArray bytes(data, size);
    return ReadInPlace(bytes, target, rootName, error);
}

qint64 OCPropertyXml::ReadInPlace(QByteArray& bytes, OCClassPropertyNode& target, QString* rootName,
                                  OCXmlErrorInfo& error)
{
    CPtr<CVariant::TextBlock> block = MakePtr<CVariant::TextBlock>();
    // The caller's array is given up here, even if parsing then fails. The block is shared with
    // the values that refer to it.
    block->bytes = std::move(bytes);
    return Parse(block, target, rootName, error);
}

bool OCPropertyXml::ReadFile(OCClassPropertyNode& root, const QString& path, OCXmlErrorInfo& error)
{
    error = OCXmlErrorInfo{};
    QFile file(QString(path).replace(u'\\', u'/'));
    if (!file.open(QIODevice::ReadOnly)) {
        error.kind = OCXmlErrorInfo::Kind::Unreadable;
        error.message = file.errorString();
        return false;
    }
    // Property files are small; a huge one is no property file.
    constexpr qint64 kMaxFileSize = qint64(1) << 30;
    // Tested before reading, so an oversized file costs no memory. The limit is 1,073,741,824
    // bytes, and a file of exactly that size still passes.
    if (file.size() > kMaxFileSize) {
        error.kind = OCXmlErrorInfo::Kind::Unreadable;
        error.message = QStringLiteral("The file is too large");
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so only this test tells a cut-off file from a
    // complete one.
    if (file.error() != QFileDevice::NoError) {
        error.kind = OCXmlErrorInfo::Kind::Unreadable;
        error.message = file.errorString();
        return false;
    }
    // Made in the same session as root, so its content and interned names can move over as they
    // are.
    OCClassPropertyNode parsed(root.GetSession(), nullptr, root.GetSession()->InternName(u""));
    QString rootName;
    if (ReadInPlace(bytes, parsed, &rootName, error) < 0)
        return false;
    // Reached only after a complete read; until here root keeps its old name and content.
    root.Clear();
    root.SetName(rootName);
    root.TakeContentFrom(parsed);
    return true;
}

bool OCPropertyXml::WriteFile(const OCClassPropertyNode& root, const QString& path, OCXmlErrorInfo& error)
{
    QByteArray xml;
    if (!Write(root, xml, error))
        return false;
    // The tree is already complete XML at this point, so one that is nested too deeply never
    // touches the existing file.
    const HRESULT hr = OCReplaceFile::Replace(QString(path).replace(u'\\', u'/'), xml);
    if (SUCCEEDED(hr))
        return true;
    error = OCXmlErrorInfo{};
    error.message = OCCompressionArchive::ErrorText(hr);
    return false;
}

QByteArray OCPropertyXml::EncodeName(const QString& key)
{
    // An element needs a name, so the empty key gets "_"; DecodeName turns exactly that name back
    // into an empty string.
    if (key.isEmpty())
        return QByteArrayLiteral("_");
    const char16_t* s = reinterpret_cast<const char16_t*>(key.utf16());
    const qsizetype size = key.size();
    QByteArray out;
    out.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = s[i];
        // Digits, "-" and "." may not come first: "2nd" becomes "_x0032_nd", while "n2" stays as
        // it is.
        const bool valid = i == 0 ? IsNameStart(c) : IsNameChar(c);
        // A lone "_" stands for the empty key, and a run that reads like an escape must not be decoded.
        const bool ambiguous = c == u'_' && (size == 1 || UnderscoreReadsAsEscape(s, size, i));
        if (valid && !ambiguous)
            out.append(char(c));
        else
            AppendEscapedUnit(out, c);
    }
    return out;
}

QString OCPropertyXml::DecodeName(const char* name, qsizetype size)
{
    if (size == 1 && name[0] == '_')
        return {};
    // Every escape contains "_", so a name without one needs no scan and is converted in one go.
    if (!std::memchr(name, '_', size_t(size)))
        return QString::fromUtf8(name, size);
    QString out;
    out.reserve(size);
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < size;) {
        // In "a_x0020_b" the escape is found at 1. The run "a" is added, then the space, and i
        // moves on to 8, where the last run "b" begins.
        if (!IsEscapeAt(name, size, i)) {
            ++i;
            continue;
        }
        out += QString::fromUtf8(name + plainStart, i - plainStart);
        // Adds one UTF-16 unit. Two escapes in a row can be the halves of a surrogate pair, and
        // they form the character once both are in the string.
        out += QChar(char16_t(std::strtoul(std::string(name + i + 2, 4).c_str(), nullptr, 16)));
        i += 7;
        plainStart = i;
    }
    out += QString::fromUtf8(name + plainStart, size - plainStart);
    return out;
}

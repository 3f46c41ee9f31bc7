/*
 * Loads, checks and saves the window's remembered settings. Load looks at the stored bytes to
 * choose between two forms: a compressed archive is read as named properties, anything else goes
 * to ReadOlderForm. Both ways fill a fresh object and assign it only on success, so a failed load
 * leaves the current settings alone. A single unusable field falls back to its default, whereas
 * older bytes with a broken structure are rejected as a whole.
 */
#include "dialogs/StoryEditorInfo.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QtEndian>

#include <cstring>

OC_IMPLEMENT_DYNCREATE(CStoryEditorInfo, "CStoryEditorInfo")

namespace {

const QString kStoryEditorSection = QStringLiteral("Misc");
const QString kStoryEditorValue = QStringLiteral("TextEditor");
// The face hidden formatting shows the text in; the fonts' map finds the nearest installed one.
const QString kStoryEditorDefaultFace = QStringLiteral("Times New Roman");
// Sizes are kept below 10 000 points, zoom within what the edit window shows.
constexpr int kStoryEditorMaxFontSize = 9999990;
constexpr int kStoryEditorMinZoom = 10;
constexpr int kStoryEditorMaxZoom = 800;

OCRegistry* storyEditorRegistry(OCRegistry* registry)
{
    return registry ? registry : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

bool storyEditorInt(IClassProperty* node, const char* name, int& out)
{
    CVariant value;
    qint32 number = 0;
    // The output is written only on success, so a caller's earlier value survives a missing or
    // unconvertible property.
    if (!node->GetValue(name, value) || !value.ToInt32(number))
        return false;
    out = number;
    return true;
}

bool storyEditorBool(IClassProperty* node, const char* name, bool& out)
{
    CVariant value;
    return node->GetValue(name, value) && value.ToBool(out);
}

// Reads the fields of the older binary form in order; every read fails once the bytes run out.
class StoryEditorOlderReader {
public:
    explicit StoryEditorOlderReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool Int32(qint32& out)
    {
        quint32 value = 0;
        if (!raw(&value, sizeof value))
            return false;
        out = qint32(qFromLittleEndian(value));
        return true;
    }
    bool Byte(quint8& out) { return raw(&out, 1); }
    bool Word(quint16& out)
    {
        if (!raw(&out, sizeof out))
            return false;
        out = qFromLittleEndian(out);
        return true;
    }
    // A length prefix of one byte, or 0xFF and a 16-bit length, or 0xFFFF and a 32-bit one; before it, a 0xFF
    // byte and the marker 0xFFFE say the characters are UTF-16.
    bool String(QString& out)
    {
        // For example, the bytes FF FE FF 05 announce five UTF-16 characters, so ten more bytes
        // must follow.
        bool wide = false;
        quint32 length = 0;
        if (!length32(length, wide))
            return false;
        const qsizetype bytes = qsizetype(length) * (wide ? 2 : 1);
        // Both checks come before the position moves or any memory is sized by the length, so a
        // damaged prefix cannot cause a huge allocation or a read past the end.
        if (length > kMaxLength || m_bytes.size() - m_at < bytes)
            return false;
        const char* data = m_bytes.constData() + m_at;
        m_at += bytes;
        if (!wide) {
            out = QString::fromLatin1(data, bytes);
            return true;
        }
        out.resize(qsizetype(length));
        for (quint32 i = 0; i < length; ++i)
            out[qsizetype(i)] = QChar(qFromLittleEndian<quint16>(data + 2 * i));
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    static constexpr quint32 kMaxLength = 1024;

    bool raw(void* out, qsizetype size)
    {
        if (m_bytes.size() - m_at < size)
            return false;
        std::memcpy(out, m_bytes.constData() + m_at, size_t(size));
        m_at += size;
        return true;
    }
    bool length32(quint32& length, bool& wide)
    {
        quint8 small = 0;
        if (!Byte(small))
            return false;
        // Lengths up to 254 fit in this byte. A length of 300 is stored as FF 2C 01.
        if (small < 0xFF) {
            length = small;
            return true;
        }
        quint16 word = 0;
        if (!Word(word))
            return false;
        // The marker counts only once, which limits the recursion to one level. A second 0xFFFE is
        // taken as a length of 65534, which String then refuses as too long.
        if (word == 0xFFFE && !wide) {
            wide = true;
            return length32(length, wide);
        }
        if (word < 0xFFFF) {
            length = word;
            return true;
        }
        qint32 whole = 0;
        if (!Int32(whole) || whole < 0)
            return false;
        length = quint32(whole);
        return true;
    }

    // Held by reference: the byte array must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

constexpr qint32 kStoryEditorOlderSchema = 10;
constexpr qint32 kStoryEditorOlderSchemaWithZoom = 11;
constexpr qint32 kStoryEditorPlacementSize = 44;
constexpr qint32 kStoryEditorShowMaximized = 3;

} // namespace

CStoryEditorInfo::CStoryEditorInfo() : fontName(kStoryEditorDefaultFace) {}

// The copy constructor, Load and Save all rely on this assignment, so a new field has to be added
// here as well or it is silently left at its default.
CStoryEditorInfo& CStoryEditorInfo::operator=(const CStoryEditorInfo& other)
{
    rect = other.rect;
    maximized = other.maximized;
    showFormatting = other.showFormatting;
    zoom = other.zoom;
    fontSize = other.fontSize;
    fontName = other.fontName;
    return *this;
}

QRect CStoryEditorInfo::DefaultRect(const QRect& mainWindow)
{
    // QRect's corner points are inclusive, hence the -1: the result is 580 wide and 240 high.
    if (mainWindow.isEmpty())
        return QRect(QPoint(10, 10), QPoint(590 - 1, 250 - 1));
    const int dx = mainWindow.width() / 4;
    const int dy = mainWindow.height() / 4;
    // A main window of 1000 by 800 at (0, 0) gives 500 by 400 at (250, 200).
    return mainWindow.adjusted(dx, dy, -dx, -dy);
}

bool CStoryEditorInfo::Load(OCRegistry* registry)
{
    OCRegistry* settings = storyEditorRegistry(registry);
    QByteArray bytes;
    if (!settings || !settings->Get(kStoryEditorSection, kStoryEditorValue, bytes))
        return false;
    if (!OCFileName::IsCompressionArchiveFile(bytes)) {
        const std::optional<CStoryEditorInfo> older = ReadOlderForm(bytes);
        if (older)
            *this = *older;
        return older.has_value();
    }
    // Starting from defaults means a property absent from the stored value gets its default, not
    // whatever this object held before.
    CStoryEditorInfo read;
    if (!ReadRegistryConfigurable(settings, kStoryEditorSection, kStoryEditorValue, &read))
        return false;
    *this = read;
    return true;
}

std::optional<CStoryEditorInfo> CStoryEditorInfo::ReadOlderForm(const QByteArray& bytes)
{
    StoryEditorOlderReader in(bytes);
    qint32 schema = 0;
    if (!in.Int32(schema) || (schema != kStoryEditorOlderSchema && schema != kStoryEditorOlderSchemaWithZoom))
        return std::nullopt;
    // The placement: its length, flags, show command, minimised and maximised positions, normal rectangle.
    qint32 placement[kStoryEditorPlacementSize / 4] = {};
    for (qint32& field : placement) {
        if (!in.Int32(field))
            return std::nullopt;
    }
    // The placement begins with its own length, which serves as a second check that the bytes
    // really are this form.
    if (placement[0] != kStoryEditorPlacementSize)
        return std::nullopt;
    quint8 showFormatting = 0;
    qint32 fontSize = 0;
    QString fontName;
    qint32 zoom = kDefaultZoom;
    if (!in.Byte(showFormatting) || !in.Int32(fontSize) || !in.String(fontName))
        return std::nullopt;
    // Schema 10 has no zoom field, so the zoom stays at the default of 125.
    if (schema == kStoryEditorOlderSchemaWithZoom && !in.Int32(zoom))
        return std::nullopt;
    // Leftover bytes mean the layout was misread, so nothing is taken from them.
    if (!in.AtEnd())
        return std::nullopt;
    CStoryEditorInfo info;
    // Fields 0 to 2 are length, flags and show command, and 3 to 6 the two positions, which puts
    // the normal rectangle at 7 to 10.
    const int left = placement[7], top = placement[8], right = placement[9], bottom = placement[10];
    // As with the current form, a rectangle that is empty or inside out is no place.
    if (right > left && bottom > top)
        info.rect = QRect(left, top, right - left, bottom - top);
    info.maximized = placement[2] == kStoryEditorShowMaximized;
    info.showFormatting = showFormatting != 0;
    // From here on a bad value costs only its own field; the rest of the settings are still used.
    if (fontSize > 0 && fontSize <= kStoryEditorMaxFontSize)
        info.fontSize = fontSize;
    if (!fontName.trimmed().isEmpty())
        info.fontName = fontName;
    if (zoom >= kStoryEditorMinZoom && zoom <= kStoryEditorMaxZoom)
        info.zoom = zoom;
    return info;
}

bool CStoryEditorInfo::Save(OCRegistry* registry) const
{
    // GetProperties is not const while Save is, so a copy is handed over for writing.
    CStoryEditorInfo copy(*this);
    return WriteRegistryConfigurable(storyEditorRegistry(registry), kStoryEditorSection, kStoryEditorValue, &copy);
}

bool CStoryEditorInfo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Left", CVariant(qint32(rect.left())));
    node->PutValue("Top", CVariant(qint32(rect.top())));
    // Right and Bottom are stored as exclusive edges, since QRect::right() is one less than left
    // plus width. Left 100 and width 500 store 600, and SetProperties gets 600 - 100 = 500 back. A
    // null rectangle stores equal edges, which read back as no place.
    node->PutValue("Right", CVariant(qint32(rect.left() + rect.width())));
    node->PutValue("Bottom", CVariant(qint32(rect.top() + rect.height())));
    node->PutValue("Maximized", CVariant(maximized));
    node->PutValue("ShowFormatting", CVariant(showFormatting));
    node->PutValue("Zoom", CVariant(qint32(zoom)));
    node->PutValue("FontSize", CVariant(qint32(fontSize)));
    node->PutValue("FontName", CVariant(fontName));
    return true;
}

bool CStoryEditorInfo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    int left = 0, top = 0, right = 0, bottom = 0;
    const bool hasRect = storyEditorInt(node, "Left", left) && storyEditorInt(node, "Top", top)
                         && storyEditorInt(node, "Right", right) && storyEditorInt(node, "Bottom", bottom);
    // A rectangle that is missing, empty or turned inside out is no place: the caller picks the default one.
    rect = hasRect && right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
    storyEditorBool(node, "Maximized", maximized);
    storyEditorBool(node, "ShowFormatting", showFormatting);
    int number = 0;
    // The number is shared with the font size below; the range is tested only after a successful
    // read, so a stale value is never used.
    if (storyEditorInt(node, "Zoom", number) && number >= kStoryEditorMinZoom && number <= kStoryEditorMaxZoom)
        zoom = number;
    if (storyEditorInt(node, "FontSize", number) && number > 0 && number <= kStoryEditorMaxFontSize)
        fontSize = number;
    CVariant value;
    // A blank name keeps the current face; any other is stored untrimmed.
    if (node->GetValue("FontName", value) && !value.ToString().trimmed().isEmpty())
        fontName = value.ToString();
    return true;
}

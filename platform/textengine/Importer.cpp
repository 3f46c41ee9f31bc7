/*
 * Turns clipboard or drop data into stand-alone stories. The importer walks its formats in the
 * order added, takes the first readable one whose MIME type the data offers, and passes it the raw
 * bytes and the root. The plain format filters the decoded text and sets it on a new story; the
 * native one parses XML into a property tree, which then creates the story. Both check the byte
 * count before they parse and hold the story to a glyph limit, and a refusal comes out as null.
 */
#include "platform/textengine/Importer.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Story.h"

#include <QMimeData>

namespace Lettrix {

namespace {

// The legacy clipboard name: its bytes are the old program's archive form, which is not read.
const QString kLegacyTextClipboardName = QStringLiteral("VantilText");
constexpr const char* kNativeTextFork = "text";
constexpr const char* kNativeStoryClass = "CStory";

} // namespace

QString NativeMimeType(const QString& clipboardName)
{
    return QStringLiteral("application/x-") + clipboardName.toLower();
}

CImportFormat::CImportFormat(QString description, QString clipboardName, QString extensions)
    : m_description(std::move(description)),
      m_clipboardName(std::move(clipboardName)),
      m_extensions(std::move(extensions))
{
}

// ---- Plain text ----

CImportFormatPlain::CImportFormatPlain()
    : CImportFormat(QStringLiteral("Unformatted Text"), QStringLiteral("text/plain"), QStringLiteral(".txt"))
{
}

CPtr<CStory> CImportFormatPlain::Import(const QByteArray& data, CRoot* root) const
{
    // The size is tested on the raw bytes, before decoding allocates a second buffer.
    if (data.size() > kMaxImportBytes)
        return nullptr;
    const QString decoded = QString::fromUtf8(data);
    QString text;
    text.reserve(decoded.size());
    int glyphs = 0;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar ch = decoded[i];
        // Control characters other than line ends, tabs and breaks have no glyph; they are dropped.
        if (ch.unicode() < 0x20 && ch != u'\n' && ch != u'\r' && ch != u'\t' && ch != u'\v' && ch != u'\f')
            continue;
        // A surrogate pair counts once, since its low half is skipped. Dropped control characters
        // never reach the count, and exactly kMaxImportGlyphs still passes.
        if (!ch.isLowSurrogate() && ++glyphs > kMaxImportGlyphs)
            return nullptr;
        text += ch;
    }
    auto story = MakePtr<CStory>(root);
    story->SetText(text);
    return story;
}

// ---- Native ----

CImportFormatNative::CImportFormatNative(QString description, QString clipboardName, QString extensions)
    : CImportFormat(std::move(description), std::move(clipboardName), std::move(extensions))
{
}

QString CImportFormatNative::GetMimeType() const { return NativeMimeType(GetClipboardName()); }

// The lookups in CImporter test this flag, so a format under the legacy name can stand in the list
// without being chosen.
bool CImportFormatNative::IsReadable() const { return GetClipboardName() != kLegacyTextClipboardName; }

CPtr<CStory> CImportFormatNative::Import(const QByteArray& data, CRoot* root) const
{
    if (!IsReadable() || data.isEmpty() || data.size() > kMaxImportBytes)
        return nullptr;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    session->SetContext(root);
    auto* fork = static_cast<OCClassPropertyNode*>(session->GetFork(kNativeTextFork, true));
    OCXmlErrorInfo error;
    if (OCPropertyXml::Read(data.constData(), data.size(), *fork, nullptr, error) < 0)
        return nullptr;
    // Only a story is made from the data's top: whatever else it names is not created at all.
    if (fork->GetClassName() != QLatin1String(kNativeStoryClass))
        return nullptr;
    IPropHandler* handler = nullptr;
    int code = 0;
    const bool created = fork->CreateObject(handler, code);
    // The cast gives null both when no object was made and when the object is not a story; the
    // next test tells the two apart, as only the second has something to report.
    CPtr<CStory> story(dynamic_cast<CStory*>(handler));
    if (!story && handler)
        fork->ReportLoadError(IClassProperty::UnknownClass, handler);
    // The glyph count is known only once the story exists, so this limit comes last. Having a
    // story object is not enough: a false result from CreateObject refuses it too.
    if (!story || !created || story->GetClientGlyphCount() > kMaxImportGlyphs)
        return nullptr;
    return story;
}

// ---- Importer ----

void CImporter::AddFormat(CPtr<CImportFormat> format)
{
    // A null format is never stored, so the loops below use the entries without testing them.
    if (OC_VERIFY(format))
        m_formats.push_back(std::move(format));
}

CImportFormat* CImporter::FindFormat(const QString& name) const
{
    for (const auto& format : m_formats) {
        // Either name finds the format. For plain text the two are the same, while a native format
        // named Abc also answers to application/x-abc.
        if (format->IsReadable() && (format->GetClipboardName() == name || format->GetMimeType() == name))
            return format.get();
    }
    return nullptr;
}

CImportFormat* CImporter::FindFormat(const QMimeData* data) const
{
    if (!data)
        return nullptr;
    for (const auto& format : m_formats) {
        if (format->IsReadable() && data->hasFormat(format->GetMimeType()))
            return format.get();
    }
    return nullptr;
}

bool CImporter::CanImport(const QMimeData* data, int index) const
{
    // Any negative index means any format, and FindFormat copes with null data.
    if (index < 0)
        return FindFormat(data) != nullptr;
    if (!data || index >= int(m_formats.size()))
        return false;
    // The index is a position in GetFormats(), counting unreadable formats too, so callers can use
    // the same numbering for both.
    const CImportFormat& format = *m_formats[index];
    return format.IsReadable() && data->hasFormat(format.GetMimeType());
}

CPtr<CStory> CImporter::Import(const QMimeData* data, const CImportFormat* format) const
{
    if (!format)
        format = FindFormat(data);
    // A format passed in by the caller has not been through FindFormat, so readability and
    // presence in the data are tested here for both ways in.
    if (!format || !data || !format->IsReadable() || !data->hasFormat(format->GetMimeType()))
        return nullptr;
    return format->Import(data->data(format->GetMimeType()), m_root);
}

} // namespace Lettrix

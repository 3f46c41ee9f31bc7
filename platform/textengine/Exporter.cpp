/*
 * Renders story text as bytes for the clipboard, by two routes. PutOnDataSource renders each
 * format at once into the caller's data object; OfferFormats copies the selected range first and
 * hands out an object that renders a format when it is asked for and keeps the bytes. Both use the
 * registered formats, in the order of the AddFormat calls. The native format also starts from
 * CopyStoryRange, then writes that copy as a property tree in XML.
 */
#include "platform/textengine/Exporter.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <QMimeData>
#include <QStringList>
#include <QVariant>

#include <map>

namespace Lettrix {

// Copies the whole story and cuts away both ends, so attributes come along with the text.
CPtr<CStory> CopyStoryRange(const CStory& story, const CLogRange& range)
{
    // The copy measures its attributes against the source's style sheet, as the source does.
    auto copy = MakePtr<CStory>(story.GetRoot());
    *copy = story;
    const int count = copy->GetClientGlyphCount();
    const int begin = std::clamp(range.gbegin().GetIndex(), 0, count);
    // The lower bound is begin, so a reversed range comes out empty instead of negative.
    const int end = std::clamp(range.gend().GetIndex(), begin, count);
    // The tail goes first, because removing the head would shift end. With 10 glyphs and the range
    // 3 to 7, Delete(7, 10) and then Delete(0, 3) leave 4.
    copy->Delete(end, count);
    copy->Delete(0, begin);
    return copy;
}

CExportFormat::CExportFormat(QString description, QString clipboardName, QString extensions)
    : m_description(std::move(description)),
      m_clipboardName(std::move(clipboardName)),
      m_extensions(std::move(extensions))
{
}

// ---- Plain text ----

CExportFormatPlain::CExportFormatPlain()
    : CExportFormat(QStringLiteral("Unformatted Text"), QStringLiteral("text/plain"), QStringLiteral(".txt"))
{
}

QByteArray CExportFormatPlain::Export(const CStory& story, const CLogRange& range) const
{
    return story.GetText(range).toUtf8();
}

// ---- Native ----

CExportFormatNative::CExportFormatNative(QString description, QString clipboardName, QString extensions)
    : CExportFormat(std::move(description), std::move(clipboardName), std::move(extensions))
{
}

QString CExportFormatNative::GetMimeType() const { return NativeMimeType(GetClipboardName()); }

QByteArray CExportFormatNative::Export(const CStory& story, const CLogRange& range) const
{
    const CPtr<CStory> copy = CopyStoryRange(story, range);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork("text", true);
    fork->PutObject(copy.get(), copy->GetRuntimeClassName());
    QByteArray xml;
    OCXmlErrorInfo error;
    // A failed write gives an empty array, so a partly written document is dropped.
    if (!OCPropertyXml::Write(static_cast<OCClassPropertyNode&>(*fork), xml, error))
        return {};
    return xml;
}

// ---- Exporter ----

void CExporter::AddFormat(CPtr<CExportFormat> format)
{
    if (OC_VERIFY(format))
        m_formats.push_back(std::move(format));
}

CExportFormat* CExporter::FindFormat(const QString& name) const
{
    for (const auto& format : m_formats) {
        // Either name matches, since a format's MIME type can differ from its clipboard name; the
        // first one added wins.
        if (format->GetClipboardName() == name || format->GetMimeType() == name)
            return format.get();
    }
    return nullptr;
}

bool CExporter::PutOnDataSource(QMimeData* data, const CSelection& sel) const
{
    // On failure data is left as it was.
    if (!OC_VERIFY(data) || sel.empty() || !sel.GetStory())
        return false;
    for (const auto& format : m_formats)
        data->setData(format->GetMimeType(), Render(*format, sel));
    return true;
}

namespace {

// The formats of a copied range, each rendered on first request.
class DelayedTextMimeData : public QMimeData {
public:
    DelayedTextMimeData(std::vector<CPtr<CExportFormat>> formats, CPtr<CStory> story)
        : m_formats(std::move(formats)), m_story(std::move(story))
    {
    }

    QStringList formats() const override
    {
        QStringList names;
        for (const auto& format : m_formats)
            names << format->GetMimeType();
        return names;
    }

    bool hasFormat(const QString& mimeType) const override { return findFormat(mimeType) != nullptr; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        const CExportFormat* format = findFormat(mimeType);
        if (!format)
            return QVariant();
        // The first request for a type fills m_rendered and later ones reuse it, even when the
        // rendering came out empty. retrieveData is const, hence the mutable map.
        const auto kept = m_rendered.find(mimeType);
        if (kept != m_rendered.end())
            return kept->second;
        // The copy holds just the selected range, so the whole of it is exported.
        const QByteArray bytes = format->Export(*m_story, m_story->GetAll());
        m_rendered.emplace(mimeType, bytes);
        return bytes;
    }

private:
    const CExportFormat* findFormat(const QString& mimeType) const
    {
        for (const auto& format : m_formats)
            if (format->GetMimeType() == mimeType)
                return format.get();
        return nullptr;
    }

    // Counted pointers of its own let the data object outlive the exporter and the selection it
    // came from.
    std::vector<CPtr<CExportFormat>> m_formats;
    CPtr<CStory> m_story;
    mutable std::map<QString, QByteArray> m_rendered;
};

} // namespace

std::unique_ptr<QMimeData> CExporter::OfferFormats(const CSelection& sel) const
{
    const CStory* story = sel.GetStory();
    if (sel.empty() || !story)
        return nullptr;
    return std::make_unique<DelayedTextMimeData>(m_formats, CopyStoryRange(*story, sel.GetRange()));
}

QByteArray CExporter::Render(const CExportFormat& format, const CSelection& sel) const
{
    const CStory* story = sel.GetStory();
    return story ? format.Export(*story, sel.GetRange()) : QByteArray();
}

} // namespace Lettrix

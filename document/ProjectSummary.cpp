/*
 * Reads the thumbnail, properties, page model and print settings of a project straight from its
 * archive, without building a document. Both ReadProjectSummary overloads end in
 * ReadProjectSummaryInto, which opens the archive, has ReadOpenArchive fill the summary and closes
 * it again. The parts share one archive, so a failed lookup clears the archive's error before the
 * next part is read. The result depends on the page model and print settings alone; a missing
 * thumbnail or summary fork does not make it false.
 */
#include "document/ProjectSummary.h"

#include "document/DocumentSummary.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/kernel/IClassProperty.h"

#include <QImage>

#include <exception>
#include <utility>

namespace {

OrvexGDI::FilterManager& Filters()
{
    // The fallback is built on the first call that finds no instance and is then kept until the
    // program ends, so the returned reference stays valid.
    if (OrvexGDI::FilterManager* manager = OrvexGDI::FilterManager::GetInstance())
        return *manager;
    static OrvexGDI::FilterManager fallback;
    return fallback;
}

CPtr<OrvexGDI::CBitmap> DecodeEntry(OCCompressionArchive& archive, const QString& name, const QUuid& format)
{
    QByteArray bytes;
    if (!archive.Extract(bytes, name)) {
        // A project may lack this entry; the error is cleared so that it does not count against
        // later reads from the same archive.
        archive.ResetError();
        return {};
    }
    return Filters().Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(), -1, &format, true);
}

// Decoded once, into the form the screen draws; no bitmap of the program's own in between.
QImage ProjectSummaryThumbnailImage(OCCompressionArchive& archive)
{
    // The JPG is tried when the PNG is absent and also when it is present but does not decode. If
    // neither works, the result is a null image.
    for (const auto& [name, format] : {std::pair{"preview.png", "PNG"}, std::pair{"preview.jpg", "JPG"}}) {
        QByteArray bytes;
        if (!archive.Extract(bytes, QString::fromLatin1(name))) {
            archive.ResetError();
            continue;
        }
        QImage image;
        if (image.loadFromData(bytes, format))
            return image.format() == QImage::Format_ARGB32_Premultiplied
                       ? image
                       : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

void ReadThumbnail(OCCompressionArchive& archive, DocumentSummary& summary)
{
    CPtr<OrvexGDI::CBitmap> picture =
        DecodeEntry(archive, QStringLiteral("preview.png"), OrvexGDI::ContainerFormat::Png);
    // Same order of preference as for the QImage form. When both fail, the summary's thumbnail is
    // left untouched.
    if (!picture)
        picture = DecodeEntry(archive, QStringLiteral("preview.jpg"), OrvexGDI::ContainerFormat::Jpeg);
    if (picture)
        summary.SetThumbnail(picture);
}

// The property of that name in the fork of the same name: its child of that name, or the fork itself.
IClassProperty* LoadForkProperty(OCClassPropertySession& session, OCCompressionArchive& archive, const QString& name)
{
    IClassProperty* fork = GetFromXMLInArchive(&session, name, &archive, true);
    // Cleared whether or not the fork was found, since callers judge by the returned pointer and
    // go on using the archive.
    archive.ResetError();
    if (!fork)
        return nullptr;
    IClassProperty* child = fork->GetChild(name);
    return child ? child : fork;
}

bool ReadOpenArchive(const QString& path, OCCompressionArchive& archive, DocumentSummary& summary,
                     QImage* thumbnail)
{
    // The picture goes to one place only: a caller that passes an image gets it there, and the
    // summary's own thumbnail is not set.
    if (thumbnail)
        *thumbnail = ProjectSummaryThumbnailImage(archive);
    else
        ReadThumbnail(archive, summary);
    // The session reads through the marshall, which is bound to this archive, so both are set up
    // before the first fork is loaded.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    session->SetMarshall(marshall.get());
    session->SetFilePath(path);
    session->SetResetsMissing(true);
    // The properties are optional: without this fork the page model is still read and decides the
    // result.
    if (IClassProperty* node = LoadForkProperty(*session, archive, QStringLiteral("summary")))
        summary.SetProperties(node);
    return ReadSummaryPageModel(archive, *session, summary);
}

} // namespace

// Sets the session's missing-value mode itself, so it does not rely on how the caller prepared the
// session. True means that both the page model and the print settings were read and handed to the
// summary.
bool ReadSummaryPageModel(OCCompressionArchive& archive, OCClassPropertySession& session, DocumentSummary& summary)
{
    session.SetResetsMissing(true);
    IClassProperty* document = LoadForkProperty(session, archive, QStringLiteral("document"));
    IClassProperty* modelNode = document ? document->GetChild("DocModel") : nullptr;
    CVnDocModel model;
    if (!modelNode || !model.SetProperties(modelNode))
        return false;
    // Handed over before the print settings are looked at, so a false result can still leave the
    // summary with a page model.
    summary.SetDocModel(&model);

    IClassProperty* printInfo = LoadForkProperty(session, archive, QStringLiteral("printinfo"));
    IClassProperty* printNode = printInfo ? printInfo->GetChild("PrintInfo") : nullptr;
    CVnDocPrintInfo settings;
    if (!printNode || !settings.SetProperties(printNode))
        return false;
    summary.SetPrintInfo(&settings);
    return true;
}

namespace {

bool ReadProjectSummaryInto(const QString& path, DocumentSummary& summary, QImage* thumbnail)
{
    // A file that is no archive is turned away here, before an open is attempted and with the
    // summary unchanged.
    if (!OCCompressionArchive::IsArchiveFile(path))
        return false;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, nullptr, nullptr, true))
        return false;
    bool result = false;
    // Reading throws on some damage; catching it here lets control reach CloseArchive below. After
    // such a throw the result is true only if the summary holds both the model and the print
    // settings.
    try {
        result = ReadOpenArchive(path, archive, summary, thumbnail);
    } catch (const std::exception&) {
        // A damaged project gives what was read so far; the summary never raises.
        result = summary.GetDocModel() != nullptr && summary.GetPrintInfo() != nullptr;
    }
    archive.CloseArchive(false);
    return result;
}

} // namespace

bool ReadProjectSummary(const QString& path, DocumentSummary& summary)
{
    // The null image pointer selects the form that stores the thumbnail in the summary.
    return ReadProjectSummaryInto(path, summary, nullptr);
}

bool ReadProjectSummary(const QString& path, DocumentSummary& summary, QImage& thumbnail)
{
    // The image is overwritten once the archive is open, with a null image if there is no usable
    // preview; if the open fails, it keeps its old content.
    return ReadProjectSummaryInto(path, summary, &thumbnail);
}

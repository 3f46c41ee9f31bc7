#pragma once
// SendDocumentOptions: one Send command. It writes the attachments the user chose (the project itself, or a
// JPEG picture per spread, or one PDF of the whole document) into the private temporary folder and hands them to the desktop's mail program
// (xdg-email). Attachments that the mail program was given stay until the program exits, since it may read
// them long after it was started; those of a failed send go at once.
#include "platform/win/Size.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CVantilDoc;
class IPublishPdfUi;
namespace OrvexGDI {
class PDFSettings;
}

class SendDocumentOptions {
public:
    // Starts the mail program with the arguments; the result is the program's exit code, or -1 when it could
    // not be started. Tests install their own.
    using MailLauncher = std::function<int(const QString& program, const QStringList& arguments)>;
    static MailLauncher SetMailLauncher(MailLauncher launcher);

    explicit SendDocumentOptions(CVantilDoc* document);
    ~SendDocumentOptions();
    SendDocumentOptions(const SendDocumentOptions&) = delete;
    SendDocumentOptions& operator=(const SendDocumentOptions&) = delete;

    // One JPEG per spread, none larger than maxDimension pixels on its longer side; string 7165 when none
    // could be written. True when the mail program took them.
    bool SendPictures(int maxDimension);
    // A copy of the project, named as the document.
    bool SendProjectFile();
    // The whole document as one PDF named as the document, published with the stored PDF settings made small
    // (pictures at 150 dpi, nothing opened or reported); string 7165 when it could not be written. ui shows
    // the publishing progress and may be null.
    bool SendPdf(IPublishPdfUi* ui);
    // The settings a PDF attachment is published with: the stored ones, with the file, every page of the
    // document and the values that keep an attachment small.
    static void PrepareAttachmentSettings(OrvexGDI::PDFSettings& settings, const QString& path, int pageCount);

    // The attachments so far (paths in the temporary folder) and the names the recipient sees.
    const QStringList& GetPaths() const { return m_paths; }
    const QStringList& GetNames() const { return m_names; }

    // Hands the attachments to the mail program. Its failure is told to the user (61840 when it could not be
    // started, 7166 when it reported an error) and the attachments are deleted; on success they are kept
    // until exit. False on failure or without attachments.
    bool SendMail();
    // Deletes the attachments not handed over, and forgets them.
    void Cleanup();

    // The pixel size of a spread of this many document units at 96 dpi, scaled down to fit maxDimension.
    static CSize PictureSize(const CSize& spreadUnits, int maxDimension);
    // The sizes offered by the picture-size question, from its table ("1600\n...640|default\n..."): each
    // brought within 50..4096, repeats left out; defaultIndex gets the entry marked "default" (0 without).
    static std::vector<int> OfferedSizes(const QString& table, int* defaultIndex);
    // Attachments of sends that succeeded, deleted at exit (and by tests).
    static void DeleteSentAttachments();
    static QStringList GetSentAttachments();

private:
    // The project's title (or "Project") with the extension.
    QString attachmentName(const QString& extension) const;
    // A written attachment joins the mail and the mail program starts; one not written is removed and reported.
    bool attachAndSend(bool written, const QString& path, const QString& name);

    CVantilDoc* m_document;
    QStringList m_paths;
    QStringList m_names;
};

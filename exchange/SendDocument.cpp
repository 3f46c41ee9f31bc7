/*
 * Writes a document's attachments to disk and passes their paths to xdg-email. The senders differ
 * in how they produce files, but each one lists what it wrote in the object's path and name lists
 * and then goes through SendMail. The list that holds a path decides when the file is deleted: the
 * object's own list is emptied by Cleanup, which the destructor also calls, while a successful
 * send moves the paths to a list shared by the whole process and emptied at exit. A path is listed
 * only after its file was written.
 */
#include "exchange/SendDocument.h"

#include "document/ProjectFile.h"
#include "document/SavePrompts.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ExportOptions.h"
#include "exchange/FilterManager.h"
#include "exchange/PictureExport.h"
#include "exchange/PublishPdf.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PDFSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>

namespace {

constexpr unsigned kCreateFailedText = 7165;
constexpr unsigned kMessageFailedText = 7166;
constexpr unsigned kNoMailProgramText = 61966;
constexpr unsigned kSaveAttachmentTitle = 61967;
constexpr unsigned kAttachmentNotSavedText = 61968;
// xdg-email's answers when the desktop has no program for mail: a tool it needs is missing, or nothing took the
// message.
constexpr int kMailToolMissing = 3;
constexpr int kMailActionFailed = 4;
// Document units run 72000 to an inch, and 72000 / 96 is 750.
constexpr int kMailUnitsPerPixel = 750;   // 96 pixels an inch
constexpr int kSmallestOffered = 50;
constexpr int kLargestOffered = 4096;
constexpr int kMailJpegQuality = 80;
constexpr int kMailProgramWaitMs = 60000;
constexpr int kMailPdfResolution = 150;

// xdg-email hands the message to the mail program and returns; its exit code says whether that worked.
int launchMailProgram(const QString& program, const QStringList& arguments)
{
    // The program is started directly, not through a shell, so blanks in a path need no quoting.
    // The call blocks for up to a minute. A crash gives -1 like a failed start, because exitCode
    // means nothing after one.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(kMailProgramWaitMs))
        return 0;   // still running: the mail program has the files
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// An attachment sits alone in a folder of its own, so that it can carry the name the recipient sees.
QString attachmentPath(const QString& name)
{
    const QString folder = OCFileName::GetNewTempFileName(QString());
    const QString safe = PictureExportNames::SafeFileName(name);
    if (folder.isEmpty() || safe.isEmpty())
        return {};
    // mkdir fails when the name is already in use, so a file at the temporary path has to go
    // before the folder can take its place. Only the owner gets rights to the folder.
    QFile::remove(folder);
    if (!QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    return QDir(folder).filePath(safe);
}

void removeAttachment(const QString& path)
{
    // rmdir removes only an empty folder, so the file must go first.
    QFile::remove(path);
    QDir().rmdir(QFileInfo(path).path());
}

// Files given to the mail program outlive the object that sent them, so their paths are kept here.
// The one instance is a function-local static, whose destructor runs at normal process exit and
// deletes what is left.
struct SentAttachments {
    std::mutex lock;
    QStringList paths;
    ~SentAttachments()
    {
        for (const QString& path : paths)
            removeAttachment(path);
    }
};

SentAttachments& sentAttachments()
{
    static SentAttachments s_sent;
    return s_sent;
}

SendDocumentOptions::MailLauncher& mailLauncher()
{
    static SendDocumentOptions::MailLauncher s_launcher = &launchMailProgram;
    return s_launcher;
}

} // namespace

SendDocumentOptions::MailLauncher SendDocumentOptions::SetMailLauncher(MailLauncher launcher)
{
    MailLauncher old = std::move(mailLauncher());
    // An empty function brings back launchMailProgram, since calling an empty std::function would
    // throw. The previous launcher is returned so that the caller can restore it.
    mailLauncher() = launcher ? std::move(launcher) : MailLauncher(&launchMailProgram);
    return old;
}

SendDocumentOptions::SendDocumentOptions(CVantilDoc* document) : m_document(document)
{
}

SendDocumentOptions::~SendDocumentOptions()
{
    Cleanup();
}

// The smaller ratio is used, so both sides fit and the proportions stay. 1200000 by 900000 units
// are 1600 by 1200 pixels; with a limit of 640 the ratios are 0.53 and 0.4, giving 640 by 480. A
// limit of 0 or less means none, a smaller spread is not enlarged, and fractions of a pixel are
// cut off. Testing for positive sides avoids dividing by zero.
CSize SendDocumentOptions::PictureSize(const CSize& spreadUnits, int maxDimension)
{
    CSize size(spreadUnits.cx / kMailUnitsPerPixel, spreadUnits.cy / kMailUnitsPerPixel);
    if (maxDimension > 0 && (maxDimension < size.cx || maxDimension < size.cy) && size.cx > 0 && size.cy > 0) {
        const double scale = std::min(double(maxDimension) / size.cy, double(maxDimension) / size.cx);
        size = CSize(LONG(size.cx * scale), LONG(size.cy * scale));
    }
    return size;
}

std::vector<int> SendDocumentOptions::OfferedSizes(const QString& table, int* defaultIndex)
{
    std::vector<int> sizes;
    if (defaultIndex)
        *defaultIndex = 0;
    for (const QString& entry : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString value = entry.section(QLatin1Char('|'), 0, 0).trimmed();
        const QString mark = entry.section(QLatin1Char('|'), 1).trimmed().toLower();
        bool ok = false;
        // toInt gives 0 for text that is no number and the clamp makes that 50, hence the test of
        // ok. Repeats are judged after clamping: of 20 and 50, both 50 by then, the first stays.
        const int size = std::clamp(value.toInt(&ok), kSmallestOffered, kLargestOffered);
        if (!ok || std::find(sizes.begin(), sizes.end(), size) != sizes.end())
            continue;
        // Before the push, the list's length is the index this entry will get. The table
        // "1600\n640|default\n20" gives 1600, 640 and 50, with index 1.
        if (mark == QLatin1String("default") && defaultIndex)
            *defaultIndex = static_cast<int>(sizes.size());
        sizes.push_back(size);
    }
    return sizes;
}

bool SendDocumentOptions::SendPictures(int maxDimension)
{
    // A spread that cannot be fetched, drawn or saved is skipped and the others still go. The send
    // is given up only when no picture was written, as with a null document.
    int written = 0;
    for (int i = 0; m_document && i < m_document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = m_document->GetSpread(i);
        if (!spread)
            continue;
        const CRect pages = spread->GetPagesRect();
        ExportOptions settings;
        settings.formatGuid = OrvexGDI::ContainerFormat::Jpeg;
        settings.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(24, 1);
        settings.dpi = 300.0;
        settings.yDpi = -1.0;
        settings.SetSize(PictureSize(pages.Size(), maxDimension));
        settings.palette = 1;
        settings.dither = 2;
        settings.transparent = false;
        settings.numColours = 0;
        CVantilDataSource source(m_document, i, nullptr);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = source.RenderExportBitmap(settings, false);
        if (!bitmap)
            continue;
        const QString name = spread->GetDisplayName(false, false) + QStringLiteral(".jpg");
        // Spreads may share a display name; each attachment has its own folder, so neither file
        // overwrites the other.
        const QString path = attachmentPath(name);
        if (path.isEmpty() || !GetFilterManager().Save(bitmap.get(), path, OrvexGDI::ContainerFormat::Jpeg, 24, kMailJpegQuality)) {
            if (!path.isEmpty())
                removeAttachment(path);
            continue;
        }
        ++written;
        m_paths << path;
        m_names << name;
    }
    if (written == 0) {
        OCMessageBox(LoadResString(kCreateFailedText), MB_OK | MB_ICONERROR);
        return false;
    }
    return SendMail();
}

QString SendDocumentOptions::attachmentName(const QString& extension) const
{
    // The project's title names the attachment; an untitled project is "Project".
    QString name = m_document ? QFileInfo(m_document->GetTitle()).completeBaseName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("Project");
    return name + extension;
}

bool SendDocumentOptions::SendProjectFile()
{
    const QString name = attachmentName(QStringLiteral(".mivo"));
    const QString path = m_document ? attachmentPath(name) : QString();
    // The path is empty for a null document, so the && stops before m_document is dereferenced.
    const bool written = !path.isEmpty() && !CProjectFile(*m_document).Write(path, nullptr, false).Failed();
    return attachAndSend(written, path, name);
}

bool SendDocumentOptions::attachAndSend(bool written, const QString& path, const QString& name)
{
    if (!written) {
        if (!path.isEmpty())
            removeAttachment(path);
        OCMessageBox(LoadResString(kCreateFailedText), MB_OK | MB_ICONERROR);
        return false;
    }
    m_paths << path;
    m_names << name;
    return SendMail();
}

void SendDocumentOptions::PrepareAttachmentSettings(OrvexGDI::PDFSettings& settings, const QString& path,
                                                    int pageCount)
{
    settings.fileName = path;
    // Clearing first keeps a stored choice of pages out of the full run; a pageCount of 3 gives 1,
    // 2, 3.
    settings.pages.clear();
    for (int page = 1; page <= pageCount; ++page)
        settings.pages.push_back(page);
    // The cap only lowers: a stored 300 becomes 150, a stored 96 stays 96.
    settings.resolution = std::min(settings.resolution, kMailPdfResolution);
    settings.openAfter = false;
    settings.reportAfterSuccess = false;
}

bool SendDocumentOptions::SendPdf(IPublishPdfUi* ui)
{
    const QString name = attachmentName(QStringLiteral(".pdf"));
    const QString path = m_document ? attachmentPath(name) : QString();
    bool written = false;
    if (!path.isEmpty()) {
        OrvexGDI::PDFSettings settings(QStringLiteral("PDF Settings"));
        settings.LoadSettings(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings));
        // Comes after LoadSettings so that the attachment's values win over the stored ones.
        PrepareAttachmentSettings(settings, path, m_document->GetPageCount());
        written = PublishPdf(ui, m_document, &settings) && QFileInfo::exists(path);
    }
    return attachAndSend(written, path, name);
}

namespace {

// Saves a copy of each attachment where the user chooses (Documents first); false when one could not be written.
bool saveAttachmentsInstead(const QStringList& paths)
{
    bool allWritten = true;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // The attachment already carries the name the recipient would have seen.
        const QString name = QFileInfo(paths[i]).fileName();
        const QString extension = QFileInfo(paths[i]).suffix();
        SavePrompts::SaveNameRequest request;
        request.title = LoadResString(kSaveAttachmentTitle);
        request.filter = extension.isEmpty() ? QStringLiteral("*|*||")
                                             : QStringLiteral("%1|*.%1||").arg(extension);
        request.defaultExt = extension;
        request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        request.fileName = name;
        const QString target = SavePrompts::AskSaveName(request);
        // Without a name this file is skipped, which does not count as a failure, and the next one
        // is asked about.
        if (target.isEmpty())
            continue;
        QFile source(paths[i]);
        const bool written = source.open(QIODevice::ReadOnly) && SUCCEEDED(OCReplaceFile::Replace(target, source.readAll()));
        if (!written) {
            OCMessageBox(LoadResString(kAttachmentNotSavedText).arg(target), MB_OK | MB_ICONERROR);
            allWritten = false;
        }
    }
    return allWritten;
}

} // namespace

bool SendDocumentOptions::SendMail()
{
    if (m_paths.isEmpty())
        return false;
    QStringList arguments;
    for (const QString& path : m_paths)
        arguments << QStringLiteral("--attach") << path;
    const int result = mailLauncher()(QStringLiteral("xdg-email"), arguments);
    if (result != 0) {
        // Nothing will read the files: they go now, and the user hears why nothing happened. Without a mail
        // program on the desktop the files can still be kept, to be sent some other way.
        if (result < 0 || result == kMailToolMissing || result == kMailActionFailed) {
            if (OCMessageBox(LoadResString(kNoMailProgramText), MB_YESNO | MB_ICONWARNING) == IDYES)
                saveAttachmentsInstead(m_paths);
        } else {
            OCMessageBox(LoadResString(kMessageFailedText), MB_OK | MB_ICONERROR);
        }
        // Has to come after the offer to save, which still reads these files.
        Cleanup();
        return false;
    }
    {
        SentAttachments& sent = sentAttachments();
        const std::lock_guard lock(sent.lock);
        sent.paths << m_paths;
    }
    // The paths now belong to the shared list. Left here as well, they would be deleted by this
    // object's destructor while the mail program may still need the files.
    m_paths.clear();
    m_names.clear();
    return true;
}

void SendDocumentOptions::Cleanup()
{
    for (const QString& path : m_paths)
        removeAttachment(path);
    // With the lists empty a second call does nothing, as when the destructor runs after a failed
    // send.
    m_paths.clear();
    m_names.clear();
}

void SendDocumentOptions::DeleteSentAttachments()
{
    SentAttachments& sent = sentAttachments();
    const std::lock_guard lock(sent.lock);
    for (const QString& path : sent.paths)
        removeAttachment(path);
    // Emptied so that the destructor at exit does not go over the same paths again.
    sent.paths.clear();
}

QStringList SendDocumentOptions::GetSentAttachments()
{
    SentAttachments& sent = sentAttachments();
    const std::lock_guard lock(sent.lock);
    // The copy is made while the lock is held, so the caller can read it without locking.
    return sent.paths;
}

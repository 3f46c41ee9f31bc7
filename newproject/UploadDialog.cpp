/*
 * Exports the included spreads as image files while a modal dialog shows how far it has got.
 * Initialising the dialog collects settings and file names, then builds and starts a worker queue
 * whose callbacks are posted to m_receiver instead of touching the dialog from a worker. m_state
 * decides what a post or button may still do: progress counts only while Exporting, and Done works
 * only after completion or failure. m_settings, m_files and the queued jobs run in parallel, one
 * entry per included spread, so their order must stay the same.
 */
#include "newproject/UploadDialog.h"

#include "dialogs/WebGoLink.h"
#include "document/ImageManager.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/SpreadExportThread.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCWorkerThreadQueue.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/Filter.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/AnimatedImage.h"
#include "platform/ui/OCFileDialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kExportTitle = 529;
constexpr UINT kCancelQuestion = 2778;
constexpr UINT kCancelCaption = 2779;
constexpr UINT kExportingPage = 2781;
constexpr UINT kComplete = 2783;
constexpr UINT kProblem = 2785;
constexpr UINT kReplaceFiles = 8295;
// Has no overwrite prompt, because with several files the name picked in the file dialog is not
// one that gets written; confirmOverwrite() asks about the real names.
constexpr quint32 kSeveralFlags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_DONTADDTORECENT;
constexpr quint32 kOneFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING;

// Fills the two %i marks from left to right. The page goes in first, so the second search lands on
// the mark for the total; the loaded string must hold both marks in that order.
QString exportingText(int page, int total)
{
    QString text = LoadResString(kExportingPage);
    text.replace(text.indexOf(QLatin1String("%i")), 2, QString::number(page));
    text.replace(text.indexOf(QLatin1String("%i")), 2, QString::number(total));
    return text;
}

// Shows an existing local folder in the desktop's file manager.
bool openFolderOnDesktop(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isAbsolute() && info.isDir() && QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace

CUploadDialog::CUploadDialog(CVantilDoc* document, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_document(document), m_receiver(std::make_unique<QObject>())
{
}

CUploadDialog::~CUploadDialog()
{
    // The queue's callbacks post to the receiver; it goes first so that nothing reaches a dialog in teardown.
    if (m_queue)
        m_queue->AbortAndWait();
    // The queue's callbacks hold this object's raw pointer, so it goes only after the wait above.
    // Deleting a QObject also discards the calls still queued for it, so no lambda holding this
    // dialog runs later.
    m_receiver.reset();
}

// Returns zero-based places in the project, not in the selection: with the second and fourth of
// four spreads included, the result is {1, 3}. Null spreads are skipped.
std::vector<int> CUploadDialog::CollectSharedSpreadIndexes(const CVantilDoc& document)
{
    std::vector<int> indexes;
    for (int i = 0; i < document.GetSpreadCount(); ++i)
        if (const CPtr<CSpread> spread = document.GetSpread(i); spread && spread->GetIncludeInUpload())
            indexes.push_back(i);
    return indexes;
}

std::vector<ExportOptions> CUploadDialog::BuildExportSettings(const CVantilDoc& document, int quality)
{
    std::vector<ExportOptions> all;
    for (const int index : CollectSharedSpreadIndexes(document)) {
        const CRect pages = document.GetSpread(index)->GetPagesRect();
        ExportOptions settings;
        // Any stored quality but 0 is the high one.
        settings.dpi = quality == 0 ? 96.0 : 300.0;
        settings.yDpi = -1.0;
        // The division by 72000 makes page units 72000 to the inch: a width of 612000 gives 2550
        // pixels at 300 DPI and 816 at 96. Rounding up keeps a partly covered last pixel, so
        // 100000 units at 96 DPI become 134, not 133.
        settings.size = CSize(LONG(std::ceil(pages.Width() * settings.dpi / 72000.0)),
                              LONG(std::ceil(pages.Height() * settings.GetYDpi() / 72000.0)));
        settings.transparent = false;
        settings.pixelFormat = Kernel::SupportedFormat::RGB24;
        // setUpExport() picks the file filter from the first entry alone, so all entries must
        // share one format.
        settings.formatGuid = OrvexGDI::ContainerFormat::Jpeg;
        settings.area = 0;
        all.push_back(settings);
    }
    return all;
}

QString CUploadDialog::SpreadFileName(const QString& chosen, int spreadIndex, int spreadCount)
{
    if (spreadCount <= 1)
        return chosen;
    const OCFileName file(chosen);
    const QString ext = file.GetExt();
    const QString name = QStringLiteral("%1 %2").arg(file.GetName()).arg(spreadIndex + 1);
    return file.GetPath() + name + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
}

BOOL CUploadDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // If the placeholder can't be replaced, the image is deleted here and m_statusImage stays
    // null, which setStatusImage() accepts.
    if (auto image = std::make_unique<OrvexUiGdi::CAnimatedImage>();
        OUIPlaceInsteadOfStatic(*image, GetDialogWindow(), kStatusImageId)) {
        m_statusImage = image.release(); // the dialog, its Qt parent now, owns it
        setStatusImage(QStringLiteral("Animations/Wait.png"));
    }
    if (auto* view = qobject_cast<QAbstractButton*>(GetDlgItem(kViewId)))
        QObject::connect(view, &QAbstractButton::clicked, view, [this] { OnView(); });
    if (auto* share = qobject_cast<QAbstractButton*>(GetDlgItem(kShareId)))
        QObject::connect(share, &QAbstractButton::clicked, share, [this] { OnShare(); });
    // A false result has two meanings, told apart by m_state. Still Setup means there was nothing
    // to export or the user declined, so the dialog closes; Failed means a message is already
    // showing, so it stays open for Done.
    if (!setUpExport()) {
        if (m_state == State::Setup)
            EndDialog(IDCANCEL);
        return TRUE;
    }
    m_state = State::Exporting;
    // Progress and done posts are queued calls that run once control is back in the event loop, so
    // this assignment comes before onQueueDone() can clear the flag.
    m_queueRunning = m_queue->Start();
    if (!m_queueRunning)
        showFailure(kProblem);
    return TRUE;
}

// Does everything that can be refused before the queue is created, so a false return leaves no
// queue to stop.
bool CUploadDialog::setUpExport()
{
    if (!m_document)
        return false;
    m_settings = BuildExportSettings(*m_document, CPreferences::Instance()->GetUploadQuality());
    // Collected a second time, in the same order as inside BuildExportSettings(), so indexes[k]
    // and m_settings[k] describe the same spread.
    const std::vector<int> indexes = CollectSharedSpreadIndexes(*m_document);
    const int n = int(indexes.size());
    if (n == 0)
        return false;
    setStatus(exportingText(1, n));
    if (auto* progress = qobject_cast<QProgressBar*>(GetDlgItem(kProgressId))) {
        progress->setRange(0, n);
        progress->setValue(0);
    }
    const OrvexGDI::Filter* filter = GetFilterManager().ExportFilterFromGuid(m_settings.front().formatGuid);
    if (!OC_VERIFY(filter))
        return false;
    const QString ext = filter->GetDefaultExtension();
    const QString defaultFile = OCFileName(m_document->GetTitle()).GetName() + QLatin1Char('.') + ext;
    OCFileDialog files(1, ext, defaultFile, n > 1 ? kSeveralFlags : kOneFlags, QString(), GetDialogWindow());
    // Extensions such as jpg and jpeg become the pattern "*.jpg;*.jpeg".
    files.AddFilter(filter->GetDescription(), QStringLiteral("*.") + filter->GetExtensions().join(QStringLiteral(";*.")));
    files.SetTitle(LoadResString(kExportTitle));
    // Restored before the dialog runs and saved only after it is accepted, so a cancelled choice
    // leaves the remembered state alone. Both calls must use the same pair of keys.
    files.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("ExportForShare"));
    if (files.DoModal() != IDOK || files.GetPathName().isEmpty())
        return false;
    files.SaveUserState(QStringLiteral("Preferences"), QStringLiteral("ExportForShare"));
    const QString chosen = files.GetPathName();
    m_folder = OCFileName(chosen).GetPath();
    m_files.clear();
    // Passes the project's spread count, not n, so the numbers follow places in the project:
    // spreads 2 and 4 of four get the suffixes 2 and 4.
    for (const int index : indexes)
        m_files << SpreadFileName(chosen, index, m_document->GetSpreadCount());
    if (n > 1 && !confirmOverwrite())
        return false;

    // A spread larger than a picture may be is refused before anything is drawn.
    const long long limit = GetFilterManager().GetImageSizeLimit();
    for (const ExportOptions& settings : m_settings) {
        // Widened before multiplying, since 50000 by 50000 pixels is 2,500,000,000 and would
        // overflow 32 bits. A picture exactly at the limit passes.
        if (static_cast<long long>(settings.size.cx) * settings.size.cy > limit) {
            showFailure(kProblem);
            return false;
        }
    }
    m_queue = std::make_unique<OCWorkerThreadQueue>();
    for (int k = 0; k < n; ++k) {
        auto job = std::make_unique<CSpreadExportThread>(m_document, indexes[size_t(k)], m_settings[size_t(k)]);
        job->SetFileName(m_files[k]);
        job->SetIndex(k);
        m_queue->AddThread(std::move(job));
    }
    // The receiver goes with the dialog: what the queue posts after that is dropped.
    QObject* receiver = m_receiver.get();
    m_queue->SetProgressCallback([this, receiver](int finished, int total) {
        QMetaObject::invokeMethod(receiver, [this, finished, total] { onProgress(finished, total); }, Qt::QueuedConnection);
    });
    m_queue->SetDoneCallback([this, receiver] {
        QMetaObject::invokeMethod(receiver, [this] { onQueueDone(); }, Qt::QueuedConnection);
    });
    return true;
}

bool CUploadDialog::confirmOverwrite() const
{
    QStringList existing;
    for (const QString& file : m_files)
        if (QFileInfo::exists(file))
            existing << QDir::toNativeSeparators(file);
    if (existing.isEmpty())
        return true;
    QString text = LoadResString(kReplaceFiles);
    text.replace(QLatin1String("%s"), existing.join(QLatin1Char('\n')));
    return OCMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Takes finished as a count from 1, so the job just done is at finished - 1; this relies on jobs
// finishing in the order they were added. With 2 of 3 finished, job 1 is checked, the bar moves to
// 2 and the text names page 3.
void CUploadDialog::onProgress(int finished, int total)
{
    // Posts queued before an abort can still arrive; in Failed or Stopping they must not change
    // the display.
    if (m_state != State::Exporting)
        return;
    // What the worker says is checked against the file it should have left.
    auto* job = dynamic_cast<CSpreadExportThread*>(m_queue->GetThread(finished - 1));
    const QFileInfo written(job ? job->GetFileName() : QString());
    if (!job || !job->Succeeded() || !written.isFile() || written.size() == 0) {
        abortAndFail();
        return;
    }
    if (auto* progress = qobject_cast<QProgressBar*>(GetDlgItem(kProgressId)))
        progress->setValue(std::min(finished, total));
    if (finished < total)
        setStatus(exportingText(finished + 1, total));
    else
        showComplete();
}

void CUploadDialog::onQueueDone()
{
    m_queueRunning = false;
    if (m_endWhenStopped)
        EndDialog(IDCANCEL);
}

void CUploadDialog::showComplete()
{
    m_state = State::Complete;
    setStatusImage(QStringLiteral("Status/Tick.png"));
    setStatus(LoadResString(kComplete));
    if (auto* info = qobject_cast<QLabel*>(GetDlgItem(kInfoId)))
        info->clear();
    showButtons(true, true, false, true);
}

// Uses the call that does not wait, so the window isn't blocked; onQueueDone() clears
// m_queueRunning later.
void CUploadDialog::abortAndFail()
{
    if (m_queue)
        m_queue->Abort();
    showFailure(kProblem);
}

void CUploadDialog::showFailure(unsigned stringId)
{
    m_state = State::Failed;
    setStatusImage(QStringLiteral("Status/Exclamation.png"));
    setStatus(LoadResString(stringId));
    showButtons(false, false, false, true);
}

void CUploadDialog::showButtons(bool view, bool share, bool cancel, bool done)
{
    const std::pair<int, bool> kButtons[] = {{kViewId, view}, {kShareId, share}, {IDCANCEL, cancel}, {IDOK, done}};
    for (const auto& [id, shown] : kButtons)
        if (QWidget* button = GetDlgItem(id))
            button->setVisible(shown);
}

void CUploadDialog::setStatusImage(const QString& skinName)
{
    if (m_statusImage)
        m_statusImage->SetImage(ImageManager::Instance()->GetImage(skinName));
}

void CUploadDialog::setStatus(const QString& text)
{
    if (auto* status = qobject_cast<QLabel*>(GetDlgItem(kStatusId)))
        status->setText(text);
}

// After a failure the workers may still be stopping when Done is pressed; the destructor then
// waits for them.
void CUploadDialog::OnOK()
{
    if (m_state == State::Complete || m_state == State::Failed)
        EndDialog(IDOK);
}

void CUploadDialog::OnCancel()
{
    if (m_state == State::Stopping)
        return;
    if (OCMessageBox(LoadResString(kCancelQuestion), MB_YESNO | MB_ICONQUESTION, LoadResString(kCancelCaption)) != IDYES)
        return;
    // The workers stop in their own time; the dialog keeps answering and ends once they have.
    if (m_queueRunning) {
        // Stopping makes late progress, Done and a second Cancel do nothing, which leaves
        // onQueueDone() as the one to end the dialog. The flag is set before the abort so that the
        // done post finds it.
        m_state = State::Stopping;
        m_endWhenStopped = true;
        showButtons(false, false, false, false);
        m_queue->Abort();
        return;
    }
    EndDialog(IDCANCEL);
}

// Must run on the interface thread, because the done post that clears m_queueRunning is delivered
// by this loop.
void CUploadDialog::WaitUntilFinished()
{
    QEventLoop loop;
    // The queue's last post ends the run: each wait returns once some event has arrived.
    while (m_queueRunning)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void CUploadDialog::OnView()
{
    openFolderOnDesktop(m_folder);
}

void CUploadDialog::OnShare()
{
    OpenWebGoLink(QStringLiteral("gallery"));
}

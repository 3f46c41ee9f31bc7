/*
 * Runs a blocking scan on a worker thread and brings its news back to the interface thread as
 * queued calls on m_receiver. OnOK starts the worker, progress posts move the bar, and the last
 * post calls finish, which joins the thread, keeps the result and ends the dialog. Cancelling only
 * raises the atomic m_cancel that the scan is given; the dialog still waits for finish. m_scanning
 * is read and written on the interface thread alone, so it needs no lock.
 */
#include "dialogs/ScanDialog.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsScanTitle = 63539;
constexpr unsigned kIdsScanMode = 63540;
constexpr unsigned kIdsScanResolution = 63541;
constexpr unsigned kIdsScanButton = 63542;

} // namespace

CScanDialog::CScanDialog(const QString& device, const ScannerChoices& choices, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_device(device), m_choices(choices), m_receiver(std::make_unique<QObject>())
{
}

CScanDialog::~CScanDialog()
{
    // The flag goes up before the join, which waits for the scan to return. The worker uses
    // members through this, so it must have ended before they are destroyed; destroying a joinable
    // std::thread would also terminate the program.
    m_cancel = true;
    join();
}

void CScanDialog::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool CScanDialog::BuildWindow(QDialog& window)
{
    window.setWindowTitle(LoadResString(kIdsScanTitle));
    auto* layout = new QVBoxLayout(&window);
    auto* form = new QFormLayout;
    m_mode = new QComboBox(&window);
    ::SetDlgCtrlID(m_mode.data(), kModeId);
    m_mode->addItems(m_choices.modes);
    // indexOf gives -1 when the preset mode is not offered; the first mode is then chosen.
    m_mode->setCurrentIndex(std::max(0, int(m_choices.modes.indexOf(m_choices.mode))));
    m_mode->setEnabled(!m_choices.modes.isEmpty());
    form->addRow(LoadResString(kIdsScanMode), m_mode);
    m_resolution = new QComboBox(&window);
    ::SetDlgCtrlID(m_resolution.data(), kResolutionId);
    for (const int dpi : m_choices.resolutions) {
        // The number is kept as item data, so GetResolution need not parse "300 dpi". If no entry
        // matches the preset, the first stays selected.
        m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
        if (dpi == m_choices.resolution)
            m_resolution->setCurrentIndex(m_resolution->count() - 1);
    }
    m_resolution->setEnabled(m_resolution->count() > 0);
    form->addRow(LoadResString(kIdsScanResolution), m_resolution);
    layout->addLayout(form);
    m_progress = new QProgressBar(&window);
    ::SetDlgCtrlID(m_progress.data(), kProgressId);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(&window);
    QPushButton* scan = buttons->addButton(LoadResString(kIdsScanButton), QDialogButtonBox::AcceptRole);
    scan->setObjectName(QStringLiteral("scan"));
    scan->setDefault(true);
    ::SetDlgCtrlID(scan, IDOK);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    layout->addWidget(buttons);
    return true;
}

QString CScanDialog::GetMode() const
{
    // The QPointer turns null once the window's controls are gone; the preset then answers.
    return m_mode ? m_mode->currentText() : m_choices.mode;
}

int CScanDialog::GetResolution() const
{
    return m_resolution && m_resolution->currentIndex() >= 0 ? m_resolution->currentData().toInt()
                                                             : m_choices.resolution;
}

void CScanDialog::OnOK()
{
    if (m_scanning)
        return;
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // worker is joined first.
    join();
    m_scanning = true;
    // Clears a request left from an earlier scan; done after the thread started, it could wipe out
    // a new one.
    m_cancel = false;
    if (m_mode)
        m_mode->setEnabled(false);
    if (m_resolution)
        m_resolution->setEnabled(false);
    if (QWidget* scan = GetDlgItem(IDOK))
        scan->setEnabled(false);
    // Read here because widgets may only be used on the interface thread; the worker gets copies.
    const ScanSettings settings{GetMode(), GetResolution()};
    const long long limit = OrvexGDI::BitmapResource::Manager().GetImageSizeLimit();
    QObject* receiver = m_receiver.get();
    QPointer<QProgressBar> progress = m_progress;
    m_worker = std::thread([this, settings, limit, receiver, progress] {
        const auto report = [this, receiver, progress](int percent) {
            if (m_workerHook)
                m_workerHook(percent);
            // The bar can be destroyed before m_receiver, hence the QPointer test when the post
            // arrives.
            QMetaObject::invokeMethod(receiver, [progress, percent] {
                if (progress)
                    progress->setValue(percent);
            }, Qt::QueuedConnection);
        };
        ScanResult result = CSaneScanner::Scan(m_device, settings, m_cancel, report, limit);
        // Posted to the same receiver after all the progress, so finish runs once those posts have
        // been delivered.
        QMetaObject::invokeMethod(receiver, [this, result = std::move(result)]() mutable { finish(std::move(result)); },
                                  Qt::QueuedConnection);
    });
}

void CScanDialog::finish(ScanResult result)
{
    // The post that led here is the worker's last act, so this wait is short.
    join();
    m_scanning = false;
    m_result = std::move(result);
    // A dialog already ended (by a script's answer) only keeps what arrived.
    if (!GetDialogWindow())
        return;
    switch (m_result.status) {
    case ScanResult::Status::Done: EndDialog(IDOK); break;
    case ScanResult::Status::Cancelled: EndDialog(IDCANCEL); break;
    case ScanResult::Status::Failed: EndDialog(IDABORT); break;
    }
}

void CScanDialog::OnCancel()
{
    if (!m_scanning) {
        EndDialog(IDCANCEL);
        return;
    }
    // The dialog stays open until finish runs, and the status the scan reports then decides how it
    // ends.
    RequestCancel();
}

void CScanDialog::WaitUntilFinished()
{
    QEventLoop loop;
    // The worker's last post ends the scan: each wait returns once some event has arrived.
    while (m_scanning)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

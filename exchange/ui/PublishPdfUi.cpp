/*
 * Puts the progress, questions and results of a PDF export on screen. BeginStatus opens the status
 * window and ties its Cancel to the abort flag through m_status; StepSheet moves the counter,
 * PumpMessages lets clicks arrive and tells whether to go on, and EndStatus removes the window.
 * The label and bar belong to that window, so they may be used only while m_window is set.
 */
#include "exchange/ui/PublishPdfUi.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsPublishPdf = 63532;
constexpr unsigned kIdsOutputErrors = 63533;

} // namespace

CPublishPdfUi::CPublishPdfUi(QWidget* parent) : m_parent(parent) {}

CPublishPdfUi::~CPublishPdfUi() { EndStatus(); }

bool CPublishPdfUi::AskRetry(const QString& message)
{
    return OCMessageBox(message, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

void CPublishPdfUi::BeginStatus(int sheets, const CPtr<OrvexGDI::AbortFlag>& abort)
{
    // A window left from an earlier run goes first, and the fresh status keeps an earlier cancel
    // from stopping this run.
    EndStatus();
    m_status = CPublishPdfStatus();
    m_status.SetSheetCount(sheets);
    m_status.SetCancelTarget(abort);
    m_window = new QDialog(m_parent);
    m_window->setWindowTitle(LoadResString(kIdsPublishPdf));
    // Closing only hides the window; the counter can still be updated until EndStatus deletes it.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(m_window);
    m_label = new QLabel(m_window);
    m_bar = new QProgressBar(m_window);
    m_bar->setRange(0, sheets);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, m_window);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, m_window.data(), [this] { m_status.Cancel(); });
    // The button box reports only its Cancel button, which leaves the window open. Escape and the
    // title bar's close button arrive through this second signal.
    QObject::connect(m_window.data(), &QDialog::rejected, m_window.data(), [this] { m_status.Cancel(); });
    ShowCounter();
    m_window->show();
}

void CPublishPdfUi::ShowCounter()
{
    if (!m_window)
        return;
    m_label->setText(m_status.GetLabel());
    m_bar->setValue(m_status.GetCurrentSheet());
}

bool CPublishPdfUi::PumpMessages()
{
    QCoreApplication::processEvents();
    return !m_status.IsCancelled();
}

void CPublishPdfUi::StepSheet()
{
    m_status.StepSheet();
    ShowCounter();
}

void CPublishPdfUi::EndStatus()
{
    // Deleting null does nothing, so this may run with no window open, as it can from BeginStatus
    // and the destructor.
    delete m_window.data();
    m_window = nullptr;
}

void CPublishPdfUi::ShowReport(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QDialog window(m_parent);
    window.setWindowTitle(LoadResString(kIdsOutputErrors));
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QPlainTextEdit(&window);
    text->setReadOnly(true);
    QString joined;
    for (const QString& line : lines)
        joined += line + QLatin1Char('\n');
    text->setPlainText(joined);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Blocks until the user closes the report, which lets the window live on the stack.
    window.exec();
}

void CPublishPdfUi::OpenFile(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

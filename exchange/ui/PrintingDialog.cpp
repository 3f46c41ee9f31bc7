/*
 * Shows the progress of a print run and passes the user's cancel back to it. Begin keeps the run's
 * abort flag and shows the window, reject sets that flag, and Continue reads it to tell the run
 * whether to go on. Events are processed by hand in Begin, Page and Continue, so a click is
 * noticed only there. End hides the window and drops the flag, after which Begin may be called
 * again.
 */
#include "exchange/ui/PrintingDialog.h"

#include "exchange/PublishPdfStatus.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The port as the window has room for it: its last characters.
constexpr int kPortLength = 35;

} // namespace

CPrintingDialog::CPrintingDialog(QWidget* parent)
    : QDialog(parent), m_document(new QLabel(this)), m_printer(new QLabel(this)), m_port(new QLabel(this)),
      m_page(new QLabel(this))
{
    setObjectName(QStringLiteral("PrintingDialog"));
    setWindowTitle(QCoreApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    m_page->setObjectName(QStringLiteral("PageText"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Document:"), m_document);
    form->addRow(QStringLiteral("Printer:"), m_printer);
    form->addRow(QStringLiteral("Port:"), m_port);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintingDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_page);
    layout->addWidget(buttons);
}

void CPrintingDialog::Begin(const QString& document, const QString& printer, const QString& port,
                            const CPtr<AbortFlag>& abort)
{
    m_abort = abort;
    m_document->setText(document);
    m_printer->setText(printer);
    // Keeps the end of a long port name: of 50 characters the first 15 are dropped.
    m_port->setText(port.trimmed().right(kPortLength));
    m_page->clear();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    QCoreApplication::processEvents();
}

void CPrintingDialog::Page(int page, int pages)
{
    m_page->setText(CPublishPdfStatus::PageLabel(page, pages));
    QCoreApplication::processEvents();
}

bool CPrintingDialog::Continue()
{
    // Events come first, so that a waiting click on Cancel already counts in the answer below.
    // Without a flag the answer is to go on.
    QCoreApplication::processEvents();
    return !m_abort || !m_abort->IsSet();
}

void CPrintingDialog::End()
{
    hide();
    m_abort = nullptr;
}

QString CPrintingDialog::GetPageText() const
{
    return m_page->text();
}

// The base method is not called, so the window stays up until the run notices the flag and calls
// End.
void CPrintingDialog::reject()
{
    if (m_abort)
        m_abort->Set();
}

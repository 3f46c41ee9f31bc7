/*
 * Answers the print, print preview and cut commands for a view. Print and cut share one routine
 * that fills a job from a modal dialog, lays the document out as an imposition and lets a print
 * engine run it under a progress window. The preview works on its own copy of the paper and leads
 * back into that same routine when printing is asked for from its window. The list of system
 * printers is shared state: a queue picked in the print dialog becomes the current one, and the
 * preview reads it again when it refreshes its settings.
 */
#include "commandtargets/PrintCt.h"

#include "dialogs/CutterDialogs.h"
#include "document/DocumentSummary.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/PrintEngine.h"
#include "exchange/PreferencesAppAttributes.h"
#include "exchange/PrintPreview.h"
#include "exchange/ui/PrintStudio.h"
#include "exchange/ui/PrintingDialog.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/print/Printer.h"
#include "platform/uicore/CmdUI.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr UINT kPrintCommand = 57607;
constexpr UINT kDirectPrintCommand = 57608;
constexpr UINT kPrintPreviewCommand = 57609;
constexpr UINT kCutFileCommand = 2200;
// Document units (1/72000 inch) in a point.
constexpr double kUnitsPerPoint = 1000.0;

// Without a view the result is null, so the dialogs open without a parent.
QWidget* PrintCtWindow(CVantilView* view) { return view ? view->GetWidget() : nullptr; }

// The paper of a print to a PDF file: the page the print dialog chose, all of it printable.
std::unique_ptr<OCPrinter> PdfFilePaper(const QPrinter& printer)
{
    // The rectangle is in points and document units are a thousandth of a point, so a page of 595
    // x 842 points becomes 595000 x 842000.
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Point);
    PrintQueueInfo info;
    info.name = printer.outputFileName();
    info.paper = CSize(int(std::lround(page.width() * kUnitsPerPoint)), int(std::lround(page.height() * kUnitsPerPoint)));
    return std::make_unique<OCPrinter>(std::move(info));
}

// Where a print to a file goes unless the person picks another place: the project's title in the documents
// folder.
QString SuggestedPdfFile(const CVantilDoc& document)
{
    // Only the last suffix is dropped: "Poster.v2.abc" gives "Poster.v2". The fallback below keeps
    // an empty title from producing a file called just ".pdf".
    QString name = QFileInfo(document.GetTitle()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("Print");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name + ".pdf");
}

} // namespace

// Both print commands lead to the same handler, so the direct one shows the print dialog too.
BEGIN_MESSAGE_MAP(CPrintCt, CBaseCt)
    ON_COMMAND(kPrintCommand, &CPrintCt::OnFilePrint)
    ON_UPDATE_COMMAND_UI(kPrintCommand, &CPrintCt::OnUpdateAlwaysOn)
    ON_COMMAND(kDirectPrintCommand, &CPrintCt::OnFilePrint)
    ON_COMMAND(kPrintPreviewCommand, &CPrintCt::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(kPrintPreviewCommand, &CPrintCt::OnUpdateFilePrintPreview)
    ON_COMMAND(kCutFileCommand, &CPrintCt::OnCutFile)
    ON_UPDATE_COMMAND_UI(kCutFileCommand, &CPrintCt::OnUpdateAlwaysOn)
END_MESSAGE_MAP()

void CPrintCt::OnUpdateAlwaysOn(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetDocument() ? TRUE : FALSE);
}

void CPrintCt::OnFilePrint()
{
    PrintOrCut(false);
}

// The preview window takes the main window's place until it closes; without a print queue the sheets are laid
// out on the paper a print to a PDF file would use.
void CPrintCt::OnFilePrintPreview()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    OCPrinter* printer = OCSystemPrinters::Instance().GetCurPrinter(true);
    std::unique_ptr<OCPrinter> paper;
    if (printer) {
        // The preview takes ownership of its paper, so it gets a copy and the printer list keeps
        // its own object.
        paper = std::make_unique<OCPrinter>(*printer);
    } else {
        // This printer only supplies its default page layout; nothing is printed to it.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        paper = PdfFilePaper(pdf);
    }
    CPreferencesAppAttributes::Install();
    QWidget* viewWindow = PrintCtWindow(GetView());
    // The guarded pointer turns null if the main window is destroyed while the preview is open,
    // which the close procedure checks before it touches the window.
    QPointer<QWidget> mainWindow = viewWindow ? viewWindow->window() : nullptr;
    auto preview = std::make_unique<CPrintPreview>(document, *document->GetPrintInfo(), std::move(paper));
    auto* studio = new CPrintStudioFrame(std::move(preview));
    studio->SetPrintProc([this] { PrintOrCut(false); });
    // Without a current queue the preview keeps the paper it already has and only the settings are
    // renewed.
    studio->SetSettingsSource([document](CPrintPreview& p) {
        p.SetSettings(*document->GetPrintInfo());
        if (OCPrinter* current = OCSystemPrinters::Instance().GetCurPrinter(false))
            p.SetPaper(std::make_unique<OCPrinter>(*current));
    });
    studio->SetCloseProc([mainWindow] {
        if (!mainWindow)
            return;
        mainWindow->setEnabled(true);
        mainWindow->show();
    });
    if (mainWindow) {
        studio->setGeometry(mainWindow->geometry());
        studio->setWindowIcon(mainWindow->windowIcon());
        mainWindow->hide();
        mainWindow->setEnabled(false);
    }
    studio->show();
}

void CPrintCt::OnUpdateFilePrintPreview(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetDocument() ? TRUE : FALSE);
}

// True does not mean that anything was printed: a cancelled dialog, an empty file name, a refused
// imposition and an engine error return true as well.
bool CPrintCt::PrintOrCut(bool cut)
{
    CVantilDoc* document = GetDocument();
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    OCPrinter* printer = printers.GetCurPrinter(true);
    // Without a queue the print dialog still offers a PDF file; the cutters are queues.
    if (!document || (cut && !printer)) {
        OCMessageBox(LoadResString(61702), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Declared out here because the job holds only a plain pointer to this paper, which must stay
    // valid until the engine has run.
    std::unique_ptr<OCPrinter> filePaper;
    CPreferencesAppAttributes::Install();
    CPrintJob job;
    job.printSettings = *document->GetPrintInfo();
    if (cut) {
        CutterPrintDialog dialog(document, &job.printSettings, 1, PrintCtWindow(GetView()));
        if (dialog.DoModal() != IDOK) {
            document->SetPrintInfo(job.printSettings);
            return true;
        }
        const OCCutterSettings settings = dialog.GetCutterSettings();
        job.cut = true;
        job.printer = dialog.GetChosenCutter();
        job.solidColour = settings.solidColour;
        job.solidWidth = settings.solidWidth;
        job.stepsPerMm = settings.stepsPerMm;
        job.costForward = settings.costForward;
        job.costBackward = settings.costBackward;
        job.costLeft = settings.costLeft;
        job.costRight = settings.costRight;
        job.registrationRect = settings.registrationRect;
        job.bleed = dialog.GetBleed();
        job.separations = {0};
        if (!job.printer)
            return true;
    } else {
        QPrinter queue(QPrinter::HighResolution);
        if (printer) {
            queue.setPrinterName(printer->GetPrinterName());
        } else {
            queue.setOutputFormat(QPrinter::PdfFormat);
            queue.setOutputFileName(SuggestedPdfFile(*document));
        }
        // A document with no pages still gets the range 1 to 1, as the end of a range may not lie
        // before its start.
        queue.setFromTo(1, std::max(1, document->GetDocModel()->GetPageCount()));
        QPrintDialog dialog(&queue, PrintCtWindow(GetView()));
        if (dialog.exec() != QDialog::Accepted)
            return true;
        // The format is read after the dialog, since the person may have switched to a file there
        // even though a queue exists.
        if (queue.outputFormat() == QPrinter::PdfFormat) {
            filePaper = PdfFilePaper(queue);
            job.printer = filePaper.get();
            job.outputFile = queue.outputFileName();
            if (job.outputFile.isEmpty())
                return true;
        } else {
            printers.SetCurPrinter(queue.printerName());
            job.printer = printers.FindPrinter(queue.printerName());
            if (!job.printer)
                job.printer = printer;
        }
        job.copies = std::max(1, queue.copyCount());
        job.resolution = queue.resolution();
        // Copies and duplex go into the job's own settings, so the choices made here do not alter
        // the document's print info.
        CDocPrintInfoBase::Settings s = job.printSettings.GetSettings();
        s.copies = job.copies;
        // Long-side duplex is stored as 1 and short-side as 2; everything else, the automatic mode
        // included, becomes 0.
        s.duplex = queue.duplex() == QPrinter::DuplexLongSide ? 1 : queue.duplex() == QPrinter::DuplexShortSide ? 2 : 0;
        job.printSettings.SetSettings(s);
    }
    // The imposition is set up only now because it needs the final settings and the chosen printer
    // or paper.
    auto imposition = CImposition::CreateImposition(job.printSettings);
    if (!imposition->Set(document->GetDocModel(), &job.printSettings, job.printer))
        return true;
    CPrintEngine engine(document);
    CPrintingDialog progress(PrintCtWindow(GetView()));
    // A cut hands over no selection, whereas a print passes the current one.
    if (!engine.Run(job, cut ? nullptr : GetSelection(), std::move(imposition), &progress)) {
        // A person who cancelled knows why nothing was sent.
        if (!engine.WasCancelled())
            OCMessageBox(engine.GetError(), MB_OK | MB_ICONWARNING);
        return true;
    }
    // The print time is recorded only after the engine has succeeded, and not for cuts.
    if (!cut)
        if (DocumentSummary* summary = document->GetSummaryInfo())
            summary->SetPrintTime();
    return true;
}

void CPrintCt::OnCutFile()
{
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    if (printers.GetCurCutter(true)) {
        PrintOrCut(true);
        return;
    }
    // Registration is offered only when the current cutter index is -1; with any other index the
    // command ends quietly.
    if (printers.GetCurrentCutter(false) != -1)
        return;
    AddCutterDlg add(PrintCtWindow(GetView()));
    if (add.DoModal() != IDOK || !add.GetChosenPrinter())
        return;
    // The chosen printer's settings are entered in the cutter list, which is then saved. Nothing
    // is cut in this pass: the command has to be chosen again.
    printers.SetSettingForCutter(printers.GetSettingForCutter(add.GetChosenPrinter()));
    printers.SaveCutterList();
}

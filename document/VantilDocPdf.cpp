// CVantilDoc: opening a PDF file as the document.
#include "document/VantilDoc.h"

#include "document/VNProgress.h"
#include "document/VantilDocFileState.h"
#include "exchange/PdfImportOptionsDlg.h"
#include "exchange/PdfImporter.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kPdfImportingMessage = 2017;
constexpr unsigned kPdfMissingFontsTitle = 50128;
constexpr unsigned kPdfMissingFontsMessage = 50127;

} // namespace

bool CVantilDoc::ImportPdf(const QString& path, bool& cancelled)
{
    cancelled = false;
    const bool tell = !IsAuxiliary() && !IsQuietLoad();
    PdfImporter importer;
    // An Illustrator file is a PDF inside; when it cannot be read, the open's own message says which of them
    // can be imported.
    const bool illustrator = OCFileName(path).GetExt().compare(QStringLiteral("ai"), Qt::CaseInsensitive) == 0;
    const auto fail = [&]() {
        if (!illustrator) {
            if (tell)
                importer.ReportOpenFailure();
            fileState().openFailureShown = true;
        }
        // Whatever the import made of the pages goes: a failed open leaves an empty document.
        DeleteContents();
        return false;
    };
    if (!importer.Open(path))
        return fail();
    while (importer.NeedsPassword()) {
        const std::optional<QString> password = PdfImporter::AskPassword(path);
        if (!password) {
            cancelled = PdfImporter::CanAskPassword();
            return cancelled ? false : fail();
        }
        importer.SetPassword(*password);
    }
    CPdfImportOptionsDlg options(importer, nullptr);
    const bool substituted = options.ApplyStoredOptions();

    std::unique_ptr<VNProgress> progress;
    std::unique_ptr<PdfImporter::CancelWindow> cancelWindow;
    if (tell) {
        progress = std::make_unique<VNProgress>();
        progress->AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kPdfImportingMessage));
        cancelWindow = PdfImporter::OpenCancelWindow(LoadResString(kPdfImportingMessage));
        if (PdfImporter::CancelWindow* window = cancelWindow.get())
            importer.SetCancelCheck([window] { return window->IsCancelled(); });
    }
    const bool imported = importer.Import(this, progress.get(), -1);
    // The busy window is modal over every other: it goes before any message, or the message could not be answered.
    cancelWindow.reset();
    progress.reset();
    if (!imported) {
        if (importer.WasCancelled()) {
            cancelled = true;
            DeleteContents();
            return false;
        }
        return fail();
    }
    if (tell) {
        importer.ReportErrors();
        if (substituted)
            OCMessageBox(LoadResString(kPdfMissingFontsMessage), MB_OK | MB_ICONWARNING,
                         LoadResString(kPdfMissingFontsTitle));
    }
    return true;
}

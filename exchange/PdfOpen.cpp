// Opening a PDF file as the document: the reader the document calls, installed when the model library loads.
#include "document/PdfOpenHook.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "exchange/PdfImportOptionsDlg.h"
#include "exchange/PdfImporter.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

#include <memory>
#include <optional>

namespace {

constexpr unsigned kPdfImportingMessage = 2017;
constexpr unsigned kPdfMissingFontsTitle = 50128;
constexpr unsigned kPdfMissingFontsMessage = 50127;

using PdfOpenHook::Outcome;

Outcome readPdfAsDocument(CVantilDoc& document, const QString& path, bool tell)
{
    PdfImporter importer;
    // An Illustrator file is a PDF inside; when it cannot be read, the open's own message says which of them
    // can be imported.
    const bool illustrator = OCFileName(path).GetExt().compare(QStringLiteral("ai"), Qt::CaseInsensitive) == 0;
    const auto fail = [&]() {
        if (illustrator)
            return Outcome::FailedUntold;
        if (tell)
            importer.ReportOpenFailure();
        return Outcome::Failed;
    };
    if (!importer.Open(path))
        return fail();
    while (importer.NeedsPassword()) {
        const std::optional<QString> password = PdfImporter::AskPassword(path);
        if (!password)
            return PdfImporter::CanAskPassword() ? Outcome::CancelledBeforeReading : fail();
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
    const bool imported = importer.Import(&document, progress.get(), -1);
    // The busy window is modal over every other: it goes before any message, or the message could not be answered.
    cancelWindow.reset();
    progress.reset();
    if (!imported)
        return importer.WasCancelled() ? Outcome::Cancelled : fail();
    if (tell) {
        importer.ReportErrors();
        if (substituted)
            OCMessageBox(LoadResString(kPdfMissingFontsMessage), MB_OK | MB_ICONWARNING,
                         LoadResString(kPdfMissingFontsTitle));
    }
    return Outcome::Imported;
}

const bool s_pdfReaderInstalled = [] {
    PdfOpenHook::Install(&readPdfAsDocument);
    return true;
}();

} // namespace

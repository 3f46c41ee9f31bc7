// CVantilDoc: opening a PDF file as the document.
#include "document/VantilDoc.h"

#include "document/PdfOpenHook.h"
#include "document/VantilDocFileState.h"
#include "platform/kernel/Verify.h"

bool CVantilDoc::ImportPdf(const QString& path, bool& cancelled)
{
    cancelled = false;
    const PdfOpenHook::Reader read = PdfOpenHook::Get();
    if (!OC_VERIFY(read))
        return false;
    switch (read(*this, path, !IsAuxiliary() && !IsQuietLoad())) {
    case PdfOpenHook::Outcome::Imported:
        return true;
    case PdfOpenHook::Outcome::CancelledBeforeReading:
        cancelled = true;
        return false;
    case PdfOpenHook::Outcome::Cancelled:
        cancelled = true;
        break;
    case PdfOpenHook::Outcome::Failed:
        fileState().openFailureShown = true;
        break;
    case PdfOpenHook::Outcome::FailedUntold:
        break;
    }
    // Whatever the reading made of the pages goes: a failed open leaves an empty document.
    DeleteContents();
    return false;
}

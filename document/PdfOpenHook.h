#pragma once
// Reading a PDF file into the document belongs to the exchange floor, which installs its reader here when the
// model library loads. The document opens PDF files through it and keeps what follows on its own side.
#include <QString>

class CVantilDoc;

namespace PdfOpenHook {

enum class Outcome {
    Imported,
    // The reader told the user why (or would have, for a quiet open); the document is emptied.
    Failed,
    // The open's own message says which files can be imported; the document is emptied.
    FailedUntold,
    // The user gave up at the password prompt: nothing was read.
    CancelledBeforeReading,
    // The user stopped the reading; the document is emptied.
    Cancelled,
};

// Makes every page of the PDF a page of the document; tell lets it show progress, messages and prompts.
using Reader = Outcome (*)(CVantilDoc& document, const QString& path, bool tell);

void Install(Reader reader);
// Null until the exchange floor installed its reader.
Reader Get();

} // namespace PdfOpenHook

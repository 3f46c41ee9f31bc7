/*
 * Keeps one process-wide PDF reader pointer, null at first, which Install replaces and Get
 * returns.
 */
#include "document/PdfOpenHook.h"

namespace PdfOpenHook {

namespace {

Reader& installedPdfReader()
{
    static Reader reader = nullptr;
    return reader;
}

} // namespace

void Install(Reader reader) { installedPdfReader() = reader; }

Reader Get() { return installedPdfReader(); }

} // namespace PdfOpenHook

/*
 * Rewrites a finished PDF through qpdf: it loads the file, sets page boxes by position, appends
 * the notes as annotations to the pages they name, and writes the result to a second path. All
 * edits happen on the objects in memory before the writer starts, and an exception at any stage
 * becomes a false return with its message.
 */
#include "platform/gdi/detail/PdfFinishing.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace OrvexGDI::detail {

namespace {

QPDFObjectHandle PdfRectangle(const PdfBox& box)
{
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(box[0], box[1], box[2], box[3]));
}

} // namespace

// from and to must be different files, since qpdf still fetches objects from the input while it
// writes. error is left untouched on success.
bool FinishPdf(const std::string& from, const std::string& to, const std::vector<PdfNoteRecord>& notes,
               const std::vector<PdfPageBoxesRecord>& boxes, std::string& error)
{
    try {
        QPDF pdf;
        pdf.processFile(from.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (size_t i = 0; i < pages.size() && i < boxes.size(); ++i) {
            QPDFObjectHandle page = pages[i].getObjectHandle();
            // A box that is not set leaves whatever the page already has.
            if (boxes[i].bleed)
                page.replaceKey("/BleedBox", PdfRectangle(*boxes[i].bleed));
            if (boxes[i].trim)
                page.replaceKey("/TrimBox", PdfRectangle(*boxes[i].trim));
        }
        for (const PdfNoteRecord& note : notes) {
            // A note for a page that does not exist is skipped silently and the others are still
            // added.
            if (note.page < 0 || note.page >= int(pages.size()))
                continue;
            QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
            annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
            annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Text"));
            annotation.replaceKey("/Rect", PdfRectangle(note.rect));
            annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(note.text));
            annotation.replaceKey("/T", QPDFObjectHandle::newUnicodeString(note.title));
            // newName wants the leading slash, which icon already carries.
            annotation.replaceKey("/Name", QPDFObjectHandle::newName(note.icon));
            annotation.replaceKey("/Open", QPDFObjectHandle::newBool(note.open));
            QPDFObjectHandle page = pages[note.page].getObjectHandle();
            QPDFObjectHandle annotations = page.getKey("/Annots");
            // A page without annotations answers with a null object, not an array. The new array
            // is put into the page first; the handle refers to that same array, so the append
            // below reaches the page and later notes on it join the same list.
            if (!annotations.isArray()) {
                annotations = QPDFObjectHandle::newArray();
                page.replaceKey("/Annots", annotations);
            }
            annotations.appendItem(pdf.makeIndirectObject(annotation));
        }
        QPDFWriter writer(pdf, to.c_str());
        // Stream data is copied as it is encoded, neither unpacked nor compressed again.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace OrvexGDI::detail

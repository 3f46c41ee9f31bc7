/*
 * Builds PDF documents in memory, either by letting cairo draw the pages or by writing the objects
 * out by hand. The handwritten ones pass a list of object bodies to MakeRawPdf, which numbers them
 * by position, so "5 0 R" means the fifth element and inserting one shifts every later reference.
 * Streams in those lists are wrapped by Stream, which works out their length. Jbig2Page makes
 * image data for the two JBIG2 documents, and Encrypt rewrites a finished document through qpdf.
 * Nothing is kept between calls.
 */
#include "support/PdfFixtures.h"

#include "support/TinyTrueType.h"

#include <cairo-pdf.h>
#include <cairo.h>

// The new form of qpdf's shared pointers, without the transition warning.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace PdfFixtures {

namespace {

// Called by cairo whenever it has output ready; closure is the byte array whose address MakePdf
// handed over, and the data is copied into it at once.
cairo_status_t appendPdfBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Page sizes are in points. An empty list still needs a surface size, so 100 x 100 stands in and
// no page is drawn.
QByteArray MakePdf(const std::vector<Page>& pages)
{
    QByteArray bytes;
    const QSizeF first = pages.empty() ? QSizeF(100, 100) : pages.front().size;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendPdfBytes, &bytes, first.width(), first.height());
    for (const Page& page : pages) {
        // Has to come before any drawing on the page, because cairo fixes a page's size once
        // drawing starts.
        cairo_pdf_surface_set_size(surface, page.size.width(), page.size.height());
        cairo_t* cr = cairo_create(surface);
        // A page without a draw function comes out blank but still counts as a page.
        if (page.draw)
            page.draw(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
    }
    // Finishing writes the rest of the document through the callback, so bytes is complete only
    // from here on and must outlive the surface.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// Both ends of the gradient lie at y 0, so colour changes with x alone: from at the left edge of
// area, to at the right edge. The ramp stays the source of cr afterwards, as cr holds its own
// reference to it.
void FillWithRamp(cairo_t* cr, const QRectF& area, QRgb from, QRgb to)
{
    cairo_pattern_t* ramp = cairo_pattern_create_linear(area.left(), 0, area.right(), 0);
    cairo_pattern_add_color_stop_rgb(ramp, 0, qRed(from) / 255.0, qGreen(from) / 255.0, qBlue(from) / 255.0);
    cairo_pattern_add_color_stop_rgb(ramp, 1, qRed(to) / 255.0, qGreen(to) / 255.0, qBlue(to) / 255.0);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
}

// The first body must be the catalog, because the trailer names object 1 as the root. Offsets are
// taken just before each object is written: the header line is 9 bytes long, so object 1 starts at
// 9 and its table entry reads "0000000009 00000 n ".
QByteArray MakeRawPdf(const std::vector<QByteArray>& objects)
{
    QByteArray out = "%PDF-1.7\n";
    std::vector<qsizetype> offsets;
    for (const QByteArray& body : objects) {
        offsets.push_back(out.size());
        out += QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table has one entry more than there are objects, for the free entry 0. Each entry must
    // be exactly 20 bytes, which is why offsets are padded to ten digits and a space precedes the
    // line end.
    out += "xref\n0 " + QByteArray::number(qsizetype(offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size() + 1)) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Takes the dictionary entries without their brackets. The length covers data alone, not the line
// end before endstream: "abc" gives /Length 3.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// The page tree is well formed but empty, so the document opens with a page count of zero.
QByteArray MakePdfWithoutPages()
{
    return MakeRawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// The font has neither a descriptor nor an embedded program, so a reader has nothing but the name
// to go by and must substitute a face.
QByteArray MakePdfWithMissingFont()
{
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        Stream("", "BT /F1 24 Tf 20 200 Td (Happy birthday) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /NoSuchFaceAnywhereMivora >>",
    });
}

// When toUnicode is given it becomes object 8, but nothing here refers to it; fontEntries has to
// carry "/ToUnicode 8 0 R" for it to take effect.
QByteArray MakePdfWithType1Program(const QByteArray& program, const QByteArray& fontEntries, const QByteArray& toUnicode)
{
    // The clear text part runs through the word eexec and the one line end after it, so program
    // must contain that word. Found at 1000, it gives Length1 1006, and Length2 takes all the
    // rest.
    const qsizetype clear = program.indexOf("eexec") + 6;
    std::vector<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        Stream("", "BT /F1 20 Tf 10 50 Td (Hag) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /NimbusSans-Regular " + fontEntries + " /FontDescriptor 6 0 R >>",
        "<< /Type /FontDescriptor /FontName /NimbusSans-Regular /Flags 32 /FontBBox [-210 -299 1032 1075]"
        " /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile 7 0 R >>",
        Stream("/Length1 " + QByteArray::number(clear) + " /Length2 " + QByteArray::number(program.size() - clear) +
                   " /Length3 0",
               program),
    };
    if (!toUnicode.isEmpty())
        objects.push_back(Stream("", toUnicode));
    return MakeRawPdf(objects);
}

// The widths belong to codes 65 to 67 in thousandths of the font size. At 40 points A, B and C
// advance by 12, 28 and 24, so from x 20 they start at 20, 32 and 60 and the text ends at 84.
QByteArray MakePdfWithTrueTypeWithoutCmap()
{
    const QByteArray font = TinyTrueType::WithoutCmap();
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        Stream("", "BT /F1 40 Tf 20 30 Td (ABC) Tj ET"),
        "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Bars /FirstChar 65 /LastChar 67 /Widths [300 700 600]"
        " /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>",
        "<< /Type /FontDescriptor /FontName /ABCDEF+Bars /Flags 32 /FontBBox [0 0 600 700] /ItalicAngle 0"
        " /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>",
        Stream("/Length1 " + QByteArray::number(font.size()), font),
    });
}

// Codes, CIDs and characters deliberately disagree. Code 41 selects CID 2, 42 CID 3 and 43 CID 1,
// and the identity map makes those the glyph numbers. The /W array starts at CID 1 with 600, 300,
// 700, so A, B and C are still 300, 700 and 600 wide. Only the ToUnicode map leads from the codes
// back to the letters.
QByteArray MakePdfWithShuffledCidFont()
{
    const QByteArray font = TinyTrueType::WithoutCmap();
    const QByteArray cmapHead = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n";
    const QByteArray cmapTail = "endcmap CMapName currentdict /CMap defineresource pop end end";
    // The code space is one byte wide, so (ABC) is read as three codes and not as two-byte pairs.
    const QByteArray encoding = cmapHead + "/CMapName /Bars-Shuffled def /CMapType 1 def\n"
                                           "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                           "3 begincidchar <41> 2 <42> 3 <43> 1 endcidchar\n" + cmapTail;
    const QByteArray toUnicode = cmapHead + "/CMapName /Bars-UCS def /CMapType 2 def\n"
                                            "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                            "3 beginbfchar <41> <0041> <42> <0042> <43> <0043> endbfchar\n" + cmapTail;
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        Stream("", "BT /F1 40 Tf 20 30 Td (ABC) Tj ET"),
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Bars /Encoding 8 0 R /DescendantFonts [6 0 R]"
        " /ToUnicode 9 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Bars"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 7 0 R"
        " /W [1 [600 300 700]] /CIDToGIDMap /Identity >>",
        "<< /Type /FontDescriptor /FontName /ABCDEF+Bars /Flags 32 /FontBBox [0 0 600 700] /ItalicAngle 0"
        " /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 10 0 R >>",
        Stream("/Type /CMap /CMapName /Bars-Shuffled"
               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>", encoding),
        Stream("", toUnicode),
        Stream("/Length1 " + QByteArray::number(font.size()), font),
    });
}

// Only the name is given, with no widths, descriptor or program, so the look depends on the fonts
// the reader can find.
QByteArray MakePdfWithNamedFont()
{
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        Stream("", "BT /F1 20 Tf 20 250 Td (Serif words) Tj ET"),
        "<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSerif /Encoding /WinAnsiEncoding >>",
    });
}

// Object 4 is an inner node whose only child is the root of the tree, so a walk that does not
// remember visited nodes never ends. Real pages, objects 3 and 6, stand on both sides of it and
// share one content stream; skipping the loop leaves two pages although /Count says 3.
QByteArray MakePdfWithPageTreeLoop()
{
    const QByteArray square = Stream("", "0 0 1 rg 10 10 50 50 re f");
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 6 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 5 0 R >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>",
        square,
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 5 0 R >>",
    });
}

namespace {

// Highest byte first, each cast keeping the low eight bits: 300 becomes 00 00 01 2C.
QByteArray bigEndian32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// One JBIG2 segment of the sequential form PDF embeds: number, type, no referred segments, page 1.
QByteArray jbig2Segment(quint32 number, char type, const QByteArray& data)
{
    // The header takes 11 bytes. Types below 64 leave the flag for a wide page number clear, which
    // is why the page fits in one byte.
    return bigEndian32(number) + QByteArray(1, type) + QByteArray(1, '\0') + QByteArray(1, '\1') +
           bigEndian32(quint32(data.size())) + data;
}

} // namespace

// The region's size is independent of the page's, so a region can claim far more pixels than its
// data holds. If either region dimension is zero, the page information stands alone.
QByteArray Jbig2Page(quint32 width, quint32 height, quint32 regionWidth, quint32 regionHeight)
{
    const QByteArray pageInfo = bigEndian32(width) + bigEndian32(height) + bigEndian32(0) + bigEndian32(0) +
                                QByteArray(1, '\0') + QByteArray(2, '\0');
    QByteArray out = jbig2Segment(0, 48, pageInfo);
    if (regionWidth > 0 && regionHeight > 0) {
        // An immediate generic region of template 0 with its usual adaptive pixels, arithmetic coded; its few
        // bytes of data leave the decoder to read on through the whole region.
        const char atPixels[] = {3, -1, -3, -1, 2, -2, -2, -2};
        // Width, height, x, y and a combination byte make up the first 17 bytes, then come the
        // region's own flags, the adaptive pixels and the data: 42 bytes in all.
        const QByteArray region = bigEndian32(regionWidth) + bigEndian32(regionHeight) + bigEndian32(0) +
                                  bigEndian32(0) + QByteArray(1, '\0') + QByteArray(1, '\0') +
                                  QByteArray(atPixels, sizeof atPixels) + QByteArray(16, '\x5a');
        out += jbig2Segment(1, 38, region);
    }
    return out;
}

// The image dictionary says 64 x 64 whatever the data itself claims. The blue square spans x 10 to
// 60 and the picture 100 to 164, so the square can be checked on its own even if the picture fails
// to decode.
QByteArray MakePdfWithJbig2Picture(const QByteArray& jbig2)
{
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R"
        " /Resources << /XObject << /Im0 5 0 R >> >> >>",
        Stream("", "0 0 1 rg 10 10 50 50 re f q 64 0 0 64 100 20 cm /Im0 Do Q"),
        Stream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ImageMask true /BitsPerComponent 1"
               " /Filter /JBIG2Decode", jbig2),
    });
}

// Here the image data is the content stream of the first page; the second page is an ordinary one
// that shows whether reading goes on after the first.
QByteArray MakePdfWithJbig2Content(const QByteArray& jbig2)
{
    return MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        Stream("/Filter /JBIG2Decode", jbig2),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 6 0 R >>",
        Stream("", "0 0 1 rg 10 10 50 50 re f"),
    });
}

// Only the permission to extract varies; the others are granted. qpdf reads the input from the
// caller's memory without copying it, so pdf must stay unchanged until write returns.
QByteArray Encrypt(const QByteArray& pdf, const char* user, const char* owner, bool allowExtract)
{
    QPDF in;
    in.processMemoryFile("fixture.pdf", pdf.constData(), size_t(pdf.size()));
    QPDFWriter writer(in);
    writer.setOutputMemory();
    writer.setR6EncryptionParameters(user, owner, true, allowExtract, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
    // The buffer can be fetched only after write, and its bytes are copied because it is released
    // on return.
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace PdfFixtures

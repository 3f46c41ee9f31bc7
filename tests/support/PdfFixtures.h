#pragma once
// Small PDF files made in the tests: pages drawn with Cairo, a file without pages, and an encrypted copy.
#include <QByteArray>
#include <QtGlobal>
#include <QRectF>
#include <QRgb>
#include <QSizeF>

#include <functional>
#include <vector>

typedef struct _cairo cairo_t;

namespace PdfFixtures {

// One page: its size in points and what is drawn on it (Cairo's PDF coordinates: points, y down).
struct Page {
    QSizeF size;
    std::function<void(cairo_t*)> draw;
};

QByteArray MakePdf(const std::vector<Page>& pages);
// Fills area with a colour ramp (a PDF axial shading) running from its left edge to its right.
void FillWithRamp(cairo_t* cr, const QRectF& area, QRgb from, QRgb to);
// A file of the numbered objects given (from 1; the first is the catalog), with its cross-reference table.
QByteArray MakeRawPdf(const std::vector<QByteArray>& objects);
// A stream object: the dictionary's entries (without its brackets and length) and the data.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data);
// A sound file whose page tree holds no page.
QByteArray MakePdfWithoutPages();
// One page of 300 x 300 points with a line of text in a Type 1 face that no machine has installed: its import
// substitutes the face and says so.
QByteArray MakePdfWithMissingFont();
// One page of 200 x 100 points showing "Hag" at 20 points from (10, 50) in the Type 1 program, embedded whole
// (FontFile) as a simple font whose dictionary takes fontEntries besides its own (an /Encoding, a /ToUnicode
// 8 0 R); toUnicode, when given, is the stream of object 8.
QByteArray MakePdfWithType1Program(const QByteArray& program, const QByteArray& fontEntries,
                                   const QByteArray& toUnicode = {});
// One page of 300 x 100 points with "ABC" set at 40 points from (20, 70) in TinyTrueType's font without a
// character map, embedded as a simple TrueType font in WinAnsi encoding.
QByteArray MakePdfWithTrueTypeWithoutCmap();
// The same page and font as a CID font whose encoding is a CMap of the file's own, sending the one-byte codes of
// "ABC" to CIDs 2, 3 and 1 (the glyphs' own numbers), with a ToUnicode map for the codes.
QByteArray MakePdfWithShuffledCidFont();
// One page of 300 x 300 points with "Serif words" in Liberation Serif, named by the file and not embedded.
QByteArray MakePdfWithNamedFont();
// Three pages, 200 x 100 points, each with a blue square, whose page tree's second kid loops back to its root.
QByteArray MakePdfWithPageTreeLoop();
// A JBIG2 stream as PDF embeds it: a page of width x height pixels and, when given, a generic region that
// fills regionWidth x regionHeight of it from a few bytes of data.
QByteArray Jbig2Page(quint32 width, quint32 height, quint32 regionWidth = 0, quint32 regionHeight = 0);
// One page, 200 x 100 points, with a blue square and a 64 x 64 stencil picture read from the JBIG2 stream.
QByteArray MakePdfWithJbig2Picture(const QByteArray& jbig2);
// Two pages of 200 x 100 points: the first's content stream is the JBIG2 stream (what it decodes to is read as
// content), the second has a blue square.
QByteArray MakePdfWithJbig2Content(const QByteArray& jbig2);
// The file encrypted (AES-256) with the passwords; allowExtract grants taking out the content.
QByteArray Encrypt(const QByteArray& pdf, const char* user, const char* owner, bool allowExtract);

} // namespace PdfFixtures

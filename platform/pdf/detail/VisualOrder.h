#pragma once
// Text as a PDF draws it, glyph after glyph from left to right, back into the order it is read in: a line of
// right-to-left script comes out of the page backwards, and the text engine would turn it once more.
#include <QString>

namespace OrvexPdfImport::detail {

// The characters of visual, drawn left to right, in reading order: unchanged without right-to-left letters;
// otherwise turned round, each letter keeping the marks drawn after it, and the left-to-right stretches inside
// (numbers, Latin words with the spaces and punctuation between them) turned back to read forwards.
QString LogicalFromVisual(const QString& visual);

} // namespace OrvexPdfImport::detail

#pragma once
// The fonts that imported PDF files embed, kept as font files in the user's "Imported Fonts" folder and added to
// the program's fonts, so that their text draws in the file's own faces now and when the project opens again.
#include <QString>

namespace OrvexPdfImport {
struct CEmbeddedFont;
}

class CPdfEmbeddedFonts {
public:
    // The folder the fonts are kept in, made when missing; empty when the user's data folder cannot be had.
    static QString Folder();
    // The font's family once its file is kept and the program's fonts hold it; empty when it could not be.
    static QString Install(const OrvexPdfImport::CEmbeddedFont& font);
};

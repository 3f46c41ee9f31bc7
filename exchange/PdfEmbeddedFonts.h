#pragma once
// The fonts that imported PDF files embed, kept as font files in the user's "Imported Fonts" folder, so that their
// text draws in the file's own faces now and when the project opens again. A kept font is added to the program's
// fonts only when its family is asked for: start-up reads none of them.
#include <QString>

namespace OrvexPdfImport {
struct CEmbeddedFont;
}

class CPdfEmbeddedFonts {
public:
    // The folder the fonts are kept in, made when missing; empty when the user's data folder cannot be had.
    static QString Folder();
    // The file a font of that family is kept in, in folder: the family's letters, digits, blanks, "-" and "_"
    // (others become "_") and the suffix.
    static QString FileFor(const QString& folder, const QString& family, const QString& suffix);
    // The suffix of the font's kind: ".ttf" for TrueType outlines, ".otf" for CFF ones, ".t1" for a Type 1
    // program.
    static QString SuffixOf(const OrvexPdfImport::CEmbeddedFont& font);
    // The font's family once its file is kept and the program's fonts hold it; empty when it could not be, and
    // tried again on the next call.
    static QString Install(const OrvexPdfImport::CEmbeddedFont& font);
    // From now on a family no installed face has is looked for among the kept fonts, and added when it is there;
    // a family not found there is looked for again once one of its files changes.
    static void LoadWhenAskedFor();
};

#pragma once
// OCFont: a LOGFONT resolved to a face: through the font map when one is given, then fontconfig (which also
// turns the commercial face names callers pass into their metric-compatible stand-ins). Says whether the face
// asked for was missing, so that documents can list it. Helpers to read and write a LOGFONT's face name.
#include "platform/fonts/FontFace.h"
#include "platform/win/LogFont.h"

#include <QString>

class OCFontMap;

// The face name of a LOGFONT, and setting it (cut to the 31 characters a LOGFONT holds).
QString OCLogFontFaceName(const LOGFONTW& font);
void OCSetLogFontFaceName(LOGFONTW& font, const QString& face);
// A LOGFONT for a face, weight and slant; height in the caller's units (negative = em).
LOGFONTW OCMakeLogFont(const QString& face, int weight = 400, bool italic = false, int height = 0);

// How a LOGFONT became a face.
struct OCFontResolution {
    CPtr<OCFontFace> face;   // null only when no font at all can be opened
    LOGFONTW font {};        // the face used, as a LOGFONT (its family, weight and slant; the request's other fields)
    // Neither the face asked for nor a metric-compatible alias of it is installed (a font-map substitute or
    // fontconfig's fallback stands in).
    bool missing = false;
    // The request is symbol-charset but the face used is not a symbol font: characters 0x20..0xFF and
    // U+F020..U+F0FF should go through OCSymbolToUnicode first.
    bool mapSymbols = false;
};

// Resolves without a font map: the named face when installed, else fontconfig's best match; faces FreeType
// refuses are skipped. The dialog faces ("MS Shell Dlg") and an empty name take the desktop's sans-serif.
OCFontResolution OCResolveFont(const LOGFONTW& font);
// Resolves |font| through |family| in place of its own face name; missing unless the face used is of |family| or
// its metric-compatible alias.
OCFontResolution OCResolveFontFamily(const LOGFONTW& font, const QString& family);

class OCFont {
public:
    // Create: resolves |font| (through |map| when given).
    OCFont() = default;
    explicit OCFont(const LOGFONTW& font, const OCFontMap* map = nullptr);

    // Inspect
    const LOGFONTW& GetLogFont() const { return m_requested; }
    const OCFontResolution& GetResolution() const { return m_resolution; }
    bool IsMissing() const { return m_resolution.missing; }
    const CPtr<OCFontFace>& GetFace() const { return m_resolution.face; }
    QString GetFile() const;
    QString GetFullName() const;
    // The face's metrics in font units (defaults without a face).
    OCFaceMetrics GetMetrics() const;

    // The faces the resolved family has: for i = 0, 1, ... the weight and slant of face i and a non-zero
    // answer, then 0 when no faces remain. Faces come sorted by weight, upright first.
    int GetNativeWeight(int i, int& weight, bool& italic) const;
    // Whether the family has a face of that weight and slant of its own (no synthesis).
    bool IsNativeWeight(int weight, bool italic) const;

    // The Windows code page of a LOGFONT charset: 0 (Western) 1252, 2 (symbol) 42, 128 932, ...; 0 for one
    // with no code page of its own (1, default).
    static int CharsetToCodePage(int charset);

private:
    LOGFONTW m_requested {};
    OCFontResolution m_resolution;
};

/*
 * Looks up the face's logical font once and copies three of its fields, beside the face name, into
 * a new glyph delta.
 */
#include "text/FontFaceDelta.h"

#include "platform/fonts/Font.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"

#include <QString>

CPtr<Lettrix::CGlyphAttsDelta> MakeFontFaceDelta(const QString& face)
{
    const LOGFONTW font = OCMakeLogFont(face);
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->Add(Lettrix::GlyphStringFace, face);
    // The LOGFONTW fields are bytes, widened to the delta's int values.
    delta->Add(Lettrix::GlyphIntCharSet, int(font.lfCharSet));
    delta->Add(Lettrix::GlyphIntClipPrecision, int(font.lfClipPrecision));
    delta->Add(Lettrix::GlyphIntPitchAndFamily, int(font.lfPitchAndFamily));
    return delta;
}

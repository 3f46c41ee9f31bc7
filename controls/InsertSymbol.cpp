/*
 * Builds the glyph delta for a picked symbol from its face name and two fixed values; the
 * character and the glyph index play no part in it.
 */
#include "controls/InsertSymbol.h"

#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kClipEmbedded = 128;

} // namespace

CPtr<Lettrix::CGlyphAttsDelta> InsertSymbol::MakeFontDelta() const
{
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->Add(Lettrix::GlyphStringFace, faceName);
    delta->Add(Lettrix::GlyphIntCharSet, kDefaultCharset);
    delta->Add(Lettrix::GlyphIntClipPrecision, kClipEmbedded);
    return delta;
}

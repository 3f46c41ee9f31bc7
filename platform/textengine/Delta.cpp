/*
 * Makes a new delta per call for the glyph and paragraph sides alike: from one full set it takes
 * every entry, from two it takes what CAttValues::Difference reports.
 */
#include "platform/textengine/Delta.h"

#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/ParaAttsFlat.h"

namespace Lettrix {

CPtr<CGlyphAttsDelta> Delta(const CGlyphAttsFlat& flat)
{
    auto delta = CGlyphAttsDelta::Make();
    delta->AddAll(flat);
    return delta;
}

CPtr<CGlyphAttsDelta> Delta(const CGlyphAttsFlat& newer, const CGlyphAttsFlat& older)
{
    auto delta = CGlyphAttsDelta::Make();
    // The newer set goes first; swapped, the delta would lead back to the older values.
    delta->AddValues(CAttValues::Difference(newer.Values(), older.Values(), true));
    return delta;
}

CPtr<CParaAttsDelta> Delta(const CParaAttsFlat& flat)
{
    auto delta = CParaAttsDelta::Make();
    delta->AddAll(flat);
    return delta;
}

CPtr<CParaAttsDelta> Delta(const CParaAttsFlat& newer, const CParaAttsFlat& older)
{
    auto delta = CParaAttsDelta::Make();
    delta->AddValues(CAttValues::Difference(newer.Values(), older.Values(), true));
    return delta;
}

} // namespace Lettrix

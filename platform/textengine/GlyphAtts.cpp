/*
 * Builds the shared attribute sets. Flat values are copied into a fresh object and handed to a
 * process-wide table, which returns the equal set it already holds or freezes and keeps the new
 * one. A change works on a copy of the flat values and interns the result, so glyphs holding the
 * old set are not affected.
 */
#include "platform/textengine/GlyphAtts.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/InternTable.h"

namespace Lettrix {

namespace {

CInternTable<CGlyphAtts>& glyphSetTable()
{
    static CInternTable<CGlyphAtts> table;
    return table;
}

CInternTable<CParaAtts>& paraSetTable()
{
    static CInternTable<CParaAtts> table;
    return table;
}

} // namespace

CPtr<CGlyphAtts> CGlyphAtts::GetShared(const CGlyphAttsFlat& flat)
{
    auto set = MakePtr<CGlyphAtts>();
    set->m_flat = flat;
    return glyphSetTable().Intern(set);
}

CPtr<CGlyphAtts> CGlyphAtts::ApplyToCopy(const CGlyphAttsDelta& delta) const
{
    // With nothing to change the set itself is the answer, without a trip through the table and
    // its lock.
    if (delta.empty())
        return CPtr<CGlyphAtts>(const_cast<CGlyphAtts*>(this));
    CGlyphAttsFlat flat = m_flat;
    delta.ApplyTo(flat);
    return GetShared(flat);
}

bool CGlyphAtts::IsSameFont(const CGlyphAtts& other) const
{
    const CGlyphAttsFlat& a = m_flat;
    const CGlyphAttsFlat& b = other.m_flat;
    // Widths are compared as resolved lengths: relative width 1.0 at size 200 matches an absolute
    // width of 200.
    return a.Get(GlyphStringFace) == b.Get(GlyphStringFace) && a.Get(GlyphIntSize) == b.Get(GlyphIntSize)
           && a.GetAbsWidth() == b.GetAbsWidth() && a.Get(GlyphIntWeight) == b.Get(GlyphIntWeight)
           && a.Get(GlyphBoolItalic) == b.Get(GlyphBoolItalic) && a.Get(GlyphIntScript) == b.Get(GlyphIntScript)
           && a.Get(GlyphBoolAllCaps) == b.Get(GlyphBoolAllCaps)
           && a.Get(GlyphBoolSmallCaps) == b.Get(GlyphBoolSmallCaps);
}

CPtr<CParaAtts> CParaAtts::GetShared(const CParaAttsFlat& flat)
{
    auto set = MakePtr<CParaAtts>();
    set->m_flat = flat;
    return paraSetTable().Intern(set);
}

CPtr<CParaAtts> CParaAtts::ApplyToCopy(const CParaAttsDelta& delta) const
{
    if (delta.empty())
        return CPtr<CParaAtts>(const_cast<CParaAtts*>(this));
    CParaAttsFlat flat = m_flat;
    delta.ApplyTo(flat);
    return GetShared(flat);
}

double CGlyphAtts::GetTotalAdvance() const
{
    const int script = Get(GlyphIntScript);
    const double size = Get(GlyphIntSize);
    // At size 300, script 1 gives 99 and script 2 gives -99.
    return script == 1 ? size * 0.33 : script == 2 ? -size * 0.33 : 0.0;
}

} // namespace Lettrix

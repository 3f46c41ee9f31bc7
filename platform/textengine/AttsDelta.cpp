/*
 * Implements the glyph and paragraph deltas: copying, interning, merging with full sets, and
 * scaling in place. Edits go through CheckMutable, so a frozen delta has to be copied with
 * GetMutable before it can change. GetShared passes a frozen delta to the table of its type, and
 * ApplyTo merges the entries into a full set, where zero values clear their kinds.
 */
#include "platform/textengine/AttsDelta.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/InternTable.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsFlat.h"

#include <cmath>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CGlyphAttsDelta, "CGlyphAttsDelta")
OC_IMPLEMENT_DYNCREATE(CParaAttsDelta, "CParaAttsDelta")

namespace {

// The table is built on the first call, so it does not depend on the order in which static objects
// are initialised.
CInternTable<CGlyphAttsDelta>& glyphDeltaTable()
{
    static CInternTable<CGlyphAttsDelta> table;
    return table;
}

CInternTable<CParaAttsDelta>& paraDeltaTable()
{
    static CInternTable<CParaAttsDelta> table;
    return table;
}

// Halves round away from zero: 15 * 0.5 = 7.5 gives 8, and -15 gives -8. Clamping before the cast
// matters because converting an out-of-range double to an integer is undefined.
std::int32_t scaledLength(std::int32_t value, double factor)
{
    const double scaled = std::round(value * factor);
    return static_cast<std::int32_t>(std::clamp(scaled, -2147483647.0, 2147483647.0));
}

// A kind without an entry stays absent, so scaling does not turn an unset value into a set one.
void scaleIntEntry(CAttValues& values, int kind, double factor, std::int32_t (*clamp)(int, std::int32_t))
{
    const auto it = values.ints.find(kind);
    if (it != values.ints.end())
        it->second = clamp(kind, scaledLength(it->second, factor));
}

} // namespace

CPtr<CGlyphAttsDelta> CGlyphAttsDelta::Make() { return MakePtr<CGlyphAttsDelta>(); }

CPtr<CGlyphAttsDelta> CGlyphAttsDelta::GetMutable() const
{
    auto copy = Make();
    // This copies attribute pointers, not the attributes; sharing them works because stored
    // attributes are frozen.
    copy->m_values = m_values;
    return copy;
}

CPtr<CGlyphAttsDelta> CGlyphAttsDelta::GetShared() const
{
    // A mutable delta is interned as a copy, so its holder can go on editing without altering the
    // table's entry.
    return glyphDeltaTable().Intern(IsImmutable() ? CPtr<CGlyphAttsDelta>(const_cast<CGlyphAttsDelta*>(this))
                                                  : GetMutable());
}

void CGlyphAttsDelta::AddAll(const CGlyphAttsFlat& flat)
{
    // Kinds that flat has no entry for keep whatever this delta already held.
    if (CheckMutable())
        flat.Values().AddTo(m_values);
}

void CGlyphAttsDelta::ApplyTo(CGlyphAttsFlat& flat) const { flat.Merge(m_values); }

void CGlyphAttsDelta::ScaleBy(double sx, double sy)
{
    // Rejecting zero and negative factors up front leaves the delta untouched and keeps the
    // division by sy below defined.
    if (!CheckMutable() || !OC_VERIFY(sx > 0 && sy > 0))
        return;
    for (int kind : {GlyphIntSize, GlyphIntBaselineShift, GlyphIntKernFrom})
        scaleIntEntry(m_values, kind, sy, ClampGlyphInt);
    for (int kind : {GlyphIntAbsWidth, GlyphIntLetterSpace})
        scaleIntEntry(m_values, kind, sx, ClampGlyphInt);
    // The size has already grown by sy, so the relative width takes only the remaining ratio: with
    // sx = 2 and sy = 4, a width of 1.0 becomes 0.5.
    if (const auto it = m_values.floats.find(GlyphFloatRelWidth); it != m_values.floats.end())
        it->second *= sx / sy;
    for (auto& [kind, att] : m_values.atts) {
        // The temporary returned by MakeScaled lives until the end of the statement, so the raw
        // pointer stays valid while Frozen takes its own reference.
        if (att && att->IsScalable())
            att = Slots::Frozen(att->MakeScaled(sx, sy).get());
    }
}

CPtr<CParaAttsDelta> CParaAttsDelta::Make() { return MakePtr<CParaAttsDelta>(); }

CPtr<CParaAttsDelta> CParaAttsDelta::GetMutable() const
{
    auto copy = Make();
    copy->m_values = m_values;
    return copy;
}

CPtr<CParaAttsDelta> CParaAttsDelta::GetShared() const
{
    return paraDeltaTable().Intern(IsImmutable() ? CPtr<CParaAttsDelta>(const_cast<CParaAttsDelta*>(this))
                                                 : GetMutable());
}

void CParaAttsDelta::Add(const CListAtt* att, int level)
{
    if (!CheckMutable() || level < 0 || level >= CListAtts::kLevels)
        return;
    const auto* current = dynamic_cast<const CListAtts*>(Get(ParaAttList, nullptr));
    // The stored list is frozen, so one level is replaced in a clone and the other levels carry
    // over. Without a list, a new one is started.
    CPtr<CAtt> list = current ? current->Clone() : CPtr<CAtt>(MakePtr<CListAtts>());
    static_cast<CListAtts*>(list.get())->SetAt(level, att);
    Add(ParaAttList, list.get());
    Add(ParaIntListLevel, level);
}

const CInitialWordsAtt* CParaAttsDelta::GetInitialWordsAtt() const
{
    // The pointer is borrowed from this delta's entry; it is null when there is no entry or it has
    // another class.
    return dynamic_cast<const CInitialWordsAtt*>(Get(ParaAttInitialWords, nullptr));
}

void CParaAttsDelta::AddAll(const CParaAttsFlat& flat)
{
    if (CheckMutable())
        flat.Values().AddTo(m_values);
}

void CParaAttsDelta::ApplyTo(CParaAttsFlat& flat) const { flat.Merge(m_values); }

void CParaAttsDelta::ScaleBy(double sx, double sy)
{
    if (!CheckMutable() || !OC_VERIFY(sx > 0 && sy > 0))
        return;
    // Horizontal distances follow sx and vertical ones sy; other integers, such as
    // ParaIntListLevel, are left alone.
    for (int kind : {ParaIntFirstIndent, ParaIntStartIndent, ParaIntRightIndent, ParaIntDropCapDistance,
                     ParaIntTabInterval})
        scaleIntEntry(m_values, kind, sx, ClampParaInt);
    for (int kind : {ParaIntLeading, ParaIntSpaceBefore, ParaIntSpaceAfter})
        scaleIntEntry(m_values, kind, sy, ClampParaInt);
    for (auto& [kind, att] : m_values.atts) {
        if (att && att->IsScalable())
            att = Slots::Frozen(att->MakeScaled(sx, sy).get());
    }
}

// A missing child and a failed load both return null, but only the failure is reported.
CPtr<CGlyphAttsDelta> ReadGlyphDeltaChild(IClassProperty* node, const char* name)
{
    IClassProperty* child = node ? node->GetChild(name) : nullptr;
    if (!child)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool created = child->CreateObject(handler, error);
    CPtr<CGlyphAttsDelta> delta(dynamic_cast<CGlyphAttsDelta*>(handler));
    if (!created || !delta) {
        child->ReportLoadError(delta ? error : IClassProperty::UnknownClass, delta ? nullptr : handler);
        return nullptr;
    }
    delta->MakeImmutable();
    return delta;
}

bool SameGlyphDeltas(const CGlyphAttsDelta* a, const CGlyphAttsDelta* b)
{
    const bool aEmpty = !a || a->empty();
    const bool bEmpty = !b || b->empty();
    // Null and empty count as the same. Past this point both pointers are non-null, which the
    // dereference below needs.
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return *a == *b;
}

} // namespace Lettrix

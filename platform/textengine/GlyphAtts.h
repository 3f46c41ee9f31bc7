#pragma once
// CGlyphAtts and CParaAtts: frozen, interned full sets. Every glyph of a story holds one; equal sets are one
// instance, so glyphs with the same attributes compare by pointer.
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/ParaAttsFlat.h"

namespace Lettrix {

class CGlyphAttsDelta;
class CParaAttsDelta;

class CGlyphAtts : public virtual Kernel::CRefCount, public Kernel::CIsImmutable {
public:
    // The shared instance holding flat's values.
    static CPtr<CGlyphAtts> GetShared(const CGlyphAttsFlat& flat);

    const CGlyphAttsFlat& GetFlat() const { return m_flat; }
    template <KindOfSide<true> K>
    typename KindSlot<K>::ValueType Get(K kind) const { return m_flat.Get(kind); }
    int GetWidthType() const { return Get(GlyphIntWidthMode); }
    int GetSpellStatus() const { return Get(GlyphIntSpellStatus); }
    // This set with the delta applied, shared.
    CPtr<CGlyphAtts> ApplyToCopy(const CGlyphAttsDelta& delta) const;
    // Same face, size, width, weight, italic, script and capitals: glyphs that shape together.
    bool IsSameFont(const CGlyphAtts& other) const;
    // The script displacement of the baseline: a third of the size down for subscript, up (negative) for
    // superscript, else 0.
    double GetTotalAdvance() const;

    std::size_t Hash() const { return m_flat.Values().Hash(); }
    bool IsSameValue(const CGlyphAtts& other) const { return m_flat == other.m_flat; }

private:
    CGlyphAttsFlat m_flat;
};

class CParaAtts : public virtual Kernel::CRefCount, public Kernel::CIsImmutable {
public:
    static CPtr<CParaAtts> GetShared(const CParaAttsFlat& flat);

    const CParaAttsFlat& GetFlat() const { return m_flat; }
    template <KindOfSide<false> K>
    typename KindSlot<K>::ValueType Get(K kind) const { return m_flat.Get(kind); }
    int GetLeadingType() const { return m_flat.GetLeadingType(); }
    CPtr<CParaAtts> ApplyToCopy(const CParaAttsDelta& delta) const;

    std::size_t Hash() const { return m_flat.Values().Hash(); }
    bool IsSameValue(const CParaAtts& other) const { return m_flat == other.m_flat; }

private:
    CParaAttsFlat m_flat;
};

} // namespace Lettrix

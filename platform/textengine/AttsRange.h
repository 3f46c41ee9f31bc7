#pragma once
// CGlyphAttsRange and CParaAttsRange: the attributes over a range as a reference set (the range's first glyph
// or paragraph) plus the kinds whose values vary over the range. Contains(kind) says a kind is mixed.
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"

namespace Lettrix {

class CStyleSheet;

template <bool Glyph, class Set, class DeltaT>
class TAttsRange {
public:
    TAttsRange() = default;
    explicit TAttsRange(CPtr<Set> reference) : m_reference(std::move(reference)) {}

    // Takes in one more set of the range: kinds where it differs from the reference become mixed.
    void Add(const Set& set)
    {
        if (!m_reference) {
            m_reference = CPtr<Set>(const_cast<Set*>(&set));
            return;
        }
        const CAttValues& a = set.GetFlat().Values();
        const CAttValues& b = m_reference->GetFlat().Values();
        CAttValues::Difference(a, b).AddTo(m_mixed);
        CAttValues::Difference(b, a).AddTo(m_mixed);
    }

    // The kind varies over the range.
    template <KindOfSide<Glyph> K>
    bool Contains(K kind) const { return Slots::Contains(m_mixed, kind); }
    // The value at the range's start.
    template <KindOfSide<Glyph> K>
    typename KindSlot<K>::ValueType Get(K kind) const
    {
        return m_reference ? m_reference->Get(kind) : typename KindSlot<K>::ValueType{};
    }
    const CPtr<Set>& GetReference() const { return m_reference; }
    bool HasMixed() const { return !m_mixed.empty(); }

    // The reference changed by delta; the kinds delta sets are no longer mixed.
    void ApplyDelta(const DeltaT& delta)
    {
        if (!m_reference)
            return;
        m_reference = m_reference->ApplyToCopy(delta);
        const CAttValues& values = delta.Values();
        for (const auto& entry : values.ints)
            m_mixed.ints.erase(entry.first);
        for (const auto& entry : values.bools)
            m_mixed.bools.erase(entry.first);
        for (const auto& entry : values.floats)
            m_mixed.floats.erase(entry.first);
        for (const auto& entry : values.strings)
            m_mixed.strings.erase(entry.first);
        for (const auto& entry : values.atts)
            m_mixed.atts.erase(entry.first);
    }

protected:
    CPtr<Set> m_reference;
    CAttValues m_mixed;
};

class CGlyphAttsRange : public TAttsRange<true, CGlyphAtts, CGlyphAttsDelta> {
public:
    using TAttsRange::TAttsRange;
    // The reference's difference from the style sheet's default glyph set.
    CPtr<CGlyphAttsDelta> GetDelta(const CStyleSheet& sheet) const;
};

class CParaAttsRange : public TAttsRange<false, CParaAtts, CParaAttsDelta> {
public:
    using TAttsRange::TAttsRange;
    CPtr<CParaAttsDelta> GetDelta(const CStyleSheet& sheet) const;
};

} // namespace Lettrix

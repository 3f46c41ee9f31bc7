#pragma once
// The parts glyph and paragraph sets share. Glyph = true gives the glyph side (GlyphInt .. GlyphAtt kinds),
// false the paragraph side; a kind of the other side does not compile.
//   TAttsFlatCore:  a full set of values, by value (unset kinds answer 0, false, 0.0, "" or null).
//   TAttsDeltaCore: a sparse, counted, freezable set of changes, persistent under its class name.
#include "platform/common/OCObject.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Immutable.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Att.h"
#include "platform/textengine/KindSlots.h"

namespace Lettrix {

template <bool Glyph>
class TAttsFlatCore {
public:
    template <KindOfSide<Glyph> K>
    typename KindSlot<K>::ValueType Get(K kind) const
    {
        return Slots::Get(m_values, kind, typename KindSlot<K>::ValueType{});
    }
    // A zero value leaves no entry, so equal sets have equal maps.
    template <KindOfSide<Glyph> K>
    void Set(K kind, typename KindSlot<K>::ValueType value)
    {
        CAttValues one;
        Slots::Put(one, kind, value);
        one.AddToFull(m_values);
    }
    template <KindOfSide<Glyph> K>
    bool Contains(K kind) const { return Slots::Contains(m_values, kind); }

    const CAttValues& Values() const { return m_values; }
    // Writes entries in (zero values remove theirs).
    void Merge(const CAttValues& values) { values.AddToFull(m_values); }

    friend bool operator==(const TAttsFlatCore& a, const TAttsFlatCore& b) { return a.m_values == b.m_values; }

protected:
    CAttValues m_values;
};

template <bool Glyph>
class TAttsDeltaCore : public OCObject,
                       public virtual IPropHandler,
                       public virtual Kernel::CRefCount,
                       public Kernel::CIsImmutable {
public:
    // Change: a frozen delta reports a failed check and stays as it is.
    template <KindOfSide<Glyph> K>
    void Add(K kind, typename KindSlot<K>::ValueType value)
    {
        if (CheckMutable())
            Slots::Put(m_values, kind, value);
    }
    template <KindOfSide<Glyph> K>
    void Remove(K kind)
    {
        if (CheckMutable())
            Slots::Remove(m_values, kind);
    }
    // Adds raw entries (already in range).
    void AddValues(const CAttValues& values)
    {
        if (CheckMutable())
            values.AddTo(m_values);
    }
    void clear()
    {
        if (CheckMutable())
            m_values.clear();
    }

    // Inspect
    template <KindOfSide<Glyph> K>
    bool Contains(K kind) const { return Slots::Contains(m_values, kind); }
    template <KindOfSide<Glyph> K>
    typename KindSlot<K>::ValueType Get(K kind, typename KindSlot<K>::ValueType fallback) const
    {
        return Slots::Get(m_values, kind, fallback);
    }
    bool empty() const { return m_values.empty(); }
    const CAttValues& Values() const { return m_values; }
    std::size_t Hash() const { return m_values.Hash(); }
    bool IsSameValue(const TAttsDeltaCore& other) const { return m_values == other.m_values; }
    friend bool operator==(const TAttsDeltaCore& a, const TAttsDeltaCore& b) { return a.m_values == b.m_values; }

    // Combine: copies every entry into other, replacing the entries it has of the same kinds.
    void AddTo(TAttsDeltaCore& other) const
    {
        if (other.CheckMutable())
            m_values.AddTo(other.m_values);
    }

    // Persistence: "Schema", then one child per entry. Integers read back are clamped to their ranges.
    bool GetProperties(IClassProperty* node) override
    {
        if (!node)
            return false;
        node->PutValue("Schema", CVariant(qint32(1)));
        m_values.Write(node);
        return true;
    }
    bool SetProperties(IClassProperty* node) override
    {
        if (!node || !CheckMutable())
            return false;
        // Damaged entries are dropped and the rest kept: a preset with one bad value still loads.
        m_values.clear();
        m_values.Read(node, [](int kind, std::int32_t value) {
            return Glyph ? ClampGlyphInt(kind, value) : ClampParaInt(kind, value);
        });
        return true;
    }

protected:
    CAttValues m_values;
};

} // namespace Lettrix

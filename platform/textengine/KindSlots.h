#pragma once
// Which map of CAttValues a kind type lives in, its value type, the side (glyph or paragraph) it belongs to,
// and the one place where values enter a set: integers clamped to their ranges, the bold and underline
// aliases turned into the integers they stand for.
#include "platform/textengine/AttValues.h"
#include "platform/textengine/Kinds.h"

#include <type_traits>

namespace Lettrix {

class CAtt;

template <class K>
struct KindSlot;

#define LETTRIX_KIND_SLOT(Kind, Value, Member, IsGlyph) \
    template <> \
    struct KindSlot<Kind> { \
        using ValueType = Value; \
        static constexpr bool kGlyph = IsGlyph; \
        static auto& Map(CAttValues& v) { return v.Member; } \
        static const auto& Map(const CAttValues& v) { return v.Member; } \
    };
LETTRIX_KIND_SLOT(GlyphInt, std::int32_t, ints, true)
LETTRIX_KIND_SLOT(GlyphBool, bool, bools, true)
LETTRIX_KIND_SLOT(GlyphFloat, double, floats, true)
LETTRIX_KIND_SLOT(GlyphString, QString, strings, true)
LETTRIX_KIND_SLOT(GlyphAtt, CAtt*, atts, true)
LETTRIX_KIND_SLOT(ParaInt, std::int32_t, ints, false)
LETTRIX_KIND_SLOT(ParaBool, bool, bools, false)
LETTRIX_KIND_SLOT(ParaFloat, double, floats, false)
LETTRIX_KIND_SLOT(ParaString, QString, strings, false)
LETTRIX_KIND_SLOT(ParaAtt, CAtt*, atts, false)
#undef LETTRIX_KIND_SLOT

template <class K, bool Glyph>
concept KindOfSide = requires { KindSlot<K>::kGlyph; } && KindSlot<K>::kGlyph == Glyph;

namespace Slots {

// The integer a bool alias stands for, or -1.
inline int AliasedInt(int boolKind)
{
    if (boolKind == GlyphBoolBold)
        return GlyphIntWeight;
    if (boolKind == GlyphBoolUnderline)
        return GlyphIntUnderline;
    return -1;
}

// Frozen attribute for storage; a mutable one is frozen in place (the set now owns its value).
CPtr<CAtt> Frozen(CAtt* att);

template <class K>
void Put(CAttValues& values, K kind, typename KindSlot<K>::ValueType value)
{
    if constexpr (std::is_same_v<K, GlyphBool>) {
        if (const int alias = AliasedInt(kind); alias >= 0) {
            values.ints[alias] = alias == GlyphIntWeight ? (value ? 700 : 400) : (value ? 1 : 0);
            return;
        }
    }
    if constexpr (std::is_same_v<K, GlyphInt>)
        value = ClampGlyphInt(kind, value);
    if constexpr (std::is_same_v<K, ParaInt>)
        value = ClampParaInt(kind, value);
    if constexpr (std::is_same_v<typename KindSlot<K>::ValueType, CAtt*>)
        KindSlot<K>::Map(values)[kind] = Frozen(value);
    else
        KindSlot<K>::Map(values)[kind] = value;
}

// The stored value, or fallback when the kind is absent.
template <class K>
typename KindSlot<K>::ValueType Get(const CAttValues& values, K kind,
                                   typename KindSlot<K>::ValueType fallback)
{
    if constexpr (std::is_same_v<K, GlyphBool>) {
        if (const int alias = AliasedInt(kind); alias >= 0) {
            const auto it = values.ints.find(alias);
            if (it == values.ints.end())
                return fallback;
            return alias == GlyphIntWeight ? it->second >= 600 : it->second != 0;
        }
    }
    const auto& map = KindSlot<K>::Map(values);
    const auto it = map.find(kind);
    if (it == map.end())
        return fallback;
    if constexpr (std::is_same_v<typename KindSlot<K>::ValueType, CAtt*>)
        return it->second.get();
    else
        return it->second;
}

template <class K>
bool Contains(const CAttValues& values, K kind)
{
    if constexpr (std::is_same_v<K, GlyphBool>) {
        if (const int alias = AliasedInt(kind); alias >= 0)
            return values.ints.count(alias) != 0;
    }
    return KindSlot<K>::Map(values).count(kind) != 0;
}

template <class K>
void Remove(CAttValues& values, K kind)
{
    if constexpr (std::is_same_v<K, GlyphBool>) {
        if (const int alias = AliasedInt(kind); alias >= 0) {
            values.ints.erase(alias);
            return;
        }
    }
    KindSlot<K>::Map(values).erase(kind);
}

} // namespace Slots

} // namespace Lettrix

#pragma once
// CAttValues: the kind -> value maps behind every glyph and paragraph set and delta, one map per value type.
// Kinds are plain numbers here; the typed classes above it give them their enum types, ranges and aliases.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

class IClassProperty;

namespace Lettrix {

class CAtt;

struct CAttValues {
    std::map<int, std::int32_t> ints;
    std::map<int, bool> bools;
    std::map<int, double> floats;
    std::map<int, QString> strings;
    std::map<int, CPtr<CAtt>> atts;   // frozen attributes; a null entry is "explicitly none"

    // Inspect
    bool empty() const;
    std::size_t Hash() const;
    // Same kinds with equal values (attributes by IsEqual).
    friend bool operator==(const CAttValues& a, const CAttValues& b);

    // Combine
    void clear();
    // Copies every entry into other, replacing entries of the same kind.
    void AddTo(CAttValues& other) const;
    // Copies every entry into a full set, where a zero value (0, false, 0.0, "", null) is no entry at all, so
    // that equal full sets have equal maps.
    void AddToFull(CAttValues& full) const;
    // The entries of newer that older lacks or holds with another value; with full, kinds that only older has
    // come out as zero values (between full sets, a missing kind reads as zero).
    static CAttValues Difference(const CAttValues& newer, const CAttValues& older, bool full = false);

    // Persistence: one "Int", "Bool", "Float", "String" or "Att" child per entry, each with its "Kind".
    void Write(IClassProperty* node) const;
    // Reads the entries back, integers through clampInt; false when an entry is damaged (the rest is kept).
    bool Read(IClassProperty* node, const std::function<std::int32_t(int, std::int32_t)>& clampInt);
};

} // namespace Lettrix

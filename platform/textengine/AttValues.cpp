/*
 * Compares, hashes, combines and persists the per-type maps of kind to value. Two conventions meet
 * here: a sparse delta keeps a zero or null as a real entry meaning "reset this", while a full set
 * drops it. AddTo serves the first and AddToFull the second, so a full Difference put into the
 * older full set with AddToFull removes the kinds that the newer set lacks. The maps iterate in
 * kind order, and both the hash and the lockstep comparisons depend on that. Attributes are shared
 * by pointer between maps, so they have to be frozen before they are stored.
 */
#include "platform/textengine/AttValues.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Att.h"

#include <QHash>

#include <vector>

namespace Lettrix {

namespace {

// The result depends on the order of the calls, so callers must feed entries in a fixed order.
std::size_t mixAttValuesHash(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Compares the kinds alone; the caller then compares the attributes by value.
template <class Map>
bool sameAttMapKeys(const Map& a, const Map& b)
{
    // Equal sizes keep ib from running past the end of b, since the loop tests only ia.
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first)
            return false;
    }
    return true;
}

// Kinds that only older holds are not visited; Difference deals with them before calling this.
template <class Map>
void differenceOf(const Map& newer, const Map& older, Map& out)
{
    for (const auto& [kind, value] : newer) {
        const auto it = older.find(kind);
        // A NaN is unequal to itself, so a NaN float is reported as changed even when both maps
        // hold it.
        if (it == older.end() || !(it->second == value))
            out[kind] = value;
    }
}

// On failure kind keeps its previous value, so callers test the result before using it.
bool readAttValueKind(IClassProperty* item, int& kind)
{
    CVariant value;
    qint32 k = 0;
    if (!item->GetValue("Kind", value) || !value.ToInt32(k))
        return false;
    kind = k;
    return true;
}

} // namespace

// A stored zero or null counts as an entry, so a delta that only resets values is not empty.
bool CAttValues::empty() const
{
    return ints.empty() && bools.empty() && floats.empty() && strings.empty() && atts.empty();
}

void CAttValues::clear()
{
    ints.clear();
    bools.clear();
    floats.clear();
    strings.clear();
    atts.clear();
}

std::size_t CAttValues::Hash() const
{
    std::size_t h = 0;
    // Each map has its own multiplier, so the same kind in two maps mixes in differently: int kind
    // 3 with value 5 gives 3 * 31 + 5 = 98, bool kind 3 with true gives 3 * 131 + 1 = 394.
    for (const auto& [kind, value] : ints)
        h = mixAttValuesHash(h, std::size_t(kind) * 31 + std::size_t(std::uint32_t(value)));
    for (const auto& [kind, value] : bools)
        h = mixAttValuesHash(h, std::size_t(kind) * 131 + (value ? 1 : 2));
    for (const auto& [kind, value] : floats)
        h = mixAttValuesHash(h, std::size_t(kind) * 1031 + qHash(value));
    for (const auto& [kind, value] : strings)
        h = mixAttValuesHash(h, std::size_t(kind) * 10007 + qHash(value));
    for (const auto& [kind, value] : atts)
        h = mixAttValuesHash(h, std::size_t(kind) * 100003 + (value ? value->Hash() : 7));
    return h;
}

bool operator==(const CAttValues& a, const CAttValues& b)
{
    if (a.ints != b.ints || a.bools != b.bools || a.floats != b.floats || a.strings != b.strings)
        return false;
    // Matching kinds must be established first, because the loop below pairs entries purely by
    // position.
    if (!sameAttMapKeys(a.atts, b.atts))
        return false;
    for (auto ia = a.atts.begin(), ib = b.atts.begin(); ia != a.atts.end(); ++ia, ++ib) {
        if (!SameAtt(ia->second.get(), ib->second.get()))
            return false;
    }
    return true;
}

void CAttValues::AddTo(CAttValues& other) const
{
    for (const auto& [kind, value] : ints)
        other.ints[kind] = value;
    for (const auto& [kind, value] : bools)
        other.bools[kind] = value;
    for (const auto& [kind, value] : floats)
        other.floats[kind] = value;
    for (const auto& [kind, value] : strings)
        other.strings[kind] = value;
    for (const auto& [kind, value] : atts) {
        // A change is merged into what other holds instead of replacing it, so earlier changes of
        // the same kind can survive. A null value falls through and overwrites the entry with
        // "explicitly none".
        if (value && value->IsDelta()) {
            const auto it = other.atts.find(kind);
            other.atts[kind] = value->MergedOnto(it == other.atts.end() ? nullptr : it->second.get(), false);
            continue;
        }
        other.atts[kind] = value;
    }
}

void CAttValues::AddToFull(CAttValues& full) const
{
    // Erasing a kind the map lacks does nothing, so a zero may be put whether or not there was an
    // entry.
    auto put = [](auto& map, int kind, const auto& value, bool zero) {
        if (zero)
            map.erase(kind);
        else
            map[kind] = value;
    };
    for (const auto& [kind, value] : ints)
        put(full.ints, kind, value, value == 0);
    for (const auto& [kind, value] : bools)
        put(full.bools, kind, value, !value);
    for (const auto& [kind, value] : floats)
        put(full.floats, kind, value, value == 0.0);
    for (const auto& [kind, value] : strings)
        put(full.strings, kind, value, value.isEmpty());
    for (const auto& [kind, value] : atts) {
        if (value && value->IsDelta()) {
            const auto it = full.atts.find(kind);
            full.atts[kind] = value->MergedOnto(it == full.atts.end() ? nullptr : it->second.get(), true);
            continue;
        }
        put(full.atts, kind, value, !value);
    }
}

// With full, older {1: 10, 2: 5} and newer {1: 12} first give zeros {1: 0, 2: 0}, then {2: 0} once
// newer's kinds are erased, and finally {1: 12, 2: 0}. Without full the result is {1: 12}.
CAttValues CAttValues::Difference(const CAttValues& newer, const CAttValues& older, bool full)
{
    CAttValues out;
    if (full) {
        for (const auto& entry : older.ints)
            out.ints.emplace(entry.first, 0);
        for (const auto& entry : older.bools)
            out.bools.emplace(entry.first, false);
        for (const auto& entry : older.floats)
            out.floats.emplace(entry.first, 0.0);
        for (const auto& entry : older.strings)
            out.strings.emplace(entry.first, QString());
        for (const auto& entry : older.atts)
            out.atts.emplace(entry.first, nullptr);
        // This has to come before the real differences are added, or it would erase them. It also
        // keeps unchanged kinds from coming out as zeros.
        for (const auto& entry : newer.ints)
            out.ints.erase(entry.first);
        for (const auto& entry : newer.bools)
            out.bools.erase(entry.first);
        for (const auto& entry : newer.floats)
            out.floats.erase(entry.first);
        for (const auto& entry : newer.strings)
            out.strings.erase(entry.first);
        for (const auto& entry : newer.atts)
            out.atts.erase(entry.first);
    }
    differenceOf(newer.ints, older.ints, out.ints);
    differenceOf(newer.bools, older.bools, out.bools);
    differenceOf(newer.floats, older.floats, out.floats);
    differenceOf(newer.strings, older.strings, out.strings);
    // Attributes are compared through SameAtt, so two separate objects with equal values make no
    // difference.
    for (const auto& [kind, value] : newer.atts) {
        const auto it = older.atts.find(kind);
        if (it == older.atts.end() || !SameAtt(it->second.get(), value.get()))
            out.atts[kind] = value;
    }
    return out;
}

void CAttValues::Write(IClassProperty* node) const
{
    auto entry = [node](const char* tag, int kind) {
        IClassProperty* item = node->PutChild(tag);
        item->PutValue("Kind", CVariant(qint32(kind)));
        return item;
    };
    for (const auto& [kind, value] : ints)
        entry("Int", kind)->PutValue("Value", CVariant(qint32(value)));
    for (const auto& [kind, value] : bools)
        entry("Bool", kind)->PutValue("Value", CVariant(value));
    for (const auto& [kind, value] : floats)
        entry("Float", kind)->PutValue("Value", CVariant(value));
    for (const auto& [kind, value] : strings)
        entry("String", kind)->PutValue("Value", CVariant(value));
    for (const auto& [kind, value] : atts) {
        IClassProperty* item = entry("Att", kind);
        // A null attribute is written with its "Kind" but no "Value" child, which Read turns back
        // into a null entry.
        if (value)
            item->PutChild("Value")->PutObject(value.get(), value->GetOutputRuntimeClassName());
    }
}

// Entries are added to what the maps already hold, so a caller wanting only the stored values
// clears first. When a kind is repeated within one type, the last good entry wins.
bool CAttValues::Read(IClassProperty* node, const std::function<std::int32_t(int, std::int32_t)>& clampInt)
{
    bool whole = true;
    std::vector<IClassProperty*> items;
    int kind = 0;
    CVariant value;
    node->GetItems("Int", items);
    for (IClassProperty* item : items) {
        qint32 v = 0;
        if (readAttValueKind(item, kind) && item->GetValue("Value", value) && value.ToInt32(v))
            ints[kind] = clampInt(kind, v);
        else
            whole = false;
    }
    node->GetItems("Bool", items);
    for (IClassProperty* item : items) {
        bool v = false;
        if (readAttValueKind(item, kind) && item->GetValue("Value", value) && value.ToBool(v))
            bools[kind] = v;
        else
            whole = false;
    }
    node->GetItems("Float", items);
    for (IClassProperty* item : items) {
        double v = 0;
        if (readAttValueKind(item, kind) && item->GetValue("Value", value) && value.ToDouble(v))
            floats[kind] = v;
        else
            whole = false;
    }
    node->GetItems("String", items);
    for (IClassProperty* item : items) {
        // Only a missing value counts as damage here; the conversion to a string is not checked.
        if (readAttValueKind(item, kind) && item->GetValue("Value", value))
            strings[kind] = value.ToString();
        else
            whole = false;
    }
    node->GetItems("Att", items);
    for (IClassProperty* item : items) {
        if (!readAttValueKind(item, kind)) {
            whole = false;
            continue;
        }
        IClassProperty* child = item->GetChild("Value");
        // No child means "explicitly none", not damage, so whole stays as it was.
        if (!child) {
            atts[kind] = nullptr;
            continue;
        }
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool created = child->CreateObject(handler, error);
        CPtr<CAtt> att(dynamic_cast<CAtt*>(handler));
        // An attribute that failed to load reports its own error code; no object, or one of
        // another class, reports UnknownClass.
        if (!created || !att) {
            // Only attribute classes are kept; anything else the file names is dropped.
            child->ReportLoadError(att ? error : IClassProperty::UnknownClass, att ? nullptr : handler);
            whole = false;
            continue;
        }
        // AddTo and Difference copy the pointer, so a later edit through one map would otherwise
        // change the others too.
        att->MakeImmutable();
        atts[kind] = att;
    }
    return whole;
}

} // namespace Lettrix

namespace Lettrix::Slots {

CPtr<CAtt> Frozen(CAtt* att)
{
    if (!att)
        return nullptr;
    // A value already held elsewhere and still mutable is copied, so the holder's later edits stay theirs.
    CPtr<CAtt> held(att);
    // held already counts as one reference, so a count above 1 means somebody else holds the
    // object too. A mutable object held only here is frozen in place without a copy.
    if (!att->IsImmutable() && att->GetRefCount() > 1)
        held = att->Clone();
    held->MakeImmutable();
    return held;
}

} // namespace Lettrix::Slots

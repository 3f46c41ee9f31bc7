/*
 * Keeps the label, format and positions of list levels, and lets them be compared, scaled, and
 * written to and read from property nodes. Setters change a field only while CheckMutable() allows
 * it, and loading applies the same limits as the setters, so both routes leave numbers in the same
 * ranges. A list holds nine level slots that may be empty; an empty one is answered on request
 * with a copy derived from level 0. Levels are frozen before they go into a slot, which lets
 * several lists point at the same level object.
 */
#include "platform/textengine/ListAtts.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"

#include <algorithm>
#include <cmath>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CListAtt, "CListAtt")
OC_IMPLEMENT_DYNCREATE(CListAtts, "CListAtts")

namespace {

// Positions stay within a page's reach, so that scaling or a damaged file cannot overflow the layout's sums.
constexpr std::int32_t kListPositionLimit = 72000 * 1000;

// Takes 64 bits so that a scaled value is limited before it is narrowed: 36000 scaled by 100000 is
// 3600000000, too large for 32 bits, and comes back as 72000000.
std::int32_t ClampListPosition(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, -kListPositionLimit, kListPositionLimit)); }

// A missing value and one that does not convert both give the fallback. Callers loading a field
// pass its current value, so a bad entry leaves that field as it was.
std::int32_t ReadListInt(const IClassProperty* node, const char* name, std::int32_t fallback)
{
    CVariant v;
    qint32 value = 0;
    if (!node->GetValue(name, v) || !v.ToInt32(value))
        return fallback;
    return value;
}

std::size_t HashListString(const CGlyphString& string)
{
    // Multiplying by 31 at each glyph makes the order count, so the same glyphs in another order
    // normally hash differently. An empty string gives 17.
    std::size_t h = 17;
    for (const CGlyph& g : string.Glyphs())
        h = h * 31 + std::size_t(g.GetKind()) * 7 + g.GetChar() * 3 + g.GetGlyphIndex();
    return h;
}

bool SameListString(const CGlyphString& a, const CGlyphString& b)
{
    // Sizes are compared first because the loop indexes both strings with a's size.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

} // namespace

// The level travels as the glyph's index, where ListNumberLevel() finds it again. Out-of-range
// levels go to the nearest end, so 12 becomes 8.
CGlyph CGlyphListNum(int level) { return CGlyph(CGlyph::ListNumber, 0, std::uint32_t(std::clamp(level, 0, CListAtts::kLevels - 1))); }

// ---- CListAtt ----

CListAtt::CListAtt(int type) : m_type(std::clamp(type, 0, 2))
{
    if (m_type == ParaList::Bullet) {
        m_string.Add(0x2022);
    } else if (m_type == ParaList::Number) {
        m_string.Add(CGlyphListNum(0));
        m_string.Add(U'.');
    }
}

// Changes the type alone. The default label is built only in the constructor, so an attribute
// turned from bullet to number still shows its bullet until SetString() is called.
void CListAtt::SetType(int type)
{
    if (CheckMutable())
        m_type = std::clamp(type, 0, 2);
}

void CListAtt::SetString(const CGlyphString& string)
{
    if (CheckMutable())
        m_string = string;
}

void CListAtt::SetFormat(int format)
{
    if (CheckMutable())
        m_format = std::clamp(format, 0, int(NumberFormat::OrdinalText));
}

void CListAtt::SetAlign(int align)
{
    if (CheckMutable())
        m_align = std::clamp(align, 0, 2);
}

void CListAtt::SetFirstIndent(std::int32_t v)
{
    if (CheckMutable())
        m_firstIndent = ClampListPosition(v);
}

void CListAtt::SetTabStopPosition(std::int32_t v)
{
    if (CheckMutable())
        m_tabStop = ClampListPosition(v);
}

void CListAtt::SetStartIndent(std::int32_t v)
{
    // Start indent and gap have a floor of 0, whereas the first indent and the tab stop may be
    // negative because they are offsets from the start indent.
    if (CheckMutable())
        m_startIndent = std::clamp(ClampListPosition(v), 0, kListPositionLimit);
}

void CListAtt::SetNumberGap(std::int32_t v)
{
    if (CheckMutable())
        m_gap = std::clamp(ClampListPosition(v), 0, kListPositionLimit);
}

void CListAtt::SetGlyphAttsDelta(const CGlyphAttsDelta* delta)
{
    if (!CheckMutable())
        return;
    // Null removes the label's own formatting; otherwise the pointer that GetShared() returns is
    // kept, not the caller's.
    m_delta = delta ? delta->GetShared() : nullptr;
}

void CListAtt::SetStartAt(std::int32_t v)
{
    if (CheckMutable())
        m_startAt = std::clamp(v, 0, 1000000);
}

std::size_t CListAtt::Hash() const
{
    // Hash() must draw on nothing that IsEqual() ignores, or equal attributes would hash
    // differently. A new field therefore belongs in both, and in Clone() and the two property
    // methods as well.
    std::size_t h = HashListString(m_string);
    for (const std::int64_t v : {std::int64_t(m_type), std::int64_t(m_format), std::int64_t(m_align), std::int64_t(m_firstIndent),
                                 std::int64_t(m_tabStop), std::int64_t(m_startIndent), std::int64_t(m_gap), std::int64_t(m_startAt)})
        h = h * 31 + std::size_t(v);
    return h * 31 + (m_delta ? m_delta->Hash() : 0);
}

bool CListAtt::IsEqual(const CAtt& other, int) const
{
    const auto* o = dynamic_cast<const CListAtt*>(&other);
    if (!o)
        return false;
    const bool sameDelta = SameGlyphDeltas(m_delta.get(), o->m_delta.get());
    return m_type == o->m_type && m_format == o->m_format && m_align == o->m_align && m_firstIndent == o->m_firstIndent
           && m_tabStop == o->m_tabStop && m_startIndent == o->m_startIndent && m_gap == o->m_gap && m_startAt == o->m_startAt
           && sameDelta && SameListString(m_string, o->m_string);
}

CPtr<CAtt> CListAtt::Clone() const
{
    // The constructor fills in the default label for the type, so the string has to be assigned
    // afterwards. The delta is shared with the source rather than duplicated.
    auto copy = MakePtr<CListAtt>(m_type);
    copy->m_string = m_string;
    copy->m_format = m_format;
    copy->m_align = m_align;
    copy->m_firstIndent = m_firstIndent;
    copy->m_tabStop = m_tabStop;
    copy->m_startIndent = m_startIndent;
    copy->m_gap = m_gap;
    copy->m_delta = m_delta;
    copy->m_startAt = m_startAt;
    return copy;
}

CPtr<CAtt> CListAtt::MakeScaled(double sx, double sy) const
{
    // Works on the fields of the fresh copy directly, so each result has to be limited here. With
    // sx 1.5 a first indent of -18000 becomes -27000.
    CPtr<CAtt> copy = Clone();
    auto* list = static_cast<CListAtt*>(copy.get());
    const auto scale = [sx](std::int32_t v) { return ClampListPosition(std::llround(v * sx)); };
    list->m_firstIndent = scale(m_firstIndent);
    list->m_tabStop = scale(m_tabStop);
    // A negative sx would turn these two below zero, which the setters do not allow: 36000 scaled
    // by -1 ends as 0.
    list->m_startIndent = std::max(0, scale(m_startIndent));
    list->m_gap = std::max(0, scale(m_gap));
    if (m_delta) {
        // Clone() left the copy pointing at this attribute's delta, so the scaling is done on what
        // GetMutable() returns and the copy is then given that result.
        auto delta = m_delta->GetMutable();
        delta->ScaleBy(sx, sy);
        list->m_delta = delta->GetShared();
    }
    return copy;
}

bool CListAtt::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    node->PutValue("Type", CVariant(qint32(m_type)));
    node->PutValue("Format", CVariant(qint32(m_format)));
    node->PutValue("Align", CVariant(qint32(m_align)));
    node->PutValue("FirstIndent", CVariant(qint32(m_firstIndent)));
    node->PutValue("TabStop", CVariant(qint32(m_tabStop)));
    node->PutValue("StartIndent", CVariant(qint32(m_startIndent)));
    node->PutValue("Gap", CVariant(qint32(m_gap)));
    node->PutValue("StartAt", CVariant(qint32(m_startAt)));
    // Written even for an empty label, because SetProperties() replaces its string only when it
    // finds this child.
    IClassProperty* label = node->PutChild("Label");
    for (const CGlyph& g : m_string.Glyphs()) {
        IClassProperty* item = label->PutChild("Glyph");
        item->PutValue("Kind", CVariant(qint32(g.GetKind())));
        item->PutValue("Code", CVariant(qint32(g.GetChar())));
        item->PutValue("Index", CVariant(qint32(g.GetGlyphIndex())));
    }
    if (m_delta)
        node->PutChild("Delta")->PutObject(m_delta.get(), m_delta->GetOutputRuntimeClassName());
    return true;
}

bool CListAtt::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    // Each number falls back to the value already held and is then limited as in its setter, so a
    // Type of 7 loads as 2 while a missing Type changes nothing.
    m_type = std::clamp(ReadListInt(node, "Type", m_type), 0, 2);
    m_format = std::clamp(ReadListInt(node, "Format", m_format), 0, int(NumberFormat::OrdinalText));
    m_align = std::clamp(ReadListInt(node, "Align", m_align), 0, 2);
    m_firstIndent = ClampListPosition(ReadListInt(node, "FirstIndent", m_firstIndent));
    m_tabStop = ClampListPosition(ReadListInt(node, "TabStop", m_tabStop));
    m_startIndent = std::clamp(ClampListPosition(ReadListInt(node, "StartIndent", m_startIndent)), 0, kListPositionLimit);
    m_gap = std::clamp(ClampListPosition(ReadListInt(node, "Gap", m_gap)), 0, kListPositionLimit);
    m_startAt = std::clamp(ReadListInt(node, "StartAt", m_startAt), 0, 1000000);
    if (const IClassProperty* label = node->GetChild("Label")) {
        // Cleared only when a label is present; without one the string built by the constructor or
        // set earlier remains.
        m_string = CGlyphString();
        std::vector<IClassProperty*> items;
        label->GetItems("Glyph", items);
        // A label is a few glyphs; a longer one is damaged.
        constexpr std::size_t kMaxLabelGlyphs = 64;
        for (std::size_t i = 0; i < items.size() && i < kMaxLabelGlyphs; ++i) {
            if (!items[i])
                continue;
            // A missing kind reads as -1, which matches no branch below, so that glyph is dropped
            // and the rest of the label is still read.
            const int kind = ReadListInt(items[i], "Kind", -1);
            // Limited while still signed, since a negative number cast to char32_t would become a
            // huge code.
            const auto code = char32_t(std::clamp(ReadListInt(items[i], "Code", 0), 0, 0x10FFFF));
            const std::int32_t index = ReadListInt(items[i], "Index", 0);
            // The index of a number field is a level and CGlyphListNum() limits it, so it needs no
            // check here. Glyph indices must not be negative, and characters below U+0020 are left
            // out.
            if (kind == CGlyph::ListNumber)
                m_string.Add(CGlyphListNum(index));
            else if (kind == CGlyph::GlyphIndex && index >= 0)
                m_string.AddGlyphIndex(std::uint32_t(index), code);
            else if (kind == CGlyph::Char && code >= 0x20)
                m_string.Add(code);
        }
    }
    // Assigned whatever the reader returns, so unlike the numbers above an earlier delta is not
    // kept as a fallback.
    m_delta = ReadGlyphDeltaChild(node, "Delta");
    return true;
}

// ---- CListAtts ----

CPtr<CListAtt> CListAtts::GetAt(int level) const
{
    if (level < 0 || level >= kLevels)
        return nullptr;
    // A level that was set is returned as the stored object itself; the code below builds a new
    // object on each call.
    if (m_levels[std::size_t(level)])
        return m_levels[std::size_t(level)];
    const CListAtt* first = m_levels[0].get();
    if (!first)
        return nullptr;
    CPtr<CAtt> copy = first->Clone();
    auto* att = static_cast<CListAtt*>(copy.get());
    // With only level 0 set to its number and a full stop, GetAt(2) yields the number of level 2
    // and a full stop, starting at 108000. Number fields all move to the requested level, while
    // other glyphs stay as they are.
    CGlyphString retargeted;
    for (const CGlyph& g : first->GetString().Glyphs())
        retargeted.Add(IsListNumber(g) ? CGlyphListNum(level) : g);
    att->SetString(retargeted);
    att->SetStartIndent(m_defaults[std::size_t(level)]);
    // Has to come after the two setters, which do nothing once the attribute is immutable.
    att->MakeImmutable();
    return CPtr<CListAtt>(att);
}

const CListAtt* CListAtts::GetExplicitAt(int level) const
{
    // The pointer is borrowed from the slot, so it should not be held past a change to that slot.
    // Null means either an unset level or one out of range.
    return level >= 0 && level < kLevels ? m_levels[std::size_t(level)].get() : nullptr;
}

void CListAtts::SetAt(int level, const CListAtt* att)
{
    if (!CheckMutable() || level < 0 || level >= kLevels)
        return;
    if (!att) {
        m_levels[std::size_t(level)] = nullptr;
        return;
    }
    // An immutable attribute is shared as it is. A mutable one is cloned first, so the caller can
    // go on editing its own object without changing the list.
    CPtr<CAtt> frozen = att->IsImmutable() ? CPtr<CAtt>(const_cast<CListAtt*>(att)) : att->Clone();
    frozen->MakeImmutable();
    m_levels[std::size_t(level)] = CPtr<CListAtt>(static_cast<CListAtt*>(frozen.get()));
}

void CListAtts::SetDefaultAt(int level, std::int32_t indent)
{
    // Used by GetAt() for levels without an attribute, yet it also counts in Hash() and IsEqual().
    if (CheckMutable() && level >= 0 && level < kLevels)
        m_defaults[std::size_t(level)] = std::clamp(ClampListPosition(indent), 0, kListPositionLimit);
}

int CListAtts::GetLevelCount() const
{
    // Slots may be filled with gaps: levels 0 and 4 alone give 2, so the result is not the highest
    // level in use.
    return int(std::count_if(m_levels.begin(), m_levels.end(), [](const auto& l) { return l != nullptr; }));
}

bool CListAtts::IsMulti() const { return GetLevelCount() > 1; }

// Looks at level 0 alone, the one that unset levels are derived from.
bool CListAtts::IsNone() const { return !m_levels[0] || m_levels[0]->GetType() == ParaList::None; }

std::size_t CListAtts::Hash() const
{
    std::size_t h = 0x9e3779b9u;
    // An empty slot adds its own index in place of a hash, and the default indents are mixed in
    // for set and unset levels alike.
    for (int i = 0; i < kLevels; ++i)
        h = h * 31 + (m_levels[std::size_t(i)] ? m_levels[std::size_t(i)]->Hash() : std::size_t(i)) + std::size_t(m_defaults[std::size_t(i)]);
    return h;
}

bool CListAtts::IsEqual(const CAtt& other, int) const
{
    const auto* o = dynamic_cast<const CListAtts*>(&other);
    if (!o || o->m_defaults != m_defaults)
        return false;
    for (int i = 0; i < kLevels; ++i)
        if (!SameAtt(m_levels[std::size_t(i)].get(), o->m_levels[std::size_t(i)].get()))
            return false;
    return true;
}

CPtr<CAtt> CListAtts::Clone() const
{
    auto copy = MakePtr<CListAtts>();
    // Copies pointers, not levels. This relies on stored levels being immutable: a change to one
    // list replaces a slot and leaves the other list untouched.
    copy->m_levels = m_levels;
    copy->m_defaults = m_defaults;
    return copy;
}

CPtr<CAtt> CListAtts::MakeScaled(double sx, double sy) const
{
    auto copy = MakePtr<CListAtts>();
    for (int i = 0; i < kLevels; ++i) {
        if (const CListAtt* level = m_levels[std::size_t(i)].get()) {
            CPtr<CAtt> scaled = level->MakeScaled(sx, sy);
            // Frozen before it is stored, as in SetAt(), because Clone() will share it.
            scaled->MakeImmutable();
            copy->m_levels[std::size_t(i)] = CPtr<CListAtt>(static_cast<CListAtt*>(scaled.get()));
        }
        copy->m_defaults[std::size_t(i)] = std::max(0, ClampListPosition(std::llround(m_defaults[std::size_t(i)] * sx)));
    }
    return copy;
}

bool CListAtts::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    IClassProperty* levels = node->PutChild("Levels");
    for (int i = 0; i < kLevels; ++i) {
        // Unset levels are skipped, so each child carries its index: levels 0 and 3 give two
        // children, numbered 0 and 3.
        const CListAtt* level = m_levels[std::size_t(i)].get();
        if (!level)
            continue;
        IClassProperty* item = levels->PutChild("Level");
        item->PutValue("Index", CVariant(qint32(i)));
        item->PutChild("Value")->PutObject(const_cast<CListAtt*>(level), level->GetOutputRuntimeClassName());
    }
    // A fresh object supplies the initial indents to compare with. If one differs, all nine are
    // written, because they are read back by position and carry no index.
    const CListAtts defaults;
    if (m_defaults != defaults.m_defaults) {
        IClassProperty* list = node->PutChild("Defaults");
        for (int i = 0; i < kLevels; ++i)
            list->PutChild("Default")->PutValue("Indent", CVariant(qint32(m_defaults[std::size_t(i)])));
    }
    return true;
}

bool CListAtts::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    // Loading replaces the levels as a whole. Should two children name the same index, the later
    // one that loads wins.
    m_levels = {};
    if (IClassProperty* levels = node->GetChild("Levels")) {
        std::vector<IClassProperty*> items;
        levels->GetItems("Level", items);
        for (IClassProperty* item : items) {
            const int index = item ? ReadListInt(item, "Index", -1) : -1;
            IClassProperty* child = item && index >= 0 && index < kLevels ? item->GetChild("Value") : nullptr;
            if (!child)
                continue;
            IPropHandler* handler = nullptr;
            int error = 0;
            const bool created = child->CreateObject(handler, error);
            CPtr<CListAtt> level(dynamic_cast<CListAtt*>(handler));
            // One bad level does not fail the load: it is reported, its slot is left alone and the
            // next is tried. An object that is not a CListAtt is reported as UnknownClass,
            // otherwise the error from CreateObject() is passed on.
            if (!created || !level) {
                child->ReportLoadError(level ? error : IClassProperty::UnknownClass, level ? nullptr : handler);
                continue;
            }
            level->MakeImmutable();
            m_levels[std::size_t(index)] = level;
        }
    }
    if (const IClassProperty* list = node->GetChild("Defaults")) {
        std::vector<IClassProperty*> items;
        list->GetItems("Default", items);
        // Entries beyond the ninth are ignored, and levels without an entry keep the indent they
        // had.
        for (std::size_t i = 0; i < items.size() && i < std::size_t(kLevels); ++i)
            if (items[i])
                m_defaults[i] = std::clamp(ClampListPosition(ReadListInt(items[i], "Indent", m_defaults[i])), 0, kListPositionLimit);
    }
    return true;
}

} // namespace Lettrix

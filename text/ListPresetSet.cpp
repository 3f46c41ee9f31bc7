/*
 * Keeps six paragraph deltas for one kind of list in memory and moves them to and from the named
 * text styles. Load takes each stored delta that fits the kind and otherwise asks BuildDefault,
 * which picks a builder by kind and index. Changes to a preset stay in memory until Save writes
 * all six. FindPreset works the other way round, from a paragraph's indents and list back to the
 * first preset that matches.
 */
#include "text/ListPresetSet.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "text/TextStyleKeys.h"

namespace {

struct ListSchemeLevel {
    const char16_t* prefix;
    int format;
    const char16_t* suffix;
    const char16_t* chain;   // separator after this level's number when higher levels show it; empty: no chain
};

// One row for each of the multi-level presets 3, 4 and 5, with one entry per list level.
// multiLevelPreset reads a row up to CListAtts::kLevels, so the nine entries must cover that
// count.
const ListSchemeLevel kListSchemes[3][9] = {
    {{u"", 0, u")", u""}, {u"(", 4, u")", u""}, {u"", 2, u"", u""}, {u"", 3, u")", u""}, {u"", 1, u")", u""},
     {u"(", 0, u")", u""}, {u"(", 3, u")", u""}, {u"(", 2, u")", u""}, {u"", 4, u")", u""}},
    {{u"Article ", 1, u". ", u""}, {u"Section ", 3, u". ", u"/"}, {u"(", 4, u")", u""}, {u"(", 2, u")", u""},
     {u"(", 0, u")", u""}, {u"(", 3, u")", u""}, {u"(", 1, u")", u""}, {u"", 4, u")", u""}, {u"", 2, u")", u""}},
    {{u"\u00A7 ", 0, u":", u""}, {u"\u00A7 ", 0, u":", u"."}, {u"\u00A7 ", 0, u":", u"/"}, {u"(", 4, u")", u""},
     {u"(", 2, u")", u""}, {u"(", 0, u")", u""}, {u"(", 3, u")", u""}, {u"(", 1, u")", u""}, {u"", 4, u")", u""}},
};

// Read with index - 1, as are the number formats below. Entries 4 and 5 repeat the bullets of 1
// and 2; those presets differ in their spacing, which bulletPreset chooses by index.
const char32_t kPresetBullets[5] = {0x25CF, 0x25AA, 0x25CB, 0x25CF, 0x25AA};
const int kPresetNumberFormats[5] = {0, 3, 4, 1, 2};
constexpr std::int32_t kPresetStartIndent = 36000;

// Adds one UTF-16 unit at a time, which is enough for the scheme texts; a character above U+FFFF
// would be added as two halves.
void addPresetText(Lettrix::CGlyphString& string, const char16_t* text)
{
    for (const QChar c : QString::fromUtf16(text))
        string.Add(char32_t(c.unicode()));
}

CPtr<Lettrix::CParaAttsDelta> noListPreset()
{
    auto delta = Lettrix::CParaAttsDelta::Make();
    // The list entry is present but null, which listOf and isNoList read back as "no list".
    delta->Add(Lettrix::ParaAttList, nullptr);
    return delta;
}

// The paragraph delta of a list of one level: the list, its indents, level 0.
CPtr<Lettrix::CParaAttsDelta> singleLevelPreset(const CPtr<Lettrix::CListAtt>& att)
{
    auto delta = Lettrix::CParaAttsDelta::Make();
    delta->Add(att.get(), 0);
    // Both indents are copied from the list attribute, so a builder must set them on it before
    // calling this.
    delta->Add(Lettrix::ParaIntFirstIndent, att->GetFirstIndent());
    delta->Add(Lettrix::ParaIntStartIndent, att->GetStartIndent());
    delta->Add(Lettrix::ParaIntListLevel, 0);
    return delta;
}

CPtr<Lettrix::CParaAttsDelta> bulletPreset(int index)
{
    auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Bullet);
    Lettrix::CGlyphString bullet;
    bullet.Add(kPresetBullets[index - 1]);
    att->SetString(bullet);
    att->SetAlign(0);
    // Presets 4 and 5 set a tab stop and a number gap and leave the attribute's initial indents,
    // which singleLevelPreset then copies.
    if (index >= 4) {
        att->SetTabStopPosition(11250);
        att->SetNumberGap(750);
    } else {
        att->SetFirstIndent(-11250);
        att->SetStartIndent(kPresetStartIndent);
    }
    auto font = Lettrix::CGlyphAttsDelta::Make();
    font->Add(Lettrix::GlyphStringFace, QStringLiteral("Times New Roman"));
    font->Add(Lettrix::GlyphIntCharSet, 1);
    font->Add(Lettrix::GlyphIntPitchAndFamily, 0);
    att->SetGlyphAttsDelta(font.get());
    return singleLevelPreset(att);
}

CPtr<Lettrix::CParaAttsDelta> numberedPreset(int index)
{
    auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Number);
    Lettrix::CGlyphString label;
    // The label is a placeholder for the number of level 0 followed by a full stop, not fixed
    // text.
    label.Add(Lettrix::CGlyphListNum(0));
    label.Add(U'.');
    att->SetString(label);
    att->SetFormat(kPresetNumberFormats[index - 1]);
    att->SetStartAt(1);
    att->SetAlign(2);
    att->SetFirstIndent(-9000);
    att->SetStartIndent(kPresetStartIndent);
    return singleLevelPreset(att);
}

CPtr<Lettrix::CParaAttsDelta> multiLevelPreset(int index)
{
    auto list = MakePtr<Lettrix::CListAtts>();
    if (index <= 2) {
        auto level0 = MakePtr<Lettrix::CListAtt>(index == 1 ? Lettrix::ParaList::Bullet : Lettrix::ParaList::Number);
        list->SetAt(0, level0.get());
        // Only level 0 has an attribute of its own; every level gets a default one indent step
        // deeper than the last: 36000 for level 0, 108000 for level 2.
        for (int level = 0; level < Lettrix::CListAtts::kLevels; ++level)
            list->SetDefaultAt(level, kPresetStartIndent * (level + 1));
    } else {
        const ListSchemeLevel* scheme = kListSchemes[index - 3];
        for (int j = 0; j < Lettrix::CListAtts::kLevels; ++j) {
            auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Number);
            att->SetFormat(scheme[j].format);
            att->SetStartIndent(kPresetStartIndent * (j + 1));
            att->SetFirstIndent(-kPresetStartIndent);
            Lettrix::CGlyphString label;
            addPresetText(label, scheme[j].prefix);
            // Shows the higher levels' numbers before this one, each followed by the separator of
            // the level after it. In preset 5, level 2 becomes the section sign, number 0, ".",
            // number 1, "/", number 2, ":". The "." is level 1's chain and the "/" level 2's own.
            if (*scheme[j].chain) {
                for (int k = 0; k < j; ++k) {
                    label.Add(Lettrix::CGlyphListNum(k));
                    addPresetText(label, scheme[k + 1].chain);
                }
            }
            label.Add(Lettrix::CGlyphListNum(j));
            addPresetText(label, scheme[j].suffix);
            att->SetString(label);
            list->SetAt(j, att.get());
        }
    }
    auto delta = Lettrix::CParaAttsDelta::Make();
    // No indents are added to the delta itself, so FindPreset has none to compare for these
    // presets and judges them by their levels.
    delta->Add(Lettrix::ParaAttList, list.get());
    return delta;
}

const Lettrix::CListAtts* listOf(const Lettrix::CParaAttsDelta& delta)
{
    // Null both when the delta has no list entry and when the entry is not a CListAtts.
    return dynamic_cast<const Lettrix::CListAtts*>(delta.Get(Lettrix::ParaAttList, nullptr));
}

bool isNoList(const Lettrix::CListAtts* list)
{
    return !list || list->IsNone();
}

} // namespace

CListPresetSet::CListPresetSet(int kind) : m_kind(kind)
{
    Load();
}

// The names are the keys that Load and Save share, so changing one cuts the presets already stored
// under it off from Load.
QString CListPresetSet::GetPresetName(int index) const
{
    switch (m_kind) {
    case 0:
        return QStringLiteral("List Preset Bullet %1").arg(index);
    case 1:
        return QStringLiteral("List Preset Numbered %1").arg(index);
    case 2:
        return QStringLiteral("List Preset Multi-level %1").arg(index);
    default:
        return {};
    }
}

void CListPresetSet::Load()
{
    const ITextStyleKeys* keys = ITextStyleKeys::Get();
    for (int i = 0; i < kPresetCount; ++i) {
        CPtr<Lettrix::CParaAttsDelta> para;
        CPtr<Lettrix::CGlyphAttsDelta> glyph;
        // A stored bullet or number preset whose list is of another kind is not this set's: the built-in one
        // stands in for it. (Multi-level presets may hold a list of one level, as two built-in ones do.)
        const bool stored = keys && keys->GetTextStyleKey(GetPresetName(i), para, glyph) && para;
        // A stored preset without a list passes for every kind, because AcceptsList takes a null
        // list.
        if (stored && (m_kind == 2 || AcceptsList(listOf(*para))))
            m_presets[std::size_t(i)] = para->GetShared();
        else
            m_presets[std::size_t(i)] = BuildDefault(i);
    }
}

void CListPresetSet::Save() const
{
    ITextStyleKeys* keys = ITextStyleKeys::Get();
    if (!keys)
        return;
    for (int i = 0; i < kPresetCount; ++i)
        keys->SetTextStyleKey(GetPresetName(i), m_presets[std::size_t(i)], nullptr);
}

CPtr<Lettrix::CParaAttsDelta> CListPresetSet::GetPreset(int index) const
{
    if (!OC_VERIFY(index >= 0 && index < kPresetCount))
        return nullptr;
    return m_presets[std::size_t(index)];
}

void CListPresetSet::SetPreset(int index, const Lettrix::CParaAttsDelta& delta)
{
    if (OC_VERIFY(index >= 0 && index < kPresetCount))
        m_presets[std::size_t(index)] = delta.GetShared();
}

void CListPresetSet::ResetPreset(int index)
{
    if (OC_VERIFY(index >= 0 && index < kPresetCount))
        m_presets[std::size_t(index)] = BuildDefault(index);
}

bool CListPresetSet::IsDefault(int index) const
{
    const CPtr<Lettrix::CParaAttsDelta> preset = GetPreset(index);
    // Compares contents with a freshly built preset, so one edited and then put back counts as
    // default again. An index out of range gives a null preset, hence false.
    return preset && *preset == *BuildDefault(index);
}

bool CListPresetSet::AcceptsList(const Lettrix::CListAtts* list) const
{
    // Has to come first, since the tests below dereference the list.
    if (isNoList(list))
        return true;
    if (list->IsMulti())
        return m_kind == 2;
    const CPtr<Lettrix::CListAtt> first = list->GetAt(0);
    if (first && first->GetType() == Lettrix::ParaList::Number)
        return m_kind == 1;
    // Whatever is not a number list ends here, including a list whose first level is missing.
    return m_kind == 0;
}

int CListPresetSet::FindPreset(const Lettrix::CParaAttsFlat& paragraph) const
{
    const Lettrix::CListAtts* have = paragraph.GetListAtts();
    for (int i = 0; i < kPresetCount; ++i) {
        const Lettrix::CParaAttsDelta& preset = *m_presets[std::size_t(i)];
        bool match = true;
        for (const Lettrix::ParaInt kind : {Lettrix::ParaIntStartIndent, Lettrix::ParaIntFirstIndent}) {
            // An indent the preset does not hold places no demand on the paragraph.
            if (preset.Contains(kind) && preset.Get(kind, 0) != paragraph.Get(kind))
                match = false;
        }
        if (!match)
            continue;
        const Lettrix::CListAtts* wanted = listOf(preset);
        // A paragraph without a list matches only a preset without one, and the reverse is ruled
        // out below.
        if (isNoList(have)) {
            if (isNoList(wanted))
                return i;
            continue;
        }
        if (isNoList(wanted) || wanted->GetLevelCount() < have->GetLevelCount())
            continue;
        // Compares only the levels the paragraph's list sets explicitly; the others may differ
        // from the preset without spoiling the match.
        for (int level = 0; level < Lettrix::CListAtts::kLevels && match; ++level) {
            const Lettrix::CListAtt* own = have->GetExplicitAt(level);
            if (!own)
                continue;
            const CPtr<Lettrix::CListAtt> theirs = wanted->GetAt(level);
            match = theirs && theirs->IsEqual(*own);
        }
        if (match)
            return i;
    }
    return -1;
}

CPtr<Lettrix::CParaAttsDelta> CListPresetSet::BuildDefault(int index) const
{
    CPtr<Lettrix::CParaAttsDelta> delta;
    // Also guards the builders, which index their tables with index - 1 or index - 3 and check
    // nothing themselves.
    if (index < 1 || index > 5 || m_kind < 0 || m_kind > 2)
        delta = noListPreset();
    else if (m_kind == 0)
        delta = bulletPreset(index);
    else if (m_kind == 1)
        delta = numberedPreset(index);
    else
        delta = multiLevelPreset(index);
    return delta->GetShared();
}

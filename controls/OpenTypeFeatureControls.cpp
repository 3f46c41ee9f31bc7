/*
 * Maps menu command ids to font features and back, using one table of id ranges. ResolveFeature
 * turns an id into a feature and an alternate counted from 0; BuildFeatureDelta and
 * UpdateFeatureCommand both start from that answer. CollectFeatures goes the other way and lists
 * what the font offers, and ItemIdFor gives each entry its id. A feature's stored value is the
 * alternate plus 1, with 0 meaning off.
 */
#include "controls/OpenTypeFeatureControls.h"

#include "platform/fonts/GlyphSubstitutionRules.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/OpenTypeAtt.h"

namespace OpenTypeFeatureControls {

using namespace Lettrix::OpenTypeFeature;

namespace {

// Each row holds the group id, the first and last item ids (both included), the feature and the
// sample flag. The item ranges must not overlap, because FindFeatureRow returns the first row that
// matches.
const std::vector<OpenTypeFeatureRow> kFeatureRows = {
    {30001, 30017, 30025, kSs01, true},
    {30002, 30026, 30030, kSalt, true},
    {30003, 30007, 30011, kSwsh, true},
    // Contextual swashes are their own feature, not the character variants of the group below.
    {30006, 30012, 30016, kCswh, true},
    {30004, 30031, 30035, kCv01, true},
    {30005, 30036, 30044, 0, false},
};

struct ItemFeature {
    UINT id;
    Type feature;
};
// Id 30040 is left out on purpose of the lookup: DefaultFeatureFor falls through to kLnum for it.
constexpr ItemFeature kOtherFeatures[] = {
    {30036, kDlig}, {30037, kClig}, {30038, kCase}, {30039, kZero}, {30041, kOnum},
    {30042, kPnum}, {30043, kTnum}, {30044, kOrdn},
};

// Text without a feature attribute reads as 0, the same as a feature switched off.
int CurrentValue(const Lettrix::CGlyphAttsFlat& atts, Type f)
{
    const Lettrix::COpenTypeAtt* features = Lettrix::GetOpenTypeAtt(atts);
    return features ? features->GetValue(f, 0) : 0;
}

} // namespace

bool OpenTypeFeatureRow::IsFamily() const { return !GetFeaturePrefix(feature).isEmpty(); }

const std::vector<OpenTypeFeatureRow>& FeatureRows() { return kFeatureRows; }

const OpenTypeFeatureRow* FindFeatureRow(UINT id)
{
    for (const OpenTypeFeatureRow& row : kFeatureRows)
        if (row.groupId == id || (id >= row.firstItem && id <= row.lastItem))
            return &row;
    return nullptr;
}

Type DefaultFeatureFor(UINT id)
{
    for (const ItemFeature& item : kOtherFeatures)
        if (item.id == id)
            return item.feature;
    return kLnum;
}

int AlternatesCount(const Lettrix::CGlyphAttsFlat& atts, Type f)
{
    const CPtr<Lettrix::CGlyphSubstitutionRules> rules = Lettrix::GetOpenTypeRules(atts);
    return rules ? rules->GetAlternatesCount(atts.GetLanguageCode(), f) : 0;
}

ResolvedFeature ResolveFeature(UINT id, const Lettrix::CGlyphAttsFlat* atts)
{
    const OpenTypeFeatureRow* row = FindFeatureRow(id);
    if (!OC_VERIFY(row != nullptr))
        return {};
    // The group entry itself stands for the first alternate of its row's feature.
    if (id == row->groupId)
        return {row->feature, 0};
    if (row->feature == 0)
        return {DefaultFeatureFor(id), 0};
    int a = int(id - row->firstItem);
    if (!row->IsFamily() || !atts)
        return {row->feature, a};
    const QString prefix = GetFeaturePrefix(row->feature);
    // Walks the family's members, taking each one's alternate count off the offset until the rest
    // falls inside a member. If ss01 has 3 alternates and ss02 has 2, id 30021 has offset 4; 4 - 3
    // = 1, and 1 < 2 gives ss02 with alternate 1. The tests on i and f end the walk when the
    // offset lies beyond what the font has.
    for (int i = 1;; ++i) {
        const Type f = GetFeature(prefix, i);
        const int c = f ? AlternatesCount(*atts, f) : 0;
        if (a < c || i > row->ItemCount() || f == 0)
            return {f ? f : row->feature, a};
        a -= c;
    }
}

CPtr<Lettrix::COpenTypeAttDelta> BuildFeatureDelta(UINT id, const Lettrix::CGlyphAttsFlat& atts)
{
    const ResolvedFeature resolved = ResolveFeature(id, &atts);
    auto delta = MakePtr<Lettrix::COpenTypeAttDelta>();
    // The other-features group id and ids outside the table end here with an empty change.
    if (resolved.feature == 0)
        return delta;
    // For alternate 2 the value to store is 3: a current 3 becomes 0, while a current 0 or 1
    // becomes 3.
    const int value = CurrentValue(atts, resolved.feature) == resolved.alternate + 1 ? 0 : resolved.alternate + 1;
    // The pair is cleared before the chosen feature is set below; in the reverse order the new
    // value would be wiped out. Switching off touches just the feature itself.
    if (value > 0 && (resolved.feature == kLnum || resolved.feature == kOnum)) {
        delta->Set(kLnum, 0);
        delta->Set(kOnum, 0);
    }
    if (value > 0 && (resolved.feature == kPnum || resolved.feature == kTnum)) {
        delta->Set(kPnum, 0);
        delta->Set(kTnum, 0);
    }
    delta->Set(resolved.feature, value);
    return delta;
}

FeatureCommandState UpdateFeatureCommand(UINT id, const Lettrix::CGlyphAttsFlat* atts)
{
    FeatureCommandState state;
    // Looking the row up first keeps an unknown id from tripping the check in ResolveFeature.
    if (!atts || !FindFeatureRow(id))
        return state;
    const ResolvedFeature resolved = ResolveFeature(id, atts);
    state.checked = CurrentValue(*atts, resolved.feature) == resolved.alternate + 1;
    state.enabled = resolved.alternate < AlternatesCount(*atts, resolved.feature);
    return state;
}

std::vector<FeatureEntry> CollectFeatures(const OpenTypeFeatureRow& row, const Lettrix::CGlyphAttsFlat* atts)
{
    std::vector<FeatureEntry> entries;
    if (!atts)
        return entries;
    const CPtr<Lettrix::CGlyphSubstitutionRules> rules = Lettrix::GetOpenTypeRules(*atts);
    if (!rules)
        return entries;
    const int language = atts->GetLanguageCode();
    // In this group an id is tied to a feature, so the entry carries its id; features the font
    // lacks leave gaps in the numbering.
    if (row.feature == 0) {
        for (UINT id = row.firstItem; id <= row.lastItem; ++id) {
            const Type f = DefaultFeatureFor(id);
            if (rules->GetAlternatesCount(language, f) > 0)
                entries.push_back({f, 0, id});
        }
        return entries;
    }
    auto addAlternates = [&](Type f) {
        const int count = rules->GetAlternatesCount(language, f);
        for (int j = 0; j < count; ++j)
            entries.push_back({f, j, 0});
    };
    if (!row.IsFamily()) {
        addAlternates(row.feature);
        return entries;
    }
    // Members are visited in the order ResolveFeature counts them, which is what makes position
    // and id agree.
    for (int i = 1; i <= row.ItemCount(); ++i)
        addAlternates(GetFeature(GetFeaturePrefix(row.feature), i));
    return entries;
}

UINT ItemIdFor(const OpenTypeFeatureRow& row, const FeatureEntry& entry, int n)
{
    // Entry 2 of the stylistic sets gets 30017 + 2 = 30019.
    return entry.id != 0 ? entry.id : row.firstItem + UINT(n);
}

} // namespace OpenTypeFeatureControls

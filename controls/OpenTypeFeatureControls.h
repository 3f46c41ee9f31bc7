#pragma once
// The text bar's font-feature menu: six groups (stylistic sets, stylistic alternates, swashes, contextual
// swashes, character variants and other features), each listing as items the alternates that the font of the
// text under the cursor offers. These helpers say which feature and alternate an item stands for, build the
// change that switches it, and say whether an item is enabled and checked.
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <vector>

namespace Lettrix {
class CGlyphAttsFlat;
class COpenTypeAttDelta;
} // namespace Lettrix

namespace OpenTypeFeatureControls {

// Command ids: the flyout, the group entries and the items.
constexpr UINT kFlyout = 30000;
constexpr UINT kFirstGroup = 30001;
constexpr UINT kLastGroup = 30006;
constexpr UINT kFirstItem = 30007;
constexpr UINT kLastItem = 30044;
// "(Not in this font)"
constexpr UINT kNotInFontText = 30045;

struct OpenTypeFeatureRow {
    UINT groupId;
    UINT firstItem;
    UINT lastItem;
    // The feature, or the first member of a family (ss01, cv01); 0 for the group of other features.
    Lettrix::OpenTypeFeature::Type feature;
    bool sample;   // items show a sample of the text in popups

    int ItemCount() const { return int(lastItem - firstItem) + 1; }
    bool IsFamily() const;
};

// The row whose group id is id or whose items hold it; null for any other id.
const OpenTypeFeatureRow* FindFeatureRow(UINT id);
const std::vector<OpenTypeFeatureRow>& FeatureRows();
// The feature of an item of the other-features group (lnum for any id it does not list).
Lettrix::OpenTypeFeature::Type DefaultFeatureFor(UINT id);

struct ResolvedFeature {
    Lettrix::OpenTypeFeature::Type feature = 0;
    int alternate = 0;   // from 0
    bool operator==(const ResolvedFeature&) const = default;
};
// The feature and alternate an id stands for with the text's attributes (null: none known). Items of a family
// count the alternates of its members in turn: with ss01 giving 2 and ss02 1, the third item is ss02's first.
// An id outside the table reports a failed check and gives (0, 0).
ResolvedFeature ResolveFeature(UINT id, const Lettrix::CGlyphAttsFlat* atts);
// How many alternates of f the attributes' font offers for their language (0 without layout rules).
int AlternatesCount(const Lettrix::CGlyphAttsFlat& atts, Lettrix::OpenTypeFeature::Type f);

// The change that toggles the item: its alternate on, or off when it is on. Switching lining or oldstyle
// figures on clears both first; likewise proportional and tabular figures.
CPtr<Lettrix::COpenTypeAttDelta> BuildFeatureDelta(UINT id, const Lettrix::CGlyphAttsFlat& atts);

struct FeatureCommandState {
    bool enabled = false;
    bool checked = false;
};
// An item with text attributes: checked when its alternate is the feature's value, enabled while the font has
// it. Without attributes: neither.
FeatureCommandState UpdateFeatureCommand(UINT id, const Lettrix::CGlyphAttsFlat* atts);

// One item a group offers: a feature's alternate, and for the other-features group the item's own id.
struct FeatureEntry {
    Lettrix::OpenTypeFeature::Type feature = 0;
    int alternate = 0;
    UINT id = 0;
    bool operator==(const FeatureEntry&) const = default;
};
// The alternates of the group the attributes' font has, in item order.
std::vector<FeatureEntry> CollectFeatures(const OpenTypeFeatureRow& row, const Lettrix::CGlyphAttsFlat* atts);
// The item id of the n-th entry (from 0) of the group's list.
UINT ItemIdFor(const OpenTypeFeatureRow& row, const FeatureEntry& entry, int n);

} // namespace OpenTypeFeatureControls

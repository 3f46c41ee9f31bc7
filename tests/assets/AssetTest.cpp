// The asset base: tag texts to tags and back, keys to pack id, index and origin label, the common properties
// with their absent and bad values, the stored mip map, identity and the names of the kinds.
#include "TestAssetKinds.h"
#include "support/VerifyRecorder.h"
#include "assets/AssetPack.h"
#include "assets/AssetPreview.h"
#include "assets/AssetType.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <QSet>

#include <optional>

namespace {

// With both switches off, a read leaves what the node lacks as the asset holds it and a write
// leaves out values equal to their defaults. The tests build their trees under the root of such a
// session, so it has to stay in scope while their nodes are used.
CPtr<OCClassPropertySession> AssetSession(bool writesDefaults = false, bool resetsMissing = false)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetWritesDefaults(writesDefaults);
    session->SetResetsMissing(resetsMissing);
    return session;
}

// A missing value gets a text of its own, so a test can tell it from one that was stored empty.
QString AssetTextValue(const IClassProperty* node, const char* name)
{
    CVariant value;
    return node->GetValue(name, value) ? value.ToString() : QStringLiteral("<absent>");
}

} // namespace

// Stored text is split at commas, trimmed, lower-cased and rid of blanks and repeats, and the
// order of first appearance is kept. " Flowers, ,flowers,Red " gives flowers and red: the second
// piece is blank, the third repeats the first. The list goes back joined by bare commas, and an
// empty list writes no value at all.
TEST(Asset, TagTextsToTagsAndBack)
{
    struct Case {
        const char* stored;
        std::vector<QString> tags;
        const char* written;
    };
    const Case cases[] = {
        {" Flowers, ,flowers,Red ", {"flowers", "red"}, "flowers,red"},
        {"", {}, "<absent>"},
        {",,,", {}, "<absent>"},
        {"Sky Blue,sky blue,SKY BLUE ", {"sky blue"}, "sky blue"},
        {"b,A,a", {"b", "a"}, "b,a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const CPtr<OCClassPropertySession> session = AssetSession();
        IClassProperty* in = session->GetRoot()->PutChild("In");
        in->AddAttribute("Tags", QString::fromUtf8(c.stored));
        CTestAssetA asset;
        // The tag held beforehand shows that a read replaces the list instead of adding to it. It
        // also tells an empty stored text, which clears the tags, from a missing one.
        asset.SetTagsFromString(QStringLiteral("old"), QStringLiteral(","));
        ASSERT_TRUE(asset.SetProperties(in));
        EXPECT_EQ(asset.GetTags(), c.tags);
        IClassProperty* out = session->GetRoot()->PutChild("Out");
        ASSERT_TRUE(asset.GetProperties(out));
        EXPECT_EQ(AssetTextValue(out, "Tags"), QString::fromUtf8(c.written));
    }
    // Unlike text, which keeps its order, a list given to SetTags comes out sorted: b, A, a
    // becomes a, b here, but "b,A,a" was read as b, a above.
    CTestAssetA sorted;
    sorted.SetTags({"b", "A", "a"});
    EXPECT_EQ(sorted.GetTags(), (std::vector<QString>{"a", "b"}));
    // Each character of the second argument is a separator, and new tags go behind the held ones
    // without sorting. Of c, B and d only two are added, since b is already there.
    EXPECT_EQ(sorted.SetTagsFromString(QStringLiteral("c;B|d"), QStringLiteral(";|")), 2);
    EXPECT_EQ(sorted.GetTagsString(QStringLiteral(", ")), QStringLiteral("a, b, c, d"));
}

// A pack item may name any number of tags: it keeps as many as a pack does, each once, and a long list costs one
// pass over it (200 000 tags took minutes when every tag was looked for among those held).
TEST(Asset, TagsAreCutAtThePacksCapAndRepeatsDroppedHoweverLongTheText)
{
    // The cases are worked out from the cap, so they follow a change of it. It must be at least 5,
    // for old1 and old2 to be among the cap - 2 held tags, and at most 200000, for the distinct
    // list to fill it.
    const int cap = AssetPack::kMaxTags;
    QStringList distinct;
    for (int i = 0; i < 200000; ++i)
        distinct << QStringLiteral("tag%1").arg(i);
    struct Case {
        const char* what;
        int held;   // tags "old0", "old1", ... before
        QString text;
        int added;
        QString last;
    };
    // In the third case two places are free. old1 and old2 are held already, NEW takes the first
    // place as new, its repeat is dropped, other takes the last and more is refused: 2 added,
    // other at the end. A repeat therefore uses up no place.
    const Case cases[] = {
        {"many distinct", 0, distinct.join(QLatin1Char(',')), cap, QStringLiteral("tag%1").arg(cap - 1)},
        {"one repeated", 0, QStringList(200000, QStringLiteral(" Sky ")).join(QLatin1Char(',')), 1, "sky"},
        {"repeats of held tags", cap - 2, "old1,NEW,old2,new,other,more", 2, "other"},
        {"full", cap, "more", 0, QStringLiteral("old%1").arg(cap - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestAssetA asset;
        for (int i = 0; i < c.held; ++i)
            asset.SetTagsFromString(QStringLiteral("old%1").arg(i), QStringLiteral(","));
        // Checked before the call under test, because the expected number of added tags holds only
        // from this starting count.
        ASSERT_EQ(static_cast<int>(asset.GetTags().size()), c.held);
        EXPECT_EQ(asset.SetTagsFromString(c.text, QStringLiteral(",")), c.added);
        const std::vector<QString>& tags = asset.GetTags();
        ASSERT_EQ(static_cast<int>(tags.size()), c.held + c.added);
        // A set drops equal texts, so the two sizes agree only when no tag is held twice.
        EXPECT_EQ(QSet<QString>(tags.begin(), tags.end()).size(), qsizetype(tags.size())) << "each tag once";
        // The cut falls on the end of the text: the first tags stay and later ones are refused, so
        // 200000 distinct tags end with number cap - 1.
        EXPECT_EQ(tags.back(), c.last);
    }

    // Replacing the tags keeps the cap too.
    CTestAssetA replaced;
    // Only the count is compared, because SetTags sorts and the order of the input does not tell
    // which tags remain.
    replaced.SetTags(std::vector<QString>(distinct.begin(), distinct.end()));
    EXPECT_EQ(static_cast<int>(replaced.GetTags().size()), cap);
}

// The pack id is the text before the first bar and the index is the part after it, taken only when
// that whole part is a number of zero or more. "Pack|3|4" gives 3, while "12abc" and "-1" give no
// index instead of a partial or negative one.
TEST(Asset, KeysToPackIdIndexAndOriginLabel)
{
    struct Case {
        const char* key;
        const char* packId;
        std::optional<int> index;
        int failedChecks;
    };
    // A key that lacks its pack id or its bar fails one check, yet is still read as far as it
    // goes: "|3" has index 3. An index that is no number fails none, and neither does the empty
    // key, which is the normal state of an asset without one.
    const Case keys[] = {
        {"Pack|12", "Pack", 12, 0},
        {"Pack|x", "Pack", std::nullopt, 0},
        {"Pack|0", "Pack", 0, 0},
        {"Pack|3|4", "Pack", 3, 0},
        {"Pack|12abc", "Pack", std::nullopt, 0},
        {"Pack|-1", "Pack", std::nullopt, 0},
        {"|3", "", 3, 1},
        {"Pack", "Pack", std::nullopt, 1},
        {"", "", std::nullopt, 0},
    };
    for (const Case& c : keys) {
        SCOPED_TRACE(c.key);
        // Made before the asset, so checks failing in the constructor count as well as those in
        // the getters, and made anew for each case so that counts don't add up.
        VerifyRecorder checks;
        const CTestAssetA asset(QString::fromUtf8(c.key));
        EXPECT_EQ(asset.GetPackId(), QString::fromUtf8(c.packId));
        EXPECT_EQ(asset.GetIndex(), c.index);
        EXPECT_EQ(checks.Count(), c.failedChecks);
    }
    struct Label {
        const char* originKey;
        const char* label;
    };
    // The label counts from one where the index counts from zero, so "Summer Fun|7" shows (8). It
    // takes the number from the last part and turns other bars into spaces: "A|B|2" becomes "A B
    // (3)". Without a number at the end, or without text before it, the parts are just joined by
    // spaces, as in "Pack x" and " 5".
    const Label labels[] = {
        {"Summer Fun|7", "Summer Fun (8)"},
        {"Summer Fun|250", "Summer Fun (251)"},
        {"A|B|2", "A B (3)"},
        {"Pack|x", "Pack x"},
        {"NoBar", "NoBar"},
        {"|5", " 5"},
        {"", ""},
    };
    for (const Label& l : labels) {
        CTestAssetA asset;
        asset.SetOriginKey(QString::fromUtf8(l.originKey));
        EXPECT_EQ(asset.GetOriginLabel(), QString::fromUtf8(l.label)) << l.originKey;
    }
}

TEST(Asset, CommonPropertiesWithAbsentAndBadValues)
{
    // This size is neither the default nor one that a case stores, so the result shows whether the
    // paper was kept, reset or read.
    const CSize changed(100000, 200000);
    const CSize twelveInches(CAsset::kDefaultPaperSide, CAsset::kDefaultPaperSide);
    struct Case {
        const char* what;
        bool resets;
        std::function<void(IClassProperty*)> fill;
        const char* name;
        CSize paper;
    };
    // Group is looked at only when Name is missing and the session resets missing values;
    // otherwise the name already held stays. A stored paper size without a positive width falls
    // back to the default even when the session keeps missing values, since it is present but
    // unusable.
    const Case cases[] = {
        {"name wins over group", false,
         [](IClassProperty* n) {
             n->PutValue("Name", CVariant("Roses"));
             n->PutValue("Group", CVariant("Old"));
         },
         "Roses", changed},
        {"group stands in for a missing name", true,
         [](IClassProperty* n) { n->PutValue("Group", CVariant("Old")); }, "Old", twelveInches},
        {"group ignored while a name is kept", false,
         [](IClassProperty* n) { n->PutValue("Group", CVariant("Old")); }, "Kept", changed},
        {"absent values kept", false, [](IClassProperty*) {}, "Kept", changed},
        {"absent values reset", true, [](IClassProperty*) {}, "", twelveInches},
        {"paper of no width", false, [](IClassProperty* n) { n->PutValue("PaperSize", CVariant(SIZE{0, 5000})); },
         "Kept", twelveInches},
        {"negative paper", false,
         [](IClassProperty* n) { n->PutValue("PaperSize", CVariant(SIZE{-72000, 72000})); }, "Kept", twelveInches},
        {"paper read", false, [](IClassProperty* n) { n->PutValue("PaperSize", CVariant(SIZE{72000, 144000})); },
         "Kept", CSize(72000, 144000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPtr<OCClassPropertySession> session = AssetSession(false, c.resets);
        IClassProperty* node = session->GetRoot()->PutChild("Item");
        c.fill(node);
        CTestAssetA asset;
        // Values set before the read make a kept value differ from a reset one, which would be an
        // empty name and the default paper.
        asset.SetName(QStringLiteral("Kept"));
        asset.SetPaperSize(changed);
        ASSERT_TRUE(asset.SetProperties(node));
        EXPECT_EQ(asset.GetName(), QString::fromUtf8(c.name));
        EXPECT_EQ(asset.GetPaperSize(), c.paper);
    }
    CTestAssetA asset;
    // A null node is reported as failure by both directions.
    EXPECT_FALSE(asset.SetProperties(nullptr));
    EXPECT_FALSE(asset.GetProperties(nullptr));
}

TEST(Asset, WritesOnlyWhatDiffersFromDefaults)
{
    const CPtr<OCClassPropertySession> session = AssetSession();
    CTestAssetA plain;
    IClassProperty* node = session->GetRoot()->PutChild("Plain");
    ASSERT_TRUE(plain.GetProperties(node));
    EXPECT_EQ(AssetTextValue(node, "Name"), QStringLiteral("<absent>"));
    EXPECT_EQ(AssetTextValue(node, "PaperSize"), QStringLiteral("<absent>"));
    // An asset without content has no picture to store, so not even an empty child is left behind.
    EXPECT_EQ(node->GetChild(CAsset::kMipMapPreviewName), nullptr);

    CTestAssetA full;
    full.SetName(QStringLiteral("Roses"));
    full.SetCategoryPath(QStringLiteral("Flowers/Red"));
    full.SetPaperSize(CSize(72000, 72000));
    IClassProperty* written = session->GetRoot()->PutChild("Full");
    ASSERT_TRUE(full.GetProperties(written));
    // A fresh asset read in a session that keeps missing values can get these values from the
    // written node alone.
    CTestAssetA back;
    ASSERT_TRUE(back.SetProperties(written));
    EXPECT_EQ(back.GetName(), QStringLiteral("Roses"));
    EXPECT_EQ(back.GetCategoryPath(), QStringLiteral("Flowers/Red"));
    EXPECT_EQ(back.GetPaperSize(), CSize(72000, 72000));
}

TEST(Asset, StoredMipMapIsServedWithoutContentAndKeptOnWrite)
{
    const CPtr<OCClassPropertySession> session = AssetSession();
    CTestAssetA source;
    // Content is what the test asset builds its mip map from, so this write has to build one, and
    // just once.
    source.hasContent = true;
    IClassProperty* node = session->GetRoot()->PutChild("Item");
    ASSERT_TRUE(source.GetProperties(node));
    EXPECT_EQ(source.mipMapsBuilt, 1);

    CTestAssetA read;
    ASSERT_TRUE(read.SetProperties(node));
    // This asset has no content, so the map can come only from the node it was read from.
    const CPtr<OrvexGDI::MipMap> stored = read.GetMipMapPreview(true);
    ASSERT_TRUE(stored);
    // Three levels from 256 down to 64 are two halvings. A request for 100 matches neither end and
    // still gives a picture of exactly the size asked for.
    ASSERT_EQ(stored->GetLevels().size(), 3u);
    EXPECT_EQ(stored->GetLevels()[0]->GetSize(), CSize(256, 256));
    EXPECT_EQ(stored->GetLevels()[2]->GetSize(), CSize(64, 64));
    EXPECT_EQ(stored->GetBitmap(100, 100)->GetSize(), CSize(100, 100));
    // With false the stored map is not handed out, and without content there is nothing else to
    // give.
    EXPECT_EQ(read.GetMipMapPreview(false), nullptr);

    // A later tree without the mip map leaves the retained one; a write without content keeps it.
    ASSERT_TRUE(read.SetProperties(session->GetRoot()->PutChild("Empty")));
    IClassProperty* again = session->GetRoot()->PutChild("Again");
    ASSERT_TRUE(read.GetProperties(again));
    CTestAssetA third;
    ASSERT_TRUE(third.SetProperties(again));
    EXPECT_TRUE(third.GetMipMapPreview(true));
    // The one map built by the source was read, kept over an empty node, written and read again,
    // with neither later asset building its own.
    EXPECT_EQ(read.mipMapsBuilt + third.mipMapsBuilt, 0);
}

// A bad mip map costs only the preview: the read still succeeds, nothing is served from the node,
// and an asset that has content builds its own map instead.
TEST(Asset, StoredMipMapOfAnotherClassOrOversizedLevelIsRefused)
{
    const CPtr<OCClassPropertySession> session = AssetSession();
    IClassProperty* wrongClass = session->GetRoot()->PutChild("Wrong");
    CTestAssetB other;
    wrongClass->PutChild(CAsset::kMipMapPreviewName)->PutObject(&other, other.GetOutputRuntimeClassName());

    IClassProperty* oversized = session->GetRoot()->PutChild("Oversized");
    // One pixel over the limit in width alone, with a height of 4, so a single side that is too
    // long is enough for refusal.
    const CPtr<OrvexGDI::CLtBitmap> wide = OrvexGDI::CLtBitmap::CreateNoFill(CSize(kAssetStoredPictureMaxSide + 1, 4), 32);
    const CPtr<OrvexGDI::MipMap> big = MakePtr<OrvexGDI::MipMap>(wide, std::vector<CPtr<OrvexGDI::CLtBitmap>>{}, CSize(4, 4), 4);
    oversized->PutChild(CAsset::kMipMapPreviewName)->PutObject(big.get(), big->GetOutputRuntimeClassName());

    for (IClassProperty* node : {wrongClass, oversized}) {
        CTestAssetA asset;
        ASSERT_TRUE(asset.SetProperties(node));
        EXPECT_EQ(asset.GetMipMapPreview(true), nullptr);
        asset.hasContent = true;
        EXPECT_TRUE(asset.GetMipMapPreview(true));
    }
}

TEST(Asset, IdentityAndTypeDescription)
{
    struct Case {
        const char* key;
        const char* originKey;
        bool otherKind;
        const char* otherKey;
        const char* otherOrigin;
        bool same;
    };
    // Each asset is known by its key or, when that is empty, by its origin key; kinds must match
    // and letter case counts. In the fourth row Pack|1 meets Pack|2, because the first asset's own
    // key hides its equal origin key. Two assets of one kind without either key are the same.
    const Case cases[] = {
        {"Pack|1", "", false, "Pack|1", "", true},
        {"Pack|1", "", true, "Pack|1", "", false},
        {"", "Pack|1", false, "Pack|1", "", true},
        {"Pack|1", "Pack|2", false, "", "Pack|2", false},
        {"", "", false, "", "", true},
        {"pack|1", "", false, "Pack|1", "", false},
    };
    for (const Case& c : cases) {
        CTestAssetA one(QString::fromUtf8(c.key));
        one.SetOriginKey(QString::fromUtf8(c.originKey));
        const CPtr<CTestAssetA> other = c.otherKind ? CPtr<CTestAssetA>(MakePtr<CTestAssetB>(QString::fromUtf8(c.otherKey)))
                                                    : MakePtr<CTestAssetA>(QString::fromUtf8(c.otherKey));
        other->SetOriginKey(QString::fromUtf8(c.otherOrigin));
        EXPECT_EQ(one.IsSameAsset(*other), c.same) << c.key << " / " << c.otherKey;
        // Both questions are asked of each pair, so that the two answers stay opposites.
        EXPECT_NE(one.IsDifferentAsset(*other), c.same);
    }
    // With true the pack id goes before the kind's name; an asset without a key has no pack id and
    // shows the name alone.
    CTestAssetA keyed(QStringLiteral("Garden|3"));
    EXPECT_EQ(keyed.GetTypeDescription(true), QStringLiteral("Garden - Background"));
    EXPECT_EQ(keyed.GetTypeDescription(false), QStringLiteral("Background"));
    EXPECT_EQ(CTestAssetA().GetTypeDescription(true), QStringLiteral("Background"));
}

TEST(AssetType, NamesOfEveryKind)
{
    // The shown name and the fixed name of a kind may differ: Scrap is shown as Embellishment but
    // stays Scrap in its fixed name.
    EXPECT_EQ(GetAssetTypeName(AssetType::Scrap, false), QStringLiteral("Embellishment"));
    EXPECT_EQ(GetAssetTypeName(AssetType::Palette, true), QStringLiteral("Swatches"));
    EXPECT_EQ(GetAssetTypePluralName(AssetType::Stencil), QStringLiteral("Stencils/Punches"));
    EXPECT_EQ(GetAssetTypeFixedName(AssetType::Scrap), QStringLiteral("Scrap"));
    EXPECT_EQ(GetAssetTypePackEntry(AssetType::GraphicStyle), QStringLiteral("GraphicStyles"));
    // Covers the values 0 to 11; a kind added behind them needs a higher bound to be checked here.
    for (int type = 0; type < 12; ++type)
        EXPECT_FALSE(GetAssetTypeName(AssetType(type), true).isEmpty()) << type;
    // Made after the loop, so it counts only the call with All, which names no single kind: that
    // gives an empty text and one failed check.
    VerifyRecorder checks;
    EXPECT_TRUE(GetAssetTypeName(AssetType::All, false).isEmpty());
    EXPECT_EQ(checks.Count(), 1);
}

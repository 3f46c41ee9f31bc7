// Asset tables: each operation's result, the contents it leaves and the fired it fires; reading and writing
// the list; the load-state flags; assets outliving their table.
#include "TestAssetKinds.h"
#include "support/VerifyRecorder.h"
#include "platform/common/OCClassPropertySession.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>

namespace {

// Drives an asset table through its operations and compares the result, the keys left in it and
// the signals it sent. The rig joins a table with a log that its signal handlers write to, and
// turns the contents into one line of text for comparison. Later tests look assets up by index
// text, key and identity, then write a table to a property node and read it into another to follow
// the unloaded and summary flags.
struct TableRig {
    CTestAssetTable table;
    std::vector<std::string> fired;

    explicit TableRig(const std::vector<QString>& keys)
    {
        for (const QString& key : keys)
            table.Add(MakePtr<CTestAssetA>(key));
        // Connected after the starting keys are added, so those do not show up in the log. The
        // handlers capture this, so a rig must stay where it was built while its table is in use.
        table.AssetAdded.connect([this](CTestAssetA* a) { fired.push_back("added " + a->GetKey().toStdString()); });
        table.AssetInserted.connect([this](CTestAssetA* a, std::uint64_t at) {
            fired.push_back("inserted " + a->GetKey().toStdString() + " at " + std::to_string(at));
        });
    }
    QString Keys() const
    {
        QStringList keys;
        // An asset without a key of its own is shown by its origin key behind a tilde, so the two
        // sorts cannot be confused in the expected text.
        for (const CPtr<CTestAssetA>& asset : table)
            keys << (asset->GetKey().isEmpty() ? QStringLiteral("~") + asset->GetOriginKey() : asset->GetKey());
        return keys.join(QLatin1Char(' '));
    }
};

CPtr<CTestAssetA> KeyedAsset(const char* key) { return MakePtr<CTestAssetA>(QString::fromUtf8(key)); }

// Leaves the asset's own key empty, so a match can come from the origin key alone.
CPtr<CTestAssetA> OriginAsset(const char* originKey)
{
    CPtr<CTestAssetA> asset = MakePtr<CTestAssetA>();
    asset->SetOriginKey(QString::fromUtf8(originKey));
    return asset;
}

} // namespace

TEST(AssetTable, OperationsToContentsAndSignals)
{
    struct Case {
        const char* what;
        std::vector<QString> start;
        std::function<bool(CTestAssetTable&)> op;
        bool result;
        const char* keys;
        // The full log in order; an empty list means that neither signal was sent, as for moving,
        // removing and replacing.
        std::vector<std::string> fired;
    };
    // Inserting at the end position is refused, except in an empty table, where it acts as an add
    // and sends that signal. Move gives the final position: moving 0 to 2 in A B C takes A out and
    // puts it last, B C A. One asset object may stand in a table once, but a copy with the same
    // key is welcome.
    const Case cases[] = {
        {"add", {"A"}, [](CTestAssetTable& t) { return t.Add(KeyedAsset("B")); }, true, "A B", {"added B"}},
        {"add the same asset twice", {"A"},
         [](CTestAssetTable& t) { return t.Add(t.GetAt(0)); }, false, "A", {}},
        {"add null", {}, [](CTestAssetTable& t) { return t.Add(nullptr); }, false, "", {}},
        {"add a copy", {"A"}, [](CTestAssetTable& t) { return t.AddCopy(*t.GetAt(0)); }, true, "A A", {"added A"}},
        {"insert at 0 of an empty table adds", {},
         [](CTestAssetTable& t) { return t.Insert(KeyedAsset("N"), 0); }, true, "N", {"added N"}},
        {"insert at 1 of two", {"A", "B"},
         [](CTestAssetTable& t) { return t.Insert(KeyedAsset("N"), 1); }, true, "A N B", {"inserted N at 1"}},
        {"insert at 2 of two", {"A", "B"},
         [](CTestAssetTable& t) { return t.Insert(KeyedAsset("N"), 2); }, false, "A B", {}},
        {"insert an asset already there", {"A", "B"},
         [](CTestAssetTable& t) { return t.Insert(t.GetAt(1), 0); }, false, "A B", {}},
        {"move 0 to 2", {"A", "B", "C"}, [](CTestAssetTable& t) { return t.Move(0, 2); }, true, "B C A", {}},
        {"move 2 to 0", {"A", "B", "C"}, [](CTestAssetTable& t) { return t.Move(2, 0); }, true, "C A B", {}},
        {"move 0 to 3", {"A", "B", "C"}, [](CTestAssetTable& t) { return t.Move(0, 3); }, false, "A B C", {}},
        {"remove", {"A", "B"}, [](CTestAssetTable& t) { return t.Remove(t.GetAt(0)); }, true, "B", {}},
        {"remove an asset not there", {"A"},
         [](CTestAssetTable& t) { return t.Remove(KeyedAsset("A")); }, false, "A", {}},
        {"remove at the end position", {"A"}, [](CTestAssetTable& t) { return t.RemoveAt(1); }, false, "A", {}},
        {"replace", {"A", "B"}, [](CTestAssetTable& t) { return t.Replace(1, KeyedAsset("R")); }, true, "A R", {}},
        {"replace with an asset held elsewhere", {"A", "B"},
         [](CTestAssetTable& t) { return t.Replace(0, t.GetAt(1)); }, false, "A B", {}},
        {"replace past the end", {"A"}, [](CTestAssetTable& t) { return t.Replace(1, KeyedAsset("R")); }, false,
         "A", {}},
        {"remove a pack's assets by key and origin key", {"P|0", "Q|1", "P|2"},
         [](CTestAssetTable& t) {
             // P|5 is an origin key and must go along with the keys P|0 and P|2. PP|1 must stay,
             // since the pack id is compared whole up to the bar. Both assets have empty keys,
             // hence the two "added " entries with nothing after them.
             t.Add(OriginAsset("P|5"));
             t.Add(OriginAsset("PP|1"));
             t.RemovePackAssets(QStringLiteral("P"));
             return true;
         },
         true, "Q|1 ~PP|1", {"added ", "added "}},
        {"remove with an empty pack id", {"|0", "P|1"},
         [](CTestAssetTable& t) {
             // An empty id must remove nothing, not even "|0", whose part before the bar is empty
             // too.
             t.RemovePackAssets(QString());
             return true;
         },
         true, "|0 P|1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh table and log for each case, so no operation sees what another left.
        TableRig rig(c.start);
        EXPECT_EQ(c.op(rig.table), c.result);
        EXPECT_EQ(rig.Keys(), QString::fromUtf8(c.keys));
        EXPECT_EQ(rig.fired, c.fired);
    }
}

TEST(AssetTable, LookupsByTextKeyAndIdentity)
{
    TableRig rig({"P|0", "P|1", "P|0", "", "Q|3"});
    CTestAssetTable& table = rig.table;
    // The text must be a plain index inside the table: 5 is one past the end, and a leading space
    // or a trailing letter is refused rather than skipped.
    for (const char* bad : {"abc", "-1", "5", "", " 1", "1x"})
        EXPECT_EQ(table.GetAtIndexText(QString::fromUtf8(bad)), nullptr) << bad;
    EXPECT_EQ(table.GetAtIndexText(QStringLiteral("4")), table.GetAt(4));
    EXPECT_EQ(table.GetAt(5), nullptr);

    // The asset asked about comes first with its own position, 2, followed by the other holder of
    // P|0 at position 0.
    const auto same = table.GetWithSameKey(table.GetAt(2));
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].second, 2u);
    EXPECT_EQ(same[1].second, 0u);
    EXPECT_EQ(table.GetWithSameKey(table.GetAt(3)).size(), 1u);
    // Created here so that it counts only what follows: asking with an asset that is not in the
    // table must trip one check, though its key P|0 occurs there twice.
    VerifyRecorder checks;
    const CPtr<CTestAssetA> stranger = KeyedAsset("P|0");
    EXPECT_TRUE(table.GetWithSameKey(stranger).empty());
    EXPECT_EQ(checks.Count(), 1);

    // Goes by key, not by object, and returns the first of two matches, 0 rather than 2.
    EXPECT_EQ(table.FindSameAsset(*stranger), std::optional<size_t>(0));
    // The origin key of the asset asked about is compared with the keys in the table, so Q|3 is
    // found at 4.
    EXPECT_EQ(table.FindSameAsset(*OriginAsset("Q|3")), std::optional<size_t>(4));
    // The same key on an asset of another class is not the same asset.
    EXPECT_EQ(table.FindSameAsset(CTestAssetB(QStringLiteral("P|0"))), std::nullopt);
    // Unlike FindSameAsset, this goes by identity, so an equal key does not help.
    EXPECT_EQ(table.IndexOf(stranger), std::nullopt);
    EXPECT_EQ(table.GetAssetType(), AssetType::Background);
}

TEST(AssetTable, ReadsThreeIntoFiveWithoutSignalsAndTracksLoadState)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    TableRig written({});
    for (const char* name : {"One", "Two", "Three"}) {
        CPtr<CTestAssetA> asset = MakePtr<CTestAssetA>();
        asset->SetName(QString::fromUtf8(name));
        written.table.Add(asset);
    }
    IClassProperty* node = session->GetRoot()->PutChild("Table");
    ASSERT_TRUE(written.table.GetProperties(node));
    std::vector<IClassProperty*> items;
    node->GetItems(IClassProperty::ITEM_TAG, items);
    EXPECT_EQ(items.size(), 3u);

    // More assets than the node holds, so leftovers of the old contents would show in the count.
    TableRig read({"A", "B", "C", "D", "E"});
    const CPtr<CTestAssetA> held = read.table.GetAt(0);
    // Adding assets by hand does not make a table loaded; reading it does.
    EXPECT_TRUE(read.table.IsUnloaded());
    EXPECT_FALSE(read.table.IsSummary());
    ASSERT_TRUE(read.table.SetProperties(node));
    ASSERT_EQ(read.table.GetCount(), 3u);
    EXPECT_EQ(read.table.GetAt(2)->GetName(), QStringLiteral("Three"));
    // The handlers have been connected since the rig was built, so the empty log shows that
    // reading replaces the contents without a signal.
    EXPECT_TRUE(read.fired.empty());
    EXPECT_FALSE(read.table.IsUnloaded());
    EXPECT_FALSE(read.table.IsSummary());
    // Something that held an asset of the old contents still holds it.
    EXPECT_EQ(held->GetKey(), QStringLiteral("A"));
    // One reference is left, the one held here, so the table has let go of its own.
    EXPECT_EQ(held->GetRefCount(), 1);

    // The mode belongs to the session and is picked up by the next read; the flag on the table
    // changes with each SetProperties, in both directions.
    CAsset::SetSummaryMode(*session, true);
    ASSERT_TRUE(read.table.SetProperties(node));
    EXPECT_TRUE(read.table.IsSummary());
    CAsset::SetSummaryMode(*session, false);
    ASSERT_TRUE(read.table.SetProperties(node));
    EXPECT_FALSE(read.table.IsSummary());
    read.table.Dispose();
    EXPECT_TRUE(read.table.IsUnloaded());
    // After Dispose both flags are set, though the last read was a full one.
    EXPECT_TRUE(read.table.IsSummary());
    EXPECT_FALSE(read.table.SetProperties(nullptr));
}

TEST(AssetTable, DiscardRetainedPropertiesForgetsWhatIsNotLoaded)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    CTestAssetA source;
    source.hasContent = true;
    IClassProperty* list = session->GetRoot()->PutChild("Table");
    // Written under the item tag, in the same shape a table gives its entries, so the table below
    // can read it as its one asset.
    source.GetProperties(list->PutChild(IClassProperty::ITEM_TAG));
    CTestAssetTable table;
    ASSERT_TRUE(table.SetProperties(list));
    // Must give a result before the discard, or the null afterwards would prove nothing.
    EXPECT_TRUE(table.GetAt(0)->GetMipMapPreview(true));
    table.DiscardRetainedProperties();
    // The asset itself is still in the table; what it had kept for making the mip map is gone, and
    // the earlier call left no copy behind to answer from.
    EXPECT_EQ(table.GetAt(0)->GetMipMapPreview(true), nullptr);
}

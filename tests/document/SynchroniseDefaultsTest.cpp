/*
 * Checks that a table of on/off switches and its single stored settings value agree. Constructing
 * a CSynchroniseDefaultsTable is what triggers the read, so the tests first prepare the stored
 * value, then build a table and compare its switches with a plain list of bools. The stored value
 * is the shared state: a second table built in the same test sees what the first one stored.
 * StoredSwitches writes lists that the table's own setters cannot make, such as longer, shorter or
 * partly empty ones.
 */
#include "document/SynchroniseDefaultsTable.h"

#include "support/ConfigurableTestSupport.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <optional>
#include <vector>

namespace {

const QString kSynchroniseDefaultsSection = QStringLiteral("Preferences");
const QString kValue = QStringLiteral("Synchronize Defaults Options");

// A stored switch list as a table would have written it; an empty item has no value.
class StoredSwitches : public IPropHandler {
public:
    explicit StoredSwitches(std::vector<std::optional<bool>> items) : m_items(std::move(items)) {}
    // Reports the table's class name, so the stored value carries that name and not the one of
    // this helper.
    QString GetRuntimeClassName() const override { return QStringLiteral("CSynchroniseDefaultsTable"); }
    // Writes one item per entry under "Defaults", in index order. An entry without a value still
    // adds its item, so the later switches keep their positions.
    bool GetProperties(IClassProperty* node) override
    {
        IClassProperty* list = node->PutChild("Defaults");
        for (const std::optional<bool>& item : m_items) {
            IClassProperty* child = list->PutChild(IClassProperty::ITEM_TAG);
            if (item)
                child->PutValue(IClassProperty::VALUE_TAG, CVariant(*item));
        }
        return true;
    }
    // This handler only writes; the reading side under test is the table itself.
    bool SetProperties(IClassProperty*) override { return false; }

private:
    std::vector<std::optional<bool>> m_items;
};

std::vector<bool> switchesOf(const CSynchroniseDefaultsTable& table)
{
    std::vector<bool> switches;
    for (int i = 0; i < table.GetSwitchCount(); ++i)
        switches.push_back(table.GetSwitch(i));
    return switches;
}

// Position is the switch index, so these ten entries also fix the valid range of a default table
// at 0 to 9.
const std::vector<bool> kSynchroniseDefaultsDefaults = {true, true, false, true, true, true, true, false, false, false};

using SynchroniseDefaults = FreshSettings;

} // namespace

TEST_F(SynchroniseDefaults, AFreshRegistryGivesTheDefaultsAndStoresThem)
{
    CSynchroniseDefaultsTable table;
    EXPECT_EQ(switchesOf(table), kSynchroniseDefaultsDefaults);
    // Nothing was saved explicitly: the constructor itself must have stored the defaults.
    EXPECT_FALSE(StoredBytes(kSynchroniseDefaultsSection, kValue).isEmpty());
    CSynchroniseDefaultsTable again;
    EXPECT_EQ(switchesOf(again), kSynchroniseDefaultsDefaults);
}

TEST_F(SynchroniseDefaults, SwitchesOutsideTheTableAreFalseAndIgnored)
{
    CSynchroniseDefaultsTable table;
    // -1 lies just below the range, 10 is the first index past the ten defaults, and 12 is further
    // out.
    for (const int index : {-1, 10, 12}) {
        SCOPED_TRACE(index);
        table.SetSwitch(index, true);
        EXPECT_FALSE(table.GetSwitch(index));
    }
    EXPECT_EQ(switchesOf(table), kSynchroniseDefaultsDefaults);
}

TEST_F(SynchroniseDefaults, ChangedSwitchesReadBack)
{
    CSynchroniseDefaultsTable table;
    table.SetSwitch(SyncTextFillColour, true);
    table.SetSwitch(SyncFillColour, false);
    table.SetSwitch(SyncThreeD, true);
    ASSERT_TRUE(table.SaveDefaultConfiguration());
    CSynchroniseDefaultsTable loaded;
    // Compared with the table that was saved, so a switch lost on either the write or the read
    // shows up.
    EXPECT_EQ(switchesOf(loaded), switchesOf(table));
    table.ResetToDefaults();
    EXPECT_EQ(switchesOf(table), kSynchroniseDefaultsDefaults);
}

TEST_F(SynchroniseDefaults, StoredListsKeepTheirLength)
{
    struct Case { const char* what; std::vector<std::optional<bool>> stored; std::vector<bool> expected; };
    const Case kCases[] = {
        {"twelve items", {true, false, true, false, true, false, true, false, true, false, true, true},
         {true, false, true, false, true, false, true, false, true, false, true, true}},
        {"three items, one without a value", {true, std::nullopt, true}, {true, false, true}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        StoredSwitches stored(c.stored);
        ASSERT_TRUE(WriteRegistryConfigurable(&User(), kSynchroniseDefaultsSection, kValue, &stored));
        CSynchroniseDefaultsTable table;
        EXPECT_EQ(switchesOf(table), c.expected);
        // The first index past the stored list reads false: 12 for twelve items, 3 for three. A
        // short list is therefore not padded with defaults, where index 3 would be true.
        EXPECT_FALSE(table.GetSwitch(static_cast<int>(c.expected.size())));
    }
}

TEST_F(SynchroniseDefaults, AnUnreadableValueGivesTheDefaultsAndIsKept)
{
    // The length is given explicitly: four leading bytes and ten characters of text make 14.
    const QByteArray damaged("PK\x03\x04 cut short", 14);
    ASSERT_TRUE(User().Set(kSynchroniseDefaultsSection, kValue, damaged));
    CSynchroniseDefaultsTable table;
    EXPECT_EQ(switchesOf(table), kSynchroniseDefaultsDefaults);
    // A missing value is filled with defaults, but bytes that cannot be read must stay exactly as
    // they were.
    EXPECT_EQ(StoredBytes(kSynchroniseDefaultsSection, kValue), damaged);
}

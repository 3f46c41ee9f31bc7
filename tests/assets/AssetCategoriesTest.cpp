// The category catalogue: which lists a catalogue fills, and where reading stops.
#include "assets/AssetCategories.h"
#include "assets/OnlineCatalogueRequest.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace assetcategories_test {

QStringList Words(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

TEST(AssetCategories, ReadsGroupsInOrderAndStopsAtTheFirstMissingOne)
{
    struct Case {
        const char* name;
        const char* xml;
        bool result;
        QStringList packStyles;
        QStringList packCategories;
        QStringList assetColours;
        QStringList occasions;
    };
    // Put into every list before reading, so an untouched list can be told from one that was
    // emptied.
    const QStringList kept = Words({"kept"});
    // In the expected columns, kept means the list was left alone and {} that its element was
    // present but had no values. Items without a value are skipped and duplicates stay, so the
    // first row's three items give Baby twice. The occasions element is matched as Occassions, so
    // the last row's Occasions counts as missing.
    const Case kCases[] = {
        {"everything",
         R"(<_><Packs><Categories><_item _value="Baby"/><_item/><_item _value="Baby"/></Categories></Packs>)"
         R"(<Assets><Colours><_item _value="Red"/></Colours></Assets><Occassions><_item _value="Easter"/></Occassions></_>)",
         true, kept, Words({"Baby", "Baby"}), Words({"Red"}), Words({"Easter"})},
        {"packs with only styles go on to assets",
         R"(<_><Packs><Styles><_item _value="Retro"/></Styles></Packs><Assets><Colours><_item _value="Red"/></Colours>)"
         R"(</Assets><Occassions/></_>)",
         true, Words({"Retro"}), kept, Words({"Red"}), {}},
        {"no packs: nothing read", R"(<_><Assets><Colours><_item _value="Red"/></Colours></Assets></_>)", false, kept,
         kept, kept, kept},
        {"packs whose lists are all empty stop before assets",
         R"(<_><Packs><Styles/><Categories/><Colours/></Packs><Assets><Colours><_item _value="Red"/></Colours>)"
         R"(</Assets></_>)",
         false, {}, {}, kept, kept},
        {"no occasions: false, the occasions kept",
         R"(<_><Packs><Styles><_item _value="A"/></Styles></Packs><Assets><Colours><_item _value="B"/></Colours>)"
         R"(</Assets><Occasions><_item _value="X"/></Occasions></_>)",
         false, Words({"A"}), kept, Words({"B"}), kept},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<Web::CatalogueTree> tree = Web::ReadCatalogue(QByteArray(c.xml));
        ASSERT_TRUE(tree);
        AssetCategories catalogue;
        catalogue.packs = {kept, kept, kept};
        catalogue.assets = {kept, kept, kept};
        catalogue.occasions = kept;
        // Groups are read in the order packs, assets, occasions. A false result does not undo what
        // was read before the stop, as the last row's packs and colours show.
        EXPECT_EQ(catalogue.SetProperties(tree->root), c.result);
        EXPECT_EQ(catalogue.packs.styles, c.packStyles);
        EXPECT_EQ(catalogue.packs.categories, c.packCategories);
        EXPECT_EQ(catalogue.assets.colours, c.assetColours);
        EXPECT_EQ(catalogue.occasions, c.occasions);
    }
    AssetCategories empty;
    // A null root is accepted and reported as false.
    EXPECT_FALSE(empty.SetProperties(nullptr));
    // Text that is not complete XML gives no tree at all, unlike a well-formed catalogue with
    // missing groups.
    EXPECT_FALSE(Web::ReadCatalogue("<_><Packs>"));
}

} // namespace assetcategories_test

// Online packs from the catalogue: which entries make a pack, what they carry, and how catalogue times read.
#include "assets/AssetPackDesigner.h"
#include "assets/OnlineCatalogueRequest.h"
#include "assets/RemoteAssetPack.h"

#include "support/QtPrinters.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace remoteassetpack_test {

// The six attributes an entry needs, with values that all read. Tests append optional attributes
// after it, so those strings begin with a space.
constexpr const char* kRequired =
    R"(name="Roses" tags="flowers, red" timestamp="31/12/2010 10:00:00" id="12" cost="0" baseUrl="/packs/roses")";

// A catalogue that does not parse gives the same empty list as one without designers, so the tests
// check the size before they index into the result.
std::vector<std::shared_ptr<AssetPackDesigner>> ReadList(const std::string& xml)
{
    const std::optional<Web::CatalogueTree> tree = Web::ReadCatalogue(QByteArray::fromStdString(xml));
    return tree ? AssetPackDesigner::ReadPackList(tree->root) : std::vector<std::shared_ptr<AssetPackDesigner>>{};
}

// Wraps pack entries in one designer that has all four required texts. The extra attributes land
// inside the opening tag, after the space that follows shopUrl.
std::string Designer(const std::string& packs, const std::string& extra = "")
{
    return R"(<_><Designer name="Ann" logoText="Ann's" logoUrl="https://a/l.png" shopUrl="https://a/" )" + extra
           + ">" + packs + "</Designer></_>";
}

TEST(RemoteAssetPack, AnEntryMakesAPackOnlyWithEveryRequiredValueAndAUsableName)
{
    struct Case {
        const char* name;
        std::string attributes;
        bool kept;
    };
    // Most cases start from a complete entry and spoil one value. Empty tags and an empty
    // timestamp count as present, while id, cost and a given frameCount must also read as numbers,
    // and cost may not be negative.
    const Case kCases[] = {
        {"all six", kRequired, true},
        {"no cost", R"(name="Roses" tags="" timestamp="" id="12" baseUrl="/r")", false},
        {"no tags", R"(name="Roses" timestamp="" id="12" cost="0" baseUrl="/r")", false},
        {"no base address", R"(name="Roses" tags="" timestamp="" id="12" cost="0")", false},
        {"unreadable time counts as present", R"(name="Roses" tags="" timestamp="soon" id="1" cost="0" baseUrl="/")",
         true},
        {"id not a number", R"(name="Roses" tags="" timestamp="" id="x" cost="0" baseUrl="/")", false},
        {"negative cost", R"(name="Roses" tags="" timestamp="" id="1" cost="-1" baseUrl="/")", false},
        {"count not a number", std::string(kRequired) + R"( frameCount="many")", false},
        {"name with a separator", R"(name="a/b" tags="" timestamp="" id="1" cost="0" baseUrl="/")", false},
        {"name climbing", R"(name=".." tags="" timestamp="" id="1" cost="0" baseUrl="/")", false},
        {"name with a control character", R"(name="a&#9;b" tags="" timestamp="" id="1" cost="0" baseUrl="/")",
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto designers = ReadList(Designer("<AssetPack " + c.attributes + "/>"));
        // The designer is kept even when its only pack is refused, so a bad entry costs no more
        // than itself.
        ASSERT_EQ(designers.size(), 1u);
        EXPECT_EQ(designers[0]->GetPacks().size(), c.kept ? 1u : 0u);
    }
}

TEST(RemoteAssetPack, APackCarriesItsCatalogueValues)
{
    const auto designers = ReadList(
        Designer(std::string("<AssetPack ") + kRequired + R"( frameCount="3" paletteCount="2" swatchCount="9"/>)"
                     + R"(<AssetPack name="Gold" tags="" timestamp="" id="13" cost="250" baseUrl="/g"/>)",
                 R"(logoTextColour="FF8000" visible="0")"));
    ASSERT_EQ(designers.size(), 1u);
    const AssetPackDesigner& designer = *designers[0];
    // The colour text is read red first: FF, 80, 00 become the red, green and blue parts.
    EXPECT_EQ(designer.GetLogoTextColour(), RGB(0xFF, 0x80, 0x00));
    EXPECT_FALSE(designer.IsVisible());
    ASSERT_EQ(designer.GetPacks().size(), 2u);
    const CRemoteAssetPack& roses = *designer.GetPacks()[0];
    EXPECT_TRUE(roses.IsRemote());
    EXPECT_EQ(roses.GetDesigner(), &designer);
    EXPECT_EQ(roses.GetName(), QStringLiteral("Roses"));
    EXPECT_EQ(roses.GetTags(), (std::vector<QString>{QStringLiteral("flowers"), QStringLiteral("red")}));
    EXPECT_EQ(roses.GetId(), 12u);
    EXPECT_EQ(roses.GetBaseUrl(), QStringLiteral("/packs/roses"));
    EXPECT_EQ(roses.GetCatalogueCount(AssetType::Frame), 3u);
    EXPECT_EQ(roses.GetCatalogueCount(AssetType::Palette), 2u);
    // The entry gives no count for scraps or photos, and a missing count reads as 0 instead of
    // refusing the pack.
    EXPECT_EQ(roses.GetCatalogueCount(AssetType::Scrap), 0u);
    EXPECT_EQ(roses.GetCatalogueCount(AssetType::Photo), 0u);
    EXPECT_EQ(roses.GetSwatchCount(), 9u);
    // The label follows the cost: 0 gives [Free], while 250 for the second pack gives [Shop].
    EXPECT_EQ(roses.GetLabel(), QStringLiteral("Roses [Free]"));
    EXPECT_EQ(designer.GetPacks()[1]->GetLabel(), QStringLiteral("Gold [Shop]"));
    // GetMipMapPreview is not a const method, hence the cast; a pack known only from the catalogue
    // has no picture to give.
    EXPECT_FALSE(const_cast<CRemoteAssetPack&>(roses).GetMipMapPreview(true));
    // The catalogue time is taken as local time and turned into UTC, so the comparison holds in
    // whatever time zone the test runs.
    EXPECT_EQ(roses.GetFileTime(), QDateTime(QDate(2010, 12, 31), QTime(10, 0)).toUTC());
}

TEST(RemoteAssetPack, DesignersWithoutTheirFourTextsAreLeftOut)
{
    // This entry has no shopUrl and its logo texts are empty, so no designer comes out, although
    // the XML itself reads.
    EXPECT_TRUE(ReadList(R"(<_><Designer name="Ann" logoText="" logoUrl=""/></_>)").empty());
    const auto designers = ReadList(Designer(""));
    ASSERT_EQ(designers.size(), 1u);
    // With neither visible nor logoTextColour given, a designer is shown and its text colour is 0,
    // which is black.
    EXPECT_TRUE(designers[0]->IsVisible());
    EXPECT_EQ(designers[0]->GetLogoTextColour(), 0u);
}

TEST(RemoteAssetPack, CatalogueTimesAreReadDayFirst)
{
    struct Case {
        const char* text;
        QDateTime expected;   // invalid: does not read
    };
    // The day comes first, so 1/2/2011 is 1 February, and 12/31/2010 fails because there is no
    // month 31; the parts are not swapped to make it fit. A missing time means midnight, and a
    // date in 1899 reads as the start of the epoch.
    const Case kCases[] = {
        {"31/12/2010 10:00:00", QDateTime(QDate(2010, 12, 31), QTime(10, 0)).toUTC()},
        {"1/2/2011 9:05", QDateTime(QDate(2011, 2, 1), QTime(9, 5)).toUTC()},
        {"05/06/2012", QDateTime(QDate(2012, 6, 5), QTime(0, 0)).toUTC()},
        {"01/01/1899 00:00:00", QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())},
        {"12/31/2010 10:00:00", QDateTime()},
        {"tomorrow", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDateTime> time = CRemoteAssetPack::ParseCatalogueTime(QString::fromLatin1(c.text));
        // An invalid expected time stands for no result at all, so a failed parse must give an
        // empty optional and not an invalid QDateTime.
        ASSERT_EQ(time.has_value(), c.expected.isValid());
        if (time) {
            EXPECT_EQ(*time, c.expected);
        }
    }
}

} // namespace remoteassetpack_test

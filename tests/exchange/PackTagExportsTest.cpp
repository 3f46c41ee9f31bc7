/*
 * Checks the three ways a pack's tags are written out: comma-separated rows, a catalogue of packs,
 * and one XML tag file for a pack. The tests fill PackExportRecord values by hand, many through
 * GardenPack, and compare the bytes that come out. Tag files are also handed to
 * AssetPack::OnTagsDocument, so writer and reader are held to the same format, and the lists the
 * pack then reports are compared with the record. Files go into a QTemporaryDir made by each test
 * that needs one. The last test covers the names under which pack ids may be stored.
 */
#include "exchange/PackTagExports.h"

#include "assets/AssetPack.h"
#include "assets/AssetType.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using PackExport::PackExportRecord;

// A pack whose scrap 0 has two tags, scrap 1 none, background 0 one, with the pack's own tags given.
PackExportRecord GardenPack(const QString& id, const QStringList& packTags)
{
    // The index of assetTags and counts is a slot in PackExport::Kinds(), not an AssetType. Within
    // a slot there is one inner list per asset, so the empty second list keeps the place of scrap
    // 1.
    PackExportRecord record;
    record.id = id;
    record.packTags = packTags;
    record.assetTags[0] = {{QStringLiteral("flower"), QStringLiteral("red")}, {}};
    record.assetTags[1] = {{QStringLiteral("sky")}};
    // The counts are set by hand and not taken from the lists; the catalogue test expects them
    // back as scrapCount 2 and backgroundCount 1.
    record.counts[0] = 2;
    record.counts[1] = 1;
    return record;
}

// A file that won't open gives an empty array, just like an empty file, so the callers assert that
// the write succeeded before they look at the bytes.
QByteArray TagFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PackTagExports, CsvRowsQuoteTheIdAndOnlyTheTagsThatNeedIt)
{
    struct Case {
        PackExportRecord record;
        QByteArray rows;
    };
    // Slot 5 shows how the second column is made: it is the slot plus one, so these rows carry 6.
    // The third column is the asset's index within its kind. The pack's own tags follow last,
    // under kind 1000 and index -1.
    PackExportRecord awkward;
    awkward.id = QStringLiteral("Say \"Hi\"");
    awkward.assetTags[5] = {{QStringLiteral("a,b"), QString::fromUtf8("grün"), QStringLiteral("two\nlines")}};
    awkward.packTags = {QStringLiteral("q\"uote")};
    // The id is quoted in every row, a tag only if it holds a comma, a quote or a line break, and
    // a quote inside is doubled: q"uote becomes "q""uote". The umlaut alone needs no quotes and is
    // written as its two UTF-8 bytes. Scrap 1 has no tags and so gives no row.
    const Case cases[] = {
        {GardenPack(QStringLiteral("Garden01"), {QStringLiteral("spring")}),
         "\"Garden01\",1,0,flower\r\n\"Garden01\",1,0,red\r\n\"Garden01\",2,0,sky\r\n\"Garden01\",1000,-1,spring\r\n"},
        {GardenPack(QStringLiteral("Bare"), {}), "\"Bare\",1,0,flower\r\n\"Bare\",1,0,red\r\n\"Bare\",2,0,sky\r\n"},
        {awkward, "\"Say \"\"Hi\"\"\",6,0,\"a,b\"\r\n\"Say \"\"Hi\"\"\",6,0,gr\xc3\xbcn\r\n"
                  "\"Say \"\"Hi\"\"\",6,0,\"two\nlines\"\r\n\"Say \"\"Hi\"\"\",1000,-1,\"q\"\"uote\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.id.toStdString());
        EXPECT_EQ(PackExport::TagRows(c.record), c.rows);
    }
}

TEST(PackTagExports, TheCatalogueNumbersPacksFromZeroAndEscapesItsValues)
{
    PackExport::CatalogueWriter writer(QStringLiteral("https://shop.example/packs"));
    PackExportRecord first = GardenPack(QStringLiteral("Tom & <Jerry> \"1\""), {QStringLiteral("a&b"), QStringLiteral("c")});
    // The order of the Add calls sets the numbering: this pack gets id 0 and the next id 1, while
    // the record's own id goes into the name attribute.
    writer.Add(first);
    writer.Add(GardenPack(QStringLiteral("Plain"), {}));
    const QByteArray text = writer.Finish();

    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(text.endsWith("</AssetPacks>\r\n"));
    EXPECT_FALSE(text.contains("\r\r")) << "every line ends with one CR LF";
    // Equal counts mean that each line feed has its carriage return; together with the check above
    // this rules out both bare and doubled line ends.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));

    // Reading the text back with a parser undoes the escaping, so the values can be compared with
    // the raw strings put in.
    QXmlStreamReader reader(text);
    std::vector<QXmlStreamAttributes> packs;
    while (!reader.atEnd()) {
        // The whole element name is compared, so the enclosing AssetPacks element is not taken for
        // a pack.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("AssetPack"))
            packs.push_back(reader.attributes());
    }
    // atEnd() is also true after a parse error, so a broken text would end the loop early; the
    // error is checked before the packs found are used.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_EQ(packs.size(), 2u);
    QStringList names;
    for (const QXmlStreamAttribute& attribute : packs[0])
        names << attribute.name().toString();
    // The comparison covers the order of the attributes as well as their names, so adding or
    // moving one in the writer means changing this list.
    EXPECT_EQ(names, (QStringList{"id", "name", "baseUrl", "timestamp", "backgroundCount", "brushCount", "frameCount",
                                  "layoutCount", "letterCount", "materialCount", "scrapCount", "swatchCount",
                                  "graphicStyleCount", "stencilCount", "tags", "cost"}));
    EXPECT_EQ(packs[0].value("id"), QStringLiteral("0"));
    EXPECT_EQ(packs[1].value("id"), QStringLiteral("1"));
    EXPECT_EQ(packs[0].value("name"), first.id);
    EXPECT_EQ(packs[0].value("tags"), QStringLiteral("a&b,c"));
    EXPECT_EQ(packs[0].value("scrapCount"), QStringLiteral("2"));
    EXPECT_EQ(packs[0].value("backgroundCount"), QStringLiteral("1"));
    // value() gives an empty string both for an empty attribute and for one that is absent, so
    // this line accepts either.
    EXPECT_EQ(packs[1].value("tags"), QString());
    EXPECT_EQ(packs[0].value("baseUrl"), QStringLiteral("https://shop.example/packs"));
}

TEST(PackTagExports, AnEmptyCatalogueHoldsOnlyItsHeadAndTail)
{
    PackExport::CatalogueWriter writer(QStringLiteral("https://shop.example"));
    const QByteArray text = writer.Finish();
    // The space after the name matters: without it the search would also hit the opening
    // AssetPacks tag, which is there even in an empty catalogue.
    EXPECT_FALSE(text.contains("<AssetPack "));
    EXPECT_TRUE(text.contains("<AssetPacks"));
}

TEST(PackTagExports, ATagFileReadsBackIntoAPackWithItsListsAndPackTags)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Garden01.xml"));
    ASSERT_TRUE(PackExport::WriteTagFile(GardenPack(QStringLiteral("Garden01"), {QStringLiteral("spring"), QStringLiteral("tree")}), path));
    const QByteArray bytes = TagFileBytes(path);
    EXPECT_TRUE(bytes.contains("Scrap"));
    EXPECT_FALSE(bytes.contains("Stencil")) << "an empty kind writes no list";

    AssetPack pack;
    ASSERT_TRUE(pack.OnTagsDocument(bytes));
    EXPECT_EQ(pack.GetTagsString(QStringLiteral(",")), QStringLiteral("spring,tree"));
    // Each asset's tags come back joined by commas into one string. The untagged second scrap
    // keeps an empty string, so an index in the list still names the same asset.
    EXPECT_EQ(pack.GetAssetTagList(AssetType::Scrap), (std::vector<QString>{"flower,red", ""}));
    EXPECT_EQ(pack.GetAssetTagList(AssetType::Background), (std::vector<QString>{"sky"}));
}

// Every exported kind, graphic styles and stencils among them, must come back under its own type when the pack
// reads the written file as its tags document.
TEST(PackTagExports, EveryKindsListReadsBackUnderItsOwnType)
{
    PackExportRecord record;
    record.id = QStringLiteral("AllKinds");
    record.packTags = {QStringLiteral("every")};
    // Each slot gets texts of its own, the kind's name in the first asset and the slot number in
    // the third, so two lists swapped between kinds could not pass. The empty middle asset checks
    // that gaps survive in every kind.
    for (size_t slot = 0; slot < PackExport::Kinds().size(); ++slot) {
        const QString name = GetAssetTypeFixedName(PackExport::Kinds()[slot].type);
        record.assetTags[slot] = {{QStringLiteral("first ") + name, QStringLiteral("x")}, {}, {QString::number(slot)}};
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AllKinds.xml"));
    ASSERT_TRUE(PackExport::WriteTagFile(record, path));

    AssetPack pack;
    ASSERT_TRUE(pack.OnTagsDocument(TagFileBytes(path)));
    // This table must stand in the order of PackExport::Kinds(), because the slot that numbered
    // the third asset's tag above indexes it below. The names must equal those from
    // GetAssetTypeFixedName.
    const std::pair<AssetType, QString> cases[] = {
        {AssetType::Scrap, "Scrap"},     {AssetType::Background, "Background"},
        {AssetType::Frame, "Frame"},     {AssetType::Material, "Material"},
        {AssetType::Letter, "Letter"},   {AssetType::Layout, "Layout"},
        {AssetType::Brush, "Brush"},     {AssetType::Palette, "Palette"},
        {AssetType::GraphicStyle, "Graphic Style"}, {AssetType::Stencil, "Stencil/Punch"},
    };
    for (size_t slot = 0; slot < std::size(cases); ++slot) {
        const auto& [type, name] = cases[slot];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(pack.GetAssetTagList(type),
                  (std::vector<QString>{QStringLiteral("first ") + name + QStringLiteral(",x"), QString(), QString::number(slot)}));
    }
    EXPECT_TRUE(pack.GetAssetTagList(AssetType::Effect).empty()) << "effects are not exported";
}

// A pack with tagged assets but no tags of its own: its assets' tags read back, and the pack keeps no tags.
TEST(PackTagExports, AssetTagsReadBackForAPackWithoutTagsOfItsOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Garden02.xml"));
    ASSERT_TRUE(PackExport::WriteTagFile(GardenPack(QStringLiteral("Garden02"), {}), path));

    AssetPack pack;
    // The pack starts with a tag so that the test can tell clearing from leaving alone: a document
    // without pack tags has to remove "stale".
    pack.SetTagsFromString(QStringLiteral("stale"), QStringLiteral(","));
    ASSERT_TRUE(pack.OnTagsDocument(TagFileBytes(path)));
    EXPECT_EQ(pack.GetAssetTagList(AssetType::Scrap), (std::vector<QString>{"flower,red", ""}));
    EXPECT_EQ(pack.GetAssetTagList(AssetType::Background), (std::vector<QString>{"sky"}));
    EXPECT_TRUE(pack.GetTagsString(QStringLiteral(",")).isEmpty());
}

TEST(PackTagExports, APackWithoutTagsWritesNoPackTagsUnlessDefaultsAreWritten)
{
    QTemporaryDir dir;
    for (const bool defaults : {false, true}) {
        SCOPED_TRACE(defaults);
        const QString path = dir.filePath(defaults ? QStringLiteral("d.xml") : QStringLiteral("n.xml"));
        // The record is empty in both rounds, so what appears in the file depends on the last
        // argument alone: with defaults on, the pack tags and the empty kinds are written too.
        ASSERT_TRUE(PackExport::WriteTagFile(PackExportRecord{}, path, defaults));
        const QByteArray bytes = TagFileBytes(path);
        EXPECT_EQ(bytes.contains("packtags"), defaults);
        EXPECT_EQ(bytes.contains("Stencil"), defaults);
    }
    // The folder "missing" does not exist, so the file can't be created and the failure is
    // reported through the return value.
    EXPECT_FALSE(PackExport::WriteTagFile(PackExportRecord{}, dir.filePath(QStringLiteral("missing/x.xml"))));
}

TEST(PackTagExports, PackIdsNameFilesOnlyInsideTheirFolder)
{
    // Separators and control characters are replaced one for one by underscores, and so are
    // leading dots: "../up" has two dots and a slash, giving "___up". An empty id still yields a
    // usable name, "_".
    const std::pair<QString, QString> cases[] = {
        {"Garden01", "Garden01"}, {"../up", "___up"}, {"a/b\\c", "a_b_c"}, {".hidden", "_hidden"},
        {QString("tab\there"), "tab_here"}, {"", "_"}, {"..", "__"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(PackExport::SafeFileName(id), name) << id.toStdString();
}

// Content packs written by the pack's own saver and opened again: what opening reads, tables read on demand,
// counts without tables, keys and tags, the format check and the save that must not lose the old file.
#include "AssetFixtures.h"
#include "AssetPackSupport.h"
#include "ContentAssetSupport.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackVisitor.h"
#include "assets/AssetPaletteTable.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/AssetStencil.h"
#include "assets/AssetType.h"
#include "assets/ContentAssetTables.h"
#include "decor/stencil/Stencil.h"
#include "decor/stencil/StencilDrawObject.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <zip.h>

namespace {

// Walks the table in list order, so comparing the result checks the order of the scraps as well as
// their names.
QStringList NamesOf(CAssetScrapTable& table)
{
    QStringList names;
    for (const CPtr<CAssetScrap>& scrap : table)
        names << scrap->GetName();
    return names;
}

// An archive holding only a "document" fork with the given values.
void WriteHeaderOnly(const QString& path, const std::vector<std::pair<const char*, CVariant>>& values)
{
    // Each fork of the session becomes an entry of the archive, and a negative result from the
    // save counts as failure. A failed ASSERT leaves just this helper; the calling test records
    // the failure and runs on.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* document = session->GetFork("document", true);
    for (const auto& [name, value] : values)
        document->PutValue(name, value);
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path));
    ASSERT_GE(XMLSaveAllUsedForksToArchive(session.get(), &archive), 0);
    ASSERT_TRUE(archive.CloseArchive());
}

// Adds an entry of random bytes to the archive at path whose directory claims it inflates to claimed bytes:
// the random part keeps the claimed ratio within what the archive accepts.
bool AddEntryClaiming(const QString& path, const char* name, qint64 claimed)
{
    // One stored byte stands for 200 claimed ones: a claim of 67108865 bytes gives 335544 bytes of
    // noise. Deflate cannot shrink random bytes, so the stored size stays near that and the ratio
    // near 200 to 1.
    QByteArray noise(qsizetype(claimed / 200), '\0');
    // A fixed start value makes the noise the same on every run. The top byte is taken because the
    // low bits of such a generator repeat after short cycles.
    quint32 state = 12345;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), 0, &error);
    if (!za)
        return false;
    // The last argument 0 leaves the buffer with the caller. libzip reads it when zip_close writes
    // the archive, so noise has to live until then.
    zip_source_t* source = zip_source_buffer(za, noise.constData(), zip_uint64_t(noise.size()), 0);
    const zip_int64_t at = zip_file_add(za, name, source, 0);
    // The order matters: the compression method is set on the index that zip_file_add returned,
    // and zip_close does the writing. The file must be complete on disk before its bytes are
    // patched below.
    if (at < 0 || zip_set_file_compression(za, zip_uint64_t(at), ZIP_CM_DEFLATE, 1) != 0 || zip_close(za) != 0)
        return false;
    // The claimed size goes into the entry's local header and its central record.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray local = QByteArray("PK\x03\x04") ;
    const QByteArray central = QByteArray("PK\x01\x02");
    const QByteArray entryName(name);
    // ZIP stores numbers with the low byte first, so 67108865, which is 0x04000001, is written as
    // 01 00 00 04.
    const auto put = [&bytes, claimed](qsizetype offset) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((quint64(claimed) >> (8 * i)) & 0xFF);
    };
    // In a local header the name starts at byte 30 and the uncompressed size at byte 22. Comparing
    // the name passes over the other entries, and over signature bytes that turn up by chance
    // inside compressed data. Near the end of the file mid returns fewer bytes, which then do not
    // match.
    for (qsizetype i = bytes.indexOf(local); i >= 0; i = bytes.indexOf(local, i + 4)) {
        if (bytes.mid(i + 30, entryName.size()) == entryName)
            put(i + 22);
    }
    // The central record has another layout, with the name at byte 46 and the uncompressed size at
    // byte 24. Both places are patched so that the two records agree about the size.
    for (qsizetype i = bytes.indexOf(central); i >= 0; i = bytes.indexOf(central, i + 4)) {
        if (bytes.mid(i + 46, entryName.size()) == entryName)
            put(i + 24);
    }
    // The patch replaces bytes without changing the length, so writing from the start covers the
    // old content exactly and the offsets in the central directory still hold.
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

} // namespace

// Follows one pack through its stages: saved, opened with summary tables, then read in full one
// table at a time. The checks depend on this order, because a full read replaces the summary
// table.
TEST(AssetPack, SavedPackOpensWithEveryTableEqual)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Garden.pack"));
    {
        AssetPack pack;
        FillSamplePack(pack, QStringLiteral("Garden"), 3);
        // The string covers four cases at once: a capital letter, spaces round a tag, an empty tag
        // and a repeated one. The expected list below is in lower case and trimmed, without the
        // empty tag, and still holds both copies of red.
        pack.SetTagsFromString(QStringLiteral("Red, blue ,,red"), QStringLiteral(","));
        ASSERT_TRUE(pack.SaveAs(path));
    }
    const auto opened = OpenInstalledPack(path, QStringLiteral("Garden"));
    ASSERT_TRUE(opened);
    AssetPack& pack = *opened;
    EXPECT_TRUE(pack.IsSummaryRead());
    EXPECT_EQ(pack.GetSchema(), 1u);
    EXPECT_EQ(pack.GetTags(), (std::vector<QString>{"red", "blue", "red"}));
    EXPECT_TRUE(pack.GetSavedIn().startsWith(QStringLiteral("Mivora")));

    // Opening creates the listed tables from the summary only.
    ASSERT_TRUE(pack.PeekTable<AssetType::Scrap>());
    // PeekTable shows what exists without reading anything, so it can tell a summary table from a
    // full one. The sample pack has no photos, hence no photo table.
    EXPECT_TRUE(pack.PeekTable<AssetType::Scrap>()->IsSummary());
    EXPECT_FALSE(pack.PeekTable<AssetType::Photo>());
    const CPtr<CAssetScrap> summaryFirst = pack.GetScrapTable(true)->GetAt(0);
    EXPECT_TRUE(pack.PeekTable<AssetType::Scrap>()->IsSummary());
    EXPECT_EQ(summaryFirst, pack.GetScrapTable(true)->GetAt(0));

    // Full content is read once.
    CAssetScrapTable* scraps = pack.GetScrapTable(false);
    EXPECT_FALSE(scraps->IsSummary());
    const CPtr<CAssetScrap> fullFirst = scraps->GetAt(0);
    // The full read makes new scrap objects, so a pointer taken from the summary table is not the
    // one found in the full table at the same position.
    EXPECT_NE(fullFirst, summaryFirst);
    EXPECT_EQ(fullFirst, pack.GetScrapTable(false)->GetAt(0));
    EXPECT_EQ(NamesOf(*scraps), (QStringList{"Garden 0", "Garden 1", "Garden 2"}));
    EXPECT_EQ(fullFirst->GetObjects(false).size(), 1u);
    EXPECT_EQ(pack.GetBackgroundTable(false)->GetCount(), 1u);
    EXPECT_EQ(pack.GetFrameTable(false)->GetCount(), 1u);
    EXPECT_EQ(pack.GetEffectTable(false)->GetCount(), 1u);
    // The sample has no brushes, yet asking for their table gives an empty one and not null.
    EXPECT_EQ(pack.GetBrushTable(false)->GetCount(), 0u);
}

namespace {

// A sample pack of count items of each kind saved as dir/name.pack; its path, empty when it could not be saved.
QString SaveSamplePack(const QTemporaryDir& dir, const QString& name, int count)
{
    // The count applies to the scraps alone; FillSamplePack adds one background, one frame and one
    // effect whatever the count is.
    const QString path = dir.filePath(name + QStringLiteral(".pack"));
    AssetPack pack;
    FillSamplePack(pack, name, count);
    return pack.SaveAs(path) ? path : QString();
}

// Overwrites the stored bytes of an entry of the ZIP file at path with zeros, in place.
bool SpoilEntryInPlace(const QString& path, const QByteArray& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = file.readAll();
    // The casts to quint8 keep bytes above 127 from turning negative and spreading ones into the
    // upper bits. The low byte comes first: 0B 00 reads as 11, the length of "summary.xml".
    const auto u16 = [&bytes](qsizetype at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // The check against the size keeps the reads of the 30-byte fixed header inside the file when
    // a signature is found close to its end.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0 && at + 30 <= bytes.size();
         at = bytes.indexOf("PK\x03\x04", at + 4)) {
        const int nameLength = u16(at + 26);
        if (bytes.mid(at + 30, nameLength) != name)
            continue;
        // The data follows the fixed header, the name and the extra field, whose length is at byte
        // 28. With an 11-byte name and no extra field it starts 41 bytes after the signature.
        const qsizetype data = at + 30 + nameLength + u16(at + 28);
        // Byte 18 holds the compressed size, so exactly the stored data is zeroed and what follows
        // keeps its place. This relies on the writer putting the size in the local header and not
        // in a descriptor after the data.
        return file.seek(data) && file.write(QByteArray(qsizetype(u32(at + 18)), '\0')) == qint64(u32(at + 18));
    }
    return false;
}

} // namespace

// The summary is inflated once while the pack stays open: table reads take what was read then, even when the file
// has changed under it since.
TEST(AssetPack, TheSummaryIsInflatedOnceWhileThePackIsOpen)
{
    QTemporaryDir dir;
    const QString path = SaveSamplePack(dir, QStringLiteral("Garden"), 3);
    ASSERT_FALSE(path.isEmpty());
    const auto opened = OpenInstalledPack(path, QStringLiteral("Garden"));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->IsSummaryRead());
    // The entry is spoiled after the pack was opened, so inflating it again could not give a
    // readable summary. Whatever is answered from here on comes from the first read.
    ASSERT_TRUE(SpoilEntryInPlace(path, "summary.xml"));
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    // This form puts the summary into the session passed in, and the node is a plain pointer, so
    // the session must stay alive while the node is used.
    IClassProperty* summary = opened->ReadSummary(*session);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->GetChild(GetAssetTypePackEntry(AssetType::Scrap)));
    EXPECT_EQ(NamesOf(*opened->GetScrapTable(false)), (QStringList{"Garden 0", "Garden 1", "Garden 2"}));
}

// Read without a session of the caller's, the summary comes with the session that owns its node, so the node
// stays readable for as long as the answer is kept.
TEST(AssetPack, ASummaryReadOnItsOwnKeepsTheSessionThatOwnsIt)
{
    QTemporaryDir dir;
    const QString path = SaveSamplePack(dir, QStringLiteral("Meadow"), 2);
    ASSERT_FALSE(path.isEmpty());
    const auto opened = OpenInstalledPack(path, QStringLiteral("Meadow"));
    ASSERT_TRUE(opened);
    const AssetPack::Summary summary = opened->ReadSummary();
    ASSERT_TRUE(summary.session);
    ASSERT_TRUE(summary.node);
    // Looking the fork up in the returned session gives the very same node, which shows that the
    // node belongs to that session and is not a copy from another.
    EXPECT_EQ(summary.session->GetFork("summary", false), summary.node);
    IClassProperty* scraps = summary.node->GetChild(GetAssetTypePackEntry(AssetType::Scrap));
    ASSERT_TRUE(scraps);
    std::vector<IClassProperty*> listed;
    scraps->GetItems(IClassProperty::ITEM_TAG, listed);
    // The summary lists one item per scrap, so a pack saved with two gives two.
    EXPECT_EQ(listed.size(), 2u);
}

TEST(AssetPack, CountsWithoutTablesAndKeysFollowPositions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shore.pack"));
    {
        AssetPack pack;
        FillSamplePack(pack, QStringLiteral("Shore"), 4);
        ASSERT_TRUE(pack.SaveAs(path));
    }
    // OpenInstalledPack is avoided here because it calls Open, which creates the summary tables.
    // With only the schema check done, the counts have to come from the file.
    AssetPack pack;
    pack.SetPath(path);
    ASSERT_TRUE(pack.CheckSchema(false));
    pack.SetName(QStringLiteral("Shore"));
    // Without the summary no table is made, yet the counters know the entries' items.
    EXPECT_EQ(pack.GetScrapCount(), 4u);
    EXPECT_FALSE(pack.PeekTable<AssetType::Scrap>());
    EXPECT_EQ(pack.GetLetterCount(), 0u);

    CAssetScrapTable* scraps = pack.GetScrapTable(false);
    ASSERT_EQ(scraps->GetCount(), 4u);
    // A key is the pack's name, a bar and the position counted from 0, so the last of four scraps
    // is "Shore|3".
    EXPECT_EQ(scraps->GetAt(3)->GetKey(), QStringLiteral("Shore|3"));
    const CPtr<CAssetScrap> third = scraps->GetAt(2);
    // The scrap at position 2 moves to the front, and its key changes from "Shore|2" to "Shore|0".
    // Keys name a position and not an object, so one kept from before a move may mean another
    // scrap.
    ASSERT_TRUE(scraps->Move(2, 0));
    // The table is fetched again before the key is read; the test makes no claim about the key
    // between the move and this call.
    pack.GetScrapTable(false);
    EXPECT_EQ(third->GetKey(), QStringLiteral("Shore|0"));
    EXPECT_EQ(pack.GetAsset(AssetType::Scrap, 0, false), CPtr<CAsset>(third.get()));
    // A kind the pack does not hold gives null, even for position 0.
    EXPECT_FALSE(pack.GetAsset(AssetType::Photo, 0, false));
}

// Loading a pack into memory (as the Creator's Load Bravane does) must keep every kind's content once the file is
// closed: a pack saved from it afterwards still holds its stencils and graphic styles.
TEST(AssetPack, ContentLoadedIntoMemoryOutlivesTheClosedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kit.pack"));
    // The session stands outside the block because the style's property node belongs to it, and
    // the node must last until the pack has been saved.
    const CPtr<OCClassPropertySession> source = AssetFixtureSession();
    {
        AssetPack pack;
        FillSamplePack(pack, QStringLiteral("Kit"), 1);
        auto shape = MakePtr<StencilDrawObject>(AssetFixtureRect(CRect(0, 0, 72000, 72000), RGB(200, 0, 0)));
        shape->PrepareNewStencil();
        pack.GetStencilTable(false)->Add(MakePtr<AssetStencil>(std::make_shared<Stencil>(CPtr<CBaseDo>(shape))));
        IClassProperty* item = source->GetRoot()->PutChild("Style");
        item->PutValue("Name", CVariant("Bold"));
        // The marker sits inside the style's content node and not beside the name, so finding it
        // in the copy shows that the content travelled along and not just the listed name.
        item->PutChild(AssetGraphicStyle::kStyleNodeName)->PutValue("Marker", CVariant("kept"));
        const CPtr<AssetGraphicStyle> style = MakePtr<AssetGraphicStyle>();
        ASSERT_TRUE(style->SetProperties(item));
        pack.GetGraphicStyleTable(false)->Add(style);
        ASSERT_TRUE(pack.SaveAs(path));
    }
    const QString copyPath = dir.filePath(QStringLiteral("Copy.pack"));
    {
        const auto loaded = OpenInstalledPack(path, QStringLiteral("Kit"));
        ASSERT_TRUE(loaded);
        // The order is the point of this block: tables first, then the content of their items, and
        // only then is the archive closed. Clearing the path as well leaves no file to fall back
        // on, so what SaveAs writes must come from memory.
        ASSERT_TRUE(loaded->LoadAllTables());
        loaded->LoadAllContent();
        ASSERT_TRUE(loaded->CloseArchive());
        loaded->SetPath(QString());
        ASSERT_TRUE(loaded->SaveAs(copyPath));
    }
    const auto copy = OpenInstalledPack(copyPath, QStringLiteral("Copy"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetScrapTable(false)->GetAt(0)->GetObjects(false).size(), 1u);
    ASSERT_EQ(copy->GetStencilTable(false)->GetCount(), 1u);
    const std::shared_ptr<Stencil> stencil = copy->GetStencilTable(false)->GetAt(0)->GetStencil();
    ASSERT_TRUE(stencil);
    EXPECT_TRUE(stencil->HasDrawObject());
    ASSERT_EQ(copy->GetGraphicStyleTable(false)->GetCount(), 1u);
    const CPtr<AssetGraphicStyle> style = copy->GetGraphicStyleTable(false)->GetAt(0);
    EXPECT_EQ(style->GetName(), QStringLiteral("Bold"));
    const IClassProperty* item = style->FindProperty(QStringLiteral("Item"));
    // The lookup goes from the property to its content node and gives null if either is absent, so
    // the ASSERT below reports both cases without following a null pointer.
    const IClassProperty* content = item ? item->GetChild(AssetGraphicStyle::kStyleNodeName) : nullptr;
    ASSERT_TRUE(content);
    CVariant marker;
    EXPECT_TRUE(content->GetValue("Marker", marker));
    EXPECT_EQ(marker.ToString(), QStringLiteral("kept"));
}

// The walks a save makes over a pack (stories, stroke brushes) reach the objects of its stencils too.
TEST(AssetPack, AWalkOverAPackReachesItsStencilsObjects)
{
    AssetPack pack;
    FillSamplePack(pack, QStringLiteral("Walk"), 2);
    auto shape = MakePtr<StencilDrawObject>(AssetFixtureRect(CRect(0, 0, 72000, 72000), RGB(0, 0, 200)));
    shape->PrepareNewStencil();
    pack.GetStencilTable(false)->Add(MakePtr<AssetStencil>(std::make_shared<Stencil>(CPtr<CBaseDo>(shape))));
    std::vector<CBaseDo*> reached;
    AssetPackVisitor<CObjectVisitor> visitor(
        [&reached](const CPtr<CBaseDo>& object, CObjectVisitor&) { reached.push_back(object.get()); });
    visitor.VisitPack(&pack);
    // The count must be exactly 1: 0 would mean that the walk passes stencils by, and 2 that an
    // object is handed to the callback twice.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), static_cast<CBaseDo*>(shape.get())), 1);
    const size_t before = reached.size();
    // A null table is accepted and visits nothing, so the number of objects reached stays as it
    // was.
    visitor.VisitStencils(nullptr);
    EXPECT_EQ(reached.size(), before);
}

TEST(AssetPack, DisposeReadsHeaderAndSummaryAgain)
{
    QTemporaryDir dir;
    const QString path = SaveSamplePack(dir, QStringLiteral("Dune"), 2);
    ASSERT_FALSE(path.isEmpty());
    const auto pack = OpenInstalledPack(path, QStringLiteral("Dune"));
    ASSERT_TRUE(pack);
    // The old scrap is held across Dispose so that it can be told from the one read afterwards.
    const CPtr<CAssetScrap> before = pack->GetScrapTable(false)->GetAt(0);
    pack->Dispose();
    ASSERT_TRUE(pack->PeekTable<AssetType::Scrap>());
    // Dispose leaves the pack usable: its table is there again, but in summary form, and the next
    // full read makes new objects from the file.
    EXPECT_TRUE(pack->PeekTable<AssetType::Scrap>()->IsSummary());
    EXPECT_NE(pack->GetScrapTable(false)->GetAt(0), before);
    EXPECT_EQ(pack->GetScrapTable(false)->GetCount(), 2u);
}

TEST(AssetPack, SchemaDecidesWhetherThePackLoads)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, CVariant>> values;
        bool loads;
        QString message;
    };
    // A missing schema passes just as schema 1 does. Schema 2 is refused as newer, and the message
    // quotes the SavedIn value. A schema that is no number is reported as a corrupt file instead.
    const Case cases[] = {
        {"absent", {{"Name", CVariant("Plain")}}, true, {}},
        {"one", {{"Schema", CVariant(quint32(1))}}, true, {}},
        {"two", {{"Schema", CVariant(quint32(2))}, {"SavedIn", CVariant("Mivora 9.0")}}, false,
         "Cannot load the specified Bravane as it was saved in a newer version (Mivora 9.0) with an incompatible "
         "format."},
        {"garbled", {{"Schema", CVariant("x")}}, false,
         "Cannot load the specified Bravane - possibly due to a corrupt file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pack"));
        WriteHeaderOnly(path, c.values);
        // The responder answers the message box with OK, so the test does not wait for a person,
        // and it records the text that was asked.
        OCScopedResponder responder({IDOK});
        AssetPack pack;
        pack.SetPath(path);
        EXPECT_EQ(pack.CheckSchema(true), c.loads);
        // A pack that loads must not have shown anything, so there is no message to compare.
        if (c.loads) {
            EXPECT_TRUE(responder->Asked().empty());
            continue;
        }
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QString::fromLatin1(c.name) + QStringLiteral(".pack:\n\n") + c.message);
        // The refusal kept by the pack is the same text as the one shown, file name included, so a
        // caller that passes false can still tell the reason.
        EXPECT_EQ(pack.GetRefusal(), responder->Asked()[0].text);
    }
}

// Packs built to cost far more memory than their file: each is refused before the cost, saying why.
TEST(AssetPack, PacksThatDeclareTooMuchAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString corrupt = QStringLiteral("Cannot load the specified Bravane - possibly due to a corrupt file.");

    // A header declaring more tags than a pack may have.
    QStringList tags;
    // The loop includes the limit itself: t0 to t1000 are 1001 tags, one more than allowed.
    for (int i = 0; i <= AssetPack::kMaxTags; ++i)
        tags << QStringLiteral("t%1").arg(i);
    const QString manyTags = dir.filePath(QStringLiteral("tags.pack"));
    WriteHeaderOnly(manyTags, {{"Tags", CVariant(tags.join(QLatin1Char(',')))}});

    // A summary listing more items than a pack may have.
    const QString manyItems = dir.filePath(QStringLiteral("items.pack"));
    {
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // The header is valid, so the schema check passes and the refusal has to come from reading
        // the summary.
        session->GetFork("document", true)->PutValue("Schema", CVariant(quint32(1)));
        IClassProperty* table = session->GetFork("summary", true)->PutChild(GetAssetTypePackEntry(AssetType::Scrap));
        // The items are empty, since only their number counts: 50001 against a limit of 50000.
        for (int i = 0; i <= AssetPack::kMaxItems; ++i)
            table->PutChild(IClassProperty::ITEM_TAG);
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(manyItems));
        ASSERT_GE(XMLSaveAllUsedForksToArchive(session.get(), &archive), 0);
        ASSERT_TRUE(archive.CloseArchive());
    }

    // A summary whose entry inflates past the limit (at a ratio the archive itself accepts).
    const QString bigSummary = dir.filePath(QStringLiteral("summary.pack"));
    WriteHeaderOnly(bigSummary, {{"Schema", CVariant(quint32(1))}});
    // The claim is one byte over the limit, while the file holds only the noise. The refusal
    // therefore rests on the declared size and not on bytes that were inflated.
    ASSERT_TRUE(AddEntryClaiming(bigSummary, "summary.xml", AssetPack::kMaxEntryBytes + 1));

    struct Case {
        QString path;
        bool schemaPasses;   // the header alone is fine; the summary is refused by Open
        QString reason;
    };
    // The three are caught at different points: too many tags and an oversized summary entry
    // already fail the schema check, while the number of items is not known before Open reads the
    // summary.
    const Case cases[] = {
        {manyTags, false, QStringLiteral("It declares more than 1000 tags.")},
        {manyItems, true, QStringLiteral("It lists more than 50000 items.")},
        {bigSummary, false, QStringLiteral("Its \"summary\" entry is larger than 64 MB.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        AssetPack pack;
        pack.SetPath(c.path);
        const bool passes = pack.CheckSchema(false);
        EXPECT_EQ(passes, c.schemaPasses);
        // Open is tried only where the check passed, so in the other cases the reason compared
        // below is the one CheckSchema left.
        if (passes)
            EXPECT_FALSE(pack.Open());
        EXPECT_EQ(pack.GetRefusal(),
                  QFileInfo(c.path).fileName() + QStringLiteral(":\n\n") + corrupt + QStringLiteral("\n\n") + c.reason);
        // A refused pack keeps no partly read summary, whichever of the two steps refused it.
        EXPECT_FALSE(pack.IsSummaryRead());
    }
}

// The reason under the refusal is told in the language the program runs in, as the refusal itself is.
TEST(AssetPack, ARefusedPackSaysWhyInTheProgramsLanguage)
{
    QTemporaryDir dir;
    QStringList tags;
    for (int i = 0; i <= AssetPack::kMaxTags; ++i)
        tags << QStringLiteral("t%1").arg(i);
    const QString path = dir.filePath(QStringLiteral("tags.pack"));
    WriteHeaderOnly(path, {{"Tags", CVariant(tags.join(QLatin1Char(',')))}});
    struct Case {
        const char* language;
        const char* reason;
    };
    const Case cases[] = {
        {"de", "Es gibt mehr als 1000 Tags an."},
        {"fr", "Il déclare plus de 1000 étiquettes."},
        {"es", "Declara más de 1000 etiquetas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language applies to the whole process. It is switched before the check so that the
        // refusal is put together from that language's texts.
        OCResString::UseLanguage(QString::fromLatin1(c.language));
        AssetPack pack;
        pack.SetPath(path);
        EXPECT_FALSE(pack.CheckSchema(false));
        const QString refusal = pack.GetRefusal();
        // The default table is loaded again before the comparison, so a failed expectation cannot
        // leave later tests running in another language.
        OCResString::LoadTable(OCResString::DefaultTablePath());
        // Only the end is compared, because the sentence before the reason is translated too. The
        // accented letters are why the expected text is read as UTF-8.
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("\n\n") + QString::fromUtf8(c.reason))) << refusal.toStdString();
    }
}

TEST(AssetPack, TagsStopAtTheLimit)
{
    AssetPack pack;
    QStringList tags;
    for (int i = 0; i < AssetPack::kMaxTags + 10; ++i)
        tags << QStringLiteral("t%1").arg(i);
    // The result is the number of tags taken: 1010 are offered and 1000 kept.
    EXPECT_EQ(pack.SetTagsFromString(tags.join(QLatin1Char(',')), QStringLiteral(",")), AssetPack::kMaxTags);
    // A further call adds to the tags already held. With the list full it takes none and returns
    // 0, and the 1000 earlier tags remain.
    EXPECT_EQ(pack.SetTagsFromString(QStringLiteral("more"), QStringLiteral(",")), 0);
    EXPECT_EQ(pack.GetTags().size(), size_t(AssetPack::kMaxTags));
}

TEST(AssetPack, FilesThatAreNoPackAreRefused)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.pack"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    const QString noDocument = dir.filePath(QStringLiteral("empty.pack"));
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(noDocument));
        ASSERT_TRUE(archive.AddFile(QStringLiteral("other.xml"), QByteArray("<a/>")));
        ASSERT_TRUE(archive.CloseArchive());
    }
    // Three ways to be no pack: a file that is not a ZIP archive, an archive without a document
    // entry, and a path where nothing exists. Open is called after the failed check as well, to
    // show that it refuses on its own account.
    for (const QString& path : {text, noDocument, dir.filePath(QStringLiteral("missing.pack"))}) {
        SCOPED_TRACE(path.toStdString());
        AssetPack pack;
        pack.SetPath(path);
        EXPECT_FALSE(pack.CheckSchema(false));
        EXPECT_FALSE(pack.Open());
    }
}

TEST(AssetPack, PackWithoutPathNeverReads)
{
    AssetPack pack;
    EXPECT_FALSE(pack.Open());
    // Open fails without a path, but the tables can still be asked for and come back empty, which
    // is how a new pack is filled before its first save.
    CAssetScrapTable* scraps = pack.GetScrapTable(false);
    ASSERT_TRUE(scraps);
    EXPECT_EQ(scraps->GetCount(), 0u);
    EXPECT_TRUE(pack.IsEmpty());
    // A new pack starts with this flag set, before anything was read or assigned.
    EXPECT_TRUE(pack.GetExcludeFirstLayout());
}

TEST(AssetPack, SaveThatCannotWriteSaysSo)
{
    QTemporaryDir dir;
    // An ordinary file stands where the path needs a folder, so the save fails whatever rights the
    // user running the test has.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    AssetPack pack;
    FillSamplePack(pack, QStringLiteral("Nowhere"), 1);
    EXPECT_FALSE(pack.SaveAs(blocker + QStringLiteral("/below/Nowhere.pack")));
}

TEST(AssetPack, TagsDocumentReplacesTagsOnlyWithPackTags)
{
    AssetPack pack;
    pack.SetName(QStringLiteral("Tagged"));
    CAssetBrushTable* brushes = pack.GetBrushTable(false);
    ASSERT_TRUE(brushes);
    pack.SetTagsFromString(QStringLiteral("old"), QStringLiteral(","));

    // Without "packtags" the document is accepted but changes nothing: the old tag stays, and the
    // brush text "soft" is not taken either.
    EXPECT_TRUE(pack.OnTagsDocument(MakeTagsDocument(std::nullopt, {"soft"})));
    EXPECT_EQ(pack.GetTags(), std::vector<QString>{"old"});
    EXPECT_TRUE(pack.GetAssetTagList(AssetType::Brush).empty());

    // The pack's text is split at the comma, trimmed and put in lower case, and it replaces "old".
    // The brush texts are kept as written, one string per position, so "soft, Wet" stays a single
    // entry with its capital letter.
    EXPECT_TRUE(pack.OnTagsDocument(MakeTagsDocument(QStringLiteral("Sea, Sky"), {"soft, Wet", "dry"})));
    EXPECT_EQ(pack.GetTags(), (std::vector<QString>{"sea", "sky"}));
    EXPECT_EQ(pack.GetAssetTagList(AssetType::Brush), (std::vector<QString>{"soft, Wet", "dry"}));
    EXPECT_TRUE(pack.GetAssetTagList(AssetType::Effect).empty());

    // The broken XML is still answered with true, so the result does not tell whether anything was
    // taken; the tags from the call before are left alone.
    EXPECT_TRUE(pack.OnTagsDocument(QByteArray("<root packtags=")));
    EXPECT_EQ(pack.GetTags(), (std::vector<QString>{"sea", "sky"}));
}

TEST(AssetPack, UsableNamesKeepOutOfOtherFolders)
{
    // Spaces inside a name are fine but not at its end. Two dots in a row are refused anywhere, as
    // in "a..b", and both kinds of slash are refused on every platform. An empty name and one with
    // a control character fail as well.
    const std::pair<const char*, bool> cases[] = {
        {"Garden", true}, {"Summer Fun", true}, {"", false},      {"trail ", false}, {"..", false},
        {"a..b", false},  {"../up", false},      {"a/b", false}, {"a\\b", false},   {"tab\there", false}};
    for (const auto& [name, usable] : cases)
        EXPECT_EQ(AssetPack::IsUsablePackName(QString::fromLatin1(name)), usable) << name;
}

// The brush is first known only to the stroke of a line inside a scrap, and saving has to collect
// it. The test checks the table, the stroke and the reopened file in turn.
TEST(AssetPack, SavingTakesTheBrushesOfItsStrokesIntoTheBrushTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Inked.pack"));
    const auto brush = MakePtr<CStroke_Brush>();
    brush->SetLabel(QStringLiteral("Chalk"));
    CPtr<CPolyCurveDo> line = MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 20000, 20000)));
    CLineStyleStroke style(500.0);
    style.GetStroke().SetBrush(brush);
    line->SetLineStyle(&style, unsigned(CLineStyle::MaskAll));
    {
        AssetPack pack;
        pack.SetName(QStringLiteral("Inked"));
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({CPtr<CBaseDo>(line.get())}, true);
        pack.GetScrapTable(false)->Add(scrap);
        ASSERT_TRUE(pack.SaveAs(path));
        // No brush was added by hand, so the one counted here was put in the table by SaveAs.
        CAssetBrushTable* brushes = pack.GetBrushTable(false);
        ASSERT_EQ(brushes->GetCount(), 1u);
        // The stroke now paints with the table's brush object.
        const auto* saved = dynamic_cast<const CLineStyleStroke*>(line->GetLineStyle());
        ASSERT_TRUE(saved);
        // Comparing addresses shows that stroke and table share one object, so the brush is not
        // held twice with equal content.
        EXPECT_EQ(saved->GetStroke().GetBrush(), brushes->GetAt(0)->GetBrush().get());
        // Saving again adds no second copy.
        ASSERT_TRUE(pack.SaveAs(path));
        // The second save meets a stroke that already uses the table's brush and must recognise
        // it; a count of 2 would mean that the table grows with every save.
        EXPECT_EQ(pack.GetBrushTable(false)->GetCount(), 1u);
    }
    const auto opened = OpenInstalledPack(path, QStringLiteral("Inked"));
    ASSERT_TRUE(opened);
    CAssetBrushTable* brushes = opened->GetBrushTable(false);
    ASSERT_EQ(brushes->GetCount(), 1u);
    // The search returns a position, so 0 is the first brush. The brush is found in the reopened
    // file under the ID it had before the save.
    EXPECT_EQ(brushes->FindBrushById(brush->GetID()), 0);
    EXPECT_EQ(brushes->GetAt(0)->GetBrush()->GetLabel(), QStringLiteral("Chalk"));
}

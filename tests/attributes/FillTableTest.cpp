/*
 * Exercises the tables of named fills and transparencies, both in memory and through their files.
 * A table given a file name reads it on first use; when the file is absent it takes its defaults
 * and writes them, and when the file is unreadable it takes the defaults but refuses to save. The
 * file tests therefore run on a fresh user folder and look at the bytes on disk as well as at the
 * table. The memory tests follow fills and names through lookup, moving, copying and stored trees,
 * where the two must keep the same index. The last tests turn colour palettes into tables of solid
 * fills.
 */
#include "attributes/FillTable.h"
#include "attributes/TransTable.h"

#include "attributes/AttributeTestSupport.h"
#include "attributes/ColourTableVn.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/kernel/Verify.h"
#include "support/FileBytes.h"

#include <QFile>

using AttributeTest::FreshUserSettings;

namespace {

// The fill itself has an empty name; the name an entry goes by is handed to the table separately.
std::unique_ptr<CFill> Solid(COLORREF value) { return std::make_unique<CFillSolid>(value, QString()); }

// A gradient whose stops run from black to the given colour.
template <class Gradient>
std::unique_ptr<Gradient> Gradient2(COLORREF end)
{
    auto gradient = std::make_unique<Gradient>();
    OrvexGDI::ColourIntPairs keys;
    // The stops sit at 0 and 100, the two ends, and only the end colour varies, so two of these
    // gradients match exactly when their end colours do.
    keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 0)), 0);
    keys.Add(OrvexGDI::CRGBColour(end), 100);
    gradient->SetColourIntPairs(keys);
    return gradient;
}

QStringList NamesOf(CFillTableBase& table)
{
    QStringList names;
    // For a table with a file name, asking for the count is also what loads it.
    for (int i = 0; i < table.GetCount(); ++i)
        names << table.GetFillName(i);
    return names;
}

// A memory table holding a, b, c.
void FillABC(CFillTableBase& table)
{
    // The red values 1, 2 and 3 tell the entries apart, so a test can follow a fill independently
    // of its name.
    table.AddFill(Solid(RGB(1, 0, 0)), QStringLiteral("a"));
    table.AddFill(Solid(RGB(2, 0, 0)), QStringLiteral("b"));
    table.AddFill(Solid(RGB(3, 0, 0)), QStringLiteral("c"));
}

// Counts the colours it is shown.
class CountingVisitor : public OrvexGDI::CColourVisitor {
public:
    // The result is true for every colour, so a false from AcceptColourVisitor comes from the
    // table and not from this visitor.
    bool VisitRGBColour(OrvexGDI::CRGBColour&) override { return ++count > 0; }
    bool VisitHSLColour(OrvexGDI::CHSLColour&) override { return ++count > 0; }
    int count = 0;
};

// The order counts: entry i is compared with fill i of a new transparency table, so index 2 is the
// half-transparent one whose level is checked.
const char* const kTransNames[] = {
    "None",     "Opacity 25%", "Opacity 50%", "Opacity 75%", "Linear 1",     "Ellipse 1",
    "Radial 1", "Conical 1",   "Square 1",    "ThreePoint 1", "FourPoint 1", "Fractal 1",
};

} // namespace

// Tables kept in a fills folder of a fresh user folder.
class FillTableFiles : public FreshUserSettings {
protected:
    void SetUp() override
    {
        // The base has to run first, since it sets up the user folder and the settings that the
        // next lines use.
        FreshUserSettings::SetUp();
        m_folder = OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/Fills");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // Tables look up their folder under this key, so without it their files would not land
        // where PathOf looks.
        ASSERT_TRUE(User().Set(QStringLiteral("Directories"), QStringLiteral("FillsDir"), m_folder));
    }
    QString PathOf(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    QString m_folder;
};

TEST_F(FillTableFiles, NewTransparencyTableWithoutFileGivesAndWritesTheDefaults)
{
    CTransTable table(QStringLiteral("DefaultTrans"));
    EXPECT_FALSE(QFile::exists(PathOf("DefaultTrans"))) << "nothing is read before it is used";
    // This first use finds no file, fills in the twelve defaults and writes them out, which is why
    // the file exists further down.
    ASSERT_EQ(table.GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.GetFillName(i), QString::fromLatin1(kTransNames[i]));
        ASSERT_NE(table.GetFill(i), nullptr);
        EXPECT_TRUE(table.GetFill(i)->IsTransparency());
    }
    // 128 is half of the 0 to 255 range, matching the name Opacity 50%.
    EXPECT_EQ(dynamic_cast<CTransparencyFlat*>(table.GetFill(2))->GetLevel(), 128);
    ASSERT_TRUE(QFile::exists(PathOf("DefaultTrans")));

    CTransTable reread(QStringLiteral("DefaultTrans"));
    // Loading is called directly so that its result can be seen. GetCount alone would give twelve
    // entries even if the file could not be read, because the defaults would step in.
    ASSERT_TRUE(reread.LoadDefaultConfiguration()) << "the written defaults read back";
    EXPECT_EQ(NamesOf(reread), NamesOf(table));
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(*reread.GetFill(i) == *table.GetFill(i)) << i;
}

TEST_F(FillTableFiles, NewFillTableWithoutFileStartsEmptyAndWritesAnEmptyTable)
{
    CFillTable table(QStringLiteral("LinearFills"));
    // This kind of table has no built-in defaults, so the first use writes a file with no entries.
    EXPECT_EQ(table.GetCount(), 0);
    ASSERT_TRUE(QFile::exists(PathOf("LinearFills")));
    CFillTable reread(QStringLiteral("LinearFills"));
    EXPECT_TRUE(reread.LoadDefaultConfiguration()) << "an empty \"fills\" node is a readable table";
    EXPECT_EQ(reread.GetCount(), 0);
}

TEST_F(FillTableFiles, TableRoundTripsThroughItsFile)
{
    {
        CFillTable table(QStringLiteral("Mine"));
        // With false only the display name changes; with true the name would become the file name
        // too, and the table would move away from "Mine".
        table.SetTableName(QStringLiteral("My colours"), false);
        table.AddFill(Solid(RGB(10, 20, 30)), QStringLiteral("Navy"));
        table.AddFill(Gradient2<OrvexGDI::CFillLinear>(RGB(255, 0, 0)), QStringLiteral("Sunset"));
        ASSERT_TRUE(table.Save());
    }
    // The first table is gone by now, so everything checked here has come from the file.
    CFillTable reread(QStringLiteral("Mine"));
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_EQ(reread.GetName(), QStringLiteral("My colours"));
    EXPECT_EQ(NamesOf(reread), QStringList({QStringLiteral("Navy"), QStringLiteral("Sunset")}));
    EXPECT_TRUE(*reread.GetFill(0) == CFillSolid(RGB(10, 20, 30), QString()));
    EXPECT_TRUE(*reread.GetFill(1) == *Gradient2<OrvexGDI::CFillLinear>(RGB(255, 0, 0)));
}

TEST_F(FillTableFiles, StoredTableWithoutANameKeepsTheNameItHad)
{
    {
        CFillTable unnamed(QStringLiteral("Unnamed"));
        unnamed.AddFill(Solid(0), QStringLiteral("Black"));
        ASSERT_TRUE(unnamed.Save());
    }
    CFillTable table(QStringLiteral("Unnamed"));
    // The name is set before the first use. The file is read only at GetCount below, and as it
    // holds no name, the read must leave this one in place.
    table.SetTableName(QStringLiteral("Kept"), false);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetName(), QStringLiteral("Kept"));
}

TEST_F(FillTableFiles, UnreadableFileGivesTheDefaultsAndIsNeverWritten)
{
    QByteArray good;
    {
        CTransTable source(QStringLiteral("Source"));
        // Besides checking the count, this call makes the table write its defaults, which gives
        // the bytes read on the next line.
        ASSERT_EQ(source.GetCount(), 12);
        good = ReadAll(PathOf("Source"));
    }
    QByteArray fillTable;
    {
        CFillTable other(QStringLiteral("OtherKind"));
        other.AddFill(Solid(0), QStringLiteral("Black"));
        ASSERT_TRUE(other.Save());
        fillTable = ReadAll(PathOf("OtherKind"));
    }
    QByteArray palette;
    {
        CColourTableVn colours;
        colours.ResetToDefaults();
        CConfigurableSerializableProxy proxy(&colours);
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&palette));
        ASSERT_TRUE(WriteConfigurableArchive(&archive, &proxy));
    }
    struct Case { const char* what; QByteArray bytes; };
    // The first two cases fail as archives. The last two are sound archives holding another kind
    // of object, so it is the kind check that must turn them down.
    const Case kCases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"text", QByteArray("GIMP Palette\nName: x\n0 0 0 Black\n")},
        {"a fill table", fillTable},
        {"a colour table", palette},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The file has to be in place before the table is first used, because that is when it is
        // read.
        WriteAll(PathOf("Trans"), c.bytes);
        CTransTable table(QStringLiteral("Trans"));
        EXPECT_EQ(table.GetCount(), 12);
        EXPECT_EQ(table.GetFillName(0), QStringLiteral("None"));
        // The table now differs from what was loaded, so the refusal to save below cannot be put
        // down to having nothing to store.
        table.AddFill(Solid(0), QStringLiteral("extra"));
        EXPECT_FALSE(table.Save());
        EXPECT_EQ(ReadAll(PathOf("Trans")), c.bytes) << "the user's file stays byte for byte";
    }
}

TEST_F(FillTableFiles, TablesThatMayNotBeWrittenLeaveTheirFilesAlone)
{
    CFillTable unloaded(QStringLiteral("Unloaded"));
    // Nothing has used the table yet, so its contents are unknown. Saving at this point could
    // replace a file with an empty table, and must fail.
    EXPECT_FALSE(unloaded.Save());
    EXPECT_FALSE(QFile::exists(PathOf("Unloaded")));

    // The empty file serves as a marker: if it is still empty at the end, neither loading nor
    // saving wrote to it.
    WriteAll(PathOf("Imported"), QByteArray());
    CFillTable imported(QStringLiteral("Imported"));
    imported.SetNoSave(true);
    imported.AddFill(Solid(0), QStringLiteral("Black"));
    EXPECT_FALSE(imported.Save());
    EXPECT_TRUE(ReadAll(PathOf("Imported")).isEmpty());
}

TEST(FillTableTest, EntriesAreAddedFoundAndRemoved)
{
    CFillTable table;
    FillABC(table);
    // The new entry takes index 1 and pushes b to 2 and c to 3, so the next one added gets 4.
    EXPECT_EQ(table.InsertFill(1, Solid(RGB(9, 0, 0)), QStringLiteral("C:\\Palettes\\Greens")), 1);
    EXPECT_EQ(table.AddFill(nullptr, QStringLiteral("empty")), 4);
    EXPECT_EQ(NamesOf(table), QStringList({"a", "C:\\Palettes\\Greens", "b", "c", "empty"}));

    EXPECT_EQ(table.FindName(QStringLiteral("b")), 2);
    // FindName compares the whole name and minds upper and lower case.
    EXPECT_EQ(table.FindName(QStringLiteral("B")), -1);
    // FindFileTitle looks at the last part of a path and ignores case, so "greens" finds the
    // entry, while "Palettes" is only a folder in it and finds nothing.
    EXPECT_EQ(table.FindFileTitle(QStringLiteral("greens")), 1);
    EXPECT_EQ(table.FindFileTitle(QStringLiteral("Palettes")), -1);
    // Colours are matched by value. The name given here belongs to no entry and must not matter.
    EXPECT_EQ(table.FindSolidColour(OrvexGDI::CRGBColour(RGB(3, 0, 0), QStringLiteral("other name"))), 3);
    EXPECT_EQ(table.FindSolidColour(OrvexGDI::CRGBColour(RGB(4, 0, 0))), -1);
    EXPECT_EQ(table.FindFill(CFillSolid(RGB(2, 0, 0), QString())), 2);

    const QString renamed = QStringLiteral("bee");
    // The name is passed by pointer, and this one replaces the old name together with the fill at
    // the same index.
    table.SetFill(2, Solid(RGB(7, 0, 0)), &renamed);
    EXPECT_EQ(table.FindSolidColour(OrvexGDI::CRGBColour(RGB(7, 0, 0))), 2);
    table.RemoveFill(1);
    EXPECT_EQ(NamesOf(table), QStringList({"a", "bee", "c", "empty"}));
    EXPECT_EQ(table.GetFill(3), nullptr) << "an empty slot keeps its name";
    table.RemoveAll();
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(FillTableTest, GradientsMatchByTheirStopsWhateverTheirKind)
{
    CFillTable table;
    table.AddFill(Gradient2<OrvexGDI::CFillRadial>(RGB(0, 0, 255)), QStringLiteral("blue"));
    table.AddFill(Gradient2<OrvexGDI::CFillRadial>(RGB(255, 0, 0)), QStringLiteral("red"));
    // A linear gradient finds a stored radial one, because only the stops are compared; the blue
    // entry at 0 is passed over.
    EXPECT_EQ(table.FindFill(*Gradient2<OrvexGDI::CFillLinear>(RGB(255, 0, 0))), 1);
    EXPECT_EQ(table.FindFill(*Gradient2<OrvexGDI::CFillLinear>(RGB(0, 255, 0))), -1);
    // A solid colour does not match a gradient, even one that ends in the same red.
    EXPECT_EQ(table.FindFill(CFillSolid(RGB(255, 0, 0), QString())), -1);
}

TEST(FillTableTest, BadIndexesAreRefusedWithACheck)
{
    CFillTable table;
    FillABC(table);
    struct Case { int from; int to; };
    // With three entries the valid indexes are 0 to 2. A move onto itself, {1, 1}, is refused in
    // the same way as one out of range.
    const Case kCases[] = {{1, 1}, {0, 3}, {3, 0}, {-1, 0}, {0, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const long failures = OCAssertFailureCount();
        EXPECT_FALSE(table.MoveFill(c.from, c.to));
        // Each refused call must raise exactly one check and leave the order untouched.
        EXPECT_EQ(OCAssertFailureCount(), failures + 1);
        EXPECT_EQ(NamesOf(table), QStringList({"a", "b", "c"}));
    }
    const long failures = OCAssertFailureCount();
    EXPECT_EQ(table.GetFill(3), nullptr);
    EXPECT_EQ(table.GetFillName(-1), QString());
    table.RemoveFill(3);
    // The three bad calls above raise one check each.
    EXPECT_EQ(OCAssertFailureCount(), failures + 3);
    EXPECT_EQ(table.GetCount(), 3);
}

TEST(FillTableTest, MoveCountsTheTargetWithoutTheMovedEntry)
{
    struct Case { int from; int to; const char* order; };
    // The target is the index after the entry has been taken out. Moving 0 to 2: without a the
    // list is b, c, and a put in at 2 gives b, c, a.
    const Case kCases[] = {{0, 1, "bac"}, {0, 2, "bca"}, {2, 0, "cab"}, {1, 2, "acb"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.order);
        CFillTable table;
        FillABC(table);
        ASSERT_TRUE(table.MoveFill(c.from, c.to));
        EXPECT_EQ(NamesOf(table).join(QString()), QString::fromLatin1(c.order));
        // Only the fill carrying red 1 was named a, so both searches giving one index shows that
        // the two lists moved together.
        EXPECT_EQ(table.FindName(QStringLiteral("a")), table.FindSolidColour(OrvexGDI::CRGBColour(RGB(1, 0, 0))))
            << "fills move with their names";
    }
}

TEST(FillTableTest, CloneAndAssignmentOwnTheirOwnCopies)
{
    CTransTable source(QStringLiteral("never read"));
    // The defaults are put in directly, so the file name given above is not needed to fill the
    // table.
    source.ResetToDefaults();
    source.SetTableName(QStringLiteral("Source"), false);
    source.SetDirectoryKey(QStringLiteral("PalettesDir"));

    std::unique_ptr<CFillTableBase> clone = source.Clone();
    ASSERT_NE(dynamic_cast<CTransTable*>(clone.get()), nullptr);
    // A clone takes the name, folder key and defaults but not the file name, so it is not tied to
    // the file of its source.
    EXPECT_TRUE(clone->GetFileName().Get().isEmpty());
    EXPECT_EQ(clone->GetName(), QStringLiteral("Source"));
    EXPECT_EQ(clone->GetDirectoryKey(), QStringLiteral("PalettesDir"));
    EXPECT_EQ(clone->GetDefaultCount(), 12);
    ASSERT_EQ(clone->GetCount(), 12);
    // Different addresses with equal values: the fills were copied, not shared.
    EXPECT_NE(clone->GetFill(1), source.GetFill(1));
    EXPECT_TRUE(*clone->GetFill(1) == *source.GetFill(1));

    CFillTable target;
    target.AddFill(Solid(0), QStringLiteral("old"));
    // The cast picks the base class's assignment, since the target is a fill table and the clone a
    // transparency table.
    static_cast<CFillTableBase&>(target) = *clone;
    // The clone is destroyed before the target is examined; fills that were still shared would now
    // be dangling.
    clone.reset();
    ASSERT_EQ(target.GetCount(), 12) << "assignment replaces, so fills and names stay in step";
    EXPECT_EQ(target.GetFillName(11), QStringLiteral("Fractal 1"));
    EXPECT_TRUE(*target.GetFill(1) == *source.GetFill(1));
}

TEST(FillTableTest, EmptyDirectoryKeyStandsForTheFillsFolder)
{
    CFillTable table;
    EXPECT_EQ(table.GetDirectoryKey(), QStringLiteral("FillsDir"));
    table.SetDirectoryKey(QStringLiteral("PalettesDir"));
    // An empty key does not stay empty: it brings back the default folder key, replacing the one
    // set just before.
    table.SetDirectoryKey(QString());
    EXPECT_EQ(table.GetDirectoryKey(), QStringLiteral("FillsDir"));
    table.SetTableName(QStringLiteral("Autumn"), true);
    EXPECT_EQ(table.GetFileName().Get(), QStringLiteral("Autumn"));
}

TEST(FillTableTest, ColourVisitorsReachFillsAndDefaults)
{
    CFillTable table;
    table.AddDefaultFill(Solid(RGB(5, 5, 5)), QStringLiteral("default"));
    FillABC(table);
    table.AddFill(nullptr, QStringLiteral("empty"));
    table.AddFill(Gradient2<OrvexGDI::CFillLinear>(RGB(255, 0, 0)), QStringLiteral("two stops"));
    CountingVisitor all;
    EXPECT_TRUE(table.AcceptColourVisitor(all));
    // Three solids, two gradient stops and one default. The empty slot adds nothing and does not
    // stop the visit.
    EXPECT_EQ(all.count, 3 + 2 + 1);
    CountingVisitor one;
    // Indexes count the table's own entries, not its defaults, so the gradient is 4, after a, b, c
    // and the empty slot.
    EXPECT_TRUE(table.AcceptColourVisitor(4, one));
    EXPECT_EQ(one.count, 2);
    CountingVisitor none;
    // Slot 3 has no fill to visit, so the call reports false, although the visit of the whole
    // table passed over the same slot.
    EXPECT_FALSE(table.AcceptColourVisitor(3, none));
}

TEST(FillTableTest, StoredItemThatIsNoFillLeavesANamedEmptySlot)
{
    CFillTable table;
    FillABC(table);
    std::unique_ptr<CFillTable> copy = AttributeTest::RoundTrip<CFillTable>(table, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(NamesOf(*copy), NamesOf(table));

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    node->PutObject(&table, table.GetOutputRuntimeClassName());
    IClassProperty* fills = node->GetChild("fills");
    // The stray item goes after the three that the table has written, so it comes back as entry 3.
    IClassProperty* stray = fills->PutChild(IClassProperty::ITEM_TAG);
    stray->AddAttribute("name", QStringLiteral("colour"));
    OrvexGDI::CRGBColour colour(RGB(1, 2, 3));
    // A colour can be stored like any object but is not a fill, which makes it a readable item of
    // the wrong kind.
    stray->PutObject(&colour, colour.GetOutputRuntimeClassName());
    CFillTable read;
    ASSERT_TRUE(read.SetProperties(node));
    // The slot is kept instead of skipped; dropping it would move later fills away from their
    // names.
    ASSERT_EQ(read.GetCount(), 4);
    EXPECT_EQ(read.GetFill(3), nullptr);
    EXPECT_EQ(read.GetFillName(3), QStringLiteral("colour"));
    EXPECT_TRUE(read.IsLoaded());

    CFillTable noFills;
    session = OCClassPropertySession::Create();
    // A node without any "fills" child is refused, unlike one whose list is there but empty.
    EXPECT_FALSE(noFills.SetProperties(session->GetFork("empty", true)));
}

class PaletteImport : public FreshUserSettings {
protected:
    // Stores two named colours as a palette file in the temporary folder and returns its path.
    // Failures are recorded but not fatal, since the function has to return a value.
    QString WritePalette(const QString& name)
    {
        CColourTableVn colours;
        colours.AddColour(OrvexGDI::CRGBColour(RGB(255, 0, 0), QStringLiteral("Poppy")));
        colours.AddColour(OrvexGDI::CRGBColour(RGB(0, 0, 255), QStringLiteral("Sky")));
        const QString path = m_files.filePath(name);
        CConfigurableSerializableProxy proxy(&colours);
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.CreateArchive(path, true, true));
        EXPECT_TRUE(WriteConfigurableArchive(&archive, &proxy));
        return path;
    }
    // The folder and the palettes in it are removed with the fixture, so each test starts with an
    // empty one.
    QTemporaryDir m_files;
};

TEST_F(PaletteImport, PaletteColoursBecomeNamedSolidFills)
{
    const std::unique_ptr<CFillTable> table = ImportPaletteAsFillTable(WritePalette(QStringLiteral("Garden.pal")));
    ASSERT_NE(table, nullptr);
    // The table is named after the file, without folder or extension.
    EXPECT_EQ(table->GetName(), QStringLiteral("Garden"));
    // No file name is set, so the imported table is not linked to the palette it came from.
    EXPECT_TRUE(table->GetFileName().Get().isEmpty());
    ASSERT_EQ(table->GetCount(), 2);
    EXPECT_EQ(NamesOf(*table), QStringList({"Poppy", "Sky"}));
    EXPECT_EQ(table->FindSolidColour(OrvexGDI::CRGBColour(RGB(0, 0, 255))), 1);

    CFillTable existing;
    existing.AddFill(Solid(0), QStringLiteral("Black"));
    // This form appends to a table that already has entries, so Black stays first and the colours
    // follow in palette order.
    ASSERT_TRUE(ImportPaletteAsFillTable(WritePalette(QStringLiteral("More")), existing));
    EXPECT_EQ(NamesOf(existing), QStringList({"Black", "Poppy", "Sky"}));
}

TEST_F(PaletteImport, UnreadablePaletteImportsNothing)
{
    const QString text = m_files.filePath(QStringLiteral("text.pal"));
    WriteAll(text, QByteArray("not a palette"));
    EXPECT_EQ(ImportPaletteAsFillTable(text), nullptr);
    EXPECT_EQ(ImportPaletteAsFillTable(m_files.filePath(QStringLiteral("missing"))), nullptr);
    CFillTable existing;
    // The appending form reports failure by its result and must leave the given table as it was.
    EXPECT_FALSE(ImportPaletteAsFillTable(text, existing));
    EXPECT_EQ(existing.GetCount(), 0);
}

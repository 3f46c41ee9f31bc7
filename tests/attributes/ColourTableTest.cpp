// Colour tables: the built-in palette, copies, properties, palette files and the registry form, with stored
// data that is missing, truncated or of another kind.
#include "AttributeTestSupport.h"

#include "attributes/ColourTableVn.h"
#include "attributes/ColourTableVnUser.h"
#include "attributes/LinkedColour.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "support/FileBytes.h"

#include <QFile>

namespace {

using AttributeTest::FreshUserSettings;
using AttributeTest::RoundTrip;

using OrvexGDI::CHSLColour;
using OrvexGDI::CMonoColour;
using OrvexGDI::CRGBColour;

// Mixes an RGB, an HSL and a linked colour, so a copy or a stored form has to keep the kind of
// each colour along with its values.
CPtr<CColourTableVn> SmallTable()
{
    CPtr<CColourTableVn> table = MakePtr<CColourTableVn>();
    table->AddColour(CRGBColour(RGB(1, 2, 3), QStringLiteral("Ink"), -10, 200));
    table->AddColour(CHSLColour(30.0, 60.0, 50.0, QStringLiteral("Sand")));
    const CMonoColour grey(90);
    table->AddColour(CLinkedColour(&grey, QStringLiteral("Shadow"), 20));
    return table;
}

void ExpectSameColours(const CColourTableVn& a, const CColourTableVn& b)
{
    // A failed ASSERT leaves only this helper, and the calling test runs on. Stopping here on
    // unequal counts keeps the loop from indexing past the shorter table.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (int i = 0; i < a.GetCount(); ++i) {
        SCOPED_TRACE(i);
        // An empty slot is a null colour and must match an empty slot. Checking this first means
        // that neither pointer is null when the colours are compared.
        ASSERT_EQ(a.GetColour(i) == nullptr, b.GetColour(i) == nullptr);
        if (a.GetColour(i)) {
            EXPECT_TRUE(*a.GetColour(i) == *b.GetColour(i));
        }
    }
}

// The file's bytes; null when there is no file.

QByteArray ArchiveOf(IPropHandler* object)
{
    // The archive is handed the address of bytes to write to, so bytes is declared first and
    // outlives it.
    QByteArray bytes;
    OCCompressionArchive archive;
    EXPECT_TRUE(archive.NewArchive(&bytes));
    EXPECT_TRUE(WriteConfigurableArchive(&archive, object));
    return bytes;
}

using ColourTableRegistry = FreshUserSettings;

class ColourTableFiles : public FreshUserSettings {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile is closed as the function returns, so the bytes are on disk before the caller
        // opens the path.
        return path;
    }
    QTemporaryDir m_files;
};

TEST(ColourTableTest, BuiltInPaletteHas48Colours)
{
    CColourTableVn table;
    // Put in ahead of the reset so that a reset which only appended would give 49 colours.
    table.AddColour(CRGBColour(1));
    table.ResetToDefaults();
    ASSERT_EQ(table.GetCount(), 48);
    EXPECT_TRUE(table.GetColour(0)->IsRegistration());
    // COLORREF keeps red in the low byte, which is why Red is 0x0000FF and Blue 0xFF0000. Likewise
    // 0x2D4266 at index 9 means red 0x66, green 0x42 and blue 0x2D.
    struct Case { int index; const char* name; COLORREF value; };
    const Case kCases[] = {
        {1, "White", 0xFFFFFF}, {2, "Black", 0x000000}, {3, "Red", 0x0000FF},     {4, "Yellow", 0x00FFFF},
        {5, "Green", 0x00FF00}, {6, "Cyan", 0xFFFF00},  {7, "Blue", 0xFF0000},    {8, "Magenta", 0xFF00FF},
        {9, "", 0x2D4266},      {40, "", 0x0B2142},     {47, "", 0xE0E0E0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(table.GetColour(c.index)->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(table.GetColour(c.index)->GetRGB(), c.value);
    }
    // The kind of colour changes between index 8, the last named one, and index 9, so both sides
    // of that border are checked.
    EXPECT_TRUE(dynamic_cast<const CHSLColour*>(table.GetColour(9)));
    EXPECT_TRUE(dynamic_cast<const CRGBColour*>(table.GetColour(8)));
}

TEST(ColourTableTest, CloneOwnsItsColours)
{
    const CPtr<CColourTableVn> table = SmallTable();
    {
        CPtr<CColourTableVn> copy = table->Clone();
        ExpectSameColours(*copy, *table);
        EXPECT_NE(copy->GetColour(0), table->GetColour(0));
        // Changes the copy and then lets it go at the end of the block; the original must
        // withstand both.
        copy->SetColour(0, CRGBColour(RGB(9, 9, 9)));
    }
    EXPECT_EQ(table->GetColour(0)->GetRGB(), CRGBColour(RGB(1, 2, 3), {}, -10).GetRGB());
    CColourTableVnUser user;
    user.AddColour(CRGBColour(5));
    // Clone has to be overridden by the derived table, or a user table would turn into a plain one
    // when copied.
    EXPECT_EQ(user.Clone()->GetRuntimeClassName(), QStringLiteral("CColourTableVnUser"));
}

TEST(ColourTableTest, ABadIndexChangesNothing)
{
    CPtr<CColourTableVn> table = SmallTable();
    // Three colours make 0 to 2 the valid indexes. 3 and -1 each raise one assertion and are
    // otherwise ignored, so writing one past the end does not append. Reading index 3 gives null.
    const long failures = OCAssertFailureCount();
    table->SetColour(3, CRGBColour(0));
    table->SetColour(-1, CRGBColour(0));
    EXPECT_EQ(OCAssertFailureCount(), failures + 2);
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->GetColour(3), nullptr);
}

TEST(ColourTableTest, PropertiesRoundTripEveryColourKindAndEmptySlots)
{
    CPtr<CColourTableVn> table = SmallTable();
    // Adds a fourth kind of colour, which SmallTable lacks.
    table->AddColour(OrvexGDI::CRegistrationColour());
    for (bool writesDefaults : {false, true}) {
        const std::unique_ptr<CColourTableVn> read = RoundTrip<CColourTableVn>(*table, writesDefaults);
        ASSERT_TRUE(read);
        ExpectSameColours(*read, *table);
    }
}

TEST(ColourTableTest, ItemsThatAreNoColoursLeaveEmptySlots)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    IClassProperty* list = node->PutChild("colours");
    CRGBColour red(RGB(255, 0, 0));
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&red, red.GetRuntimeClassName());
    // Names a class that exists but is no colour. Its slot stays empty instead of being dropped,
    // so the colour after it keeps index 2, and anything that refers to colours by index still
    // finds the right one.
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant(QStringLiteral("CColourTableVn")));
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&red, red.GetRuntimeClassName());
    CColourTableVn table;
    ASSERT_TRUE(table.SetProperties(node));
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_TRUE(table.GetColour(0));
    EXPECT_FALSE(table.GetColour(1));
    EXPECT_TRUE(table.GetColour(2));
    // The bad item is reported through the session while SetProperties still succeeds, so one
    // unreadable colour does not cost the user the others.
    EXPECT_EQ(session->GetLoadErrors().size(), 1u);
}

TEST(ColourTableTest, WithoutTheListTheTableIsEmpty)
{
    // The reset flag makes no difference here: a missing list empties the table either way, rather
    // than leaving its three old colours.
    for (bool resets : {false, true}) {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(resets);
        CPtr<CColourTableVn> table = SmallTable();
        EXPECT_TRUE(table->SetProperties(session->GetFork("test", true)));
        EXPECT_EQ(table->GetCount(), 0);
    }
}

TEST_F(ColourTableFiles, PaletteFileLoadsItsColours)
{
    const CPtr<CColourTableVn> saved = SmallTable();
    CConfigurableSerializableProxy proxy(saved.get());
    const QString path = Write(QStringLiteral("Autumn"), ArchiveOf(&proxy));
    CColourTableVn table;
    // Starts with 48 colours, so a load that appended would give 51 instead of the 3 that were
    // saved.
    table.ResetToDefaults();
    ASSERT_TRUE(table.LoadFromFile(path));
    ExpectSameColours(table, *saved);

    // A scheme or a user table stored in the file is a colour table too.
    CColourTableVnUser user;
    user.AddColour(CRGBColour(RGB(7, 7, 7)));
    // The user table is archived directly, without the proxy, so LoadFromFile has to accept both
    // forms. The count of 1 also shows that the colours of the previous load are gone.
    const QString userPath = Write(QStringLiteral("User"), ArchiveOf(&user));
    ASSERT_TRUE(table.LoadFromFile(userPath));
    EXPECT_EQ(table.GetCount(), 1);
}

TEST_F(ColourTableFiles, BadPaletteFilesLeaveTheTableAsItWas)
{
    const CPtr<CColourTableVn> saved = SmallTable();
    CConfigurableSerializableProxy proxy(saved.get());
    const QByteArray good = ArchiveOf(&proxy);
    OrvexGDI::CRGBColour notATable(5);
    struct Case { const char* what; QString path; };
    // These fail at different stages: no file, no bytes, an archive that breaks off halfway, text
    // that is no archive, and a sound archive whose object is a colour instead of a table.
    const Case kCases[] = {
        {"missing", m_files.filePath(QStringLiteral("none"))},
        {"empty", Write(QStringLiteral("empty"), QByteArray())},
        {"truncated", Write(QStringLiteral("cut"), good.left(good.size() / 2))},
        {"text", Write(QStringLiteral("text"), QByteArray("GIMP Palette\nName: x\n0 0 0 Black\n"))},
        {"another kind", Write(QStringLiteral("other"), ArchiveOf(&notATable))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CColourTableVn table;
        table.ResetToDefaults();
        // Both facts are recorded before the load, so that anything LoadFromFile does to the path
        // shows up afterwards.
        const bool existed = QFile::exists(c.path);
        const QByteArray before = ReadAll(c.path);
        EXPECT_FALSE(table.LoadFromFile(c.path));
        // Still the full palette, so a failed load has neither cleared the table nor left it
        // partly filled, even for the truncated archive.
        EXPECT_EQ(table.GetCount(), 48);
        EXPECT_EQ(ReadAll(c.path), before) << "the user's file is never written";
        // Needed besides the byte comparison, because a missing file and a newly made empty one
        // would compare as equal bytes.
        EXPECT_EQ(QFile::exists(c.path), existed) << "nor made";
    }
}

TEST_F(ColourTableRegistry, RegistryWithoutATableGivesAndStoresThePalette)
{
    CColourTableVn table;
    // The return value tells whether a stored table was read, not whether the table can be used.
    // With nothing stored the palette is filled in and saved, so the next load has something to
    // find.
    EXPECT_FALSE(table.LoadDefaultConfiguration());
    EXPECT_EQ(table.GetCount(), 48);
    EXPECT_FALSE(Stored(QStringLiteral("Colours"), QStringLiteral("ColourTable")).isEmpty());
}

TEST_F(ColourTableRegistry, RegistryTableReadsBack)
{
    const CPtr<CColourTableVn> saved = SmallTable();
    ASSERT_TRUE(saved->SaveDefaultConfiguration());
    // A separate, empty table does the reading, so the colours compared below can only have come
    // from the settings.
    CColourTableVn table;
    ASSERT_TRUE(table.LoadDefaultConfiguration());
    ExpectSameColours(table, *saved);
}

TEST_F(ColourTableRegistry, UnreadableRegistryTableFallsBackWithoutOverwriting)
{
    const QByteArray stored("this is no archive");
    // Set up as a value that is present but unreadable. Unlike the missing value, it must not be
    // replaced: the palette is used in memory only, and the stored bytes stay exactly as they
    // were.
    ASSERT_TRUE(User().Set(QStringLiteral("Colours"), QStringLiteral("ColourTable"), stored));
    CColourTableVn table;
    EXPECT_FALSE(table.LoadDefaultConfiguration());
    EXPECT_EQ(table.GetCount(), 48);
    EXPECT_EQ(Stored(QStringLiteral("Colours"), QStringLiteral("ColourTable")), stored);
}

} // namespace

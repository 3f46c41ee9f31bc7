/*
 * Checks the palettes, gradient galleries and transparency galleries the application offers, using
 * real files in a fresh set of user settings. The fixture lays out the folders first, so that the
 * `AppFillTables` made inside a test finds its palettes there. Saving tests switch on a single
 * save category, call `SaveSettings` and then look at the file itself or read it through a
 * separate table, so nothing held in memory can hide a failed save. The category switches and the
 * colour chooser belong to the whole process, so each test that changes them switches its category
 * off again or puts the previous chooser back.
 */
#include "document/AppFillTables.h"

#include "attributes/AttributeTestSupport.h"
#include "attributes/FillTable.h"
#include "attributes/TransTable.h"
#include "document/Preferences.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/kernel/Verify.h"

#include <QFile>

#include <optional>

using AttributeTest::FreshUserSettings;

namespace {

// Index of a save category. The loops below compare each index with it, which leaves this category
// on and switches the others off.
constexpr int kSaveFills = 4;

// Opening for writing is enough to create an empty file. The function has to return void because a
// gtest ASSERT leaves it with a plain return.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// A palettes folder holding Spring, autumn and Blues.txt.
class AppFillTablesTest : public FreshUserSettings {
protected:
    // The base class comes first, since the folders below are looked up in the user settings it
    // prepares. The palettes folder is returned in `m_palettes`, while the fills folder is created
    // by hand and then entered in the settings.
    void SetUp() override
    {
        FreshUserSettings::SetUp();
        ASSERT_TRUE(OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"),
                                                                QStringLiteral("PalettesDir"), m_palettes, true));
        for (const char* name : {"Spring", "autumn", "Blues.txt"})
            Touch(m_palettes + QLatin1Char('/') + QLatin1String(name));
        const QString fills = OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/Fills");
        ASSERT_TRUE(QDir().mkpath(fills));
        ASSERT_TRUE(User().Set(QStringLiteral("Directories"), QStringLiteral("FillsDir"), fills));
    }

    QString m_palettes;
};

// Of the three files only two count, because Blues.txt has an extension. The order is
// case-sensitive: the capital S of Spring sorts before the small a of autumn.
TEST_F(AppFillTablesTest, PalettesAreTheFilesWithoutExtensionSortedByName)
{
    AppFillTables tables;
    ASSERT_EQ(tables.GetTableCount(), 2u);
    EXPECT_EQ(tables.GetTable(0)->GetName(), QStringLiteral("Spring"));
    EXPECT_EQ(tables.GetTable(1)->GetName(), QStringLiteral("autumn"));
    EXPECT_EQ(tables.GetTable(0)->GetDirectoryKey(), QStringLiteral("PalettesDir"));
    EXPECT_FALSE(tables.GetTable(0)->IsLoaded()) << "nothing is read until it is used";
    EXPECT_EQ(tables.GetTable(2), nullptr);
    // Converted to an unsigned type, -1 becomes the largest index there is, so this checks the
    // upper bound at its extreme.
    EXPECT_EQ(tables.GetTable(std::size_t(-1)), nullptr);

    EXPECT_EQ(tables.IndexOf(QStringLiteral("autumn")), 1);
    // Names are matched with their case, and -1 stands for not found.
    EXPECT_EQ(tables.IndexOf(QStringLiteral("spring")), -1);

    // Aardvark would sort first but gets index 2, after Spring at 0 and autumn at 1, so the
    // indexes of existing palettes do not shift. The table is given no directory here; adding it
    // supplies the palettes one.
    auto added = std::make_unique<CFillTable>();
    added->SetTableName(QStringLiteral("Aardvark"), true);
    tables.AddTable(std::move(added));
    EXPECT_EQ(tables.IndexOf(QStringLiteral("Aardvark")), 2) << "an added palette goes to the end";
    EXPECT_EQ(tables.GetTable(2)->GetDirectoryKey(), QStringLiteral("PalettesDir"));

    // The failure counter runs on through the whole process, so only its growth means something. A
    // null table must raise it by one and leave the three palettes as they are.
    const long failures = OCAssertFailureCount();
    tables.AddTable(nullptr);
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    EXPECT_EQ(tables.GetTableCount(), 3u);
}

// The lookup key is the file name, not the name shown to the user, and its case matters. The two
// cannot be derived from each other: FractalFills is shown as Plasma.
TEST_F(AppFillTablesTest, GradientGalleriesAreFoundByFileName)
{
    AppFillTables tables;
    struct Case { const char* fileName; const char* name; };
    const Case kCases[] = {
        {"LinearFills", "Linear"},         {"RadialFills", "Radial"},           {"EllipseFills", "Elliptical"},
        {"SquareFills", "Square"},         {"FourColourFills", "Four Colour"},  {"ThreeColourFills", "Three Colour"},
        {"ConicalFills", "Conical"},       {"FractalFills", "Plasma"},          {"MeshFills", "Mesh"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fileName);
        const CFillTable* table = tables.FindGradientTable(QString::fromLatin1(c.fileName));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(table->GetDirectoryKey(), QStringLiteral("FillsDir"));
    }
    EXPECT_EQ(tables.FindGradientTable(QStringLiteral("Linear")), nullptr);
    EXPECT_EQ(tables.FindGradientTable(QStringLiteral("linearfills")), nullptr);
}

TEST_F(AppFillTablesTest, PalettesAreSavedWithTheFillsSettingsWhileTheyExist)
{
    CPreferences* prefs = CPreferences::Instance();
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
        prefs->SetSaveCategory(category, category == kSaveFills);
    {
        // The save has to happen inside this block, while the palettes are alive to take part in
        // it. Leaving the block destroys them, which sets up the second save below.
        AppFillTables tables;
        tables.GetTable(0)->AddFill(std::make_unique<CFillSolid>(RGB(0, 128, 0), QString()), QStringLiteral("Leaf"));
        prefs->SaveSettings();
    }
    // A separate table with the same name and directory reads the file back. The directory has to
    // be set before `GetCount`, the first call that needs the content.
    CFillTable reread(QStringLiteral("Spring"));
    reread.SetDirectoryKey(QStringLiteral("PalettesDir"));
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetFillName(0), QStringLiteral("Leaf"));

    // The palettes are gone: saving again must not reach them.
    prefs->SaveSettings();
    prefs->SetSaveCategory(kSaveFills, false);
}

// A palette file that cannot be read counts as empty, yet saving must not replace it, even after
// the user has added a fill to the palette.
TEST_F(AppFillTablesTest, UnreadablePaletteIsEmptyAndItsFileSurvivesSaving)
{
    QByteArray transparencies;
    {
        CTransTable other(QStringLiteral("Other"));
        // Using the table for the first time gives it its twelve presets. No save is requested
        // here, yet the file is already in the fills folder for the next lines to read.
        ASSERT_EQ(other.GetCount(), 12);
        QFile file(OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/Fills/Other"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        transparencies = file.readAll();
    }
    struct Case { const char* what; QByteArray bytes; };
    // The first case is cut to a third of its length and the second is plain text. The third is a
    // complete, well-formed table, but of transparencies instead of fills, so a reader that checks
    // only the format would let it through.
    const Case kCases[] = {
        {"truncated", transparencies.left(transparencies.size() / 3)},
        {"text", QByteArray("GIMP Palette\nName: Spring\n0 0 0 Black\n")},
        {"a transparency table", transparencies},
    };
    CPreferences* prefs = CPreferences::Instance();
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
        prefs->SetSaveCategory(category, category == kSaveFills);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString path = m_palettes + QStringLiteral("/Spring");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        // New tables for each case, so that the bytes just written are read and not the content
        // left from the case before.
        AppFillTables tables;
        EXPECT_EQ(tables.GetTable(0)->GetCount(), 0);
        // The added fill gives the save something to write. Without it the file could survive
        // merely because nothing had changed.
        tables.GetTable(0)->AddFill(std::make_unique<CFillSolid>(RGB(0, 0, 0), QString()), QStringLiteral("Black"));
        prefs->SaveSettings();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes) << "the user's palette stays byte for byte";
    }
    prefs->SetSaveCategory(kSaveFills, false);
}

// Repeated calls return the same table until it is released. Releasing twice in a row is allowed,
// and the next request creates the table again.
TEST_F(AppFillTablesTest, WizardFillTableLivesUntilReleased)
{
    AppFillTables tables;
    CFillTable* wizard = tables.GetWizardFillTable();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->GetFileName().Get(), QStringLiteral("WizardFills"));
    EXPECT_EQ(tables.GetWizardFillTable(), wizard);
    tables.ReleaseWizardFillTable();
    tables.ReleaseWizardFillTable();
    // Checked only for null: the new table may well be placed at the address of the old one, so
    // comparing the two pointers would prove nothing.
    EXPECT_NE(tables.GetWizardFillTable(), nullptr);
}

TEST_F(AppFillTablesTest, WizardTransparenciesHaveOneMorePreset)
{
    CTransTable* wizard = GetWizardTransTable();
    CTransTable* standard = GetDefaultTransTable();
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(GetWizardTransTable(), wizard);
    EXPECT_EQ(wizard->GetFileName().Get(), QStringLiteral("WizardTrans"));
    EXPECT_EQ(standard->GetFileName().Get(), QStringLiteral("DefaultTrans"));
    EXPECT_EQ(wizard->GetDefaultCount(), standard->GetDefaultCount() + 1);
    // The assignment replaces this table's content and takes over the wizard's presets, so the
    // reset can be tried without touching the shared wizard table. It yields the twelve standard
    // presets plus one, and the extra one sits last, at index 12.
    CTransTable fresh(QStringLiteral("unused"));
    fresh = *wizard;
    fresh.ResetToDefaults();
    ASSERT_EQ(fresh.GetCount(), 13);
    EXPECT_EQ(fresh.GetFillName(12), QStringLiteral("50%"));
}

// What the user adds to either transparency gallery is still there at the next start.
TEST_F(AppFillTablesTest, TransparencyGalleriesAreSavedWithTheTransparencySettings)
{
    constexpr int kSaveTransparency = 5;
    CPreferences* prefs = CPreferences::Instance();
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
        prefs->SetSaveCategory(category, category == kSaveTransparency);
    for (CTransTable* gallery : {GetDefaultTransTable(), GetWizardTransTable()}) {
        SCOPED_TRACE(gallery->GetFileName().Get().toStdString());
        // The count before adding is also the index the new entry gets, which is used both to
        // check it and to remove it.
        const int count = gallery->GetCount();
        gallery->AddFill(std::make_unique<OrvexGDI::CTransparencyFlat>(77), QStringLiteral("Mist"));
        prefs->SaveSettings();
        CTransTable reread(gallery->GetFileName().Get());
        ASSERT_EQ(reread.GetCount(), count + 1);
        EXPECT_EQ(reread.GetFillName(count), QStringLiteral("Mist"));
        // The gallery is shared and outlives this test, so the added entry is taken out again.
        gallery->RemoveFill(count);
    }
    prefs->SetSaveCategory(kSaveTransparency, false);
}

// "Add to Palette" asks through the chooser the interface installs; without one, through the message responder.
TEST(AddColourToPalette, TheChoosersAnswerIsAddedUnderItsName)
{
    struct Asked {
        QString name;
        bool linked = false;
    } asked;
    // Setting a chooser returns the one it replaces. The lambda refers to the local `asked`, so it
    // must be replaced before this test ends.
    const AppFillTables::ColourChooser previous = AppFillTables::SetColourChooser(
        [&asked](const CColour& colour, bool linked) -> std::optional<AppFillTables::ChosenColour> {
            // Noted before the decision to cancel, so a cancelled request can still be seen to
            // have arrived with its arguments.
            asked = {colour.GetName(), linked};
            if (linked)
                return std::nullopt;   // the user cancels
            return AppFillTables::ChosenColour{std::make_unique<CRGBColour>(RGB(1, 2, 3)), QStringLiteral("Dusk")};
        });
    CFillTable palette;
    const CRGBColour teal(RGB(0, 128, 128), QStringLiteral("Teal"));

    // The palette takes both colour and name from the answer: Teal goes in, and RGB 1, 2, 3 called
    // Dusk is stored.
    AppFillTables::AddColourToPalette(&palette, teal, false);
    EXPECT_EQ(asked.name, QStringLiteral("Teal"));
    EXPECT_FALSE(asked.linked);
    ASSERT_EQ(palette.GetCount(), 1);
    EXPECT_EQ(palette.GetFillName(0), QStringLiteral("Dusk"));
    const auto* solid = dynamic_cast<const CFillSolid*>(palette.GetFill(0));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->GetColour().GetRGB(), RGB(1, 2, 3));

    AppFillTables::AddColourToPalette(&palette, teal, true);
    EXPECT_TRUE(asked.linked);
    EXPECT_EQ(palette.GetCount(), 1) << "a cancelled choice adds nothing";
    AppFillTables::SetColourChooser(previous);
}

TEST(AddColourToPalette, WithoutAChooserTheResponderAnswersAndOkAddsTheColourAsItIs)
{
    // An empty chooser counts as none, which sends the question to the message responder.
    const AppFillTables::ColourChooser previous = AppFillTables::SetColourChooser({});
    CFillTable palette;
    const CRGBColour teal(RGB(0, 128, 128), QStringLiteral("Teal"));
    {
        // The answers are used in order: the first call is cancelled and leaves the palette empty,
        // the second is confirmed and adds Teal unchanged. Each call asks anew, which makes two
        // recorded questions.
        OCScopedResponder responder{IDCANCEL, IDOK};
        AppFillTables::AddColourToPalette(&palette, teal, false);
        EXPECT_EQ(palette.GetCount(), 0);
        AppFillTables::AddColourToPalette(&palette, teal, false);
        ASSERT_EQ(responder->Asked().size(), 2u);
        EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("dialog"));
        EXPECT_EQ(responder->Asked()[0].id, 4556);
    }
    ASSERT_EQ(palette.GetCount(), 1);
    EXPECT_EQ(palette.GetFillName(0), QStringLiteral("Teal"));
    const auto* solid = dynamic_cast<const CFillSolid*>(palette.GetFill(0));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->GetColour().GetRGB(), RGB(0, 128, 128));
    AppFillTables::SetColourChooser(previous);
}

/*
 * Pins how typed values are kept in INI files, how several writes are grouped into one, and which
 * file stands behind each kind of store. Tests of a single store mostly write through one object
 * and then read the raw bytes or open a second object on the same path, which shows what reached
 * the disk rather than what the first object remembers. Keys nest with a backslash or a slash
 * between their parts. The AppRegistry tests work on one shared instance, so each calls Init with
 * its own product name before asking for stores.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

#include <memory>

namespace {

// Each test has its own temporary folder, and settings.ini is not there until the test writes it.
class RegistryFile : public ::testing::Test {
protected:
    QString path() const { return m_dir.path() + QStringLiteral("/settings.ini"); }
    // Every call makes a separate store on the same path, owned by the caller. Tests open a second
    // one beside the first to see what has been saved.
    std::unique_ptr<OCRegistry> open(bool readOnly = false) const
    {
        return std::make_unique<OCRegistry>(path(), readOnly);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RegistryFile, EveryKindOfValueReadsBackFromDisk)
{
    // The length is given because the data holds a zero byte, where a constructor without a length
    // would stop. The 15 bytes are the 14 characters written here and the zero that ends the
    // literal, so a zero at the end is covered as well.
    const QByteArray binary("PK\x03\x04\x00\xff\x80 binary", 15);
    {
        // The store is destroyed at the end of this block, so the reads below come from the file.
        auto reg = open();
        EXPECT_TRUE(reg->Set("Preferences", "Screen", QStringLiteral("Écran, deux")));
        // In the INI files of QSettings a leading @ marks an encoded value, so plain text that
        // begins with one has to be kept apart from those.
        EXPECT_TRUE(reg->Set("Preferences", "Literal", "@not a variant"));
        EXPECT_TRUE(reg->Set("Preferences", "Blend Steps", -6));
        EXPECT_TRUE(reg->Set("Preferences", "GuidesColour", 0xFFFFFFFFu));
        EXPECT_TRUE(reg->Set("Preferences", "Show Guides", true));
        EXPECT_TRUE(reg->Set("Preferences", "Lock Guides", false));
        // A value name may hold backslashes, slashes and percent signs without being split into
        // sub-keys. Only the key name is split.
        EXPECT_TRUE(reg->Set("Preferences\\Map", "C:\\Styles/50% off", binary));
    }
    const auto reg = open();
    QString text;
    ASSERT_TRUE(reg->Get("Preferences", "Screen", text));
    EXPECT_EQ(text, QStringLiteral("Écran, deux"));
    ASSERT_TRUE(reg->Get("Preferences", "Literal", text));
    EXPECT_EQ(text, QStringLiteral("@not a variant"));
    EXPECT_EQ(reg->GetInt("Preferences", "Blend Steps", 0), -6);
    // All 32 bits are set, which reads as -1 when taken as a signed int.
    EXPECT_EQ(reg->GetInt("Preferences", "GuidesColour", 0), -1);
    EXPECT_TRUE(reg->GetBool("Preferences", "Show Guides", false));
    EXPECT_FALSE(reg->GetBool("Preferences", "Lock Guides", true));
    QByteArray bytes;
    // Written under "Preferences\Map" and read with a slash: both separators name the same key.
    ASSERT_TRUE(reg->Get("Preferences/Map", "C:\\Styles/50% off", bytes));
    EXPECT_EQ(bytes, binary);
    QStringList names;
    ASSERT_TRUE(reg->GetValueNameList("Preferences\\Map", names));
    EXPECT_EQ(names, QStringList{QStringLiteral("C:\\Styles/50% off")});
}

TEST_F(RegistryFile, ConversionsBetweenKinds)
{
    // The text is written by hand, so the conversions are tried on values that did not come from
    // Set.
    WriteAll(path(), "[Values]\n"
                     "twelve=12\n"
                     "padded= 12 \n"
                     "negative=-5\n"
                     "word=abc\n"
                     "empty=\n"
                     "mixed=12abc\n"
                     "unsigned=4294967295\n"
                     "toobig=99999999999\n"
                     "yes=true\n"
                     "no=False\n"
                     "zero=0\n"
                     "list=a, b\n");
    const auto reg = open();
    struct Case { const char* name; int asInt; int asBool; };   // asBool: 0, 1 or 7 for the default
    // "padded" shows that spaces around a number do not matter, and "mixed" that digits followed
    // by letters are no number. 4294967295 fits 32 bits and wraps to -1, while 99999999999 does
    // not fit: as an int it gives the default 77, yet as a bool it is true. The words true and
    // False count for GetBool, in either letter case, but not for GetInt.
    const Case kCases[] = {
        {"twelve", 12, 1}, {"padded", 12, 1}, {"negative", -5, 1}, {"word", 77, 7}, {"empty", 77, 7},
        {"mixed", 77, 7}, {"unsigned", -1, 1}, {"toobig", 77, 1}, {"yes", 77, 1}, {"no", 77, 0},
        {"zero", 0, 0}, {"missing", 77, 7}, {"list", 77, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reg->GetInt("Values", c.name, 77), c.asInt);
        // A row with 7 makes both of these false, which stands for "the default comes back".
        const bool expectedTrue = c.asBool == 1;
        const bool expectedFalse = c.asBool == 0;
        // Each value is read with both defaults. For "word" (7) the results are true, then false,
        // so the default comes through. For "twelve" (1) both are true and for "no" (0) both are
        // false, whatever the default.
        EXPECT_EQ(reg->GetBool("Values", c.name, true), expectedTrue || !expectedFalse);
        EXPECT_EQ(reg->GetBool("Values", c.name, false), expectedTrue);
    }
    QString text;
    ASSERT_TRUE(reg->Get("Values", "list", text));
    // QSettings takes an unquoted comma in an INI value as a separator between list items. The
    // store has to give back one text with the comma in it.
    EXPECT_EQ(text, QStringLiteral("a, b"));
    QByteArray bytes;
    ASSERT_TRUE(reg->Get("Values", "twelve", bytes));
    // Asking for bytes gives the characters of the stored text, not a binary form of the number.
    EXPECT_EQ(bytes, QByteArray("12"));
    EXPECT_FALSE(reg->Get("Values", "missing", text));
    EXPECT_EQ(text, QStringLiteral("a, b")) << "a missing value leaves the output alone";
}

TEST_F(RegistryFile, NamesAreCaseSensitiveAndEmptyNamesAreRefused)
{
    auto reg = open();
    ASSERT_TRUE(reg->Set("Preferences", "Theme", 3));
    EXPECT_EQ(reg->GetInt("preferences", "Theme", -1), -1);
    EXPECT_EQ(reg->GetInt("Preferences", "theme", -1), -1);
    // A value needs a name. The empty string is accepted only as a key, where it means the top
    // level.
    EXPECT_FALSE(reg->Set("Preferences", "", 1));
    QStringList names;
    // The top level can be listed even though it has no values, so the call succeeds with an empty
    // list. For a key that does not exist it returns false.
    ASSERT_TRUE(reg->GetValueNameList("", names));
    EXPECT_TRUE(names.isEmpty()) << "nothing was written at the top";
}

TEST_F(RegistryFile, DeleteKeyTakesItsSubKeysAndNothingElse)
{
    auto reg = open();
    // This value shares its name with the key deleted below. Values and keys are separate, so it
    // has to survive.
    ASSERT_TRUE(reg->Set("Preferences", "Map", "a value named like the key"));
    ASSERT_TRUE(reg->Set("Preferences", "Show Guides", true));
    ASSERT_TRUE(reg->Set("Preferences\\Map", "List Preset Bullet 1", QByteArray("x")));
    ASSERT_TRUE(reg->Set("Preferences\\Map\\Deeper", "Inner", 1));
    // "Mapping" begins with "Map", so deleting by a bare prefix, without the separator after it,
    // would take this key too.
    ASSERT_TRUE(reg->Set("Preferences\\Mapping", "Other", 2));

    EXPECT_TRUE(reg->DeleteKey("Preferences\\Map"));
    // The empty key stands for the top level, and deleting it is refused, so the whole store
    // cannot be emptied this way.
    EXPECT_FALSE(reg->DeleteKey(""));

    // The first store is still open, so this shows that the deletion reached the file without
    // waiting for that store to close.
    const auto reread = open();
    QStringList keys;
    ASSERT_TRUE(reread->GetKeyList("Preferences", keys));
    // The value named "Map" is still there, but it must not be listed as a key.
    EXPECT_EQ(keys, QStringList{QStringLiteral("Mapping")});
    EXPECT_EQ(reread->GetInt("Preferences\\Map\\Deeper", "Inner", -1), -1);
    QString text;
    EXPECT_TRUE(reread->Get("Preferences", "Map", text));
    EXPECT_TRUE(reread->GetBool("Preferences", "Show Guides", false));
    QStringList names;
    EXPECT_FALSE(reread->GetValueNameList("Preferences\\Map", names)) << "the key is gone";
}

TEST_F(RegistryFile, ListsFollowTheOrderOfTheFile)
{
    // Sub-keys are spelled in two ways here: inside value names, as in Startup\Second, and as a
    // section of their own, as in Samples\Archive. [%General] is how QSettings writes a key that
    // is really called General, since a plain [General] holds the values of the top level. %20
    // stands for a space.
    WriteAll(path(), "[Samples]\n"
                     "Zebra=1\n"
                     "Apple=2\n"
                     "Mango=3\n"
                     "Startup\\Second=b\n"
                     "Startup\\First=a\n"
                     "[Borders]\n"
                     "Wavy=1\n"
                     "[Samples\\Archive]\n"
                     "Old=1\n"
                     "[%General]\n"
                     "Shown%20Name=1\n");
    const auto reg = open(true);
    QStringList names;
    ASSERT_TRUE(reg->GetValueNameList("Samples", names));
    // The order is that of the file, not the alphabet. The two Startup entries are missing because
    // they belong to the sub-key.
    EXPECT_EQ(names, (QStringList{"Zebra", "Apple", "Mango"}));
    ASSERT_TRUE(reg->GetValueNameList("Samples\\Startup", names));
    EXPECT_EQ(names, (QStringList{"Second", "First"}));
    QStringList keys;
    ASSERT_TRUE(reg->GetKeyList("", keys));
    // Samples appears once although two sections contribute to it, at the place where it was first
    // seen.
    EXPECT_EQ(keys, (QStringList{"Samples", "Borders", "General"}));
    ASSERT_TRUE(reg->GetKeyList("Samples", keys));
    // Startup is known only from value names and Archive only from a section header, yet both
    // count as sub-keys.
    EXPECT_EQ(keys, (QStringList{"Startup", "Archive"}));
    ASSERT_TRUE(reg->GetValueNameList("General", names));
    EXPECT_EQ(names, QStringList{"Shown Name"});
    EXPECT_FALSE(reg->GetKeyList("Nowhere", keys));
}

TEST_F(RegistryFile, ReadOnlyStoreRefusesEveryWrite)
{
    WriteAll(path(), "[Directories]\nSettingsDir=/opt/mivora/Settings\n");
    // Kept to compare byte for byte at the end, so that even a rewrite with the same values in
    // another layout would be noticed.
    const QByteArray before = ReadAll(path());
    auto reg = open(true);
    // Set has a separate form for text, numbers, flags and bytes, and each of them has to refuse
    // on its own.
    EXPECT_FALSE(reg->Set("Directories", "SettingsDir", "elsewhere"));
    EXPECT_FALSE(reg->Set("Directories", "Count", 3));
    EXPECT_FALSE(reg->Set("Directories", "Flag", true));
    EXPECT_FALSE(reg->Set("Directories", "Blob", QByteArray("x")));
    EXPECT_FALSE(reg->DeleteKey("Directories"));
    QString text;
    ASSERT_TRUE(reg->Get("Directories", "SettingsDir", text));
    EXPECT_EQ(text, QStringLiteral("/opt/mivora/Settings"));
    EXPECT_EQ(ReadAll(path()), before);
}

TEST_F(RegistryFile, AnUnreadableFileGivesDefaultsAndIsNeverRewritten)
{
    struct Case { const char* what; QByteArray bytes; };
    // Each text contains a line Theme=3 that could be picked out, but the file counts as
    // unreadable as a whole, so the reads below expect the default 0. The binary case gives its
    // length, 25, because it contains a zero byte.
    const Case kCases[] = {
        {"an unclosed section", QByteArray("[Preferences\nTheme=3\n")},
        {"binary bytes", QByteArray("[Preferences]\nTheme=3\n\x00\x01\x02", 25)},
        {"not UTF-8", QByteArray("[Preferences]\nTheme=3\nName=\xff\xfe\n")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteAll(path(), c.bytes);
        auto reg = open();
        EXPECT_TRUE(reg->IsUnreadable());
        EXPECT_EQ(reg->GetInt("Preferences", "Theme", 0), 0);
        EXPECT_FALSE(reg->Set("Preferences", "Theme", 4));
        EXPECT_FALSE(reg->Set("Preferences", "Screen", "x"));
        EXPECT_FALSE(reg->DeleteKey("Preferences"));
        // The store is destroyed before the comparison, so a write made while closing would be
        // caught too.
        reg.reset();
        EXPECT_EQ(ReadAll(path()), c.bytes);
    }
}

TEST_F(RegistryFile, ARepairedFileIsUsedAgain)
{
    // The section header lacks its closing bracket, which makes the whole file unreadable.
    WriteAll(path(), "[Preferences\nTheme=3\n");
    auto reg = open();
    ASSERT_FALSE(reg->Set("Preferences", "Theme", 4));
    // The file is replaced behind the back of the open store. The same object has to notice this
    // on its next read, without being opened again.
    WriteAll(path(), "[Preferences]\nTheme=3\nIconSize=2\n");
    EXPECT_EQ(reg->GetInt("Preferences", "Theme", 0), 3);
    EXPECT_TRUE(reg->Set("Preferences", "Theme", 4));
    // IconSize exists only in the repaired text. Finding it after the write shows that the store
    // took in the new contents first, rather than saving just the value it was given.
    EXPECT_EQ(open()->GetInt("Preferences", "IconSize", 0), 2);
}

TEST_F(RegistryFile, AFailedWriteReportsFalseAndKeepsNothing)
{
    // A file where the folder should be: the settings folder cannot be made, not even by root.
    WriteAll(m_dir.path() + QStringLiteral("/blocked"), "file");
    OCRegistry reg(m_dir.path() + QStringLiteral("/blocked/settings.ini"), false);
    EXPECT_FALSE(reg.Set("Preferences", "Theme", 4));
    // A value that could not be saved must not linger in memory either, so the read gives the
    // default.
    EXPECT_EQ(reg.GetInt("Preferences", "Theme", 0), 0);
}

TEST_F(RegistryFile, TheSameValueAgainLeavesTheFileAlone)
{
    auto reg = open();
    ASSERT_TRUE(reg->Set("Preferences", "Screen", QStringLiteral("wide")));
    // The inode number identifies the file itself. Saving by putting a new file in place of the
    // old one changes it even when the contents are equal, which a comparison of bytes would miss.
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &first), 0);
    EXPECT_TRUE(reg->Set("Preferences", "Screen", QStringLiteral("wide")));
    struct stat again {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino) << "a rewrite replaces the file";
    // A changed value is written as before.
    EXPECT_TRUE(reg->Set("Preferences", "Screen", QStringLiteral("narrow")));
    QString text;
    ASSERT_TRUE(open()->Get("Preferences", "Screen", text));
    EXPECT_EQ(text, QStringLiteral("narrow"));
}

TEST_F(RegistryFile, ABatchWritesTheFileOnceAtItsEnd)
{
    auto reg = open();
    ASSERT_TRUE(reg->Set("Preferences", "Theme", 1));
    ASSERT_TRUE(reg->Set("Preferences\\Map", "Old", 1));
    // Theme=1 and the value Old are on disk at this point. The batches below must leave these
    // bytes untouched until the outer one commits.
    const QByteArray before = ReadAll(path());
    {
        OCRegistryBatch outer(reg.get());
        {
            // Batches nest. Committing the inner one succeeds but writes nothing, because the
            // outer one is still open.
            OCRegistryBatch inner(reg.get());
            EXPECT_TRUE(reg->Set("Preferences", "Theme", 4));
            EXPECT_TRUE(reg->DeleteKey("Preferences\\Map"));
            // The key is deleted and then filled again within one batch. The steps take effect in
            // that order, so Old is gone and New stays.
            EXPECT_TRUE(reg->Set("Preferences\\Map", "New", QByteArray("x")));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(reg->GetInt("Preferences", "Theme", 0), 4) << "staged values read back";
        EXPECT_EQ(ReadAll(path()), before) << "nothing written before the outer batch ends";
        EXPECT_TRUE(outer.Commit());
    }
    const auto reread = open();
    EXPECT_EQ(reread->GetInt("Preferences", "Theme", 0), 4);
    QStringList names;
    // Proves that the staged deletion was saved along with the values, and not just the later Set.
    ASSERT_TRUE(reread->GetValueNameList("Preferences\\Map", names));
    EXPECT_EQ(names, QStringList{QStringLiteral("New")});
}

TEST_F(RegistryFile, AFailedBatchKeepsNothing)
{
    // A plain file stands where the settings folder would have to be, so nothing can be saved
    // below it.
    WriteAll(m_dir.path() + QStringLiteral("/blocked"), "file");
    OCRegistry reg(m_dir.path() + QStringLiteral("/blocked/settings.ini"), false);
    OCRegistryBatch batch(&reg);
    // The results of these two calls are left unchecked, since inside a batch the write happens
    // later and its failure shows in Commit.
    reg.Set("Preferences", "Theme", 4);
    reg.Set("Preferences", "IconSize", 2);
    EXPECT_FALSE(batch.Commit());
    // Both staged values are dropped when the commit fails, so the store does not go on showing
    // settings that were not saved.
    EXPECT_EQ(reg.GetInt("Preferences", "Theme", 0), 0);
    EXPECT_EQ(reg.GetInt("Preferences", "IconSize", 0), 0);
}

TEST(AppRegistry, KindsAndTheirFiles)
{
    QTemporaryDir install;
    // The read-only stores take their contents from these two files in the installation folder:
    // kind 2 from install.ini and kind 5 from common.ini.
    WriteAll(install.path() + QStringLiteral("/install.ini"), "[Directories]\nPalettesDir=/usr/share/x/Palettes\n");
    WriteAll(install.path() + QStringLiteral("/common.ini"), "[Mivora\\Bravanes]\nPack=1\n");
    OCAppRegistry* app = OCAppRegistry::Instance();
    // The installation folder is set before Init, in the same order as the other tests that use
    // one.
    app->SetInstallFolder(install.path());
    app->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("RegistryKinds"), QStringLiteral("1.0"),
              QStringLiteral("Misc"));

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_NE(app->GetRegistry(0), nullptr);
    ASSERT_NE(app->GetRegistry(4), nullptr);
    // Kind 0 has a folder for each product, while kind 4 is one file beside those folders, named
    // after the second argument of Init.
    EXPECT_EQ(app->GetRegistry(0)->GetFilePath(), config + QStringLiteral("/Mivora/RegistryKinds/settings.ini"));
    EXPECT_EQ(app->GetRegistry(4)->GetFilePath(), config + QStringLiteral("/Mivora/Common.ini"));
    // The first value written creates the file, and its folder if that is missing.
    EXPECT_TRUE(app->GetRegistry(0)->Set("Preferences", "Theme", 2));
    EXPECT_TRUE(QFile::exists(config + QStringLiteral("/Mivora/RegistryKinds/settings.ini")));

    for (const int kind : {2, 5}) {
        SCOPED_TRACE(kind);
        OCRegistry* reg = app->GetRegistry(kind);
        ASSERT_NE(reg, nullptr);
        EXPECT_TRUE(reg->IsReadOnly());
        EXPECT_FALSE(reg->Set("Directories", "PalettesDir", "mine"));
    }
    EXPECT_EQ(app->GetRegistry(5)->GetInt("Mivora\\Bravanes", "Pack", 0), 1);
    QString palettes;
    EXPECT_TRUE(app->GetRegistry(2)->Get("Directories", "PalettesDir", palettes));
    EXPECT_EQ(palettes, QStringLiteral("/usr/share/x/Palettes"));
    // Numbers without a store give a null pointer, both in the gaps between the kinds and outside
    // their range.
    for (const int kind : {-1, 1, 3, 6, 8})
        EXPECT_EQ(app->GetRegistry(kind), nullptr) << kind;
    EXPECT_TRUE(OCResetUserRegistry());
    EXPECT_TRUE(OCResetOldUserRegistry());
}

// The user's settings keep one name across versions: a first start under it takes the newest settings an earlier
// version left under its number, once, and leaves that file as it was; a later version's file is not taken.
TEST(AppRegistry, TheUsersSettingsKeepOneNameAndTakeAnEarlierVersionsOnce)
{
    struct Case {
        const char* name;
        QStringList numberedFiles;   // each holds its own number as [Preferences] From
        bool settingsThere;          // the one name already holds From=mine
        const char* running;
        const char* expected;        // From as the store reads it; empty: nothing
    };
    // The parts of a version compare as numbers: 0.10 is newer than 0.9, although as text it would
    // sort before it. A file with the running version's own number is taken too, one with a higher
    // number is passed over, and a settings.ini that already exists wins over them all.
    const Case kCases[] = {
        {"nothing earlier", {}, false, "0.3", ""},
        {"one earlier", {"0.1"}, false, "0.3", "0.1"},
        {"the newest earlier", {"0.1", "0.2"}, false, "0.3", "0.2"},
        {"numbers, not letters, order", {"0.9", "0.10"}, false, "0.11", "0.10"},
        {"the same version", {"0.2", "0.3"}, false, "0.3", "0.3"},
        {"not a later version", {"0.2", "1.0"}, false, "0.3", "0.2"},
        {"only a later version", {"1.0"}, false, "0.3", ""},
        {"already under the one name", {"0.2"}, true, "0.3", "mine"},
    };
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    OCAppRegistry* app = OCAppRegistry::Instance();
    int run = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString product = QStringLiteral("ReadForward%1").arg(++run);
        const QString folder = config + QStringLiteral("/Mivora/") + product;
        // Product names repeat from one run of the tests to the next. A settings.ini left by the
        // last run would look like the user's own and hide the numbered files.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        // Each file holds its own number, so the value of From tells which one was taken.
        for (const QString& number : c.numberedFiles)
            WriteAll(folder + QLatin1Char('/') + number + QStringLiteral(".ini"),
                     QStringLiteral("[Preferences]\nFrom=%1\n").arg(number).toUtf8());
        if (c.settingsThere)
            WriteAll(folder + QStringLiteral("/settings.ini"), "[Preferences]\nFrom=mine\n");

        app->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), product, QString::fromLatin1(c.running),
                  QStringLiteral("Misc"));
        OCRegistry* settings = app->GetRegistry(OCAppRegistry::kUserSettings);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->GetFilePath(), folder + QStringLiteral("/settings.ini"));
        QString from;
        // The result is not checked because two rows expect nothing to be found. Then from keeps
        // its initial empty text, which matches the expected one.
        settings->Get(QStringLiteral("Preferences"), QStringLiteral("From"), from);
        EXPECT_EQ(from, QString::fromLatin1(c.expected));
        // No partly written copy may be left beside the finished file.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/settings.ini.part")));

        // Changed and opened again, the settings stay the user's: the earlier file is not read a second time, and
        // it keeps what it held.
        ASSERT_TRUE(settings->Set(QStringLiteral("Preferences"), QStringLiteral("From"), QStringLiteral("changed")));
        // The same names and version again, as at a second start of the program.
        app->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), product, QString::fromLatin1(c.running),
                  QStringLiteral("Misc"));
        from.clear();
        OCRegistry* reopened = app->GetRegistry(OCAppRegistry::kUserSettings);
        reopened->Get(QStringLiteral("Preferences"), QStringLiteral("From"), from);
        EXPECT_EQ(from, QStringLiteral("changed"));
        for (const QString& number : c.numberedFiles) {
            // Opened read-only, so that looking at the earlier file cannot change it.
            OCRegistry earlier(folder + QLatin1Char('/') + number + QStringLiteral(".ini"), true);
            QString kept;
            earlier.Get(QStringLiteral("Preferences"), QStringLiteral("From"), kept);
            EXPECT_EQ(kept, number) << "the earlier version's own file is left alone";
        }
    }
}

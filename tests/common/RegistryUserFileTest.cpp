/*
 * Covers how a user's own folders and copies of installed files are found, made and remembered. A
 * folder is asked for by registry key and value: the user's setting is tried first, then the one
 * from install.ini, then a built-in name, and the last two lead to a folder below the user folder.
 * SetUp has to prepare the registry before the user files, since the folder lookups read from it.
 * The tests then compare the returned paths, what is on disk and what the user settings hold.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// An installation in a temporary folder and fresh user settings and data for every test.
class UserFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that it goes on counting across the fixture objects and each test gets its
        // own product name and settings.
        static int run = 0;
        // Written before SetInstallFolder and Init, so the file is in place when the stores are
        // set up. "Climbing" ends in "..", which cannot serve as a folder name.
        WriteAll(m_install.path() + QStringLiteral("/install.ini"),
                 "[Directories]\n"
                 "PalettesDir=C:\\\\Program Files\\\\Mivora\\\\Palettes\\\\\n"   // INI doubles "\\"
                 "Stencils=Stencils\n"
                 "Climbing=/opt/..\n");
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("UserFiles%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // Clears what an earlier run left behind. It comes last because the user folder is known
        // only after Init. The deletion takes everything below that folder, so it must not point
        // at anything worth keeping.
        QDir(files().GetUserFolder()).removeRecursively();
    }

    static OCAppUserFile& files() { return *OCAppUserFile::Instance(); }
    static OCRegistry& user() { return *OCAppRegistry::Instance()->GetRegistry(0); }
    // Builds the expected path only and creates nothing.
    QString inUser(const QString& relative) const { return files().GetUserFolder() + QLatin1Char('/') + relative; }

    QTemporaryDir m_install;
};

} // namespace

TEST_F(UserFiles, FolderFromTheInstallationIsMadeUnderTheUserFolderAndRemembered)
{
    QString folder;
    // Only the last part of the installed path is used: "C:\Program Files\Mivora\Palettes\" gives
    // "Palettes", in spite of the backslashes and the one at the end.
    ASSERT_TRUE(files().GetUserRegFolder("Directories", "PalettesDir", folder, true, false));
    EXPECT_EQ(folder, inUser(QStringLiteral("Palettes")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QString remembered;
    // The result is saved in the user's settings, where the next lookup tries first.
    ASSERT_TRUE(user().Get("Directories", "PalettesDir", remembered));
    EXPECT_EQ(remembered, folder);
}

TEST_F(UserFiles, TheUsersOwnExistingFolderWins)
{
    // This folder lies outside the user folder. An existing folder of the user's choice is
    // returned unchanged.
    QTemporaryDir own;
    ASSERT_TRUE(user().Set("Directories", "PalettesDir", own.path()));
    QString folder;
    ASSERT_TRUE(files().GetUserRegFolder("Directories", "PalettesDir", folder, true, false));
    EXPECT_EQ(folder, own.path());

    ASSERT_TRUE(user().Set("Directories", "PalettesDir", own.path() + QStringLiteral("/gone")));
    // The fourth argument is false here, where the other tests pass true to have the folder made.
    ASSERT_TRUE(files().GetUserRegFolder("Directories", "PalettesDir", folder, false, false));
    EXPECT_EQ(folder, inUser(QStringLiteral("Palettes"))) << "a folder that no longer exists is replaced";
}

TEST_F(UserFiles, BuiltInFoldersStandInAndUnknownValuesFail)
{
    struct Case { const char* value; bool found; const char* leaf; };
    // SettingsDir and GraphicStyleDir are not in install.ini, so their folder names are built in.
    // Stencils comes from install.ini, and Climbing is there but refused.
    const Case kCases[] = {
        {"SettingsDir", true, "Settings"},
        {"Stencils", true, "Stencils"},
        {"GraphicStyleDir", true, "GraphicStyles"},
        {"Climbing", false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        // Preset so that a failed lookup can be seen to leave the output alone.
        QString folder = QStringLiteral("untouched");
        EXPECT_EQ(files().GetUserRegFolder("Directories", c.value, folder, true, false), c.found);
        EXPECT_EQ(folder, c.found ? inUser(QString::fromLatin1(c.leaf)) : QStringLiteral("untouched"));
    }
}

TEST_F(UserFiles, NamesUnderTheUserFolderNeverLeaveIt)
{
    // The backslash is turned into a slash, and true makes the folder that the file will go into,
    // though not the file.
    EXPECT_EQ(files().GetUserFileName(QStringLiteral("AnimationOptions\\Fast.xml"), true),
              inUser(QStringLiteral("AnimationOptions/Fast.xml")));
    EXPECT_TRUE(QFileInfo(inUser(QStringLiteral("AnimationOptions"))).isDir());
    EXPECT_EQ(files().GetUserFolderName(QStringLiteral("Brushes"), false), inUser(QStringLiteral("Brushes")));
    // "a/../../outside" begins inside the user folder but climbs out: the first ".." undoes "a"
    // and the second goes above. Full paths and drive letters are refused too. The answer in each
    // case is an empty string.
    for (const char* bad : {"../outside.xml", "a/../../outside", "/etc/passwd", "C:\\x"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(files().GetUserFileName(QString::fromLatin1(bad), true).isEmpty());
        EXPECT_TRUE(files().GetUserFolderName(QString::fromLatin1(bad), true).isEmpty());
    }
}

TEST_F(UserFiles, UserCopyIsMadeOnceAndThenKept)
{
    const QString installed = m_install.path() + QStringLiteral("/Trace/UserProfiles.xml");
    WriteAll(installed, "<installed/>");
    // Installed files are often read-only, and QFile::copy passes permissions on. The copy has to
    // be made writable for its owner, or the user could not change it.
    QFile::setPermissions(installed, QFileDevice::ReadOwner);

    const QString copy = files().GetUserFile(installed);
    // The path below the installation folder is kept, so the copy is in "Trace" as well.
    EXPECT_EQ(copy, inUser(QStringLiteral("Trace/UserProfiles.xml")));
    EXPECT_EQ(ReadAll(copy), QByteArray("<installed/>"));
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFileDevice::WriteOwner);

    WriteAll(copy, "<mine/>");
    EXPECT_EQ(files().GetUserFile(installed), copy);
    EXPECT_EQ(ReadAll(copy), QByteArray("<mine/>"));
    // With nothing to copy, the name comes back as it was given.
    EXPECT_EQ(files().GetUserFile(m_install.path() + QStringLiteral("/missing.xml")),
              m_install.path() + QStringLiteral("/missing.xml"));
}

TEST_F(UserFiles, CopyNewFilesCopiesOnlyWhatTheUserLacks)
{
    WriteAll(m_install.path() + QStringLiteral("/Stencils/Flowers.ocol"), "installed");
    WriteAll(m_install.path() + QStringLiteral("/Stencils/Shapes/Stars.ocol"), "installed");
    WriteAll(inUser(QStringLiteral("Stencils/Flowers.ocol")), "mine");

    // The result counts the files copied. Flowers.ocol is already there and stays as it is, so
    // only Stars.ocol in the sub-folder counts.
    EXPECT_EQ(files().CopyNewFiles(QStringLiteral("Directories"), QStringLiteral("Stencils")), 1);
    EXPECT_EQ(ReadAll(inUser(QStringLiteral("Stencils/Flowers.ocol"))), QByteArray("mine"));
    EXPECT_EQ(ReadAll(inUser(QStringLiteral("Stencils/Shapes/Stars.ocol"))), QByteArray("installed"));
    // The user now has both files, so a second run finds nothing to copy. A value that names no
    // folder gives 0 as well.
    EXPECT_EQ(files().CopyNewFiles(QStringLiteral("Directories"), QStringLiteral("Stencils")), 0);
    EXPECT_EQ(files().CopyNewFiles(QStringLiteral("Directories"), QStringLiteral("Nothing")), 0);
}

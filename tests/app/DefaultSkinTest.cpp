/*
 * Checks the packed default skin from both ends: what the archive holds, and how the program
 * finds, opens or fails to open it. The tests work through two process-wide objects, the registry,
 * whose install folder decides where the skin is looked for, and the image manager, which holds
 * the open skin. A test chooses the folder if it needs one of its own, sets up a responder that
 * records message boxes, calls OpenDefaultSkin and then asks the image manager for pictures. The
 * responder has to exist before the opening call, or a box shown by it would not be recorded. The
 * fixture resets both shared objects after each test.
 */
#include "app/DefaultSkin.h"
#include "panes/ColourPaneRules.h"
#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmapDisposable.h"

#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/SkinArchive.h"
#include "support/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

class DefaultSkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
    }
    // Runs even when a failed ASSERT has left the test early, past its own Close. Without it the
    // next test would inherit an open skin, or an install folder that was deleted together with
    // its temporary directory.
    void TearDown() override
    {
        OCAppRegistry::Instance()->SetInstallFolder(QString());
        ImageManager::Instance()->Close();
    }

};

// The files of the source tree's skin folder, by their path inside it.
QStringList SkinSourceFiles()
{
    const QString root = SourceRootPath() + QStringLiteral("/resources/skin");
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    // The paths are made relative to the skin folder, with forward slashes, because they serve as
    // entry names in the archive: a file in its Bitmaps folder is listed as Bitmaps/ and the rest
    // of its path.
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    return files;
}

} // namespace

TEST_F(DefaultSkinTest, PackedSkinHoldsEveryFileOfTheSkinFolderAndOpensInTheImageStore)
{
    // The build packs the skin into the install folder that the program and its tests find by default.
    const QString path = GetSkinFolder() + QStringLiteral("/default.skin");
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path)) << path.toStdString();
    const QStringList files = SkinSourceFiles();
    // An empty list would let the loops below pass without comparing a single file.
    ASSERT_FALSE(files.isEmpty());
    // Beside them: the icons drawn from the icon theme.
    EXPECT_GT(archive.GetFileCount(), files.size());
    for (const QString& name : files) {
        QByteArray packed;
        EXPECT_TRUE(archive.Extract(packed, name)) << name.toStdString();
        // Compares the bytes, so a stale copy left in the archive fails even though its name is
        // there.
        EXPECT_EQ(packed, ReadAll(SourceRootPath() + QStringLiteral("/resources/skin/") + name)) << name.toStdString();
    }

    OCScopedResponder responder;
    ASSERT_TRUE(OpenDefaultSkin());
    EXPECT_TRUE(ImageManager::Instance()->IsSkinOpen());
    EXPECT_TRUE(responder->Asked().empty());
    // Every picture of the skin decodes.
    for (const QString& name : files) {
        // GetBitmap takes names below the Bitmaps folder, and that prefix is 8 characters long:
        // Bitmaps/Status/Tick.png is asked for as Status/Tick.png.
        if (name.startsWith(QLatin1String("Bitmaps/"))) {
            EXPECT_TRUE(ImageManager::Instance()->GetBitmap(name.mid(8))) << name.toStdString();
        }
    }
}

TEST_F(DefaultSkinTest, PicturesTheWindowsNameAreInTheSkin)
{
    // Toasts, the start-up screen's recent list and the theme grid's blank page name their pictures by path; a
    // missing one fails a verify each time it is asked for.
    struct Case {
        const char* name;
        QSize size;
    };
    const Case cases[] = {{"Toasts/Information.png", {32, 32}}, {"Toasts/Brush.png", {32, 32}},
                          {"Toasts/Knife.png", {32, 32}},       {"Open Recent File.png", {48, 48}},
                          {"Animations/Wait2.png", {48, 48}}, {"Buttons/Panes/Page/Add Blank.png", {96, 96}},
                          {"Animations/Wait.png", {32, 480}},   {"Status/Tick.png", {16, 16}},
                          {"Status/Exclamation.png", {32, 32}}};
    OCScopedResponder responder;
    ASSERT_TRUE(OpenDefaultSkin());
    for (const Case& c : cases) {
        const auto picture = ImageManager::Instance()->GetBitmap(QString::fromLatin1(c.name));
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->ToImage().size(), c.size) << c.name;
    }
}

TEST_F(DefaultSkinTest, EveryBlendModeOfTheColourPaneHasItsPicture)
{
    // The Colour pane's blend list shows each mode with its picture from the skin; a missing one leaves a blank.
    OCScopedResponder responder;
    ASSERT_TRUE(OpenDefaultSkin());
    // The rows come from the pane's own table, so a mode added there is checked here without a
    // change to this test.
    for (const BlendModeRow& row : BlendModeRows()) {
        const QString name = QStringLiteral("Blend Modes/%1.png").arg(QString::fromLatin1(row.image));
        const auto picture = ImageManager::Instance()->GetBitmap(name);
        ASSERT_TRUE(picture) << name.toStdString();
        EXPECT_EQ(picture->ToImage().size(), QSize(16, 16)) << name.toStdString();
    }
    EXPECT_TRUE(responder->Asked().empty());
}

TEST_F(DefaultSkinTest, SkinFolderOfTheInstallationIsUsedBeforeTheInstallFolder)
{
    struct Case {
        const char* setting;   // "Directories"/"Skins"; "%1" stands for the install folder
        const char* folder;    // where the skin is expected, below the install folder
    };
    // Three forms of the setting: a relative folder is taken below the install folder, an absolute
    // path is used as it stands, and an empty value means the install folder itself.
    const Case cases[] = {{"skins", "skins"}, {"%1/own skins", "own skins"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        QTemporaryDir install;
        const QString setting = QString::fromUtf8(c.setting).replace(QStringLiteral("%1"), install.path());
        // Written before the install folder is switched, so the setting is in place whichever
        // later call reads it.
        WriteAll(install.filePath(QStringLiteral("install.ini")), "[Directories]\nSkins=" + setting.toUtf8() + "\n");
        OCAppRegistry::Instance()->SetInstallFolder(install.path());
        // With an empty folder name the joined path ends in a slash. cleanPath removes it, so that
        // the comparison with the install path below recognises the third case.
        const QString expected = QDir::cleanPath(install.path() + QLatin1Char('/') + QLatin1String(c.folder));
        ASSERT_TRUE(QDir().mkpath(expected));
        ASSERT_TRUE(WriteSkin(expected + QStringLiteral("/default.skin"), {{QStringLiteral("Dot.png"), SkinPng(2, 3)}}));
        // Puts a file that is no archive where the skin would be if the setting were ignored, so
        // opening the wrong one fails. In the third case both places are the same, and writing it
        // would destroy the real skin.
        if (expected != install.path())
            WriteAll(install.filePath(QStringLiteral("default.skin")), "not the skin to open");

        EXPECT_EQ(GetSkinFolder(), expected);
        OCScopedResponder responder;
        ASSERT_TRUE(OpenDefaultSkin());
        EXPECT_TRUE(responder->Asked().empty());
        const auto picture = ImageManager::Instance()->GetBitmap(QStringLiteral("Dot.png"));
        EXPECT_TRUE(picture);
        // Closes the skin while its folder still exists, as the temporary directory is deleted at
        // the end of each turn, and lets the next case start with none open.
        ImageManager::Instance()->Close();
    }
}

TEST_F(DefaultSkinTest, MissingOrUnreadableSkinIsReportedAndStartUpEnds)
{
    struct Case {
        const char* name;
        QByteArray installIni;
        std::function<void(const QString& install)> make;
    };
    // In the second case a good skin lies in the install folder while the setting names a folder
    // that is not there. The expected failure shows that a configured folder is not quietly
    // replaced by the install folder.
    const Case cases[] = {
        {"no skin in the install folder", {}, [](const QString&) {}},
        {"skin folder that does not exist", "[Directories]\nSkins=gone\n",
         [](const QString& install) {
             ASSERT_TRUE(WriteSkin(install + QStringLiteral("/default.skin"), {{QStringLiteral("A.png"), SkinPng(1, 1)}}));
         }},
        {"damaged archive", {},
         [](const QString& install) { WriteAll(install + QStringLiteral("/default.skin"), "PK\x03\x04 but no more"); }},
        {"empty file", {}, [](const QString& install) { WriteAll(install + QStringLiteral("/default.skin"), {}); }},
        {"folder of that name", {},
         [](const QString& install) { ASSERT_TRUE(QDir(install).mkdir(QStringLiteral("default.skin"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir install;
        if (!c.installIni.isEmpty())
            WriteAll(install.filePath(QStringLiteral("install.ini")), c.installIni);
        OCAppRegistry::Instance()->SetInstallFolder(install.path());
        c.make(install.path());

        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(OpenDefaultSkin());
        // Exactly one box per failure. The check must stop the test, because front() on an empty
        // list is undefined.
        ASSERT_EQ(responder->Asked().size(), 1u);
        const OCModalRequest& asked = responder->Asked().front();
        EXPECT_EQ(asked.text, QStringLiteral("The default skin file was not found!"));
        EXPECT_EQ(asked.text, LoadResString(546));
        // The mask keeps only the icon bits of the box type. MB_ICONERROR is 0x10, so the buttons,
        // held in the lowest four bits, do not affect the comparison.
        EXPECT_EQ(asked.type & 0xF0u, MB_ICONERROR);
        EXPECT_FALSE(ImageManager::Instance()->IsSkinOpen());
        ImageManager::Instance()->Close();
    }
}

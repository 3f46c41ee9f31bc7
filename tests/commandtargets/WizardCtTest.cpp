/*
 * Runs three export commands of CWizardCt and compares the files and messages they leave.
 * InstalledTestPacks puts two packs into the asset pack manager for the length of a test, so it
 * has to exist before the export starts. RunExport then answers the save or folder dialog with a
 * path, runs one command on a fresh view and returns the file's bytes with the message texts. The
 * manager and the two dialog choosers are shared by the whole process, so both helpers put back
 * what they changed.
 */
#include "TargetTestSupport.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetType.h"
#include "assets/AssetLayout.h"
#include "commandtargets/WizardCt.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OUIBrowseForFolder.h"

#include <QDir>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TargetTest::TargetView;

namespace {

// Two packs in the installed list while the test runs: one with a tagged layout and pack tags, one bare.
class InstalledTestPacks {
public:
    // The quote in one name and the ampersand in the other make the exports escape them: the table
    // doubles the quote, the catalogue writes XML entities.
    InstalledTestPacks()
    {
        auto garden = std::make_unique<AssetPack>();
        garden->SetName(QStringLiteral("Gar\"den"));
        garden->SetTagsFromString(QStringLiteral("spring"), QStringLiteral(","));
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->ResetDocModel();
        layout->SetTagsFromString(QStringLiteral("card,red"), QStringLiteral(","));
        garden->AddAsset(AssetType::Layout, CPtr<CAsset>(layout));
        auto bare = std::make_unique<AssetPack>();
        bare->SetName(QStringLiteral("Bare & Plain"));
        // The raw pointers are taken before the moves below, which leave garden and bare null.
        // They are then the only way to name the packs for removal.
        m_packs = {garden.get(), bare.get()};
        manager().AddPack(std::move(garden));
        manager().AddPack(std::move(bare));
    }
    // Packs left in the singleton would turn up in the exports of later tests.
    ~InstalledTestPacks()
    {
        for (AssetPack* pack : m_packs)
            manager().RemovePack(pack);
    }

private:
    static AssetPackManager& manager() { return AssetPackManager::GetInstance(); }
    // Not owned: the packs were moved into the manager.
    std::vector<AssetPack*> m_packs;
};

// What one export left: the bytes of the file and the messages it showed.
struct ExportResult {
    // Stays empty when the path cannot be opened for reading, as with a file that was not written
    // or a path that is a folder.
    QByteArray bytes;
    QStringList messages;
};

// Runs the export in a view of its own with the save or folder dialog answered by path.
ExportResult RunExport(void (CWizardCt::*command)(), const QString& path)
{
    // Both choosers are replaced because the function is not told which dialog the command opens.
    // They hold path by reference, so they must be put back before this function returns.
    const OCFileDialog::Chooser previousFile = OCFileDialog::SetChooser([&path](OCFileDialog& dialog) {
        dialog.SetResults({path}, 1);
        return IDOK;
    });
    const OUIBrowseForFolder::Chooser previousFolder = OUIBrowseForFolder::SetChooser([&path](OUIBrowseForFolder& chooser) {
        chooser.SetFolder(path);
        return IDOK;
    });
    TargetView t;
    CWizardCt target;
    target.Init(&t.doc, t.view.get());
    ExportResult result;
    {
        // The texts are copied inside this block, since the record of messages is reached through
        // the responder.
        OCScopedResponder answers({IDOK});
        (target.*command)();
        for (const OCModalRequest& asked : answers->Asked())
            result.messages << asked.text;
    }
    OCFileDialog::SetChooser(previousFile);
    OUIBrowseForFolder::SetChooser(previousFolder);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        result.bytes = file.readAll();
    return result;
}

} // namespace

TEST(WizardCt, TheTagTableListsEveryInstalledPacksTagsAndSaysItIsDone)
{
    InstalledTestPacks packs;
    QTemporaryDir dir;
    const ExportResult result = RunExport(&CWizardCt::OnExportTagsCsv, dir.filePath(QStringLiteral("tags.csv")));
    // The layout's tags come first, one row each, then the pack's own tag.
    EXPECT_TRUE(result.bytes.contains("\"Gar\"\"den\",6,0,card\r\n\"Gar\"\"den\",6,0,red\r\n\"Gar\"\"den\",1000,-1,spring\r\n"))
        << result.bytes.toStdString();
    EXPECT_FALSE(result.bytes.contains("Bare")) << "a pack without tags writes no row";
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("Export complete!")});
}

TEST(WizardCt, TheCatalogueNamesEveryInstalledPackAndAnUnwritableFileIsReported)
{
    InstalledTestPacks packs;
    QTemporaryDir dir;
    const ExportResult written = RunExport(&CWizardCt::OnExportPackXml, dir.filePath(QStringLiteral("packs.xml")));
    EXPECT_TRUE(written.bytes.contains("name=\"Gar&quot;den\""));
    EXPECT_TRUE(written.bytes.contains("name=\"Bare &amp; Plain\""));
    EXPECT_TRUE(written.bytes.contains("layoutCount=\"1\""));
    EXPECT_EQ(written.messages, QStringList{QStringLiteral("Export complete!")});

    // The folder "missing" does not exist, so the file cannot be made. The error must be the only
    // message, with no word of completion after it.
    const ExportResult refused = RunExport(&CWizardCt::OnExportPackXml, dir.filePath(QStringLiteral("missing/packs.xml")));
    EXPECT_TRUE(refused.bytes.isEmpty());
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages.front().startsWith(QStringLiteral("Can't save to the file:\n")));
}

TEST(WizardCt, TagFilesGoIntoTheChosenFolderOnePerPackNamedSafely)
{
    InstalledTestPacks packs;
    QTemporaryDir dir;
    // The test names this folder but does not make it.
    const QString folder = dir.filePath(QStringLiteral("tags"));
    const ExportResult result = RunExport(&CWizardCt::OnExportTagsXml, folder);
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // A pack without tags gets a file here, although it writes no row in the tag table.
    EXPECT_EQ(files, (QStringList{QStringLiteral("Bare & Plain.xml"), QStringLiteral("Gar\"den.xml")}));
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("Export complete!")});
}

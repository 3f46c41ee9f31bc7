// Styles made from instant-effect presets: one folder per preset file with its styles and their order, names
// made safe for files, sub-folders left alone, and a cancelled run stopping where it was.
#include "document/InstantEffect.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A preset file of presets with these names, each a drop shadow of its own colour.
void WritePresetFile(const QString& path, const QStringList& names)
{
    // Only the table's order and the colour tell the presets apart. The red part is 10 times the
    // one-based position, so the second name gets RGB(20, 0, 0), which the folder test later looks
    // for in Alpha.
    CInstantEffectsTable table;
    for (int i = 0; i < names.size(); ++i) {
        auto preset = std::make_unique<CInstantEffect>();
        preset->SetName(names[i]);
        auto effects = std::make_unique<CLayerEffects>();
        CDropShadowEffect shadow;
        shadow.SetEnabled(true);
        shadow.SetColour(RGB(10 * (i + 1), 0, 0));
        effects->SetEffect(shadow);
        preset->SetLayerEffects(std::move(effects));
        table.Add(std::move(preset));
    }
    OCCompressionArchive archive;
    // ASSERT leaves only this helper, not the test that called it. The test runs on with the
    // failure recorded, so look at the first message when several follow.
    ASSERT_TRUE(archive.CreateArchive(path));
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetPhase(1);
    session->GetFork("document", true)->PutObject(&table, table.GetRuntimeClassName());
    session->SetPhase(2);
    XMLSaveAllUsedForksToArchive(session.get(), &archive);
    // The archive is closed before the importer opens the file, and a failed close is reported
    // here rather than as a style that never appeared.
    ASSERT_TRUE(archive.CloseArchive());
}

QStringList StyleFiles(const QString& folder)
{
    // Hidden files are listed too, so a style whose name kept its leading dot would show up in the
    // comparison instead of going unnoticed.
    QStringList files = QDir(folder).entryList({QStringLiteral("*.gstyle")}, QDir::Files | QDir::Hidden);
    // QString compares by character code, which puts capitals before the underscore: Alpha, Zeta,
    // _Escape.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(GraphicStyleImport, PresetNamesBecomeSafeFileNames)
{
    // Each pair is a preset's name and the file name expected for it. In "../x" the leading dots
    // go and the slash becomes an underscore, giving "_x". An empty result means the name leaves
    // nothing to call a file, and the importer skips such a preset.
    const struct {
        const char* preset;
        const char* file;
    } cases[] = {{"Glow", "Glow"}, {"../x", "_x"}, {".hidden", "hidden"}, {"a:b*c", "a_b_c"}, {"  Soft  ", "Soft"},
                 {"..", ""},       {"   ", ""},      {"/", "_"}};
    for (const auto& c : cases)
        EXPECT_EQ(GraphicStyleImport::StyleFileName(QString::fromLatin1(c.preset)), QString::fromLatin1(c.file)) << c.preset;
}

TEST(GraphicStyleImport, EachPresetFileBecomesAFolderOfStylesInTableOrder)
{
    QTemporaryDir source;
    QTemporaryDir output;
    ASSERT_TRUE(source.isValid() && output.isValid());
    // Zeta stands before Alpha so that table order and sorted order differ. Of the four names
    // three give a file; with Ice from the other preset file that makes the 4 styles and 1 skipped
    // expected below.
    WritePresetFile(source.filePath(QStringLiteral("Warm.fxp")),
                    {QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("../Escape"), QStringLiteral("..")});
    WritePresetFile(source.filePath(QStringLiteral("Cold.fxp")), {QStringLiteral("Ice")});
    {
        // The inner scope closes the file, so its text is on disk before the import starts.
        QFile broken(source.filePath(QStringLiteral("broken.fxp")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an archive");
    }
    // A sub-folder is not converted.
    ASSERT_TRUE(QDir(source.path()).mkpath(QStringLiteral("inner")));
    WritePresetFile(source.filePath(QStringLiteral("inner/Hidden.fxp")), {QStringLiteral("Deep")});

    std::vector<std::pair<int, int>> steps;
    GraphicStyleImport::Progress progress;
    progress.progress = [&](int done, int total) { steps.emplace_back(done, total); };
    const GraphicStyleImport::Result result = GraphicStyleImport::ImportFolder(source.path(), output.path(), progress);
    EXPECT_FALSE(result.cancelled);
    // The broken file counts as a file handled, though it gives no styles; the one in the
    // sub-folder does not count.
    EXPECT_EQ(result.files, 3);
    EXPECT_EQ(result.styles, 4);
    EXPECT_EQ(result.skipped, 1) << "\"..\" names no file";
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    const QString warm = output.filePath(QStringLiteral("Warm.fxp"));
    EXPECT_EQ(StyleFiles(warm), (QStringList{QStringLiteral("Alpha.gstyle"), QStringLiteral("Zeta.gstyle"),
                                            QStringLiteral("_Escape.gstyle")}));
    // The order file holds names without the extension, after they were made fit for files, and in
    // the order of the preset table rather than the sorted order of the folder.
    EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(warm + QStringLiteral("/gs_order.xml")),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("_Escape")}));
    // Used unchanged, "../Escape" would have climbed out of Warm.fxp and landed here, directly in
    // the output folder.
    EXPECT_FALSE(QFileInfo::exists(output.filePath(QStringLiteral("Escape.gstyle")))) << "nothing outside its folder";
    EXPECT_EQ(StyleFiles(output.filePath(QStringLiteral("broken.fxp"))), QStringList());
    EXPECT_FALSE(QFileInfo::exists(output.filePath(QStringLiteral("inner"))));

    // The style carries the preset's effect and the sample's look, all of it in the mask.
    CGraphicStyle alpha;
    ASSERT_TRUE(alpha.LoadFromFile(warm + QStringLiteral("/Alpha.gstyle")));
    // Alpha is at index 1 of its table, so its red is 10 * (1 + 1) = 20.
    EXPECT_EQ(alpha.Find<CGraphicStyleEffectComponent>(5)->GetValue(33), double(RGB(20, 0, 0)));
    EXPECT_TRUE(IsInPropertyMask(1, alpha.GetMask())) << "the fill too";
    EXPECT_TRUE(IsInPropertyMask(33, alpha.GetMask()));
}

TEST(GraphicStyleImport, ACancelledRunStopsBeforeTheNextPresetAndWritesNoOrderForThatFile)
{
    QTemporaryDir source;
    QTemporaryDir output;
    ASSERT_TRUE(source.isValid() && output.isValid());
    WritePresetFile(source.filePath(QStringLiteral("A.fxp")), {QStringLiteral("One"), QStringLiteral("Two")});
    WritePresetFile(source.filePath(QStringLiteral("B.fxp")),
                    {QStringLiteral("Three"), QStringLiteral("Four"), QStringLiteral("Five")});
    int asked = 0;
    GraphicStyleImport::Progress progress;
    // Asked before One, Two, after A, before Three, Four: the fifth answer cancels.
    progress.cancelled = [&] { return ++asked == 5; };
    const GraphicStyleImport::Result result = GraphicStyleImport::ImportFolder(source.path(), output.path(), progress);
    EXPECT_TRUE(result.cancelled);
    // One and Two from A, and Three from B. What was written before the cancel stays on disk.
    EXPECT_EQ(result.styles, 3);
    EXPECT_EQ(StyleFiles(output.filePath(QStringLiteral("A.fxp"))).size(), 2);
    // A was finished before the cancel and has its order file; B was cut short after one of its
    // three styles and must not get one.
    EXPECT_TRUE(QFileInfo::exists(output.filePath(QStringLiteral("A.fxp/gs_order.xml"))));
    EXPECT_EQ(StyleFiles(output.filePath(QStringLiteral("B.fxp"))), QStringList{QStringLiteral("Three.gstyle")});
    EXPECT_FALSE(QFileInfo::exists(output.filePath(QStringLiteral("B.fxp/gs_order.xml"))));
}

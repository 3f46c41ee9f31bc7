/*
 * Checks how the previews of an asset pack are written as a tree of picture files, one folder per
 * pack with a subfolder for each kind of asset. The packs are built in memory and handed to
 * ExportPack together with a picture writer, which decides for each path whether the write
 * succeeds. Some tests pass a writer that only records the paths, to check names, folders and
 * counts without encoding anything. The others use the JPEG XR writer, which they run with a
 * filter manager of their own set as the shared instance. The result's written count and failed
 * list are compared with what the writer was asked to do or with the files on disk.
 */
#include "exchange/StreamedPreviewExport.h"

#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "assets/AssetType.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

// A pack without a file holding count layouts.
std::unique_ptr<AssetPack> LayoutPack(const QString& id, int count)
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(id);
    for (int i = 0; i < count; ++i) {
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->ResetDocModel();
        pack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout));
    }
    return pack;
}

// A pack without a file holding count embellishments, each a square of its own size with a preview of its own
// colour; made the same every time.
std::unique_ptr<AssetPack> ScrapPack(const QString& id, int count)
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(id);
    for (int i = 0; i < count; ++i) {
        O2DPolyCurve square;
        // The width grows by 9000 with each item, from 20000 to 92000 for nine of them, so no two
        // squares are alike.
        square.AddRect(CRect(0, 0, 20000 + 9000 * i, 30000));
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square))}, true);
        QImage preview(40, 30, QImage::Format_ARGB32);
        // The hue must stay below 360, which limits a pack to nine items: the last, i = 8, has hue
        // 320.
        preview.fill(QColor::fromHsv(i * 40, 200, 200));
        scrap->SetPreview(OrvexGDI::CLtBitmap::FromImage(preview));
        pack->AddAsset(AssetType::Scrap, CPtr<CAsset>(scrap.get()));
    }
    return pack;
}

// Every file below root by its relative path, with its bytes.
std::map<QString, QByteArray> TreeFiles(const QString& root)
{
    // The map is sorted by path, so two trees compare equal whatever order the folders are walked
    // in. A file that cannot be opened is left out, and the callers therefore have to check the
    // count as well.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// Notes every picture it is asked to write (relative to root), and refuses those listed.
struct RecordingWriter {
    QString root;
    std::set<QString> refused;
    std::vector<QString> asked;
    // The returned function points back to this object, which must outlive the export. It writes
    // no file, even when it answers true, and it adds to asked without a lock, so it suits only an
    // export that calls it from one thread at a time.
    StreamedPreviews::PictureWriter Writer()
    {
        return [this](const CPtr<OrvexGDI::CLtBitmap>&, const QString& path) {
            const QString relative = QDir(root).relativeFilePath(path);
            asked.push_back(relative);
            return !refused.count(relative);
        };
    }
};

} // namespace

TEST(StreamedPreviews, APackFolderThatIsThereAlreadyIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Garden01")));
    RecordingWriter writer{dir.filePath(QStringLiteral("Garden01")), {}, {}};
    const auto pack = LayoutPack(QStringLiteral("Garden01"), 2);
    const StreamedPreviews::PackResult result = StreamedPreviews::ExportPack(*pack, dir.path(), writer.Writer());
    EXPECT_TRUE(result.skipped);
    EXPECT_TRUE(writer.asked.empty());
    // The folder was made empty, so an entry here would mean that the subfolders for the kinds
    // were created before the skip.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Garden01"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(StreamedPreviews, LayoutsGiveThePackPreviewAndNumberedPicturesInEveryKindsFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Garden01"));
    // The second layout's full picture is refused while its 256 pixel one is allowed, so a refusal
    // must not stop the pictures after it.
    RecordingWriter writer{root, {QStringLiteral("Layout/1.wdp")}, {}};
    const auto pack = LayoutPack(QStringLiteral("Garden01"), 2);
    const StreamedPreviews::PackResult result = StreamedPreviews::ExportPack(*pack, dir.path(), writer.Writer());

    EXPECT_FALSE(result.skipped);
    // Every picture is asked for or, made of nothing, listed as failed; in both cases under these names only.
    std::set<QString> names(writer.asked.begin(), writer.asked.end());
    for (const QString& failed : result.failed)
        names.insert(failed);
    EXPECT_EQ(names, (std::set<QString>{"preview.wdp", "preview_256x256.wdp", "Layout/0.wdp", "Layout/0_256x256.wdp",
                                        "Layout/1.wdp", "Layout/1_256x256.wdp"}));
    EXPECT_TRUE(result.failed.contains(QStringLiteral("Layout/1.wdp"))) << "a refused write is counted as failed";
    // Two layouts give two pictures each, and the pack preview adds two more: 6 in all, each
    // counted once as either written or failed.
    EXPECT_EQ(result.written + int(result.failed.size()), 6);
    // The folders are made for kinds the pack holds nothing of, too.
    for (const char* folder : {"Scrap", "Background", "Letter", "Material", "Layout", "Brush", "Graphic Styles", "Stencils", "Frame"})
        EXPECT_TRUE(QDir(root).exists(QString::fromLatin1(folder))) << folder;
    EXPECT_FALSE(QDir(root).exists(QStringLiteral("Letter/group.wdp")));
}

TEST(StreamedPreviews, APackIdNamesItsFolderOnlyInsideTheChosenOne)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    RecordingWriter writer{dir.filePath(QStringLiteral("out/___up")), {}, {}};
    // The two dots and the slash each become an underscore, so the folder is "___up" inside the
    // chosen one. Taken as a path, the id would have led to "up" beside it, which is looked for
    // below.
    const auto pack = LayoutPack(QStringLiteral("../up"), 0);
    const StreamedPreviews::PackResult result = StreamedPreviews::ExportPack(*pack, folder, writer.Writer());
    EXPECT_FALSE(result.skipped);
    EXPECT_TRUE(QDir(folder).exists(QStringLiteral("___up/Layout")));
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("up")));
    EXPECT_TRUE(writer.asked.empty()) << "no layouts, no letters: no pictures";
}

TEST(StreamedPreviews, ThePicturesAreThirtyTwoBitJpegXrFiles)
{
    OrvexGDI::FilterManager* previous = OrvexGDI::FilterManager::GetInstance();
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("0.wdp"));
    const CPtr<OrvexGDI::CLtBitmap> picture = MakePtr<OrvexGDI::CLtBitmap>(8, 6, 32);
    const StreamedPreviews::PictureWriter write = StreamedPreviews::JpegXrWriter();
    EXPECT_TRUE(write(picture, path));
    // An empty picture makes the writer answer false.
    EXPECT_FALSE(write({}, dir.filePath(QStringLiteral("1.wdp"))));
    HRESULT result = S_OK;
    const CPtr<OrvexGDI::CBitmap> back = filters.Load(path, -1, &OrvexGDI::ContainerFormat::JpegXR, true, 0, &result);
    ASSERT_TRUE(back) << std::hex << result;
    EXPECT_EQ(back->GetWidth(), 8);
    EXPECT_EQ(back->GetHeight(), 6);
    OrvexGDI::FilterManager::SetInstance(previous);
}

// Written on several threads, the tree holds the same files, byte for byte, as written on one, and a refused
// picture is named in the same place of the failed list.
TEST(StreamedPreviews, ThreadedWritingGivesTheSameFilesAndResult)
{
    OrvexGDI::FilterManager* previous = OrvexGDI::FilterManager::GetInstance();
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    const StreamedPreviews::PictureWriter jpegXr = StreamedPreviews::JpegXrWriter();
    const std::set<QString> refused = {QStringLiteral("Scrap/2.wdp"), QStringLiteral("Scrap/5_256x256.wdp")};
    // Each run builds its own pack from the same recipe, so the two exports share no assets and a
    // difference in the files can only come from the writing. The paths are compared relative to
    // the run's own root, which lets one refused list serve both folders.
    const auto exportWith = [&](const QString& folder, int threads) {
        const QString root = QDir(folder).filePath(QStringLiteral("Shells"));
        // A refused picture never reaches the encoder, so it leaves no file. The function only
        // reads what it captures, because several threads may call it at once.
        const StreamedPreviews::PictureWriter write = [&](const CPtr<OrvexGDI::CLtBitmap>& picture, const QString& path) {
            return !refused.count(QDir(root).relativeFilePath(path)) && jpegXr(picture, path);
        };
        const auto pack = ScrapPack(QStringLiteral("Shells"), 9);
        return StreamedPreviews::ExportPack(*pack, folder, write, threads);
    };
    QTemporaryDir one, many;
    const StreamedPreviews::PackResult serial = exportWith(one.path(), 1);
    const StreamedPreviews::PackResult threaded = exportWith(many.path(), 4);
    // Nine embellishments with two pictures each make 18, less the two refused. Unlike layouts,
    // they bring no pack preview.
    EXPECT_EQ(serial.written, 16);
    EXPECT_EQ(serial.failed, (QStringList{"Scrap/2.wdp", "Scrap/5_256x256.wdp"}));
    EXPECT_EQ(threaded.written, serial.written);
    EXPECT_EQ(threaded.failed, serial.failed);
    const std::map<QString, QByteArray> serialFiles = TreeFiles(one.filePath(QStringLiteral("Shells")));
    // The count keeps two trees that are both empty from passing as equal.
    EXPECT_EQ(serialFiles.size(), 16u);
    EXPECT_TRUE(serialFiles == TreeFiles(many.filePath(QStringLiteral("Shells"))));
    // filters is a local of this test, so the shared instance is set back before it is destroyed.
    OrvexGDI::FilterManager::SetInstance(previous);
}

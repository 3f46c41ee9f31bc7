#include "exchange/StreamedPreviewExport.h"

#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetType.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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

// Notes every picture it is asked to write (relative to root), and refuses those listed.
struct RecordingWriter {
    QString root;
    std::set<QString> refused;
    std::vector<QString> asked;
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
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Garden01"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(StreamedPreviews, LayoutsGiveThePackPreviewAndNumberedPicturesInEveryKindsFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Garden01"));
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
    EXPECT_EQ(result.written + int(result.failed.size()), 6);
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
    EXPECT_FALSE(write({}, dir.filePath(QStringLiteral("1.wdp"))));
    HRESULT result = S_OK;
    const CPtr<OrvexGDI::CBitmap> back = filters.Load(path, -1, &OrvexGDI::ContainerFormat::JpegXR, true, 0, &result);
    ASSERT_TRUE(back) << std::hex << result;
    EXPECT_EQ(back->GetWidth(), 8);
    EXPECT_EQ(back->GetHeight(), 6);
    OrvexGDI::FilterManager::SetInstance(previous);
}

#include "exchange/StreamedPreviewExport.h"

#include "assets/Asset.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetType.h"
#include "exchange/PackTagExports.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

constexpr int kThumbnailSide = 256;
constexpr int kLetterGroupSide = 100;
constexpr int kLetterGroupCount = 3;

struct PreviewKind {
    AssetType type;
    const char* folder;
    bool thumbnails;
    bool renewsPreviews;   // an old pack's stored previews are dropped so that the asset draws them anew
};

// The kinds in the order they are written; photos, effects and palettes are not.
constexpr std::array<PreviewKind, 9> kPreviewKinds = {{
    {AssetType::Scrap, "Scrap", true, true},
    {AssetType::Background, "Background", true, true},
    {AssetType::Letter, "Letter", true, true},
    {AssetType::Material, "Material", true, true},
    {AssetType::Layout, "Layout", true, true},
    {AssetType::Brush, "Brush", false, false},
    {AssetType::GraphicStyle, "Graphic Styles", false, false},
    {AssetType::Stencil, "Stencils", false, false},
    {AssetType::Frame, "Frame", true, true},
}};

class PackTree {
public:
    PackTree(QString root, const StreamedPreviews::PictureWriter& write, StreamedPreviews::PackResult& result)
        : m_root(std::move(root)), m_write(write), m_result(result)
    {
    }

    void Put(const CPtr<OrvexGDI::CLtBitmap>& picture, const QString& relative)
    {
        if (picture && m_write(picture, QDir(m_root).filePath(relative)))
            ++m_result.written;
        else
            m_result.failed << relative;
    }
    // The asset's picture as name.wdp and, when asked, its mip map at 256 x 256 as name_256x256.wdp.
    void PutAsset(CAsset& asset, const QString& base, bool thumbnail)
    {
        Put(asset.GetPreviewBitmap(), base + QStringLiteral(".wdp"));
        if (!thumbnail)
            return;
        const CPtr<OrvexGDI::MipMap> mip = asset.GetMipMapPreview(true);
        Put(mip ? mip->GetBitmap(kThumbnailSide, kThumbnailSide) : CPtr<OrvexGDI::CLtBitmap>(),
            base + QStringLiteral("_256x256.wdp"));
    }

private:
    QString m_root;
    const StreamedPreviews::PictureWriter& m_write;
    StreamedPreviews::PackResult& m_result;
};

} // namespace

namespace StreamedPreviews {

PictureWriter JpegXrWriter()
{
    return [](const CPtr<OrvexGDI::CLtBitmap>& picture, const QString& path) {
        OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
        return picture && filters && filters->Save(picture.get(), path, OrvexGDI::ContainerFormat::JpegXR, 32, 30);
    };
}

PackResult ExportPack(AssetPack& pack, const QString& folder, const PictureWriter& write)
{
    PackResult result;
    const QString root = QDir(folder).filePath(PackExport::SafeFileName(pack.GetName()));
    if (QFileInfo::exists(root)) {
        result.skipped = true;
        return result;
    }
    if (!QDir().mkpath(root)) {
        result.failed << QString();
        return result;
    }
    const bool oldPack = pack.GetSchema() == 0;
    PackTree tree(root, write, result);
    for (const PreviewKind& kind : kPreviewKinds) {
        const QString kindFolder = QString::fromLatin1(kind.folder);
        QDir(root).mkpath(kindFolder);
        const unsigned count = pack.GetAssetCount(kind.type);
        for (unsigned k = 0; k < count; ++k) {
            const CPtr<CAsset> asset = pack.GetAsset(kind.type, k, false);
            if (!asset) {
                result.failed << kindFolder + QStringLiteral("/%1.wdp").arg(k);
                continue;
            }
            if (oldPack && kind.renewsPreviews)
                asset->SetPreview({});
            // The pack's own preview is its first layout's, beside the kind folders.
            if (kind.type == AssetType::Layout && k == 0)
                tree.PutAsset(*asset, QStringLiteral("preview"), true);
            tree.PutAsset(*asset, kindFolder + QStringLiteral("/%1").arg(k), kind.thumbnails);
        }
        if (kind.type == AssetType::Letter && count > 0) {
            if (CAssetLetterTable* letters = pack.GetLetterTable()) {
                tree.Put(letters->MakeGroupPreview(CSize(kLetterGroupSide, kLetterGroupSide), kLetterGroupCount),
                         QStringLiteral("Letter/group.wdp"));
                tree.Put(letters->MakeGroupPreview(CSize(kThumbnailSide, kThumbnailSide), kLetterGroupCount),
                         QStringLiteral("Letter/group_256x256.wdp"));
            }
        }
    }
    pack.Dispose();
    return result;
}

} // namespace StreamedPreviews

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
#include <QSemaphore>
#include <QThreadPool>

#include <array>
#include <deque>
#include <memory>
#include <vector>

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

// Pictures handed to the writer on a pool of threads, so that encoding overlaps with reading the next assets'
// pictures; a bounded number wait at a time, so that the pictures made ahead stay few.
class PictureWriterPool {
public:
    PictureWriterPool(const StreamedPreviews::PictureWriter& write, int threads)
        : m_write(write), m_slots(threads * 4)
    {
        m_pool.setMaxThreadCount(threads);
    }
    ~PictureWriterPool() { m_pool.waitForDone(); }
    PictureWriterPool(const PictureWriterPool&) = delete;
    PictureWriterPool& operator=(const PictureWriterPool&) = delete;

    // The writer's answer lands in *done once the picture is written.
    void Write(CPtr<OrvexGDI::CLtBitmap> picture, QString path, char* done)
    {
        m_slots.acquire();
        m_pool.start([this, picture = std::move(picture), path = std::move(path), done] {
            *done = m_write(picture, path) ? 1 : 0;
            m_slots.release();
        });
    }
    void Finish() { m_pool.waitForDone(); }

private:
    const StreamedPreviews::PictureWriter& m_write;
    QSemaphore m_slots;
    QThreadPool m_pool;
};

class PackTree {
public:
    PackTree(QString root, const StreamedPreviews::PictureWriter& write, int threads)
        : m_root(std::move(root)), m_write(write)
    {
        if (threads > 1)
            m_pool = std::make_unique<PictureWriterPool>(write, threads);
    }

    void Put(const CPtr<OrvexGDI::CLtBitmap>& picture, const QString& relative)
    {
        m_names.push_back(relative);
        // A deque keeps the answers where the pool's threads write them as more pictures are added.
        m_done.emplace_back(0);
        if (!picture)
            return;
        const QString path = QDir(m_root).filePath(relative);
        if (m_pool)
            m_pool->Write(picture, path, &m_done.back());
        else
            m_done.back() = m_write(picture, path) ? 1 : 0;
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
    // Once every picture is written: the count written and, in the order they were put, those that failed.
    void Finish(StreamedPreviews::PackResult& result)
    {
        if (m_pool)
            m_pool->Finish();
        for (size_t i = 0; i < m_names.size(); ++i) {
            if (m_done[i])
                ++result.written;
            else
                result.failed << m_names[i];
        }
    }

private:
    QString m_root;
    const StreamedPreviews::PictureWriter& m_write;
    std::vector<QString> m_names;
    std::deque<char> m_done;
    std::unique_ptr<PictureWriterPool> m_pool;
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

PackResult ExportPack(AssetPack& pack, const QString& folder, const PictureWriter& write, int threads)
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
    PackTree tree(root, write, threads);
    for (const PreviewKind& kind : kPreviewKinds) {
        const QString kindFolder = QString::fromLatin1(kind.folder);
        QDir(root).mkpath(kindFolder);
        const unsigned count = pack.GetAssetCount(kind.type);
        for (unsigned k = 0; k < count; ++k) {
            const CPtr<CAsset> asset = pack.GetAsset(kind.type, k, false);
            if (!asset) {
                tree.Put({}, kindFolder + QStringLiteral("/%1.wdp").arg(k));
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
    tree.Finish(result);
    pack.Dispose();
    return result;
}

} // namespace StreamedPreviews

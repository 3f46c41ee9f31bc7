/*
 * Makes assets from picture files on a worker thread and delivers them in one record. Go feeds the
 * files one by one to ImportFile, which needs no thread object and can be called on its own, and
 * sorts the outcome into assets and failed files. OnExit then marks whether the run was cancelled
 * and posts the record to the user-interface thread. The completion and the observer are read
 * without a lock, so they have to be in place before the run starts.
 */
#include "assetui/ImportAssetThread.h"

#include "assets/Asset.h"
#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetScrap.h"
#include "exchange/PictureKeywords.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/MemoryManager.h"

#include <QFileInfo>

namespace {

constexpr int kFirstImportType = 1;
constexpr int kLastImportType = 5;

// Null when the path is no file, the file cannot be embedded, or the picture's box has no width or
// height.
CPtr<CNewBitmapDo> ImportPicture(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    if (!resource->EmbedFile(path))
        return nullptr;
    auto picture = MakePtr<CNewBitmapDo>(resource);
    const CRect box = picture->GetBox();
    if (box.Width() <= 0 || box.Height() <= 0)
        return nullptr;
    return picture;
}

} // namespace

ImportAssetThread::ImportAssetThread(QWidget* owner, QStringList files, int assetType)
    : OCProgressThread(owner), m_files(std::move(files)), m_assetType(assetType),
      m_result(std::make_unique<ImportAssetResult>())
{
}

// The wait has to happen here: Go uses this class's members, which are already destroyed by the
// time the base destructor runs.
ImportAssetThread::~ImportAssetThread() { AbortAndWait(); }

void ImportAssetThread::SetCompletion(QObject* context, Completion completion)
{
    m_context = context;
    m_completion = std::move(completion);
}

CPtr<CAsset> ImportAssetThread::ImportFile(const QString& path, int assetType)
{
    if (assetType < kFirstImportType || assetType > kLastImportType)
        return nullptr;
    const CPtr<CNewBitmapDo> picture = ImportPicture(path);
    if (!picture)
        return nullptr;
    // The same picture under its base type, not a copy: what is done to picture below also shows
    // in the asset that holds object.
    const CPtr<CBaseDo> object(picture);
    CPtr<CAsset> asset;
    switch (static_cast<AssetType>(assetType)) {
    case AssetType::Scrap: {
        auto scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({object}, true);
        asset = CPtr<CAsset>(scrap);
        break;
    }
    case AssetType::Background: {
        auto background = MakePtr<CAssetBackground>();
        background->SetObjects({object}, true);
        asset = CPtr<CAsset>(background);
        break;
    }
    case AssetType::Frame: {
        auto frame = MakePtr<CAssetFrame>();
        frame->SetFrame(object);
        asset = CPtr<CAsset>(frame);
        break;
    }
    case AssetType::Material: {
        // Width and height are scaled separately, so the material becomes square whatever the
        // picture's proportions: 288000 x 144000 is scaled by 2 and by 4.
        const CRect box = picture->GetBounds();
        picture->Transform(O2DLtGeneral(O2DLtScale(double(kMaterialSide) / box.Width(),
                                                   double(kMaterialSide) / box.Height())));
        asset = CPtr<CAsset>(MakePtr<CAssetMaterial>(object));
        break;
    }
    case AssetType::Letter: {
        auto letter = MakePtr<CAssetLetter>();
        letter->SetObject(object, true);
        asset = CPtr<CAsset>(letter);
        break;
    }
    default: return nullptr;
    }
    asset->SetTags(ReadPictureKeywords(path));
    // A frame's preview comes once the frame maker has made the frame of it.
    if (assetType != static_cast<int>(AssetType::Frame)) {
        // Asked for before the Dispose below, while the decoded pixels are still at hand.
        asset->GetPreview();
        // The file's bytes bring the pixels back when the item is drawn large: a hundred photos imported at
        // once would otherwise all stay decoded at full size.
        if (const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource())
            resource->Dispose(0);
    }
    return asset;
}

void ImportAssetThread::Go()
{
    OCProgressThread::Go();
    // Filled in before the type is checked, so a run with an unsupported type still reports its
    // type and files, with no assets and no failures.
    m_result->assetType = m_assetType;
    m_result->files = m_files;
    if (m_assetType < kFirstImportType || m_assetType > kLastImportType)
        return;
    const int total = static_cast<int>(m_files.size());
    SetProgress(0, total);
    for (int k = 0; k < total && !Cancelled(); ++k) {
        const QString& path = m_files[k];
        SetLine(2, path);
        CPtr<CAsset> asset = ImportFile(path, m_assetType);
        // A file that fails is listed even if the user has cancelled meanwhile; an asset finished
        // after the cancel is dropped and appears in neither list.
        if (!asset)
            m_result->failedFiles.push_back(path);
        else if (!Cancelled())
            m_result->assets.push_back(std::move(asset));
        MemoryManager::GetInstance().ManageMemory();
        // Failed files count as done too, so the progress reaches total unless the run is
        // cancelled.
        SetProgress(k + 1, total);
        if (m_observer)
            m_observer(k + 1, total);
    }
}

void ImportAssetThread::OnExit()
{
    OCProgressThread::OnExit();
    // Read at the end, so a cancel after the last file also sets it although the assets are
    // complete.
    m_result->aborted = Cancelled();
    if (!m_completion)
        return;
    // The record travels as a shared pointer in the posted call and is handed over whole.
    auto result = std::shared_ptr<ImportAssetResult>(m_result.release());
    // The lambda holds copies and not this, so it does not depend on the thread object when it
    // runs. The context is tested there, on the user-interface thread, because it may be destroyed
    // after the post; the record is then freed unused. m_result is null from here on, so the
    // object serves a single run.
    OCInUIThreadPost([context = m_context, completion = m_completion, result] {
        if (context && completion)
            completion(std::make_unique<ImportAssetResult>(std::move(*result)));
    });
}

/*
 * Supplies a file list with recent files followed by sample files, and makes the picture for each
 * path. GetFiles gathers the entries, CreatePreviewThread makes a thread object for one of them,
 * and that thread's MakePreview hands its path to the static MakeFilePreview. A null image stands
 * for a file without a picture throughout.
 */
#include "controls/OpenRecentListCtrl.h"

#include "document/DocumentSummary.h"
#include "document/ImageManager.h"
#include "document/ProjectSummary.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/RecentFileList.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QUuid>

namespace {
constexpr unsigned kLoadingText = 1724;
constexpr unsigned kOpenText = 1726;
const char* const kSamplesStartupKey = "Samples\\Startup";

// A name the image manager has no bitmap for gives a null image, so the icon is just left blank.
QImage skinImage(const QString& name)
{
    const auto bitmap = ImageManager::Instance()->GetBitmap(name);
    return bitmap ? bitmap->ToImage() : QImage();
}
} // namespace

COpenRecentListCtrl::COpenRecentListCtrl(QWidget* parent) : FileListPreviewControl(parent)
{
    SetOpenIcon(skinImage(QStringLiteral("Open Recent File.png")));
    SetWaitIcon(skinImage(QStringLiteral("Animations/Wait2.png")));
    SetOpenText(LoadResString(kOpenText));
    SetWaitText(LoadResString(kLoadingText));
    SetListFont(QApplication::font());
}

COpenRecentListCtrl::~COpenRecentListCtrl()
{
    // Stopped here, while this class's members and overrides still exist; the base destructor
    // would run too late for that.
    StopWorkers();
}

std::vector<OrvexUiGdi::FileListPreviewControl::FileInfo> COpenRecentListCtrl::GetFiles()
{
    std::vector<FileInfo> files;
    QStringList recent;
    // A source that is set replaces the application's list altogether, even when it returns
    // nothing.
    if (m_recentSource) {
        recent = m_recentSource();
    } else if (CWinApp* app = AfxGetApp(); app && app->m_pRecentFileList) {
        for (int i = 0; i < app->m_pRecentFileList->GetSize(); ++i)
            recent << (*app->m_pRecentFileList)[i];
    }
    for (const QString& path : recent) {
        if (!path.isEmpty())
            files.emplace_back(path);
    }
    OCAppRegistry* registries = OCAppRegistry::Instance();
    OCRegistry* install = registries ? registries->GetRegistry(OCAppRegistry::kInstallValues) : nullptr;
    QStringList names;
    // Each value under the key is one sample: the value's name is the title shown and its data is
    // the path. Without the registry or the key, the list holds just the recent files.
    if (install && install->GetValueNameList(QString::fromLatin1(kSamplesStartupKey), names, 0)) {
        for (const QString& name : names) {
            QString path;
            if (install->Get(QString::fromLatin1(kSamplesStartupKey), name, path) && !path.isEmpty())
                files.emplace_back(name, path);
        }
    }
    return files;
}

std::unique_ptr<OrvexUiGdi::FileListPreviewThread> COpenRecentListCtrl::CreatePreviewThread(const QString& path,
                                                                                           int index)
{
    return std::make_unique<COpenRecentListPreviewThread>(path, index);
}

COpenRecentListPreviewThread::COpenRecentListPreviewThread(const QString& path, int index)
    : FileListPreviewThread(path, index)
{
}

COpenRecentListPreviewThread::~COpenRecentListPreviewThread()
{
    // The thread must have ended before this part of the object goes, because MakePreview is
    // virtual and a later call would no longer reach this class.
    AbortAndWait();
}

QImage COpenRecentListPreviewThread::MakePreview()
{
    return MakeFilePreview(GetPath());
}

QImage COpenRecentListPreviewThread::MakeFilePreview(const QString& path)
{
    const QFileInfo info(path);
    // Folders are turned away here as well as missing files.
    if (!info.exists() || !info.isFile())
        return QImage();
    // A project carries its own thumbnail, stored with it when it was saved.
    if (OCCompressionArchive::IsArchiveFile(path)) {
        DocumentSummary summary;
        QImage thumbnail;
        // The summary is filled because the call asks for it, but the thumbnail alone is used; it
        // stays null if the project supplies none.
        ReadProjectSummary(path, summary, thumbnail);
        return thumbnail;
    }
    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    if (!filters)
        return QImage();
    // The filter is picked by the extension alone, not by content; for "a.b.png" the suffix is
    // "png".
    const QUuid guid = filters->GetGuidFromExtn(info.suffix());
    // PDF pages wait for the PDF reader; anything else unknown is not a picture.
    if (guid.isNull())
        return QImage();
    const CPtr<OrvexGDI::CBitmap> bitmap = filters->Load(path, -1, &guid, true);
    // The cast gives null both for a failed load and for a bitmap of another class, so one test
    // covers the two.
    const auto* picture = dynamic_cast<const OrvexGDI::CLtBitmap*>(bitmap.get());
    return picture ? picture->ToImage() : QImage();
}

/*
 * Extends the preview file dialog for opening files: it starts in the remembered folder and file
 * type and stores them again after OK. UpdatePreview tries its sources in a fixed order: the
 * active project's animation frames, a stored thumbnail, a PDF page, then the base class's bitmap.
 * GetPreviewPicture answers for a path with a plain image and leaves the pane alone. Choosing the
 * template type moves the dialog to the templates folder, and m_remembered holds the folder to go
 * back to.
 */
#include "dialogs/OpenDlg.h"

#include "dialogs/AnimationCtrl.h"
#include "dialogs/DocSaveDlg.h"
#include "document/AnimationInfo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include "document/ActiveVantilDoc.h"
#include "document/DocumentSummary.h"
#include "document/ProjectSummary.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/PdfImporter.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr unsigned kOpenAsUntitledText = 6034;
const QString kOpenDirectories = QStringLiteral("Directories");
const QString kOpenLoadDir = QStringLiteral("LoadDir");
const QString kOpenImportExport = QStringLiteral("Import/Export");
const QString kOpenLastFileOpen = QStringLiteral("LastFileOpen");

OCRegistry* OpenDlgSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Comparing QFileInfo objects lets different spellings of one path match. A document without a
// path yet never matches.
bool OpenDlgIsActiveProject(const QString& path)
{
    const CVantilDoc* active = GetActiveVantilDoc();
    return active && !path.isEmpty() && !active->GetPathName().isEmpty()
           && QFileInfo(active->GetPathName()) == QFileInfo(path);
}

// The frames of the animation the user works on, when path is its file.
CAnimationInfo::FrameList OpenDlgActiveFrames(const QString& path)
{
    if (!OpenDlgIsActiveProject(path))
        return {};
    // The active document cannot be null here, as the check above has already required one.
    const CAnimationInfo* info = GetActiveVantilDoc()->GetAnimationInfo();
    return info ? info->GetFrames() : CAnimationInfo::FrameList();
}

QImage OpenDlgImageOf(const CPtr<OrvexGDI::CBitmap>& bitmap)
{
    // The cast gives null for a null bitmap as well as for another bitmap class, and both end as a
    // null image, which callers read as no picture.
    const auto* pixels = dynamic_cast<const OrvexGDI::CLtBitmap*>(bitmap.get());
    return pixels ? pixels->ToImage() : QImage();
}

// The thumbnail of the project the user works on is the one in memory: the file on disk may be older.
QImage OpenDlgActiveProjectThumbnail(const QString& path)
{
    if (!OpenDlgIsActiveProject(path))
        return {};
    const DocumentSummary* summary = GetActiveVantilDoc()->GetSummaryInfo();
    return summary ? OpenDlgImageOf(summary->GetThumbnail()) : QImage();
}

QImage OpenDlgPdfThumbnail(const QString& path)
{
    PdfImporter importer;
    if (!importer.Open(path))
        return {};
    const CPtr<OrvexGDI::CLtBitmap> thumbnail = importer.GetThumbnail(COpenDlg::kPdfThumbnailTimeoutMs);
    return thumbnail ? thumbnail->ToImage() : QImage();
}

QImage OpenDlgPicture(const QString& path)
{
    return OpenDlgImageOf(GetFilterManager().Load(path, 24, nullptr, true));
}

// A project's own thumbnail: the one in memory for the project the user works on, else the one its file stores.
QImage OpenDlgStoredThumbnail(const QString& path)
{
    if (const QImage active = OpenDlgActiveProjectThumbnail(path); !active.isNull())
        return active;
    // Only archive files are read for a summary; for others the null image lets UpdatePreview go
    // on to its next source.
    if (!OCCompressionArchive::IsArchiveFile(path))
        return {};
    DocumentSummary summary;
    ReadProjectSummary(path, summary);
    return OpenDlgImageOf(summary.GetThumbnail());
}

} // namespace

COpenDlg::COpenDlg(QWidget* parent, quint32 flags, const QString& filter, bool untitledEnabled)
    : CPreviewDlg(KindOpen, flags, parent)
{
    QString folder;
    // Filter indexes count from 1, so the first filter is the default when nothing is stored.
    int index = 1;
    if (const OCRegistry* settings = OpenDlgSettings()) {
        settings->Get(kOpenDirectories, kOpenLoadDir, folder);
        index = settings->GetInt(kOpenImportExport, kOpenLastFileOpen, 1);
    }
    SetInitialDirAndFilter(folder, filter, index);
    SetCheckBox(LoadResString(kOpenAsUntitledText), untitledEnabled);
}

int COpenDlg::DoModal()
{
    const int answer = CPreviewDlg::DoModal();
    // Any answer but OK leaves the stored folder and type as they were.
    if (answer != IDOK)
        return answer;
    if (OCRegistry* settings = OpenDlgSettings()) {
        settings->Set(kOpenDirectories, kOpenLoadDir, QFileInfo(GetPathName()).absolutePath());
        // The type is stored only when m_remembersType allows it, and never below 1, the first
        // filter.
        if (m_remembersType)
            settings->Set(kOpenImportExport, kOpenLastFileOpen, std::max(1, GetSelectedFilter()));
    }
    return answer;
}

QWidget* COpenDlg::CreatePreviewPane(QWidget* parent)
{
    QWidget* pane = CPreviewDlg::CreatePreviewPane(parent);
    // The control is made once, in the first pane; a later call finds it and adds no second one.
    if (!m_animation && pane) {
        m_animation = new CAnimationCtrl(pane);
        m_animation->SetBackgroundColour(0xFFFFFF);
        AddPaneWindow(m_animation);
    }
    return pane;
}

bool COpenDlg::IsAnimationShown() const
{
    return m_animation && GetShownPaneWindow() == m_animation;
}

void COpenDlg::stopAnimation()
{
    if (IsAnimationShown())
        m_animation->Stop();
}

void COpenDlg::OnPreviewClosing()
{
    stopAnimation();
}

void COpenDlg::UpdatePreview()
{
    const QString path = GetCurrentPath();
    // Must run before another window is shown in the pane: stopAnimation acts only while the
    // animation is the one shown, so afterwards it would leave it playing.
    stopAnimation();
    const CAnimationInfo::FrameList frames = OpenDlgActiveFrames(path);
    if (!frames.empty() && m_animation) {
        ShowPaneWindow(m_animation);
        m_animation->FillBackground();
        m_animation->SetFrames(frames);
        m_animation->Play(0);
        return;
    }
    if (const QImage stored = OpenDlgStoredThumbnail(path); !stored.isNull()) {
        ShowPicture(OrvexGDI::CLtBitmap::FromImage(stored));
        return;
    }
    if (CVantilDoc::IsPdfFile(path)) {
        // The pane empties first: the PDF library may take its time over the page.
        ShowPicture(nullptr);
        const QImage page = OpenDlgPdfThumbnail(path);
        ShowPicture(page.isNull() ? nullptr : OrvexGDI::CLtBitmap::FromImage(page));
        return;
    }
    // Reached when the file is not a PDF and has neither frames nor a stored thumbnail.
    ShowPicture(GetPreviewBitmap());
}

void COpenDlg::OnTypeChange()
{
    // The selected filter counts from 1 while the type lookup counts from 0.
    const QString type = CKFileDialog::GetTypeExtension(GetFilters(), GetSelectedFilter() - 1);
    const QString templateType = OCVersionString::Expand(QStringLiteral("%=FileExtensionTemplate%"));
    const QString templates = DocSaveDlg::GetTemplatesFolder();
    const bool isTemplate = type.compare(templateType, Qt::CaseInsensitive) == 0;
    // m_remembered also serves as the state: it is empty unless the template type is chosen.
    // Coming from folder A, the dialog moves to the templates and remembers A. On leaving the type
    // it returns to A if it still stands in the templates folder; if the user has browsed to B, it
    // stays in B. cleanPath keeps a trailing slash from making equal folders differ.
    if (!isTemplate && !m_remembered.isEmpty()) {
        if (QDir::cleanPath(GetFolder()) != QDir::cleanPath(templates))
            m_remembered = GetFolder();
        SetFolder(m_remembered);
        m_remembered.clear();
    } else if (isTemplate && m_remembered.isEmpty()) {
        m_remembered = GetFolder();
        // Creates the folder if needed, so that there is one to show on first use.
        QDir().mkpath(templates);
        SetFolder(templates);
        SetCheckBoxState(true);
    }
}

QImage COpenDlg::GetPreviewPicture(const QString& path)
{
    // A project without a thumbnail returns a null image here and is not passed to the import
    // filters.
    if (OpenDlgIsActiveProject(path) || OCCompressionArchive::IsArchiveFile(path))
        return OpenDlgStoredThumbnail(path);
    if (CVantilDoc::IsPdfFile(path))
        return OpenDlgPdfThumbnail(path);
    return OpenDlgPicture(path);
}

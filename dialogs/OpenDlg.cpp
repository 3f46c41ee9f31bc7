#include "dialogs/OpenDlg.h"

#include "dialogs/DocSaveDlg.h"
#include "dialogs/KFileDialog.h"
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

namespace {

constexpr unsigned kOpenAsUntitledText = 6034;

QImage OpenDlgImageOf(const CPtr<OrvexGDI::CBitmap>& bitmap)
{
    const auto* pixels = dynamic_cast<const OrvexGDI::CLtBitmap*>(bitmap.get());
    return pixels ? pixels->ToImage() : QImage();
}

// The thumbnail of the project the user works on is the one in memory: the file on disk may be older.
QImage OpenDlgActiveProjectThumbnail(const QString& path)
{
    CVantilDoc* active = GetActiveVantilDoc();
    if (!active || QFileInfo(active->GetPathName()) != QFileInfo(path))
        return {};
    const DocumentSummary* summary = active->GetSummaryInfo();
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

} // namespace

COpenDlg::COpenDlg(QWidget* parent, quint32 flags, const QString& filter, bool untitledEnabled)
    : OCFileDialog(KindOpen, QString(), QString(), flags, filter, parent)
{
    SetPreviewProvider(&COpenDlg::GetPreviewPicture);
    SetCheckBox(LoadResString(kOpenAsUntitledText), untitledEnabled);
}

void COpenDlg::OnTypeChange()
{
    const QString type = CKFileDialog::GetTypeExtension(GetFilters(), GetSelectedFilter() - 1);
    const QString templateType = OCVersionString::Expand(QStringLiteral("%=FileExtensionTemplate%"));
    const QString templates = DocSaveDlg::GetTemplatesFolder();
    const bool isTemplate = type.compare(templateType, Qt::CaseInsensitive) == 0;
    if (!isTemplate && !m_remembered.isEmpty()) {
        if (QDir::cleanPath(GetFolder()) != QDir::cleanPath(templates))
            m_remembered = GetFolder();
        SetFolder(m_remembered);
        m_remembered.clear();
    } else if (isTemplate && m_remembered.isEmpty()) {
        m_remembered = GetFolder();
        QDir().mkpath(templates);
        SetFolder(templates);
        SetCheckBoxState(true);
    }
}

QImage COpenDlg::GetPreviewPicture(const QString& path)
{
    if (const QImage active = OpenDlgActiveProjectThumbnail(path); !active.isNull())
        return active;
    if (OCCompressionArchive::IsArchiveFile(path)) {
        DocumentSummary summary;
        ReadProjectSummary(path, summary);
        return OpenDlgImageOf(summary.GetThumbnail());
    }
    if (CVantilDoc::IsPdfFile(path))
        return OpenDlgPdfThumbnail(path);
    return OpenDlgPicture(path);
}

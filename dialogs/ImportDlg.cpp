/*
 * Sets up the base class's open dialog for pictures and stores the user's choices once it is
 * accepted. The constructor reads the folder and the filter option from the user settings and
 * DoModal writes them back, so the settings alone carry values from one dialog to the next.
 */
#include "dialogs/ImportDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"

#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

namespace {

constexpr unsigned kImportDlgTitle = 730;
const QString kImportDlgDirectories = QStringLiteral("Directories");
const QString kImportDlgImportExport = QStringLiteral("Import/Export");

OCRegistry* ImportDlgSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CImportDlg::CImportDlg(QWidget* parent, int kind) : CPreviewDlg(KindOpen, 0, parent)
{
    SetTitle(LoadResString(kImportDlgTitle));
    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    const QString list = filters ? filters->GetImportFilterString() : QString();
    QString folder;
    // Without user settings the folder stays empty and the filter option keeps its default, false.
    if (const OCRegistry* settings = ImportDlgSettings()) {
        settings->Get(kImportDlgDirectories, QStringLiteral("GraphicImportDir"), folder);
        m_showFilterOptions = settings->GetBool(kImportDlgImportExport, QStringLiteral("Show Filter Options"), false);
    }
    SetInitialDirAndFilter(folder, list, 0);
    // Every import opens on all the picture formats, the list's last entry, whatever was chosen before.
    SetSelectedFilter(GetFilterCount());
    Q_UNUSED(kind);
}

int CImportDlg::DoModal()
{
    const int answer = CPreviewDlg::DoModal();
    // Any answer but OK leaves the settings and m_chosenFilter as they were.
    if (answer != IDOK)
        return answer;
    m_chosenFilter = GetSelectedFilter();
    if (OCRegistry* settings = ImportDlgSettings()) {
        settings->Set(kImportDlgDirectories, QStringLiteral("GraphicImportDir"), QFileInfo(GetPathName()).absolutePath());
        settings->Set(kImportDlgImportExport, QStringLiteral("LastGraphicImport"), m_chosenFilter);
        settings->Set(kImportDlgImportExport, QStringLiteral("Show Filter Options"), m_showFilterOptions);
    }
    return answer;
}

void CImportDlg::UpdatePreview()
{
    // Set before GetPreviewBitmap runs, so the wait cursor covers the reading too. Override
    // cursors stack, so each one set needs its own restore.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ShowPicture(GetPreviewBitmap());
    QGuiApplication::restoreOverrideCursor();
}

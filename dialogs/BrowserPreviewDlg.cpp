/*
 * Lets the person choose between a fresh movie and one written over an existing file, and closes
 * with OK only when that choice is usable. The check box sets m_useExisting, which enables the two
 * file rows and decides whether OnOK checks the names. Browse fills a member and its field
 * together, but OnOK reads both fields again, so the field texts are what the caller gets.
 */
#include "dialogs/BrowserPreviewDlg.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OCFileDialog.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace {
constexpr unsigned kBothFilesNeeded = 860;
constexpr unsigned kWrongFileKinds = 4583;
constexpr unsigned kMovieFilter = 8254;
constexpr unsigned kPageFilter = 4584;
}

CBrowserPreviewDlg::CBrowserPreviewDlg(const QString& htmlPage, const QString& swfFile, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_htmlPage(htmlPage), m_swfFile(swfFile)
{
}

bool CBrowserPreviewDlg::IsHtmlPageName(const QString& path)
{
    // Only the text after the last dot counts, in any case: "Index.HTM" passes and "page.html.bak"
    // does not. Whether the file exists is not looked at.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

bool CBrowserPreviewDlg::IsMovieName(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("swf");
}

BOOL CBrowserPreviewDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetDlgItemText(kPageId, m_htmlPage);
    SetDlgItemText(kMovieId, m_swfFile);
    // The existing files are preselected only when the caller supplied both names; one alone
    // leaves the box clear.
    m_useExisting = !m_htmlPage.isEmpty() && !m_swfFile.isEmpty();
    // Set before the toggled handler is connected, so this does not call it. EnableFiles is called
    // at the end for the first state.
    CheckDlgButton(kUseExistingId, m_useExisting ? 1 : 0);
    if (auto* check = qobject_cast<QAbstractButton*>(GetDlgItem(kUseExistingId))) {
        QObject::connect(check, &QAbstractButton::toggled, check, [this](bool on) {
            m_useExisting = on;
            EnableFiles();
        });
    }
    for (const int id : {kBrowsePageId, kBrowseMovieId}) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { Browse(id == kBrowsePageId); });
    }
    EnableFiles();
    return TRUE;
}

void CBrowserPreviewDlg::EnableFiles()
{
    for (const int id : {kPageLabelId, kPageId, kBrowsePageId, kMovieLabelId, kMovieId, kBrowseMovieId}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(m_useExisting);
    }
}

void CBrowserPreviewDlg::Browse(bool page)
{
    const QString filter = LoadResString(page ? kPageFilter : kMovieFilter);
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), page ? m_htmlPage : m_swfFile,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, GetWidget());
    // Cancel or an empty path leaves both the member and the field as they were.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    (page ? m_htmlPage : m_swfFile) = dialog.GetPathName();
    SetDlgItemText(page ? kPageId : kMovieId, dialog.GetPathName());
}

void CBrowserPreviewDlg::OnOK()
{
    // A name typed by hand does not pass through Browse, so the fields are read here before the
    // checks.
    m_htmlPage = GetDlgItemText(kPageId);
    m_swfFile = GetDlgItemText(kMovieId);
    // Empty names are tested first to get their own message; they would also fail the extension
    // test below. Returning without EndDialog keeps the dialog open. With the box clear neither
    // test applies, so the names may then be empty or of another kind.
    if (m_useExisting && (m_htmlPage.isEmpty() || m_swfFile.isEmpty())) {
        OCMessageBox(LoadResString(kBothFilesNeeded), MB_OK | MB_ICONWARNING);
        return;
    }
    // The movie is written over the file named: only a movie file is ever replaced.
    if (m_useExisting && (!IsHtmlPageName(m_htmlPage) || !IsMovieName(m_swfFile))) {
        OCMessageBox(LoadResString(kWrongFileKinds), MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}

/*
 * Runs a modal chooser in which two grids and a help page follow one another. The project grid
 * loads the folder and the category grid is filled from it; after that, choosing a category
 * scrolls the projects, and choosing a project moves the help page and decides whether OK is
 * enabled. Thumbnails arriving later run the same update, because a project's file may become
 * known only then. Both ways of closing store or clear the results, keep the window position and
 * stop the thumbnails before the base class ends the dialog.
 */
#include "newproject/MakeAndDoDialog.h"

#include "newproject/MivoPageTypeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/WebBrowser2.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QTimer>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;

namespace {

constexpr unsigned kIdsNoMakeAndDoProjects = 128;

QRect& MakeAndDoDialogRect()
{
    // One rectangle for the whole run, shared by all instances, so that a dialog opened later
    // starts from what keepPosition stored for an earlier one.
    static QRect rect;
    return rect;
}

// Asks the dialog for its message once the window has first been painted.
class MakeAndDoFirstPaint final : public QObject {
public:
    MakeAndDoFirstPaint(QObject* parent, std::function<void()> painted) : QObject(parent), m_painted(std::move(painted))
    {
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_painted) {
            // Removing the filter and emptying m_painted both make this a one-time call. The timer
            // is bound to this object, a child of the window, so nothing runs if the window is
            // gone first.
            target->removeEventFilter(this);
            // A message box may not open from inside a paint.
            QTimer::singleShot(0, this, std::exchange(m_painted, {}));
        }
        // False lets the event go on to the window, which still has to paint itself.
        return false;
    }

private:
    std::function<void()> m_painted;
};

} // namespace

CMakeAndDoDialog::CMakeAndDoDialog(QWidget* parent)
    : OUIResizeDlg(IDD, parent),
      m_defaultHelpPath(QDir(PageTypeLoader::FolderFromSettings(QString::fromLatin1(kFolderValueName)))
                            .filePath(QStringLiteral("Help/MakeAndDo.html")))
{
}

CMakeAndDoDialog::~CMakeAndDoDialog() = default;

CPageTypeCategoryGrid* CMakeAndDoDialog::GetCategoryGrid() const { return m_categoryGrid; }
MivoPageTypeGrid* CMakeAndDoDialog::GetProjectGrid() const { return m_projectGrid; }

bool CMakeAndDoDialog::IsOKEnabled() const
{
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && ok->isEnabled();
}

BOOL CMakeAndDoDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    m_categoryGrid = new CPageTypeCategoryGrid;
    m_categoryGrid->CreateFromStatic(window, kCategoryGridId);
    m_categoryGrid->setObjectName(QStringLiteral("categoryGrid"));
    m_projectGrid = new MivoPageTypeGrid;
    m_projectGrid->CreateFromStatic(window, kProjectGridId);
    m_projectGrid->setObjectName(QStringLiteral("projects"));
    m_helpBrowser = new CWebBrowser2;
    m_helpBrowser->CreateFromStatic(window, kBrowserId);
    m_helpBrowser->setObjectName(QStringLiteral("helpBrowser"));

    m_projectGrid->cellWidth = kCellSize;
    m_projectGrid->cellHeight = kCellSize;
    // The handlers are in place before the folder is loaded, so news that comes during the load is
    // not lost.
    m_projectGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged)
            onProjectSelected();
        return 0;
    });
    // A project's file becomes known when its cell has been read: OK follows.
    m_projectGrid->SetThumbnailListener([this](MivoPageTypeGrid::Cell*, bool) { onProjectSelected(); });
    m_categoryGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged)
            onCategorySelected();
        return 0;
    });
    // Either way the help path moves to the folder that was really read, replacing the
    // constructor's guess from the settings.
    if (folder.isEmpty()) {
        m_projectGrid->Reload(true, QString::fromLatin1(kFolderValueName));
        if (!m_projectGrid->GetFolder().isEmpty())
            m_defaultHelpPath = QDir(m_projectGrid->GetFolder()).filePath(QStringLiteral("Help/MakeAndDo.html"));
    } else {
        m_projectGrid->ReloadFolder(folder, true);
        m_defaultHelpPath = QDir(folder).filePath(QStringLiteral("Help/MakeAndDo.html"));
    }
    // Must follow the load: the categories come from what the project grid has read.
    m_categoryGrid->FillFromLoader(*m_projectGrid);
    m_helpBrowser->Navigate(m_defaultHelpPath);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(false);

    RzInit(window);
    RzAddControl(kCategoryGridId, 4096);
    RzAddControl(kProjectGridId, 4352);
    RzAddControl(kBrowserId, 4097);
    RzAddControl(IDOK, 17);
    RzAddControl(IDCANCEL, 17);
    RzLoadPosition(MakeAndDoDialogRect());
    m_firstPaint = true;
    window->installEventFilter(new MakeAndDoFirstPaint(window, [this] { showFirstPaintMessage(); }));
    return TRUE;
}

void CMakeAndDoDialog::showFirstPaintMessage()
{
    if (!m_firstPaint)
        return;
    // Cleared before the box opens, since its own event loop could bring another call.
    m_firstPaint = false;
    if (!m_projectGrid || m_projectGrid->GetPageTypeCells().empty())
        OCMessageBox(LoadResString(kIdsNoMakeAndDoProjects), MB_OK | MB_ICONINFORMATION);
}

void CMakeAndDoDialog::onCategorySelected()
{
    if (!m_categoryGrid || !m_projectGrid)
        return;
    // Scrolls only; projects of other categories stay in the grid.
    m_projectGrid->ScrollToCategory(m_categoryGrid->GetSelectedName());
}

QString CMakeAndDoDialog::selectedProjectPath() const
{
    const PageTypeCellData* data = m_projectGrid ? m_projectGrid->GetSelectedData() : nullptr;
    return data && data->pageType ? data->templatePath : QString();
}

// Runs for a new selection and for any cell that has been read, so it looks at the selected cell
// afresh each time. A cell with a page type but no template path yet shows its help while OK stays
// disabled.
void CMakeAndDoDialog::onProjectSelected()
{
    const PageTypeCellData* data = m_projectGrid ? m_projectGrid->GetSelectedData() : nullptr;
    // Accepting before the project's file is known would close the start-up screen with nothing to open.
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(!selectedProjectPath().isEmpty());
    if (!m_helpBrowser)
        return;
    const QString help = data && data->pageType ? m_projectGrid->GetHelpPath(*data->pageType) : QString();
    m_helpBrowser->Navigate(help.isEmpty() ? m_defaultHelpPath : help);
}

void CMakeAndDoDialog::OnOK()
{
    const QString path = selectedProjectPath();
    // Checked again because OnOK can be called without the button; an empty path leaves the dialog
    // open.
    if (path.isEmpty())
        return;
    m_categoryName = m_categoryGrid ? m_categoryGrid->GetSelectedName() : QString();
    m_projectPath = path;
    keepPosition();
    OUIResizeDlg::OnOK();
}

void CMakeAndDoDialog::OnCancel()
{
    m_categoryName.clear();
    m_projectPath.clear();
    keepPosition();
    OUIResizeDlg::OnCancel();
}

void CMakeAndDoDialog::keepPosition()
{
    RzSavePosition(MakeAndDoDialogRect());
    if (m_projectGrid)
        m_projectGrid->StopThumbnails();
}

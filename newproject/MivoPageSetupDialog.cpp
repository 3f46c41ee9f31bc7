/*
 * Runs the page setup dialog and turns the cell the user chose into results that the opener can
 * take. OnInitDialog passes the opener's options to the grids before filling them, and a selection
 * then decides between the intro page and the properties and whether OK is enabled. OnOK builds
 * the results from the chosen cell: the custom type gets them from the properties grid, other
 * types from a clone of the model read from their template. Both ways of closing save the position
 * and stop the thumbnail worker before the base class ends the dialog.
 */
#include "newproject/MivoPageSetupDialog.h"

#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MivoPagePropertiesGrid.h"
#include "newproject/MivoPageTypeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "platform/common/OCResString.h"
#include "platform/print/Printer.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/WinHelp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;

namespace {

constexpr const char* kPageSetupIntroPage = "pagetypes_intro.htm";
constexpr unsigned kIdsCategories = 7132;
constexpr unsigned kIdsPageTypes = 63554;

// The last place of the dialog in this run.
QRect& PageSetupDialogRect()
{
    // Lives as long as the process and is handed out by reference, so loading and saving the
    // position work on the same rectangle.
    static QRect rect;
    return rect;
}

QString PageSetupIntroPath(const QString& pageTypeFolder)
{
    return QDir(PageTypeLoader::HowToFolder(pageTypeFolder)).filePath(QString::fromLatin1(kPageSetupIntroPage));
}

} // namespace

MivoPageSetupDialog::MivoPageSetupDialog(QWidget* parent) : OUIResizeDlg(IDD, parent) {}

// Defined here because the header only forward-declares the result types, and unique_ptr needs
// them complete to delete them.
MivoPageSetupDialog::~MivoPageSetupDialog() = default;

CPageTypeCategoryGrid* MivoPageSetupDialog::GetCategoryGrid() const { return m_categoryGrid; }
MivoPageTypeGrid* MivoPageSetupDialog::GetPageTypeGrid() const { return m_pageTypeGrid; }
MivoPagePropertiesGrid* MivoPageSetupDialog::GetPropertiesGrid() const { return m_propertiesGrid; }
CWebBrowser2* MivoPageSetupDialog::GetHelpBrowser() const { return m_helpBrowser; }

BOOL MivoPageSetupDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    m_categoryGrid = new CPageTypeCategoryGrid;
    m_categoryGrid->CreateFromStatic(window, kCategoryGridId);
    m_pageTypeGrid = new MivoPageTypeGrid;
    m_pageTypeGrid->CreateFromStatic(window, kPageTypeGridId);
    m_propertiesGrid = new MivoPagePropertiesGrid;
    m_propertiesGrid->CreateFromStatic(window, kPropertiesId);
    m_helpBrowser = new CWebBrowser2;
    m_helpBrowser->CreateFromStatic(window, kBrowserId);
    m_categoryGrid->setObjectName(QStringLiteral("categoryGrid"));
    m_pageTypeGrid->setObjectName(QStringLiteral("pageTypes"));
    m_propertiesGrid->setObjectName(QStringLiteral("properties"));
    m_helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    m_categoryGrid->setAccessibleName(LoadResString(kIdsCategories));
    m_pageTypeGrid->setAccessibleName(LoadResString(kIdsPageTypes));
    // Has to be set before the first SetDocument, because the grid reads it while it builds the
    // folding cells.
    m_propertiesGrid->hideType = restricted;

    // These options go in before the grids are filled below, as the page type grid applies them
    // while adding its cells; a later change would need a reload.
    if (document)
        m_pageTypeGrid->preselected = document->GetPageType();
    m_pageTypeGrid->includeContent = includeContent;
    m_pageTypeGrid->restrictedTypes = restricted;
    m_categoryGrid->includeContentCategories = includeContent;
    m_categoryGrid->restrictedTypes = restricted;
    m_pageTypeGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged) {
            onPageTypeSelected();
        } else if (code == CGridCategoryCtrl::kNotifyDoubleClick) {
            // Brings the OK state in line with the clicked cell first, so a double click on a type
            // whose template is not read yet does not close the dialog.
            onPageTypeSelected();
            if (IsOKEnabled())
                OnOK();
        }
        return 0;
    });
    m_categoryGrid->SetNotifyHandler([this](int code, CGridCategoryCell*, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifySelectionChanged)
            onCategorySelected();
        return 0;
    });
    m_propertiesGrid->SetNotifyHandler([this](int code, OrvexUiGdi::CPropertyCell*, int) {
        if (code == OrvexUiGdi::CPropertyGrid::kNotifyValueChanged)
            enableOK(true);
    });
    if (auto* help = qobject_cast<QPushButton*>(GetDlgItem(kHelpId)))
        QObject::connect(help, &QPushButton::clicked, help, [this] { OnHelp(); });

    // Both grids must be filled from the same source, since onCategorySelected finds the heading
    // by the category's name. With a folder given, the categories therefore come from what the
    // page type grid has just loaded.
    if (pageTypeFolder.isEmpty()) {
        m_pageTypeGrid->Reload(true);
        PageTypeManager::GetInstance().Load(true);
        m_categoryGrid->FillFromManager();
    } else {
        m_pageTypeGrid->ReloadFolder(pageTypeFolder, true);
        m_categoryGrid->FillFromLoader(*m_pageTypeGrid);
    }
    m_helpBrowser->Navigate(PageSetupIntroPath(pageTypeFolder));
    // The thumbnail read waits for the event loop, so a type preselected by its results comes
    // after this starting state and is not undone by it.
    showProperties(false);
    enableOK(false);

    RzInit(window);
    RzAddControl(kCategoryGridId, 0x1000);
    RzAddControl(kPageTypeGridId, 0x1100);
    RzAddControl(kPropertiesId, 0x1001);
    RzAddControl(kBrowserId, 0x1001);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);
    RzAddControl(kHelpId, 0x11);
    RzLoadPosition(PageSetupDialogRect());
    return TRUE;
}

bool MivoPageSetupDialog::IsOKEnabled() const
{
    // The button itself holds the state; there is no separate flag to keep in step.
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && ok->isEnabled();
}

void MivoPageSetupDialog::enableOK(bool enable)
{
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(enable);
}

void MivoPageSetupDialog::showProperties(bool properties)
{
    if (m_propertiesGrid)
        m_propertiesGrid->setVisible(properties);
    if (m_helpBrowser)
        m_helpBrowser->setVisible(!properties);
}

void MivoPageSetupDialog::showEmptyState()
{
    // The current cell has to go as well as the selection, because chosenData falls back on it and
    // would still return a type.
    if (m_pageTypeGrid)
        m_pageTypeGrid->ClearSelection(CGridCategoryCtrl::kClearSilently | CGridCategoryCtrl::kClearCurrent);
    enableOK(false);
    showProperties(false);
}

void MivoPageSetupDialog::onCategorySelected()
{
    if (!m_categoryGrid || !m_pageTypeGrid)
        return;
    // Only scrolls; the chosen page type and the OK state stay as they are.
    m_pageTypeGrid->ScrollToCategory(m_categoryGrid->GetSelectedName());
}

const PageTypeCellData* MivoPageSetupDialog::chosenData() const
{
    if (!m_pageTypeGrid)
        return nullptr;
    const PageTypeCellData* data = m_pageTypeGrid->GetSelectedData();
    // The focused cell stands in when nothing is selected. The data belongs to the grid's cell, so
    // the pointer must not be kept across a reload.
    return data ? data : m_pageTypeGrid->GetFocusedData();
}

void MivoPageSetupDialog::onPageTypeSelected()
{
    const PageTypeCellData* data = chosenData();
    if (!data || !data->pageType) {
        showEmptyState();
        return;
    }
    if (data->pageType->isCustom) {
        showProperties(true);
        enableOK(true);
        // The properties grid works on copies, so the document is unchanged until the opener
        // applies the results. Selecting the custom type again starts over from the document and
        // drops earlier edits.
        if (document)
            m_propertiesGrid->SetDocument(document->GetDocModel(), document->GetPrintInfo(),
                                          document->GetDrawingScale());
        else
            m_propertiesGrid->SetDocument(nullptr, nullptr, nullptr);
        return;
    }
    if (data->docModel) {
        showProperties(false);
        enableOK(true);
        return;
    }
    // Its template has not been read yet, or cannot be: nothing to choose.
    showEmptyState();
}

void MivoPageSetupDialog::dropResults()
{
    // The page type and template path are not touched here; OnOK overwrites them and OnCancel
    // clears them.
    m_resultModel.reset();
    m_resultPrintInfo.reset();
    m_resultScale.reset();
}

void MivoPageSetupDialog::OnOK()
{
    const PageTypeCellData* data = chosenData();
    if (!data || !data->pageType)
        return;
    // The results come from the cell chosen now, never from an earlier selection.
    dropResults();
    if (data->pageType->isCustom) {
        // Apply has to come before the Take calls, which empty the grid's copies; taken first, the
        // objects would lack the values in the cells.
        m_propertiesGrid->Apply();
        m_resultModel = m_propertiesGrid->TakeDocModel();
        m_resultPrintInfo = m_propertiesGrid->TakePrintInfo();
        m_resultScale = m_propertiesGrid->TakeDrawingScale();
    } else {
        // Leaves the dialog open with no results, as the old ones are already dropped.
        if (!data->docModel)
            return;
        // The cell keeps its own model, and the caller gets a clone that it may change freely.
        m_resultModel.reset(static_cast<CVnDocModel*>(data->docModel->Clone()));
        m_resultPrintInfo.reset(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone());
        // The units last chosen in the options, which the new project keeps as the default again.
        m_resultScale = std::make_unique<CDrawingScale>();
        m_resultScale->LoadDefaultConfiguration();
    }
    m_pageType = data->pageType;
    // The path is passed on only for a template with content; an empty path tells the opener that
    // there is none to bring in.
    m_templatePath = data->pageType->hasContent ? data->templatePath : QString();
    // The current printer follows the sheet: a model that is not portrait sets it to landscape.
    // Without a printer this step is skipped.
    if (OrvexUiGdi::OCPrinter* printer = OrvexUiGdi::OCSystemPrinters::Instance().GetCurPrinter(false);
        printer && m_resultModel)
        printer->SetIsLandscape(!m_resultModel->IsPortrait());
    keepPosition();
    OUIResizeDlg::OnOK();
}

void MivoPageSetupDialog::OnCancel()
{
    keepPosition();
    OUIResizeDlg::OnCancel();
    // Clears everything, so the getters and Take methods give nothing after Cancel.
    dropResults();
    m_pageType.reset();
    m_templatePath.clear();
}

void MivoPageSetupDialog::OnHelp()
{
    OCWinHelp(kHelpContext, HELP_CONTEXT);
}

void MivoPageSetupDialog::keepPosition()
{
    RzSavePosition(PageSetupDialogRect());
    // The worker goes before the window does.
    if (m_pageTypeGrid)
        m_pageTypeGrid->StopThumbnails();
}

bool MivoPageSetupDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return OUIResizeDlg::PreTranslateInput(target, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return OUIResizeDlg::PreTranslateInput(target, event);
    // A length being typed takes its Return first.
    if (qobject_cast<QLineEdit*>(target))
        return false;
    // Return does nothing while OK is disabled, yet it still counts as handled and goes no
    // further.
    if (IsOKEnabled())
        OnOK();
    return true;
}

std::unique_ptr<CVnDocModel> MivoPageSetupDialog::TakeDocModel()
{
    // Hands over ownership, so each result can be taken once and a second call returns null.
    return std::move(m_resultModel);
}

std::unique_ptr<CVnDocPrintInfo> MivoPageSetupDialog::TakePrintInfo()
{
    return std::move(m_resultPrintInfo);
}

std::unique_ptr<CDrawingScale> MivoPageSetupDialog::TakeDrawingScale()
{
    return std::move(m_resultScale);
}

/*
 * Lets the user choose a layout from categories, packs or a search and keeps its key, page model,
 * print settings and drawing scale for the caller. The accordion's pick goes into a shared filter
 * state and then to the template grid, which shows the matching layouts. A selection in the grid
 * enables OK and swaps the search controls for the intro page. OnOK looks the chosen key up once
 * more before it stores the results, and OnCancel drops them. The filter state has to be refreshed
 * before the grid or the category tree is filled again, since their filters read it.
 */
#include "newproject/TemplateDialog.h"

#include "assets/AssetLayout.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "document/DrawingScale.h"
#include "document/PageTypeLoader.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/TemplateAccordion.h"
#include "newproject/TemplateGrid.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/SearchControl.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/WinHelp.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <mutex>

using OrvexUiGdi::CGridCategoryCell;

namespace {

constexpr unsigned kIdsSearchPrompt = 2163;
constexpr unsigned kIdsNoTemplatesInstalled = 61962;

// Keeps a child covering its parent as the dialog is resized.
class CoverParent : public QObject {
public:
    // The filter is a child of the widget it looks after and is deleted with it. That widget must
    // already have a parent.
    explicit CoverParent(QWidget* child) : QObject(child), m_child(child) { child->parentWidget()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_child->parentWidget())
            m_child->resize(m_child->parentWidget()->size());
        // The parent still has to handle its own resize, so the event is not consumed.
        return false;
    }

private:
    QWidget* m_child;
};

// Where the dialog was last in this run; nothing keeps it longer.
QRect& TemplateDialogRect()
{
    static QRect rect;
    return rect;
}

// Builds the intro page's path, or an empty text when the page does not exist in the chosen
// folder. The user's HowToDir setting goes before the installation's help folder.
QString IntroPagePath()
{
    QString folder;
    if (const OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Get(QStringLiteral("Directories"), QStringLiteral("HowToDir"), folder);
    // Without a folder of the user's the installation's help folder holds the page; the page's bare name would be
    // taken for a web address.
    if (folder.isEmpty())
        folder = OCAppRegistry::Instance()->GetInstallFolder() + QStringLiteral("/Help");
    if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(CTemplateDialog::kIntroPage))))
        return {};
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder + QString::fromLatin1(CTemplateDialog::kIntroPage);
}

// The key of the cell the keyboard or the last click left current, when it stands for a layout.
QString CurrentCellKey(const CTemplateGrid& grid)
{
    const OrvexUiGdi::CGridCategoryCtrl* child = grid.GetActiveChild();
    const CGridCategoryCell* cell = child ? child->GetCurrentCell() : nullptr;
    if (const auto* layoutCell = dynamic_cast<const CAssetLayoutPageTypeGrid::Cell*>(cell))
        return layoutCell->GetKey();
    // A blank-page cell stands for no layout, so it gives an empty key like a cell of any other
    // type.
    if (const auto* themeCell = dynamic_cast<const CThemeGrid::Cell*>(cell); themeCell && !themeCell->IsBlankPage)
        return themeCell->key;
    return {};
}

} // namespace

// What the layout filters compare against. The filters hold it through a shared pointer instead of
// reaching into the dialog, so it lives as long as the last of them, and the lock guards the
// fields while one side writes and another reads.
struct CTemplateDialog::FilterState {
    std::mutex lock;
    int paneKind = 0;
    QString lowerName;
};

// The filter state is made here, so refreshFilter can use it without a null test.
CTemplateDialog::CTemplateDialog(QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_filter(std::make_shared<FilterState>())
{
}

CTemplateDialog::~CTemplateDialog() = default;

CTemplateAccordion* CTemplateDialog::GetAccordion() const { return m_accordion; }
CTemplateGrid* CTemplateDialog::GetTemplateGrid() const { return m_grid; }
OrvexUiGdi::CSearchControl* CTemplateDialog::GetSearchBox() const { return m_searchBox; }
CAssetPackSearchAccordion* CTemplateDialog::GetSearchAccordion() const { return m_searchAccordion; }

bool CTemplateDialog::IsOKEnabled() const
{
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && ok->isEnabled();
}

BOOL CTemplateDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());

    m_accordion = new CTemplateAccordion;
    m_accordion->InitialDocumentType = InitialDocumentType;
    m_accordion->CreateFromStatic(window, kAccordionId);
    m_accordion->setObjectName(QStringLiteral("templateAccordion"));
    // The accordion's callbacks are set further down, so what it selects here reaches nobody. That
    // is why the grid is given its first folder explicitly below.
    m_accordion->Initialise();
    m_grid = new CTemplateGrid;
    m_grid->CreateFromStatic(window, kGridId);
    m_grid->setObjectName(QStringLiteral("templateGrid"));
    m_searchBox = new OrvexUiGdi::CSearchControl;
    m_searchBox->CreateFromStatic(window, kSearchBoxId);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->SetPrompt(LoadResString(kIdsSearchPrompt));
    m_searchAccordion = new CAssetPackSearchAccordion;
    m_searchAccordion->CreateFromStatic(window, kSearchAccordionId);
    m_searchAccordion->setObjectName(QStringLiteral("searchAccordion"));

    m_back = qobject_cast<QPushButton*>(GetDlgItem(kBackId));
    if (m_back) {
        m_back->hide();
        QObject::connect(m_back, &QPushButton::clicked, m_back, [this] { OnBack(); });
    }
    m_progress = qobject_cast<QProgressBar*>(GetDlgItem(kProgressId));
    if (m_progress)
        m_progress->hide();
    m_introPage = new CWebBrowser2;
    m_introPage->CreateFromStatic(window, kIntroPageId);
    m_introPage->setObjectName(QStringLiteral("introPage"));
    // The page is loaded once and stays hidden until a layout is selected; updateOkState only
    // shows or hides it.
    m_introPage->Navigate(IntroPagePath());
    m_introPage->hide();

    m_accordion->onSelectedPaneChanged = [this](int index) { onSelectedPaneChanged(index); };
    m_accordion->onItemSelected = [this](const QString& text) { onAccordionItemSelected(text); };
    m_grid->onCellActivated = [this](CGridCategoryCell* cell) { onTemplateActivated(cell); };
    m_grid->onItemsLoaded = [this] { onTemplatesLoaded(); };
    m_grid->onLocationChanged = [this](int location) { onLocationChanged(location); };
    m_grid->onProgress = [this](const ProgressValue* value) { onProgress(value); };
    m_grid->onSelectionChanged = [this] { onTemplateSelectionChanged(); };
    m_searchBox->onSearch = [this](const QString&) { runSearch(); };
    m_searchBox->onCleared = [this] { runSearch(); };
    m_searchAccordion->onCategoriesChanged = [this](const QStringList& list) { onSearchCategoriesChanged(list); };
    m_searchAccordion->onColoursChanged = [this](const QStringList&) { runSearch(); };
    m_searchAccordion->onStylesChanged = [this](const QStringList&) { runSearch(); };
    m_searchAccordion->onDateFilterChanged = [this](int) { runSearch(); };

    if (const std::optional<int> kind = CTemplateAccordion::PaneKind(m_accordion->GetSelectedPaneIndex()))
        m_grid->ShowChild(*kind);
    // The filter state has to hold the first category before the grid and the category tree are
    // filled with it.
    refreshFilter();
    const std::shared_ptr<FilterState> filter = m_filter;
    const auto layoutFilter = [filter](AssetPack&, CAsset& asset) {
        // IsLayoutInCategory takes the name by reference, so the lock has to last for the whole
        // call and not just for reading the fields.
        std::lock_guard<std::mutex> hold(filter->lock);
        return IsLayoutInCategory(filter->paneKind, filter->lowerName, asset);
    };
    m_grid->SetFilter(CTemplateGrid::kModeCategories, layoutFilter);
    m_grid->ShowFolder(m_accordion->GetSelectedText());
    m_searchAccordion->ShowCategoryTree(true);
    m_searchAccordion->FillCategoryTree(static_cast<int>(AssetType::Layout), layoutFilter);
    m_searchAccordion->FillFilterLists(false);
    // Nothing is selected yet; updateOkState enables the button later.
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(false);
    // The label is a child of the grid and covers it whole, so the message stands in place of an
    // empty grid.
    m_noTemplates = new QLabel(LoadResString(kIdsNoTemplatesInstalled), m_grid);
    m_noTemplates->setObjectName(QStringLiteral("noTemplates"));
    m_noTemplates->setWordWrap(true);
    m_noTemplates->setAlignment(Qt::AlignCenter);
    m_noTemplates->setMargin(24);
    m_noTemplates->setAutoFillBackground(true);
    new CoverParent(m_noTemplates);
    showWhetherAnyTemplateIsInstalled();

    RzInit(window);
    // Extra width goes to the grid and the progress bar, while the right-hand column only moves.
    // The search accordion and the intro page get the same rule because they take turns being
    // visible.
    RzAddControl(kAccordionId, OUIResizeDlgUtils::kHeighten);
    RzAddControl(kGridId, OUIResizeDlgUtils::kHeighten | OUIResizeDlgUtils::kWiden);
    RzAddControl(kSearchBoxId, OUIResizeDlgUtils::kMoveRight);
    RzAddControl(kSearchAccordionId, OUIResizeDlgUtils::kHeighten | OUIResizeDlgUtils::kMoveRight);
    RzAddControl(kIntroPageId, OUIResizeDlgUtils::kHeighten | OUIResizeDlgUtils::kMoveRight);
    RzAddControl(kBackId, OUIResizeDlgUtils::kMoveDown);
    RzAddControl(kProgressId, OUIResizeDlgUtils::kMoveDown | OUIResizeDlgUtils::kWiden);
    for (int id : {int(IDOK), int(IDCANCEL), int(IDHELP)})
        RzAddControl(id, OUIResizeDlgUtils::kMoveDown | OUIResizeDlgUtils::kMoveRight);
    RzLoadPosition(TemplateDialogRect());
    return TRUE;
}

// Accepts a layout when a layout category of the given name has its document type. The name must
// come in lower case, as only the category's side is lowered here. Categories that share a name
// are tried one after the other, so one match is enough. For the pack pane the answer is false for
// each asset.
bool CTemplateDialog::IsLayoutInCategory(int paneKind, const QString& lowerName, CAsset& asset)
{
    const auto* layout = dynamic_cast<const CAssetLayout*>(&asset);
    if (!layout || paneKind != 0)
        return false;
    const int documentType = layout->GetProjectKind();
    for (const PageTypeLoader::PageTypeCategory& category : PageTypeManager::GetInstance().GetCategories()) {
        if (!category.isLayoutType || category.name.toLower() != lowerName)
            continue;
        // The greeting-card category also takes card-like layouts whose own document type is a
        // different one.
        if (category.documentType == documentType ||
            (category.documentType == ProjectKindGreetingCards && layout->IsCardLikeLayout()))
            return true;
    }
    return false;
}

int CTemplateDialog::selectedPaneKind() const
{
    // The accordion always has an open pane; should it have none, the categories stand in.
    const std::optional<int> kind =
        m_accordion ? CTemplateAccordion::PaneKind(m_accordion->GetSelectedPaneIndex()) : std::nullopt;
    return kind.value_or(CTemplateGrid::kModeCategories);
}

// Copies the open pane's kind and its selected text, in lower case, into the shared state. Both
// change under one lock, so a filter never sees the new kind with the old name.
void CTemplateDialog::refreshFilter()
{
    std::lock_guard<std::mutex> hold(m_filter->lock);
    m_filter->paneKind = selectedPaneKind();
    m_filter->lowerName = m_accordion ? m_accordion->GetSelectedText().toLower() : QString();
}

void CTemplateDialog::updateOkState()
{
    if (!m_grid)
        return;
    // The lookup result itself is tested, so a selected cell that leads to no layout leaves OK
    // disabled and the search controls visible.
    const bool selected = static_cast<bool>(m_grid->GetSelectedLayout());
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(selected);
    if (m_searchBox)
        m_searchBox->setVisible(!selected);
    if (m_searchAccordion)
        m_searchAccordion->setVisible(!selected);
    if (m_introPage)
        m_introPage->setVisible(selected);
}

// Joins the typed text and the accordion's terms with a space. With "rose" and "blue" it gives
// "rose blue"; with an empty box the leading space is trimmed and "blue" remains.
QString CTemplateDialog::getSearchText() const
{
    const QString box = m_searchBox ? m_searchBox->GetText() : QString();
    const QString terms = m_searchAccordion ? m_searchAccordion->GetSearchTerms() : QString();
    return (box + QLatin1Char(' ') + terms).trimmed();
}

void CTemplateDialog::runSearch()
{
    if (m_grid)
        m_grid->Search(getSearchText(), m_searchAccordion ? m_searchAccordion->GetDateFilter() : 0);
}

void CTemplateDialog::clearSearch()
{
    if (m_searchBox)
        m_searchBox->SetText(QString());
    if (m_searchAccordion)
        m_searchAccordion->Reset();
}

void CTemplateDialog::onSelectedPaneChanged(int)
{
    // The old search is cleared and the filter refreshed before the grid switches, so the new pane
    // is not filled by the previous pane's choice.
    clearSearch();
    refreshFilter();
    const int kind = selectedPaneKind();
    m_grid->SetFolder(m_accordion->GetSelectedText(), kind, true);
    // Packs are not sorted by category, so the category tree is hidden for them. For categories it
    // is filled again, because the set of accepted layouts has changed.
    if (kind == CTemplateGrid::kModePacks) {
        m_searchAccordion->ShowCategoryTree(false);
    } else {
        m_searchAccordion->ShowCategoryTree(true);
        const std::shared_ptr<FilterState> filter = m_filter;
        m_searchAccordion->FillCategoryTree(static_cast<int>(AssetType::Layout), [filter](AssetPack&, CAsset& asset) {
            std::lock_guard<std::mutex> hold(filter->lock);
            return IsLayoutInCategory(filter->paneKind, filter->lowerName, asset);
        });
    }
    updateOkState();
}

void CTemplateDialog::onAccordionItemSelected(const QString& text)
{
    refreshFilter();
    if (selectedPaneKind() == CTemplateGrid::kModeCategories) {
        // The automatic step in onTemplatesLoaded is announced like a click and also ends up here,
        // so it sets this flag too and is not repeated.
        m_userPickedCategory = true;
        clearSearch();
        const std::shared_ptr<FilterState> filter = m_filter;
        m_searchAccordion->FillCategoryTree(static_cast<int>(AssetType::Layout), [filter](AssetPack&, CAsset& asset) {
            std::lock_guard<std::mutex> hold(filter->lock);
            return IsLayoutInCategory(filter->paneKind, filter->lowerName, asset);
        });
    }
    // Comes after refreshFilter, so the folder is listed with the filter of the new pick.
    m_grid->ShowFolder(text);
    updateOkState();
}

void CTemplateDialog::showWhetherAnyTemplateIsInstalled()
{
    if (!m_noTemplates || !m_grid)
        return;
    const AssetPackManager& packs = AssetPackManager::GetInstance();
    bool any = false;
    for (size_t i = 0; i < packs.GetPackCount() && !any; ++i) {
        AssetPack* pack = packs.GetPackAt(i);
        // One pack with a layout is enough and ends the loop; null entries are skipped.
        any = pack && pack->GetLayoutCount() > 0;
    }
    m_noTemplates->resize(m_grid->size());
    m_noTemplates->setVisible(!any);
    // The label has to lie above the grid's own child widgets to hide them.
    if (!any)
        m_noTemplates->raise();
}

void CTemplateDialog::onTemplatesLoaded()
{
    showWhetherAnyTemplateIsInstalled();
    // An empty first category is passed over once, unless the user picked it.
    if (!m_userPickedCategory && !m_grid->HasItems(CTemplateGrid::kModeCategories))
        m_accordion->SelectNextCategory();
}

// A search belongs to the place it was made in, so each move clears it. The back button shows
// inside a pack and hides at the list of packs; other locations leave it as it is.
void CTemplateDialog::onLocationChanged(int location)
{
    clearSearch();
    if (!m_back)
        return;
    if (location == CThemeGrid::Location::Packs)
        m_back->hide();
    else if (location == CThemeGrid::Location::Pack)
        m_back->show();
}

void CTemplateDialog::onProgress(const ProgressValue* value)
{
    if (!m_progress)
        return;
    // A null value or a finished count hides the bar: 40 of 100 shows it, 100 of 100 hides it, and
    // so does 0 of 0. In the unsigned comparison a position of -1 becomes a huge number and counts
    // as finished.
    if (!value || unsigned(value->position) >= unsigned(value->maximum)) {
        m_progress->hide();
        return;
    }
    m_progress->setRange(value->minimum, value->maximum);
    m_progress->setValue(value->position);
    m_progress->show();
}

void CTemplateDialog::onTemplateSelectionChanged()
{
    updateOkState();
    const AssetLookupResult found = m_grid->GetSelectedLayout();
    const auto* layout = dynamic_cast<const CAssetLayout*>(found.get());
    // The model is copied, so the dialog's own one stays valid after the lookup result goes at the
    // end of this method. Without a layout or a model the old copy is dropped.
    m_pageModel = layout && layout->GetDocModel() ? std::make_unique<CVnDocModel>(*layout->GetDocModel()) : nullptr;
}

void CTemplateDialog::onSearchCategoriesChanged(const QStringList& categories)
{
    // With the tree visible, the first category is opened as a path. Otherwise the ticked
    // categories count only as part of the search.
    if (m_searchAccordion->IsCategoryTreeShown())
        m_grid->ShowCategoryPath(categories.isEmpty() ? QString() : categories.front());
    else
        runSearch();
}

void CTemplateDialog::onTemplateActivated(CGridCategoryCell* cell)
{
    if (!OC_VERIFY(cell))
        return;
    // A cell whose key names no layout is no choice: OnOK leaves the dialog open for it.
    OnOK();
}

// Stores the results and closes the dialog, or leaves it open when there is no key or the key
// leads to no layout. In those cases the results of an earlier choice stay untouched, as nothing
// is assigned before the lookup has succeeded.
void CTemplateDialog::OnOK()
{
    if (!m_grid)
        return;
    QString key = m_grid->GetSelectedKey();
    // A cell can be current without being selected, for example through the keyboard, so its key
    // is the second choice.
    if (key.isEmpty())
        key = CurrentCellKey(*m_grid);
    if (!OC_VERIFY(!key.isEmpty()))
        return;
    // One lookup gives both the key and the page model, so that they always belong together.
    {
        const AssetLookupResult found = LookupAssetByKey(key, AssetType::Layout, true, false);
        const auto* layout = dynamic_cast<const CAssetLayout*>(found.get());
        if (!layout)
            return;
        // The copy is taken while the lookup result is alive; the inner block then ends that
        // result before the dialog closes.
        m_pageModel = layout->GetDocModel() ? std::make_unique<CVnDocModel>(*layout->GetDocModel()) : nullptr;
    }
    m_templateKey = key;
    m_categoryText = m_accordion ? m_accordion->GetSelectedText() : QString();
    OC_VERIFY(m_pageModel);
    // Print settings and drawing scale are made from the defaults only when there are none yet, so
    // existing ones survive another OK. The print settings are a clone, which leaves the shared
    // defaults unchanged.
    if (!m_printInfo)
        m_printInfo.reset(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone());
    if (!m_drawingScale) {
        m_drawingScale = std::make_unique<CDrawingScale>();
        m_drawingScale->LoadDefaultConfiguration();
    }
    // The position is saved before the base class ends the dialog.
    keepPlacement();
    OUIResizeDlg::OnOK();
}

void CTemplateDialog::OnCancel()
{
    keepPlacement();
    OUIResizeDlg::OnCancel();
    // Merely selecting a template has already filled the page model, so cancelling must clear the
    // results or the caller would find a model nobody confirmed.
    dropResults();
}

void CTemplateDialog::dropResults()
{
    m_templateKey.clear();
    m_categoryText.clear();
    m_pageModel.reset();
    m_printInfo.reset();
    m_drawingScale.reset();
}

// Both ways of closing pass through here. Besides saving the position for the next opening in this
// run, it stops the background work of both grids.
void CTemplateDialog::keepPlacement()
{
    RzSavePosition(TemplateDialogRect());
    // The grids' workers end with the dialog's answer.
    if (m_grid) {
        m_grid->GetLayoutsGrid()->StopWorkers();
        m_grid->GetThemeGrid()->StopPreviews();
    }
}

void CTemplateDialog::OnHelp()
{
    OCWinHelp(kHelpContext, HELP_CONTEXT);
}

void CTemplateDialog::OnBack()
{
    if (!m_grid || m_grid->GetMode() != CTemplateGrid::kModePacks)
        return;
    // If a pack was current in the tree, clearing it already announces an empty pick. If none was
    // current, no signal comes, so the direct call below is what moves the grid.
    m_accordion->ClearTreeSelection();
    m_grid->ShowFolder(QString());
}

// Takes Return and Enter away from the usual dialog handling; other keys and other events go on to
// the base class.
bool CTemplateDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return OUIResizeDlg::PreTranslateInput(target, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return OUIResizeDlg::PreTranslateInput(target, event);
    // The search box still hears its Return (it searches); the dialog never takes it as OK.
    if (m_searchBox && target == m_searchBox->GetEdit())
        return false;
    return true;
}

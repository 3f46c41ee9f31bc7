/*
 * Runs the dialog in which a person arranges style folders and the style files in them. Choosing a
 * category fills the sub-category list, and choosing a sub-category starts a loader thread whose
 * finds are posted back to the UI thread as grid cells. Button handlers ask for a name or a
 * confirmation, or pass a direction; the methods they call check again and do the work. Adding,
 * removing and renaming touch the disk first, then the list, and the order file is written last
 * from the list's texts. StopLoader ends a load before the grid is reused or the dialog closes.
 */
#include "dialogs/GraphicStyleManager.h"

#include "dialogs/ButtonPicture.h"
#include "dialogs/GraphicStyleEditorLauncher.h"
#include "dialogs/TextInputDlg.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLoadThread.h"
#include "units/Units.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>

namespace {

constexpr unsigned kAddCaption = 1494;
constexpr unsigned kPrompt = 1790;
// This text and kBadName are shown as they stand; the cannot-do texts and the two questions get a
// name filled in through Message.
constexpr unsigned kExists = 63810;
constexpr unsigned kBadName = 63811;
constexpr unsigned kCannotCreate = 63812;
constexpr unsigned kCannotDelete = 63813;
constexpr unsigned kCannotRename = 63814;
constexpr unsigned kRenameCaption = 63815;
constexpr unsigned kDeleteCategoryQuestion = 63816;
constexpr unsigned kDeleteStyleQuestion = 63817;

// The string-table text with its "%s" filled in by name.
QString Message(unsigned id, const QString& name)
{
    QString out;
    FormatUnitString(out, LoadResString(id), {name});
    return out;
}
constexpr int kCellSize = 64;

// The skin's pictures of the buttons, and their tooltips.
constexpr const char* kFolderAdd = "Buttons/Graphic Styles/Folder Add.png";
constexpr const char* kFolderDelete = "Buttons/Graphic Styles/Folder Delete.png";
constexpr const char* kFolderEdit = "Buttons/Graphic Styles/Folder Edit.png";
constexpr const char* kFolderUp = "Buttons/Graphic Styles/Folder Up.png";
constexpr const char* kFolderDown = "Buttons/Graphic Styles/Folder Down.png";
constexpr const char* kItemAdd = "Buttons/Graphic Styles/Item Add.png";
constexpr const char* kItemDelete = "Buttons/Graphic Styles/Item Delete.png";
constexpr const char* kItemEdit = "Buttons/Graphic Styles/Item Edit.png";
constexpr const char* kItemUp = "Buttons/Graphic Styles/Item Up.png";
constexpr const char* kItemDown = "Buttons/Graphic Styles/Item Down.png";
constexpr unsigned kAddCategoryTip = 63800;
constexpr unsigned kRemoveCategoryTip = 63801;
constexpr unsigned kRenameCategoryTip = 63802;
constexpr unsigned kCategoryUpTip = 63803;
constexpr unsigned kCategoryDownTip = 63804;
constexpr unsigned kAddStyleTip = 63805;
constexpr unsigned kRemoveStyleTip = 63806;
constexpr unsigned kEditStyleTip = 63807;
constexpr unsigned kStyleUpTip = 63808;
constexpr unsigned kStyleDownTip = 63809;

// Ignores case, so "Glass" and "glass" count as one name, as they would on a file system that
// ignores case.
bool ListHas(const QListWidget& list, const QString& name)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The texts come in row order. The order files are written from this, so a list must be rearranged
// before its order is saved.
QStringList ListTexts(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

// Here to is the row after the item has been taken out. With A, B, C, moving 0 to 1 leaves B, C
// and inserts A at 1, giving B, A, C. Taking the item can change the current row, so the moved
// item is selected again at the end.
void MoveRow(QListWidget& list, int from, int to)
{
    QListWidgetItem* item = list.takeItem(from);
    list.insertItem(to, item);
    list.setCurrentRow(to);
}

// Fits the preview into a square cell without distorting it. A 128 by 64 picture becomes 64 by 32
// and is drawn 16 pixels down. A null preview gives a transparent cell of the same size, so a
// style without a picture still lines up with the rest.
QIcon CellIcon(const QImage& preview)
{
    QPixmap pixmap(kCellSize, kCellSize);
    pixmap.fill(Qt::transparent);
    if (!preview.isNull()) {
        const QImage fitted = preview.scaled(kCellSize, kCellSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The painter lives only in this block, so painting has ended before the pixmap is made
        // into an icon.
        QPainter painter(&pixmap);
        painter.drawImage((kCellSize - fitted.width()) / 2, (kCellSize - fitted.height()) / 2, fitted);
    }
    return QIcon(pixmap);
}

} // namespace

CGraphicStyleManager::CGraphicStyleManager(CVantilDoc* document, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_document(document)
{
}

// The loader's handlers hold this, so the thread has to be finished before the members are
// destroyed.
CGraphicStyleManager::~CGraphicStyleManager() { StopLoader(); }

int CGraphicStyleManager::ShowFor(CVantilDoc* document, QWidget* parent)
{
    CGraphicStyleManager manager(document, parent);
    // A result of -1 means the dialog could not be run, so there is nothing to tell the panes; OK
    // and Cancel both lead to the broadcast.
    const int result = manager.DoModal();
    // Its changes are made at once, so the panes hear of them however it was closed.
    if (result != -1 && document)
        document->BroadcastHint(Broadcast::AfterAssetsChanged);
    return result;
}

BOOL CGraphicStyleManager::OnInitDialog()
{
    const BOOL result = OCBaseDialog::OnInitDialog();
    if (QListWidget* grid = GetStyleGrid()) {
        grid->setViewMode(QListView::IconMode);
        grid->setIconSize(QSize(kCellSize, kCellSize));
        // The extra 16 by 24 pixels leave room around the picture and for the style's name below
        // it.
        grid->setGridSize(QSize(kCellSize + 16, kCellSize + 24));
        grid->setResizeMode(QListView::Adjust);
        grid->setMovement(QListView::Static);
        // Cells dragged to another place move in the list (a static icon view moves rows, not positions), and
        // the order file follows.
        grid->setDragEnabled(true);
        grid->setDragDropMode(QAbstractItemView::InternalMove);
        grid->setDefaultDropAction(Qt::MoveAction);
        // Only drags arrive here. MoveRow takes an item out and inserts it again, which the model
        // reports as a removal and an insertion, so MoveStyle saves the order itself.
        QObject::connect(grid->model(), &QAbstractItemModel::rowsMoved, grid, [this] {
            SaveStyleOrder();
            UpdateStyleButtons();
        });
        QObject::connect(grid, &QListWidget::currentRowChanged, grid, [this](int) { UpdateStyleButtons(); });
    }
    // The category and sub-category buttons share pictures and tooltips and differ only in their
    // handlers. A new button needs just a row here, plus its enabling in one of the two update
    // methods.
    const struct {
        int id;
        void (CGraphicStyleManager::*handler)();
        const char* picture;
        unsigned tip;
    } buttons[] = {
        {kAddCategory, &CGraphicStyleManager::OnAddCategory, kFolderAdd, kAddCategoryTip},
        {kRemoveCategory, &CGraphicStyleManager::OnRemoveCategory, kFolderDelete, kRemoveCategoryTip},
        {kRenameCategory, &CGraphicStyleManager::OnRenameCategory, kFolderEdit, kRenameCategoryTip},
        {kCategoryUp, &CGraphicStyleManager::OnCategoryUp, kFolderUp, kCategoryUpTip},
        {kCategoryDown, &CGraphicStyleManager::OnCategoryDown, kFolderDown, kCategoryDownTip},
        {kAddSubcategory, &CGraphicStyleManager::OnAddSubcategory, kFolderAdd, kAddCategoryTip},
        {kRemoveSubcategory, &CGraphicStyleManager::OnRemoveSubcategory, kFolderDelete, kRemoveCategoryTip},
        {kRenameSubcategory, &CGraphicStyleManager::OnRenameSubcategory, kFolderEdit, kRenameCategoryTip},
        {kSubcategoryUp, &CGraphicStyleManager::OnSubcategoryUp, kFolderUp, kCategoryUpTip},
        {kSubcategoryDown, &CGraphicStyleManager::OnSubcategoryDown, kFolderDown, kCategoryDownTip},
        {kAddStyle, &CGraphicStyleManager::OnAddStyle, kItemAdd, kAddStyleTip},
        {kRemoveStyle, &CGraphicStyleManager::OnRemoveStyle, kItemDelete, kRemoveStyleTip},
        {kEditStyle, &CGraphicStyleManager::OnEditStyle, kItemEdit, kEditStyleTip},
        {kStyleUp, &CGraphicStyleManager::OnStyleUp, kItemUp, kStyleUpTip},
        {kStyleDown, &CGraphicStyleManager::OnStyleDown, kItemDown, kStyleDownTip},
    };
    for (const auto& button : buttons)
        Connect(button.id, button.handler, button.picture, button.tip);
    // The order of these steps matters. The first row is selected before the signal is connected,
    // so that opening the dialog doesn't run OnCategoryChanged, and the sub-categories are filled
    // only after a category is current, because FillSubcategoryList reads that selection. The one
    // RefreshStyleGrid at the end then starts a single load.
    FillCategoryList();
    if (QListWidget* categories = GetList(false)) {
        if (categories->count() > 0)
            categories->setCurrentRow(0);
        QObject::connect(categories, &QListWidget::currentRowChanged, categories, [this](int) { OnCategoryChanged(); });
    }
    FillSubcategoryList();
    if (QListWidget* subcategories = GetList(true)) {
        if (subcategories->count() > 0)
            subcategories->setCurrentRow(0);
        QObject::connect(subcategories, &QListWidget::currentRowChanged, subcategories,
                         [this](int) { RefreshStyleGrid(); });
    }
    RefreshStyleGrid();
    return result;
}

void CGraphicStyleManager::OnOK()
{
    // Stops the thread while the window still exists, so that no further cell is added to a dialog
    // that is closing.
    StopLoader();
    OCBaseDialog::OnOK();
}

void CGraphicStyleManager::OnCancel()
{
    StopLoader();
    OCBaseDialog::OnCancel();
}

// Wires one button to its handler and swaps its caption for a picture. An id that has no button in
// the dialog is skipped.
void CGraphicStyleManager::Connect(int id, void (CGraphicStyleManager::*handler)(), const char* picture, unsigned tip)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button)
        return;
    QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
    // Takes what follows the last line break: "Adds a category\nAdd" gives "Add", and a string
    // without a break is used whole.
    button->setToolTip(LoadResString(tip).section(QLatin1Char('\n'), -1));
    const QString text = button->text();
    if (!ShowButtonPicture(*button, QString::fromLatin1(picture)))
        return;
    // The caption lives on as the accessible name, so screen readers can still announce a button
    // that shows only a picture. When the picture can't be shown, the method has already returned
    // and the caption stays visible.
    button->setAccessibleName(text);
    button->setText(QString());
}

QListWidget* CGraphicStyleManager::GetList(bool subcategory) const
{
    return qobject_cast<QListWidget*>(GetDlgItem(subcategory ? kSubcategoryList : kCategoryList));
}

QListWidget* CGraphicStyleManager::GetStyleGrid() const { return qobject_cast<QListWidget*>(GetDlgItem(kStyleGrid)); }

// An empty result means that there is no such list or no current row; callers take it as nothing
// selected.
QString CGraphicStyleManager::GetSelected(bool subcategory) const
{
    const QListWidget* list = GetList(subcategory);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item ? item->text() : QString();
}

bool CGraphicStyleManager::IsLoading() const { return m_loading; }

// ---- Categories ----

void CGraphicStyleManager::FillCategoryList()
{
    QListWidget* list = GetList(false);
    if (!list)
        return;
    // Clearing a list can change its current row, which would run OnCategoryChanged in the middle
    // of the refill. Only the list widget's own signals are blocked; its model is a separate
    // object, so the view still updates.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(GraphicStyleFolders::GetOrderedCategories(GraphicStyleFolders::GetFolderPair()));
}

void CGraphicStyleManager::FillSubcategoryList()
{
    QListWidget* list = GetList(true);
    if (!list || GetSelected(false).isEmpty())
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(GraphicStyleFolders::GetOrderedCategories(GraphicStyleFolders::GetFolderPair(), GetSelected(false)));
}

// Selecting the first sub-category is done with signals blocked, because the list's own signal
// would start a load that the explicit refresh below would at once stop and start again.
void CGraphicStyleManager::OnCategoryChanged()
{
    FillSubcategoryList();
    if (QListWidget* list = GetList(true); list && list->count() > 0) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
    RefreshStyleGrid();
}

// Sets the ten category buttons from the current selection. Moving depends only on the row, as it
// changes nothing but the order file; removing and renaming also need a folder that
// IsCategoryOutsideListedFolders accepts.
void CGraphicStyleManager::UpdateCategoryButtons()
{
    const QString category = GetSelected(false);
    const QString subcategory = GetSelected(true);
    const bool ownCategory = !category.isEmpty() && GraphicStyleFolders::IsCategoryOutsideListedFolders(category);
    const bool ownSubcategory = !subcategory.isEmpty()
                                && GraphicStyleFolders::IsCategoryOutsideListedFolders(category, subcategory);
    const auto enable = [this](int id, bool on) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(on);
    };
    for (bool sub : {false, true}) {
        const QListWidget* list = GetList(sub);
        const int count = list ? list->count() : 0;
        const int row = list ? list->currentRow() : -1;
        enable(sub ? kSubcategoryUp : kCategoryUp, row > 0);
        // In a list of three, row 2 can't go down because 3 is not below 3. Without a selection
        // the row is -1, and both directions are off.
        enable(sub ? kSubcategoryDown : kCategoryDown, row >= 0 && row + 1 < count);
    }
    const int categories = GetList(false) ? GetList(false)->count() : 0;
    const int subcategories = GetList(true) ? GetList(true)->count() : 0;
    // The last category can be neither removed nor renamed, and the last sub-category can't be
    // removed, though it can be renamed.
    enable(kRemoveCategory, ownCategory && categories > 1);
    enable(kRenameCategory, ownCategory && categories > 1);
    enable(kRemoveSubcategory, ownSubcategory && subcategories > 1);
    enable(kRenameSubcategory, ownSubcategory);
}

// Cancelling and entering nothing both give an empty string, which the callers take as a request
// to do nothing.
QString CGraphicStyleManager::AskName(const QString& caption, const QString& text) const
{
    CTextInputDlg ask(caption, LoadResString(kPrompt), text, GetDialogWindow());
    if (ask.DoModal() != IDOK)
        return {};
    return ask.GetText();
}

// Makes the folder on disk, then adds the row, selects it and saves the order. Each refusal comes
// before the list is touched, so a false result leaves the list as it was.
bool CGraphicStyleManager::AddCategory(const QString& name, bool subcategory)
{
    QListWidget* list = GetList(subcategory);
    // The folder paths are built by plain joining, so this path must end in a slash. It is empty
    // when there is no user folder, and then nothing can be created.
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    if (!list || user.isEmpty() || (subcategory && GetSelected(false).isEmpty()))
        return false;
    if (ListHas(*list, name)) {
        OCMessageBox(LoadResString(kExists), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!GraphicStyleFolders::IsValidName(name)) {
        OCMessageBox(LoadResString(kBadName), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A new category starts with one sub-category of its own name.
    const QString folder = subcategory ? user + GetSelected(false) + QLatin1Char('/') + name : user + name + QLatin1Char('/') + name;
    // mkpath makes the parent folders too, so a sub-category can be added to a category that has
    // no folder under the user's path yet. It also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        OCMessageBox(Message(kCannotCreate, name), MB_OK | MB_ICONWARNING);
        return false;
    }
    {
        // Selecting the new row would otherwise refresh the grid through the signal, and then
        // again through the call below.
        const QSignalBlocker quiet(list);
        list->addItem(name);
        list->setCurrentRow(list->count() - 1);
    }
    if (subcategory)
        RefreshStyleGrid();
    else
        OnCategoryChanged();
    SaveOrder(subcategory);
    return true;
}

// Works on the current row and relies on its caller to have asked the person first. It checks the
// folder itself and doesn't depend on the button having been disabled.
bool CGraphicStyleManager::RemoveCategory(bool subcategory)
{
    QListWidget* list = GetList(subcategory);
    const QString name = GetSelected(subcategory);
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    if (!list || name.isEmpty() || user.isEmpty())
        return false;
    const QString category = GetSelected(false);
    if (!GraphicStyleFolders::IsCategoryOutsideListedFolders(category, subcategory ? name : QString()))
        return false;
    const QString folder = subcategory ? user + category + QLatin1Char('/') + name : user + name;
    // Only a folder that really lies inside the user's style folder is ever removed, to the trash.
    // The list and its order file change only once the folder is gone.
    if (!GraphicStyleFolders::IsInsideUserFolder(folder) || !QFile::moveToTrash(folder)) {
        OCMessageBox(Message(kCannotDelete, name), MB_OK | MB_ICONWARNING);
        return false;
    }
    {
        const QSignalBlocker quiet(list);
        // takeItem hands ownership to the caller, so the item must be deleted here. The first
        // remaining row then becomes current, which gives the refresh below a selection to load.
        delete list->takeItem(list->currentRow());
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
    if (subcategory)
        RefreshStyleGrid();
    else
        OnCategoryChanged();
    SaveOrder(subcategory);
    return true;
}

// Renames the folder first and the row after it. An unchanged name is refused without a message.
// ListHas ignores case and the old name is still listed, so a change of case alone is reported as
// a name that exists.
bool CGraphicStyleManager::RenameCategory(const QString& name, bool subcategory)
{
    QListWidget* list = GetList(subcategory);
    const QString old = GetSelected(subcategory);
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    if (!list || old.isEmpty() || user.isEmpty() || name == old)
        return false;
    if (ListHas(*list, name)) {
        OCMessageBox(LoadResString(kExists), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The same check as for a new name: a rename must not reach outside the user's folder either.
    if (!GraphicStyleFolders::IsValidName(name)) {
        OCMessageBox(LoadResString(kBadName), MB_OK | MB_ICONWARNING);
        return false;
    }
    const QString parent = subcategory ? user + GetSelected(false) + QLatin1Char('/') : user;
    // The folder test comes first and stops the rename from being tried when it fails.
    if (!GraphicStyleFolders::IsInsideUserFolder(parent + old) || !QDir(parent).rename(old, name)) {
        OCMessageBox(Message(kCannotRename, old), MB_OK | MB_ICONWARNING);
        return false;
    }
    {
        const QSignalBlocker quiet(list);
        // The renamed entry is added at the end and selected, so it also becomes the last one in
        // the saved order.
        delete list->takeItem(list->currentRow());
        list->addItem(name);
        list->setCurrentRow(list->count() - 1);
    }
    if (subcategory)
        RefreshStyleGrid();
    else
        OnCategoryChanged();
    SaveOrder(subcategory);
    return true;
}

// A step is -1 or 1. A move past either end is refused: row 0 with -1 would give -1. The same
// entry stays selected, so its styles aren't loaded again and only the buttons and the order file
// follow.
bool CGraphicStyleManager::MoveCategory(bool subcategory, int step)
{
    QListWidget* list = GetList(subcategory);
    const int row = list ? list->currentRow() : -1;
    if (row < 0 || row + step < 0 || row + step >= list->count())
        return false;
    {
        // Taking the row out makes another one current for a moment; without the blocker that
        // would load the wrong category's contents.
        const QSignalBlocker quiet(list);
        MoveRow(*list, row, row + step);
    }
    SaveOrder(subcategory);
    UpdateCategoryButtons();
    return true;
}

void CGraphicStyleManager::SaveOrder(bool subcategory)
{
    const QListWidget* list = GetList(subcategory);
    if (!list)
        return;
    // A sub-category order is filed under the selected category, so that selection must still be
    // the one whose sub-categories are listed. For the categories themselves the name is empty.
    GraphicStyleFolders::WriteCategoryOrderFile(GraphicStyleFolders::GetFolderPair(), ListTexts(*list),
                                                subcategory ? GetSelected(false) : QString());
}

void CGraphicStyleManager::OnAddCategory()
{
    const QString name = AskName(LoadResString(kAddCaption), {});
    if (!name.isEmpty())
        AddCategory(name, false);
}

void CGraphicStyleManager::OnAddSubcategory()
{
    const QString name = AskName(LoadResString(kAddCaption), {});
    if (!name.isEmpty())
        AddCategory(name, true);
}

void CGraphicStyleManager::OnRemoveCategory()
{
    // Nothing checks for a selection here: without one the question names nothing, and
    // RemoveCategory then refuses the empty name.
    const QString question = Message(kDeleteCategoryQuestion, GetSelected(false));
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        RemoveCategory(false);
}

void CGraphicStyleManager::OnRemoveSubcategory()
{
    const QString question = Message(kDeleteCategoryQuestion, GetSelected(true));
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        RemoveCategory(true);
}

void CGraphicStyleManager::OnRenameCategory()
{
    // The old name is offered for editing; accepting it unchanged ends in RenameCategory's quiet
    // refusal.
    const QString name = AskName(LoadResString(kRenameCaption), GetSelected(false));
    if (!name.isEmpty())
        RenameCategory(name, false);
}

void CGraphicStyleManager::OnRenameSubcategory()
{
    const QString name = AskName(LoadResString(kRenameCaption), GetSelected(true));
    if (!name.isEmpty())
        RenameCategory(name, true);
}

void CGraphicStyleManager::OnCategoryUp() { MoveCategory(false, -1); }
void CGraphicStyleManager::OnCategoryDown() { MoveCategory(false, 1); }
void CGraphicStyleManager::OnSubcategoryUp() { MoveCategory(true, -1); }
void CGraphicStyleManager::OnSubcategoryDown() { MoveCategory(true, 1); }

// ---- Styles ----

void CGraphicStyleManager::StopLoader()
{
    // The thread is told to stop, then waited for, and only then destroyed, because its signal
    // handlers refer to this dialog. When there is no thread, a call just moves the generation on.
    if (m_loadThread) {
        m_loadThread->Abort();
        m_loadThread->WaitUntilFinished();
        m_loadThread.reset();
    }
    // Cells that the old loader has already posted may still be waiting for the UI thread. They
    // carry the earlier number, say 4 when this is now 5, and are dropped when they arrive.
    ++m_generation;
    m_loading = false;
}

// Empties the grid and loads the selected sub-category into it. The cells arrive later, so a
// caller must not expect them when this returns.
void CGraphicStyleManager::RefreshStyleGrid()
{
    // The old loader stops first: nothing of the sub-category shown before may reach the new grid.
    StopLoader();
    if (QListWidget* grid = GetStyleGrid())
        grid->clear();
    // The buttons are set before the early return below, so that they are also right when no
    // sub-category is selected and no load starts.
    UpdateCategoryButtons();
    UpdateStyleButtons();
    const QString category = GetSelected(false);
    const QString subcategory = GetSelected(true);
    if (subcategory.isEmpty() || !GetStyleGrid())
        return;
    const GraphicStyleFolders::FolderPair& pair = GraphicStyleFolders::GetFolderPair();
    m_loadThread = std::make_unique<CGraphicStyleLoadThread>(GraphicStyleFolders::GetFolders(true), pair.user,
                                                             pair.installed, category, subcategory, 0);
    // A posted call can outlive the dialog. The weak pointer is tested first, since m_generation
    // can only be read while the dialog exists.
    const std::weak_ptr<int> guard = m_alive;
    // Read after StopLoader has raised the number, so it belongs to this load alone.
    const std::uint64_t generation = m_generation;
    m_loadThread->m_loadSignal.connect([this, guard, generation](CGraphicStyleLoadNotify& notify) {
        // The path and the preview are copied into the posted call, because notify is only a
        // reference passed to the handler.
        OCInUIThreadPost([this, guard, generation, path = notify.m_path, preview = notify.m_preview] {
            if (!guard.expired() && generation == m_generation)
                AddStyleCell(path, preview);
        });
    });
    m_loadThread->m_finishedSignal.connect([this, guard, generation](std::uint64_t) {
        OCInUIThreadPost([this, guard, generation] {
            if (!guard.expired() && generation == m_generation)
                m_loading = false;
        });
    });
    // Started only after both handlers are connected, so that neither a style nor the end of the
    // load can be missed.
    m_loading = m_loadThread->Start();
}

void CGraphicStyleManager::AddStyleCell(const QString& path, const QImage& preview)
{
    QListWidget* grid = GetStyleGrid();
    if (!grid)
        return;
    // Giving the grid as parent appends the cell and makes the grid its owner. The text is the
    // file name without its last suffix, so "Soft.v2.abc" shows as "Soft.v2".
    auto* cell = new QListWidgetItem(CellIcon(preview), QFileInfo(path).completeBaseName(), grid);
    cell->setToolTip(cell->text());
    // The full path stays with the cell: removing, editing and the button states go by it, not by
    // the text shown.
    cell->setData(kPathRole, path);
    UpdateStyleButtons();
}

// Runs after each change of the grid's rows or selection. Removing and editing need a file inside
// the user's folder, adding needs only a selected sub-category, and the editor's buttons also need
// an installed launcher.
void CGraphicStyleManager::UpdateStyleButtons()
{
    const QListWidget* grid = GetStyleGrid();
    if (!grid)
        return;
    const int row = grid->currentRow();
    const QString path = row >= 0 ? grid->item(row)->data(kPathRole).toString() : QString();
    const bool own = !path.isEmpty() && GraphicStyleFolders::IsInsideUserFolder(path);
    const auto enable = [this](int id, bool on) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(on);
    };
    enable(kRemoveStyle, own);
    enable(kAddStyle, GraphicStyleEditorLauncher::IsInstalled() && !GetSelected(true).isEmpty());
    enable(kEditStyle, GraphicStyleEditorLauncher::IsInstalled() && own);
    // Styles outside the user's folder can be moved too, since a move writes only the order file.
    enable(kStyleUp, row > 0);
    enable(kStyleDown, row >= 0 && row + 1 < grid->count());
}

// Writes the names shown in the grid, in row order, to the order file in the user's copy of the
// sub-category folder. Without a user folder or a selected sub-category it does nothing.
void CGraphicStyleManager::SaveStyleOrder()
{
    const QListWidget* grid = GetStyleGrid();
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    if (!grid || user.isEmpty() || GetSelected(true).isEmpty())
        return;
    const QString folder = user + GetSelected(false) + QLatin1Char('/') + GetSelected(true) + QLatin1Char('/');
    // The sub-category may exist only among the installed styles, so its folder under the user's
    // path is made when first needed.
    if (!QDir().mkpath(folder))
        return;
    GraphicStyleFolders::WriteOrderFile(folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile), ListTexts(*grid));
}

// Deletes the file outright, where a category folder goes to the trash. The cell goes only after
// the file, so a failed deletion leaves the grid and the order file matching the disk.
bool CGraphicStyleManager::RemoveStyle()
{
    QListWidget* grid = GetStyleGrid();
    const int row = grid ? grid->currentRow() : -1;
    if (row < 0)
        return false;
    const QString path = grid->item(row)->data(kPathRole).toString();
    if (!GraphicStyleFolders::IsInsideUserFolder(path))
        return false;
    QFile file(path);
    if (!file.remove()) {
        OCMessageBox(Message(kCannotDelete, grid->item(row)->text()), MB_OK | MB_ICONWARNING);
        return false;
    }
    delete grid->takeItem(row);
    UpdateStyleButtons();
    SaveStyleOrder();
    return true;
}

bool CGraphicStyleManager::MoveStyle(int step)
{
    QListWidget* grid = GetStyleGrid();
    const int row = grid ? grid->currentRow() : -1;
    if (row < 0 || row + step < 0 || row + step >= grid->count())
        return false;
    // No signal blocker is needed as in MoveCategory: the grid's row signal only updates buttons
    // and starts no load.
    MoveRow(*grid, row, row + step);
    UpdateStyleButtons();
    SaveStyleOrder();
    return true;
}

void CGraphicStyleManager::OnRemoveStyle()
{
    const QListWidgetItem* current = GetStyleGrid() ? GetStyleGrid()->currentItem() : nullptr;
    const QString question = Message(kDeleteStyleQuestion, current ? current->text() : QString());
    // No and Cancel both leave the style alone.
    if (OCMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES)
        RemoveStyle();
}

void CGraphicStyleManager::OnStyleUp() { MoveStyle(-1); }
void CGraphicStyleManager::OnStyleDown() { MoveStyle(1); }

// Adds a style or edits the current one through the installed editor, then brings the grid into
// line with the file it wrote. False means that the grid was not changed.
bool CGraphicStyleManager::EditStyle(bool add)
{
    QListWidget* grid = GetStyleGrid();
    const int row = grid ? grid->currentRow() : -1;
    GraphicStyleEditorLauncher::Request request;
    request.category = GetSelected(false);
    request.subcategory = GetSelected(true);
    if (!grid || request.subcategory.isEmpty())
        return false;
    // Declared here, outside the branch, because request.style points to it until Launch has
    // returned.
    CGraphicStyle style;
    QString oldPath;
    if (add) {
        style.InitNew();
        request.style = &style;
    } else {
        if (row < 0)
            return false;
        // Kept apart from request.path, which the editor may replace with a new file's path; the
        // old one is needed afterwards to tell whether the style was renamed.
        oldPath = grid->item(row)->data(kPathRole).toString();
        // Installed styles are only reordered here; what a person edits is their own. The folder decides, so
        // that a file gone meanwhile is still reported by the editor.
        if (!GraphicStyleFolders::IsInsideUserFolder(QFileInfo(oldPath).absolutePath()))
            return false;
        request.existing = true;
        request.path = oldPath;
    }
    // Without a file path there is nothing the grid could show, so this ends like a cancelled
    // edit.
    if (!GraphicStyleEditorLauncher::Launch(request, GetDialogWindow()) || request.path.isEmpty())
        return false;
    QImage preview;
    CGraphicStyle::ReadFilePreview(request.path, &preview);
    if (add) {
        AddStyleCell(request.path, preview);
        // AddStyleCell appends, so the last row is the new style. It has to be in the grid before
        // the order is saved.
        grid->setCurrentRow(grid->count() - 1);
        SaveStyleOrder();
        return true;
    }
    // The edited style keeps its place in the grid, under its new name when it has one; the file under the old
    // name goes only once the new one is written.
    QListWidgetItem* cell = grid->item(row);
    // Canonical paths are compared so that one file reached by two spellings, such as through a
    // link, doesn't count as renamed; otherwise the file just written would be deleted below.
    const bool renamed = QFileInfo(request.path).canonicalFilePath() != QFileInfo(oldPath).canonicalFilePath();
    cell->setText(QFileInfo(request.path).completeBaseName());
    cell->setToolTip(cell->text());
    cell->setData(kPathRole, request.path);
    cell->setIcon(CellIcon(preview));
    if (renamed) {
        OC_VERIFY(QFile::remove(oldPath));
        // The order file lists names, so it needs rewriting only when the name has changed.
        SaveStyleOrder();
    }
    UpdateStyleButtons();
    return true;
}

void CGraphicStyleManager::OnAddStyle() { EditStyle(true); }

void CGraphicStyleManager::OnEditStyle() { EditStyle(false); }

// The Bravane Creator of the pack manager dialog: importing pictures as items, removing and reordering items,
// and saving the project's pack as a Bravane file.
#include "assetui/AssetPackManagerDialog.h"

#include "assets/Asset.h"
#include "assets/AssetBackground.h"
#include "assets/AssetBrush.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetLetter.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPaletteTable.h"
#include "dialogs/KeyboardDlg.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPalette.h"
#include "assets/AssetTagCounts.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetLetterOriginEditorDialog.h"
#include "assetui/AssetPackSaveProgressDlg.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assetui/FillCell.h"
#include "assetui/ImportAssetThread.h"
#include "assetui/ManagedAssetCell.h"
#include "assetui/TagAssetPackDialog.h"
#include "dialogs/AssetPackFileDialog.h"
#include "dialogs/BitmapImportFileDialog.h"
#include "dialogs/ColourPaletteDesigner.h"
#include "dialogs/GraphicStyleDlg.h"
#include "dialogs/LayoutOptionsDialog.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "dialogs/StrokeSprayBrushEditDlg.h"
#include "document/PageTypeLoader.h"
#include "styles/GraphicStyle.h"
#include "styles/ProjectGraphicStyles.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/gdi/LtBitmap.h"
#include "view/ui/VantilView.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/GroupDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Breadcrumb.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/OCFileDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr unsigned kCreatorCaption = 3175;
constexpr int kCreatorImportId = 5247;
constexpr int kCreatorSaveId = 5261;
constexpr int kCreatorTagPackId = 5283;
constexpr int kCreatorLoadId = 5288;
constexpr unsigned kLoadOverChangesQuestion = 3170;
constexpr quint32 kOpenPackFlags = 0x801004;
constexpr int kCreatorTweakId = 5278;
constexpr int kCreatorHelpPagesId = 5286;
constexpr const char* kCreatorIntroPage = "Bravane_Creator_intro.htm";
constexpr int kCreatorFirstLayoutId = 5290;
constexpr int kCreatorTagsId = 5258;
constexpr int kCreatorUsedTagsId = 5325;
constexpr int kCreatorColourTagsId = 5254;
constexpr int kCreatorColourTagsLabelId = 5293;
constexpr int kCreatorUsedTagsLabelId = 5291;
constexpr int kCreatorTagMenu = 1;
constexpr unsigned kCutTagsCommand = 3039;
constexpr unsigned kCopyTagsCommand = 3040;
constexpr unsigned kPasteTagsCommand = 3041;
constexpr unsigned kDeleteTagsCommand = 3042;

constexpr unsigned kCreatorAddFilesCommand = 3012;
constexpr unsigned kCreatorAddFolderCommand = 3013;
constexpr unsigned kCreatorPopupMenus = 7144;
constexpr int kCreatorAddBitmapsMenu = 0;
constexpr int kCreatorAddBrushMenu = 2;
constexpr unsigned kCreatorStrokeBrushCommand = 3010;
constexpr unsigned kCreatorSprayBrushCommand = 3011;

constexpr unsigned kImportFailedText = 3171;
constexpr unsigned kFileAccessError = 3178;
constexpr unsigned kUnusablePackName = 3199;
constexpr unsigned kImportCancellingText = 3237;
constexpr unsigned kImportLineText = 3238;
constexpr unsigned kNoLayoutsQuestion = 12329;
constexpr unsigned kNoMaterialsQuestion = 12330;
constexpr unsigned kSaveWithoutLayoutsQuestion = 12333;

// A material made from a background measures this on its longer side (8 inches).
constexpr double kBackgroundMaterialSide = 576000.0;

// The caption of Import Item for each type, and whether it does anything yet.
struct CreatorImportButton {
    int type;
    unsigned caption;
    bool enabled;
};
// OnImportItem does nothing for a type without a row, and UpdateImportButton leaves the button's
// caption as it was. The row for 11 sets a caption but keeps the button disabled.
constexpr CreatorImportButton kCreatorImportButtons[] = {
    {1, 3190, true},  {2, 3191, true},  {3, 3198, true}, {4, 3190, true},  {5, 3194, true},
    {6, 3195, true}, {8, 3196, true}, {9, 3197, true}, {10, 3196, true}, {11, 3190, false}};

// Types 1 to 5 are made from picture files by ImportFiles. Types 6, 8, 9 and 10 are made in ways
// of their own, which OnImportItem picks before it asks this.
bool CreatorImportsPictures(int type) { return type >= 1 && type <= 5; }

// One chooser shared by all dialogs. As a function-local static it is built on first use, whatever
// the order in which other statics are initialised. It is empty until SetSpreadChooser fills it,
// and AddLayouts does nothing while it is empty.
CAssetPackManagerDialog::SpreadChooser& spreadChooser()
{
    static CAssetPackManagerDialog::SpreadChooser chooser;
    return chooser;
}

// The pause before the first question about imported frames and letters, and the largest side of a frame (6
// inches).
constexpr int kImportQuestionPauseMs = 2000;
// In object units, 72000 to the inch: 432000 / 6. MakeImportedFrame shrinks larger frames to it
// and leaves smaller ones as they are.
constexpr int kImportFrameSide = 432000;

// Qt keeps override cursors on a stack, so each one set needs exactly one restore. The destructor
// gives it on every way out of a scope; copying is forbidden because a copy would restore once too
// often.
class CreatorWaitCursor {
public:
    CreatorWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CreatorWaitCursor() { QApplication::restoreOverrideCursor(); }
    CreatorWaitCursor(const CreatorWaitCursor&) = delete;
    CreatorWaitCursor& operator=(const CreatorWaitCursor&) = delete;
};

// The folders packs are installed from, the user's own first; the group flag of the first that holds path, or
// -1 when none does.
int PackFolderGroupOf(const QString& path)
{
    // Canonical paths have links and dots resolved, so a folder reached by two routes compares
    // equal. QDir returns an empty canonical path for a folder that does not exist; the lambda
    // rejects such a root, since an empty root plus the slash would match every path that begins
    // with one.
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    const auto within = [&folder](const QString& root) {
        const QString canonical = QDir(root).canonicalPath();
        // The added slash keeps siblings apart: with the root /packs, the folder /packs/mine is
        // inside and /packs2 is not.
        return !canonical.isEmpty() && (folder == canonical || folder.startsWith(canonical + QLatin1Char('/')));
    };
    if (within(AssetPackManager::GetUserPackFolder()))
        return 1;
    QStringList folders;
    AssetPackManager::GetPackFolders(folders, true, false, false);
    AssetPackManager::GetPackFolders(folders, false, false, false);
    for (const QString& each : folders) {
        if (within(each))
            return 0;
    }
    return -1;
}

// One object for a background's objects: a copy of the only one, or a group of copies of them all.
CPtr<CBaseDo> CreatorBackgroundObject(CAssetBackground& background)
{
    const auto& objects = background.GetObjects(false);
    // Copies are needed because CreateMaterialsFromBackgrounds scales the result in place; the
    // background's own objects must keep their size. Null entries are passed over, and a
    // background without usable objects gives null.
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : objects) {
        if (object)
            copies.push_back(CPtr<CBaseDo>(object->Clone()));
    }
    if (copies.empty())
        return nullptr;
    if (copies.size() == 1)
        return copies.front();
    return MakePtr<CGroupDo>(copies, CContainerDo::TypePlain);
}

// Tells of the focus entering and leaving the tags edit and the used-tags list.
class CreatorTagsFocusWatcher : public QObject {
public:
    CreatorTagsFocusWatcher(std::function<void(bool in)> onFocus, QObject* parent)
        : QObject(parent), m_onFocus(std::move(onFocus))
    {
    }
    // Only reports the focus change and never swallows it: the base class's answer is returned, so
    // the watched widget still handles the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_onFocus(event->type() == QEvent::FocusIn);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_onFocus;
};

} // namespace

// A run of spaces, commas and semicolons counts as one separator, so "Red, blue;;green" gives Red,
// blue and green, and separators at either end give no empty tag. The case of the letters is kept;
// callers that compare tags lower it themselves.
std::vector<QString> SplitCreatorTags(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[ ,;]+"));
    std::vector<QString> tags;
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts))
        tags.push_back(piece);
    return tags;
}

// ---- Controls ----

void CAssetPackManagerDialog::CreateCreatorControls()
{
    QWidget* window = GetDialogWindow();
    window->setWindowTitle(LoadResString(kCreatorCaption));
    AssetPack* pack = DocumentPack();
    // The box starts from the pack's flag, and SavePackTo writes it back into the pack just before
    // saving. LoadPackFrom sets it again, because the pack is a different one then.
    CheckDlgButton(kCreatorFirstLayoutId, pack && pack->GetExcludeFirstLayout() ? 1 : 0);
    // The Creator's grid chooses one cell at a time, offers its Remove buttons and reorders cells by dragging.
    m_grid->SetEditing(true);
    m_grid->SetAutoRearrange(true);
    m_grid->SetRearrangeRequestHandler([this](CGridCategoryCtrl::AutoRearrangeEventArgs& args) { OnRearrangeRequest(args); });
    m_grid->SetRearrangedHandler([this](const CGridCategoryCtrl::AutoRearrangeEventArgs& args) { OnRearranged(args); });
    // Connects a button to a method of the dialog. A control that is absent or not a push button
    // is passed over. The button is also the connection's context, so the connection ends with it.
    const auto onClick = [this](int id, auto handler) {
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
            QObject::connect(button, &QPushButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    onClick(kCreatorImportId, &CAssetPackManagerDialog::OnImportItem);
    onClick(kCreatorTweakId, &CAssetPackManagerDialog::OnTweak);
    onClick(kCreatorSaveId, &CAssetPackManagerDialog::OnSavePack);
    onClick(kCreatorTagPackId, &CAssetPackManagerDialog::OnTagPack);
    onClick(kCreatorLoadId, &CAssetPackManagerDialog::OnLoadPack);
    QWidget* tags = GetDlgItem(kCreatorTagsId);
    auto* used = qobject_cast<QListWidget*>(GetDlgItem(kCreatorUsedTagsId));
    // The watcher is a child of the widget it watches and is deleted with it. The second argument
    // tells OnTagsFocus whether the edit or one of the lists gained or lost the focus.
    if (tags)
        tags->installEventFilter(new CreatorTagsFocusWatcher([this](bool in) { OnTagsFocus(in, true); }, tags));
    auto* colours = qobject_cast<QListWidget*>(GetDlgItem(kCreatorColourTagsId));
    for (QListWidget* list : {used, colours}) {
        if (!list)
            continue;
        // The id is captured by value for the click handler; OnTagListPicked needs it to know
        // which list was used and which is the other one.
        const int id = list == used ? kCreatorUsedTagsId : kCreatorColourTagsId;
        list->installEventFilter(new CreatorTagsFocusWatcher([this](bool in) { OnTagsFocus(in, false); }, list));
        QObject::connect(list, &QListWidget::itemClicked, list, [this, id] { OnTagListPicked(id); });
    }
    FillColourTags();
    InstallDropTarget();
    // The help pages, local files only, beside the tags.
    m_helpPages = new CWebBrowser2;
    if (m_helpPages->CreateFromStatic(window, kCreatorHelpPagesId)) {
        m_helpPages->setObjectName(QStringLiteral("helpPages"));
        m_helpPages->Navigate(QDir(PageTypeLoader::HowToFolder()).filePath(QString::fromLatin1(kCreatorIntroPage)));
    } else {
        delete m_helpPages.data();
    }
}

CWebBrowser2* CAssetPackManagerDialog::GetHelpPages() const { return m_helpPages.data(); }

// The name of a type's help page. A type without a page, such as 7 or -1, gives an empty name, on
// which ShowHelpPage leaves the page already on view.
QString CAssetPackManagerDialog::HelpPageOf(int type)
{
    static const std::pair<int, const char*> pages[] = {
        {1, "bravane_embellishments.htm"}, {2, "bravane_backgrounds.htm"}, {3, "bravane_frames.htm"},
        {4, "bravane_materials.htm"},      {5, "bravane_letters.htm"},     {6, "bravane_layouts.htm"},
        {8, "bravane_brushes.htm"},        {9, "bravane_swatches.htm"},    {10, "bravane_graphic_styles.htm"},
        {11, "bravane_stencils.htm"}};
    for (const auto& [kind, page] : pages)
        if (kind == type)
            return QString::fromLatin1(page);
    return {};
}

void CAssetPackManagerDialog::ShowHelpPage()
{
    const QString page = HelpPageOf(GetCurrentAssetType());
    if (!m_helpPages || page.isEmpty())
        return;
    m_helpPages->Navigate(QDir(PageTypeLoader::HowToFolder()).filePath(page));
}

// Copies the accordion's colour words into the Creator's own list, now or as soon as they arrive.
void CAssetPackManagerDialog::FillColourTags()
{
    auto* colours = qobject_cast<QListWidget*>(GetDlgItem(kCreatorColourTagsId));
    if (!colours || !m_accordion)
        return;
    // The catalogue's colour words for items; the accordion has them, or gets them from the catalogue.
    m_accordion->FillFilterLists(false);
    const QListWidget* words = m_accordion->GetList(CAssetPackSearchAccordion::kColours);
    // The pointers are captured by value because the lambda may run as a slot long after this
    // method has returned. It clears the list first, so running it again repeats no word.
    const auto copy = [colours, words] {
        colours->clear();
        for (int row = 0; words && row < words->count(); ++row)
            colours->addItem(words->item(row)->text());
    };
    copy();
    // An empty source means that the words are still to come, so the copy is repeated each time
    // rows are inserted. A source that has words already is copied once and not watched.
    if (words && words->count() == 0)
        QObject::connect(words->model(), &QAbstractItemModel::rowsInserted, colours, copy);
}

// Keeps the two tag lists exclusive: picking in one clears the selection in the other. The picked
// tag goes into the edit, and the list is remembered as the active one.
void CAssetPackManagerDialog::OnTagListPicked(int listId)
{
    const int other = listId == kCreatorUsedTagsId ? kCreatorColourTagsId : kCreatorUsedTagsId;
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(other)))
        list->clearSelection();
    AddTagToEdit(listId);
    m_activeTagList = listId;
}

// Swaps the tag lists and their labels with the two buttons that share their place, so one group
// is hidden whenever the other is shown. Controls that do not exist are passed over.
void CAssetPackManagerDialog::ShowTagLists(bool show)
{
    for (const int id : {kCreatorUsedTagsId, kCreatorUsedTagsLabelId, kCreatorColourTagsId, kCreatorColourTagsLabelId}) {
        if (QWidget* each = GetDlgItem(id))
            each->setVisible(show);
    }
    // The lists lie over Tweak and Import Item.
    for (const int id : {kCreatorTweakId, kCreatorImportId}) {
        if (QWidget* each = GetDlgItem(id))
            each->setVisible(!show);
    }
}

// Focus entering the edit brings up the tag lists; focus entering a list changes nothing. Focus
// leaving any of the three controls stores the tags first, then hides the lists unless another of
// the three has the focus now.
void CAssetPackManagerDialog::OnTagsFocus(bool in, bool fromEdit)
{
    if (GetView() != kViewCreator)
        return;
    if (in) {
        if (!fromEdit)
            return;
        // Each visit to the edit starts without a choice in either list, so the selections and
        // m_activeTagList are reset together.
        for (const int id : {kCreatorUsedTagsId, kCreatorColourTagsId})
            if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(id)))
                list->clearSelection();
        m_activeTagList = 0;
        const int type = GetCurrentAssetType();
        // Letters are offered no tag lists, and neither is the state with no kind chosen (-1);
        // Tweak and Import Item stay visible then. RebuildUsedTags leaves letters out as well.
        if (type != static_cast<int>(AssetType::Letter) && type != -1)
            ShowTagLists(true);
        return;
    }
    // Runs on every loss of focus, even on a move from the edit to a list. That does no harm to
    // the modified mark, because StoreTags reports an edit only when the tags differ.
    StoreTags();
    // Moving between the edit and the lists keeps the lists up.
    const QWidget* now = QApplication::focusWidget();
    if (now && (now == GetDlgItem(kCreatorTagsId) || now == GetDlgItem(kCreatorUsedTagsId) ||
                now == GetDlgItem(kCreatorColourTagsId)))
        return;
    ShowTagLists(false);
    m_activeTagList = 0;
}

// Counts the tags of all items of the current kind and lists the most used. For letters, and with
// no kind chosen, nothing is counted and the list ends up empty.
void CAssetPackManagerDialog::RebuildUsedTags()
{
    auto* used = qobject_cast<QListWidget*>(GetDlgItem(kCreatorUsedTagsId));
    AssetPack* pack = DocumentPack();
    if (!used || !pack)
        return;
    AssetTagCounts counts;
    const int type = GetCurrentAssetType();
    if (type != static_cast<int>(AssetType::Letter) && type > 0) {
        // One lock covers the count and the loop, so the indices stay valid while the items are
        // read.
        const AssetPackLock lock(pack);
        const unsigned count = pack->GetAssetCount(static_cast<AssetType>(type));
        for (unsigned i = 0; i < count; ++i) {
            if (const CPtr<CAsset> asset = pack->GetAsset(static_cast<AssetType>(type), i, false))
                CountAssetTags(counts, asset->GetTags());
        }
    }
    used->clear();
    used->addItems(MostUsedTags(counts));
}

// Appends the tag chosen in a list to the edit, in lower case. Nothing is stored here; the item
// gets the text when StoreTags runs on the next loss of focus.
void CAssetPackManagerDialog::AddTagToEdit(int listId)
{
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(listId));
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCreatorTagsId));
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item || !edit || !item->isSelected())
        return;
    const QString tag = item->text().toLower();
    // The test compares whole tags without regard to case. With "Red bluebird" in the edit,
    // picking red adds nothing, while picking blue adds it, since bluebird is another tag.
    const std::vector<QString> pieces = SplitCreatorTags(edit->toPlainText().toLower());
    if (std::find(pieces.begin(), pieces.end(), tag) != pieces.end())
        return;
    QString text = edit->toPlainText();
    // White space at the end goes first, so that exactly one space precedes the new tag; LoadTags
    // leaves a space after the last tag.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    edit->setPlainText(text.isEmpty() ? tag : text + QLatin1Char(' ') + tag);
}

// ---- Item tags ----

CPtr<CAsset> CAssetPackManagerDialog::SelectedItem(CGridCategoryCell* cell) const
{
    // A managed cell names its item by pack, kind and index. A swatch cell has only a fill, so its
    // item is searched for in the project's pack. Null comes back for another sort of cell, a
    // negative kind or index, or a fill the pack does not hold.
    if (auto* managed = dynamic_cast<CManagedAssetCell*>(cell)) {
        AssetPack* pack = managed->GetPack();
        if (!pack || managed->GetAssetType() < 0 || managed->GetIndex() < 0)
            return nullptr;
        const AssetPackLock lock(pack);
        return pack->GetAsset(static_cast<AssetType>(managed->GetAssetType()), static_cast<size_t>(managed->GetIndex()),
                              false);
    }
    const auto* swatch = dynamic_cast<FillCell*>(cell);
    AssetPack* pack = DocumentPack();
    if (!swatch || !swatch->GetFill() || !pack)
        return nullptr;
    // A temporary palette item made from the fill serves as the search key; what is returned is
    // the pack's own item, so changes to its tags reach the pack.
    const CPtr<CAsset> same(MakePtr<CAssetPalette>(*swatch->GetFill()));
    const AssetPackLock lock(pack);
    const std::optional<size_t> held = pack->FindSameAsset(AssetType::Palette, *same);
    return held ? pack->GetAsset(AssetType::Palette, *held, false) : nullptr;
}

CPtr<CAsset> CAssetPackManagerDialog::CurrentItem() const
{
    CGridCategoryCell* cell = nullptr;
    if (m_grid) {
        // The grid's lock ends with this block, before SelectedItem takes the pack's, so the two
        // are not held at once here.
        const AssetGridLock gridLock(*m_grid);
        cell = m_grid->GetCurSel();
    }
    return cell ? SelectedItem(cell) : nullptr;
}

// Shows the selected item's tags in the edit, each followed by a space so that typing can go on
// directly with the next tag. Without a selected item the edit is emptied and disabled.
void CAssetPackManagerDialog::LoadTags()
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCreatorTagsId));
    if (GetView() != kViewCreator || !edit)
        return;
    QString text;
    if (const CPtr<CAsset> item = CurrentItem()) {
        for (const QString& tag : item->GetTags())
            text += tag + QLatin1Char(' ');
    }
    // Tags that amount to nothing but spaces leave the edit truly empty.
    edit->setPlainText(text.trimmed().isEmpty() ? QString() : text);
    edit->setEnabled(CurrentItem() != nullptr);
}

// Writes the edit's text to the selected item. Outside the Creator, or with nothing selected, it
// does nothing.
void CAssetPackManagerDialog::StoreTags()
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCreatorTagsId));
    const CPtr<CAsset> item = GetView() == kViewCreator && edit ? CurrentItem() : nullptr;
    if (!item)
        return;
    const std::vector<QString> before = item->GetTags();
    item->SetTags(SplitCreatorTags(edit->toPlainText()));
    // Compares what the item holds now with what it held before, rather than with the text typed,
    // so a store that changes nothing neither marks the pack modified nor sends a hint.
    if (item->GetTags() != before)
        PackEdited(GetCurrentAssetType(), false);
    RebuildUsedTags();
}

// Offers the tag commands for the cell it is given, which need not be the selected one. Category
// cells and cells without an item get no menu.
void CAssetPackManagerDialog::OnCellContextMenu(CGridCategoryCell* cell)
{
    if (!IsCreator() || !cell || cell->IsCategory())
        return;
    const CPtr<CAsset> item = SelectedItem(cell);
    if (!item)
        return;
    CMenu menus;
    CMenu* popup = menus.LoadMenu(kCreatorPopupMenus) ? menus.GetSubMenu(kCreatorTagMenu) : nullptr;
    if (!popup || !popup->GetQMenu())
        return;
    // Cut, copy and delete need tags on the item, and paste needs text on the clipboard; otherwise
    // they are greyed.
    const bool hasTags = !item->GetTags().empty();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    popup->EnableMenuItem(kCutTagsCommand, hasTags ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(kCopyTagsCommand, hasTags ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(kDeleteTagsCommand, hasTags ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(kPasteTagsCommand, clipboard && clipboard->hasText() ? MF_ENABLED : MF_GRAYED);
    const UINT command = CMenu::CommandIdOf(popup->GetQMenu()->exec(QCursor::pos()));
    RunTagCommand(command, *item);
}

// Carries out one command of the tag menu. Command 0 means that nothing was chosen. Copying
// returns at once because the item is unchanged; the other commands go on to the comparison at the
// end.
void CAssetPackManagerDialog::RunTagCommand(UINT command, CAsset& item)
{
    const std::vector<QString> before = item.GetTags();
    switch (command) {
    case kCutTagsCommand:
        QGuiApplication::clipboard()->setText(item.GetTagsString(QStringLiteral(",")));
        item.ClearTags();
        break;
    case kCopyTagsCommand:
        QGuiApplication::clipboard()->setText(item.GetTagsString(QStringLiteral(",")));
        return;
    case kPasteTagsCommand: {
        // Pasting adds to the tags the item has. The text is split at commas only, so tags
        // containing spaces stay whole: "Dark Red, ,Sky" adds dark red and sky, and the blank
        // piece is dropped. Cut and copy join with the same comma.
        std::vector<QString> tags = before;
        for (const QString& piece : QGuiApplication::clipboard()->text().split(QLatin1Char(','))) {
            const QString tag = piece.trimmed().toLower();
            if (!tag.isEmpty())
                tags.push_back(tag);
        }
        item.SetTags(tags);
        break;
    }
    case kDeleteTagsCommand: item.ClearTags(); break;
    case 0: return;
    default: OC_VERIFY(false); return;
    }
    if (item.GetTags() != before)
        PackEdited(GetCurrentAssetType(), false);
    // The item may be the selected one. The edit must then show the new tags, or its old text
    // would be stored over them at the next loss of focus.
    LoadTags();
}

// Sets the caption and state of Import Item for the current kind, and the state of Tweak with it.
// It has to run again after changes that affect either, such as adding the first letter, which
// makes Tweak available.
void CAssetPackManagerDialog::UpdateImportButton()
{
    if (GetView() != kViewCreator)
        return;
    auto* import = qobject_cast<QPushButton*>(GetDlgItem(kCreatorImportId));
    if (!import)
        return;
    const int type = GetCurrentAssetType();
    const auto found = std::find_if(std::begin(kCreatorImportButtons), std::end(kCreatorImportButtons),
                                    [type](const CreatorImportButton& button) { return button.type == type; });
    // A kind without a row in the table is not disabled by it; the button then depends only on
    // there being a project pack.
    bool enabled = true;
    if (found != std::end(kCreatorImportButtons)) {
        import->setText(LoadResString(found->caption));
        enabled = found->enabled;
    }
    import->setEnabled(enabled && DocumentPack());
    if (QWidget* tweak = GetDlgItem(kCreatorTweakId))
        tweak->setEnabled(CanTweak());
}

// ---- Tweaks ----

int CAssetPackManagerDialog::SelectedItemIndex() const
{
    // Gives -1 without a grid, without a selection, or for a cell that is not a managed one, such
    // as a swatch. The number is the item's position within its kind, so it holds only until items
    // are moved or removed.
    if (!m_grid)
        return -1;
    const AssetGridLock gridLock(*m_grid);
    const auto* managed = dynamic_cast<const CManagedAssetCell*>(m_grid->GetCurSel());
    return managed ? managed->GetIndex() : -1;
}

// Decides both whether Tweak is enabled and whether OnTweak goes ahead, so the conditions live in
// one place. Letters need one letter in the pack; layouts, frames, brushes and graphic styles need
// exactly one selected item; other kinds have no tweak.
bool CAssetPackManagerDialog::CanTweak() const
{
    AssetPack* pack = DocumentPack();
    if (!pack)
        return false;
    const int type = GetCurrentAssetType();
    if (type == int(AssetType::Letter)) {
        // The letter origin editor works on the whole alphabet, so any letter is enough.
        const AssetPackLock lock(pack);
        const CAssetLetterTable* letters = pack->GetLetterTable();
        return letters && letters->GetCount() > 0;
    }
    const bool oneItemKind = type == int(AssetType::Layout) || type == int(AssetType::Frame) ||
                             type == int(AssetType::Brush) || type == int(AssetType::GraphicStyle);
    if (!oneItemKind || !m_grid)
        return false;
    // These editors open one item: with several chosen it would not be plain which.
    const AssetGridLock gridLock(*m_grid);
    const auto& chosen = m_grid->GetSelection();
    const auto* managed = chosen.size() == 1 ? dynamic_cast<const CManagedAssetCell*>(chosen.front()) : nullptr;
    return managed && managed->GetIndex() >= 0;
}

// Asks CanTweak again because the selection may have changed since the button was last updated,
// then opens the editor of the current kind.
void CAssetPackManagerDialog::OnTweak()
{
    if (!CanTweak())
        return;
    const CreatorWaitCursor wait;
    switch (GetCurrentAssetType()) {
    case int(AssetType::Letter):
        EditLetterOrigins();
        break;
    case int(AssetType::Layout):
        EditLayoutOptions();
        break;
    case int(AssetType::Frame):
        EditFrame();
        break;
    case int(AssetType::Brush):
        EditBrush();
        break;
    case int(AssetType::GraphicStyle):
        EditGraphicStyle();
        break;
    default:
        break;
    }
}

void CAssetPackManagerDialog::EditLayoutOptions()
{
    AssetPack* pack = DocumentPack();
    const int index = SelectedItemIndex();
    if (!pack || index < 0)
        return;
    // The reference is taken under the lock and keeps the layout alive while the dialog runs
    // without it.
    CPtr<CAssetLayout> layout;
    {
        const AssetPackLock lock(pack);
        if (CAssetLayoutTable* layouts = pack->GetLayoutTable())
            layout = layouts->GetAt(size_t(index));
    }
    if (!layout)
        return;
    CLayoutOptionsDialog dialog(layout.get(), pack, GetDialogWindow());
    // The dialog works on the pack's own layout, so OK only has to mark the pack modified; the
    // grid is not refilled and no hint is sent.
    if (dialog.DoModal() == IDOK)
        pack->SetModified(true);
}

// Finds the item of the given kind at the selected position. The type must be the one the grid
// shows, because the same index in another kind is an unrelated item.
CPtr<CAsset> CAssetPackManagerDialog::SelectedDocumentItem(AssetType type) const
{
    AssetPack* pack = DocumentPack();
    const int index = SelectedItemIndex();
    if (!pack || index < 0)
        return nullptr;
    const AssetPackLock lock(pack);
    return pack->GetAsset(type, size_t(index), false);
}

void CAssetPackManagerDialog::EditFrame()
{
    auto* frame = dynamic_cast<CAssetFrame*>(SelectedDocumentItem(AssetType::Frame).get());
    if (!frame)
        return;
    const CPtr<CAsset> held(frame);
    // Only a clip frame that still has its picture can be made anew; for anything else the method
    // ends without a word.
    auto* maker = dynamic_cast<CClipFrameDo*>(frame->GetFrame(true).get());
    const CPtr<CNewBitmapDo> picture = maker ? maker->GetPicture() : nullptr;
    if (!picture)
        return;
    bool cancelled = false;
    const CPtr<CClipFrameDo> made = CClipFrameDo::CreateFromBitmap(picture, false, cancelled);
    if (!made)
        return;
    // The frame is replaced only once the new one exists, so cancelling keeps the old one. The
    // preview still shows the old frame and is dropped before Refresh fills the grid.
    frame->SetFrame(made);
    frame->SetPreview(nullptr);
    Refresh();
    UpdateControlVisibility();
    PackEdited(int(AssetType::Frame), false);
}

void CAssetPackManagerDialog::EditBrush()
{
    auto* item = dynamic_cast<CAssetBrush*>(SelectedDocumentItem(AssetType::Brush).get());
    if (!item)
        return;
    const CPtr<CAsset> held(item);
    const CPtr<OrvexGDI::CStroke_Brush> brush = item->GetBrush();
    if (!brush)
        return;
    // The editor follows the class of the brush: a spray brush gets the spray editor, every other
    // brush the stroke editor. Both are used through their common base.
    std::unique_ptr<CStrokeBrushEditDlgBase> editor;
    // The edited brush stays in the pack: no library category is chosen.
    if (dynamic_cast<const OrvexGDI::CStroke_SprayBrush*>(brush.get()))
        editor = std::make_unique<CStrokeSprayBrushEditDlg>(1, GetDialogWindow());
    else
        editor = std::make_unique<CStrokeBrushEditDlg>(1, GetDialogWindow());
    editor->SetBrush(brush.get());
    if (editor->DoModal() != IDOK)
        return;
    // The item takes the edited brush only after OK and only if there is one. Its preview shows
    // the old brush and is dropped with it.
    const CPtr<OrvexGDI::CStroke_Brush> edited = editor->TakeEditedBrush();
    if (!edited)
        return;
    item->SetBrush(edited);
    item->SetPreview(nullptr);
    Refresh();
    UpdateImportButton();
    PackEdited(int(AssetType::Brush), false);
}

void CAssetPackManagerDialog::EditLetterOrigins()
{
    CAssetLetterOriginEditorDialog dialog(m_document, GetDialogWindow());
    // The index may be -1 here, since CanTweak asks only for a letter in the pack and not for a
    // selected one.
    dialog.SetInitialSelection(SelectedItemIndex());
    if (dialog.DoModal() == IDOK)
        PackEdited(int(AssetType::Letter), false);
}

// ---- Edits ----

void CAssetPackManagerDialog::PackEdited(int type, bool reveal)
{
    // The common end of an edit: it marks the pack modified and tells the document's listeners
    // which kind changed. Callers here give up the pack's lock first, because the broadcast runs
    // code of others. Additions from imports, layouts and brushes ask to be revealed; changes to
    // existing items do not.
    if (AssetPack* pack = DocumentPack())
        pack->SetModified(true);
    if (!m_document)
        return;
    // The hint lives on this stack frame, so a listener can use it only during the broadcast.
    CAssetsChangedHint hint(static_cast<AssetType>(type), reveal, reveal, true);
    m_document->BroadcastHint(34, &hint);
}

// Stops a drag before any cell moves when there is no pack to follow it; otherwise the order on
// screen would part from the order of the items.
void CAssetPackManagerDialog::OnRearrangeRequest(CGridCategoryCtrl::AutoRearrangeEventArgs& args)
{
    if (!IsCreator() || !DocumentPack())
        args.cancel = true;
}

// The grid has moved its cells by now. This repeats the move in the pack and then brings the
// cells' indices into line; if the pack refuses the move, the indices stay as they are and no edit
// is reported.
void CAssetPackManagerDialog::OnRearranged(const CGridCategoryCtrl::AutoRearrangeEventArgs& args)
{
    AssetPack* pack = DocumentPack();
    const int type = GetCurrentAssetType();
    if (!IsCreator() || !pack || type < 0 || args.oldPosition < 0 || args.newPosition < 0)
        return;
    {
        const AssetPackLock lock(pack);
        if (!pack->MoveAsset(static_cast<AssetType>(type), static_cast<size_t>(args.oldPosition),
                             static_cast<size_t>(args.newPosition)))
            return;
    }
    // Swatch cells stand for their fill, not for a position.
    if (type != static_cast<int>(AssetType::Palette) && args.category) {
        const AssetGridLock gridLock(*m_grid);
        // Managed cells name their items by index. After a move from 4 to 1 the cells at positions
        // 1 to 4 carry 4, 1, 2 and 3, so all are numbered afresh by position; without this, a
        // later removal or tag edit would hit the wrong item.
        for (int i = 0; i < args.category->GetCount(); ++i) {
            if (auto* managed = dynamic_cast<CManagedAssetCell*>(args.category->GetAt(i)))
                managed->SetIndex(i);
        }
    }
    PackEdited(type, false);
}

// Handles Remove for a category row or a single cell. A category row empties the whole table of
// the current kind; a cell takes out its one item.
void CAssetPackManagerDialog::RemoveCreatorCells(CGridCategoryCell* row)
{
    AssetPack* pack = DocumentPack();
    const int type = GetCurrentAssetType();
    if (!pack || type < 0 || !row)
        return;
    const auto assetType = static_cast<AssetType>(type);
    if (row->IsCategory()) {
        {
            const AssetPackLock lock(pack);
            pack->ClearTable(assetType);
        }
        {
            const AssetGridLock gridLock(*m_grid);
            m_grid->ClearCategory(static_cast<CGridCategoryInfo*>(row));
        }
        PackEdited(type, false);
        return;
    }
    bool removed = false;
    // A swatch has no index, so its item is found by comparing fills, as in SelectedItem. No other
    // cell needs renumbering afterwards.
    if (const auto* swatch = dynamic_cast<const FillCell*>(row)) {
        const CPtr<CAsset> same(swatch->GetFill() ? MakePtr<CAssetPalette>(*swatch->GetFill()) : nullptr);
        const AssetPackLock lock(pack);
        if (same)
            if (const std::optional<size_t> held = pack->FindSameAsset(AssetType::Palette, *same))
                removed = pack->RemoveAsset(AssetType::Palette, *held);
    } else if (auto* managed = dynamic_cast<CManagedAssetCell*>(row); managed && managed->GetIndex() >= 0) {
        const int index = managed->GetIndex();
        {
            const AssetPackLock lock(pack);
            removed = pack->RemoveAsset(assetType, static_cast<size_t>(index));
        }
        // The items behind the removed one have moved up by one, so their cells must follow: after
        // item 2 of 0 to 5 goes, the cells with 3, 4 and 5 become 2, 3 and 4. The removed cell is
        // still in its category here and is left out of the loop.
        if (removed) {
            const AssetGridLock gridLock(*m_grid);
            CGridCategoryInfo* category = row->GetParent();
            for (int i = 0; category && i < category->GetCount(); ++i) {
                auto* later = dynamic_cast<CManagedAssetCell*>(category->GetAt(i));
                if (later && later != managed && later->GetIndex() > index)
                    later->SetIndex(later->GetIndex() - 1);
            }
        }
    }
    {
        // The cell goes last because the renumbering above still reaches its category through it.
        const AssetGridLock gridLock(*m_grid);
        m_grid->RemoveCell(row);
    }
    if (removed)
        PackEdited(type, false);
}

// ---- Import ----

QStringList CAssetPackManagerDialog::ChooseImportFiles()
{
    // Opens the small menu below Import Item and returns the files chosen one by one or by folder.
    // The list is empty when the menu or the dialog is dismissed.
    CMenu menus;
    if (!menus.LoadMenu(kCreatorPopupMenus))
        return {};
    CMenu* popup = menus.GetSubMenu(kCreatorAddBitmapsMenu);
    QWidget* import = GetDlgItem(kCreatorImportId);
    if (!popup || !popup->GetQMenu() || !import)
        return {};
    const QAction* chosen = popup->GetQMenu()->exec(import->mapToGlobal(import->rect().bottomLeft()));
    const UINT command = CMenu::CommandIdOf(chosen);
    QStringList files;
    if (command == kCreatorAddFilesCommand) {
        CBitmapImportFileDialog dialog(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                                       GetDialogWindow());
        if (dialog.DoModal() == IDOK)
            dialog.GetResults(files);
    } else if (command == kCreatorAddFolderCommand) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString folder = QFileDialog::getExistingDirectory(GetDialogWindow(), QString(), start);
        if (!folder.isEmpty()) {
            const QDir dir(folder);
            // The folder's own files in name order, without its subfolders. Files that are not
            // pictures are included here and sorted out by ImportFiles.
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
                files.push_back(dir.filePath(name));
        }
    }
    return files;
}

void CAssetPackManagerDialog::OnImportItem()
{
    // Layouts, brushes, swatches and graphic styles are made by their own methods; the remaining
    // kinds go through a choice of files. The table's enabled flag is tested here too, so a call
    // that does not come from the button obeys it as well.
    const int type = GetCurrentAssetType();
    const auto button = std::find_if(std::begin(kCreatorImportButtons), std::end(kCreatorImportButtons),
                                     [type](const CreatorImportButton& each) { return each.type == type; });
    if (!IsCreator() || !DocumentPack() || button == std::end(kCreatorImportButtons) || !button->enabled)
        return;
    switch (static_cast<AssetType>(type)) {
    case AssetType::Layout:
        AddLayouts();
        return;
    case AssetType::Brush:
        AddBrush();
        return;
    case AssetType::Palette:
        EditSwatches();
        return;
    case AssetType::GraphicStyle:
        CreateGraphicStyle();
        return;
    default:
        break;
    }
    if (!CreatorImportsPictures(type))
        return;
    const QStringList files = ChooseImportFiles();
    if (!files.isEmpty())
        ImportFiles(files, type);
}

// Replaces the chooser for every dialog, since it is shared. Passing an empty function turns
// AddLayouts off.
void CAssetPackManagerDialog::SetSpreadChooser(SpreadChooser chooser) { spreadChooser() = std::move(chooser); }

// Asks the installed chooser for spreads and adds them as layouts. Without a pack, a document
// model or a chooser, or with nothing chosen, the pack is left alone.
void CAssetPackManagerDialog::AddLayouts()
{
    AssetPack* pack = DocumentPack();
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!pack || !model || !spreadChooser())
        return;
    std::vector<CPtr<CSpread>> spreads;
    bool asTemplate = false;
    if (!spreadChooser()(*m_document, GetDialogWindow(), spreads, asTemplate) || spreads.empty())
        return;
    std::vector<CPtr<CAssetLayout>> layouts;
    // As a template all the spreads go into one layout; otherwise each becomes a layout of its
    // own. Three spreads thus give one item or three.
    if (asTemplate) {
        auto layout = MakePtr<CAssetLayout>();
        layout->SetSpreads(spreads, *model);
        layouts.push_back(layout);
    } else {
        for (const CPtr<CSpread>& spread : spreads) {
            auto layout = MakePtr<CAssetLayout>();
            layout->SetSpread(spread, *model);
            layouts.push_back(layout);
        }
    }
    {
        // The layouts are complete apart from the paper size before the lock is taken, so it is
        // held only for this short loop. Each of them gets the document's paper size.
        const AssetPackLock lock(pack);
        for (const CPtr<CAssetLayout>& layout : layouts) {
            layout->SetPaperSize(model->GetPaperSize().AsCSize());
            pack->AddAsset(AssetType::Layout, layout);
        }
    }
    Refresh();
    UpdateControlVisibility();
    PackEdited(int(AssetType::Layout), true);
}

// Lets the user choose between a stroke and a spray brush, opens the matching editor and adds the
// result to the pack.
void CAssetPackManagerDialog::AddBrush()
{
    CMenu menus;
    QWidget* import = GetDlgItem(kCreatorImportId);
    CMenu* popup = menus.LoadMenu(kCreatorPopupMenus) ? menus.GetSubMenu(kCreatorAddBrushMenu) : nullptr;
    if (!popup || !popup->GetQMenu() || !import)
        return;
    // A dismissed menu matches neither command below, and the method ends without opening an
    // editor.
    const UINT command = CMenu::CommandIdOf(popup->GetQMenu()->exec(import->mapToGlobal(import->rect().bottomLeft())));
    std::unique_ptr<CStrokeBrushEditDlgBase> editor;
    // The new brush goes into the pack: no library category is chosen.
    if (command == kCreatorStrokeBrushCommand)
        editor = std::make_unique<CStrokeBrushEditDlg>(1, GetDialogWindow());
    else if (command == kCreatorSprayBrushCommand)
        editor = std::make_unique<CStrokeSprayBrushEditDlg>(1, GetDialogWindow());
    else
        return;
    // The null brush tells the editor that there is none to start from, where EditBrush passes the
    // item's own.
    editor->SetBrush(nullptr);
    if (editor->DoModal() != IDOK)
        return;
    const CPtr<OrvexGDI::CStroke_Brush> made = editor->TakeEditedBrush();
    if (!made)
        return;
    auto item = MakePtr<CAssetBrush>();
    item->SetBrush(made);
    AppendDocumentPackItem(item);
}

void CAssetPackManagerDialog::EditSwatches()
{
    AssetPack* pack = DocumentPack();
    CAssetPaletteTable* swatches = nullptr;
    if (pack) {
        const AssetPackLock lock(pack);
        // The table belongs to the pack and its pointer is used after the lock has ended, so this
        // pack must stay the project's until the modal designer returns.
        swatches = pack->GetPaletteTable();
    }
    if (!swatches)
        return;
    ColourPaletteDesigner designer(GetDialogWindow());
    designer.SetDocument(m_document, CVantilView::GetActiveDrawingView());
    designer.SetPalette(swatches);
    designer.SetSelectorEnabled(false);
    if (designer.DoModal() == IDOK) {
        Refresh();
        PackEdited(int(AssetType::Palette), false);
    }
}

// The style editor as the Creator runs it: the style goes into the project's pack under its name, so no category
// or file is chosen.
static bool runCreatorStyleEditor(CGraphicStyleDlg& editor, const QString& name)
{
    // All these fields are read by the dialog when it opens, so they are set before DoModal.
    // Creating and editing a style share this set-up and differ only in the name they start with.
    editor.m_strName = name;
    editor.m_strMainCategory = ProjectGraphicStyles::CategoryName();
    editor.m_bCategoriesEnabled = false;
    editor.m_bCheckExistingName = false;
    return editor.DoModal() == IDOK;
}

void CAssetPackManagerDialog::CreateGraphicStyle()
{
    if (!m_document || !DocumentPack())
        return;
    const CGraphicStyle empty;
    CGraphicStyleDlg editor(empty, m_document, GetDialogWindow());
    if (!runCreatorStyleEditor(editor, QString()))
        return;
    // A negative result means that the style was not added; the grid is then left as it is and no
    // edit is reported.
    if (ProjectGraphicStyles::Add(*m_document, editor.GetStyle(), editor.m_strName.trimmed()) < 0)
        return;
    Refresh();
    PackEdited(int(AssetType::GraphicStyle), false);
}

void CAssetPackManagerDialog::EditGraphicStyle()
{
    const int index = SelectedItemIndex();
    if (!m_document || index < 0)
        return;
    QString name;
    // The loaded style is an object of its own, so what the dialog does with it reaches the pack
    // only through Update after OK.
    const std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(*m_document, index, &name);
    if (!style)
        return;
    CGraphicStyleDlg editor(*style, m_document, GetDialogWindow());
    if (!runCreatorStyleEditor(editor, name))
        return;
    // No hint: only the item's own picture and name change.
    if (ProjectGraphicStyles::Update(*m_document, index, editor.GetStyle(), editor.m_strName.trimmed())) {
        Refresh();
        if (AssetPack* pack = DocumentPack())
            pack->SetModified(true);
    }
}

// Adds one finished item under the kind it reports itself, refreshes the grid and asks for the
// item to be revealed. A null item is ignored.
void CAssetPackManagerDialog::AppendDocumentPackItem(const CPtr<CAsset>& item)
{
    AssetPack* pack = DocumentPack();
    if (!pack || !item)
        return;
    {
        const AssetPackLock lock(pack);
        pack->AddAsset(item->GetAssetType(), item);
    }
    Refresh();
    PackEdited(int(item->GetAssetType()), true);
}

// Starts the import of picture files in a worker. True means that the worker has started, not that
// anything was imported; the items arrive later through OnImportFinished. A kind not made from
// pictures, or a list without a readable file, gives false.
bool CAssetPackManagerDialog::ImportFiles(const QStringList& files, int type)
{
    if (!CreatorImportsPictures(type))
        return false;
    // Files no picture filter reads are left out before the worker starts.
    QStringList readable;
    const OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    for (const QString& file : files) {
        // Without a filter manager every existing file passes, and the worker finds out which of
        // them can be read.
        if (QFileInfo(file).isFile() && (!filters || filters->CanImport(file)))
            readable.push_back(file);
    }
    if (readable.isEmpty())
        return false;
    // One import runs at a time. An earlier one is stopped and waited for before its object is
    // destroyed, so its thread never outlives it.
    if (m_import) {
        m_import->AbortAndWait();
        m_import.reset();
    }
    m_import = std::make_unique<ImportAssetThread>(GetDialogWindow(), readable, type);
    m_import->SetCancelText(LoadResString(kImportCancellingText));
    m_import->SetLine(1, LoadResString(kImportLineText));
    m_import->SetTitle(OCVersionString::Expand(QStringLiteral("%=ProductName% %=VersionName%")));
    m_import->SetCompletion(GetDialogWindow(), [this](std::unique_ptr<ImportAssetResult> result) {
        OnImportFinished(std::move(result));
    });
    return m_import->Start();
}

// Takes the worker's result. An aborted import adds nothing, not even the pictures that were
// finished before it stopped.
void CAssetPackManagerDialog::OnImportFinished(std::unique_ptr<ImportAssetResult> result)
{
    if (!result || !DocumentPack() || result->aborted)
        return;
    const auto type = static_cast<AssetType>(result->assetType);
    const bool asks = (type == AssetType::Frame || type == AssetType::Letter) && !result->assets.empty();
    if (!asks) {
        AddImported(std::move(result));
        return;
    }
    // The questions of each frame and letter come once the import's progress window has gone.
    auto held = std::make_shared<std::unique_ptr<ImportAssetResult>>(std::move(result));
    // The shared pointer makes the lambda copyable, which a captured unique_ptr would prevent;
    // AddImported then moves the result out of it. The dialog's window is the timer's context, so
    // nothing runs if it is destroyed during the pause.
    QTimer::singleShot(kImportQuestionPauseMs, GetDialogWindow(), [this, held] {
        if (AskImportedItems(**held))
            AddImported(std::move(*held));
    });
}

// Asks about each frame and letter in turn. One cancel drops the whole batch: with five letters,
// cancelling the third adds none of them, because the pack is touched only after every question is
// answered.
bool CAssetPackManagerDialog::AskImportedItems(ImportAssetResult& result)
{
    const CreatorWaitCursor wait;
    for (const CPtr<CAsset>& asset : result.assets) {
        if (auto* frame = dynamic_cast<CAssetFrame*>(asset.get())) {
            if (!MakeImportedFrame(*frame))
                return false;
        } else if (auto* letter = dynamic_cast<CAssetLetter*>(asset.get())) {
            if (!AskLetterCharacter(*letter))
                return false;
        }
    }
    return true;
}

// Returns false only when the user cancels. An item that holds no picture, or from which no frame
// could be made, stays as it was imported and the batch goes on.
bool CAssetPackManagerDialog::MakeImportedFrame(CAssetFrame& frame)
{
    const CPtr<CNewBitmapDo> picture(dynamic_cast<CNewBitmapDo*>(frame.GetFrame(true).get()));
    if (!picture)
        return true;
    bool cancelled = false;
    const CPtr<CClipFrameDo> made = CClipFrameDo::CreateFromBitmap(picture, true, cancelled);
    if (cancelled)
        return false;
    if (!made)
        return true;
    // Frames are only made smaller, in proportion: 864000 x 432000 gives the ratios 0.5 and 1, and
    // the smaller makes 432000 x 216000.
    const CRect bounds = made->GetBounds();
    if (bounds.Width() > kImportFrameSide || bounds.Height() > kImportFrameSide)
        made->Transform(O2DLtGeneral(O2DLtScale(std::min(double(kImportFrameSide) / bounds.Width(),
                                                         double(kImportFrameSide) / bounds.Height()))));
    frame.SetFrame(made);
    // The preview from the import shows the plain picture and not the frame cut from it, so it is
    // dropped and asked for anew.
    frame.SetPreview(nullptr);
    frame.GetPreview();
    return true;
}

// The picker starts with the character the letter has already and shows its preview. Only leaving
// it without OK counts as a cancel; OK without a character is accepted.
bool CAssetPackManagerDialog::AskLetterCharacter(CAssetLetter& letter)
{
    const CPtr<OrvexGDI::CLtBitmap> preview = letter.GetPreview();
    KeyboardDlg picker(letter.GetChar(), preview ? preview->ToImage() : QImage(), GetDialogWindow());
    if (picker.DoModal() != IDOK)
        return false;
    const char16_t character = picker.GetChar();
    letter.SetChar(character);
    // The character becomes a tag in lower case, so A adds a. No character (0) adds none, as a
    // null character would be no usable tag.
    if (character) {
        std::vector<QString> tags = letter.GetTags();
        tags.push_back(QString(QChar(character)).toLower());
        letter.SetTags(tags);
    }
    return true;
}

// Adds what was read and then names what was not, so one import can do both: with two bad files
// among ten, eight items are added and one message lists the two.
void CAssetPackManagerDialog::AddImported(std::unique_ptr<ImportAssetResult> result)
{
    AssetPack* pack = DocumentPack();
    if (!result || !pack)
        return;
    const CreatorWaitCursor wait;
    const auto type = static_cast<AssetType>(result->assetType);
    if (!result->assets.empty()) {
        {
            // All items go in under one lock, and the grid is refreshed once for the whole batch
            // after it is released.
            const AssetPackLock lock(pack);
            for (const CPtr<CAsset>& asset : result->assets)
                pack->AddAsset(type, asset);
        }
        Refresh();
        UpdateControlVisibility();
        UpdateImportButton();
        PackEdited(result->assetType, true);
    }
    if (!result->failedFiles.isEmpty()) {
        QString text = LoadResString(kImportFailedText);
        for (const QString& file : result->failedFiles)
            text += QLatin1Char('\n') + file;
        OCMessageBox(text, MB_OK | MB_ICONERROR);
    }
}

// ---- Save ----

bool CAssetPackManagerDialog::CheckLayoutsBeforeSave()
{
    // True lets the save go on. A pack with layouts passes at once; for one without, the user
    // either goes to add some, which ends this save, or confirms saving without them. OnSavePack
    // has made sure that there is a pack.
    AssetPack* pack = DocumentPack();
    {
        // The lock ends before the message box opens, so the pack is not locked while the user
        // reads.
        const AssetPackLock lock(pack);
        if (pack->GetLayoutCount() > 0)
            return true;
    }
    if (OCMessageBox(LoadResString(kNoLayoutsQuestion), MB_YESNO | MB_ICONWARNING) == IDYES) {
        // The Layouts type comes forward with the choice of pages to add; the save waits for the next try.
        SelectAssetType(static_cast<int>(AssetType::Layout));
        AddLayouts();
        return false;
    }
    return OCMessageBox(LoadResString(kSaveWithoutLayoutsQuestion), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

// Offers to make materials when the pack has backgrounds but no materials. Yes makes them, No
// saves without them, and Cancel gives false, which stops the save.
bool CAssetPackManagerDialog::CreateMaterialsFromBackgrounds()
{
    AssetPack* pack = DocumentPack();
    {
        const AssetPackLock lock(pack);
        if (pack->GetMaterialCount() > 0 || pack->GetBackgroundCount() == 0)
            return true;
    }
    const int answer = OCMessageBox(LoadResString(kNoMaterialsQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES)
        return true;
    {
        const AssetPackLock lock(pack);
        // The loop only adds materials, so the number of backgrounds and their indices stay the
        // same throughout. Backgrounds without objects or with flat bounds are passed over.
        const size_t count = pack->GetBackgroundCount();
        for (size_t i = 0; i < count; ++i) {
            const CPtr<CAsset> asset = pack->GetAsset(AssetType::Background, i, false);
            auto* background = dynamic_cast<CAssetBackground*>(asset.get());
            const CPtr<CBaseDo> object = background ? CreatorBackgroundObject(*background) : nullptr;
            if (!object)
                continue;
            const CRect bounds = object->GetBounds();
            if (bounds.Width() < 1 || bounds.Height() < 1)
                continue;
            // The longer side becomes exactly 576000, by shrinking or by growing: 288000 x 144000
            // gives the ratios 2 and 4, and the smaller makes 576000 x 288000. ConvertToMaterial
            // differs in that it never enlarges.
            const double scale = std::min(kBackgroundMaterialSide / bounds.Height(),
                                          kBackgroundMaterialSide / bounds.Width());
            object->Transform(O2DLtGeneral(O2DLtScale(scale)));
            auto material = MakePtr<CAssetMaterial>(object);
            material->SetTags(background->GetTags());
            pack->AddAsset(AssetType::Material, material);
        }
    }
    PackEdited(static_cast<int>(AssetType::Material), true);
    return true;
}

bool CAssetPackManagerDialog::CheckPackFileWritable(const QString& path)
{
    // The pack is written through a temporary file beside the target: an existing file must be writable, a new
    // one needs its folder.
    const QFileInfo info(path);
    bool writable = false;
    if (info.exists()) {
        QFile file(path);
        // Opening for append leaves the file's content alone; WriteOnly by itself would empty the
        // existing pack just by testing it. A folder of that name is refused.
        writable = info.isFile() && file.open(QIODevice::WriteOnly | QIODevice::Append);
    } else {
        // For a new file only the folder's existence is tested. A folder that cannot be written to
        // shows up when SavePackTo fails.
        writable = QFileInfo(info.absolutePath()).isDir();
    }
    if (!writable)
        OCMessageBox(LoadResString(kFileAccessError), MB_OK | MB_ICONERROR);
    return writable;
}

// Saves in a fixed order: the questions about layouts and materials come first, since their
// answers change what is saved, and then the choice of a file.
void CAssetPackManagerDialog::OnSavePack()
{
    AssetPack* pack = DocumentPack();
    if (!OC_VERIFY(pack) || !IsCreator())
        return;
    if (!CheckLayoutsBeforeSave() || !CreateMaterialsFromBackgrounds())
        return;
    // The user's pack folder may not exist before the first save, so it is made before the file
    // dialog opens.
    QDir().mkpath(AssetPackManager::GetUserPackFolder());
    // An unusable name, a file that cannot be written and a failed save each show a message and
    // ask for a file again. Only success or cancelling the dialog ends the loop.
    for (;;) {
        CAssetPackFileDialog dialog(OCFileDialog::KindSave, 0, GetDialogWindow());
        if (dialog.DoModal() != IDOK)
            return;
        const QString path = dialog.GetPathName();
        // Only the last suffix is cut off, so a file called Autumn.v2 with a further suffix gives
        // the pack name Autumn.v2.
        const QString name = QFileInfo(path).completeBaseName();
        if (!AssetPack::IsUsablePackName(name)) {
            OCMessageBox(LoadResString(kUnusablePackName).replace(QStringLiteral("%s"), name), MB_OK | MB_ICONERROR);
            continue;
        }
        if (!CheckPackFileWritable(path))
            continue;
        if (SavePackTo(path))
            return;
        OCMessageBox(LoadResString(kFileAccessError), MB_OK | MB_ICONERROR);
    }
}

// Saves without asking for anything. It returns false for an unusable name before changing the
// pack, and after a failed write once the old name is back. On success the pack counts as
// unmodified, so OnLoadPack will not ask about lost changes.
bool CAssetPackManagerDialog::SavePackTo(const QString& path)
{
    AssetPack* pack = DocumentPack();
    if (!pack)
        return false;
    const QString name = QFileInfo(path).completeBaseName();
    if (!AssetPack::IsUsablePackName(name))
        return false;
    pack->SetExcludeFirstLayout(IsDlgButtonChecked(kCreatorFirstLayoutId) == 1);
    // The grid reads the pack while it fills; the save holds the pack's lock, so the fill ends first.
    m_grid->StopAndClear();
    // The pack is saved under the file's name, so that its items are keyed as the saved Bravane's; a failed
    // save gives the old name back.
    const QString previousName = pack->GetName();
    pack->SetName(name);
    CAssetPackSaveProgressDlg progress(*pack, path, GetDialogWindow());
    progress.DoModal();
    if (!progress.Saved()) {
        pack->SetName(previousName);
        Refresh();
        return false;
    }
    // Only after a successful save, since the tie must not point to a pack that was never written.
    if (auto* own = dynamic_cast<DocumentAssetPack*>(pack))
        own->TieToSavedPack(name);
    pack->SetModified(false);
    Refresh();
    UpdateImportButton();
    // The saved file joins the installed packs, or replaces the one loaded from it, as a pack copied into a
    // pack folder does.
    AssetPackManager& manager = AssetPackManager::GetInstance();
    // A file outside the pack folders has group -1 and is loaded only if the manager already holds
    // a pack from that path. That pack's user-folder flag is kept; for a newly installed file the
    // flag is set when the group is 1, the user's own folder.
    const AssetPack* installed = manager.FindPackByPath(path);
    const int group = PackFolderGroupOf(path);
    if (installed || group >= 0)
        manager.LoadSettledFile(path, installed ? installed->GetUserFolderFlag() != 0 : group == 1);
    return true;
}

// ---- The pack's own tags, and loading another Bravane ----

void CAssetPackManagerDialog::OnTagPack()
{
    if (AssetPack* pack = DocumentPack()) {
        CTagAssetPackDialog dialog(*pack, GetDialogWindow());
        dialog.DoModal();
    }
}

// Asks before unsaved changes are lost; an unmodified pack goes straight to the file dialog. The
// replacement itself is LoadPackFrom's work.
void CAssetPackManagerDialog::OnLoadPack()
{
    AssetPack* current = DocumentPack();
    if (!OC_VERIFY(current) || !m_document)
        return;
    if (current->IsModified() &&
        OCMessageBox(LoadResString(kLoadOverChangesQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CAssetPackFileDialog dialog(OCFileDialog::KindOpen, kOpenPackFlags, GetDialogWindow());
    if (dialog.DoModal() != IDOK)
        return;
    LoadPackFrom(dialog.GetPathName());
}

// Reads the file into a separate pack and hands it to the document only when schema, archive and
// tables have all been accepted. False means that the document still has its earlier pack.
bool CAssetPackManagerDialog::LoadPackFrom(const QString& path)
{
    if (!m_document || !DocumentPack())
        return false;
    const CreatorWaitCursor wait;
    auto loaded = std::make_unique<DocumentAssetPack>();
    loaded->SetPath(path);
    loaded->SetName(QFileInfo(path).completeBaseName());
    // The reader tells the user why a file is refused (no archive, too large, unsafe names); the project's pack
    // stays as it was.
    if (!loaded->CheckSchema(true) || !loaded->Open() || !loaded->LoadAllTables())
        return false;
    // The content must be in memory before the archive is closed and the path cleared, because
    // nothing could be read from the file afterwards.
    loaded->LoadAllContent();
    loaded->CloseArchive();
    // The loaded pack is the project's own copy, tied to no file.
    loaded->SetPath(QString());
    loaded->SetModified(false);
    // The grid shows the old pack's cells: they go before the pack does.
    m_grid->StopAndClear();
    // The document takes over the new pack, so pointers to the earlier one must not be used from
    // here on; that is why DocumentPack is called again below.
    m_document->SetUsedAssetStore(std::move(loaded));
    // Sent without a hint object, unlike PackEdited's, because the whole pack changed and not one
    // kind of item.
    m_document->BroadcastHint(34);
    CheckDlgButton(kCreatorFirstLayoutId, DocumentPack() && DocumentPack()->GetExcludeFirstLayout() ? 1 : 0);
    Refresh();
    UpdateControlVisibility();
    // Comes after Refresh, so that the tags shown belong to the selection in the refilled grid and
    // not to an item of the earlier pack.
    LoadTags();
    return true;
}

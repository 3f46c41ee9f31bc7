#pragma once
// CAssetPackManagerDialog: the "Bravane Browser", through which the user fills the project's own pack from the
// installed and online packs. "Browse Bravanes" lists the packs and opens one to its items; "Browse my items"
// lists the items of one type of every installed pack. A click on an item adds a copy of it to the project's
// pack or takes it out again, whole packs go in at once, and the search field narrows the grid. Every change
// takes effect at once and is announced to the panes; closing the dialog keeps it.
//
// In Creator mode ("Bravane Creator") the project's own pack is the Bravane being built: pictures are imported
// as items, items are removed and reordered, and the pack is saved as a Bravane file. Every such edit marks the
// pack modified (pack edits are no undo steps); a successful save clears the mark.
#include "assets/AssetType.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class AssetMipMapPreviewWindow;
class CAsset;
class CSpread;
class CWebBrowser2;
class CBaseDo;
class QMimeData;
class CAssetScrap;
class CAssetFrame;
class CAssetLetter;
class AssetPack;
class CAdvert;
class CAssetGrid;
class CAssetPackSearchAccordion;
class CRemoteAssetPack;
class FillCell;
class ImportAssetThread;
struct ImportAssetResult;
class OnlineAssetSearch;
class CTabCtrl;
class CVantilDoc;
class DesignerCell;
class QLabel;
class QPushButton;
namespace OrvexUiGdi {
class CBreadcrumb;
class CGridCategoryCell;
class CGridCategoryCtrl;
class CSearchControl;
}

class CAssetPackManagerDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7144;
    static constexpr int kModeBrowse = 0;
    static constexpr int kModeCreator = 2;
    // The views of Browse mode, and the Creator's single view.
    static constexpr int kViewPacks = 0;
    static constexpr int kViewMyItems = 1;
    static constexpr int kViewCreator = 2;
    // Kinds of trail items.
    static constexpr int kMyItemsRoot = 0;
    static constexpr int kPackListRoot = 1;
    static constexpr int kPackItem = 2;
    static constexpr int kSearchResultsItem = 3;
    static constexpr DWORD kHelpTopic = 167;

    CAssetPackManagerDialog(CVantilDoc* document, QWidget* parent = nullptr, int mode = kModeBrowse);
    ~CAssetPackManagerDialog() override;

    // Set by the opener before the dialog runs.
    int InitialAssetType = 1;
    int InitialView = kViewPacks;

    // While the dialog runs.
    int GetView() const;
    void SelectView(int view);
    // The type the dialog works on: the chosen type, or -1 while a pack is open (it shows every type).
    int GetCurrentAssetType() const;
    void SelectAssetType(int type);
    // Tweak: the editor that suits the current kind's items (the letter origin editor for letters, the layout
    // options, the frame maker, the brush editor or the style editor for the chosen item).
    bool CanTweak() const;
    void OnTweak();
    // Picture files dropped on the Creator, for the kinds that take pictures: whether the drop is taken (at
    // least one file a filter reads), and the drop itself, true when items were added.
    bool AcceptsDrop(const QMimeData* data) const;
    // The Creator's help page of a kind (none for photos, effects and no kind), shown as the kind changes.
    static QString HelpPageOf(int type);
    void ShowHelpPage();
    CWebBrowser2* GetHelpPages() const;
    bool OnDrop(const QMimeData* data);
    // How Add Layouts asks for the project's spreads: the chosen ones and whether they make one template;
    // false when the person cancels. The new-project dialogs install it.
    using SpreadChooser =
        std::function<bool(CVantilDoc& document, QWidget* parent, std::vector<CPtr<CSpread>>& spreads, bool& asTemplate)>;
    static void SetSpreadChooser(SpreadChooser chooser);
    // A drag of the chosen embellishment ended at gridPoint (the asset grid's coordinates): over the kinds grid's
    // Backgrounds, Frames, Materials or Letters cell it is converted once the drag has ended.
    void OnCellDroppedOnType(const QPoint& gridPoint);
    // The project pack's embellishment at index becomes an item of that kind (true), or stays when the person
    // cancels or nothing can be made.
    bool ConvertScrap(int index, AssetType to);
    void OpenPack(AssetPack* pack);
    AssetPack* GetOpenedPack() const { return m_openedPack; }
    bool IsListingPacks() const { return m_listingPacks; }
    // Puts a search-results place into the trail, labelled with the text itself or "Search Results".
    void ShowSearchResults(const QString& text, bool labelIsText);
    // The search field's text and the accordion's chosen words.
    QString GetSearchText() const;
    void ClearSearch();
    void Refresh();
    CAssetGrid* GetAssetGrid() const { return m_grid; }
    CAssetPackSearchAccordion* GetAccordion() const { return m_accordion; }
    CAdvert* GetAdvert() const;
    OrvexUiGdi::CBreadcrumb* GetTrail() const { return m_trail; }

    // The handlers of the buttons and the grid.
    void OnBack();
    void OnItemActivated(OrvexUiGdi::CGridCategoryCell* cell);
    // A button of a row of the asset grid (the grid's lock not held): a category's Add all items chooses every
    // item of the category the project's pack does not hold yet.
    void OnCellButton(OrvexUiGdi::CGridCategoryCell* row, int button);
    // The asset-type column's choice changed.
    void OnAssetTypeChanged();
    void OnAddPack();
    void OnClearAll();
    void OnClearCategory();
    // The cursor rests on a cell at a screen point: a thumbnail grows its preview, whose click chooses the item
    // as a click on the cell does. The preview, or null.
    AssetMipMapPreviewWindow* OnCellHovered(OrvexUiGdi::CGridCategoryCell* cell, const QPoint& cursor);
    void OnCancel() override;
    void OnHelp() override;

    // ---- Creator mode ----
    bool IsCreator() const { return m_mode == kModeCreator; }
    // Import Item: pictures from files or a folder for the picture types; the other types add nothing yet.
    void OnImportItem();
    // Imports the files as items of the type on the import worker; false when none of them can be read.
    bool ImportFiles(const QStringList& files, int type);
    // The worker's result arrives: its items join the pack unless the import was cancelled, and the files that
    // gave no picture are listed.
    void OnImportFinished(std::unique_ptr<ImportAssetResult> result);
    // Save Bravane: asks for a file, writes the pack there through the progress dialog, and on success names
    // and keys the pack like its file and clears its modified mark. A failure changes nothing.
    void OnSavePack();
    // Saves the project's pack to the path; false (and the pack unchanged) when it could not be written.
    bool SavePackTo(const QString& path);
    // Load Bravane: replaces the project's pack with a copy of a Bravane file, asking first when the pack has
    // unsaved edits. A file the reader refuses leaves the pack as it was.
    void OnLoadPack();
    // Loads the Bravane file as the project's pack; false (and the pack unchanged) when the reader refuses it.
    bool LoadPackFrom(const QString& path);
    // Tag Bravane: the pack's own tags.
    void OnTagPack();
    // The grid's rearrange events: reorders only in the Creator.
    void OnRearrangeRequest(OrvexUiGdi::CGridCategoryCtrl::AutoRearrangeEventArgs& args);
    void OnRearranged(const OrvexUiGdi::CGridCategoryCtrl::AutoRearrangeEventArgs& args);
    void OnDone();
    // The item a cell of the grid stands for (a swatch's palette of the project's pack); null for none.
    CPtr<CAsset> SelectedItem(OrvexUiGdi::CGridCategoryCell* cell) const;
    // The tags edit shows the chosen item's tags; what it holds when it loses the focus becomes them.
    void LoadTags();
    void StoreTags();
    // The tags menu of a cell (Cut, Copy, Paste and Delete Tags through the clipboard), and its commands.
    void OnCellContextMenu(OrvexUiGdi::CGridCategoryCell* cell);
    void RunTagCommand(UINT command, CAsset& item);
    // The used-tags list: the tags the items of the current type use most, shown while the tags edit has the
    // focus beside the catalogue's colour words; a click on one adds it to the edit unless the edit holds it in
    // any case.
    void RebuildUsedTags();
    void AddTagToEdit(int listId = 5325);
    void OnTagListPicked(int listId);
    // The keys of the tags edit and its lists: Enter adds the active list's tag, Left and Right step through the
    // edit's words, Up and Down through the active list, Ctrl+E goes to the search, F2 and F3 to the previous
    // and next item.
    bool PreTranslateInput(QObject* target, QEvent* event) override;
    void SelectNextWord();
    void SelectPreviousWord();
    void SelectNextCell();
    void SelectPreviousCell();
    // The finish of an import: frames through the frame maker and letters' characters asked item by item (a
    // cancel adds none of the import), then the items added.
    bool AskImportedItems(ImportAssetResult& result);
    bool MakeImportedFrame(CAssetFrame& frame);
    bool AskLetterCharacter(CAssetLetter& letter);
    void AddImported(std::unique_ptr<ImportAssetResult> result);
    void InstallDropTarget();
    // A dropped picture's item made ready: the frame made, the letter's character or the background's fit asked;
    // false when the person cancels.
    bool PrepareDroppedItem(CAsset& asset);
    // Import Item for layouts (pages of the project), brushes (a new brush from an editor) and swatches (the
    // palette designer on the pack's swatches).
    void AddLayouts();
    void AddBrush();
    void EditSwatches();
    // Graphic styles of the pack: Create makes one in the style editor, Tweak edits the chosen one.
    void CreateGraphicStyle();
    void EditGraphicStyle();
    // An item the dialog made, appended to the project pack's table of its kind.
    void AppendDocumentPackItem(const CPtr<CAsset>& item);
    // The import worker while it runs (tests wait for it), else null.
    ImportAssetThread* GetImportThread() const { return m_import.get(); }

protected:
    BOOL OnInitDialog() override;

private:
    class ResizeWatcher;

    void FillAssetTypeGrid();
    void CreateControls(QWidget* window);
    void ConnectControls();
    void ResetTrails();
    void LeaveView(int view);
    void EnterView(int view);
    void PutStoredTrail(int view);
    int CurrentTrailKind() const;
    // The index of the trail's search-results item; -1 when there is none.
    int FindSearchResultsItem() const;
    // Asks the web for online packs or items matching the search words, when the place allows online content;
    // their cells join the grid as the answer arrives. A new search replaces the one in flight.
    void StartOnlineSearch(const QString& text);
    void RemoveSearchResultsItem();
    void FillGrid(const QString& searchText);
    void OnFillStateChanged(bool completed);
    void UpdateControlVisibility();
    void UpdateBackButtonText();
    void UpdateDescription();
    void LayoutControls();
    void Broadcast(int type, bool reveal);
    AssetPack* DocumentPack() const;
    void ToggleItem(OrvexUiGdi::CGridCategoryCell* cell);
    void ToggleSwatch(FillCell& cell);
    // Adds a copy of the cell's item (or its swatch) to the project's pack unless it holds it; its type, or -1
    // when the cell stands for nothing that can be added.
    int AddCellItem(OrvexUiGdi::CGridCategoryCell& cell, AssetPack& documentPack);
    // The type of the item a cell stands for (swatches for fill cells); -1 for a pack or another cell.
    static int CellItemType(const OrvexUiGdi::CGridCategoryCell& cell);
    // Opens a featured designer's page in the desktop's browser.
    void OpenDesignerPage(const DesignerCell& cell);
    // The Creator's parts.
    void CreateCreatorControls();
    void UpdateImportButton();
    void EditLetterOrigins();
    void EditLayoutOptions();
    void EditFrame();
    void EditBrush();
    CPtr<CAsset> ConvertToBackground(CAssetScrap& scrap);
    CPtr<CAsset> ConvertToFrame(CAssetScrap& scrap);
    CPtr<CAsset> ConvertToMaterial(CAssetScrap& scrap);
    CPtr<CAsset> ConvertToLetter(CAssetScrap& scrap);
    // The question of a new background: Yes to cover 12 x 12 inches, No to fit inside, or Cancel.
    int AskBackgroundFit();
    void ScaleToBackground(const std::vector<CPtr<CBaseDo>>& objects, bool cover);
    // The project pack's item of that kind behind the grid's chosen cell; null for none.
    CPtr<CAsset> SelectedDocumentItem(AssetType type) const;
    // The asset index of the grid's chosen cell; -1 for none.
    int SelectedItemIndex() const;
    void LayoutCreatorControls(const QRect& area);
    void RemoveCreatorCells(OrvexUiGdi::CGridCategoryCell* row);
    // Creator edits of the project's pack: the mark and the announcement.
    void PackEdited(int type, bool reveal);
    bool CheckLayoutsBeforeSave();
    bool CreateMaterialsFromBackgrounds();
    bool CheckPackFileWritable(const QString& path);
    QStringList ChooseImportFiles();
    CPtr<CAsset> CurrentItem() const;
    void ShowTagLists(bool show);
    void FillColourTags();
    void OnTagsFocus(bool in, bool fromEdit);
    void KeepPosition();
    // Shows what an online pack holds; the user may open it here or go to its page in the shop.
    void OfferOnlinePack(CRemoteAssetPack& pack, bool canBrowse);

    CVantilDoc* m_document;
    int m_mode;
    AssetPack* m_openedPack = nullptr;
    bool m_listingPacks = false;
    QString m_lastSearchText;
    std::unique_ptr<OnlineAssetSearch> m_onlineSearch;
    QPointer<CTabCtrl> m_tabs;
    QPointer<QLabel> m_description;
    QPointer<OrvexUiGdi::CBreadcrumb> m_trail;
    QPointer<OrvexUiGdi::CSearchControl> m_search;
    QPointer<OrvexUiGdi::CGridCategoryCtrl> m_typeGrid;
    QPointer<CAssetPackSearchAccordion> m_accordion;
    // The tag list the person last picked from (5325 used, 5254 colours), which Enter and the arrows work on.
    int m_activeTagList = 0;
    QPointer<CWebBrowser2> m_helpPages;
    QPointer<CAssetGrid> m_grid;
    QPointer<CAdvert> m_advert;
    QPointer<QPushButton> m_back;
    QPointer<QPushButton> m_addPack;
    QPointer<QPushButton> m_clearCategory;
    QPointer<QPushButton> m_clearAll;
    QPointer<AssetMipMapPreviewWindow> m_preview;
    std::unique_ptr<ImportAssetThread> m_import;
};

// The tags a tags text holds: its words between blanks, commas and semicolons.
std::vector<QString> SplitCreatorTags(const QString& text);

// Runs the dialog on the document in a mode (what the pack manager command does).
void RunAssetPackManager(CVantilDoc& document, int mode);

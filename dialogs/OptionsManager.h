#pragma once
// OptionsManager: the Options dialog of a view: a tree of pages on the left, the chosen page on the right under a
// band with its title and description. It opens at the page asked for (by its template id), or with page 0 at
// the page shown last (General the first time). Every page reads the current settings as the dialog is made;
// OK lets each page check and take its controls, then writes everything back in one order and applies it to
// the document and view; Cancel writes nothing (only what a page applies at once stays, such as the colour
// scheme).
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDrawingScale;
class CVantilView;
class CVNOptionsManagerShortcuts;

namespace OUI::Dock {
class Farm;
} // namespace OUI::Dock

class OptionsManager : public OCBaseDialog {
public:
    static constexpr UINT kTemplateId = 2711;
    static constexpr UINT kGeneralPage = 2559;
    static constexpr UINT kViewQualityPage = 2697;
    static constexpr UINT kDisplayPage = 2557;
    static constexpr UINT kAutoCorrectPage = 7093;
    static constexpr UINT kReplacementsPage = 7094;
    static constexpr UINT kSnappingPage = 2566;
    static constexpr UINT kSpellCheckerPage = 4562;
    static constexpr UINT kSpellDictionaryPage = 4563;
    static constexpr UINT kAppearancePage = 2752;
    static constexpr UINT kStudioPage = 2706;
    static constexpr UINT kEaseOfUsePage = 2558;
    static constexpr UINT kAutoUpdatePage = 2710;
    static constexpr UINT kGridPage = 7033;
    static constexpr UINT kShortcutsPage = 7201;
    static constexpr UINT kToolbarsPage = 7123;
    static constexpr UINT kCustomizePage = 7098;
    static constexpr UINT kPackLocationsPage = 7148;
    static constexpr UINT kManagePacksPage = 7173;
    // The drawing scale (ruler units, line widths in points) is set on the Display page.
    static constexpr UINT kDrawingScalePage = kDisplayPage;
    // Controls of the dialog.
    static constexpr int kTreeId = 3437;
    static constexpr int kPageFrameId = 3435;
    static constexpr int kTitleBandId = 3436;
    static constexpr int kHelpId = 57670;

    // page 0: the page shown last. A view without a document leaves the document's settings alone.
    OptionsManager(CVantilView* view, QWidget* parent, UINT page);
    ~OptionsManager() override;

    CVantilView* GetView() const { return m_view; }
    CVantilDoc* GetDocument() const;
    // The page the dialog opens at.
    UINT GetStartPage() const { return m_startPage; }
    // The page shown last, process-wide.
    static UINT GetLastPage();

    // The drawing scale the pages edit, written to the document on OK.
    CDrawingScale& GetWorkingScale() const { return *m_workingScale; }

    // Pages
    OptionsManagerPage* FindPage(UINT id) const;
    template <class Page>
    Page* FindPageAs(UINT id) const { return dynamic_cast<Page*>(FindPage(id)); }
    // The keyboard-shortcuts page (kept apart from the pages above: it edits no document).
    CVNOptionsManagerShortcuts* GetShortcutsPage() const { return m_shortcutsPage.get(); }
    // The page of a tree item: its own, or for a category the first child's; null for none.
    OUIPageDlg* GetItemPage(HTREEITEM item) const;
    // The page shown now; null while none is.
    OUIPageDlg* GetActivePage() const { return m_activePage; }
    // Selects the page's item as a click would; false when the page is not in the tree or a page refused.
    bool ShowPage(UINT id);
    CTreeCtrl& GetTree() { return m_tree; }
    // The text of the band above the page: the title and the description of the page shown.
    QString GetTitleBandText() const;

    void OnOK() override;
    void OnCancel() override;
    int DoModal() override;
    // The page windows go with the dialog's, without the tree telling of the selection it loses on the way.
    BOOL DestroyWindow() override;

    // What the application lets the dialog do to the main frame: try an icon size (none: the stored one) and
    // give every frame the stored colour scheme.
    struct FrameHooks {
        std::function<void(std::optional<int>)> applyIconSize;
        std::function<void()> applyTheme;
        std::function<OUI::Dock::Farm*()> dockFarm;
        // The recent-file list follows a changed "Recent Files On Menu".
        std::function<void()> rebuildRecentFileList;
        // Every open document checks its spelling again.
        std::function<void()> refreshSpelling;
    };
    static void SetFrameHooks(FrameHooks hooks);
    static const FrameHooks& GetFrameHooks();
    // What the dialog asks of the view it edits; the view installs these when the first one is made.
    struct ViewHooks {
        std::function<CVantilDoc*(CVantilView*)> document;
        std::function<void(CVantilView*)> clearTrackedRect;
        std::function<void(CVantilView*)> applyDocumentUnits;
        std::function<void(CVantilView*)> redrawAll;
    };
    static void SetViewHooks(ViewHooks hooks);

    // The Help button and F1: the options' own help page.
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;

private:
    void createPages();
    void loadPageValues();
    void storePageValues();
    void buildTree();
    void addPage(UINT id, HTREEITEM parent);
    // A page of the list or the shortcuts page.
    OUIPageDlg* findAnyPage(UINT id) const;
    bool selectionChanging(HTREEITEM oldItem, HTREEITEM newItem);
    void selectionChanged(HTREEITEM oldItem, HTREEITEM newItem);
    void storeConnectorAndScale(bool connectorChanged);
    void applyEaseOfUse(const OptionsStoreResult& result);
    void storeSpelling(OptionsStoreResult& result);

    CVantilView* m_view;
    UINT m_startPage;
    std::unique_ptr<CDrawingScale> m_workingScale;
    std::vector<std::unique_ptr<OptionsManagerPage>> m_pages;
    std::unique_ptr<CVNOptionsManagerShortcuts> m_shortcutsPage;
    CTreeCtrl m_tree;
    OUIPageDlg* m_activePage = nullptr;
};

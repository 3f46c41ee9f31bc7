#pragma once
// CPageManager: the page manager of a project window: a sheet with up to three pages, to insert pages (empty or
// copying a page), delete pages and go to a page. Only the page shown when OK is pressed acts. Inserting and
// deleting are one undo step each and end by showing the page they touched; both also serve the page commands
// without the sheet. One page of a project always stays.
#include "controls/EditUnit.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>

class CVantilDoc;
class QComboBox;

// What the page manager asks of the project window it works for.
class IPageManagerView {
public:
    virtual ~IPageManagerView() = default;
    virtual CVantilDoc* GetPageManagerDocument() const = 0;
    // The first page of the spread in view and how many pages it holds.
    virtual int GetFirstPageIdOfCurrentSpread() const = 0;
    virtual int GetCurrentSpreadPageCount() const = 0;
    virtual void GoToPage(int pageId) = 0;
    // Brings the window to a page; kept by an insertion, so that its redo shows the new pages again, it must
    // stay safe to call after the window has closed.
    virtual std::function<void(int pageId)> GetNewPageShower() const = 0;
    virtual QWidget* GetPageManagerParent() const = 0;
};

class CPageManager;

class CInsertPage : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 4542;
    static constexpr UINT IDD_FRAMES = 2500;
    static constexpr int kCount = 2511;
    static constexpr int kBefore = 2512;
    static constexpr int kAfter = 2513;
    static constexpr int kReferencePage = 2520;
    static constexpr int kSourcePage = 2521;
    static constexpr int kCopyContents = 2718;
    // The picture's halves beside Before and After.
    static constexpr int kBeforePicture = 2716;
    static constexpr int kAfterPicture = 2717;
    static constexpr int kMaxCount = 999;

    explicit CInsertPage(CPageManager& manager);
    void OnOK() override;

    int m_count;
    int m_position = 1;   // 0 before, 1 after the reference page
    int m_copyContents = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void onCopyContents();

    CPageManager& m_manager;
    CEditUnit m_countEdit;
};

class CDeletePage : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 4543;
    static constexpr UINT IDD_FRAMES = 2688;
    static constexpr int kCount = 2523;
    static constexpr int kFromPage = 2518;

    explicit CDeletePage(CPageManager& manager);
    void OnOK() override;

    int m_count;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPageManager& m_manager;
    CEditUnit m_countEdit;
    int m_pageCount;
};

class CGotoPage : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 4544;
    static constexpr UINT IDD_FRAMES = 2501;
    static constexpr int kPage = 2517;

    explicit CGotoPage(CPageManager& manager);
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    CPageManager& m_manager;
};

class CPageManager : public OCBasePropertySheet {
public:
    static constexpr int kInsertPage = 1;
    static constexpr int kDeletePage = 2;
    static constexpr int kGotoPage = 4;
    static constexpr int kAllPages = kInsertPage | kDeletePage | kGotoPage;

    // The mask loses the pages that cannot apply to the view's project; with none left it shows Go to page.
    CPageManager(IPageManagerView& view, int mask);
    ~CPageManager() override;

    int GetMask() const { return m_mask; }
    CVantilDoc* GetDocument() const { return m_document; }
    IPageManagerView& GetView() const { return m_view; }

    int DoModal() override;
    void OnOK() override;

    // Inserts count pages at page id at (an id past the last page appends), each copying page source when it is
    // not -1 (the source's id before the insertion), in sequence or all the same; one undo step, then shows at.
    bool InsertPages(int at, int count, int source, bool copyInSequence);
    // Deletes count pages from first, at most those after it and never the last page left; one undo step, then
    // shows the page that took first's place.
    bool DeletePages(int first, int count);
    void GoToPage(int pageId);

    // Fills combo with the project's pages, pages of master spreads first, and selects the page (none when it
    // is not there). Each item's data is its page id.
    void FillPageCombo(QComboBox* combo, int select) const;
    // The page id of the combo's choice; -1 for none.
    static int GetSelectedPage(const QComboBox* combo);
    int GetCurrentFirstPage() const;
    int GetCurrentSpreadPageCount() const;

    // Whether the project can lose or gain pages.
    static bool CanAddPages(const CVantilDoc& document);
    static bool CanRemovePages(const CVantilDoc& document);

    // The page the sheet with all three pages opens at: the one OK was last pressed on (Go to page at first).
    static int GetRememberedPage();

private:
    IPageManagerView& m_view;
    CVantilDoc* m_document;
    int m_mask;
    std::unique_ptr<CInsertPage> m_insert;
    std::unique_ptr<CDeletePage> m_delete;
    std::unique_ptr<CGotoPage> m_goto;
};

#pragma once
// CPageCt: the page bar and page menu of a view: moving between spreads (never onto a master spread by
// stepping), the page manager, inserting pages (while the page manager has no window, as it would by default),
// moving the current spread, the paper orientation and the page hint. In keyframe animations inserting a page
// inserts a keyframe.
#include "commandtargets/BaseCt.h"

#include <functional>
#include <optional>

class CCmdUI;

class CPageCt : public CBaseCt {
public:
    // The page manager's modes: 1 its insert page, 2 its delete page, 4 its third page.
    static constexpr int kInsertPages = 1;
    static constexpr int kDeletePages = 2;
    static constexpr int kThirdPage = 4;
    static constexpr UINT kInsertKeyframe = 2526;

    // Shows the page manager for the view at the mode (none installed: nothing shows).
    using PageManagerHook = std::function<void(CVantilView& view, int mode)>;
    static PageManagerHook SetPageManagerHook(PageManagerHook hook);

    // The page manager's sheet for the view at the mode: the hook the application installs.
    static void ShowPageManager(CVantilView& view, int mode);
    // Runs the installed page manager for the view at the mode; false when none is installed.
    static bool OpenPageManager(CVantilView& view, int mode);

    // Runs the page manager, or in a keyframe animation inserts a keyframe for mode 1. Without a document: a
    // failed check and nothing else.
    void RunPageManager(int mode);

protected:
    void OnInsertPage();
    void OnUpdateInsertPage(CCmdUI* ui);
    void OnFirstPage();
    void OnUpdateFirstPage(CCmdUI* ui);
    void OnPreviousPage();
    void OnUpdatePreviousPage(CCmdUI* ui);
    void OnNextPage();
    void OnUpdateNextPage(CCmdUI* ui);
    void OnLastPage();
    void OnUpdateLastPage(CCmdUI* ui);
    void OnPageManager();
    void OnUpdatePageManager(CCmdUI* ui);
    void OnPageHint();
    void OnPortrait();
    void OnUpdatePortrait(CCmdUI* ui);
    void OnLandscape();
    void OnUpdateLandscape(CCmdUI* ui);
    void OnUpdateRotateCanvas(CCmdUI* ui);
    // The bar's page-size list: shows the document's sheet; a sheet picked is one step in the document's
    // orientation, the custom entry opens the page set-up.
    void OnUpdatePageSize(CCmdUI* ui);
    void OnPageSize(NMHDR* header, LRESULT* result);
    void OnInsertPageAfter();
    // Deletes the pages of the spread in view, as one step.
    void OnDeleteCurrentPages();
    void OnUpdateDeleteCurrentPages(CCmdUI* ui);
    // Copies the pages of the spread in view, with what lies on them, right after them, as one step.
    void OnCopyCurrentPages();
    void OnMovePrevious();
    void OnMoveNext();

private:
    // The document, the view and the pages of the spread it shows; none without a document or spread.
    struct SpreadPages {
        CVantilDoc* document;
        CVantilView* view;
        int first;
        int count;
    };
    std::optional<SpreadPages> pagesInView();
    int currentIndex() const;
    int spreadCount() const;
    bool isMaster(int index) const;
    bool canAddPages() const;
    // Whether pages can be added and "Insert" of the page manager can be run to add them.
    bool canOpenInsertPages() const;
    bool isKeyframeAnimation() const;
    // The first master spread's index; -1 when there is none.
    int firstMasterIndex() const;
    // The last spread that is no master spread; -1 when there is none.
    int lastOrdinaryIndex() const;
    void insertPagesAsTheManagerWould();
    void setOrientation(bool portrait);
    void moveSpread(int step);

    DECLARE_MESSAGE_MAP()
};

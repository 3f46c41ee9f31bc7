#pragma once
// TextStyleOptionsManager: the Text Style dialog. A tree of pages on the left (Character: Font, Spacing, Language;
// Paragraph: Alignment and Spacing, Justification, Breaks, Initial Words; Tabs; Bullets and Numbering; Drop Cap with the cap's Font and
// Spacing), the current page on the right under a band with its title and description. The dialog holds what
// the text already has over its styles (the reference deltas) and collects what the user changed (the edit
// deltas): a page's values enter the edit deltas when another page is shown and on OK, and only values the page
// changed. The caller reads the edit deltas after IDOK and applies them; the dialog never edits the document.
//
// It opens at the page last shown for its context page (per process), else at the context page itself. In mode 3
// it holds one Font page editing the font of a paragraph's initial words.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CVantilDoc;
class TextStylesOptionsManagerPage;

namespace Lettrix {
class CGlyphAttsDelta;
class CGlyphAttsFlat;
class CGlyphAttsRange;
class CParaAttsDelta;
class CParaAttsFlat;
} // namespace Lettrix

class TextStyleOptionsManager : public OCBaseDialog {
public:
    static constexpr UINT kTemplateId = 7115;
    // Pages (their templates).
    static constexpr UINT kBreaksPage = 7102;
    static constexpr UINT kInitialWordsPage = 7103;
    static constexpr UINT kJustifyPage = 7104;
    static constexpr UINT kAlignSpacingPage = 7105;
    static constexpr UINT kDropCapPage = 7106;
    static constexpr UINT kCharSpacingPage = 7107;
    static constexpr UINT kFontPage = 7108;
    static constexpr UINT kLanguagePage = 7109;
    static constexpr UINT kOpenTypeDetailsPage = 7110;
    static constexpr UINT kOpenTypeAlternatesPage = 7112;
    static constexpr UINT kOpenTypeCapitalsPage = 7113;
    static constexpr UINT kOpenTypeNumericPage = 7114;
    static constexpr UINT kTabsPage = 7111;
    static constexpr UINT kBulletsPage = 7119;
    // Controls.
    static constexpr int kTreeId = 3437;
    static constexpr int kPageFrameId = 3435;
    static constexpr int kHeaderId = 3436;
    static constexpr int kHelpId = 57670;
    // Modes: the character and paragraph attributes of a selection; only the font of initial words.
    static constexpr int kModeSelection = 0;
    static constexpr int kModeInitialWords = 3;

    TextStyleOptionsManager(CVantilDoc* owner, UINT contextPage, int mode, bool paragraphPages,
                            QWidget* parent = nullptr);
    ~TextStyleOptionsManager() override;

    // ---- Set up before DoModal ----
    // What the text has over its styles. In mode 0 the edit starts empty; in other modes edits add to these.
    void SetReferenceParaDelta(const Lettrix::CParaAttsDelta& delta);
    void SetReferenceGlyphDelta(const Lettrix::CGlyphAttsDelta& delta);
    void SetReferenceGlyphRange(const Lettrix::CGlyphAttsRange& range);
    // The rectangle fill swatches are drawn on (an artistic text's bounds).
    void SetPreviewRect(const CRect& rect) { m_swatchRect = rect; }
    bool IsPreviewRectEmpty() const { return m_swatchRect.IsRectEmpty(); }
    // The set rectangle, else a square ten times the effective font size.
    CRect GetSwatchRect() const;

    // ---- Results after IDOK (never null) ----
    const Lettrix::CGlyphAttsDelta& GetGlyphEditDelta() const { return *m_glyphEdit; }
    const Lettrix::CParaAttsDelta& GetParaEditDelta() const { return *m_paraEdit; }

    // ---- For pages ----
    CVantilDoc* GetOwner() const { return m_owner; }
    int GetMode() const { return m_mode; }
    // The attributes the text would have with the edits so far: the styles, the reference, then the edit.
    Lettrix::CGlyphAttsFlat BuildGlyphAtts() const;
    Lettrix::CParaAttsFlat BuildParaAtts() const;
    // Shows every child item of item in normal text, or greyed.
    void SetItemsEnabledLook(HTREEITEM item, bool enabled);
    bool IsItemEnabledLook(HTREEITEM item) const;

    // ---- Pages and the tree ----
    // The pages in creation order (after OnInitDialog).
    const std::vector<std::unique_ptr<TextStylesOptionsManagerPage>>& GetPages() const { return m_pages; }
    // The first page of that template (occurrence 0), or the next ones; null when there is none.
    TextStylesOptionsManagerPage* FindPage(UINT id, int occurrence = 0) const;
    template <class Page>
    Page* FindPageAs(UINT id, int occurrence = 0) const { return dynamic_cast<Page*>(FindPage(id, occurrence)); }
    TextStylesOptionsManagerPage* GetActivePage() const { return m_activePage; }
    // Selects the page's item as a click would; false when a page refused.
    bool ShowPage(TextStylesOptionsManagerPage* page);
    // Selects an item (a group shows its first page); false when a page refused.
    bool SelectItem(HTREEITEM item);
    CTreeCtrl& GetTree() { return m_tree; }
    // The band's two lines: the current page's title and description.
    QString GetHeaderTitle() const;
    QString GetHeaderDescription() const;
    // The page remembered for a context this run (0: none yet).
    static UINT GetLastPage(UINT contextPage);
    // Forgets every remembered page, as at the start of a run.
    static void ForgetLastPages();

    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

    // The Help button and F1: the options' own help page.
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;

private:
    void setReferenceGlyph(const Lettrix::CGlyphAttsDelta& delta);
    void createPages();
    void widenTreeToItsTitles();
    HTREEITEM addGroup(const QString& title, HTREEITEM parent);
    void addPage(std::unique_ptr<TextStylesOptionsManagerPage> page, HTREEITEM parent);
    TextStylesOptionsManagerPage* pageOfItem(HTREEITEM item) const;
    void loadPage(TextStylesOptionsManagerPage& page);
    void applyPage(TextStylesOptionsManagerPage& page);
    bool selectionChanging(HTREEITEM oldItem, HTREEITEM newItem);
    void selectionChanged(HTREEITEM newItem);
    // Which of the pages of its template the page is (0 for the first).
    int occurrenceOf(const TextStylesOptionsManagerPage& page) const;
    bool isInContextGroup(const TextStylesOptionsManagerPage& page) const;
    void updateHeader();
    QString glyphStyleName() const;
    QString paraStyleName() const;

    CVantilDoc* m_owner;
    UINT m_contextPage;
    int m_mode;
    bool m_paragraphPages;
    CRect m_swatchRect;
    CTreeCtrl m_tree;
    std::vector<std::unique_ptr<TextStylesOptionsManagerPage>> m_pages;
    TextStylesOptionsManagerPage* m_activePage = nullptr;
    CPtr<Lettrix::CGlyphAttsDelta> m_glyphEdit;
    CPtr<Lettrix::CParaAttsDelta> m_paraEdit;
    CPtr<Lettrix::CGlyphAttsDelta> m_glyphReference;
    CPtr<Lettrix::CParaAttsDelta> m_paraReference;
};

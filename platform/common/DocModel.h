#pragma once
// CDocModel: the page layout of a document: its type, the sheet (paper) and orientation, the number of pages,
// facing pages and margins, and the arithmetic that maps page ids onto spreads and printer sheets. Page, spread
// and sheet ids are 0-based. Pages of a spread lie side by side from the spread's origin, each one sheet in
// size; every page is printed on a sheet of its own.
#include "platform/common/OCObject.h"
#include "platform/common/OCPaperSize.h"
#include "platform/kernel/ICloneable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>

#include <vector>

namespace OrvexUiGdi {

// Where one page lands on a sheet: the spread that holds it, the offset that moves spread coordinates onto the
// sheet, the page's rectangle in spread coordinates and the caller's integer.
struct PagePlacement {
    int spreadIndex = -1;
    CPoint offset;
    CRect rect;
    int value = 0;
};

class CDocModel : public OCObject, public virtual IPropHandler, public ICloneable {
    OC_DECLARE_DYNCREATE()
public:
    // Create: an A4 portrait sheet, no pages, no margins, single pages.
    explicit CDocModel(int type = 0);
    CDocModel(const CDocModel& other);
    CDocModel& operator=(const CDocModel&) = delete;
    ~CDocModel() override;

    // Exchanges the page layout with other.
    virtual void swap(CDocModel& other);
    // A new model of the same class and layout; the caller owns it.
    ICloneable* Clone() const override;

    // Type
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

    // Sheet
    const OCPaperSize& GetPaperSize() const { return m_paper; }
    void SetPaperSize(const OCPaperSize& paper) { m_paper = paper; }
    // The sheet as used (landscape swaps the sides).
    CSize GetSheetSize() const { return m_paper.AsCSize(); }
    // A custom sheet of that extent, portrait unless wider than high.
    void SetSheetSize(const CSize& size) { m_paper = OCPaperSize::FromSize(size); }
    bool IsPortrait() const { return m_paper.IsPortrait(); }
    void SetIsPortrait(bool portrait) { m_paper.SetIsPortrait(portrait); }

    // Pages
    int GetPageCount() const { return m_pageCount; }
    // A negative count is taken as 0.
    void SetPageCount(int count);
    // The fewest pages a document of this layout has, and whether the user may add more.
    int GetMinPageCount() const { return m_minPageCount; }
    void SetMinPageCount(int count);
    bool CanAddPages() const { return m_canAddPages; }
    void SetCanAddPages(bool on) { m_canAddPages = on; }

    // Facing pages: spreads of two pages; without left start the first page stands alone on the right.
    bool IsFacingPages() const { return m_facingPages; }
    void SetFacingPages(bool on) { m_facingPages = on; }
    bool IsOptionalFacingPages() const { return m_optionalFacingPages; }
    void SetOptionalFacingPages(bool on) { m_optionalFacingPages = on; }
    bool IsLeftStart() const { return m_leftStart; }
    void SetLeftStart(bool on) { m_leftStart = on; }

    // Margins: widths measured inwards from the left, top, right and bottom edges.
    const CRect& GetMargins() const { return m_margins; }
    void SetMargins(const CRect& margins) { m_margins = margins; }
    bool IsMirroredMargins() const { return m_mirroredMargins; }
    void SetMirroredMargins(bool on) { m_mirroredMargins = on; }
    bool IsBalancedMargins() const { return m_balancedMargins; }
    void SetBalancedMargins(bool on) { m_balancedMargins = on; }

    // Names of spreads for layouts whose spreads are named (a card's front, inside, back); empty when unnamed.
    QString GetSpreadName(int spreadId) const;
    void SetSpreadNames(const std::vector<QString>& names) { m_spreadNames = names; }

    // Arithmetic
    int GetSpreadCount() const;
    // For ids past the last spread the ids continue as if the pages went on.
    int GetFirstPageIdOfSpread(int spreadId) const;
    // Pages the spread holds; 0 outside the document.
    int GetPageCountOfSpread(int spreadId) const;
    // The spread a page id falls in; the page after the last one may give the spread count.
    int GetSpreadIdForPageId(int pageId) const;
    int GetSheetCount() const { return m_pageCount; }
    int GetSheetIdForPageId(int pageId) const { return pageId; }
    // The page's rectangle in its spread's coordinates.
    CRect GetPageRect(int pageId) const;
    // The rectangle of the page at that place of a spread (0 leftmost).
    CRect GetPageRectInSpread(int indexInSpread) const;
    // The page's margins; mirrored margins swap left and right on the left page of a facing spread.
    CRect GetMargins(int pageId) const;
    // Whether the page is the left one of a facing spread.
    bool IsLeftPage(int pageId) const;
    // Append the placements of a sheet's pages, or of one page; false (list untouched) for an id outside.
    bool AppendPlacementsForSheetId(std::vector<PagePlacement>& list, int sheetId, int value) const;
    bool AppendPlacementForPageId(std::vector<PagePlacement>& list, int pageId, int value) const;

    // IPropHandler
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    friend bool operator==(const CDocModel& a, const CDocModel& b);

    int m_type = 0;
    OCPaperSize m_paper;
    int m_pageCount = 0;
    int m_minPageCount = 1;
    bool m_canAddPages = true;
    bool m_facingPages = false;
    bool m_optionalFacingPages = false;
    bool m_leftStart = false;
    CRect m_margins;
    bool m_mirroredMargins = false;
    bool m_balancedMargins = false;
    std::vector<QString> m_spreadNames;
};

// Same page layout (type, sheet, pages, facing, margins, names).
bool operator==(const CDocModel& a, const CDocModel& b);

} // namespace OrvexUiGdi

using OrvexUiGdi::CDocModel;

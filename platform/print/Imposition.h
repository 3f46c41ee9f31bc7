#pragma once
// CImposition: where the pages of a document land on the sheets of paper they are printed or published on.
// Whole pages (one to a sheet, scaled or fitted), tiles (a page larger than the paper over several sheets,
// overlapping), n-up (several pages to a sheet, each fitted to its cell) and the folded projects (Card, Tent
// Card, Side Z-Fold, Side Tri-Fold), whose panels of one paper side go onto one sheet, turned as the fold
// needs, with the paper turned a quarter when the side lies across it. All lengths are 1/72000 inch; sheet
// coordinates start at the top-left corner of the sheet as it is printed.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

class CDocPrintInfoBase;

namespace OrvexUiGdi {

class CDocModel;
class OCBasePrinter;

// One page on a sheet.
struct CPagePlacement {
    int spreadIndex = -1;
    int pageId = -1;
    CRect pageRect;             // the page in its spread's coordinates
    CRect clipRect;             // what of the spread shows (the page and its bleed, or one tile), spread coordinates
    O2DLtGeneral transform;     // spread coordinates onto the sheet
    int rotation = 0;           // degrees the page is turned (a folded panel: 0 or 180)
    CRect dataExtent;           // the page on the sheet (one tile of it for tiles)
    CRect bleedExtent;          // the page and its bleed on the sheet
};
using CPagePlacements = std::vector<CPagePlacement>;

class CImposition {
public:
    enum class Kind { WholePages, Tiled, NUp, Folded };
    // The page-model types of folded projects.
    static constexpr int kCardType = 260;
    static constexpr int kTentCardType = 261;
    static constexpr int kSideZFoldType = 512;
    static constexpr int kSideTriFoldType = 514;

    // The imposition the print settings ask for (whole pages, tiles or n-up); Set turns it into the folded
    // kind when the document is a folded project.
    static std::unique_ptr<CImposition> CreateImposition(const CDocPrintInfoBase& info);
    explicit CImposition(Kind kind = Kind::WholePages) : m_kind(kind) {}
    virtual ~CImposition() = default;

    // The document's page layout, the print settings and the paper (none owned; each must outlive the
    // imposition's use). False when one is missing.
    bool Set(const CDocModel* model, const CDocPrintInfoBase* info, const OCBasePrinter* printer);
    Kind GetKind() const { return m_kind; }

    // Lays out the pages with these ids (from 0); all of them with Impose(true). False when nothing lands.
    bool Impose(int count, const int* pageIds, bool reversed = false, bool collate = true);
    bool Impose(bool all);

    // Inspect
    int GetSheetCount() const { return int(m_sheets.size()); }
    // The paper as the printer holds it: (0, 0, paper width, paper height).
    CRect GetSheetArea() const;
    // The paper of one sheet as its pages lie on it: turned a quarter (width and height swapped) when the sheet
    // is printed across the paper; the upright paper for a sheet outside.
    CRect GetSheetArea(int sheet) const;
    bool IsSheetTurned(int sheet) const;
    const CPagePlacements& GetPagePlacements(int sheet) const;
    // The union of the sheet's pages, without and with their bleed; empty for a sheet outside.
    CRect GetDataExtents(int sheet) const;
    CRect GetBleedExtents(int sheet) const;
    // The pages of one paper side of a folded project, in the order they lie on the sheet (left to right,
    // or top to bottom for a Tent Card), and whether each is turned.
    struct Panel {
        int pageId;
        bool turned;
    };
    static std::vector<std::vector<Panel>> FoldedSides(int modelType);
    static bool IsFoldedType(int modelType);

protected:
    // The scale of a page (or a folded side) of that size on the paper: the settings' scale, or fitted.
    virtual double PageScale(const CSize& block) const;
    void SetFollowsFolds(bool on) { m_followsFolds = on; }

private:
    void ImposeWholePages(const std::vector<int>& pages);
    void ImposeTiles(const std::vector<int>& pages);
    void ImposeNUp(const std::vector<int>& pages);
    void ImposeFolded(const std::vector<int>& pages);
    // The scale of a folded side on the printable part of its sheet: the settings' scale (or fitted when they
    // ask), never larger than what fits.
    double FoldedScale(const CSize& block, const CRect& printable) const;
    CPagePlacement PlacementFor(int pageId, double scale, const CPoint& at, bool turned, const CRect& bleedEdges) const;

    Kind m_kind;
    bool m_followsFolds = true;
    const CDocModel* m_model = nullptr;
    const CDocPrintInfoBase* m_info = nullptr;
    const OCBasePrinter* m_printer = nullptr;
    struct Sheet {
        CPagePlacements placements;
        bool turned = false;   // printed across the paper
    };
    std::vector<Sheet> m_sheets;
};

// Publishing one page to a PDF page: the paper is the page with its bleed (and room for marks), never scaled.
class CImpositionSinglePdf : public CImposition {
public:
    CImpositionSinglePdf() : CImposition(Kind::WholePages) { SetFollowsFolds(false); }

protected:
    double PageScale(const CSize&) const override { return 1.0; }
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CImposition;
using OrvexUiGdi::CImpositionSinglePdf;
using OrvexUiGdi::CPagePlacement;
using OrvexUiGdi::CPagePlacements;

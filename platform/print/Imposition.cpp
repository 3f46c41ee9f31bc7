#include "platform/print/Imposition.h"

#include "platform/common/DocModel.h"
#include "platform/gdi/DocPrintInfoBase.h"
#include "platform/print/Printer.h"

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {

LONG RoundUnits(double v) { return LONG(std::lround(v)); }

// Spread coordinates of page onto the sheet: the page's corner to the origin, scaled, turned half round
// within its scaled size when turned, then moved to at.
O2DLtGeneral PageToSheet(const CRect& page, double scale, bool turned, const CPoint& at)
{
    const double sign = turned ? -1.0 : 1.0;
    const double dx = turned ? at.x + page.Width() * scale : at.x;
    const double dy = turned ? at.y + page.Height() * scale : at.y;
    return O2DLtGeneral(sign * scale, 0.0, dx - sign * scale * page.left, 0.0, sign * scale, dy - sign * scale * page.top);
}

// The fitting scale of block on printable; 0 when either is empty.
double FitScale(const CSize& block, const CRect& printable)
{
    if (block.cx <= 0 || block.cy <= 0 || printable.IsRectEmpty())
        return 0.0;
    return std::min(double(printable.Width()) / block.cx, double(printable.Height()) / block.cy);
}

// The paper turned a quarter: its width becomes its height. The printable part keeps its margins, each moved
// to the edge it turns onto (top to left, right to top, bottom to right, left to bottom).
CRect TurnedPaper(const CRect& paper) { return CRect(0, 0, paper.Height(), paper.Width()); }
CRect TurnedPrintable(const CRect& printable, const CRect& paper)
{
    return CRect(printable.top, paper.Width() - printable.right, printable.bottom, paper.Width() - printable.left);
}

CRect ExtentsOf(const CPagePlacements& placements, CRect CPagePlacement::*extent)
{
    CRect all;
    for (const CPagePlacement& p : placements)
        all = UnionOf(all, p.*extent);
    return all;
}

void GrowEdges(CRect& r, LONG left, LONG top, LONG right, LONG bottom)
{
    r.left -= left;
    r.top -= top;
    r.right += right;
    r.bottom += bottom;
}

// The part of the paper pages may take: a printer that names no printable part (a PDF page) can mark all of it.
CRect PrintableArea(const OCBasePrinter& printer)
{
    const CRect printable = printer.GetPrintableRect();
    return printable.IsRectEmpty() ? printer.GetPaperRect() : printable;
}

} // namespace

std::unique_ptr<CImposition> CImposition::CreateImposition(const CDocPrintInfoBase& info)
{
    switch (info.GetSettings().printMode) {
    case 1: return std::make_unique<CImposition>(Kind::Tiled);
    case 2: return std::make_unique<CImposition>(Kind::NUp);
    default: return std::make_unique<CImposition>(Kind::WholePages);
    }
}

bool CImposition::IsFoldedType(int modelType)
{
    return modelType == kCardType || modelType == kTentCardType || modelType == kSideZFoldType
        || modelType == kSideTriFoldType;
}

std::vector<std::vector<CImposition::Panel>> CImposition::FoldedSides(int modelType)
{
    switch (modelType) {
    case kCardType:   // folded down the middle: back beside the front outside, the two inside pages within
        return {{{3, false}, {0, false}}, {{1, false}, {2, false}}};
    case kTentCardType:   // folded across: the back stands above the front, upside down, so both read upright
        return {{{3, true}, {0, false}}, {{1, false}, {2, false}}};
    case kSideZFoldType:   // three panels each side, in reading order
        return {{{0, false}, {1, false}, {2, false}}, {{3, false}, {4, false}, {5, false}}};
    case kSideTriFoldType:   // the flap folded in and the back lie beside the cover outside
        return {{{4, false}, {5, false}, {0, false}}, {{1, false}, {2, false}, {3, false}}};
    default:
        return {};
    }
}

bool CImposition::Set(const CDocModel* model, const CDocPrintInfoBase* info, const OCBasePrinter* printer)
{
    m_model = model;
    m_info = info;
    m_printer = printer;
    m_sheets.clear();
    if (model && m_followsFolds && IsFoldedType(model->GetType()))
        m_kind = Kind::Folded;
    return model && info && printer;
}

CRect CImposition::GetSheetArea() const
{
    if (!m_printer)
        return CRect();
    const CSize paper = m_printer->GetPaperSize();
    return CRect(0, 0, paper.cx, paper.cy);
}

CRect CImposition::GetSheetArea(int sheet) const
{
    return IsSheetTurned(sheet) ? TurnedPaper(GetSheetArea()) : GetSheetArea();
}

bool CImposition::IsSheetTurned(int sheet) const
{
    return sheet >= 0 && sheet < GetSheetCount() && m_sheets[sheet].turned;
}

const CPagePlacements& CImposition::GetPagePlacements(int sheet) const
{
    static const CPagePlacements kNoPlacements;
    return sheet >= 0 && sheet < GetSheetCount() ? m_sheets[sheet].placements : kNoPlacements;
}

CRect CImposition::GetDataExtents(int sheet) const
{
    return ExtentsOf(GetPagePlacements(sheet), &CPagePlacement::dataExtent);
}

CRect CImposition::GetBleedExtents(int sheet) const
{
    return ExtentsOf(GetPagePlacements(sheet), &CPagePlacement::bleedExtent);
}

bool CImposition::Impose(bool all)
{
    if (!m_model)
        return false;
    std::vector<int> pages(std::max(0, m_model->GetPageCount()));
    for (int i = 0; i < int(pages.size()); ++i)
        pages[i] = i;
    (void)all;
    return Impose(int(pages.size()), pages.data(), false, true);
}

bool CImposition::Impose(int count, const int* pageIds, bool reversed, bool)
{
    m_sheets.clear();
    if (!m_model || !m_info || !m_printer || GetSheetArea().IsRectEmpty())
        return false;
    std::vector<int> pages;
    for (int i = 0; pageIds && i < count; ++i)
        if (pageIds[i] >= 0 && pageIds[i] < m_model->GetPageCount())
            pages.push_back(pageIds[i]);
    if (reversed)
        std::reverse(pages.begin(), pages.end());
    switch (m_kind) {
    case Kind::WholePages: ImposeWholePages(pages); break;
    case Kind::Tiled: ImposeTiles(pages); break;
    case Kind::NUp: ImposeNUp(pages); break;
    case Kind::Folded: ImposeFolded(pages); break;
    }
    return !m_sheets.empty();
}

double CImposition::PageScale(const CSize& block) const
{
    const CDocPrintInfoBase::Settings& s = m_info->GetSettings();
    if (!s.fitToPage)
        return s.scale > 0.0 ? s.scale / 100.0 : 1.0;
    const double fit = FitScale(block, PrintableArea(*m_printer));
    return fit > 0.0 ? fit : 1.0;
}

double CImposition::FoldedScale(const CSize& block, const CRect& printable) const
{
    const CDocPrintInfoBase::Settings& s = m_info->GetSettings();
    const double fit = FitScale(block, printable);
    if (fit <= 0.0)
        return 1.0;
    if (s.fitToPage)
        return fit;
    return std::min(s.scale > 0.0 ? s.scale / 100.0 : 1.0, fit);
}

CPagePlacement CImposition::PlacementFor(int pageId, double scale, const CPoint& at, bool turned,
                                         const CRect& bleedEdges) const
{
    CPagePlacement p;
    p.pageId = pageId;
    p.spreadIndex = m_model->GetSpreadIdForPageId(pageId);
    p.pageRect = m_model->GetPageRect(pageId);
    p.clipRect = p.pageRect;
    GrowEdges(p.clipRect, bleedEdges.left, bleedEdges.top, bleedEdges.right, bleedEdges.bottom);
    p.rotation = turned ? 180 : 0;
    p.transform = PageToSheet(p.pageRect, scale, turned, at);
    p.dataExtent = CRect(at.x, at.y, at.x + RoundUnits(p.pageRect.Width() * scale),
                         at.y + RoundUnits(p.pageRect.Height() * scale));
    // A turned page's bleed edges turn with it.
    const CRect edges = turned ? CRect(bleedEdges.right, bleedEdges.bottom, bleedEdges.left, bleedEdges.top) : bleedEdges;
    p.bleedExtent = p.dataExtent;
    GrowEdges(p.bleedExtent, RoundUnits(edges.left * scale), RoundUnits(edges.top * scale),
                              RoundUnits(edges.right * scale), RoundUnits(edges.bottom * scale));
    return p;
}

void CImposition::ImposeWholePages(const std::vector<int>& pages)
{
    const int bleed = m_info->GetCurrentBleed();
    const CRect paper = GetSheetArea();
    for (int pageId : pages) {
        const CRect page = m_model->GetPageRect(pageId);
        const double scale = PageScale(page.Size());
        const CSize size(RoundUnits(page.Width() * scale), RoundUnits(page.Height() * scale));
        const CPoint at(paper.left + (paper.Width() - size.cx) / 2, paper.top + (paper.Height() - size.cy) / 2);
        m_sheets.push_back({{PlacementFor(pageId, scale, at, false, CRect(bleed, bleed, bleed, bleed))}});
    }
}

void CImposition::ImposeTiles(const std::vector<int>& pages)
{
    const CDocPrintInfoBase::Settings& s = m_info->GetSettings();
    const CRect printable = PrintableArea(*m_printer);
    const double scale = s.scale > 0.0 ? s.scale / 100.0 : 1.0;
    const int overlap = std::clamp(s.tileOverlap, 0, int(std::min(printable.Width(), printable.Height()) / 2));
    const LONG stepX = printable.Width() - overlap;
    const LONG stepY = printable.Height() - overlap;
    if (stepX <= 0 || stepY <= 0)
        return;
    for (int pageId : pages) {
        const CRect page = m_model->GetPageRect(pageId);
        const double width = page.Width() * scale;
        const double height = page.Height() * scale;
        const int columns = std::max(1, int(std::ceil((width - overlap) / stepX)));
        const int rows = std::max(1, int(std::ceil((height - overlap) / stepY)));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // The page moves so that this tile's part lies on the printable area.
                const CPoint at(printable.left - column * stepX, printable.top - row * stepY);
                CPagePlacement p = PlacementFor(pageId, scale, at, false, CRect());
                const CRect tile = IntersectionOf(printable, p.dataExtent);
                p.dataExtent = tile;
                p.bleedExtent = tile;
                // The tile back in spread coordinates.
                p.clipRect = CRect(page.left + RoundUnits((tile.left - at.x) / scale), page.top + RoundUnits((tile.top - at.y) / scale),
                                   page.left + RoundUnits((tile.right - at.x) / scale), page.top + RoundUnits((tile.bottom - at.y) / scale));
                m_sheets.push_back({{p}});
            }
        }
    }
}

void CImposition::ImposeNUp(const std::vector<int>& pages)
{
    const CDocPrintInfoBase::Settings& s = m_info->GetSettings();
    const int columns = std::max(1, s.nUpColumns);
    const int rows = std::max(1, s.nUpRows);
    const CRect printable = PrintableArea(*m_printer);
    const double cellWidth = double(printable.Width()) / columns;
    const double cellHeight = double(printable.Height()) / rows;
    const int bleed = m_info->GetCurrentBleed();
    const size_t perSheet = size_t(columns) * rows;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i % perSheet == 0)
            m_sheets.emplace_back();
        const int cell = int(i % perSheet);
        const CRect page = m_model->GetPageRect(pages[i]);
        // Each page with its bleed fits its cell, never enlarged.
        const double scale = std::min({1.0, cellWidth / (page.Width() + 2.0 * bleed), cellHeight / (page.Height() + 2.0 * bleed)});
        const CSize size(RoundUnits(page.Width() * scale), RoundUnits(page.Height() * scale));
        const double cellLeft = printable.left + (cell % columns) * cellWidth;
        const double cellTop = printable.top + (cell / columns) * cellHeight;
        const CPoint at(RoundUnits(cellLeft + (cellWidth - size.cx) / 2), RoundUnits(cellTop + (cellHeight - size.cy) / 2));
        m_sheets.back().placements.push_back(PlacementFor(pages[i], scale, at, false, CRect(bleed, bleed, bleed, bleed)));
    }
}

void CImposition::ImposeFolded(const std::vector<int>& pages)
{
    const bool across = m_model->GetType() == kTentCardType;   // panels one above the other
    const int bleed = m_info->GetCurrentBleed();
    const CRect upright = GetSheetArea();
    const CRect uprightPrintable = PrintableArea(*m_printer);
    for (const std::vector<Panel>& side : FoldedSides(m_model->GetType())) {
        std::vector<Panel> present;
        for (const Panel& panel : side)
            if (panel.pageId < m_model->GetPageCount())
                present.push_back(panel);
        const bool chosen = std::any_of(present.begin(), present.end(), [&pages](const Panel& panel) {
            return std::find(pages.begin(), pages.end(), panel.pageId) != pages.end();
        });
        if (present.empty() || !chosen)
            continue;
        // The panels keep their places on the side even when a page is missing: the side is always whole.
        const CSize panel = m_model->GetPageRect(side.front().pageId).Size();
        const int n = int(side.size());
        const CSize block(across ? panel.cx : panel.cx * n, across ? panel.cy * n : panel.cy);
        // The side goes on the paper the way round that holds it larger: a card's two panels side by side lie
        // across a portrait sheet.
        const CRect turnedPrintable = TurnedPrintable(uprightPrintable, upright);
        const bool turned = FitScale(block, turnedPrintable) > FitScale(block, uprightPrintable) * (1.0 + 1e-9);
        const CRect paper = turned ? TurnedPaper(upright) : upright;
        const double scale = FoldedScale(block, turned ? turnedPrintable : uprightPrintable);
        const CSize scaled(RoundUnits(block.cx * scale), RoundUnits(block.cy * scale));
        const CPoint origin(paper.left + (paper.Width() - scaled.cx) / 2, paper.top + (paper.Height() - scaled.cy) / 2);
        CPagePlacements placements;
        for (int i = 0; i < n; ++i) {
            if (side[i].pageId >= m_model->GetPageCount())
                continue;
            const CPoint at(origin.x + (across ? 0 : RoundUnits(i * panel.cx * scale)),
                            origin.y + (across ? RoundUnits(i * panel.cy * scale) : 0));
            // Bleed only on the paper's outer edges; the folds between panels get none.
            CRect edges(bleed, bleed, bleed, bleed);
            if (across) {
                if (i > 0)
                    edges.top = 0;
                if (i < n - 1)
                    edges.bottom = 0;
            } else {
                if (i > 0)
                    edges.left = 0;
                if (i < n - 1)
                    edges.right = 0;
            }
            if (side[i].turned)   // given in the sheet's directions; the page's own are the other way round
                edges = CRect(edges.right, edges.bottom, edges.left, edges.top);
            placements.push_back(PlacementFor(side[i].pageId, scale, at, side[i].turned, edges));
        }
        m_sheets.push_back({std::move(placements), turned});
    }
}

} // namespace OrvexUiGdi

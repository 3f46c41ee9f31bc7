/*
 * Cuts a page picture into cells for a web page and gives them links, rollover pictures and image
 * maps. AddSlice and AddMap store their input as fractions of the page rectangle, which therefore
 * has to be set first; Generate then works everything out for one pixel size and can be called
 * again for another. Its steps build on each other: slice borders become grid positions, edges
 * along them enclose cells, and the cells collect links, rollovers and maps. Cells are referred to
 * by index, from which their names and file names are formed.
 */
#include "document/HtmlGenerator.h"

#include "document/Spread.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kClipDifference = 0;
constexpr int kClipIntersection = 1;
constexpr int kClipUnion = 3;

int RoundHalfAway(double value)
{
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

// Inserts value into the ascending list unless it is there or beyond its last element.
void InsertPosition(std::vector<int>& positions, int value)
{
    // The list starts out with both page borders, so positions within the page find their place
    // before the last element. It stays strictly ascending, without duplicates.
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        if (*it == value)
            return;
        if (value < *it) {
            positions.insert(it, value);
            return;
        }
    }
}

int IndexOf(const std::vector<int>& positions, int value)
{
    const auto it = std::find(positions.begin(), positions.end(), value);
    return it == positions.end() ? -1 : static_cast<int>(it - positions.begin());
}

QString StateSuffix(quint32 state)
{
    switch (state) {
    case 1: return {};
    case 2: return QStringLiteral("_h");
    case 4: return QStringLiteral("_d");
    case 8: return QStringLiteral("_hd");
    default:
        OC_VERIFY(!"a rollover state");
        return {};
    }
}

// Whether a list of groups of width names already names the cell (the first element of each group).
bool NamesCell(const QStringList& list, int width, const QString& name)
{
    for (qsizetype i = 0; i < list.size(); i += width) {
        if (list.at(i) == name)
            return true;
    }
    return false;
}

O2DPolyPolygon PolygonOf(const std::vector<CPoint>& points)
{
    O2DArrayPoint array;
    for (const CPoint& p : points)
        array.Add(p);
    return O2DPolyPolygon(array, true);
}

bool HasArea(const O2DPolyPolygon& polygons)
{
    for (int i = 0; i < polygons.GetPolyCount(); ++i) {
        if (polygons.GetPolyAt(i).GetSize() >= 3)
            return true;
    }
    return false;
}

} // namespace

// ---- Inputs ----

bool CHTMLGenerator::AddSlice(const CSpread* spread, CImageSliceDo& slice)
{
    quint32 states = slice.GetStates();
    bool down = slice.IsInitDown();
    if (spread)
        spread->RestrictWebStates(states, down);
    return AddSlice(slice.GetSliceRect(), slice.GetURL(), slice.GetAlt(), states, down);
}

bool CHTMLGenerator::AddSlice(const CRect& bounds, const QString& url, const QString& alt, quint32 states,
                              bool initDown)
{
    const CRect met = IntersectionOf(bounds, m_pageRect);
    if (m_pageRect.IsRectEmpty() || met.IsRectEmpty())
        return false;
    const double width = m_pageRect.right - m_pageRect.left;
    const double height = m_pageRect.bottom - m_pageRect.top;
    InputSlice slice;
    // The part inside the page is used, so the fractions lie between 0 and 1. On a page 1000 wide,
    // a slice from 250 to 500 gives 0.25 and 0.5, which is 200 to 400 at 800 pixels.
    slice.left = (met.left - m_pageRect.left) / width;
    slice.right = (met.right - m_pageRect.left) / width;
    slice.top = (met.top - m_pageRect.top) / height;
    slice.bottom = (met.bottom - m_pageRect.top) / height;
    slice.states = CImageSliceDo::CleanStates(states);
    slice.initDown = initDown;
    slice.url = url;
    slice.alt = alt;
    m_slices.push_back(std::move(slice));
    return true;
}

bool CHTMLGenerator::AddMap(CImageMapDo& hotspot)
{
    O2DOutline outline;
    hotspot.GetFlatOutline(outline, 1);
    if (outline.GetSize() == 0 || outline.GetAt(0).GetPolyCount() == 0)
        return false;
    const O2DArrayPoint first = outline.GetAt(0).GetPolyAt(0);
    return AddMap(first.GetData(), hotspot.GetURL(), hotspot.GetAlt());
}

bool CHTMLGenerator::AddMap(const std::vector<CPoint>& outline, const QString& url, const QString& alt)
{
    if (outline.size() < 3 || m_pageRect.IsRectEmpty())
        return false;
    CRect bounds(outline.front().x, outline.front().y, outline.front().x, outline.front().y);
    for (const CPoint& p : outline) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    // The bounding box decides whether the hotspot is taken. Its points are then kept unclipped,
    // so fractions may be below 0 or above 1; buildMaps cuts the shape to each cell.
    if (IntersectionOf(bounds, m_pageRect).IsRectEmpty())
        return false;
    const double width = m_pageRect.right - m_pageRect.left;
    const double height = m_pageRect.bottom - m_pageRect.top;
    InputMap map;
    map.url = url;
    map.alt = alt;
    for (const CPoint& p : outline)
        map.fractions.emplace_back((p.x - m_pageRect.left) / width, (p.y - m_pageRect.top) / height);
    m_hotspots.push_back(std::move(map));
    return true;
}

// ---- Generating ----

void CHTMLGenerator::Reset()
{
    // Clears the results but keeps the slices and hotspots, so that Generate can run again; Clear
    // drops those too.
    m_horizontal.clear();
    m_vertical.clear();
    m_columnPositions.clear();
    m_rowPositions.clear();
    m_cells.clear();
    m_maps.clear();
    m_size = CSize();
}

void CHTMLGenerator::Clear()
{
    Reset();
    m_pageRect = CRect();
    m_slices.clear();
    m_hotspots.clear();
    m_title.clear();
    m_extension.clear();
}

void CHTMLGenerator::Generate(const CSize& size)
{
    Reset();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    m_size = size;
    // The order matters: edges use the indices from computeGrid, cells lie between edges, a
    // rollover names every cell of its slice, and maps copy the finished rollover lists of their
    // cell.
    computeGrid();
    computeMapPoints();
    buildEdges();
    buildCells();
    buildRollovers();
    buildMaps();
}

void CHTMLGenerator::computeGrid()
{
    m_columnPositions = {0, static_cast<int>(m_size.cx)};
    m_rowPositions = {0, static_cast<int>(m_size.cy)};
    for (InputSlice& slice : m_slices) {
        slice.pixels = CRect(RoundHalfAway(m_size.cx * slice.left), RoundHalfAway(m_size.cy * slice.top),
                             RoundHalfAway(m_size.cx * slice.right), RoundHalfAway(m_size.cy * slice.bottom));
        InsertPosition(m_columnPositions, slice.pixels.left);
        InsertPosition(m_columnPositions, slice.pixels.right);
        InsertPosition(m_rowPositions, slice.pixels.top);
        InsertPosition(m_rowPositions, slice.pixels.bottom);
    }
    // Indices are looked up in a second pass, because each insertion can shift earlier ones. At
    // 800 pixels, a single slice from 200 to 400 gives the columns 0, 200, 400, 800 and so
    // firstColumn 1 and endColumn 2.
    for (InputSlice& slice : m_slices) {
        slice.firstColumn = IndexOf(m_columnPositions, slice.pixels.left);
        slice.endColumn = IndexOf(m_columnPositions, slice.pixels.right);
        slice.firstRow = IndexOf(m_rowPositions, slice.pixels.top);
        slice.endRow = IndexOf(m_rowPositions, slice.pixels.bottom);
    }
}

void CHTMLGenerator::computeMapPoints()
{
    for (InputMap& map : m_hotspots) {
        map.pixels.clear();
        for (const O2DDblPoint& f : map.fractions) {
            const CPoint p(RoundHalfAway(m_size.cx * f.x), RoundHalfAway(m_size.cy * f.y));
            // Successive points that round to the same pixel are kept once.
            if (map.pixels.empty() || map.pixels.back() != p)
                map.pixels.push_back(p);
        }
    }
}

// Keeps the list sorted by key, then start, joining segments of one key that overlap or touch.
void CHTMLGenerator::addEdge(std::vector<Edge>& edges, const Edge& edge)
{
    for (auto it = edges.begin(); it != edges.end(); ++it) {
        if (it->key == edge.key) {
            // Segments 0 to 3 and 3 to 5 touch and become 0 to 5, while 0 to 2 and 4 to 5 stay
            // apart.
            if (it->end < edge.start)
                continue;
            if (edge.end < it->start) {
                edges.insert(it, edge);
                return;
            }
            it->start = std::min(edge.start, it->start);
            it->end = std::max(edge.end, it->end);
            return;
        }
        if (it->key > edge.key) {
            edges.insert(it, edge);
            return;
        }
    }
    // The far border has the highest key and spans the whole length, so an edge within the grid is
    // merged or inserted before the loop runs out.
    OC_VERIFY(!"an edge within the grid");
    edges.push_back(edge);
}

void CHTMLGenerator::buildEdges()
{
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    // The key is the row of a horizontal edge and the column of a vertical one; start and end
    // count along the other direction. The four page borders go in first.
    m_horizontal = {{0, 0, columns}, {rows, 0, columns}};
    m_vertical = {{0, 0, rows}, {columns, 0, rows}};
    // Each slice's sides run down until another slice's edge stops them.
    for (const InputSlice& s : m_slices) {
        int left = rows;
        int right = rows;
        for (const InputSlice& o : m_slices) {
            if (&o == &s)
                continue;
            if (o.firstColumn <= s.firstColumn && s.firstColumn <= o.endColumn) {
                // A slice lower down stops the side at its top. Otherwise, one that reaches at
                // least as far down as this slice stops it at its bottom. With neither, the side
                // runs to the last row.
                if (s.endRow <= o.firstRow && o.firstRow < left)
                    left = o.firstRow;
                else if (o.endRow >= s.endRow)
                    left = std::min(left, o.endRow);
            }
            if (o.firstColumn <= s.endColumn && s.endColumn <= o.endColumn) {
                if (s.endRow <= o.firstRow && o.firstRow < right)
                    right = o.firstRow;
                else if (o.endRow >= s.endRow)
                    right = std::min(right, o.endRow);
            }
        }
        addEdge(m_vertical, {s.firstColumn, s.firstRow, left});
        addEdge(m_vertical, {s.endColumn, s.firstRow, right});
    }
    // A slice's top is stretched sideways to the nearest vertical edges; its bottom keeps its own width.
    for (const InputSlice& s : m_slices) {
        int start = 0;
        int end = columns;
        for (const Edge& v : m_vertical) {
            // Only vertical edges that come from above and reach this row can stop the top. Edges
            // that begin at this very row are passed over, so the top can run on beyond the
            // slice's own corners.
            if (!(v.start < s.firstRow && v.end >= s.firstRow))
                continue;
            if (v.key <= s.firstColumn && v.key > start)
                start = v.key;
            else if (v.key >= s.endColumn)
                end = std::min(end, v.key);
        }
        addEdge(m_horizontal, {s.firstRow, start, end});
        addEdge(m_horizontal, {s.endRow, s.firstColumn, s.endColumn});
    }
}

void CHTMLGenerator::buildCells()
{
    const int columns = GetColumnCount();
    const int rows = GetRowCount();
    // A lone slice in the middle of a 3 by 3 grid gives five cells: a strip of full width above,
    // one on its left and one on its right down to the bottom, the slice itself and one below it.
    for (size_t t = 0; t < m_horizontal.size(); ++t) {
        const Edge top = m_horizontal[t];
        // Picks the vertical edges that meet the top edge and go on below it, since a cell hangs
        // between two of them.
        const auto crossesDown = [&top](const Edge& v) {
            return top.start <= v.key && v.key <= top.end && v.start <= top.key && top.key < v.end;
        };
        auto v0 = std::find_if(m_vertical.begin(), m_vertical.end(), crossesDown);
        // No vertical edge goes on below the bottom border, so the scan ends there.
        if (v0 == m_vertical.end())
            return;
        for (auto v1 = std::next(v0); v1 != m_vertical.end(); ++v1) {
            if (!crossesDown(*v1))
                continue;
            // Horizontal edges are sorted by row, so the first one that reaches both sides is the
            // nearest and closes the cell. The break keeps later ones from forming larger cells
            // over the same ground.
            for (size_t b = t + 1; b < m_horizontal.size(); ++b) {
                const Edge& bottom = m_horizontal[b];
                const int d = bottom.key;
                if (v0->start <= d && d <= v0->end && v1->start <= d && d <= v1->end && bottom.start <= v0->key
                    && v0->key <= bottom.end && bottom.start <= v1->key && v1->key <= bottom.end) {
                    Cell cell;
                    cell.firstColumn = v0->key;
                    cell.endColumn = v1->key;
                    cell.firstRow = top.key;
                    cell.endRow = d;
                    // Columns and rows of no width are not the cell's own.
                    while (cell.firstColumn < columns - 1 && GetColumnWidth(cell.firstColumn) == 0)
                        ++cell.firstColumn;
                    while (cell.endColumn > 0 && GetColumnWidth(cell.endColumn - 1) == 0)
                        --cell.endColumn;
                    while (cell.firstRow < rows - 1 && GetRowHeight(cell.firstRow) == 0)
                        ++cell.firstRow;
                    while (cell.endRow > 0 && GetRowHeight(cell.endRow - 1) == 0)
                        --cell.endRow;
                    cell.rect = CRect(m_columnPositions[cell.firstColumn], m_rowPositions[cell.firstRow],
                                      m_columnPositions[cell.endColumn], m_rowPositions[cell.endRow]);
                    assignCellLinks(cell);
                    // The size before the push is the index this cell will get, so the stored name
                    // equals what GetCellName gives for it later.
                    cell.name = GetCellName(static_cast<int>(m_cells.size()));
                    m_cells.push_back(std::move(cell));
                    break;
                }
            }
            v0 = v1;
        }
    }
}

bool CHTMLGenerator::InputSlice::Contains(const Cell& cell) const
{
    return firstColumn <= cell.firstColumn && cell.endColumn <= endColumn && firstRow <= cell.firstRow
        && cell.endRow <= endRow;
}

void CHTMLGenerator::assignCellLinks(Cell& cell) const
{
    // Every cell has state 1; the slices around it add their bits.
    cell.states = 1;
    cell.initDown = false;
    unsigned smallest = 1u << 31;
    for (const InputSlice& slice : m_slices) {
        if (!slice.Contains(cell))
            continue;
        cell.states |= slice.states;
        cell.initDown = cell.initDown || slice.initDown;
        const unsigned area = static_cast<unsigned>(slice.pixels.Width()) * static_cast<unsigned>(slice.pixels.Height());
        // The smallest slice around the cell supplies its link and text, even when these are
        // empty; between equal areas the one added first wins. A 100 by 50 slice inside a 400 by
        // 300 one wins with 5000 against 120000.
        if (area < smallest) {
            smallest = area;
            cell.url = slice.url;
            cell.alt = slice.alt;
        }
    }
}

// Each cell inside a rollover slice swaps the pictures of every cell of that slice.
void CHTMLGenerator::buildRollovers()
{
    for (size_t c = 0; c < m_cells.size(); ++c) {
        for (const InputSlice& s : m_slices) {
            if (!(s.states & (2u | 4u)) || !s.Contains(m_cells[c]))
                continue;
            for (size_t d = 0; d < m_cells.size(); ++d) {
                if (!s.Contains(m_cells[d]))
                    continue;
                const QString name = GetCellName(static_cast<int>(d));
                Cell& cell = m_cells[c];
                // Entries are groups of three: cell name, file for state 2, file for state 8. A
                // state the slice lacks leaves an empty string, so that NamesCell can step by
                // three. For index 3, title Home, extension png and a slice with states 1 and 2,
                // the group is Home_03, Home_03_h.png and an empty string.
                if ((s.states & (2u | 8u)) && !NamesCell(cell.overList, 3, name)) {
                    cell.overList << name << ((s.states & 2u) ? GetImageFileName(static_cast<int>(d), 2) : QString())
                                  << ((s.states & 8u) ? GetImageFileName(static_cast<int>(d), 8) : QString());
                }
                if ((s.states & 4u) && !NamesCell(cell.downList, 2, name))
                    cell.downList << name << GetImageFileName(static_cast<int>(d), 4);
            }
        }
    }
}

void CHTMLGenerator::buildMaps()
{
    for (size_t c = 0; c < m_cells.size(); ++c) {
        Cell& cell = m_cells[c];
        const CRect& r = cell.rect;
        const O2DPolyPolygon cellPolygon = PolygonOf({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                                                       {r.left, r.bottom}, {r.left, r.top}});
        Map map;
        map.name = QStringLiteral("m_") + GetCellName(static_cast<int>(c));
        O2DPolyPolygon covered;
        for (const InputMap& hotspot : m_hotspots) {
            O2DPolyPolygon met;
            O2DShapeMan::GpcPolygonClip(cellPolygon, PolygonOf(hotspot.pixels), met, kClipIntersection);
            if (!HasArea(met))
                continue;
            O2DArrayPoint points = met.GetPolyAt(0);
            // An HTML polygon area closes itself, so a repeated end point is dropped.
            if (points.GetSize() > 1 && points[0] == points[points.GetSize() - 1])
                points.SetSize(points.GetSize() - 1);
            QStringList coords;
            // Area coordinates count from the cell's own corner: in a cell at 200,100 the point
            // 260,130 becomes 60,30.
            for (const CPoint& p : points.GetData())
                coords << QString::number(p.x - r.left) << QString::number(p.y - r.top);
            map.areas.push_back({hotspot.url, hotspot.alt, QStringLiteral("poly"), coords.join(QLatin1Char(',')),
                                 cell.overList, cell.downList});
            O2DPolyPolygon joined;
            O2DShapeMan::GpcPolygonClip(covered, met, joined, kClipUnion);
            covered = joined;
        }
        if (map.areas.empty())
            continue;
        O2DPolyPolygon rest;
        O2DShapeMan::GpcPolygonClip(cellPolygon, covered, rest, kClipDifference);
        const bool linked = !cell.url.isEmpty() || !cell.alt.isEmpty() || !cell.overList.isEmpty()
            || !cell.downList.isEmpty();
        // If the hotspots leave part of the cell free, the cell's own link follows as a rectangle
        // over all of it. It has to come last, because browsers take the first area that contains
        // the point.
        if (HasArea(rest) && linked) {
            map.areas.push_back({cell.url, cell.alt, QStringLiteral("rect"),
                                 QStringLiteral("0,0,%1,%2").arg(r.Width()).arg(r.Height()), cell.overList,
                                 cell.downList});
        }
        cell.hasMap = true;
        m_maps.push_back(std::move(map));
    }
}

// ---- Queries ----

bool CHTMLGenerator::CellHasState(int index, quint32 state) const
{
    return state == 1 || (GetCell(index).states & state) != 0;
}

bool CHTMLGenerator::HasState(quint32 state) const
{
    return state == 1 || std::any_of(m_cells.begin(), m_cells.end(), [state](const Cell& c) { return c.states & state; });
}

bool CHTMLGenerator::HasRollovers() const
{
    return std::any_of(m_cells.begin(), m_cells.end(), [](const Cell& c) { return c.states > 1; });
}

bool CHTMLGenerator::HasInitDown() const
{
    return std::any_of(m_cells.begin(), m_cells.end(), [](const Cell& c) { return c.initDown; });
}

QString CHTMLGenerator::indexSuffix(int index) const
{
    // A page of one cell needs no number. Otherwise the number has at least two digits: 3 gives
    // _03 and 100 gives _100.
    if (GetRowCount() == 1 && GetColumnCount() == 1)
        return {};
    return QStringLiteral("_%1").arg(index, 2, 10, QLatin1Char('0'));
}

QString CHTMLGenerator::GetCellName(int index) const
{
    QString name;
    for (const QChar c : m_title) {
        if (c.isLetter() || c.isDigit())
            name += c;
    }
    // The prefix makes the name start with a letter: "2nd Page!" at index 3 becomes S_2ndPage_03,
    // and a title without letters or digits leaves S_ and the number.
    if (name.isEmpty() || !name.at(0).isLetter())
        name.prepend(QStringLiteral("S_"));
    return name + indexSuffix(index);
}

QString CHTMLGenerator::GetImageFileName(int index, quint32 state) const
{
    // Takes the title as it stands, unlike GetCellName: My Page at index 3 in state 2 with
    // extension png gives My Page_03_h.png.
    return m_title + indexSuffix(index) + StateSuffix(state) + QLatin1Char('.') + m_extension;
}

QString CHTMLGenerator::GetStateImageName(int index, quint32 state) const
{
    switch (state) {
    // State 1 has a suffix here, unlike in file names, which keeps the picture's name apart from
    // the cell's.
    case 1: return GetCellName(index) + QStringLiteral("_n");
    case 2: return GetCellName(index) + QStringLiteral("_h");
    case 4: return GetCellName(index) + QStringLiteral("_d");
    case 8: return GetCellName(index) + QStringLiteral("_hd");
    default:
        OC_VERIFY(!"a rollover state");
        return GetCellName(index);
    }
}

#pragma once
// CHTMLGenerator: the model of a sliced web page. The image slices of a spread cut its rendered picture along
// every slice edge into a grid; the grid is covered by table cells, each with a script name, a picture file
// name, a link, a text and the pictures its rollovers swap, and the hotspots over a cell become the areas of its
// image map. Web objects are first reduced to fractions of the page rectangle, so one model serves any picture
// size (the web layer keeps one in spread units to draw the grid). exchange/ writes the page from it.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CImageMapDo;
class CImageSliceDo;
class CSpread;

class CHTMLGenerator {
public:
    // One table cell.
    struct Cell {
        int firstColumn = 0, firstRow = 0, endColumn = 0, endRow = 0;   // grid indices, ends exclusive
        CRect rect;                                                     // picture pixels
        QString name;                                                   // script name of its picture
        QString url, alt;            // of the smallest slice that holds it
        quint32 states = 1;          // union of the states of the slices that hold it
        bool initDown = false;
        // Triples (cell name, over picture or empty, over-while-down picture or empty) swapped on mouse over,
        // and pairs (cell name, down picture) set on a click.
        QStringList overList, downList;
        bool hasMap = false;
    };
    struct MapArea {
        QString href, alt;
        QString shape;    // "poly" or "rect"
        QString coords;   // relative to the cell: x0,y0,x1,y1,...
        QStringList overList, downList;
    };
    struct Map {
        QString name;   // "m_" + the cell's name
        std::vector<MapArea> areas;
    };

    // Set up before adding web objects: the spread area the picture shows (spread units), the picture's file
    // title (name without folder or extension) and extension (without the dot).
    void SetPageRect(const CRect& rect) { m_pageRect = rect; }
    const CRect& GetPageRect() const { return m_pageRect; }
    void SetTitle(const QString& title) { m_title = title; }
    void SetExtension(const QString& extension) { m_extension = extension; }
    const QString& GetTitle() const { return m_title; }

    // Adds a slice that meets the page rectangle; its states are cut to those the spread has layers for (when
    // a spread is given). False when it was left out.
    bool AddSlice(const CSpread* spread, CImageSliceDo& slice);
    // The same from plain values: bounds in spread units.
    bool AddSlice(const CRect& bounds, const QString& url, const QString& alt, quint32 states, bool initDown);
    // Adds a hotspot by its flattened outline (its first polygon). False when it flattens to fewer than three
    // points or lies outside the page.
    bool AddMap(CImageMapDo& hotspot);
    bool AddMap(const std::vector<CPoint>& outline, const QString& url, const QString& alt);
    int GetInputSliceCount() const { return static_cast<int>(m_slices.size()); }
    int GetInputMapCount() const { return static_cast<int>(m_maps.size()); }

    // Builds the grid, cells, rollovers and maps for a picture of that size; again from scratch when called
    // again. A size of nothing gives no cells.
    void Generate(const CSize& size);
    // Outputs emptied, inputs kept.
    void Reset();
    // Everything emptied.
    void Clear();

    // After Generate
    const CSize& GetSize() const { return m_size; }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    const Cell& GetCell(int index) const { return m_cells.at(static_cast<size_t>(index)); }
    CRect GetCellRect(int index) const { return GetCell(index).rect; }
    const std::vector<Map>& GetMaps() const { return m_maps; }
    int GetRowCount() const { return static_cast<int>(m_rowPositions.size()) - 1; }
    int GetColumnCount() const { return static_cast<int>(m_columnPositions.size()) - 1; }
    int GetRowHeight(int row) const { return m_rowPositions.at(row + 1) - m_rowPositions.at(row); }
    int GetColumnWidth(int column) const { return m_columnPositions.at(column + 1) - m_columnPositions.at(column); }
    bool CellHasState(int index, quint32 state) const;
    bool HasState(quint32 state) const;
    bool HasRollovers() const;
    bool HasInitDown() const;

    // Names: "my page", cell 3, state 2, "png" give mypage_03 and mypage_03_h.png; with a single cell there is
    // no index suffix. Names keep letters and digits; one that does not start with a letter gets "S_".
    QString GetCellName(int index) const;
    QString GetImageFileName(int index, quint32 state) const;
    // Script variable of a preloaded picture: cell name + "_n", "_h", "_d" or "_hd".
    QString GetStateImageName(int index, quint32 state) const;

private:
    struct InputSlice {
        double left = 0, top = 0, right = 0, bottom = 0;   // fractions of the page rectangle
        quint32 states = 1;
        bool initDown = false;
        QString url, alt;
        CRect pixels;
        int firstColumn = -1, firstRow = -1, endColumn = -1, endRow = -1;
        bool Contains(const Cell& cell) const;
    };
    struct InputMap {
        QString url, alt;
        std::vector<O2DDblPoint> fractions;
        std::vector<CPoint> pixels;
    };
    struct Edge {
        int key = 0, start = 0, end = 0;
    };

    void computeGrid();
    void computeMapPoints();
    void buildEdges();
    void buildCells();
    void assignCellLinks(Cell& cell) const;
    void buildRollovers();
    void buildMaps();
    static void addEdge(std::vector<Edge>& edges, const Edge& edge);
    QString indexSuffix(int index) const;

    CRect m_pageRect;
    std::vector<InputSlice> m_slices;
    std::vector<InputMap> m_hotspots;
    QString m_title;
    QString m_extension;
    std::vector<Edge> m_horizontal, m_vertical;
    std::vector<int> m_columnPositions, m_rowPositions;
    std::vector<Cell> m_cells;
    std::vector<Map> m_maps;
    CSize m_size;
};

#pragma once
// Ruler: one strip of the drawing view's rulers, horizontal along the top or vertical along the left. It shows a
// scale in the document's display unit from a zero point, the page's extent, a line that follows the mouse and,
// while a text frame is edited, the frame's own scale with its paragraph indents and tab stops. The strip is
// passive: its mouse events go to its RulerOwner. Painted through a back buffer of its client size.
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class RulerMan;
class RulerOwner;
class QFrame;

// A tab stop of the edited paragraph: its position from the text area's start (document units) and its type
// in the text engine's numbering (0 left, 1 centre, 2 right, 3 decimal).
struct RulerTabStop {
    int position = 0;
    int engineType = 0;
    friend bool operator==(const RulerTabStop&, const RulerTabStop&) = default;
};

// The marks of a scale at one zoom: a label every labelStep display units, split into subdivisions, with
// halvings finer levels below them.
struct RulerSpacing {
    int labelStep = 1;
    int subdivisions = 1;
    int halvings = 0;
    double unitsPerDisplayUnit = 1.0;
    friend bool operator==(const RulerSpacing&, const RulerSpacing&) = default;
};

class Ruler : public QWidget {
public:
    static constexpr int kThickness = 26;
    // Ruler tab types (the order of the corner's cycle); the text engine numbers them 0, 1, 3, 2.
    static int EngineTabType(int rulerType);
    static int RulerTabType(int engineType);

    Ruler(bool vertical, QWidget* parent);

    // Settings
    bool IsVertical() const { return m_vertical; }
    void SetOwner(RulerOwner* owner) { m_owner = owner; }
    RulerOwner* GetOwner() const { return m_owner; }
    void SetMan(RulerMan* man) { m_man = man; }
    RulerMan* GetMan() const { return m_man; }
    // The widget whose pixels the view's transforms give (the view's client area); the parent when none.
    void SetClientWidget(QWidget* client) { m_client = client; }
    void SetUnit(OCUnit::UnitId unit);
    OCUnit::UnitId GetUnit() const { return m_unit; }
    // The view's document-to-client transform and its inverse; only this strip's axis is kept. True when it
    // changed (and the strip repaints).
    bool SetTransforms(const O2DLtGeneral& docToClient, const O2DLtGeneral& clientToDoc);
    void SetPageExtent(int start, int end);
    int GetPageStart() const { return m_pageStart; }
    int GetPageEnd() const { return m_pageEnd; }
    void SetFrameExtent(int start, int end);
    // Where the text caret stands along the strip (document units); none while no text is edited.
    void SetCaretPosition(std::optional<int> position);
    std::optional<int> GetCaretPosition() const { return m_caret; }
    // True when it changed.
    bool SetZeroPoint(int zero);
    int GetZeroPoint() const { return m_zero; }
    void SetTextMode(bool on);
    bool IsTextMode() const { return m_textMode; }
    // The paragraph at the caret: indents as its attributes give them, the text area from the frame start.
    void SetParagraph(int leftIndent, int rightIndent, int firstLineIndent, std::vector<RulerTabStop> tabStops,
                      int textAreaStart, int textAreaEnd);

    // Paragraph values for the view's text commands
    int GetLeftIndent() const { return m_leftIndent - m_textStart; }
    int GetRightIndent() const { return m_textEnd - m_rightIndent; }
    int GetFirstLineIndent() const { return m_firstLineIndent - m_leftIndent; }
    const std::vector<RulerTabStop>& GetTabStops() const { return m_tabStops; }
    int GetSelectedTabStop() const { return m_selectedTab; }

    // Mapping along the axis
    int DocToPixel(double position) const;
    double PixelToDoc(int pixel) const;
    // The spacing of marks at the current unit and zoom.
    RulerSpacing ChooseSpacing() const;
    // The same for a unit, pixels per document unit along the axis and the document position at pixel 1000.
    static RulerSpacing ChooseSpacing(OCUnit::UnitId unit, double pixelsPerDocUnit, double positionAt1000);

    // The cursor line: screen point; repaints the two columns it leaves and enters.
    void TrackCursor(const QPoint& screen, bool updateNow);
    int GetCursorPosition() const { return m_vertical ? m_cursor.y : m_cursor.x; }

    // Text-mode interaction the owner drives
    // The hover kind at a point of the strip (RulerOwner::HoverKind).
    int HitTest(const CPoint& point) const;
    // Adds a tab stop of the ruler tab type at pixel x when it lies in the text area; false otherwise.
    bool AddTabStop(int x, int rulerType);
    // Selects the tab stop at point (the last matching); false when none.
    bool SelectTabStopAt(const CPoint& point);
    void MoveTabStop(const CPoint& point);
    // Deletes the stop marked for deletion and clears the selection.
    void EndTabDrag();
    enum class IndentDrag { None, Left, Right, FirstLine, LeftAndFirstLine };
    void BeginIndentDrag(IndentDrag drag);
    void MoveIndent(const CPoint& point);
    IndentDrag EndIndentDrag();
    IndentDrag GetIndentDrag() const { return m_indentDrag; }
    // The dotted line across the view while something is dragged; -1 removes it.
    void ShowDragLine(int pixel);

    // The back buffer's picture after the last paint (tests compare it).
    const QImage& GetBackBuffer() const { return m_backBuffer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int along(const QPoint& p) const { return m_vertical ? p.y() : p.x(); }
    int across(const QPoint& p) const { return m_vertical ? p.x() : p.y(); }
    int clientOffset() const;
    void paintStrip(QPainter& painter, const QRect& clip);
    void drawScale(QPainter& painter, const RulerSpacing& spacing, int origin, int from, int to, bool local);
    void drawTick(QPainter& painter, int pixel, int height, const QColor& colour);
    void drawLabel(QPainter& painter, int pixel, int value, bool bold);
    void drawIndentMarkers(QPainter& painter);
    void drawTabStops(QPainter& painter);
    int indentPixel(int position) const { return DocToPixel(position); }
    int tabPixel(const RulerTabStop& stop) const;
    int clampToTextArea(double position) const;

    bool m_vertical;
    RulerOwner* m_owner = nullptr;
    RulerMan* m_man = nullptr;
    QWidget* m_client = nullptr;
    CPoint m_cursor;
    double m_scale = 1.0;        // client pixels per document unit along the axis
    double m_offset = 0.0;
    double m_inverseScale = 1.0;
    double m_inverseOffset = 0.0;
    int m_zero = 0;
    OCUnit::UnitId m_unit{0, 1.0};
    QImage m_backBuffer;
    int m_pageStart = 0;
    int m_pageEnd = 0;
    int m_frameStart = 0;
    int m_frameEnd = 0;
    std::optional<int> m_caret;
    std::vector<RulerTabStop> m_tabStops;
    int m_selectedTab = -1;
    int m_tabToDelete = -1;
    RulerTabStop m_selectedAtStart;
    int m_leftIndent = 0;         // absolute document positions
    int m_firstLineIndent = 0;
    int m_rightIndent = 0;
    int m_textStart = 0;          // from the frame start
    int m_textEnd = 0;
    int m_ghost = 0;              // the dragged indent's position when its drag began
    int m_ghostFirstLine = 0;
    IndentDrag m_indentDrag = IndentDrag::None;
    bool m_textMode = false;
    QFrame* m_dragLine = nullptr; // child of the parent while shown
};

#pragma once
// OrvexUiGdi::CProfileWnd: an editor of a response curve y(x) over the unit square (a blend or bevel profile, a
// pen's pressure curve). It draws the square, the (0, 0)-(1, 1) diagonal and the curve with its nodes. A press
// on a node selects and drags it, a press elsewhere in the square adds a node there; the arrow keys nudge the
// selected node and Delete removes it. The end nodes stay at x 0 and 1, inner nodes between their neighbours,
// every node within 0..1 in y. Each change is told to the change handler, never a curve set by the program.
//
// Without a curve the editor shows the diagonal as the curve (what "no profile" means to its callers); the
// first edit makes that diagonal a curve of its own.
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/ui/PreviewWnd.h"

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPainterPath;
class QRectF;

namespace OrvexUiGdi {

class CProfileWnd : public CPreviewWnd {
public:
    enum class Change {
        Moving,    // a node follows the pointer (the drag goes on)
        Moved,     // a drag ended with the node moved or added
        Added,     // a press added a node (its release tells Moved)
        Removed,   // RemoveNode took a node away
        Nudged,    // an arrow key moved a node
    };
    using ChangeHandler = std::function<void(Change)>;

    explicit CProfileWnd(QWidget* parent = nullptr);
    ~CProfileWnd() override;

    // Places the editor at rect in parent with the pressure range lower..upper and shows it.
    void FastCreate(const QRect& rect, QWidget* parent, double lower, double upper);

    // Curve: SetPressure takes a copy (null: none) and selects nothing; GetPressure is null without a curve.
    void SetPressure(const O2DDblCurve* curve);
    const O2DDblCurve* GetPressure() const { return m_curve ? &*m_curve : nullptr; }
    // The curve as edited, the diagonal when there is none.
    O2DDblCurve GetCurveOrDiagonal() const;

    // The range a pressure profile maps the curve's 0..1 onto (upper first, as the pressure pane keeps it); each
    // held to 0..1, lower never above upper. The square is shaded above and below it.
    void SetPressureRange(double upper, double lower);
    double GetUpperRange() const { return m_upper; }
    double GetLowerRange() const { return m_lower; }

    // Selection and drag state, as the owner reads it.
    int GetNodeCount() const { return int(m_nodes.size()); }
    O2DDblPoint GetNode(int index) const { return m_nodes.at(size_t(index)); }
    int GetSelectedNode() const { return m_selected; }
    void SelectNode(int index);
    bool IsDragging() const { return m_dragging; }
    bool IsInnerNode(int index) const { return index > 0 && index + 1 < GetNodeCount(); }

    // Removes the selected node when it is an inner one (the ends stay): true when one went.
    bool RemoveNode();

    void SetChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    // The unit square in the window's pixels, and the mapping both ways (y up).
    QRectF GetSquare() const;
    QPointF ToWindow(const O2DDblPoint& p) const;
    O2DDblPoint FromWindow(const QPointF& p) const;

    // A smooth y(x) curve through nodes (x increasing), and the (0, 0)-(1, 1) diagonal.
    static O2DDblCurve CurveThrough(const std::vector<O2DDblPoint>& nodes);
    static O2DDblCurve Diagonal();
    // The curve mapped from the unit square (y up) into target as a path.
    static QPainterPath CurvePath(const O2DDblCurve& curve, const QRectF& target);
    // Draws curve mapped from the unit square (y up) into target: the popups' buttons show profiles this way.
    static void DrawCurve(QPainter& painter, const O2DDblCurve& curve, const QRectF& target, const QColor& colour);

    // How far an arrow key moves a node, and how close (in pixels) a press must come to pick one.
    static constexpr double kNudge = 0.01;
    static constexpr double kPickRadius = 5.0;

protected:
    void Draw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int nodeAt(const QPointF& at) const;
    int addNode(const O2DDblPoint& p);
    // Moves node index to p held to its place; true when it moved.
    bool moveNode(int index, O2DDblPoint p);
    void rebuild();
    void changed(Change change);

    std::optional<O2DDblCurve> m_curve;
    std::vector<O2DDblPoint> m_nodes;
    int m_selected = -1;
    bool m_dragging = false;
    bool m_dragMoved = false;
    double m_upper = 1.0;
    double m_lower = 0.0;
    ChangeHandler m_onChange;
};

} // namespace OrvexUiGdi

/*
 * Keeps the edited nodes in m_nodes and derives both the curve and the picture from them. Mouse
 * and key handlers change nodes through addNode, moveNode and RemoveNode; rebuild then makes a new
 * m_curve and redraws, and changed tells the owner. SetPressure runs the other way, taking nodes
 * out of a given curve without telling anyone. addNode and moveNode count on the nodes standing in
 * rising x and keep them so.
 */
#include "platform/ui/ProfileWnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {

constexpr std::uint8_t kProfileKindMask = 0x70;
constexpr std::uint8_t kProfileNodeKind = 0x10;
constexpr std::uint8_t kProfileControl1Kind = 0x20;
constexpr int kProfileSmartMove = 4;
constexpr int kProfileFunctionCurve = 2;
// Node squares reach 3 pixels out from their node, so this margin keeps those on the square's edge
// from being cut off.
constexpr double kProfileMargin = 5.0;
// Inner nodes keep this far from their neighbours in x, so the curve stays a function of x.
constexpr double kProfileMinGap = 0.005;
const QColor kProfileCurveColour(0, 120, 215);
const QColor kProfileShade(0, 0, 0, 28);

// Control points are skipped; only the kind bits are compared, so a type of 0x13 still counts as a
// node (0x13 & 0x70 is 0x10).
std::vector<O2DDblPoint> nodesOf(const O2DDblCurve& curve)
{
    std::vector<O2DDblPoint> nodes;
    for (int i = 0; i < curve.GetPointCount(); ++i)
        if ((curve.GetType(i) & kProfileKindMask) == kProfileNodeKind)
            nodes.push_back(curve.GetPoint(i));
    return nodes;
}

// std::clamp would let NaN through, so anything not finite becomes 0, even plus infinity.
double clampUnit(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

} // namespace

CProfileWnd::CProfileWnd(QWidget* parent) : CPreviewWnd(parent)
{
    // Without a focus policy the arrow and Delete keys would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // m_curve stays empty here; these are the diagonal's ends, there for the first edit to start
    // from.
    m_nodes = {{0.0, 0.0}, {1.0, 1.0}};
}

CProfileWnd::~CProfileWnd() = default;

void CProfileWnd::FastCreate(const QRect& rect, QWidget* parent, double lower, double upper)
{
    // setParent hides the widget, which the show below makes good.
    if (parent != parentWidget())
        setParent(parent);
    setGeometry(rect);
    // The two values change places: this method takes lower first, SetPressureRange takes upper
    // first.
    SetPressureRange(upper, lower);
    show();
    UpdatePreview();
}

void CProfileWnd::SetPressure(const O2DDblCurve* curve)
{
    m_curve.reset();
    if (curve)
        m_curve = *curve;
    // A curve without node points leaves the list empty, and addNode then refuses every press.
    m_nodes = m_curve ? nodesOf(*m_curve) : std::vector<O2DDblPoint>{{0.0, 0.0}, {1.0, 1.0}};
    // The old index and drag belong to the replaced nodes, so both end before the redraw.
    m_selected = -1;
    m_dragging = false;
    UpdatePreview();
}

O2DDblCurve CProfileWnd::GetCurveOrDiagonal() const { return m_curve ? *m_curve : Diagonal(); }

O2DDblCurve CProfileWnd::Diagonal()
{
    O2DDblCurve diagonal;
    diagonal.StartCurve({0.0, 0.0});
    diagonal.AddLine({1.0, 1.0});
    return diagonal;
}

O2DDblCurve CProfileWnd::CurveThrough(const std::vector<O2DDblPoint>& nodes)
{
    O2DDblCurve curve;
    if (nodes.empty())
        return curve;
    curve.SetSmartCurveType(kProfileFunctionCurve);
    curve.StartCurve(nodes.front());
    // Each pair of neighbours gives one cubic, passed as its start node and twice its end node.
    // UpdateSmartPoints follows once all segments are in; a single node gives a curve with a start
    // and no segment.
    for (size_t i = 1; i < nodes.size(); ++i)
        curve.AddCubic(nodes[i - 1], nodes[i], nodes[i], kProfileSmartMove, kProfileSmartMove, false);
    curve.UpdateSmartPoints(false);
    return curve;
}

void CProfileWnd::SetPressureRange(double upper, double lower)
{
    m_upper = clampUnit(upper);
    // Needs m_upper already set, and upper wins a conflict: upper 0.3 with lower 0.8 gives 0.3 for
    // both.
    m_lower = std::min(clampUnit(lower), m_upper);
    UpdatePreview();
}

void CProfileWnd::SelectNode(int index)
{
    // An index out of range clears the selection instead of failing.
    m_selected = index >= 0 && index < GetNodeCount() ? index : -1;
    UpdatePreview();
}

bool CProfileWnd::RemoveNode()
{
    // Also false for -1, so no selection and a selected end node both stop here.
    if (!IsInnerNode(m_selected))
        return false;
    m_nodes.erase(m_nodes.begin() + m_selected);
    // The index would now name the node after the removed one. Ending the drag matters too: Delete
    // can be pressed with the button still down, and the release must then report nothing.
    m_selected = -1;
    m_dragging = false;
    rebuild();
    changed(Change::Removed);
    return true;
}

QRectF CProfileWnd::GetSquare() const
{
    return QRectF(rect()).adjusted(kProfileMargin, kProfileMargin, -kProfileMargin, -kProfileMargin);
}

QPointF CProfileWnd::ToWindow(const O2DDblPoint& p) const
{
    const QRectF square = GetSquare();
    // In a window of 110 by 110 the square runs from 5 to 105, so (0.25, 0.75) lands on x 5 + 25 =
    // 30 and y 105 - 75 = 30.
    return {square.left() + p.x * square.width(), square.bottom() - p.y * square.height()};
}

O2DDblPoint CProfileWnd::FromWindow(const QPointF& p) const
{
    const QRectF square = GetSquare();
    // A window no more than 10 pixels wide or high has no square left, and the division below
    // needs one.
    if (square.width() <= 0 || square.height() <= 0)
        return {};
    return {(p.x() - square.left()) / square.width(), (square.bottom() - p.y()) / square.height()};
}

QPainterPath CProfileWnd::CurvePath(const O2DDblCurve& curve, const QRectF& target)
{
    const int count = curve.GetPointCount();
    if (count == 0)
        return {};
    const auto map = [&target](const O2DDblPoint& p) {
        return QPointF(target.left() + p.x * target.width(), target.bottom() - p.y * target.height());
    };
    QPainterPath path(map(curve.GetPoint(0)));
    for (int i = 0; i + 1 < count;) {
        // A cubic uses the next three points, so all three must exist; a cut-off one is drawn as
        // straight lines. With four points (node, two controls, node) i goes from 0 to 3 and the
        // loop ends.
        const bool cubic = (curve.GetType(i + 1) & kProfileKindMask) == kProfileControl1Kind && i + 3 < count;
        if (cubic) {
            path.cubicTo(map(curve.GetPoint(i + 1)), map(curve.GetPoint(i + 2)), map(curve.GetPoint(i + 3)));
            i += 3;
        } else {
            path.lineTo(map(curve.GetPoint(i + 1)));
            i += 1;
        }
    }
    return path;
}

void CProfileWnd::DrawCurve(QPainter& painter, const O2DDblCurve& curve, const QRectF& target, const QColor& colour)
{
    if (curve.GetPointCount() == 0)
        return;
    // The painter belongs to the caller, so its pen, brush and hints are put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(CurvePath(curve, target));
    painter.restore();
}

void CProfileWnd::Draw(QPainter& painter)
{
    // The back buffer is reused between redraws, so the whole of it is covered first or the last
    // picture would show through.
    painter.fillRect(QRectF(GetBackBuffer().rect()), palette().color(QPalette::Base));
    const QRectF square = GetSquare();
    if (square.width() <= 0 || square.height() <= 0)
        return;
    // Outside the range: the part of the output the range leaves unused.
    if (m_lower > 0.0)
        painter.fillRect(QRectF(square.left(), square.bottom() - square.height() * m_lower, square.width(),
                                square.height() * m_lower),
                         kProfileShade);
    // An upper limit of 0.8 shades the top fifth of the square.
    if (m_upper < 1.0)
        painter.fillRect(QRectF(square.left(), square.top(), square.width(), square.height() * (1.0 - m_upper)),
                         kProfileShade);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.drawRect(square);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0, Qt::DashLine));
    painter.drawLine(square.bottomLeft(), square.topRight());
    DrawCurve(painter, GetCurveOrDiagonal(), square, isEnabled() ? kProfileCurveColour : palette().color(QPalette::Mid));
    // The nodes come last so that the curve does not run over them.
    painter.setPen(QPen(palette().color(QPalette::Text), 1.0));
    for (int i = 0; i < GetNodeCount(); ++i) {
        const QPointF at = ToWindow(m_nodes[size_t(i)]);
        painter.setBrush(i == m_selected ? palette().color(QPalette::Text) : palette().color(QPalette::Base));
        painter.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
    }
}

int CProfileWnd::nodeAt(const QPointF& at) const
{
    int found = -1;
    double nearest = kPickRadius;
    for (int i = 0; i < GetNodeCount(); ++i) {
        const QPointF node = ToWindow(m_nodes[size_t(i)]);
        const double distance = std::hypot(node.x() - at.x(), node.y() - at.y());
        // The limit shrinks to the best distance so far. Equality counts, so a press exactly
        // kPickRadius away still picks, and of two nodes equally near the later one wins.
        if (distance <= nearest) {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

int CProfileWnd::addNode(const O2DDblPoint& p)
{
    const double x = clampUnit(p.x);
    // Finds the first node right of x, which is where the new one goes. An x on or beyond the last
    // node finds none and is refused.
    const auto after = std::upper_bound(m_nodes.begin(), m_nodes.end(), x,
                                        [](double value, const O2DDblPoint& node) { return value < node.x; });
    if (after == m_nodes.begin() || after == m_nodes.end())
        return -1;
    // With a node at 0.5 a press at 0.503 is refused, since 0.003 is under the gap; the caller
    // gets -1 and the list is unchanged.
    if (x - (after - 1)->x < kProfileMinGap || after->x - x < kProfileMinGap)
        return -1;
    const auto inserted = m_nodes.insert(after, O2DDblPoint(x, clampUnit(p.y)));
    return int(inserted - m_nodes.begin());
}

bool CProfileWnd::moveNode(int index, O2DDblPoint p)
{
    const int last = GetNodeCount() - 1;
    if (index < 0 || index > last)
        return false;
    p.y = clampUnit(p.y);
    // End nodes move in y only. An inner node stops short of its neighbours: between 0.2 and 0.6
    // it can reach 0.205 to 0.595.
    if (index == 0)
        p.x = 0.0;
    else if (index == last)
        p.x = 1.0;
    else
        p.x = std::clamp(p.x, m_nodes[size_t(index) - 1].x + kProfileMinGap, m_nodes[size_t(index) + 1].x - kProfileMinGap);
    O2DDblPoint& node = m_nodes[size_t(index)];
    // Compared after the limits are applied, so pushing a node against its limit counts as no move
    // and tells the owner nothing.
    if (node == p)
        return false;
    node = p;
    rebuild();
    return true;
}

// Does not call the change handler: each caller knows which Change it made and reports it
// afterwards.
void CProfileWnd::rebuild()
{
    m_curve = CurveThrough(m_nodes);
    UpdatePreview();
}

void CProfileWnd::changed(Change change)
{
    if (m_onChange)
        m_onChange(change);
}

void CProfileWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CPreviewWnd::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int index = nodeAt(event->position());
    // An existing node is picked before a new one is considered. The square is widened by a pixel
    // so that a press on its outline still counts.
    const bool added = index < 0 && GetSquare().adjusted(-1, -1, 1, 1).contains(event->position());
    if (added) {
        index = addNode(FromWindow(event->position()));
        if (index >= 0)
            rebuild();
    }
    // A press that neither hit nor added a node leaves -1 here, which clears the selection.
    m_selected = index;
    m_dragging = index >= 0;
    // A node added by the press counts as moved: its release ends an edit as a drag does.
    m_dragMoved = added && index >= 0;
    UpdatePreview();
    // Told last, so the handler already sees the new node selected and the drag begun.
    if (added && index >= 0)
        changed(Change::Added);
}

void CProfileWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    if (moveNode(m_selected, FromWindow(event->position()))) {
        m_dragMoved = true;
        changed(Change::Moving);
    }
}

void CProfileWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    // The button may come up at a place no move event reported, so the node is moved once more;
    // this step is told as part of Moved, not as Moving.
    if (moveNode(m_selected, FromWindow(event->position())))
        m_dragMoved = true;
    // Cleared before the handler runs, so IsDragging is false inside it. A click that moved
    // nothing reports nothing.
    m_dragging = false;
    if (m_dragMoved)
        changed(Change::Moved);
}

void CProfileWnd::keyPressEvent(QKeyEvent* event)
{
    if (m_selected < 0) {
        // The base lets the key travel on to the parent, so the editor holds no keys back while
        // nothing is selected.
        CPreviewWnd::keyPressEvent(event);
        return;
    }
    O2DDblPoint p = m_nodes[size_t(m_selected)];
    switch (event->key()) {
    case Qt::Key_Left:
        p.x -= kNudge;
        break;
    case Qt::Key_Right:
        p.x += kNudge;
        break;
    case Qt::Key_Up:
        p.y += kNudge;
        break;
    case Qt::Key_Down:
        p.y -= kNudge;
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // On an end node this does nothing, yet the key is still used up.
        RemoveNode();
        return;
    default:
        CPreviewWnd::keyPressEvent(event);
        return;
    }
    // moveNode applies the limits: at y 0.995 the up key gives 1.0, and pressing it again moves
    // nothing and reports nothing.
    if (moveNode(m_selected, p))
        changed(Change::Nudged);
}

} // namespace OrvexUiGdi

/*
 * Runs the two ruler strips and the corner box between them as one control over a parent widget.
 * Callers set unit, transforms, zero point and visibility here. These are stored and passed on to
 * the strips, so they may be set before Create, which replays them. Paragraph, caret and extent
 * values go to strips that already exist and therefore belong after Create. Mouse events travel
 * the other way: the corner reports them to the owner, which can answer by moving the corner,
 * showing the crosshair or setting a new zero point.
 */
#include "controls/RulerMan.h"

#include "controls/Ruler.h"
#include "controls/RulerOwner.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "units/Units.h"

#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

// The box where the two strips meet: the unit's abbreviation (or, in text mode, the tab type) and the grip that
// sets the zero point. Its mouse events go to the owner.
class RulerManCorner : public QWidget {
public:
    RulerManCorner(RulerMan& man, QWidget* parent) : QWidget(parent), m_man(man)
    {
        // Without tracking, Qt sends moves only while a button is held, and the owner would get no
        // hover moves.
        setMouseTracking(true);
        // Qt then skips erasing the background, which holds because paintEvent covers the whole
        // widget with the back buffer.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (RulerOwner* owner = m_man.GetOwner())
            owner->OnManMouseMove(&m_man, pointOf(event));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        RulerOwner* owner = m_man.GetOwner();
        if (!owner)
            return;
        if (event->button() == Qt::LeftButton)
            owner->OnManLButtonDown(&m_man, pointOf(event));
        else if (event->button() == Qt::RightButton)
            owner->OnManRButtonDown(&m_man, pointOf(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (RulerOwner* owner = m_man.GetOwner(); owner && event->button() == Qt::LeftButton)
            owner->OnManLButtonUp(&m_man, pointOf(event));
    }
    // Qt sends this in place of the second press, and the override does not pass it on to
    // mousePressEvent. The owner therefore sees down, up, double click, up, with no second down.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (RulerOwner* owner = m_man.GetOwner(); owner && event->button() == Qt::LeftButton)
            owner->OnManLButtonDblClk(&m_man, pointOf(event));
    }

private:
    // The point stays in the corner's own coordinates, the form that ShowCrosshair and
    // CornerToDocument expect.
    static CPoint pointOf(const QMouseEvent* event)
    {
        const QPoint p = event->position().toPoint();
        return CPoint(p.x(), p.y());
    }
    void paintTabType(QPainter& painter);

    // A plain reference, so the corner must not outlive its manager; ~RulerMan deletes it.
    RulerMan& m_man;
    QImage m_backBuffer;
};

namespace {

QFrame* makeCrosshairLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    // The line crosses the point being dragged, so mouse events have to pass through it to the
    // widgets below.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setStyleSheet(QStringLiteral("background: rgb(66, 0, 0);"));
    return line;
}

} // namespace

// Draws a stem two pixels wide with a foot under it that shows which way the text runs. Types are
// in the ruler's order, not the text engine's: 2 is the decimal stop and 3 the right one.
void RulerManCorner::paintTabType(QPainter& painter)
{
    const int c = width() / 2;
    const QColor ink = palette().color(QPalette::ButtonText);
    const int type = m_man.GetTabType();
    painter.fillRect(QRect(c, 6, 2, 8), ink);
    switch (type) {
    case 0: painter.fillRect(QRect(c, 14, 7, 2), ink); break;
    // Covers c - 5 to c + 1, so the foot ends flush with the stem's right edge, the mirror image
    // of type 0.
    case 3: painter.fillRect(QRect(c - 5, 14, 7, 2), ink); break;
    // Covers c - 3 to c + 4, three pixels beyond the stem on either side. The decimal type shares
    // this foot and gets its dot below.
    default: painter.fillRect(QRect(c - 3, 14, 8, 2), ink); break;
    }
    if (type == 2)
        painter.fillRect(QRect(c + 3, 9, 2, 2), ink);
}

void RulerManCorner::paintEvent(QPaintEvent*)
{
    if (m_backBuffer.size() != size())
        m_backBuffer = QImage(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the finished image is drawn to the widget.
        QPainter painter(&m_backBuffer);
        const QPalette& colours = palette();
        const QRect all = rect();
        painter.fillRect(all, colours.color(QPalette::Button));
        const QRect inner = all.adjusted(1, 1, -2, -2);
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        if (m_man.IsTextMode()) {
            paintTabType(painter);
        } else {
            const UnitTableRow row = GetUnitInfo(RulerMan::UnitsModuleIdOf(m_man.GetUnit().type));
            const QString name = row.AbbreviationId ? LoadResString(unsigned(row.AbbreviationId)) : QString();
            painter.setPen(colours.color(QPalette::ButtonText));
            // Taking 4 pixels off the right and bottom moves the centred text 2 pixels up and
            // left, away from the grip.
            painter.drawText(all.adjusted(0, 0, -4, -4), Qt::AlignCenter, name);
        }
        // The origin grip at the bottom right.
        const QPoint corner = all.adjusted(1, 1, -1, -1).bottomRight();
        // A right-angled triangle with legs of 8 pixels, its right angle towards the box's bottom
        // right.
        const QPolygon grip({corner, corner - QPoint(0, 8), corner - QPoint(8, 0)});
        painter.setPen(QColor(66, 0, 0));
        painter.setBrush(colours.color(QPalette::Base));
        painter.drawPolygon(grip);
    }
    QPainter(this).drawImage(0, 0, m_backBuffer);
}

// ---- RulerMan ----

int RulerMan::UnitsModuleIdOf(int type)
{
    switch (type) {
    case 4: return 7;
    case 10: return 14;
    case 11: return 4;
    case 13: return 5;
    case 14: return 6;
    case 17: return 19;
    case 18: return 17;
    case 19: return 18;
    default: return type;
    }
}

OCUnit::UnitId RulerMan::UnitFromUnitsModule(int unitId)
{
    switch (unitId) {
    case 4: return {11, 1.0};
    case 5: return {13, 1.0};
    case 6: return {14, 1.0};
    case 7: return {4, 1.0};
    case 14: return {10, 1.0};
    case 17: return {18, 1.0};
    case 18: return {19, 1.0};
    case 19: return {17, 1.0};
    // Ids outside 0 to 20 fall back to unit 1: 12 stays 12, while 25 or -3 gives 1.
    default: return {unitId >= 0 && unitId <= 20 ? unitId : 1, 1.0};
    }
}

RulerMan::RulerMan() : m_cornerPos(-1, -1) {}

// The widgets are children of the parent, which may have gone first. The guarded pointers are then
// null and deleting them does nothing. If the parent lives on, the widgets must go now, since the
// corner and the strips refer back to this object.
RulerMan::~RulerMan()
{
    delete m_crossH.data();
    delete m_crossV.data();
    delete m_horizontal.data();
    delete m_vertical.data();
    delete m_corner.data();
}

bool RulerMan::Create(QWidget* parent, int id, QWidget* client)
{
    // A second call fails while the corner exists, leaving the first set of widgets in place.
    if (!parent || m_corner)
        return false;
    m_parent = parent;
    m_client = client ? client : parent;
    m_horizontal = new Ruler(false, parent);
    m_vertical = new Ruler(true, parent);
    m_corner = new RulerManCorner(*this, parent);
    SetDlgCtrlID(m_corner, id);
    SetDlgCtrlID(m_horizontal, id + 1);
    SetDlgCtrlID(m_vertical, id + 2);
    for (Ruler* ruler : {m_horizontal.data(), m_vertical.data()}) {
        ruler->SetOwner(m_owner);
        ruler->SetMan(this);
        ruler->SetClientWidget(client);
        ruler->SetUnit(m_unit);
        ruler->SetTransforms(m_docToClient, m_clientToDoc);
    }
    // Set on the strips directly rather than through SetZeroPoint, so creation sends the owner no
    // change notice.
    m_horizontal->SetZeroPoint(m_zero.x);
    m_vertical->SetZeroPoint(m_zero.y);
    Show(m_visible);
    return true;
}

void RulerMan::SetOwner(RulerOwner* owner)
{
    m_owner = owner;
    for (Ruler* ruler : {m_horizontal.data(), m_vertical.data()})
        if (ruler)
            ruler->SetOwner(owner);
}

void RulerMan::Show(bool visible)
{
    m_visible = visible;
    if (!m_corner)
        return;
    if (visible)
        Layout();
    // The corner comes last so that its raise puts it above both strips, which run underneath it.
    for (QWidget* w : {static_cast<QWidget*>(m_horizontal.data()), static_cast<QWidget*>(m_vertical.data()),
                       static_cast<QWidget*>(m_corner.data())}) {
        if (!w)
            continue;
        w->setVisible(visible);
        if (visible)
            w->raise();
    }
}

void RulerMan::SetUnit(OCUnit::UnitId unit)
{
    m_unit = unit;
    for (Ruler* ruler : {m_horizontal.data(), m_vertical.data()})
        if (ruler)
            ruler->SetUnit(unit);
    if (m_corner)
        m_corner->update();
}

void RulerMan::SetTransforms(const O2DLtGeneral& docToClient, const O2DLtGeneral& clientToDoc)
{
    m_docToClient = docToClient;
    m_clientToDoc = clientToDoc;
    for (Ruler* ruler : {m_horizontal.data(), m_vertical.data()})
        if (ruler)
            ruler->SetTransforms(docToClient, clientToDoc);
}

void RulerMan::SetPageExtent(int left, int top, int width, int height)
{
    m_pageOrigin = CPoint(left, top);
    if (m_horizontal)
        m_horizontal->SetPageExtent(left, left + width);
    if (m_vertical)
        m_vertical->SetPageExtent(top, top + height);
}

void RulerMan::SetFrameExtent(const CRect& frame)
{
    if (m_horizontal)
        m_horizontal->SetFrameExtent(frame.left, frame.right);
    if (m_vertical)
        m_vertical->SetFrameExtent(frame.top, frame.bottom);
}

void RulerMan::ClearFrameExtent()
{
    SetFrameExtent(CRect(0, 0, 0, 0));
    SetTextMode(false);
    SetCaret(std::nullopt);
}

void RulerMan::SetCaret(std::optional<CPoint> at)
{
    if (m_horizontal)
        m_horizontal->SetCaretPosition(at ? std::optional<int>(at->x) : std::nullopt);
    if (m_vertical)
        m_vertical->SetCaretPosition(at ? std::optional<int>(at->y) : std::nullopt);
}

void RulerMan::SetTextMode(bool on)
{
    // Text mode is kept in the horizontal strip alone. The corner reads it from there to choose
    // between unit name and tab type, hence its repaint after a change.
    if (!m_horizontal || m_horizontal->IsTextMode() == on)
        return;
    m_horizontal->SetTextMode(on);
    if (m_corner)
        m_corner->update();
}

bool RulerMan::IsTextMode() const
{
    return m_horizontal && m_horizontal->IsTextMode();
}

void RulerMan::SetTabType(int type)
{
    m_tabType = std::clamp(type, 0, 3);
    if (m_corner)
        m_corner->update();
}

void RulerMan::SetParagraph(int leftIndent, int rightIndent, int firstLineIndent,
                            const std::vector<RulerTabStop>& tabs, int textAreaStart, int textAreaEnd)
{
    if (m_horizontal)
        m_horizontal->SetParagraph(leftIndent, rightIndent, firstLineIndent, tabs, textAreaStart, textAreaEnd);
}

// Once the strips exist their own values count, as a zero point can also be set on a strip
// directly; m_zero answers until then.
CPoint RulerMan::GetZeroPoint() const
{
    if (!m_horizontal || !m_vertical)
        return m_zero;
    return CPoint(m_horizontal->GetZeroPoint(), m_vertical->GetZeroPoint());
}

void RulerMan::SetZeroPoint(const CPoint& zero)
{
    m_zero = zero;
    if (m_horizontal)
        m_horizontal->SetZeroPoint(zero.x);
    if (m_vertical)
        m_vertical->SetZeroPoint(zero.y);
    // Sent last, so the owner can already read the new point, and sent even when the value is
    // unchanged. A handler that calls SetZeroPoint again would recurse without end.
    if (m_owner)
        m_owner->OnZeroPointChanged(this);
}

CSize RulerMan::GetCornerSize() const
{
    if (!m_corner || !m_visible)
        return CSize(0, 0);
    return CSize(kRulerExtent + 1, kRulerExtent + 1);
}

void RulerMan::RefreshColours()
{
    for (QWidget* window : {m_corner.data(), static_cast<QWidget*>(m_horizontal.data()),
                            static_cast<QWidget*>(m_vertical.data())}) {
        if (window)
            window->update();
    }
}

void RulerMan::Layout()
{
    if (!m_corner || !m_parent)
        return;
    // The corner stays inside the parent wherever it was dragged; its default is one pixel outside the top left.
    const int width = m_parent->width();
    const int height = m_parent->height();
    // The inner max keeps the upper bound from falling below -1 when the parent is smaller than
    // the box, because std::clamp needs ordered bounds. The clamped value is stored, so a corner
    // pushed in by a shrinking parent stays there when the parent grows again.
    m_cornerPos.x = std::clamp(m_cornerPos.x, -1, std::max(-1, width - kCornerSize - 1));
    m_cornerPos.y = std::clamp(m_cornerPos.y, -1, std::max(-1, height - kCornerSize - 1));
    // Each strip spans the whole parent and follows the corner on one axis only: dragging the
    // corner down moves the horizontal strip, dragging it right moves the vertical one.
    m_horizontal->setGeometry(0, m_cornerPos.y, width, Ruler::kThickness);
    m_vertical->setGeometry(m_cornerPos.x, 0, Ruler::kThickness, height);
    m_corner->setGeometry(m_cornerPos.x, m_cornerPos.y, kCornerSize, kCornerSize);
    m_corner->raise();
    m_horizontal->update();
    m_vertical->update();
    m_corner->update();
}

void RulerMan::MoveBy(const CSize& offset)
{
    if (!m_corner)
        return;
    // Counts from where the corner really is; Layout then limits the result. A corner at -1 moved
    // by 5 lands at 4.
    const CPoint moved(m_corner->x() + offset.cx, m_corner->y() + offset.cy);
    if (moved == m_cornerPos)
        return;
    m_cornerPos = moved;
    Layout();
}

void RulerMan::ResetPosition()
{
    m_cornerPos = CPoint(-1, -1);
    Layout();
}

void RulerMan::TrackCursor(const CPoint& screen, bool updateNow)
{
    // Remembered even while the rulers are hidden, though the strips are told only when visible.
    m_pointer = screen;
    for (Ruler* ruler : {m_horizontal.data(), m_vertical.data()})
        if (ruler && m_visible)
            ruler->TrackCursor(QPoint(screen.x, screen.y), updateNow);
}

// Takes a point in corner coordinates. A negative x or y removes the lines, so a drag that goes
// above or left of the box hides them too. Deleting a line clears its guarded pointer, on which
// IsCrosshairShown and the creation tests below depend.
void RulerMan::ShowCrosshair(const CPoint& cornerPoint)
{
    if (!m_corner || !m_parent || cornerPoint.x < 0 || cornerPoint.y < 0) {
        delete m_crossH.data();
        delete m_crossV.data();
        return;
    }
    // Two one-pixel children over the parent stand for the lines, so the view's picture is never touched.
    if (!m_crossH)
        m_crossH = makeCrosshairLine(m_parent);
    if (!m_crossV)
        m_crossV = makeCrosshairLine(m_parent);
    // With the corner at x 20, a point at x 30 puts the vertical line at x 50 of the parent.
    const QPoint at = m_corner->mapTo(m_parent, QPoint(cornerPoint.x, cornerPoint.y));
    m_crossV->setGeometry(at.x(), 0, 1, m_parent->height());
    m_crossH->setGeometry(0, at.y(), m_parent->width(), 1);
    for (QFrame* line : {m_crossH.data(), m_crossV.data()}) {
        line->show();
        line->raise();
    }
}

std::optional<CPoint> RulerMan::CornerToDocument(const CPoint& cornerPoint) const
{
    if (!m_corner || !m_client)
        return std::nullopt;
    // Goes through global coordinates because the client need not be an ancestor of the corner,
    // which mapTo would require.
    const QPoint client = m_client->mapFromGlobal(m_corner->mapToGlobal(QPoint(cornerPoint.x, cornerPoint.y)));
    CPoint document(client.x(), client.y());
    m_clientToDoc.ApplyTo(document);
    return document;
}

bool RulerMan::IsCrosshairShown() const
{
    return m_crossH && m_crossV;
}

bool RulerMan::IsMouseOver() const
{
    if (!m_visible || !m_corner)
        return false;
    // Asks for the pointer's present position instead of using m_pointer, which is only as recent
    // as the last TrackCursor. The test is purely geometric, so a strip covered by another window
    // still counts.
    const QPoint cursor = QCursor::pos();
    for (const QWidget* w : {static_cast<const QWidget*>(m_horizontal.data()),
                             static_cast<const QWidget*>(m_vertical.data()),
                             static_cast<const QWidget*>(m_corner.data())})
        if (w && w->rect().contains(w->mapFromGlobal(cursor)))
            return true;
    return false;
}

bool RulerMan::AreRulersLocked()
{
    return CPreferences::Instance()->GetLockRulers();
}

Ruler* RulerMan::GetHorizontalRuler() const { return m_horizontal; }

Ruler* RulerMan::GetVerticalRuler() const { return m_vertical; }

QWidget* RulerMan::GetCornerWindow() const { return m_corner; }

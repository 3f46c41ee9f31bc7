/*
 * Implements three bar controls for choosing a fill: a button whose icon is a swatch of its fill,
 * a palette copied from the document's fill table, and a colour wheel. The palette control holds
 * the cells, the selection and the hot cell; PaletteGrid passes Qt's paint, mouse, key and focus
 * events on to it and closes the popup after a pick. Picks are reported through NotifySite,
 * changes of the button and the wheel through NotifyColourChanged, in each case after the new
 * state is stored. The palette holds copies, so Refresh must run again after the table changes,
 * which IsCurrent detects.
 */
#include "controls/XtpColourPopupButton.h"

#include "attributes/FillTableBase.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/TransformSession.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/ColourTriangleCtrl.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWidgetAction>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

namespace {

constexpr unsigned kPaletteCaption = 8279;
constexpr int kSwatchIconSize = 16;
constexpr int kCaptionTop = 2;
constexpr int kCaptionLeft = 3;

// A swatch of fill in rect: quarters of white and grey for no fill, else the fill itself across the rectangle.
void PaintSwatch(QPainter& painter, const QRect& rect, const OrvexGDI::CFill* fill)
{
    // A null fill paints nothing at all, unlike a fill whose IsNone() holds, which gets the
    // quarters.
    if (!fill || rect.isEmpty())
        return;
    if (fill->IsNone()) {
        // A QRect made from two points includes both, so the second half starts at centre + 1 and
        // the quarters neither overlap nor leave a gap: pixels 1 to 14 have their centre at 7 and
        // split into 1 to 7 and 8 to 14.
        const QPoint centre = rect.center();
        painter.fillRect(QRect(rect.topLeft(), centre), Qt::white);
        painter.fillRect(QRect(QPoint(centre.x() + 1, centre.y() + 1), rect.bottomRight()), Qt::white);
        painter.fillRect(QRect(QPoint(centre.x() + 1, rect.top()), QPoint(rect.right(), centre.y())),
                         QColor(127, 127, 127));
        painter.fillRect(QRect(QPoint(rect.left(), centre.y() + 1), QPoint(centre.x(), rect.bottom())),
                         QColor(127, 127, 127));
        return;
    }
    // QRect's right and bottom are the last pixels inside, CRect's lie just outside, hence the +
    // 1.
    const CRect area(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    OrvexGDI::CLocalScreenRC rc(area);
    if (!rc.HasImage())
        return;
    const CRect control = OrvexGDI::CFill::GetDefaultControlRect();
    // The transform pairs the swatch area with the fill's default control rectangle, so one
    // Rectangle(control) covers the swatch whatever its size in pixels.
    OrvexGDI::CTransformSession transform(rc, O2DLtGeneral(area, control));
    OrvexGDI::CPenSession noLine(rc, OrvexGDI::CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(rc, fill, nullptr);
    rc.Rectangle(control);
    rc.UpdateDC(painter);
}

// The palette's grid inside the popup: paints the control and hands it the clicks.
class PaletteGrid : public QWidget {
public:
    explicit PaletteGrid(XtpDocumentPaletteControl& control) : m_control(control)
    {
        setFixedSize(control.GetSize());
        // Without tracking, Qt sends move events only while a button is held, and hovering would
        // not make a cell hot.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_control.Paint(painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_control.OnMouseMove(event->position().toPoint()); }
    void focusInEvent(QFocusEvent* event) override
    {
        // State 3 makes the last cell hot and 2 the first, so Shift+Tab enters the grid from its
        // end.
        m_control.OnSetSelected(event->reason() == Qt::BacktabFocusReason ? 3 : 2);
    }
    void focusOutEvent(QFocusEvent*) override { m_control.OnSetSelected(0); }
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool picks = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Read before the key is handled: picking notifies the site, and a Refresh called from
        // there would clear the hot cell.
        const std::optional<int> hot = m_control.GetHotIndex();
        if (!m_control.OnHookKeyDown(event->key())) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (picks && hot)
            closePopup();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release on the caption, a margin or the unfilled part of the last row picks nothing
        // and leaves the popup open.
        const std::optional<int> cell = m_control.HitTest(event->position().toPoint());
        if (!cell)
            return;
        m_control.Pick(*cell);
        closePopup();
    }

private:
    // The popup closes once a colour is picked.
    void closePopup()
    {
        // The menu may be several parents up, so the nearest QMenu above the grid is closed;
        // without one nothing happens.
        for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(at)) {
                menu->close();
                break;
            }
        }
    }

private:
    XtpDocumentPaletteControl& m_control;
};

} // namespace

// ---- XtpColourPopupButton ----

XtpColourPopupButton::XtpColourPopupButton()
{
    m_type = xtpControlSplitButtonPopup;
    m_className = "XtpColourPopupButton";
}

XtpColourPopupButton::~XtpColourPopupButton() = default;

void XtpColourPopupButton::SetFill(const OrvexGDI::CFill* fill)
{
    // This goes through AdoptFill, so it notifies as well, even when the new fill equals the old
    // one.
    AdoptFill(fill ? fill->Clone() : nullptr);
}

void XtpColourPopupButton::AdoptFill(std::unique_ptr<OrvexGDI::CFill> fill)
{
    // The fill and the icon are both updated before the notice, so a listener that asks the button
    // finds the new state.
    m_fill = std::move(fill);
    showFill(m_action.get());
    NotifyColourChanged();
}

QAction* XtpColourPopupButton::createAction(QWidget* bar)
{
    QAction* action = CXTPControlPopup::createAction(bar);
    // The new action is passed in directly, so a fill set before the button was built shows from
    // the start.
    showFill(action);
    return action;
}

void XtpColourPopupButton::showFill(QAction* action)
{
    if (!action)
        return;
    QPixmap swatch(kSwatchIconSize, kSwatchIconSize);
    swatch.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is made into an icon.
        QPainter painter(&swatch);
        PaintSwatch(painter, QRect(1, 1, kSwatchIconSize - 2, kSwatchIconSize - 2), m_fill.get());
        painter.setPen(QColor(96, 96, 96));
        painter.drawRect(0, 0, kSwatchIconSize - 1, kSwatchIconSize - 1);
    }
    action->setIcon(QIcon(swatch));
}

// ---- XtpDocumentPaletteControl ----

XtpDocumentPaletteControl::XtpDocumentPaletteControl(CVantilDoc* document) : m_document(document)
{
    m_type = xtpControlCustom;
    m_className = "XtpDocumentPaletteControl";
}

XtpDocumentPaletteControl::~XtpDocumentPaletteControl() = default;

int XtpDocumentPaletteControl::Refresh()
{
    // The selected and hot cells are indexes into m_fills, so they are dropped along with it. A
    // caller that wants the selection back has to call SetSelectedFill afterwards.
    m_fills.clear();
    m_selected.reset();
    m_hot.reset();
    CFillTableBase* table = m_document ? m_document->GetFillTable() : nullptr;
    if (!OC_VERIFY(table))
        return 0;
    for (int i = 0; i < table->GetCount(); ++i) {
        const CFill* fill = table->GetFill(i);
        if (!OC_VERIFY(fill))
            continue;
        // Skipped fills make cell numbers differ from table numbers: with none left out, a table
        // of none, red and blue gives red as cell 0.
        if (m_includeNone || !fill->IsNone())
            m_fills.push_back(fill->Clone());
    }
    redraw();
    return GetFillCount();
}

// Walks the table with the same filter as Refresh and compares by value, in order, so a reordered
// table also counts as changed.
bool XtpDocumentPaletteControl::IsCurrent() const
{
    CFillTableBase* table = m_document ? m_document->GetFillTable() : nullptr;
    if (!table)
        return m_fills.empty();
    size_t listed = 0;
    for (int i = 0; i < table->GetCount(); ++i) {
        const CFill* fill = table->GetFill(i);
        if (!fill || (!m_includeNone && fill->IsNone()))
            continue;
        if (listed >= m_fills.size() || !(*m_fills[listed] == *fill))
            return false;
        ++listed;
    }
    // Catches fills removed from the end of the table: three copies against two remaining fills
    // match twice, and 2 is not 3.
    return listed == m_fills.size();
}

void XtpDocumentPaletteControl::SetIncludeNone(bool include)
{
    if (include == m_includeNone)
        return;
    m_includeNone = include;
    Refresh();
}

const OrvexGDI::CFill* XtpDocumentPaletteControl::GetFillAt(int index) const
{
    return index >= 0 && index < GetFillCount() ? m_fills[size_t(index)].get() : nullptr;
}

void XtpDocumentPaletteControl::SetSelectedFill(const OrvexGDI::CFill* fill)
{
    // A null fill, or one not in the palette, leaves nothing selected; among equal fills the first
    // cell wins. The site is not notified, unlike after Pick.
    m_selected.reset();
    for (int i = 0; fill && i < GetFillCount(); ++i) {
        if (*m_fills[size_t(i)] == *fill) {
            m_selected = i;
            break;
        }
    }
    redraw();
}

const OrvexGDI::CFill* XtpDocumentPaletteControl::GetSelectedFill() const
{
    return m_selected ? GetFillAt(*m_selected) : nullptr;
}

int XtpDocumentPaletteControl::captionHeight() const
{
    return QFontMetrics(QFont()).height();
}

QRect XtpDocumentPaletteControl::cellRect(int index) const
{
    const int column = index % kColumns;
    const int row = index / kColumns;
    // One margin lies above the caption and one below it; GetSize adds the third, under the last
    // row, so the two must change together.
    return QRect(kMargin + kCellSize * column, 2 * kMargin + captionHeight() + kCellSize * row, kCellSize, kCellSize);
}

QSize XtpDocumentPaletteControl::GetSize() const
{
    // Rounds up to whole rows: kColumns + 1 fills need 2 rows, and an empty palette has 0.
    const int rows = (GetFillCount() + kColumns - 1) / kColumns;
    return QSize(2 * kMargin + kColumns * kCellSize, 2 * kMargin + kCellSize * rows + kMargin + captionHeight());
}

std::optional<int> XtpDocumentPaletteControl::HitTest(const QPoint& point) const
{
    for (int i = 0; i < GetFillCount(); ++i) {
        if (cellRect(i).contains(point))
            return i;
    }
    return std::nullopt;
}

void XtpDocumentPaletteControl::Pick(int index)
{
    if (!GetEnabled() || index < 0 || index >= GetFillCount())
        return;
    // The selection is stored before the notice, so that GetSelectedFill already returns the
    // picked fill to whoever is told.
    m_selected = index;
    redraw();
    NotifySite(CBN_XTP_EXECUTE);
}

void XtpDocumentPaletteControl::OnMouseMove(const QPoint& point)
{
    // This point is ignored rather than treated as outside the cells, so the hot cell stays.
    if (point == QPoint(-1, -1))
        return;
    const std::optional<int> hot = HitTest(point);
    // Moves within one cell end here, so the grid is repainted only when the hot cell changes.
    if (hot == m_hot)
        return;
    m_hot = hot;
    redraw();
}

// Returns true when the key was used. On false the grid passes it to QWidget, for example for Left
// on the first cell or Enter with no hot cell.
bool XtpDocumentPaletteControl::OnHookKeyDown(int key)
{
    if (!OC_VERIFY(m_focused))
        return false;
    // Left and right swap places in a right-to-left layout.
    if (QGuiApplication::isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    const int n = GetFillCount();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_hot)
            return false;
        Pick(*m_hot);
        return true;
    }
    // An empty palette has no cell to make hot.
    if (n == 0)
        return false;
    std::optional<int> hot = m_hot;
    switch (key) {
    case Qt::Key_End:
        hot = n - 1;
        break;
    case Qt::Key_Home:
        hot = 0;
        break;
    case Qt::Key_Left:
        if (!hot || *hot <= 0)
            return false;
        hot = *hot - 1;
        break;
    case Qt::Key_Up:
        if (!hot || *hot < kColumns)
            return false;
        hot = *hot - kColumns;
        break;
    case Qt::Key_Right:
        // Right runs on from the end of a row to the start of the next and stops at the last cell;
        // with no hot cell it starts at 0.
        if (hot && *hot >= n - 1)
            return false;
        hot = hot ? *hot + 1 : 0;
        break;
    case Qt::Key_Down:
        // Down needs a cell directly below, so it is refused above the unfilled part of a short
        // last row.
        if (hot && *hot + kColumns >= n)
            return false;
        hot = hot ? *hot + kColumns : 0;
        break;
    default:
        return false;
    }
    if (hot != m_hot) {
        m_hot = hot;
        redraw();
    }
    return true;
}

void XtpDocumentPaletteControl::OnSetSelected(int state)
{
    // Recorded before any return, because OnHookKeyDown requires it. The old value tells a fresh
    // arrival from a repeated call, which leaves the hot cell where it is.
    const bool wasFocused = std::exchange(m_focused, state != 0);
    if (state == 0) {
        m_hot.reset();
        redraw();
        return;
    }
    if (wasFocused || GetFillCount() == 0 || (state != 2 && state != 3))
        return;
    const int hot = state == 2 ? 0 : GetFillCount() - 1;
    if (m_hot != hot) {
        m_hot = hot;
        redraw();
    }
}

void XtpDocumentPaletteControl::Paint(QPainter& painter) const
{
    QString caption = LoadResString(kPaletteCaption);
    // Keeps what follows the last line break: "A\nB" gives "B", and a text without a break stays
    // whole.
    caption = caption.section(QLatin1Char('\n'), -1);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QRect(kCaptionLeft, kCaptionTop, kColumns * kCellSize, captionHeight()), Qt::AlignLeft, caption);
    for (int i = 0; i < GetFillCount(); ++i) {
        const QRect cell = cellRect(i);
        // The selected colour wins over the hot one when both fall on the same cell.
        if (m_selected && *m_selected == i)
            painter.fillRect(cell, QColor(255, 200, 120));
        else if (m_hot && *m_hot == i)
            painter.fillRect(cell, QColor(255, 230, 180));
        // The outline drawn below reaches one pixel past swatch at the right and bottom, so 2 is
        // taken off there and 1 at the left and top. In a cell of 16 pixels the outline spans 1 to
        // 14, leaving a pixel of highlight on each side.
        const QRect swatch = cell.adjusted(1, 1, -2, -2);
        // A disabled palette shows the outlines without their fills.
        if (GetEnabled())
            PaintSwatch(painter, swatch, m_fills[size_t(i)].get());
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(swatch);
    }
}

QAction* XtpDocumentPaletteControl::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    // The grid holds a reference to this control, so the control must outlive it.
    action->setDefaultWidget(new PaletteGrid(*this));
    return action;
}

void XtpDocumentPaletteControl::redraw()
{
    auto* holder = qobject_cast<QWidgetAction*>(m_action.get());
    if (QWidget* grid = holder ? holder->defaultWidget() : nullptr) {
        // The height depends on the number of fills, so the grid is resized before it is
        // repainted.
        grid->setFixedSize(GetSize());
        grid->update();
    }
}

// ---- XtpColourWheelControl ----

XtpColourWheelControl::XtpColourWheelControl()
    : m_ownedWheel(std::make_unique<OrvexUiGdi::ColourTriangleCtrl>(false)), m_wheel(m_ownedWheel.get())
{
    m_type = xtpControlCustom;
    m_className = "XtpColourWheelControl";
    m_wheel->setFixedSize(kWheelSize, kWheelSize);
    // The slot captures this, which is why the destructor has to disconnect it.
    m_wheel->OnColourChanged.connect([this] { onColourChanged(); });
}

XtpColourWheelControl::~XtpColourWheelControl()
{
    // The wheel may outlive the control inside its action for a moment: it tells nobody any more.
    if (m_wheel)
        m_wheel->OnColourChanged.disconnect_all_slots();
}

void XtpColourWheelControl::SetFill(const OrvexGDI::CFill* fill)
{
    m_fill = fill ? fill->Clone() : nullptr;
    // Cleared first, so a null or non-solid fill does not leave the previous colour on the wheel;
    // m_fill still keeps a fill of any kind.
    m_wheel->SetUnknownColour();
    if (const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(m_fill.get());
        solid && solid->GetLastColour())
        m_wheel->SetNewColour(solid->GetLastColour()->Clone());
}

void XtpColourWheelControl::onColourChanged()
{
    // One notice when the user lets go, with the colour the drag ended on.
    if (m_wheel->IsDragging())
        return;
    m_fill.reset();
    // When the wheel has no colour, m_fill stays null and the notice is still sent.
    if (const OrvexGDI::CColour* colour = m_wheel->GetColour())
        m_fill = std::make_unique<OrvexGDI::CFillSolid>(*colour);
    NotifyColourChanged();
}

QAction* XtpColourWheelControl::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    // The first call hands ownership of the wheel to the action; m_wheel goes on pointing to it
    // for the other methods.
    action->setDefaultWidget(m_ownedWheel ? m_ownedWheel.release() : m_wheel);
    return action;
}

/*
 * Lays out one tablet's buttons, rings and strips as painted pictures with a drop-down list beside
 * each function, and writes the choices into the tablet map. SetTablet and a resize both go
 * through rebuild, which drops the old controls, reads the tablet's record and the map, places the
 * controls from top to bottom and then makes their lists. Live state takes a shorter path:
 * RefreshChangedControls copies it into the existing controls and repaints the pictures that
 * changed, leaving the lists alone. A picked row goes to OnFunctionSelected by list id, and
 * m_before keeps the earlier command so that RevertChoices can put it back.
 */
#include "dialogs/PressureFunctionsWnd.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/TabletControlMaps.h"
#include "view/TabletHelper.h"
#include "view/TabletState.h"

#include <QComboBox>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr UINT kFunctionsKeyLabel = 33587;    // "Key %d: "
constexpr UINT kFunctionsModeLabel = 33589;   // "Mode %d: "
constexpr UINT kFunctionsHeaders[] = {33590, 33591, 33592};   // "Pad Buttons", "Rings", "Strips"
// Height kept free above a section for its title and line. paintEvent works out the title's place
// by itself, so a change here has to be matched there.
constexpr int kSectionHeader = 25;
// The pictures of a button, a ring and a strip.
constexpr QSize kKeyPicture(36, 20);
constexpr QSize kRingPicture(96, 96);
constexpr QSize kStripPicture(24, 96);
const QColor kFunctionsText(60, 60, 60);
const QColor kFunctionsHeaderLine(100, 100, 100);
const QColor kFunctionsIndicator(40, 40, 40);

// A kind that is neither button nor ring is measured as a strip; functionsHeader falls back the
// same way.
QSize functionsPicture(std::uint32_t kind)
{
    return kind == CTabletMapper::kExpressKeys ? kKeyPicture
           : kind == CTabletMapper::kTouchRing ? kRingPicture
                                               : kStripPicture;
}

int functionsHeader(std::uint32_t kind)
{
    return kind == CTabletMapper::kExpressKeys ? 0 : kind == CTabletMapper::kTouchRing ? 1 : 2;
}

// Puts n in place of the "%d" in the resource text: the key label with 3 gives "Key 3: ".
QString functionsNumbered(UINT id, int n) { return LoadResString(id).replace(QStringLiteral("%d"), QString::number(n)); }

int functionsRound(double v) { return int(std::lround(v)); }

} // namespace

CPressureFunctionsWnd::CPressureFunctionsWnd(QWidget* parent, CTabletHelper* helper, std::function<void()> changed)
    : QWidget(parent), m_helper(helper), m_changed(std::move(changed))
{
    // Qt does not clear the background with this attribute set, so paintEvent has to cover the
    // whole widget, which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The lists are children of this widget, so Qt deletes them along with it.
CPressureFunctionsWnd::~CPressureFunctionsWnd() = default;

// A negative index counts as 0. The choices remembered for other tablets stay in m_before, whose
// key holds the tablet, so RevertChoices still reaches them.
void CPressureFunctionsWnd::SetTablet(int tablet)
{
    m_tablet = std::max(0, tablet);
    rebuild();
    // rebuild replaces the lists but asks for no repaint; the pictures and labels are painted by
    // this widget and need one.
    update();
}

// Deletes the lists themselves, not just the pointers to them. A QPointer is null if its list has
// already gone, and deleting null does nothing.
void CPressureFunctionsWnd::freeControls()
{
    for (Control& control : m_controls)
        for (QPointer<QComboBox>& list : control.lists)
            delete list.data();
    m_controls.clear();
}

void CPressureFunctionsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The page is made before its tab has a size: the controls are laid out again in the size it gets.
    if (event->size() != event->oldSize())
        rebuild();
}

// Building afresh loses no choice, as each one is already in the map, from which the commands are
// read again. The old controls go first, so the early returns leave an empty page rather than one
// for another tablet or size.
void CPressureFunctionsWnd::rebuild()
{
    freeControls();
    if (!m_helper)
        return;
    const QRect area = rect().adjusted(10, 5, -10, -5);
    if (area.isEmpty())
        return;
    const TabletInfo* record = m_helper->GetState().GetTablet(std::uint32_t(m_tablet));
    if (!record)
        return;
    // y runs through the three builders: each moves it below its own section, or leaves it alone
    // if the tablet has no such control. Their order also fixes the list ids and keeps controls of
    // one kind together, which paintEvent needs to draw one title per section.
    int y = area.top();
    buildKeys(*record, area, y);
    buildTouch(*record, CTabletMapper::kTouchRing, area, y);
    buildTouch(*record, CTabletMapper::kTouchStrip, area, y);
    // One counter serves all controls, so the ids run on without a gap from one control to the
    // next.
    int id = kFirstListId;
    for (Control& control : m_controls)
        makeLists(control, id);
}

// Fills the left column first, then the right. Five buttons give 2 columns of 3 rows; with y at 30
// after the title space, they stand at 30, 54 and 78 on the left and at 30 and 54 on the right. y
// then leaves as 78 + 20 + 8 = 106.
void CPressureFunctionsWnd::buildKeys(const TabletInfo& record, const QRect& area, int& y)
{
    const int keys = int(record.expressKeys.size());
    if (keys == 0)
        return;
    y += kSectionHeader;
    const int columns = keys >= 2 ? 2 : 1;
    // Rounds up, so that with an odd number the left column takes the extra button: (5 + 1) / 2 =
    // 3.
    const int rows = (keys + columns - 1) / columns;
    // Two columns each give up 5 pixels, which makes the gap of 10 used when moving to the next
    // column: an area 400 wide has columns of 195, the second starting 205 from the left.
    const int width = area.width() / columns - 5;
    QRect item(area.left(), y, width, area.bottom() - y + 1);
    int bottom = y;
    for (int i = 0; i < keys; ++i) {
        Control control;
        control.kind = CTabletMapper::kExpressKeys;
        control.index = i;
        TabletCommand assigned;
        // A button has a single function, so its function number in the map is 0.
        const bool found = m_helper->GetTabletMap().GetCommand(std::uint32_t(m_tablet), control.kind,
                                                               std::uint32_t(i), 0, assigned);
        Function function;
        function.label = functionsNumbered(kFunctionsKeyLabel, i + 1);
        function.active = record.expressKeys[size_t(i)].down;
        function.available = found && record.expressKeys[size_t(i)].available;
        // A function the map does not hold is shown as left to the driver.
        function.command = found ? assigned.command : TabletCommand::kDriverDefault;
        control.functions.push_back(function);
        layout(control, item);
        item.moveTop(control.rect.bottom() + 1 + 4);
        // Takes the lowest end of both columns, since the right one may be shorter than the left.
        bottom = std::max(bottom, control.rect.bottom() + 1 + 8);
        if ((i + 1) % rows == 0) {
            item.moveTop(y);
            item.moveLeft(item.left() + width + 10);
        }
        m_controls.push_back(std::move(control));
    }
    y = bottom;
}

// Makes one control for each ring or strip, with one function for each of its modes. The functions
// are added in mode order, so a function's place in the vector is also its number in the map;
// OnFunctionSelected counts on this.
void CPressureFunctionsWnd::buildTouch(const TabletInfo& record, std::uint32_t kind, const QRect& area, int& y)
{
    const std::vector<TouchControlInfo>& touches = kind == CTabletMapper::kTouchRing ? record.touchRings
                                                                                     : record.touchStrips;
    const int count = int(touches.size());
    if (count == 0)
        return;
    y += kSectionHeader;
    // Rings stand one below the other across the page; strips in two columns, as the buttons.
    const bool strips = kind == CTabletMapper::kTouchStrip;
    const int columns = strips && count >= 2 ? 2 : 1;
    const int rows = (count + columns - 1) / columns;
    const int width = strips ? area.width() / columns - 5 : area.width();
    QRect item(area.left(), y, width, area.bottom() - y + 1);
    int bottom = y;
    for (int i = 0; i < count; ++i) {
        const TouchControlInfo& info = touches[size_t(i)];
        Control control;
        control.kind = kind;
        control.index = i;
        control.minimum = info.minimum;
        control.maximum = info.maximum;
        control.position = info.position;
        control.touched = info.touched;
        for (size_t j = 0; j < info.functions.size(); ++j) {
            TabletCommand assigned;
            const bool found = m_helper->GetTabletMap().GetCommand(std::uint32_t(m_tablet), kind, std::uint32_t(i),
                                                                   std::uint32_t(j), assigned);
            Function function;
            function.index = int(j);
            function.label = functionsNumbered(kFunctionsModeLabel, int(j) + 1);
            function.available = found && info.functions[j].available;
            function.active = info.functions[j].active;
            function.command = found ? assigned.command : TabletCommand::kDriverDefault;
            control.functions.push_back(function);
        }
        layout(control, item);
        item.moveTop(control.rect.bottom() + 1 + 4);
        bottom = std::max(bottom, control.rect.bottom() + 1 + 8);
        // Only strips wrap to a second column; rings keep going down the page.
        if (strips && (i + 1) % rows == 0) {
            item.moveTop(y);
            item.moveLeft(item.left() + width + 10);
        }
        m_controls.push_back(std::move(control));
    }
    y = bottom;
}

// Sets the control's rectangle and those of its functions within the given one. The builders read
// control.rect afterwards to place the next control, so this has to run before they move on.
void CPressureFunctionsWnd::layout(Control& control, const QRect& in) const
{
    const int l = in.left();
    const int t = in.top();
    const int r = in.right() + 1;
    const int b = in.bottom() + 1;
    if (control.kind == CTabletMapper::kExpressKeys) {
        if (control.functions.empty()) {
            // A rectangle of no height, so a button without a function takes up no room of its
            // own.
            control.rect = QRect(QPoint(l, t), QPoint(r - 1, t - 1));
            return;
        }
        control.rect = QRect(l, t, r - l, 20);
        control.functions.front().rect = control.rect;
        return;
    }
    const QSize picture = functionsPicture(control.kind);
    const bool ring = control.kind == CTabletMapper::kTouchRing;
    const int labelLeft = l + picture.width() + (ring ? 9 : 2);
    const int first = ring ? t : t + 3;
    // Four ring modes of 24 fill exactly the 96 pixels of the ring's picture. Strip modes are 20
    // high and start 3 lower.
    const int step = ring ? 24 : 20;
    const int count = int(control.functions.size());
    for (int i = 0; i < count; ++i)
        control.functions[size_t(i)].rect = QRect(labelLeft, first + step * i, r - labelLeft, step);
    // The control is as tall as its picture or its modes, whichever is more, but does not pass the
    // bottom of the given rectangle: a ring with 5 modes wants 5 * 24 = 120 rather than 96.
    // Without any room the rectangle comes out empty, and drawControl skips it.
    const int bottom = std::min(b, std::max(std::min(b, t + picture.height()), t + step * count));
    control.rect = QRect(l, t, r - l, bottom - t);
}

// Makes one list for each function and moves id past them, ready for the next control. An item's
// row is its row in the key or touch table, and OnFunctionSelected looks the command up by that
// row, so the lists must not be sorted or filtered.
void CPressureFunctionsWnd::makeLists(Control& control, int& id)
{
    control.firstId = id;
    const TabletControlExpressKeyMap keys;
    const TabletControlTouchMap touches;
    for (size_t i = 0; i < control.functions.size(); ++i, ++id) {
        const Function& function = control.functions[i];
        auto* list = new QComboBox(this);
        list->setProperty("ctrlId", id);
        list->setObjectName(QStringLiteral("functionList%1").arg(id));
        // Row 0 is also what shows when no row holds the function's command.
        int selected = 0;
        if (control.kind == CTabletMapper::kExpressKeys) {
            const std::vector<TabletExpressKeyRow>& rows = keys.GetRows();
            for (size_t row = 0; row < rows.size(); ++row) {
                list->addItem(rows[row].label > 0 ? LoadResString(UINT(rows[row].label)) : QString(), int(row));
                if (rows[row].command == function.command && selected == 0)
                    selected = int(row);
            }
            // The list starts 62 from the left, just past the 60 pixels that boundsOf gives the
            // button's picture and label, so a state repaint does not reach it.
            list->setGeometry(control.rect.left() + 62, control.rect.top() + 1, control.rect.width() - 62,
                              control.rect.height());
        } else {
            const std::vector<TabletTouchRow>& rows = touches.GetRows();
            for (size_t row = 0; row < rows.size(); ++row) {
                list->addItem(rows[row].label > 0 ? LoadResString(UINT(rows[row].label)) : QString(), int(row));
                // A touch row is recognised by either of its two commands, while picking it writes
                // the first.
                if (selected == 0 &&
                    (rows[row].firstCommand == function.command || rows[row].secondCommand == function.command))
                    selected = int(row);
            }
            list->setGeometry(function.rect.left() + 42, function.rect.top() + 1, function.rect.width() - 42,
                              function.rect.height());
        }
        list->setCurrentIndex(selected);
        // activated comes only from the user's choice, so setting the index in code does not write
        // to the map. Lists with an id past the last one are shown but not connected.
        if (id <= kLastListId)
            QObject::connect(list, &QComboBox::activated, this, [this, id](int) { OnFunctionSelected(id); });
        // A child made after its parent is already visible stays hidden until shown.
        list->show();
        control.lists.emplace_back(list);
    }
}

QComboBox* CPressureFunctionsWnd::GetList(int id) const
{
    for (const Control& control : m_controls)
        for (const QPointer<QComboBox>& list : control.lists)
            if (list && list->property("ctrlId").toInt() == id)
                return list;
    return nullptr;
}

// Finds the control whose id range holds the list, then the function by its distance from firstId.
// With 4 buttons (35017 to 35020) the first ring starts at 35021, so id 35023 is its function 2,
// labelled as mode 3.
void CPressureFunctionsWnd::OnFunctionSelected(int id)
{
    QComboBox* list = GetList(id);
    if (!OC_VERIFY(list))
        return;
    Control* owner = nullptr;
    for (Control& control : m_controls)
        if (id >= control.firstId && id < control.firstId + int(control.functions.size()))
            owner = &control;
    if (!OC_VERIFY(owner) || !m_helper)
        return;
    const std::uint32_t function = std::uint32_t(id - owner->firstId);
    const int row = list->currentIndex();
    // Stays in force if the list has no current row or the row is outside the table.
    int command = TabletCommand::kDriverDefault;
    if (owner->kind == CTabletMapper::kExpressKeys) {
        const TabletControlExpressKeyMap keys;
        if (row >= 0 && size_t(row) < keys.GetRows().size())
            command = keys.GetRows()[size_t(row)].command;
    } else {
        const TabletControlTouchMap touches;
        if (row >= 0 && size_t(row) < touches.GetRows().size())
            command = touches.GetRows()[size_t(row)].firstCommand;
    }
    const std::uint32_t tablet = std::uint32_t(m_tablet);
    const std::uint32_t control = std::uint32_t(owner->index);
    const FunctionKey key{tablet, owner->kind, control, function};
    // Only the first choice for a function records what was there: after going from A to B to C, A
    // is still the one to restore. This has to happen before MapControl changes the map.
    if (!m_before.contains(key)) {
        TabletCommand before;
        const bool found = m_helper->GetTabletMap().GetCommand(tablet, owner->kind, control, function, before);
        m_before.emplace(key, std::make_pair(found, before));
    }
    owner->functions[function].command = command;
    m_helper->MapControl(tablet, owner->kind, control, function, command);
    // Told last, when the map already holds the new command.
    if (m_changed)
        m_changed();
}

// Puts back the map alone: the lists on the page keep their rows until the next rebuild, and the
// changed callback is not called. The record is emptied at the end, so a second call does nothing.
void CPressureFunctionsWnd::RevertChoices()
{
    if (!m_helper)
        return;
    for (const auto& [key, before] : m_before) {
        const auto& [tablet, kind, control, function] = key;
        // A function the map did not hold is given back to the driver, which is what it did before.
        if (before.first)
            m_helper->GetTabletMap().SetCommand(tablet, kind, control, function, before.second);
        else
            m_helper->MapControl(tablet, kind, control, function, TabletCommand::kDriverDefault);
    }
    m_before.clear();
}

// Copies the live state and tells whether the picture has to be repainted. Availability and a
// mode's active flag are copied too but do not count, as drawControl does not show them.
bool CPressureFunctionsWnd::updateState(Control& control, const TabletInfo& record) const
{
    if (control.kind == CTabletMapper::kExpressKeys) {
        if (size_t(control.index) >= record.expressKeys.size() || control.functions.empty())
            return false;
        const ExpressKeyInfo& key = record.expressKeys[size_t(control.index)];
        Function& function = control.functions.front();
        const bool changed = function.active != key.down;
        function.active = key.down;
        function.available = key.available;
        return changed;
    }
    const std::vector<TouchControlInfo>& touches =
        control.kind == CTabletMapper::kTouchRing ? record.touchRings : record.touchStrips;
    if (size_t(control.index) >= touches.size())
        return false;
    const TouchControlInfo& info = touches[size_t(control.index)];
    const bool changed = control.touched != info.touched || control.position != info.position;
    control.touched = info.touched;
    control.position = info.position;
    // The loop below indexes both vectors by the same number, so it runs only when they are
    // equally long.
    if (control.functions.size() != info.functions.size())
        return false;
    for (size_t i = 0; i < info.functions.size(); ++i) {
        control.functions[i].available = info.functions[i].available;
        control.functions[i].active = info.functions[i].active;
    }
    return changed;
}

void CPressureFunctionsWnd::RefreshChangedControls()
{
    const TabletInfo* record = m_helper ? m_helper->GetState().GetTablet(std::uint32_t(m_tablet)) : nullptr;
    if (!record)
        return;
    for (Control& control : m_controls)
        if (updateState(control, *record))
            update(boundsOf(control));
}

// Cuts the control down to what its state repaints: 60 pixels for a button, or everything left of
// the mode labels for a ring or strip.
QRect CPressureFunctionsWnd::boundsOf(const Control& control) const
{
    QRect bounds = control.rect;
    if (control.kind == CTabletMapper::kExpressKeys)
        bounds.setWidth(60);
    else if (!control.functions.empty())
        bounds.setRight(control.functions.front().rect.left() - 1);
    return bounds;
}

QRect CPressureFunctionsWnd::GetControlBounds(std::uint32_t kind, int control) const
{
    for (const Control& each : m_controls)
        if (each.kind == kind && each.index == control)
            return boundsOf(each);
    return {};
}

void CPressureFunctionsWnd::drawControl(QPainter& painter, const Control& control) const
{
    if (control.functions.empty() && control.kind == CTabletMapper::kExpressKeys)
        return;
    const QSize picture = functionsPicture(control.kind);
    const QRect image(control.rect.topLeft(), picture);
    const QColor lit = palette().color(QPalette::Highlight);
    const QColor unlit(200, 200, 200);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (control.kind == CTabletMapper::kExpressKeys) {
        const bool down = control.functions.front().active;
        painter.setPen(QColor(120, 120, 120));
        painter.setBrush(down ? lit : unlit);
        // An outline one pixel wide reaches one pixel beyond the rectangle's size, hence the -1
        // that keeps it inside the picture.
        painter.drawRoundedRect(image.adjusted(0, 0, -1, -1), 4, 4);
        painter.setPen(kFunctionsText);
        const QRect text = control.rect.adjusted(picture.width() + 2, 2, 0, 2);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, control.functions.front().label);
        return;
    }
    if (control.rect.isEmpty())
        return;
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(control.touched ? lit : unlit);
    const double span = double(control.maximum - control.minimum);
    // Position as a share of the range, 0 to 1 while the position lies within it. An empty range
    // gives 0 instead of a division by zero.
    const double along = span > 0 ? double(control.position - control.minimum) / span : 0.0;
    if (control.kind == CTabletMapper::kTouchRing) {
        painter.drawEllipse(image.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(image.center(), 12, 12);
        if (control.touched) {
            // The share becomes an angle starting at the left and running clockwise, as y grows
            // downwards: 0 points left, 0.25 up, 0.5 right and 0.75 down.
            const double a = along * 2 * std::numbers::pi - std::numbers::pi;
            const QPoint centre(image.left() + picture.width() / 2, image.top() + picture.height() / 2);
            painter.setPen(QPen(kFunctionsIndicator, 3));
            painter.drawLine(centre + QPoint(functionsRound(15 * std::cos(a)), functionsRound(15 * std::sin(a))),
                             centre + QPoint(functionsRound(43 * std::cos(a)), functionsRound(43 * std::sin(a))));
        }
    } else {
        painter.drawRoundedRect(image.adjusted(0, 0, -1, -1), 6, 6);
        if (control.touched) {
            // The 3 pixels left at each end keep the thick line inside the strip: share 0 lies at
            // 3, 0.5 at 48 and 1 at 93 of 96.
            const int y = functionsRound(along * (picture.height() - 6) + image.top() + 3);
            painter.setPen(QPen(kFunctionsIndicator, 3));
            painter.drawLine(image.left(), y, image.right(), y);
        }
    }
    painter.setPen(kFunctionsText);
    for (const Function& function : control.functions)
        painter.drawText(function.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, function.label);
}

void CPressureFunctionsWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Highlight).darker(150));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    int y = 20;
    // No control has kind 0, so the first one drawn always gets its section title.
    std::uint32_t kind = 0;
    for (const Control& control : m_controls) {
        if (control.kind != kind) {
            kind = control.kind;
            painter.setPen(kFunctionsHeaderLine);
            painter.drawLine(8, y, width() - 9, y);
            painter.setPen(kFunctionsText);
            const QRect text(10, y - 20, width() - 20, 19);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                             LoadResString(kFunctionsHeaders[functionsHeader(kind)]));
        }
        drawControl(painter, control);
        // The next title's line lies 25 below the lowest control so far. The builders put the next
        // section 8 + 25 = 33 below it, which leaves 8 between line and controls.
        y = std::max(y, control.rect.bottom() + 1 + 25);
    }
}

/*
 * Arranges panes around a main window and keeps that arrangement as a tree: a farm holds fields,
 * each bound to one side, a field holds sheds, and a shed holds the panes that share a tab group
 * or an accordion. The tree is the truth and the dock widgets are its picture: UpdateLayout takes
 * every dock out of the window and places each field again from the tree. Changes made with the
 * mouse travel the other way through readWindow, which has to run before a new layout or they are
 * lost. While the farm moves docks itself, m_placing is set, so that the signals and events this
 * raises are not taken for a person's doing. GetProperties writes the tree to a property node;
 * SetProperties rebuilds the tree from one, and the window follows at the next UpdateLayout.
 */
#include "platform/ui/DockFarm.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolBox>

#include <algorithm>
#include <set>

namespace {

// The view a pane stands in inside its dock: a column of docks taller than the window scrolls its panes rather
// than holding the window at the height of every pane's least size, so that the window fits a small screen and
// every control stays in reach. The column keeps the panes' width, widened by the scroll bar while it shows.
class PaneScroller final : public QScrollArea {
public:
    explicit PaneScroller(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // The pane is stretched to the viewport, so it scrolls only once the dock is lower than
        // the pane's least height.
        setWidgetResizable(true);
        // Without a horizontal bar a pane cut off at the side could not be reached, so
        // minimumSizeHint holds the full width.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The bar's coming and going changes minimumSizeHint, which the layout does not notice by
        // itself; eventFilter tells it.
        verticalScrollBar()->installEventFilter(this);
    }

    // The width is the pane's least width plus the bar while it shows; the height is capped at
    // kLeastHeight. A pane needing 200 by 600 beside a bar 16 wide gives 216 by 48, and a pane
    // that needs a height of 30 keeps 30.
    QSize minimumSizeHint() const override
    {
        const QWidget* pane = widget();
        if (!pane)
            return QScrollArea::minimumSizeHint();
        // isVisibleTo asks whether the bar would show with the scroller, so the answer also holds
        // while the dock itself is still hidden.
        const int bar = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0;
        // Enough height for a scroll bar's two arrows and a little of the pane.
        const int least = std::min(pane->minimumSizeHint().expandedTo(pane->minimumSize()).height(), kLeastHeight);
        return {pane->minimumSizeHint().expandedTo(pane->minimumSize()).width() + bar, least};
    }

    QSize sizeHint() const override
    {
        const QWidget* pane = widget();
        if (!pane)
            return QScrollArea::sizeHint();
        // Held to at least minimumSizeHint, so that the preferred width also has room for the bar.
        return pane->sizeHint().expandedTo(pane->minimumSize()).expandedTo(minimumSizeHint());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The scroll bar comes and goes with the dock's height: the column makes room for it, or gives it back.
        if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            updateGeometry();
        // The base class follows the pane's own resizing through this filter, so each event is
        // still passed on to it.
        return QScrollArea::eventFilter(watched, event);
    }

private:
    static constexpr int kLeastHeight = 48;
};

// Puts the pane's window into the scroller, from wherever it stood (an accordion takes it away).
void ScrollPane(QScrollArea& scroller, QWidget* paneWindow)
{
    // The widget's name alone does not prove that it stands here: its parent tells whether an
    // accordion has taken it since.
    if (scroller.widget() == paneWindow && paneWindow->parentWidget() == scroller.viewport())
        return;
    // The scroller still names the window an accordion took: it lets go of it first, as setting a widget deletes
    // the one it names.
    if (scroller.widget() == paneWindow)
        scroller.takeWidget();
    scroller.setWidget(paneWindow);
}

} // namespace

namespace OUI::Dock {

namespace {

// Field ids a stored layout may carry besides the two fixed ones. 4099 has no case of its own in
// GetArea and falls to the default, the right side.
constexpr int kDockFieldRight = 4099;
constexpr int kDockFieldLeft = 4097;
constexpr int kDockFieldBottom = 4100;
// Sizes read from a file are held to this many pixels.
constexpr int kLargestExtent = 8192;

// The clamp works on the long, before the cast to int, so a huge number cannot wrap round: 100000
// gives 8192 and -5 gives 0.
int clampExtent(long value) { return static_cast<int>(std::clamp<long>(value, 0, kLargestExtent)); }

// A value that is missing and a value that is no number both give the fallback; the second case
// returns it outright, so that nothing depends on what a failed ToLong leaves in number.
long dockNumber(const IClassProperty* node, const char* name, long fallback)
{
    CVariant value;
    long number = fallback;
    if (node->GetValue(name, value) && !value.ToLong(number))
        return fallback;
    return number;
}

bool dockFlag(const IClassProperty* node, const char* name, bool fallback)
{
    return dockNumber(node, name, fallback ? 1 : 0) != 0;
}

// A floating place that shows on no screen moves onto the primary one.
QRect dockOnScreen(QRect geometry)
{
    // Any overlap with a screen's available area is enough to leave the place alone, even if most
    // of the window lies outside.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(geometry))
            return geometry;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return geometry;
    const QRect area = primary->availableGeometry();
    // The size is cut to the screen before the move. On an area of 1920 by 1040, a window of 600
    // by 400 keeps its size and one of 3000 by 2000 becomes 1920 by 1040.
    geometry.setSize(geometry.size().boundedTo(area.size()));
    geometry.moveTopLeft(area.topLeft());
    return geometry;
}

} // namespace

// ---- Shed

Shed::Shed(Field& field, CSize size, bool accordion) : m_field(field), m_size(size), m_accordion(accordion) {}

// A shed holds plain pointers to its panes and does not delete them. The tool box belongs to
// m_accordionDock, which is destroyed after this body, so windows still inside would be deleted as
// its children.
Shed::~Shed()
{
    // The panes' windows leave the accordion's tool box before it goes.
    for (Pane* pane : m_panes) {
        // The pane lives on, so its pointer back must not name a destroyed shed.
        pane->m_shed = nullptr;
        QWidget* widget = pane->GetWidget();
        if (m_toolBox && widget && m_toolBox->indexOf(widget) >= 0) {
            widget->hide();
            widget->setParent(m_field.GetFarm().GetMainWindow());
        }
    }
}

// Moves a pane into this shed, in front of the given one. A pane that is already here stays at its
// place, whatever before says; the two flags have no effect.
void Shed::AddPane(Pane* pane, Pane* before, bool, bool)
{
    if (!pane || pane->m_shed == this)
        return;
    pane->Detach();
    // A null before, or one that stands in another shed, is not found and gives the end, so the
    // pane goes last.
    const auto at = std::find(m_panes.begin(), m_panes.end(), before);
    m_panes.insert(at, pane);
    pane->m_shed = this;
}

void Shed::RemovePane(Pane* pane)
{
    const auto at = std::find(m_panes.begin(), m_panes.end(), pane);
    if (at == m_panes.end())
        return;
    m_panes.erase(at);
    pane->m_shed = nullptr;
    // With no chosen front, GetShownFrontPane falls back to the first visible pane.
    if (m_front == pane)
        m_front = nullptr;
    // Removing a page from the tool box does not delete its widget; giving the window to the main
    // window then frees it from the box's life. In a shed without a tool box the window stays
    // where it is, in its own dock.
    if (m_toolBox && pane->GetWidget()) {
        const int index = m_toolBox->indexOf(pane->GetWidget());
        if (index >= 0)
            m_toolBox->removeItem(index);
        pane->GetWidget()->setParent(m_field.GetFarm().GetMainWindow());
        pane->GetWidget()->hide();
    }
}

bool Shed::Contains(const Pane* pane) const { return std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end(); }

// Null clears the choice; a pane of another shed is ignored and the earlier choice stays.
void Shed::SetFrontPane(Pane* pane)
{
    if (!pane || Contains(pane))
        m_front = pane;
}

// Records the choice, then shows it if there is something to show it in. An accordion whose box is
// not made yet, or a dock that is hidden, gets its front from the recorded choice when placeShed
// runs.
void Shed::BringPaneToFront(Pane* pane)
{
    SetFrontPane(pane);
    QDockWidget* dock = m_field.GetFarm().GetDockWidget(pane);
    if (m_accordion && m_toolBox && pane && pane->GetWidget())
        m_toolBox->setCurrentWidget(pane->GetWidget());
    else if (dock && dock->isVisible())
        dock->raise();
}

// A hidden front pane is passed over but not forgotten. With A and B hidden, C visible and B
// chosen, the answer is C; once B is visible again it is B.
Pane* Shed::GetShownFrontPane() const
{
    if (m_front && m_front->IsVisible())
        return m_front;
    for (Pane* pane : m_panes)
        if (pane->IsVisible())
            return pane;
    return nullptr;
}

bool Shed::HasVisiblePane() const { return GetShownFrontPane() != nullptr; }

void Shed::Expand()
{
    // The flag takes effect through a new layout, where placeShed hides or shows the pane windows
    // and sets the docks' greatest height from it.
    m_expanded = true;
    m_field.GetFarm().UpdateLayout();
}

void Shed::Collapse()
{
    m_expanded = false;
    m_field.GetFarm().UpdateLayout();
}

void Shed::SetSize(CSize size)
{
    m_size = CSize(clampExtent(size.cx), clampExtent(size.cy));
}

// Widens the shed to its widest ideal pane and gives it a height only if it has none. With ideals
// of 250 by 300 and 180 by 400, a shed of 200 by 0 becomes 250 by 400, while one of 200 by 150
// becomes 250 by 150. If no pane has an ideal height, the width stays too.
void Shed::InitBestSize()
{
    CSize best(m_size.cx, 0);
    for (const Pane* pane : m_panes) {
        best.cx = std::max(best.cx, pane->GetIdealSize().cx);
        best.cy = std::max(best.cy, pane->GetIdealSize().cy);
    }
    if (best.cy > 0)
        m_size = CSize(best.cx, std::max(m_size.cy, std::min(best.cy, m_size.cy > 0 ? m_size.cy : best.cy)));
}

// Null while nothing of the shed is visible and, for an accordion, until its first placing has
// made the dock.
QWidget* Shed::GetWindow() const
{
    if (m_accordion)
        return m_accordionDock.get();
    return m_field.GetFarm().GetDockWidget(GetShownFrontPane());
}

// ---- Field

Field::Field(Farm& farm, int id) : m_farm(farm), m_id(id) {}

Field::~Field()
{
    // The strip's parent is the main window, so it would stay there after the field has gone.
    delete m_strip.data();
}

// The default serves the fixed right field, and would serve any id without a case here.
Qt::DockWidgetArea Field::GetArea() const
{
    switch (m_id) {
    case Farm::kFixedFieldLeft:
    case kDockFieldLeft:
        return Qt::LeftDockWidgetArea;
    case kDockFieldBottom:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::RightDockWidgetArea;
    }
}

void Field::SetExtent(int extent) { m_extent = clampExtent(extent); }

// The field owns the shed and the caller gets a plain pointer, good until the shed is dropped.
// RemoveEmptySheds drops a shed without panes, so a new one must get its pane before that runs.
Shed* Field::AddShed(CSize size, bool accordion, bool beforeFirstVisible)
{
    std::unique_ptr<Shed> shed = accordion ? std::make_unique<AccordionShed>(*this, size)
                                           : std::make_unique<Shed>(*this, size, false);
    // With beforeFirstVisible the new shed stands ahead of the first one that shows something; if
    // none does, the search ends at the end and it goes last.
    auto at = m_sheds.end();
    if (beforeFirstVisible)
        at = std::find_if(m_sheds.begin(), m_sheds.end(), [](const auto& s) { return s->HasVisiblePane(); });
    return m_sheds.insert(at, std::move(shed))->get();
}

// A shed whose panes are all hidden is not empty and keeps its place for when they show again.
void Field::RemoveEmptySheds()
{
    std::erase_if(m_sheds, [this](const std::unique_ptr<Shed>& shed) {
        if (!shed->GetPanes().empty())
            return false;
        // The active shed is cleared before its object goes, as m_activeShed does not own it.
        if (m_farm.GetActiveShed() == shed.get())
            m_farm.SetActiveShed(nullptr);
        return true;
    });
}

// ---- Renderer

void Renderer::SetShedTabControlButton(const QIcon& icon) { m_tabButton = std::make_unique<QIcon>(icon); }

// ---- Farm

// The dock widgets' events the farm follows: a closed dock hides its pane, a context menu shows the shed's menu.
class Farm::Events final : public QObject {
public:
    explicit Events(Farm& farm) : m_farm(farm) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dock = qobject_cast<QDockWidget*>(watched);
        if (!dock)
            return false;
        // Closings during the farm's own moves say nothing about what the person wants. False lets
        // the event go on, so that the dock really closes.
        if (event->type() == QEvent::Close && !m_farm.m_placing) {
            m_farm.onDockClosed(dock);
            return false;
        }
        if (event->type() == QEvent::ContextMenu) {
            Shed* shed = m_farm.shedOfDock(dock);
            if (!shed)
                return false;
            m_farm.TrackShedMenu(shed, static_cast<QContextMenuEvent*>(event)->globalPos());
            // The event is eaten even when GetShedMenu offers no menu; a dock that belongs to no
            // shed lets it pass.
            return true;
        }
        return false;
    }

private:
    Farm& m_farm;
};

// m_events is also the context object of the farm's signal connections, so they end when it is
// destroyed. The fields come later, from InitFields.
Farm::Farm(CFrameWnd* frame, int, int) : m_frame(frame), m_events(std::make_unique<Events>(*this)) {}

Farm::~Farm()
{
    for (auto& [id, pane] : m_panes)
        pane->m_farm = nullptr;
    // The sheds go first, while the frame and the docks are still there: ~Shed hands the
    // accordion's windows back to the main window.
    m_fields.clear();
    // The panes' windows belong to their panes, not to the dock widgets.
    for (auto& [pane, dock] : m_docks)
        if (QWidget* widget = pane->GetWidget()) {
            widget->hide();
            // Taken out of the scroller, because deleting a dock deletes the child widgets still
            // in it.
            widget->setParent(GetMainWindow());
        }
    m_docks.clear();
}

QMainWindow* Farm::GetMainWindow() const { return m_frame ? m_frame->GetMainWindow() : nullptr; }

std::unique_ptr<Renderer> Farm::FactoryCreateRenderer() { return std::make_unique<Renderer>(); }

// Can be called again: a renderer and fields that exist are kept. DestroyAll relies on this to
// give the farm its two fixed fields back.
void Farm::InitFields()
{
    if (!m_renderer)
        m_renderer = FactoryCreateRenderer();
    for (const int id : {kFixedFieldRight, kFixedFieldLeft})
        if (!GetField(id))
            AddField(id);
}

Field* Farm::AddField(int id)
{
    if (Field* existing = GetField(id))
        return existing;
    auto field = std::make_unique<Field>(*this, id);
    field->m_extent = m_fieldSize;
    Field* added = field.get();
    m_fields.emplace(id, std::move(field));
    // m_fields is keyed by id, so the order in which fields were added is kept here; layout,
    // saving and the choice of a side's first field follow it.
    m_fieldOrder.push_back(id);
    return added;
}

Field* Farm::GetField(int id) const
{
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? nullptr : found->second.get();
}

std::vector<Field*> Farm::GetFields() const
{
    std::vector<Field*> fields;
    for (const int id : m_fieldOrder)
        fields.push_back(GetField(id));
    return fields;
}

// Gives a pane its own hidden dock, with its window inside a scroller. The pane shows only once it
// stands in a shed and a layout runs; without a window of its own or a main window nothing is
// registered.
void Farm::RegisterPane(Pane* pane)
{
    if (!pane || !pane->GetWidget() || !GetMainWindow())
        return;
    // Ids are unique in the farm: another pane with this id is forgotten before the new one takes
    // its place.
    if (Pane* old = PaneFromId(pane->GetPaneId()); old && old != pane)
        ForgetPane(old);
    pane->m_farm = this;
    m_panes[pane->GetPaneId()] = pane;
    auto dock = std::make_unique<QDockWidget>(pane->GetTitle(), GetMainWindow());
    dock->setObjectName(QStringLiteral("pane%1").arg(pane->GetPaneId()));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    auto* scroller = new PaneScroller(dock.get());
    scroller->setWidget(pane->GetWidget());
    dock->setWidget(scroller);
    dock->hide();
    dock->installEventFilter(m_events.get());
    QDockWidget* raw = dock.get();
    // Only a person's dragging counts as a wish to float. The layout's own moves and a flyout,
    // which floats by nature, are left out.
    QObject::connect(raw, &QDockWidget::topLevelChanged, m_events.get(), [this, pane](bool floating) {
        if (!m_placing && m_flyout != GetDockWidget(pane))
            m_floating[pane].floating = floating;
    });
    // The pane's window has moved into the new scroller by now, so an older dock of the same pane
    // can be replaced without taking the window along.
    m_docks[pane] = std::move(dock);
}

Pane* Farm::PaneFromId(int id) const
{
    const auto found = m_panes.find(id);
    return found == m_panes.end() ? nullptr : found->second;
}

void Farm::ForgetPane(Pane* pane)
{
    pane->Detach();
    // The entry is erased only if it still names this pane; the test with contains comes first
    // because the index operator would add an entry.
    if (m_panes.contains(pane->GetPaneId()) && m_panes[pane->GetPaneId()] == pane)
        m_panes.erase(pane->GetPaneId());
    if (auto dock = m_docks.find(pane); dock != m_docks.end()) {
        // A window still inside this dock would be deleted with it; one that stands elsewhere is
        // left there.
        if (QWidget* widget = pane->GetWidget(); widget && DockHolding(widget) == dock->second.get())
            widget->setParent(nullptr);
        m_docks.erase(dock);
    }
    m_floating.erase(pane);
    pane->m_farm = nullptr;
}

// Walks up from the window's parent, as the scroller and its viewport stand between the window and
// its dock.
QDockWidget* Farm::DockHolding(const QWidget* paneWindow)
{
    for (QWidget* at = paneWindow ? paneWindow->parentWidget() : nullptr; at; at = at->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(at))
            return dock;
    return nullptr;
}

QDockWidget* Farm::GetDockWidget(const Pane* pane) const
{
    const auto found = m_docks.find(pane);
    return found == m_docks.end() ? nullptr : found->second.get();
}

// One strip serves a whole side and is kept by the side's first field, so a minimised field finds
// it through any field of the same area.
QToolBar* Farm::GetStrip(int fieldId) const
{
    const Field* field = GetField(fieldId);
    if (!field || !field->m_minimized)
        return nullptr;
    for (const int id : m_fieldOrder)
        if (const Field* side = GetField(id); side->GetArea() == field->GetArea() && side->m_strip)
            return side->m_strip.data();
    return nullptr;
}

Field* Farm::firstFieldOfSide(Qt::DockWidgetArea area) const
{
    for (const int id : m_fieldOrder)
        if (Field* field = GetField(id); field->GetArea() == area)
            return field;
    return nullptr;
}

// Empties the tree but keeps the panes registered, each with its dock. The flyout and the docks
// leave the window first, while the sheds that own accordion docks still exist; the active shed is
// cleared before the sheds are destroyed.
void Farm::DestroyAll()
{
    hideFlyout();
    removeEveryDock();
    m_activeShed = nullptr;
    for (auto& [id, pane] : m_panes)
        pane->Detach();
    m_fields.clear();
    m_fieldOrder.clear();
    m_floating.clear();
    InitFields();
}

void Farm::SetAllShedNullFrontPane()
{
    for (auto& [id, field] : m_fields)
        for (auto& shed : field->m_sheds)
            shed->SetNullFrontPane();
}

void Farm::OnIdle()
{
    for (auto& [id, pane] : m_panes)
        if (pane->IsPaneShowing())
            pane->OnUpdateCmdUI();
}

CMenu* Farm::GetShedMenu(Shed*) { return nullptr; }

// Sets the flags alone, so several panes can be changed before one UpdateLayout. The remembered
// flag is kept apart from the present one and is saved as "wanted".
void Farm::SetPaneVisibleWithoutLayout(Pane* pane, bool visible, bool remember)
{
    pane->m_visible = visible;
    if (remember)
        pane->m_rememberedVisible = visible;
}

void Farm::TrackShedMenu(Shed* shed, const QPoint& screenPoint)
{
    // The shed becomes the active one even if there is no menu for it.
    m_activeShed = shed;
    CMenu* menu = GetShedMenu(shed);
    if (!menu)
        return;
    menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x(), screenPoint.y(), m_frame);
}

void Farm::Minimize(int fieldId, bool state, int)
{
    Field* field = GetField(fieldId);
    if (!field || field->m_minimized == state)
        return;
    // Read before the flags change: readWindow skips the sheds of minimised fields, so a drag made
    // just before would otherwise be lost.
    readWindow();
    // A side of the window minimises whole: every field on it.
    for (auto& [id, other] : m_fields)
        if (other->GetArea() == field->GetArea())
            other->m_minimized = state;
    UpdateLayout();
}

bool Farm::IsMinimize(int fieldId) const
{
    const Field* field = GetField(fieldId);
    return field && field->m_minimized;
}

// Brings a pane's new visibility into the window. A pane without a shed has no place to show in,
// and during a layout the call is ignored so that layouts do not nest.
void Farm::OnPaneVisibilityChanged(Pane* pane)
{
    if (!pane->GetShed() || m_placing)
        return;
    readWindow();
    UpdateLayout();
    if (!pane->IsVisible())
        return;
    // Comes after the layout, when the pane's dock has been placed.
    pane->MakeContent();
    pane->OnPaneShown();
}

void Farm::onDockClosed(QDockWidget* dock)
{
    // A plain pane's flyout is passed over: closing it puts the flyout away and leaves the pane's
    // visible flag as it was.
    for (auto& [pane, own] : m_docks)
        if (own.get() == dock && m_flyout != dock) {
            const_cast<Pane*>(pane)->SetVisible(false, true);
            return;
        }
    // An accordion has one dock for all its panes, so closing it hides each of them.
    if (Shed* shed = shedOfDock(dock); shed && shed->IsAccordion())
        for (Pane* pane : shed->GetPanes())
            pane->SetVisible(false, true);
}

void Farm::onTabActivated(QDockWidget* dock)
{
    for (auto& [pane, own] : m_docks)
        if (own.get() == dock && pane->GetShed()) {
            auto* chosen = const_cast<Pane*>(pane);
            // Recorded so that the next layout raises the same tab and a saved layout names it as
            // the front.
            chosen->GetShed()->SetFrontPane(chosen);
            m_activeShed = chosen->GetShed();
            // A tab behind another is only moved off screen, never hidden, so choosing it brings no show event:
            // its content is made here or the tab stays blank.
            chosen->MakeContent();
        }
}

// Finds the shed by its accordion dock or by the own dock of any pane in it, whether that dock is
// showing or not.
Shed* Farm::shedOfDock(const QDockWidget* dock) const
{
    for (const auto& [id, field] : m_fields)
        for (const auto& shed : field->m_sheds) {
            if (shed->m_accordionDock.get() == dock)
                return shed.get();
            for (const Pane* pane : shed->m_panes)
                if (GetDockWidget(pane) == dock)
                    return shed.get();
        }
    return nullptr;
}

Field* Farm::fieldForArea(Qt::DockWidgetArea area, Field* preferred) const
{
    // The pane's present field wins when it is on the right side, so several fields on one side do
    // not pull panes from each other. Otherwise the first open field in order is taken; null makes
    // readWindow leave the pane in its shed.
    if (preferred && preferred->GetArea() == area)
        return preferred;
    for (const int id : m_fieldOrder)
        if (Field* field = GetField(id); field->GetArea() == area && !field->m_minimized)
            return field;
    return nullptr;
}

void Farm::removeEveryDock()
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    // The old value is put back at the end in place of false, so that a call from inside another
    // placing does not lift the outer guard.
    const bool placing = std::exchange(m_placing, true);
    for (auto& [pane, dock] : m_docks) {
        // Qt takes the dock out of the layout but does not delete it, so it can be placed again.
        window->removeDockWidget(dock.get());
        dock->hide();
    }
    for (auto& [id, field] : m_fields) {
        for (auto& shed : field->m_sheds)
            if (shed->m_accordionDock) {
                window->removeDockWidget(shed->m_accordionDock.get());
                shed->m_accordionDock->hide();
            }
        delete field->m_strip.data();
    }
    m_placing = placing;
}

// What the person changed with the mouse comes into the sheds: a dock dragged to another side or into another
// tab group changes shed, one dropped loose floats.
void Farm::readWindow()
{
    QMainWindow* window = GetMainWindow();
    if (!window || m_placing)
        return;
    for (auto& [constPane, dock] : m_docks) {
        auto* pane = const_cast<Pane*>(constPane);
        Shed* shed = pane->GetShed();
        // These panes have no docked place of their own to read: accordion pages stand in the
        // shared dock, and minimised or hidden ones are out of the layout.
        if (!shed || shed->IsAccordion() || shed->GetField().m_minimized || !pane->IsVisible() || dock->isHidden())
            continue;
        m_floating[pane].floating = dock->isFloating();
        if (dock->isFloating()) {
            // A floating pane keeps its shed, which is where it returns when it is docked again.
            m_floating[pane].geometry = dock->geometry();
            continue;
        }
        const QList<QDockWidget*> tabbed = window->tabifiedDockWidgets(dock.get());
        Field* field = fieldForArea(window->dockWidgetArea(dock.get()), &shed->GetField());
        if (!field)
            continue;
        // Any plain shed with a dock in the same tab group is the one the pane was dropped into;
        // if that is its own shed, nothing has changed.
        Shed* target = nullptr;
        for (QDockWidget* other : tabbed)
            if (Shed* otherShed = shedOfDock(other); otherShed && !otherShed->IsAccordion())
                target = otherShed;
        if (target == shed)
            continue;
        // Company counts only where its dock stands in the window: a pane being shown this moment has no dock
        // there yet, and taking its arrival for a drag out of the group split every tab into a shed of its own.
        const bool hasDockedCompany = std::any_of(shed->GetPanes().begin(), shed->GetPanes().end(), [&](Pane* p) {
            const QDockWidget* other = GetDockWidget(p);
            return p != pane && p->IsVisible() && !m_floating[p].floating && other && !other->isHidden();
        });
        // A pane alone in its shed and still in its field stays. If A and B share a shed and A is
        // pulled out of the tabs on the same side, B is docked company, so A gets a new shed;
        // dragged to another side, A gets one there even without company.
        if (!target && field == &shed->GetField() && !hasDockedCompany)
            continue;
        if (!target)
            target = field->AddShed(CSize(field->GetExtent(), pane->GetSize().cy));
        target->AddPane(pane);
    }
    // Done after the loop, so that no shed or its accordion dock disappears while panes are still
    // being matched.
    for (auto& [id, field] : m_fields)
        field->RemoveEmptySheds();
}

// Made at the first need and kept for later layouts. The handler below may hold the shed by
// reference, as the field keeps sheds by pointer and the box dies with its shed.
QDockWidget* Farm::accordionDock(Shed& shed)
{
    if (!shed.m_accordionDock) {
        shed.m_accordionDock = std::make_unique<QDockWidget>(GetMainWindow());
        shed.m_accordionDock->setObjectName(QStringLiteral("accordion"));
        shed.m_accordionDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
        shed.m_accordionDock->installEventFilter(m_events.get());
        auto* box = new QToolBox(shed.m_accordionDock.get());
        shed.m_toolBox = box;
        shed.m_accordionDock->setWidget(box);
        QObject::connect(box, &QToolBox::currentChanged, m_events.get(), [this, &shed](int index) {
            // Emptying and refilling the box also changes its current page, which must not
            // overwrite the chosen front pane.
            if (m_placing || !shed.m_toolBox)
                return;
            for (Pane* pane : shed.GetPanes())
                if (pane->GetWidget() == shed.m_toolBox->widget(index))
                    shed.SetFrontPane(pane);
        });
    }
    return shed.m_accordionDock.get();
}

// Puts the shed's visible panes into the window and sets previous to the dock that stands for it
// in the column. If nothing of it is docked, because all is hidden or floating, previous is left
// alone, and placeField tells from this that there is no dock to size.
void Farm::placeShed(Shed& shed, Qt::DockWidgetArea area, QDockWidget*& previous)
{
    QMainWindow* window = GetMainWindow();
    Pane* front = shed.GetShownFrontPane();
    if (!front)
        return;
    const Qt::Orientation stacking = area == Qt::BottomDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
    if (shed.IsAccordion()) {
        QDockWidget* dock = accordionDock(shed);
        // Filled anew each time, so that hidden panes lose their page and the pages follow the
        // shed's order; the windows themselves are not deleted.
        while (shed.m_toolBox->count() > 0)
            shed.m_toolBox->removeItem(0);
        for (Pane* pane : shed.GetPanes())
            if (pane->IsVisible()) {
                shed.m_toolBox->addItem(pane->GetWidget(), pane->GetTitle());
                pane->GetWidget()->show();
            }
        shed.m_toolBox->setCurrentWidget(front->GetWidget());
        dock->setWindowTitle(front->GetTitle());
        window->addDockWidget(area, dock, stacking);
        dock->show();
        previous = dock;
        return;
    }
    QDockWidget* first = nullptr;
    for (Pane* pane : shed.GetPanes()) {
        if (!pane->IsVisible())
            continue;
        QDockWidget* dock = GetDockWidget(pane);
        if (!dock)
            continue;
        // The window may have stood in an accordion since the dock was last used, so it is fetched
        // back first.
        if (auto* scroller = qobject_cast<QScrollArea*>(dock->widget()))
            ScrollPane(*scroller, pane->GetWidget());
        // A collapsed shed keeps only its title bars.
        pane->GetWidget()->setVisible(shed.IsExpanded());
        dock->widget()->setVisible(shed.IsExpanded());
        // The largest size lifts the cap that an earlier collapse left on the dock.
        dock->setMaximumHeight(shed.IsExpanded() ? QWIDGETSIZE_MAX : dock->minimumSizeHint().height());
        const Floating floating = m_floating[pane];
        if (floating.floating) {
            // The dock is given its side first and floated after. It does not become first, so it
            // is no anchor for tabs and takes no part in the sizes.
            window->addDockWidget(area, dock, stacking);
            dock->setFloating(true);
            if (floating.geometry.isValid())
                dock->setGeometry(dockOnScreen(floating.geometry));
            dock->show();
            continue;
        }
        // The first docked pane takes the place in the column and the others become tabs on it.
        if (first)
            window->tabifyDockWidget(first, dock);
        else
            window->addDockWidget(area, dock, stacking);
        dock->setFloating(false);
        dock->show();
        if (!first)
            first = dock;
    }
    if (first)
        previous = first;
    // Raised after the loop, once all tabs are in the group, so that a later tab does not end up
    // on top.
    if (QDockWidget* frontDock = GetDockWidget(front); frontDock && !m_floating[front].floating)
        frontDock->raise();
}

void Farm::addFlyoutButton(QToolBar& strip, Pane* pane)
{
    QAction* button = strip.addAction(pane->GetTitle());
    button->setObjectName(QStringLiteral("flyout%1").arg(pane->GetPaneId()));
    QObject::connect(button, &QAction::triggered, m_events.get(), [this, pane] { ToggleFlyout(pane); });
}

void Farm::showStrip(Field& field)
{
    QMainWindow* window = GetMainWindow();
    auto* strip = new QToolBar(window);
    strip->setObjectName(QStringLiteral("strip%1").arg(field.GetId()));
    strip->setMovable(false);
    strip->setFloatable(false);
    // The farm shows and hides its strips; the window's list of bars offers only what a person switches.
    strip->toggleViewAction()->setVisible(false);
    const Qt::DockWidgetArea area = field.GetArea();
    strip->setOrientation(area == Qt::BottomDockWidgetArea ? Qt::Horizontal : Qt::Vertical);
    const Qt::ToolBarArea barArea = area == Qt::LeftDockWidgetArea    ? Qt::LeftToolBarArea
                                    : area == Qt::BottomDockWidgetArea ? Qt::BottomToolBarArea
                                                                       : Qt::RightToolBarArea;
    // Gathers the visible panes of every field on this side, not just those of the given one,
    // which merely keeps the strip.
    for (const int id : m_fieldOrder) {
        const Field* side = GetField(id);
        if (side->GetArea() != area)
            continue;
        for (const auto& shed : side->m_sheds)
            for (Pane* pane : shed->GetPanes())
                if (pane->IsVisible())
                    addFlyoutButton(*strip, pane);
    }
    // A side with no visible pane gets no bar at all.
    if (strip->actions().isEmpty()) {
        delete strip;
        return;
    }
    window->addToolBar(barArea, strip);
    strip->show();
    field.m_strip = strip;
}

void Farm::hideFlyout()
{
    if (!m_flyout)
        return;
    // setFloating(false) reports a change of floating; the guard keeps it from being recorded as
    // the person's choice.
    const bool placing = std::exchange(m_placing, true);
    m_flyout->hide();
    m_flyout->setFloating(false);
    GetMainWindow()->removeDockWidget(m_flyout);
    m_flyout = nullptr;
    m_placing = placing;
}

// The flyout opens beside its side's strip, towards the middle of the window: left of a right strip, above a bottom
// one.
QRect Farm::flyoutRect(const Field& field, const QSize& size) const
{
    const QToolBar* strip = GetStrip(field.GetId());
    // Without a strip the flyout is placed against an empty rectangle at the main window's top
    // left corner.
    const QRect bar = strip ? QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size())
                            : QRect(GetMainWindow()->mapToGlobal(QPoint(0, 0)), QSize(0, 0));
    switch (field.GetArea()) {
    // QRect's right edge is its last pixel, hence the 1: a strip at 0 that is 24 wide ends at 23
    // and the flyout starts at 24. For a right strip at 1900, a flyout 300 wide starts at 1600 and
    // ends at 1899.
    case Qt::LeftDockWidgetArea: return QRect(QPoint(bar.right() + 1, bar.top()), size);
    case Qt::TopDockWidgetArea: return QRect(QPoint(bar.left(), bar.bottom() + 1), size);
    case Qt::BottomDockWidgetArea: return QRect(QPoint(bar.left(), bar.top() - size.height()), size);
    default: return QRect(QPoint(bar.left() - size.width(), bar.top()), size);
    }
}

void Farm::ToggleFlyout(Pane* pane)
{
    Shed* shed = pane ? pane->GetShed() : nullptr;
    if (!shed || !shed->GetField().m_minimized)
        return;
    QDockWidget* dock = shed->IsAccordion() ? accordionDock(*shed) : GetDockWidget(pane);
    // Asked before hideFlyout, which clears m_flyout. The panes of an accordion share one dock, so
    // the button of any of them closes it.
    const bool wasOpen = m_flyout == dock;
    hideFlyout();
    if (wasOpen || !dock)
        return;
    // Keeps the floating set below out of m_floating, so the pane returns to its docked place when
    // the side is opened again.
    const bool placing = std::exchange(m_placing, true);
    if (shed->IsAccordion()) {
        QDockWidget* previous = nullptr;
        shed->BringPaneToFront(pane);
        placeShed(*shed, shed->GetField().GetArea(), previous);
    } else {
        GetMainWindow()->addDockWidget(shed->GetField().GetArea(), dock);
    }
    dock->setFloating(true);
    const CSize size = pane->GetSize();
    dock->setGeometry(dockOnScreen(flyoutRect(shed->GetField(), QSize(size.cx, size.cy))));
    // A collapsed shed may have left the pane's window hidden.
    pane->GetWidget()->show();
    dock->show();
    m_flyout = dock;
    m_placing = placing;
}

void Farm::placeField(Field& field)
{
    field.RemoveEmptySheds();
    if (field.m_minimized) {
        // One strip for the side, made with its first field.
        if (firstFieldOfSide(field.GetArea()) == &field)
            showStrip(field);
        return;
    }
    QDockWidget* previous = nullptr;
    QList<QDockWidget*> placed;
    QList<int> heights;
    for (const auto& shed : field.m_sheds) {
        QDockWidget* before = previous;
        placeShed(*shed, field.GetArea(), previous);
        // An unchanged previous means the shed put no dock into the column, so no size is passed
        // for it.
        if (previous && previous != before) {
            placed.append(previous);
            // Sheds lie side by side at the bottom, so their widths count there; on the other
            // sides it is their heights.
            heights.append(field.GetArea() == Qt::BottomDockWidgetArea ? shed->GetSize().cx : shed->GetSize().cy);
        }
    }
    QMainWindow* window = GetMainWindow();
    if (placed.isEmpty())
        return;
    const bool bottom = field.GetArea() == Qt::BottomDockWidgetArea;
    // First the sizes along the column, then the field's extent across it, for which one dock is
    // enough as the column shares it. A right field of extent 300 with sheds 200 and 400 high asks
    // for heights 200 and 400, then for width 300.
    window->resizeDocks(placed, heights, bottom ? Qt::Horizontal : Qt::Vertical);
    window->resizeDocks({placed.front()}, {field.GetExtent()}, bottom ? Qt::Vertical : Qt::Horizontal);
}

// Rebuilds the window from the tree without looking at what was dragged; callers that want to keep
// that run readWindow first, as Minimize and OnPaneVisibilityChanged do.
void Farm::UpdateLayout()
{
    if (!GetMainWindow() || m_placing)
        return;
    hideFlyout();
    removeEveryDock();
    const bool placing = std::exchange(m_placing, true);
    for (const int id : m_fieldOrder)
        placeField(*GetField(id));
    m_placing = placing;
    // Connected at the first layout, when there is a main window for certain, and once only, or
    // each later layout would add another handler.
    if (!m_tabSignal) {
        m_tabSignal = true;
        QObject::connect(GetMainWindow(), &QMainWindow::tabifiedDockWidgetActivated, m_events.get(),
                         [this](QDockWidget* dock) { onTabActivated(dock); });
        // The shed a person works in is the active one.
        QObject::connect(qApp, &QApplication::focusChanged, m_events.get(), [this](QWidget*, QWidget* now) {
            // Climbs from the focused widget to the nearest dock. Focus that goes elsewhere, or
            // nowhere, leaves the active shed as it was.
            for (QWidget* widget = now; widget; widget = widget->parentWidget())
                if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
                    if (Shed* shed = shedOfDock(dock))
                        m_activeShed = shed;
                    return;
                }
        });
    }
}

// ---- Properties

bool Farm::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Saving first takes in what was dragged, so it may itself move panes between sheds.
    readWindow();
    for (const int id : m_fieldOrder) {
        const Field& field = *GetField(id);
        IClassProperty* fieldNode = node->PutChild("Field");
        fieldNode->PutValue("id", CVariant(static_cast<qint32>(id)));
        fieldNode->PutValue("minimised", CVariant(field.m_minimized));
        fieldNode->PutValue("extent", CVariant(static_cast<qint32>(field.m_extent)));
        for (const auto& shed : field.m_sheds) {
            IClassProperty* shedNode = fieldNode->PutChild("Shed");
            shedNode->PutValue("accordion", CVariant(shed->IsAccordion()));
            shedNode->PutValue("expanded", CVariant(shed->IsExpanded()));
            shedNode->PutValue("width", CVariant(static_cast<qint32>(shed->GetSize().cx)));
            shedNode->PutValue("height", CVariant(static_cast<qint32>(shed->GetSize().cy)));
            for (Pane* pane : shed->GetPanes()) {
                IClassProperty* paneNode = shedNode->PutChild("Pane");
                const Floating floating = m_floating[pane];
                paneNode->PutValue("id", CVariant(static_cast<qint32>(pane->GetPaneId())));
                // The chosen front is written, not the one shown in its stead, so a hidden front
                // pane keeps its role.
                paneNode->PutValue("front", CVariant(shed->GetFrontPane() == pane));
                paneNode->PutValue("visible", CVariant(pane->IsVisible()));
                paneNode->PutValue("wanted", CVariant(pane->GetRememberedVisible()));
                paneNode->PutValue("width", CVariant(static_cast<qint32>(pane->GetSize().cx)));
                paneNode->PutValue("height", CVariant(static_cast<qint32>(pane->GetSize().cy)));
                paneNode->PutValue("floating", CVariant(floating.floating));
                // RECT's right and bottom lie one past the last pixel, QRect's are the last pixel:
                // left 100 and width 300 give 399 in QRect and 400 in the file. SetProperties
                // takes the 1 off again.
                if (floating.geometry.isValid())
                    paneNode->PutValue("place", CVariant(RECT{floating.geometry.left(), floating.geometry.top(),
                                                              floating.geometry.right() + 1,
                                                              floating.geometry.bottom() + 1}));
            }
        }
    }
    return true;
}

namespace {

// These records hold a stored layout as plain values until all of it has been accepted.
struct DockPaneRecord {
    int id = 0;
    bool front = false;
    bool visible = true;
    bool wanted = true;
    CSize size;
    bool floating = false;
    QRect place;
};
struct DockShedRecord {
    bool accordion = false;
    bool expanded = true;
    CSize size;
    std::vector<DockPaneRecord> panes;
};
struct DockFieldRecord {
    int id = 0;
    bool minimised = false;
    int extent = 0;
    std::vector<DockShedRecord> sheds;
};

std::vector<IClassProperty*> dockChildren(const IClassProperty* node, const char* name)
{
    std::vector<IClassProperty*> children;
    node->GetItems(name, children);
    return children;
}

} // namespace

// Reads the whole layout into records and only then rebuilds the farm, so that false means the
// present arrangement is untouched. It places nothing itself: UpdateLayout must follow for the
// window to show the result.
bool Farm::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    std::vector<DockFieldRecord> fields;
    std::set<int> seenPanes;
    std::set<int> seenFields;
    const std::set<int> knownFields = {kFixedFieldRight, kFixedFieldLeft, kDockFieldRight, kDockFieldLeft,
                                       kDockFieldBottom};
    for (IClassProperty* fieldNode : dockChildren(node, "Field")) {
        DockFieldRecord field;
        field.id = static_cast<int>(dockNumber(fieldNode, "id", -1));
        // A missing id reads as -1, which is no known field. A field named twice is refused too,
        // as AddField would merge both into one.
        if (!knownFields.contains(field.id) || !seenFields.insert(field.id).second)
            return false;
        field.minimised = dockFlag(fieldNode, "minimised", false);
        field.extent = clampExtent(dockNumber(fieldNode, "extent", m_fieldSize));
        for (IClassProperty* shedNode : dockChildren(fieldNode, "Shed")) {
            DockShedRecord shed;
            shed.accordion = dockFlag(shedNode, "accordion", false);
            shed.expanded = dockFlag(shedNode, "expanded", true);
            shed.size = CSize(clampExtent(dockNumber(shedNode, "width", m_fieldSize)),
                              clampExtent(dockNumber(shedNode, "height", 150)));
            for (IClassProperty* paneNode : dockChildren(shedNode, "Pane")) {
                DockPaneRecord pane;
                pane.id = static_cast<int>(dockNumber(paneNode, "id", -1));
                // A pane can stand in one shed only, so a second mention refuses the layout, as
                // does an id that is not registered.
                if (!PaneFromId(pane.id) || !seenPanes.insert(pane.id).second)
                    return false;
                pane.front = dockFlag(paneNode, "front", false);
                pane.visible = dockFlag(paneNode, "visible", true);
                pane.wanted = dockFlag(paneNode, "wanted", pane.visible);
                // 0 stands for no stored size; the pane then keeps the one it has.
                pane.size = CSize(clampExtent(dockNumber(paneNode, "width", 0)),
                                  clampExtent(dockNumber(paneNode, "height", 0)));
                pane.floating = dockFlag(paneNode, "floating", false);
                CVariant place;
                RECT rect{};
                if (paneNode->GetValue("place", place) && place.ToRect(rect))
                    pane.place = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1))
                                     .normalized();
                // Only the size is limited here; a place off the screens is moved when the layout
                // is applied.
                if (pane.place.width() > kLargestExtent || pane.place.height() > kLargestExtent)
                    pane.place.setSize(pane.place.size().boundedTo(QSize(kLargestExtent, kLargestExtent)));
                shed.panes.push_back(pane);
            }
            field.sheds.push_back(std::move(shed));
        }
        fields.push_back(std::move(field));
    }
    // An empty layout is refused, as applying it would take every pane out of its shed.
    if (fields.empty())
        return false;

    // Nothing below refuses any more. The two fixed fields are there again after this, so AddField
    // returns them for their ids, and a layout that leaves them out still has them. Panes the
    // layout does not name stay registered but have no shed.
    DestroyAll();
    for (const DockFieldRecord& record : fields) {
        Field* field = AddField(record.id);
        field->m_minimized = record.minimised;
        field->m_extent = record.extent;
        for (const DockShedRecord& shedRecord : record.sheds) {
            Shed* shed = field->AddShed(shedRecord.size, shedRecord.accordion);
            shed->m_expanded = shedRecord.expanded;
            for (const DockPaneRecord& paneRecord : shedRecord.panes) {
                Pane* pane = PaneFromId(paneRecord.id);
                // Must come before SetFrontPane, which ignores a pane that is not in the shed.
                shed->AddPane(pane);
                // Set directly, so that no layout runs for each pane while the tree is half built.
                pane->m_visible = paneRecord.visible;
                pane->m_rememberedVisible = paneRecord.wanted;
                if (paneRecord.size.cx > 0 && paneRecord.size.cy > 0)
                    pane->SetSize(paneRecord.size);
                if (paneRecord.front)
                    shed->SetFrontPane(pane);
                // The screens may differ from those at the time of saving, so a valid place is
                // checked against the present ones; an invalid one becomes an empty rectangle,
                // which placeShed does not apply.
                m_floating[pane] = Floating{paneRecord.floating,
                                            paneRecord.place.isValid() ? dockOnScreen(paneRecord.place) : QRect()};
            }
        }
    }
    return true;
}

} // namespace OUI::Dock

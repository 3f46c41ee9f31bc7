/*
 * Turns key, input method, mouse and clipboard events into selection moves or text commands on one
 * story. Edits pass through ApplyCmd, which does the command and files it on the undo stack.
 * Handlers then call changed, which recomposes the layout, refits the scroll bars, hands the mouse
 * controller the new transform, repaints and notifies the parent. The story's lock is taken in
 * short scopes that end before changed runs.
 */
#include "platform/ui/EditCtrl.h"

#include "platform/geom/O2DDblPoint.h"
#include "platform/textengine/Cmd.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/CmdPaste.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/FieldExpander.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/ControllerMouse.h"
#include "platform/ui/EditCtrlRenderer.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/win/WinMessages.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace OuiLettrix {

namespace {

constexpr UINT kEditCtrlCut = 57635;
constexpr UINT kEditCtrlCopy = 57634;
constexpr UINT kEditCtrlPaste = 57637;
constexpr UINT kEditCtrlUndo = 57643;
constexpr UINT kEditCtrlRedo = 57644;
// Text units per inch of the layout, and the depth of the column: the text never runs out of room downwards.
constexpr double kEditCtrlUnitsPerInch = 72000.0;
constexpr double kEditCtrlColumnDepth = 1.0e8;

// Holds the story's root lock when it has a root (a story in no root is the caller's alone).
class EditCtrlLock {
public:
    explicit EditCtrlLock(const Lettrix::CStory* story)
    {
        if (Lettrix::CRoot* root = story ? story->GetRoot() : nullptr)
            m_lock.emplace(root->GetLock());
    }

private:
    // The mutex has to be recursive: the constructor still holds this lock when relayout and
    // updateScrollBars take it again.
    std::optional<std::unique_lock<std::recursive_mutex>> m_lock;
};

UINT EditCtrlFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    return flags;
}

// Mouse events of a scroll area arrive in viewport coordinates, the same space GetTransform maps
// to, so no offset is needed.
CPoint EditCtrlPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return CPoint(p.x(), p.y());
}

} // namespace

CEditCtrl::CEditCtrl(const CPtr<Lettrix::CStory>& story, QWidget* parent)
    : QAbstractScrollArea(parent), m_story(story), m_keys(MakePtr<Lettrix::CControllerKey>()),
      m_mouse(std::make_unique<CControllerMouse>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, and inputMethodEvent
    // would not run.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    // A bar that came and went with the text's height would change the viewport's width and so
    // rewrap the text. Keeping it on makes the wrap width independent of the content.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A null story is replaced by an empty one without a root, so m_story can be used unchecked
    // from here on.
    if (!m_story)
        m_story = MakePtr<Lettrix::CStory>(nullptr);
    const EditCtrlLock lock(m_story.get());
    m_layout = MakePtr<Lettrix::CLayout>();
    m_column = MakePtr<Lettrix::CColumn>();
    m_layout->Insert(0, m_column);
    m_story->Append(m_layout.get());
    Lettrix::CRoot* root = m_story->GetRoot();
    Lettrix::CFactory* factory = root ? root->GetFactory() : nullptr;
    m_selection = factory ? factory->NewSelection(m_story.get()) : MakePtr<Lettrix::CSelection>(m_story.get());
    // The mouse controller gets plain pointers to objects this control holds. m_mouse is declared
    // after them and is therefore destroyed before them.
    m_mouse->SetColumn(m_column.get());
    m_mouse->SetSelection(m_selection.get());
    relayout();
}

CEditCtrl::~CEditCtrl()
{
    // The story may outlive the control, so the layout added by the constructor is taken out
    // again. The lock is a local and is released before the members, m_story among them, are
    // destroyed.
    const EditCtrlLock lock(m_story.get());
    m_story->Remove(m_layout.get());
}

void CEditCtrl::SetRenderer(CEditCtrlRenderer* renderer)
{
    m_renderer = renderer;
    viewport()->update();
}

// Pixels per layout unit. At zoom 100 and 96 dots per inch this is 96 / 72000, so 72000 units
// cover 96 pixels. The lower limit of 1 on the resolution keeps the result above zero, which
// relayout needs because it divides by it.
double CEditCtrl::scale() const
{
    return m_zoom / 100.0 * std::max(logicalDpiX(), 1) / kEditCtrlUnitsPerInch;
}

O2DLtGeneral CEditCtrl::GetTransform() const
{
    const double s = scale();
    // The offsets are in pixels and are not scaled: with the vertical bar at 30 the text starts at
    // 4 - 30 = -26.
    return O2DLtGeneral(s, 0, kMargin - horizontalScrollBar()->value(), 0, s, kMargin - verticalScrollBar()->value());
}

void CEditCtrl::SetFieldExpander(std::unique_ptr<Lettrix::CFieldExpander> expander)
{
    {
        const EditCtrlLock lock(m_story.get());
        m_layout->SetFieldExpander(std::move(expander));
    }
    changed(false);
}

void CEditCtrl::SetZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 800);
    relayout();
}

void CEditCtrl::OnActivate(bool active)
{
    m_active = active;
    if (active)
        setFocus(Qt::ActiveWindowFocusReason);
    viewport()->update();
}

// ---- Layout and scrolling ----

void CEditCtrl::relayout()
{
    {
        const EditCtrlLock lock(m_story.get());
        // The width goes from pixels to layout units, so a higher zoom gives a narrower column and
        // earlier wrapping. A viewport of 808 pixels leaves 800, about 600000 units at zoom 100
        // and 96 dots per inch, and half that at zoom 200. The 16 pixel floor keeps the column
        // from getting a zero or negative width in a tiny window.
        const double width = std::max(viewport()->width() - 2 * kMargin, 16) / scale();
        const Lettrix::CLayRect box {0.0, 0.0, width, kEditCtrlColumnDepth};
        // A resize that changes only the height leaves the box equal, and the column is not
        // touched.
        if (!(m_column->GetFlowBox() == box))
            m_column->SetFlowBox(box);
    }
    // New ranges can move the scroll values, so the mouse transform is set after them.
    updateScrollBars();
    syncMouse();
    viewport()->update();
}

void CEditCtrl::updateScrollBars()
{
    double height = 0.0;
    double width = 0.0;
    {
        const EditCtrlLock lock(m_story.get());
        // The sizes read below are those of the composed text, so composing comes first.
        m_layout->Compose();
        height = m_column->GetTextHeightUsed(true, true);
        width = m_column->GetTextWidthUsed(true);
    }
    const double s = scale();
    // Rounded up so that the last partial pixel can be reached. A text of 400.67 pixels gives 401
    // + 8 = 409, and in a viewport 300 high the bar runs from 0 to 109.
    const int contentHeight = int(std::ceil(height * s)) + 2 * kMargin;
    const int contentWidth = int(std::ceil(width * s)) + 2 * kMargin;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // One step is a sixth of an inch at the current zoom, and at least one pixel: at zoom 10 and
    // 96 dots per inch, 1.6 is cut to 1.
    verticalScrollBar()->setSingleStep(std::max(1, int(12000 * s)));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// Has to follow each change of zoom or scroll position, or clicks would be mapped with the
// transform handed over earlier.
void CEditCtrl::syncMouse() { m_mouse->SetLtColumnToDevice(GetTransform()); }

void CEditCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CEditCtrl::scrollContentsBy(int, int)
{
    // The deltas are not needed, since GetTransform reads the bars' current values; the whole
    // viewport is repainted instead of shifted.
    syncMouse();
    viewport()->update();
}

void CEditCtrl::ScrollToCaret()
{
    // The line's extent is copied out under the lock, and the bar is moved after it is released,
    // because setValue leads back into scrollContentsBy.
    std::optional<std::pair<double, double>> span;
    {
        const EditCtrlLock lock(m_story.get());
        const Lettrix::CLayPos caret(m_layout.get(), m_selection->GetCaret().GetIndex());
        if (const Lettrix::CLinePart* line = caret.GetLinePart())
            span = std::make_pair(line->GetTop(), line->GetBottom());
    }
    if (!span)
        return;
    const double s = scale();
    // These are content pixels, the same scale as the bar's value. With a viewport 300 high and
    // the bar at 100, a line ending at 520 lies below the visible end at 400, so the bar goes to
    // 520 - 300 + 4 = 224. A line already in view moves nothing.
    const int top = int(span->first * s) + kMargin;
    const int bottom = int(std::ceil(span->second * s)) + kMargin;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top - kMargin);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height() + kMargin);
}

// The common last step after a change. Pass true after commands, so that the selection refreshes
// its attributes, and false for pure selection moves. The methods here close their own lock scope
// before calling it, so the parent's callback does not run inside that scope.
void CEditCtrl::changed(bool textChanged)
{
    if (textChanged)
        m_selection->UpdateAtts();
    updateScrollBars();
    syncMouse();
    viewport()->update();
    if (m_notify)
        m_notify(kNotifyChanged);
}

// ---- Drawing ----

void CEditCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const CRect client(0, 0, viewport()->width(), viewport()->height());
    // The renderer is called before this function takes the lock.
    if (m_renderer)
        m_renderer->Render(painter, client, *this);
    else
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    // The caret stands for an empty selection only, and needs both the active flag and the
    // keyboard focus.
    if (!m_active || !hasFocus() || !m_selection->empty())
        return;
    const EditCtrlLock lock(m_story.get());
    const Lettrix::CLayPos caret(m_layout.get(), m_selection->GetCaret().GetIndex());
    const std::optional<Lettrix::CLayout::GlyphPos> at = caret.GetPos();
    const Lettrix::CLinePart* line = caret.GetLinePart();
    if (!at || !line)
        return;
    // The x comes from the glyph position but the ends come from the line, so the caret spans the
    // full line height.
    O2DDblPoint t {at->point.x, line->GetTop()};
    O2DDblPoint b {at->point.x, line->GetBottom()};
    const O2DLtGeneral transform = GetTransform();
    transform.ApplyTo(t);
    transform.ApplyTo(b);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.drawLine(QPointF(t.x, t.y), QPointF(b.x, b.y));
}

// ---- Formatting ----

Lettrix::CGlyphAttsRange CEditCtrl::GetGlyphAttsRange() const
{
    const EditCtrlLock lock(m_story.get());
    return m_selection->GetGlyphAttsRange();
}

void CEditCtrl::ApplyDelta(const Lettrix::CGlyphAttsDelta& delta)
{
    // Returning here keeps an empty delta from adding an undo step or clearing the redo stack.
    if (delta.empty())
        return;
    ApplyCmd(MakePtr<Lettrix::CCmdApplyGlyphDelta>(delta));
    changed(true);
}

void CEditCtrl::ApplyGlyphBool(Lettrix::GlyphBool kind, int mode)
{
    // A mode other than 1 or 2 leaves this false and switches the attribute off.
    bool on = mode == 1;
    if (mode == 2)
        on = !GetGlyphAttsRange().Get(kind);
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->Add(kind, on);
    ApplyDelta(*delta);
}

// ---- Editing ----

bool CEditCtrl::CanCut() const { return !m_selection->empty(); }

bool CEditCtrl::CanPaste() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    Lettrix::CRoot* root = m_story->GetRoot();
    if (!data)
        return false;
    // With a root its importer decides which formats are acceptable; without one only plain text
    // counts.
    return root ? root->GetImporter().CanImport(data) : data->hasText();
}

void CEditCtrl::Copy()
{
    Lettrix::CRoot* root = m_story->GetRoot();
    // The exporter belongs to the root, so a story without a root offers nothing to the clipboard.
    if (!root || m_selection->empty())
        return;
    std::unique_ptr<QMimeData> data;
    {
        const EditCtrlLock lock(m_story.get());
        data = root->GetExporter().OfferFormats(*m_selection);
    }
    // The clipboard takes ownership of the data, hence the release.
    if (data)
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void CEditCtrl::Cut()
{
    if (!CanCut())
        return;
    // Copying must come first, because the exporter reads the selection that the next command
    // deletes.
    Copy();
    ApplyCmd(MakePtr<Lettrix::CCmdDeleteText>(1));
    changed(true);
}

void CEditCtrl::Paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !CanPaste())
        return;
    ApplyCmd(MakePtr<Lettrix::CCmdPaste>(nullptr, data));
    ScrollToCaret();
    changed(true);
}

void CEditCtrl::Undo()
{
    if (m_undo.empty())
        return;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    {
        const EditCtrlLock lock(m_story.get());
        // Later commands were done on the text the earlier ones left, so a step holding A then B
        // is undone as B, A. Redo runs forward as A, B.
        for (auto it = step.commands.rbegin(); it != step.commands.rend(); ++it)
            (*it)->Undo();
    }
    // The step moves whole to the other stack. Neither Undo nor Redo goes through ApplyCmd, which
    // would clear the redo stack.
    m_redo.push_back(std::move(step));
    changed(true);
}

void CEditCtrl::Redo()
{
    if (m_redo.empty())
        return;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    {
        const EditCtrlLock lock(m_story.get());
        for (const CPtr<Lettrix::CCmd>& command : step.commands)
            command->Redo();
    }
    m_undo.push_back(std::move(step));
    changed(true);
}

bool CEditCtrl::OnEditCommand(UINT id)
{
    switch (id) {
    case kEditCtrlCut:
        Cut();
        return true;
    case kEditCtrlCopy:
        Copy();
        return true;
    case kEditCtrlPaste:
        Paste();
        return true;
    case kEditCtrlUndo:
        Undo();
        return true;
    case kEditCtrlRedo:
        Redo();
        return true;
    default:
        return false;
    }
}

// ---- The undo stack ----

void CEditCtrl::CmdStackOpen(const QString& description)
{
    // Only the outermost group sets the description and starts afresh; inner ones just raise the
    // count. No step is pushed here, so a group without edits leaves nothing to undo.
    if (m_openGroups++ == 0) {
        m_openDescription = description;
        m_openHasStep = false;
    }
}

void CEditCtrl::CmdStackClose()
{
    // A close without a matching open is ignored, so the count stays at zero or above.
    if (m_openGroups > 0)
        --m_openGroups;
}

bool CEditCtrl::ApplyCmd(const CPtr<Lettrix::CCmd>& command)
{
    // Null is expected here: typeText passes on whatever the key controller returned.
    if (!command)
        return false;
    bool done = false;
    {
        const EditCtrlLock lock(m_story.get());
        done = command->Do(*m_selection);
    }
    // A command that succeeded but is not an edit reports success and leaves both stacks as they
    // were.
    if (!done || !command->IsEdit())
        return done;
    // The undone steps were recorded against text that this edit has now changed, so they can no
    // longer be redone.
    m_redo.clear();
    // In an open group the first edit A pushes a step and sets m_openHasStep; the next edit B then
    // joins that step, and one Undo reverses both.
    if (m_openGroups > 0 && m_openHasStep) {
        m_undo.back().commands.push_back(command);
        return true;
    }
    m_undo.push_back({m_openGroups > 0 ? m_openDescription : command->GetDescription(255), {command}});
    m_openHasStep = m_openGroups > 0;
    return true;
}

// ---- Keys and typing ----

bool CEditCtrl::moveVertically(bool up, bool extend)
{
    const EditCtrlLock lock(m_story.get());
    const Lettrix::CLayPos caret(m_layout.get(), m_selection->GetCaret().GetIndex());
    const std::optional<Lettrix::CLayout::GlyphPos> at = caret.GetPos();
    const Lettrix::CLinePart* line = caret.GetLinePart();
    if (!at || !line)
        return false;
    // A point just beyond the line, straight above or below the caret.
    const double y = up ? line->GetTop() - 1.0 : line->GetBottom() + 1.0;
    // A negative y is above the column's top, so Up on the first line leaves the caret where it
    // is.
    if (y < 0.0)
        return false;
    const std::optional<Lettrix::CHitResult> hit = m_layout->HitTest(Lettrix::CLayPoint {at->point.x, y});
    if (!hit)
        return false;
    const Lettrix::CLogPos target = m_story->gpos(hit->index);
    // Extending keeps the anchor and moves only the other end; otherwise the selection collapses
    // to the target.
    if (extend)
        m_selection->SetRange(m_selection->GetAnchor(), target);
    else
        m_selection->SetCaret(target);
    return true;
}

void CEditCtrl::typeText(const QString& text)
{
    // Going by full code points makes a character outside the basic plane one command instead of
    // two surrogate halves. Each command is applied before the next is built, because OnChar works
    // from the selection the previous one left. Outside an open group, each edit becomes its own
    // undo step.
    for (const char32_t ch : text.toUcs4()) {
        CPtr<Lettrix::CCmd> command;
        {
            const EditCtrlLock lock(m_story.get());
            command = m_keys->OnChar(*m_selection, ch, 1, 0);
        }
        ApplyCmd(command);
    }
}

void CEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // Set before anything else, so that code asking KeyState during this event sees its modifiers.
    KeyState::SetModifiers(unsigned(event->modifiers()));
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        Redo();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        {
            const EditCtrlLock lock(m_story.get());
            m_selection->SelectAll();
        }
        changed(false);
        return;
    }
    const UINT vk = VirtualKeyOfQtKey(event->key(), event->modifiers());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Plain Up and Down need the composed lines, so they are handled here and not by the key
    // controller. The event ends here even if the caret can't move; the base class would scroll
    // the view instead.
    if ((vk == VK_UP || vk == VK_DOWN) && !(event->modifiers() & Qt::ControlModifier)) {
        if (moveVertically(vk == VK_UP, shift)) {
            ScrollToCaret();
            changed(false);
        }
        return;
    }
    CPtr<Lettrix::CCmd> command;
    // Return and Tab skip the key controller and are typed as characters further down. A code of 0
    // means the key has no virtual key to pass.
    if (vk != 0 && vk != VK_RETURN && vk != VK_TAB) {
        const EditCtrlLock lock(m_story.get());
        command = m_keys->OnKeyDown(*m_selection, vk, 1, IsExtendedQtKey(event->key(), event->modifiers()) ? 0x100 : 0);
    }
    if (command) {
        ApplyCmd(command);
        ScrollToCaret();
        changed(true);
        return;
    }
    // Unhandled combinations with Ctrl or Alt go to the base class, so their text is not typed
    // into the story.
    if (event->key() == Qt::Key_Escape || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    QString text = event->text();
    // Return and the keypad's Enter both type character 13, whatever text the event carries.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        text = QString(QChar(13));
    else if (event->key() == Qt::Key_Tab)
        text = QString(QChar(9));
    if (text.isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    typeText(text);
    ScrollToCaret();
    changed(true);
}

void CEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text enters the story; events that merely update the composition carry an
    // empty commit string and change nothing.
    if (event->commitString().isEmpty())
        return;
    typeText(event->commitString());
    ScrollToCaret();
    changed(true);
}

// ---- Mouse ----

void CEditCtrl::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) {
        // A right click outside the selection moves the caret there, so the context menu is about that word.
        {
            const EditCtrlLock lock(m_story.get());
            const std::optional<int> at = m_mouse->PositionAt(EditCtrlPoint(event));
            // A click inside the selection keeps it, so the menu can act on the selected text, and
            // nothing needs repainting.
            if (!at || m_selection->Contains(m_story->gpos(*at)))
                return;
            m_selection->SetCaret(m_story->gpos(*at));
        }
        changed(false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    bool handled = false;
    {
        const EditCtrlLock lock(m_story.get());
        handled = m_mouse->OnLButtonDown(EditCtrlFlags(event), EditCtrlPoint(event), 0, true);
    }
    if (handled)
        changed(false);
}

void CEditCtrl::mouseMoveEvent(QMouseEvent* event)
{
    bool handled = false;
    {
        const EditCtrlLock lock(m_story.get());
        handled = m_mouse->OnMouseMove(EditCtrlFlags(event), EditCtrlPoint(event));
    }
    // Moves the controller does not use skip the recomposing, repainting and notification.
    if (handled)
        changed(false);
}

void CEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    bool handled = false;
    {
        const EditCtrlLock lock(m_story.get());
        handled = m_mouse->OnLButtonUp(EditCtrlFlags(event), EditCtrlPoint(event));
    }
    if (handled)
        changed(false);
}

// Qt sends this event in place of the second press, so the controller learns of the double click
// only from here.
void CEditCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    bool handled = false;
    {
        const EditCtrlLock lock(m_story.get());
        handled = m_mouse->OnLButtonDblClk(EditCtrlFlags(event), EditCtrlPoint(event), 0);
    }
    if (handled)
        changed(false);
}

void CEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_contextMenu)
        m_contextMenu(event->globalPos());
}

void CEditCtrl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Whether the caret is drawn depends on hasFocus, so gaining or losing focus needs a repaint.
    viewport()->update();
}

void CEditCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace OuiLettrix

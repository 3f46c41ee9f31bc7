/*
 * Turns mouse and keyboard input into text creation and in-place text editing on the page. HitTest
 * stores a hit mode, OnButtonDown turns that mode into a drag or a placed caret, and the drag
 * objects call back into the tool to insert a text or move the text selection. Keys become story
 * commands that pass through ApplyTextCommand. The text being edited is the one whose selection is
 * current in the document's text root, so most steps check both the object selection and that
 * root. The mouse controller holds its own column, selection and transform, and
 * syncMouseController has to renew them after either selection or the view changes.
 */
#include "tools/TextMt.h"

#include "commands/CmdObjectRemove.h"
#include "commands/CmdReplaceObject.h"
#include "commands/StoryCommands.h"
#include "document/AutoCorrector.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "exchange/VantilDataSource.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/CurveTextDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Cmd.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdSelectAll.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/Caret.h"
#include "platform/textengine_ui/ControllerMouse.h"
#include "platform/textengine_ui/TextSelectionHighlighter.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OrvexACC.h"
#include "platform/uicore/CmdUI.h"
#include "text/TextAtt.h"
#include "tools/ToolDrag.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <mutex>

namespace {

constexpr UINT kTextMtClearCommand = 57632;
constexpr UINT kTextMtCutCommand = 57635;
constexpr UINT kTextMtSelectAllCommand = 57642;
constexpr UINT kTextMtEditTextCommand = 32949;
constexpr unsigned kTextMtCreateText = 1258;        // "Create %s"
constexpr unsigned kTextMtDragStatus = 823;         // "|Drag| to create %s"
constexpr unsigned kTextMtTypeStatus = 1274;        // "|Type| to add text ... |Drag| to create %s."
constexpr unsigned kTextMtCreateStatus = 1275;      // "|Drag| to create %s."
constexpr unsigned kTextMtSelectTextStatus = 1276;  // "|Click| or |drag| to select text."
constexpr unsigned kTextMtPathOfferStatus = 62200;  // "|Click| on curve or QuickShape to create text on curve. ..."
constexpr unsigned kTextMtOnPathStatus = 62201;     // "|Click| to create curve text at default size. ..."
constexpr UINT kTextMtArtCursor = 172;
constexpr UINT kTextMtFrameCursor = 2550;
constexpr UINT kTextMtInTextCursor = 12141;
constexpr UINT kTextMtOtherTextCursor = 144;
constexpr UINT kTextMtOnPathCursor = 12151;

// The lambda runs once while this file's statics are set up; the bool exists only to give that
// call a place. Both ids share the I-beam shape but stay separate cursors for the separate hit
// modes.
const bool s_textMtCursorsRegistered = [] {
    RegisterCursorShape(kTextMtInTextCursor, Qt::IBeamCursor);
    RegisterCursorShape(kTextMtOnPathCursor, Qt::IBeamCursor);
    return true;
}();
// Control characters of Ctrl+V, Ctrl+X and Ctrl+Y: their commands come as keys, the characters type nothing.
constexpr UINT kTextMtSwallowedChars[] = {22, 24, 25};
// In screen pixels; isPointInEditedText converts it to the text's own units, so the band looks
// equally wide at each zoom.
constexpr int kTextMtFrameMarginPixels = 2;
// The read-out of a creation drag that is still a click: 3 x 1 inches.
constexpr int kTextMtClickReadOutWidth = 216000;
constexpr int kTextMtClickReadOutHeight = 72000;

// One controller serves all text tools: the selection it works on is handed in with each call. It
// is made at the first key rather than at program start.
const Lettrix::CControllerKey& textMtKeyController()
{
    static const CPtr<Lettrix::CControllerKey> controller = MakePtr<Lettrix::CControllerKey>();
    return *controller;
}

// A string of the table with its "%s" replaced by the kind's name.
QString textMtWithKind(unsigned id, const QString& kind)
{
    // Each "%s" in the string is replaced; a string without one comes back unchanged.
    QString text = OCVersionString(id);
    return text.replace(QStringLiteral("%s"), kind);
}

bool textMtIsArrowKey(UINT key)
{
    // The four arrow codes are contiguous (left 37, up 38, right 39, down 40), so a range test
    // covers them.
    return key >= VK_LEFT && key <= VK_DOWN;
}

} // namespace

// Clear and Cut share one update handler, so the two are enabled together. The ten spelling
// suggestions arrive as consecutive ids from kCmdFirstSuggestion to kCmdFirstSuggestion + 9 in one
// handler, which has to tell them apart by the id.
BEGIN_MESSAGE_MAP(CTextMt, CSelectMt)
    ON_COMMAND(kTextMtClearCommand, &CTextMt::OnEditClear)
    ON_UPDATE_COMMAND_UI(kTextMtClearCommand, &CTextMt::OnUpdateEditClear)
    ON_COMMAND(kTextMtCutCommand, &CTextMt::OnEditCut)
    ON_UPDATE_COMMAND_UI(kTextMtCutCommand, &CTextMt::OnUpdateEditClear)
    ON_COMMAND(kTextMtSelectAllCommand, &CTextMt::OnSelectAll)
    ON_UPDATE_COMMAND_UI(kTextMtSelectAllCommand, &CTextMt::OnUpdateSelectAll)
    ON_COMMAND_RANGE(CTextMt::kCmdFirstSuggestion, CTextMt::kCmdFirstSuggestion + 9, &CTextMt::OnSpellingSuggestion)
    ON_COMMAND(CTextMt::kCmdIgnoreWord, &CTextMt::OnIgnoreWord)
    ON_COMMAND(CTextMt::kCmdIgnoreAll, &CTextMt::OnIgnoreAll)
    ON_COMMAND(CTextMt::kCmdAddWord, &CTextMt::OnAddWord)
    ON_COMMAND(CTextMt::kCmdInsertSymbol, &CTextMt::OnInsertSymbol)
    ON_UPDATE_COMMAND_UI(CTextMt::kCmdInsertSymbol, &CTextMt::OnUpdateInsertSymbol)
END_MESSAGE_MAP()

CTextMt* AsTextMt(IViewMouseTool* tool)
{
    // Gives null for a tool of another kind and for a null pointer.
    return dynamic_cast<CTextMt*>(tool);
}

// ---- Drags ----

// A new text dragged out from the press: the release makes it (a click makes one at the default size where
// the tool allows it) and puts the caret in it; a cancel leaves the page as it was.
class CTextMt::CreateDrag : public CToolDrag {
public:
    explicit CreateDrag(CTextMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // Only the text selection is dropped here. EndTextEdit could issue a command that removes
        // an empty text, so it waits for Finish; a cancelled drag then has no document change to
        // take back.
        m_tool.BeginTextEdit(nullptr);
        // A negative spread index falls back to the first spread, so the later transforms get a
        // usable one.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        m_tool.PrepareCreationOutline();
    }

    void Move(UINT flags) override
    {
        CRect rect;
        m_tool.GetDragRect(rect, flags);
        rect.NormalizeRect();
        // The rectangle is worked out first and only stored under the lock, because
        // GetCreationRect reads it for drawing under the same lock.
        std::lock_guard lock(m_tool.GetToolLock());
        m_rect = rect;
    }

    void Finish(UINT flags) override
    {
        // Takes in the release position and its modifier keys, so that the rectangle is set even
        // when no move came between press and release.
        Move(flags);
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        if (!view || !document)
            return;
        CRect tile;
        m_tool.GetDragRectTile(tile);
        // Whether this was a click is judged by the size on screen, not by the size on the page,
        // so a small jitter of the hand counts as a click at any zoom.
        const bool click = m_tool.IsTooSmallOnScreen(tile);
        // The press set this flag in OnButtonDown. It is cleared before the text is made, so that
        // it cannot carry over to a later drag. This branch returns before EndTextEdit and leaves
        // the selected path to CreateTextOnPath.
        if (m_tool.m_createOnPath) {
            m_tool.m_createOnPath = false;
            m_tool.CreateTextOnPath(flags, m_tool.GetDragStart(), GetRect(), click);
            return;
        }
        // Must come before the new text is inserted: EndTextEdit looks for an abandoned empty text
        // in the current object selection, and inserting changes that selection.
        m_tool.EndTextEdit();
        // A click on artistic text that cannot be edited on the page (text editable in place was hit before the
        // drag began) selects it and opens the text in the Edit Text window.
        if (click && m_tool.selectArtTextAt(m_tool.GetDragStart())) {
            // Posted rather than sent, so the command runs from the message queue after this drag
            // has finished.
            view->PostMessage(WM_COMMAND, kTextMtEditTextCommand, 0);
            return;
        }
        if (click && !m_tool.CreatesArtText()) {
            // A frame is only made by dragging: a click just lets go of the selection.
            const CDocChangeScope change(document);
            if (CSelection* selection = m_tool.GetSelection())
                selection->RemoveAll();
            return;
        }
        CRect rect = GetRect();
        // A click may still have moved by a pixel or two, so the drag rectangle is dropped for an
        // empty one at the press point, converted from tile to spread coordinates. The click
        // argument tells CreateObject to choose the size itself.
        if (click) {
            CPoint at = m_tool.GetDragStart();
            m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(at);
            rect = CRect(at, at);
        }
        m_tool.insertCreated(m_tool.CreateObject(rect, flags, click), m_spread);
    }

    // The text is inserted only in Finish, so a cancel has just the flag to reset.
    void Cancel() override { m_tool.m_createOnPath = false; }

    CRect GetRect() const
    {
        // Returns a copy made under the lock, so a caller does not see a rectangle that Move has
        // half written.
        std::lock_guard lock(m_tool.GetToolLock());
        return m_rect;
    }
    int GetSpread() const { return m_spread; }

private:
    CTextMt& m_tool;
    int m_spread = 0;
    CRect m_rect;
};

// Text selected by dragging inside the edited text; a cancel gives back the selection of the press.
class CTextMt::SelectTextDrag : public CToolDrag {
public:
    explicit SelectTextDrag(CTextMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // Start gets no mouse flags, so the Shift state is asked for and passed on as MK_SHIFT.
        run([this](OuiLettrix::CControllerMouse& mouse, const CPoint& client) {
            mouse.OnLButtonDown(m_tool.IsShiftDown() ? MK_SHIFT : 0, client, 0, true);
        });
    }
    void Move(UINT flags) override
    {
        run([flags](OuiLettrix::CControllerMouse& mouse, const CPoint& client) { mouse.OnMouseMove(flags, client); });
    }
    void Finish(UINT flags) override
    {
        run([flags](OuiLettrix::CControllerMouse& mouse, const CPoint& client) { mouse.OnLButtonUp(flags, client); });
    }
    void Cancel() override
    {
        run([](OuiLettrix::CControllerMouse& mouse, const CPoint&) { mouse.OnCancelMode(); });
    }

private:
    // Shared frame of the four drag steps. It converts the current drag point from tile to client
    // pixels, which the mouse controller works in, runs the step with the text root locked, and
    // refreshes the caret and highlight once the lock is released. Without a text root or
    // controller the step is skipped.
    template <class Step>
    void run(Step step)
    {
        Lettrix::CRoot* root = m_tool.GetTextRoot();
        if (!root || !m_tool.m_mouse)
            return;
        {
            const Lettrix::StoryRootLock lock(*root);
            CPoint client = m_tool.GetDragCurrent();
            m_tool.GetTileToScreenTransform().ApplyTo(client);
            step(*m_tool.m_mouse, client);
        }
        m_tool.textSelectionChanged();
    }

    CTextMt& m_tool;
};

// ---- Construction ----

CTextMt::CTextMt(QString className)
    : m_className(std::move(className)), m_mouse(std::make_unique<OuiLettrix::CControllerMouse>()),
      m_dropTarget(std::make_unique<OuiLettrix::CStoryDropTarget>(*this))
{
}

// Defined here, where the types held by the unique_ptr members are complete, as their destruction
// requires.
CTextMt::~CTextMt() = default;

bool CTextMt::DrawsDragRect() const
{
    // A creation drag shows the new text's outline instead.
    return GetHitMode() != kHitCreating && CSelectMt::DrawsDragRect();
}

// ---- Edit mode ----

Lettrix::CRoot* CTextMt::GetTextRoot() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetTextRoot() : nullptr;
}

// The current selection belongs to the document's text root, not to this tool, so it may lie in a
// text other than the selected object's. Callers therefore also ask the text for
// IsSelectionCurrent.
Lettrix::CSelection* CTextMt::GetTextSelection() const
{
    Lettrix::CRoot* root = GetTextRoot();
    return root ? root->GetCurrentSelection() : nullptr;
}

// Gives the text of the selected object only when it is the sole selection, permits in-place
// editing and has its story in this document's root. A result does not mean that the text is being
// edited now; that takes IsSelectionCurrent as well.
CTextAtt* CTextMt::GetEditableSelectedText() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    const CPtr<CBaseDo>& only = selection->GetObjects().front();
    if (!only || !only->IsPermitted(4))
        return nullptr;
    CTextAtt* text = only->GetTextAtts();
    return text && text->GetRoot() == GetTextRoot() ? text : nullptr;
}

void CTextMt::BeginTextEdit(CTextAtt* text)
{
    // Passing null ends editing. A text that is already current keeps its caret or selected range;
    // another one starts with the caret at its first position.
    Lettrix::CRoot* root = GetTextRoot();
    if (!root)
        return;
    {
        const Lettrix::StoryRootLock lock(*root);
        if (!text) {
            root->SetCurrentSelection(nullptr);
        } else if (!text->IsSelectionCurrent()) {
            const CPtr<Lettrix::CSelection> selection = MakePtr<Lettrix::CSelection>(&text->GetStory());
            selection->SetCaretToFirst();
            root->SetCurrentSelection(selection.get());
        }
    }
    // Has to follow the change of the root's selection, since it reads that selection to decide
    // what the mouse controller works on.
    syncMouseController();
    SetShowHandles(true);
    textSelectionChanged();
}

// Ends editing and clears away an artistic or curve text left without characters. Frame texts are
// not touched, however empty. Use BeginTextEdit(nullptr) instead where the document must not
// change.
void CTextMt::EndTextEdit()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (view && document && selection && selection->GetCount() == 1) {
        // A counted copy, not a reference: the commands below take the object out of the
        // selection, which would leave a reference into its list dangling.
        const CPtr<CBaseDo> only = selection->GetObjects().front();
        // An abandoned empty text does not stay on the page; one laid along a person's line gives the line back.
        if (only && (only->IsArtisticText() || only->IsCurveText()) && only->GetLayerLink() && only->IsEmpty()) {
            // A curve text that can give back its line is replaced by that line; one that cannot,
            // or an artistic text, is removed.
            const auto* curved = dynamic_cast<const CCurveTextDo*>(only.get());
            const CPtr<CBaseDo> line = curved ? curved->MakeLineObject() : CPtr<CBaseDo>();
            if (line)
                document->DoCommand(MakePtr<CCmdReplaceObject>(line, only, QString()), selection);
            else
                document->DoCommand(MakePtr<CCmdObjectRemove>(QString(), false), selection);
        }
    }
    // Runs whether or not a command was issued, and after it, so that the root has no current
    // selection when this method returns.
    BeginTextEdit(nullptr);
}

void CTextMt::EditSelectedText()
{
    // With no editable text selected this passes null, which ends editing.
    BeginTextEdit(GetEditableSelectedText());
}

// Hands the mouse controller the edited column, the selection and the column's place on screen.
// These are set at the time of the call and do not follow later changes, so call this after a
// change of selection, scroll or zoom and before passing on a mouse event. Without an edited text
// the controller is detached from both column and selection.
void CTextMt::syncMouseController()
{
    Lettrix::CSelection* current = GetTextSelection();
    CTextAtt* text = current ? GetEditableSelectedText() : nullptr;
    if (!text || !text->IsSelectionCurrent()) {
        m_mouse->SetColumn(nullptr);
        m_mouse->SetSelection(nullptr);
        return;
    }
    m_mouse->SetColumn(text->GetColumn(0));
    m_mouse->SetSelection(current);
    m_mouse->SetLtColumnToDevice(GetColumnToClientTransform(*text));
    // Text of a locked object can be selected but not dragged away, as that would edit it.
    m_mouse->SetCanDragDrop(!hasLockedSelection());
}

O2DLtGeneral CTextMt::GetColumnToClientTransform(const CTextAtt& text) const
{
    // The order matters: first from the column to the spread by the text's own transform, then
    // from the spread to the screen. A selection without a spread counts as being on the first
    // one.
    O2DLtGeneral transform = text.GetTextTransform();
    transform += GetSpreadToScreenTransform(std::max(GetSelectionSpreadIndex(), 0), true);
    return transform;
}

bool CTextMt::hasLockedSelection() const
{
    const CSelection* selection = GetSelection();
    return selection && selection->HasLockedObject();
}

void CTextMt::SetShowHandles(bool show)
{
    // OnMouseMove asks for the handles on each real movement; leaving early here avoids a redraw
    // each time.
    if (show == m_showHandles)
        return;
    m_showHandles = show;
    RedrawFeedbackIfIdle();
}

// Works by playing a whole click to the mouse controller, so the caret lands where a user's click
// would put it. Does nothing outside edit mode, so the text must have been made current first.
void CTextMt::PlaceCaretAt(const CPoint& tile)
{
    Lettrix::CRoot* root = GetTextRoot();
    if (!root || !IsInEditMode())
        return;
    syncMouseController();
    CPoint client = tile;
    GetTileToScreenTransform().ApplyTo(client);
    {
        const Lettrix::StoryRootLock lock(*root);
        m_mouse->OnLButtonDown(0, client, 0, false);
        // The release follows at once, so the controller is not left waiting for a drag.
        m_mouse->OnLButtonUp(0, client);
    }
    installCaret(true);
    textSelectionChanged();
}

// Asked by the view's caret for the place to draw. A selected range has no caret, so it gives no
// line, except while m_dropCaret marks where dragged text would land. With characters 3 to 7
// selected there is no line; with m_dropCaret at 12 the line stands at 12.
std::optional<QLineF> CTextMt::GetCaretLine() const
{
    Lettrix::CRoot* root = GetTextRoot();
    if (!root)
        return std::nullopt;
    const Lettrix::StoryRootLock lock(*root);
    const Lettrix::CSelection* current = root->GetCurrentSelection();
    CTextAtt* text = GetEditableSelectedText();
    if (!current || !text || !text->IsSelectionCurrent() || (!current->empty() && !m_dropCaret))
        return std::nullopt;
    if (!current->IsShown() && !m_dropCaret)
        return std::nullopt;
    // The drop position wins over the selection's own caret when both exist.
    const Lettrix::CLayPos position(&text->GetLayout(), m_dropCaret.value_or(current->GetCaret().GetIndex()));
    return OuiLettrix::CCaret::GetPositionAsLine(position, GetCaretToClientTransform(*text, position));
}

O2DLtGeneral CTextMt::GetCaretToClientTransform(const CTextAtt& text, const Lettrix::CLayPos&) const
{
    // The position is not used here, since one transform holds for the whole column.
    return GetColumnToClientTransform(text);
}

void CTextMt::installCaret(bool show)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    OuiLettrix::CCaret& caret = view->GetCaret();
    if (show) {
        // The locator captures this tool, so it must be taken out again before the tool goes away;
        // OnDeactivate does so through installCaret(false).
        caret.SetLocator([this] { return GetCaretLine(); });
        caret.SetMode(OuiLettrix::CCaret::kShown);
        return;
    }
    caret.SetMode(OuiLettrix::CCaret::kHidden);
    caret.SetLocator(nullptr);
}

void CTextMt::textSelectionChanged()
{
    // Restarts the caret's blinking so that it is visible at once in its new place; the lines
    // after it bring the highlight up to date.
    if (CVantilView* view = GetView())
        view->GetCaret().Restart();
    SetOverlayDirty(true);
    RedrawFeedbackIfIdle();
}

// Selects the first artistic text among the hits, whether or not it can be edited in place. On a
// miss the object selection is emptied before false is returned, so a click that goes on to make a
// new text starts with nothing selected.
bool CTextMt::selectArtTextAt(const CPoint& tile)
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection)
        return false;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tile);
    const auto art = std::find_if(hits.begin(), hits.end(),
                                  [](const CPtr<CBaseDo>& hit) { return dynamic_cast<const CArtTextDo*>(hit.get()); });
    const CDocChangeScope change(GetDocument());
    if (art == hits.end()) {
        selection->RemoveAll();
        return false;
    }
    selection->SelectOnlyOnSpread(*art, spread);
    return true;
}

void CTextMt::insertCreated(const CPtr<CBaseDo>& object, int spread)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!object || !view || !document)
        return;
    const QString description = textMtWithKind(kTextMtCreateText, GetObjectKindName());
    view->InsertNewObject(document, object, description, nullptr, true, true);
    // EditSelectedText works from the object selection, so the new object must be the only one
    // selected. This makes sure of it when the insertion has left another selection.
    if (CSelection* selection = GetSelection(); selection && !(selection->GetCount() == 1 && selection->GetObjects().front() == object)) {
        const CDocChangeScope change(document);
        selection->SelectOnlyOnSpread(object, spread);
    }
    EditSelectedText();
    installCaret(true);
    ShowContextBar(true);
}

// ---- Activation and view changes ----

void CTextMt::OnActivate()
{
    // An edit already under way is kept and only the mouse controller is renewed; otherwise the
    // selected text, if it can be edited, becomes the edited one.
    CSelectMt::OnActivate();
    if (!IsInEditMode())
        EditSelectedText();
    else
        syncMouseController();
    // The flag suppresses the caret for a single activation and is used up here.
    installCaret(!m_keepCaretMode);
    m_keepCaretMode = false;
    // A text tool keeps no object selected that it cannot edit, but for a path or shape to put text along.
    CSelection* selection = GetSelection();
    // Checked after the attempt to start editing, so a text that has just become editable keeps
    // its selection.
    if (!IsInEditMode() && selection && !selection->IsEmpty() && !CanCreateTextOnPath()) {
        const CDocChangeScope change(GetDocument());
        selection->RemoveAll();
    }
}

void CTextMt::OnDeactivate()
{
    // The context is shared between views, so only the tool of the active view may reset it.
    if (CVantilView::IsActiveView(GetView()))
        OrvexACC::SetContext(0);
    // Editing stops before the base deactivates. The step that can change the document,
    // EndTextEdit, comes last, when the base is done and the caret no longer calls back into this
    // tool.
    BeginTextEdit(nullptr);
    CSelectMt::OnDeactivate();
    installCaret(false);
    EndTextEdit();
}

void CTextMt::OnUpdate(void* sender, int hint, void* object)
{
    CSelectMt::OnUpdate(sender, hint, object);
    // Changes during a drag are ignored, because the drag makes them itself; OnDragFinished picks
    // up the resulting selection.
    if (!IsCurrentTool() || IsDragging())
        return;
    if (hint == Broadcast::SelectionChanged) {
        // The edited text follows the selection: a text selected by undo, a command or another view is edited;
        // with none, edit mode ends.
        CTextAtt* text = GetEditableSelectedText();
        if (!text || !text->IsSelectionCurrent())
            BeginTextEdit(text);
        else
            syncMouseController();
    } else if (hint == Broadcast::ObjectsRemoving) {
        // Editing ends while the objects are being removed, so that the root's current selection
        // does not go on pointing into a removed text.
        BeginTextEdit(nullptr);
    }
}

void CTextMt::OnViewActivated(bool active)
{
    CSelectMt::OnViewActivated(active);
    // Only the caret's mode changes. Its locator stays installed, so the caret comes back in the
    // right place when the view is active again.
    if (CVantilView* view = GetView(); view && IsCurrentTool())
        view->GetCaret().SetMode(active ? OuiLettrix::CCaret::kShown : OuiLettrix::CCaret::kHidden);
}

void CTextMt::OnViewChanged()
{
    CSelectMt::OnViewChanged();
    // Scrolling and zooming move the column on screen, which makes the transform held by the mouse
    // controller stale.
    syncMouseController();
}

// Goes back one level at each call: first a running or pending drag is cancelled, then a selected
// range shrinks to a caret, then editing ends and the select tool returns. With no object selected
// the tool stays as it is.
void CTextMt::OnCancelMode()
{
    if (IsDragging() || IsPressPending()) {
        CSelectMt::OnCancelMode();
        return;
    }
    Lettrix::CSelection* current = GetTextSelection();
    if (current && !current->empty()) {
        {
            const Lettrix::StoryRootLock lock(*GetTextRoot());
            current->SetEmpty();
        }
        textSelectionChanged();
        return;
    }
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    EndTextEdit();
    SendMainFrameCommand(kCmdBackToSelectTool);
}

// ---- Mouse ----

void CTextMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // The old mode is kept so that cursor and status text are refreshed only when the mode really
    // changes.
    const int before = GetHitMode();
    // While the handles are hidden, as during typing, they cannot be hit either, and the point is
    // tested for text alone.
    if (m_showHandles) {
        CSelectMt::HitTest(flags, point, feedback);
    } else {
        SetHitMode(HitMode::None);
    }
    // Text modes replace only an empty hit or the move area, plus the border for a path. Resize
    // handles and the like keep the mode that the base found.
    const int mode = GetHitMode();
    if (mode == HitMode::CanvasButton || mode == HitMode::KeyFrame)
        return;
    // A path's frame is thin: on its border band too the press may put text along it.
    const bool canHitPath = mode == HitMode::None || mode == HitMode::MoveArea || mode == HitMode::Border;
    if (canHitPath && CanCreateTextOnPath() && IsPointOnSelectedPath(point))
        SetHitMode(kHitOnPath);
    else if (mode == HitMode::None || mode == HitMode::MoveArea)
        SetHitMode(hitTestText(flags, point));
    if (GetHitMode() != before)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

// The edited text comes first, then another object that can take text, then creation. The selected
// object itself is skipped, so a point on it but outside its text area counts as a place for a new
// text.
int CTextMt::hitTestText(UINT flags, const CPoint& tile) const
{
    if (IsInEditMode() && isPointInEditedText(tile))
        return kHitInText;
    CVantilView* view = GetView();
    if (!view)
        return kHitCreate;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tile);
    const CSelection* selection = GetSelection();
    const CBaseDo* selected = selection && selection->GetCount() == 1 ? selection->GetObjects().front().get() : nullptr;
    // With Ctrl, any object that could take text; without, only objects whose text is edited in place.
    const int kind = (flags & MK_CONTROL) ? 0 : 4;
    // Each hit is tried, not only the first, so a text lying below an object that permits none is
    // still found.
    for (const CPtr<CBaseDo>& hit : hits) {
        if (hit && hit.get() != selected && hit->IsPermitted(kind))
            return kHitOtherText;
    }
    return kHitCreate;
}

std::optional<O2DLtGeneral> CTextMt::tileToColumnTransform(const CTextAtt& text) const
{
    O2DLtGeneral transform = text.GetTextTransform();
    transform += GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true);
    // Has no value when the transform cannot be inverted, for example when the text is squeezed to
    // zero width.
    return transform.GetInverse();
}

bool CTextMt::isPointInEditedText(const CPoint& tile) const
{
    CTextAtt* text = GetEditableSelectedText();
    if (!text || !text->IsSelectionCurrent())
        return false;
    // The point is taken into the column's coordinates rather than the box onto the page, so that
    // a plain rectangle test also works for rotated or skewed text.
    const std::optional<O2DLtGeneral> toColumn = tileToColumnTransform(*text);
    if (!toColumn)
        return false;
    O2DDblPoint at(tile.x, tile.y);
    toColumn->ApplyTo(at);
    Lettrix::CLayRect box;
    {
        const auto guard = text->Lock();
        // Composing first brings the lines up to date, since the box read below is measured from
        // them.
        text->Compose();
        // Artistic text's column is as large as its lines; a frame's is the frame.
        const Lettrix::CColumn& column = text->GetColumn();
        box = text->GetLayout().IsArtistic() ? column.GetBBox() : column.GetFlowBox();
    }
    // A margin of a few pixels inside the frame belongs to the frame (moving it), where there is room for it.
    const double margin = std::abs(toColumn->ApplyTo(double(PixelsToTile(kTextMtFrameMarginPixels))));
    // Width and height are judged separately. With a margin of 10, a box 30 wide leaves 10 in the
    // middle for text, while one 15 wide is below 20 and keeps its full width, so narrow text can
    // still be hit.
    if (box.Width() >= 2 * margin) {
        box.left += margin;
        box.right -= margin;
    }
    if (box.Height() >= 2 * margin) {
        box.top += margin;
        box.bottom -= margin;
    }
    return at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom;
}

void CTextMt::OnMouseMove(UINT flags, const CPoint& point)
{
    // A press on selected text that may become a text drag takes all moves until it is decided.
    if (m_textDragPress) {
        continueTextDragPress(flags, point);
        return;
    }
    // Windows also sends mouse moves when the pointer has not moved. Comparing positions keeps
    // such a message from bringing back the handles that typing has hidden.
    if (point != m_lastMouse) {
        m_lastMouse = point;
        SetShowHandles(true);
    }
    CSelectMt::OnMouseMove(flags, point);
}

void CTextMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // Cleared at each press, so that only a press on a path can set it.
    m_createOnPath = false;
    switch (GetHitMode()) {
    case kHitOnPath:
        if (!CheckLayerEditableAt(point))
            return;
        // Both ways of creating run in the kHitCreating mode; this flag alone tells the drag that
        // the text goes along the path, so it has to be set before the drag begins.
        m_createOnPath = true;
        BeginDragInMode(kHitCreating, flags, point);
        return;
    case kHitCreate:
        if (CheckLayerEditableAt(point))
            BeginDragInMode(kHitCreating, flags, point);
        return;
    case kHitInText:
        // A press on text that is already selected may start dragging that text. Only if it does
        // not is a new range selected.
        if (!beginTextDragPress(flags, point))
            BeginDragInMode(kHitSelectingText, flags, point);
        return;
    case kHitOtherText:
        // The order is fixed: the object must be selected before its text can become the edited
        // one, and PlaceCaretAt does nothing until it is.
        SelectAtPoint(flags, point);
        EditSelectedText();
        PlaceCaretAt(point);
        return;
    default:
        break;
    }
    CSelectMt::OnButtonDown(flags, point);
}

void CTextMt::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (GetHitMode() == kHitInText && IsInEditMode()) {
        Lettrix::CRoot* root = GetTextRoot();
        // The controller acts on the column and selection it was last given, so these are renewed
        // before the double click reaches it.
        syncMouseController();
        {
            const Lettrix::StoryRootLock lock(*root);
            m_mouse->OnLButtonDblClk(flags, point, 0);
        }
        textSelectionChanged();
        return;
    }
    CSelectMt::OnLButtonDblClk(flags, point);
}

void CTextMt::DoubleClickAction(const CPoint& point)
{
    if (GetEditableSelectedText()) {
        CSelectMt::DoubleClickAction(point);
        return;
    }
    // A double click on the page makes a text of the default size there.
    if (!CheckLayerEditableAt(point))
        return;
    // The empty rectangle and the true click argument ask for the default size, as a click does in
    // CreateDrag. This holds for frame tools too, although their single click makes nothing.
    const int spread = std::max(GetSpreadIndexAt(point), 0);
    CPoint at = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    // Clears away an abandoned empty text while it is still selected, before the new text takes
    // over the selection.
    EndTextEdit();
    insertCreated(CreateObject(CRect(at, at), 0, true), spread);
}

void CTextMt::OnDragStart()
{
    // Creating and text selecting do not move an object, so they skip the object drag of CSelectMt
    // and go straight to CBaseMt. OnDragFinished must make the same choice, or start and end would
    // not match.
    const int mode = GetHitMode();
    if (mode == kHitCreating || mode == kHitSelectingText)
        CBaseMt::OnDragStart();
    else
        CSelectMt::OnDragStart();
}

void CTextMt::OnDragFinished(UINT flags)
{
    const int mode = GetHitMode();
    if (mode == kHitCreating || mode == kHitSelectingText) {
        CBaseMt::OnDragFinished(flags);
        SetShowHandles(true);
        return;
    }
    CSelectMt::OnDragFinished(flags);
    // Selection changes were ignored while dragging, so the edited text is matched to the selected
    // object here.
    EditSelectedText();
}

void CTextMt::ResetDragState()
{
    CSelectMt::ResetDragState();
}

std::unique_ptr<CToolDrag> CTextMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitCreating)
        return std::make_unique<CreateDrag>(*this);
    if (hitMode == kHitSelectingText) {
        // The drag's Start passes the press to the mouse controller straight away, so the
        // controller must be up to date before that.
        syncMouseController();
        return std::make_unique<SelectTextDrag>(*this);
    }
    return CSelectMt::MakeDrag(hitMode);
}

bool CTextMt::GetCreationRect(CRect& rect, int& spread) const
{
    // GetRect takes the same lock again while it is held here, so the tool lock has to be one that
    // a thread can take twice.
    std::lock_guard lock(GetToolLock());
    const auto* drag = dynamic_cast<const CreateDrag*>(GetDrag());
    if (!drag)
        return false;
    rect = drag->GetRect();
    spread = drag->GetSpread();
    // Only a rectangle with all four coordinates at zero counts as null, which is the state before
    // the first move. An empty one at (500, 300) still counts as a running creation.
    return !rect.IsRectNull();
}

// ---- Keys ----

bool CTextMt::ApplyTextCommand(const CPtr<Lettrix::CCmd>& command)
{
    CSelection* selection = GetSelection();
    if (!command || !selection || !IsInEditMode())
        return false;
    // The selection is refreshed below even when nothing was applied, but only an applied command
    // makes this method return true.
    const int applied = ApplyStoryCommand(*selection, command, false, QString(), true);
    // Checked as it is typed: the words the command touched get their spelling marks before the text is drawn
    // again (nothing while checking as you type is off).
    if (Lettrix::CRoot* root = applied > 0 ? GetTextRoot() : nullptr) {
        const Lettrix::StoryRootLock lock(*root);
        root->FastUpdate();
    }
    textSelectionChanged();
    return applied > 0;
}

bool CTextMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    Lettrix::CSelection* current = GetTextSelection();
    CVantilDoc* document = GetDocument();
    if (!current || !document || IsDragging())
        return CSelectMt::OnKeyDown(key, repeat, flags);
    // The corrector sees the key before anything else and may consume it, in which case no command
    // is made. The selection is handed over each time, because the edited text may have changed
    // since the last key.
    AutoCorrector* corrector = document->GetAutoCorrector();
    if (corrector) {
        corrector->SetSelection(current);
        if (corrector->PreOnKeyDown(int(key), int(repeat), int(flags))) {
            textSelectionChanged();
            return true;
        }
    }
    // When there is no line in that direction the key falls through to the key controller.
    if ((key == VK_UP || key == VK_DOWN) && moveCaretVertically(key))
        return true;
    CPtr<Lettrix::CCmd> command;
    {
        // The lock covers only the making of the command; it is applied after the lock is
        // released.
        const Lettrix::StoryRootLock lock(*GetTextRoot());
        command = textMtKeyController().OnKeyDown(*current, key, int(repeat), flags);
    }
    // Moving and selecting still work in a locked text, since only commands that edit are refused.
    if (!command || (command->IsEdit() && hasLockedSelection())) {
        // The arrows move the caret, never the object being edited.
        if (textMtIsArrowKey(key))
            return true;
        return CSelectMt::OnKeyDown(key, repeat, flags);
    }
    ApplyTextCommand(command);
    return true;
}

// Finds the neighbouring line by position: it keeps the caret's x and tests a point just past the
// current line. With a line from 100 to 114, Up tests y = 99 and Down tests y = 115. Returns false
// when the caret has no place in the layout or nothing is hit there.
bool CTextMt::moveCaretVertically(UINT key)
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    CTextAtt* text = GetEditableSelectedText();
    if (!root || !current || !text || !text->IsSelectionCurrent())
        return false;
    {
        const Lettrix::StoryRootLock lock(*root);
        Lettrix::CLayout& layout = text->GetLayout();
        const Lettrix::CLayPos caret(&layout, current->GetCaret().GetIndex());
        const std::optional<Lettrix::CLayout::GlyphPos> at = caret.GetPos();
        const Lettrix::CLinePart* line = caret.GetLinePart();
        if (!at || !line)
            return false;
        // A point just beyond the line, straight above or below the caret.
        const double y = key == VK_UP ? line->GetTop() - 1.0 : line->GetBottom() + 1.0;
        const std::optional<Lettrix::CHitResult> hit = layout.HitTest(Lettrix::CLayPoint{at->point.x, y});
        if (!hit)
            return false;
        // The hit gives an index in the layout, which has to become a story position before the
        // selection can use it. With Shift the anchor stays, so the range grows or shrinks from
        // its other end.
        const Lettrix::CLogPos target = current->GetStory()->gpos(hit->index);
        if (IsShiftDown())
            current->SetRange(current->GetAnchor(), target);
        else
            current->SetCaret(target);
    }
    textSelectionChanged();
    return true;
}

bool CTextMt::OnSysKeyDown(UINT key, UINT, UINT)
{
    // The hit test is repeated because Alt can change the hit mode while the mouse stands still. A
    // last position of (-1, -1) stands for no mouse position and is skipped.
    if (key == VK_MENU && !IsDragging() && m_lastMouse != CPoint(-1, -1)) {
        int feedback = MouseFeedback::None;
        HitTest(IsControlDown() ? MK_CONTROL : 0, ClientToTile(m_lastMouse), feedback);
        UpdateFeedback(feedback);
    }
    // The key goes on to the window: Alt still opens the menus.
    return false;
}

bool CTextMt::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // In edit mode the arrows moved the caret: no nudge of the object is to be ended.
    if (IsInEditMode() && textMtIsArrowKey(key))
        return true;
    return CSelectMt::OnKeyUp(key, repeat, flags);
}

bool CTextMt::OnChar(UINT ch, UINT repeat, UINT flags)
{
    Lettrix::CSelection* current = GetTextSelection();
    CVantilDoc* document = GetDocument();
    // With no text being edited, the character is offered to a new text in the selected shape.
    if (!current && document)
        return typeIntoNewShapeText(ch, repeat, flags);
    if (!current || !document)
        return false;
    for (const UINT swallowed : kTextMtSwallowedChars) {
        if (ch == swallowed)
            return true;
    }
    CPtr<Lettrix::CCmd> command;
    {
        const Lettrix::StoryRootLock lock(*GetTextRoot());
        // The command is made before the corrector is asked, so that a character that types
        // nothing, or one meant for a locked text, goes to the base without correction.
        command = textMtKeyController().OnChar(*current, char32_t(ch), int(repeat), flags);
    }
    if (!command || (command->IsEdit() && hasLockedSelection()))
        return CSelectMt::OnChar(ch, repeat, flags);
    AutoCorrector* corrector = document->GetAutoCorrector();
    if (corrector) {
        corrector->SetSelection(current);
        // When the corrector claims the character, it handles it through its own OnChar and the
        // command made above is dropped.
        if (corrector->PreOnChar(char32_t(ch), int(repeat), int(flags), 0)) {
            corrector->OnChar(char32_t(ch), int(repeat), int(flags), 0);
            textSelectionChanged();
            return true;
        }
    }
    ApplyTextCommand(command);
    // Hides the handles so that they do not cover the text during typing; the next real mouse
    // movement shows them again.
    SetShowHandles(false);
    // The selection is fetched again, because applying the command may have changed which one is
    // current. The corrector's second turn works on the text with the new character in it.
    if (corrector && GetTextSelection()) {
        corrector->SetSelection(GetTextSelection());
        corrector->OnChar(char32_t(ch), int(repeat), int(flags), 0);
        textSelectionChanged();
    }
    return true;
}

// ---- Edit commands ----

void CTextMt::OnEditClear()
{
    // ApplyTextCommand does not look at locks, so the handlers that edit check for themselves.
    if (hasLockedSelection())
        return;
    ApplyTextCommand(MakePtr<Lettrix::CCmdDeleteText>(1));
}

void CTextMt::OnEditCut()
{
    if (hasLockedSelection())
        return;
    Lettrix::CSelection* current = GetTextSelection();
    if (!current || current->empty())
        return;
    if (const CTextAtt* text = CVantilDataSource::FindEditedText(GetSelection())) {
        // The clipboard takes ownership of the data, hence the release. It is filled before the
        // deletion, while the selected text still exists.
        if (std::unique_ptr<QMimeData> data = CVantilDataSource::RenderTextFormats(*text))
            QGuiApplication::clipboard()->setMimeData(data.release());
    }
    ApplyTextCommand(MakePtr<Lettrix::CCmdDeleteText>(1));
}

void CTextMt::OnSelectAll()
{
    ApplyTextCommand(MakePtr<Lettrix::CCmdSelectAll>());
}

void CTextMt::OnUpdateEditClear(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsInEditMode() && !hasLockedSelection() ? TRUE : FALSE);
}

void CTextMt::OnUpdateSelectAll(CCmdUI* cmdUI)
{
    const Lettrix::CSelection* current = GetTextSelection();
    cmdUI->Enable(current ? TRUE : FALSE);
    // The menu entry carries a check mark while the whole text is selected.
    cmdUI->SetCheck(current && current->IsSelectAll() ? 1 : 0);
}

// ---- Feedback ----

void CTextMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    CRect rect;
    int spread = 0;
    // While a new text is dragged out, only its outline is drawn; handles and highlight are left
    // out. The rectangle is in spread coordinates, so the session maps it to the tile.
    if (GetCreationRect(rect, spread)) {
        OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(spread, true));
        RenderCreationOutline(*context, rect);
        return;
    }
    if (m_showHandles)
        CSelectMt::RenderToolFeedback(context);
    renderTextHighlight(*context);
}

void CTextMt::RenderExtras(OrvexGDI::CAlphaBitmapRC* context)
{
    CSelectMt::RenderExtras(context);
    // Selected text stays highlighted between drags, whether the mouse or the keys selected it.
    if (context)
        renderTextHighlight(*context);
}

void CTextMt::renderTextHighlight(OrvexGDI::CAlphaBitmapRC& context)
{
    Lettrix::CRoot* root = GetTextRoot();
    CTextAtt* text = GetEditableSelectedText();
    if (!root || !text || !text->IsSelectionCurrent())
        return;
    // Held until the highlight is drawn, since the selection is passed on by reference and must
    // not change while it is walked.
    const Lettrix::StoryRootLock lock(*root);
    const Lettrix::CSelection* current = root->GetCurrentSelection();
    if (!current || current->empty() || !current->IsShown())
        return;
    RenderTextSelection(context, *text, *current);
}

void CTextMt::RenderTextSelection(OrvexGDI::CAlphaBitmapRC& context, CTextAtt& text, const Lettrix::CSelection& current)
{
    // The highlighter draws in column coordinates. This transform carries them through the spread
    // to the tile, so the highlight follows a rotated or skewed text.
    O2DLtGeneral toTile = text.GetTextTransform();
    toTile += GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true);
    OrvexGDI::CTransformSession place(context, toTile);
    // Without a pen the highlight is filled only, so neighbouring lines show no edges.
    OrvexGDI::CPenSession pen(context, CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(GetLayerHighlightColour(), BYTE(96)));
    OuiLettrix::CTextSelectionHighlighter highlighter(context);
    highlighter.VisitSelection(current);
}

void CTextMt::RenderCreationOutline(OrvexGDI::CAlphaBitmapRC& context, const CRect& spreadRect) const
{
    OrvexGDI::CBrushSession brush(context, CGDIBrush::GetNull());
    // The pen is one screen pixel wide but at least one unit, in case the conversion of a pixel
    // rounds down to zero.
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255),
                                                        double(std::max(1, PixelsToTile(1)))));
    context.Rectangle(spreadRect);
}

CRect CTextMt::GetFeedbackBounds() const
{
    CRect rect;
    int spread = 0;
    if (!GetCreationRect(rect, spread))
        return CSelectMt::GetFeedbackBounds();
    // The order matters: a flipped transform can swap the edges, and inflating a rectangle before
    // it is normalized would shrink it. The four extra pixels take in the width of the pen, so no
    // trace of the outline is left behind.
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(rect);
    rect.NormalizeRect();
    const int grow = PixelsToTile(4);
    rect.InflateRect(grow, grow);
    return rect;
}

bool CTextMt::GetDragGeometry(SelectionFeedback& out) const
{
    CRect rect;
    int spread = 0;
    if (GetHitMode() != kHitCreating || !GetCreationRect(rect, spread))
        return CSelectMt::GetDragGeometry(out);
    CRect tile;
    GetDragRectTile(tile);
    // While the drag is still too small to count, the read-out shows the size given for a click. A
    // press at (1000, 2000) with an artistic text tool reads as a rectangle up to (217000, 74000);
    // a frame tool shows zero size, since its click makes nothing.
    if (IsTooSmallOnScreen(tile)) {
        const CSize clickSize = CreatesArtText() ? CSize(kTextMtClickReadOutWidth, kTextMtClickReadOutHeight) : CSize();
        rect = CRect(rect.TopLeft(), clickSize);
    }
    out.Set(spread, rect, O2DLtGeneral());
    return true;
}

bool CTextMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    // The modes before and during the drag share a cursor, so it does not flicker at the press.
    case kHitCreate:
    case kHitCreating:
        out = LoadCursor(CreatesArtText() ? kTextMtArtCursor : kTextMtFrameCursor);
        return true;
    case kHitInText:
    case kHitSelectingText:
        out = LoadCursor(kTextMtInTextCursor);
        return true;
    case kHitOtherText:
        out = LoadCursor(kTextMtOtherTextCursor);
        return true;
    case kHitOnPath:
        out = LoadCursor(kTextMtOnPathCursor);
        return true;
    default:
        return CSelectMt::GetCursor(out);
    }
}

bool CTextMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kHitCreate:
        // A lone path or shape that could carry text is offered for it before anything is dragged out (the
        // base's test: the path text tool's own asks about the text it edits).
        if (CTextMt::CanCreateTextOnPath())
            out = OCVersionString(kTextMtPathOfferStatus);
        else
            out = textMtWithKind(IsInEditMode() ? kTextMtTypeStatus : kTextMtCreateStatus, GetObjectKindName());
        return true;
    case kHitCreating:
        out = textMtWithKind(kTextMtDragStatus, GetObjectKindName());
        return true;
    case kHitOnPath:
        out = OCVersionString(kTextMtOnPathStatus);
        return true;
    case kHitInText:
    case kHitSelectingText: {
        // Inside the edited text the status names what is selected, as the select tool does.
        CSelection* selection = GetSelection();
        const QString description = selection ? selection->GetDescription() : QString();
        out = OCVersionString(kTextMtSelectTextStatus);
        // An object described as "X" gives "X. |Click| or |drag| to select text."; without a
        // description the hint stands alone.
        if (!description.isEmpty())
            out.prepend(description + QStringLiteral(". "));
        return true;
    }
    case kHitOtherText:
        out = OCVersionString(kTextMtSelectTextStatus);
        return true;
    default:
        return CSelectMt::GetStatusText(out, frame);
    }
}

void CTextMt::BuildContextBar()
{
    static constexpr int kTextBar[] = {2537, 0,    1576, 1577, 0,    32901, 32902, 179,  0,    1620,
                                       2133, 0,    30000, 0,   1580, 1581,  1582,  1583, 0,    2534,
                                       2533, 2535, 2536, 0,    2588, 2589,  2590};
    // Entries are added in the order of the array, and the zeros are passed on like the rest. Only
    // 2537 gets a second argument other than 0.
    for (const int command : kTextBar)
        AddContextBarControl(command, command == 2537 ? 2 : 0);
    if (CVantilView* view = GetView()) {
        const CSelection* selection = GetSelection();
        // A missing selection counts as an empty one when the help topic is chosen.
        view->SetHowToTopic(GetHelpTopic(!selection || selection->IsEmpty()));
    }
}

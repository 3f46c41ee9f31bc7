#pragma once
// CTextMt: the base of the tools that put text on the page. It is the select tool with text on top: a click or
// drag on the page makes a new text object (of the kind the subclass makes), a click into a text puts the caret
// there and a drag selects, keys and typed characters edit the text being edited, each edit one undo step.
// Which story is edited is the document's text root's current selection: the tool is in edit mode exactly
// while there is one. The view's caret shows where typing goes; the tool draws the highlight of selected text
// and the outline of a text being dragged out.
#include "tools/SelectMt.h"

#include "platform/kernel/Ptr.h"
#include "platform/textengine_ui/StoryDropTarget.h"

#include <QLineF>
#include <QString>

#include <memory>
#include <optional>

class CBaseDo;
class CCmdUI;
class CTextAtt;
struct InsertSymbol;
namespace Lettrix {
class CCmd;
class CLayPos;
class CRoot;
class CSelection;
}
namespace OuiLettrix {
class CControllerMouse;
}

class CTextMt : public CSelectMt, public OuiLettrix::CStoryDropTargetOwner {
public:
    // Hit modes of the text tools.
    enum TextHitMode : int {
        kHitCreate = HitMode::ToolArea,         // a click or drag makes a new text
        kHitCreating = HitMode::ToolAreaDrag,   // a new text being dragged out
        kHitInText = HitMode::Tool,             // inside the text being edited: place the caret, select
        kHitOtherText = HitMode::Tool + 1,      // over another text: a click edits it there
        kHitOnPath = HitMode::Tool + 2,         // over the selected path or shape outline: text runs along it
        kHitSelectingText = HitMode::Tool + 3,  // a drag selecting text
    };
    // Commands the tool sends or answers.
    static constexpr UINT kCmdBackToSelectTool = 32876;
    static constexpr UINT kCmdFirstSuggestion = 2498;   // the spelling menu's suggestions, ten of them
    static constexpr UINT kCmdIgnoreWord = 2508;
    static constexpr UINT kCmdIgnoreAll = 2509;
    static constexpr UINT kCmdAddWord = 2510;
    static constexpr UINT kCmdInsertSymbol = 33160;

    explicit CTextMt(QString className);
    ~CTextMt() override;

    QString GetToolClassName() const override { return m_className; }
    bool IsSelectTool() const override { return false; }
    bool HandlesTextInput() const override { return true; }
    bool ShowsHoverHighlight() const override { return false; }
    bool HitTestsGuides() const override { return false; }
    bool DrawsDragRect() const override;
    bool ShowsRotationCentre() const override { return false; }
    // A text tool stays whatever is selected: it edits the text of the one selected text object.
    bool AdaptToSelection() override { return true; }
    bool AcceptsSelection(const CSelection*) const override { return true; }

    // ---- What each tool makes ----
    virtual bool CreatesArtText() const = 0;
    // A new text for a rectangle in spread coordinates (a point when it was a click: click set), not yet on the
    // page; null when nothing is made.
    virtual CPtr<CBaseDo> CreateObject(const CRect& spreadRect, UINT flags, bool click) = 0;
    // The kind's name for "Create %s" and the status line.
    virtual QString GetObjectKindName() const = 0;
    // Run when a creation drag starts: what the outline of the new text and its sizing need.
    virtual void PrepareCreationOutline() {}

    // ---- Edit mode ----
    Lettrix::CRoot* GetTextRoot() const;
    // The root's current selection (the text being edited); null out of edit mode.
    Lettrix::CSelection* GetTextSelection() const;
    bool IsInEditMode() const { return GetTextSelection() != nullptr; }
    // Makes text's story the edited one (its current selection is kept when it is already current); null
    // leaves edit mode.
    void BeginTextEdit(CTextAtt* text);
    // Leaves edit mode; a single selected artistic text left empty is removed (one undo step without text).
    void EndTextEdit();
    // Edits the text of the single selected object when it can be edited in place, else leaves edit mode.
    void EditSelectedText();
    // The text of the single selected object when it can be edited in place; null otherwise.
    CTextAtt* GetEditableSelectedText() const;
    // Puts the caret at a tile point of the edited text and shows it.
    void PlaceCaretAt(const CPoint& tile);
    // The caret's line in client pixels; none out of edit mode, with text selected or when not composed. While
    // text is dragged over the edited text the caret shows where it would drop instead, selection or not.
    std::optional<QLineF> GetCaretLine() const;
    // The story index the text dragged over the edited text would drop at; none when no drag is over it.
    std::optional<int> GetDropCaret() const { return m_dropCaret; }
    // The transform that takes the edited text's column space about a caret position to client pixels.
    virtual O2DLtGeneral GetCaretToClientTransform(const CTextAtt& text, const Lettrix::CLayPos& position) const;
    // The transform from the edited text's column space to client pixels.
    O2DLtGeneral GetColumnToClientTransform(const CTextAtt& text) const;
    bool GetShowHandles() const { return m_showHandles; }
    void SetShowHandles(bool show);
    // Set when the tool is made current by a double click: activation then leaves the caret as it is.
    void SetKeepCaretMode(bool keep) { m_keepCaretMode = keep; }
    bool GetKeepCaretMode() const { return m_keepCaretMode; }

    // ---- Events ----
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate(void* sender, int hint, void* object) override;
    void OnViewActivated(bool active) override;
    void OnViewChanged() override;
    void OnCancelMode() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnDragStart() override;
    void OnDragFinished(UINT flags) override;
    void ResetDragState() override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void DoubleClickAction(const CPoint& point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    bool OnChar(UINT ch, UINT repeat, UINT flags) override;
    // Alt held back or let go over a path switches putting text along it off and on without a mouse move.
    bool OnSysKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnSysKeyUp(UINT key, UINT repeat, UINT flags) override { return OnSysKeyDown(key, repeat, flags); }
    // While a text tool is current, letter keys type: the text context's shortcuts need Ctrl or Alt.
    int GetShortcutContext() const override { return 1; }
    // A text tool never changes the tool on a plain letter: the letter is typed.
    bool HandleToolShortcut(UINT, UINT, UINT) override { return false; }

    // ---- Text along a path ----
    // Whether a click on the selected path or shape outline may put text along it (Alt holds it back).
    virtual bool CanCreateTextOnPath() const;
    // Whether a tile point lies on the outline of the one selected path or quick shape.
    bool IsPointOnSelectedPath(const CPoint& tile) const;
    // Runs new text along the selected path from the point nearest the press (tile), sized as a new artistic
    // text for the spread rectangle, and hands over to the path text tool.
    virtual void CreateTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click);

    // ---- Edit commands on the edited text ----
    // Applies a text command to the edited story as one undo step when it edits; false when nothing took it.
    bool ApplyTextCommand(const CPtr<Lettrix::CCmd>& command);
    void OnEditClear();
    void OnEditCut();
    void OnSelectAll();
    void OnUpdateEditClear(CCmdUI* cmdUI);
    void OnUpdateSelectAll(CCmdUI* cmdUI);

    // ---- Drag and drop of text ----
    // Drags the selected text out as one undo step "Drag Text": a move takes it from its story once dropped.
    // False when there is no text selected or no drag could run.
    bool StartTextDrag();
    int OnToolDragOver(const QMimeData& data, UINT keyState, const CPoint& point) override;
    void OnToolDragLeave() override;
    bool OnToolDrop(const QMimeData& data, int effect, const CPoint& point) override;
    O2DLtGeneral GetLtColumnToDevice(const Lettrix::CColumn& column) const override;
    Lettrix::CColumn* GetDropTargetColumn(const CPoint& point) const override;
    // Text dropped at a client point of the edited text: pasted there and selected. Nothing (0) onto the
    // selected text itself or just after it, nor into a locked object.
    int DoDrop(const QMimeData& data, int effect, const CPoint& point) override;
    void OnLButtonUp(UINT flags, const CPoint& point) override;

    // ---- Spelling (the right-click menu on a misspelt word) ----
    // The spelling menu for the word under the right-click, the caret put there unless it lies in the selected
    // text; null (the default menu) outside the edited text or on a word spelt right.
    CMenu* GetToolMenu() override;
    void OnSpellingSuggestion(UINT id);
    void OnIgnoreWord();
    void OnIgnoreAll();
    void OnAddWord();

    // ---- Insert Symbol ----
    // Opens Insert Symbol; the chosen symbol, in its own face, replaces the selection as one undo step.
    void OnInsertSymbol();
    void OnUpdateInsertSymbol(CCmdUI* cmdUI);
    // Puts the symbol in place of the edited text's selection as one undo step "Insert Symbol"; false when
    // there is no edited text or nothing to insert.
    bool InsertSymbolText(const InsertSymbol& symbol);

    // ---- Feedback ----
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // During a creation drag the read-out shows the dragged rectangle; while it is still too small to be more
    // than a click, the size a click makes (3 x 1 inches for artistic text, none for a frame).
    bool GetDragGeometry(SelectionFeedback& out) const override;
    void BuildContextBar() override;
    // The rectangle a running creation drag covers (spread coordinates of its spread); false outside one.
    bool GetCreationRect(CRect& rect, int& spread) const;

protected:
    void RenderExtras(OrvexGDI::CAlphaBitmapRC* context) override;
    // The outline drawn into the creation rectangle: the frame by default.
    virtual void RenderCreationOutline(OrvexGDI::CAlphaBitmapRC& context, const CRect& spreadRect) const;
    // The help topic of the context bar: for an empty selection and for a selection.
    virtual int GetHelpTopic(bool empty) const = 0;
    // Whether a tile point lies inside the text being edited (where the mouse places the caret and selects).
    virtual bool isPointInEditedText(const CPoint& tile) const;
    // The highlight of the edited text's selection (the root is locked).
    virtual void RenderTextSelection(OrvexGDI::CAlphaBitmapRC& context, CTextAtt& text,
                                     const Lettrix::CSelection& current);
    bool hasLockedSelection() const;
    // The caret restarts and the highlight is drawn again after the text selection changed.
    void textSelectionChanged();
    // Shows the view's caret where this tool's edited text has it, or hides it.
    void installCaret(bool show);

    DECLARE_MESSAGE_MAP()

private:
    class CreateDrag;
    class SelectTextDrag;

    int hitTestText(UINT flags, const CPoint& tile) const;
    std::optional<O2DLtGeneral> tileToColumnTransform(const CTextAtt& text) const;
    // The glyph index under a tile point of the edited text; none outside it.
    std::optional<int> textIndexAt(const CPoint& tile) const;
    void syncMouseController();
    void renderTextHighlight(OrvexGDI::CAlphaBitmapRC& context);
    bool moveCaretVertically(UINT key);
    // Puts a new text on the page as one undo step "Create ..." and edits it.
    void insertCreated(const CPtr<CBaseDo>& object, int spread);
    // The first artistic text under the tile point becomes the only selected object (none found: the selection
    // is cleared); whether one was found.
    bool selectArtTextAt(const CPoint& tile);
    // A press inside the selected text: a drag of the text waits for the mouse to move (true), a release
    // first puts the caret there.
    bool beginTextDragPress(UINT flags, const CPoint& tile);
    // A move with the press held: far enough from it, the drag of the text starts.
    void continueTextDragPress(UINT flags, const CPoint& client);
    bool dropPositionAllowed(int index) const;
    void setDropCaret(std::optional<int> index);
    // Out of edit mode, a character typed with one shape selected that has no text gives it text with the
    // defaults of its kind and types into it, as one undo step; false when the character does not go there.
    bool typeIntoNewShapeText(UINT ch, UINT repeat, UINT flags);

    QString m_className;
    std::unique_ptr<OuiLettrix::CControllerMouse> m_mouse;
    std::unique_ptr<OuiLettrix::CStoryDropTarget> m_dropTarget;
    std::optional<CPoint> m_textDragPress;   // client point of a press that may drag the selected text
    std::optional<int> m_dropCaret;           // where the text dragged over the edited text would drop
    bool m_showHandles = true;
    bool m_keepCaretMode = false;
    bool m_createOnPath = false;
    CPoint m_lastMouse = CPoint(-1, -1);
};

// The text tool of a view's current tool, or null when that is no text tool.
CTextMt* AsTextMt(IViewMouseTool* tool);

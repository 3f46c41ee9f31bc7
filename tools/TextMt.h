#pragma once
// CTextMt: the base of the tools that put text on the page. It is the select tool with text on top: a click or
// drag on the page makes a new text object (of the kind the subclass makes), a click into a text puts the caret
// there and a drag selects, keys and typed characters edit the text being edited, each edit one undo step.
// Which story is edited is the document's text root's current selection: the tool is in edit mode exactly
// while there is one. The view's caret shows where typing goes; the tool draws the highlight of selected text
// and the outline of a text being dragged out.
#include "tools/SelectMt.h"

#include "platform/kernel/Ptr.h"

#include <QLineF>
#include <QString>

#include <memory>
#include <optional>

class CBaseDo;
class CCmdUI;
class CTextAtt;
namespace Lettrix {
class CCmd;
class CRoot;
class CSelection;
}
namespace OuiLettrix {
class CControllerMouse;
}

class CTextMt : public CSelectMt {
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
    // The caret's line in client pixels; none out of edit mode, with text selected or when not composed.
    virtual std::optional<QLineF> GetCaretLine() const;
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

    // ---- Feedback ----
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    void BuildContextBar() override;
    // The rectangle a running creation drag covers (spread coordinates of its spread); false outside one.
    bool GetCreationRect(CRect& rect, int& spread) const;

protected:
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
    void syncMouseController();
    bool moveCaretVertically(UINT key);
    // Puts a new text on the page as one undo step "Create ..." and edits it.
    void insertCreated(const CPtr<CBaseDo>& object, int spread);

    QString m_className;
    std::unique_ptr<OuiLettrix::CControllerMouse> m_mouse;
    bool m_showHandles = true;
    bool m_keepCaretMode = false;
    bool m_createOnPath = false;
    CPoint m_lastMouse = CPoint(-1, -1);
};

// The text tool of a view's current tool, or null when that is no text tool.
CTextMt* AsTextMt(IViewMouseTool* tool);

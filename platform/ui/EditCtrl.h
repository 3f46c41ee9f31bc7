#pragma once
// CEditCtrl: a scrolling window that edits one story in a layout of its own, without pages: the text wraps at
// the window's width, grows downwards and scrolls. Keys and the mouse move the caret and select; typing, cut,
// copy, paste and formatting are text commands kept on the control's own undo stack, never the document's.
// The story's root lock is held around every call on the story. A renderer (the program's) draws the text; the
// control draws the caret over it. User-interface thread only.
#include "platform/kernel/Ptr.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/AttsRange.h"
#include "platform/textengine/Kinds.h"
#include "platform/win/WinTypes.h"

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Lettrix {
class CCmd;
class CColumn;
class CControllerKey;
class CFieldExpander;
class CGlyphAttsDelta;
class CLayout;
class CSelection;
class CStory;
}

namespace OuiLettrix {

class CControllerMouse;
class CEditCtrlRenderer;

class CEditCtrl : public QAbstractScrollArea {
public:
    // The notification code the parent gets when the selection or the attributes under it change.
    static constexpr UINT kNotifyChanged = 0x400;
    // Blank pixels around the text.
    static constexpr int kMargin = 4;

    // Adds a layout with one column to story (the control's for as long as it lives) and selects its start.
    explicit CEditCtrl(const CPtr<Lettrix::CStory>& story, QWidget* parent = nullptr);
    ~CEditCtrl() override;
    CEditCtrl(const CEditCtrl&) = delete;
    CEditCtrl& operator=(const CEditCtrl&) = delete;

    // ---- Parts ----
    // The renderer is not owned; null draws nothing but the background.
    void SetRenderer(CEditCtrlRenderer* renderer);
    Lettrix::CStory* GetStory() const { return m_story.get(); }
    Lettrix::CLayout* GetLayout() const { return m_layout.get(); }
    Lettrix::CColumn* GetColumn() const { return m_column.get(); }
    Lettrix::CSelection& GetSelection() const { return *m_selection; }
    // Layout space to client pixels, with the zoom and the scroll position.
    O2DLtGeneral GetTransform() const;
    // What the layout composes in place of the story's glyphs (null: the story as it stands).
    void SetFieldExpander(std::unique_ptr<Lettrix::CFieldExpander> expander);

    // ---- View ----
    // Percent, clamped to 10..800.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    // The window became active or inactive: the caret shows only while it is.
    void OnActivate(bool active);
    // Scrolls so that the caret is in view.
    void ScrollToCaret();

    // ---- Formatting ----
    // The attributes over the selection (at the caret: the typing attributes).
    Lettrix::CGlyphAttsRange GetGlyphAttsRange() const;
    // Applies delta to the selection as one undo step (a caret: its typing attributes).
    void ApplyDelta(const Lettrix::CGlyphAttsDelta& delta);
    // mode 0 off, 1 on, 2 toggles against the selection's first glyph.
    void ApplyGlyphBool(Lettrix::GlyphBool kind, int mode);

    // ---- Editing ----
    bool CanCut() const;
    bool CanPaste() const;
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    // The edit commands by their ids (cut, copy, paste, undo, redo); false for any other id.
    bool OnEditCommand(UINT id);

    // ---- The control's own undo stack ----
    // Commands applied between Open and Close are one step; groups nest.
    void CmdStackOpen(const QString& description);
    void CmdStackClose();
    // Does command on the selection; a change becomes (part of) an undo step. False when nothing changed.
    bool ApplyCmd(const CPtr<Lettrix::CCmd>& command);

    // ---- Parent ----
    // Told with kNotifyChanged after the selection or the text changed.
    void SetNotify(std::function<void(UINT code)> notify) { m_notify = std::move(notify); }
    // Asked for a context menu at a global point.
    void SetContextMenuHandler(std::function<void(const QPoint& global)> handler) { m_contextMenu = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Step {
        QString description;
        std::vector<CPtr<Lettrix::CCmd>> commands;
    };

    double scale() const;
    void relayout();
    void updateScrollBars();
    void changed(bool textChanged);
    bool moveVertically(bool up, bool extend);
    void typeText(const QString& text);
    void syncMouse();

    CPtr<Lettrix::CStory> m_story;
    CPtr<Lettrix::CLayout> m_layout;
    CPtr<Lettrix::CColumn> m_column;
    CPtr<Lettrix::CSelection> m_selection;
    CPtr<Lettrix::CControllerKey> m_keys;
    std::unique_ptr<CControllerMouse> m_mouse;
    CEditCtrlRenderer* m_renderer = nullptr;
    int m_zoom = 100;
    bool m_active = true;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    int m_openGroups = 0;
    bool m_openHasStep = false;
    QString m_openDescription;
    std::function<void(UINT)> m_notify;
    std::function<void(const QPoint&)> m_contextMenu;
};

} // namespace OuiLettrix

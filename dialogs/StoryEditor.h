#pragma once
// CStoryEditor: "Edit Text", a resizable window in which the user edits the text of one text object without
// page layout: the text wraps at the window's width under a toolbar of face, size, bold, italic, Show
// Formatting, cut, copy, paste, zoom, OK and Cancel. The window edits a copy of the object's story; the
// document is not touched. After IDOK the caller takes the edited copy (GetStory) and puts it into the object
// as one undo step. With formatting hidden every glyph shows in one face and size (kept in the user's
// settings), while the story keeps its own attributes. The window's place, the formatting switch, the zoom,
// face and size are kept from one opening to the next.
#include "dialogs/StoryEditorInfo.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <memory>

class CStoryEditorFontFaceCombo;
class CStoryEditorFontSizeCombo;
class CStoryEditorRenderer;
class CStoryEditorZoomCombo;
class CTextAtt;
class CVantilDoc;
class QAction;
class QMenu;
class QPoint;
class QTimer;
class QToolBar;
namespace Lettrix {
class CRoot;
class CSelection;
class CStory;
}
namespace OuiLettrix {
class CEditCtrl;
}

class CStoryEditor : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2546;
    static constexpr int kToolbar = 211;
    static constexpr int kEditCtrl = 246;
    static constexpr int kFontFace = 32952;
    static constexpr int kFontSize = 32951;
    static constexpr int kZoom = 33154;
    static constexpr UINT kBold = 32905;
    static constexpr UINT kItalic = 32906;
    static constexpr UINT kShowFormatting = 1575;
    static constexpr UINT kCut = 57635;
    static constexpr UINT kCopy = 57634;
    static constexpr UINT kPaste = 57637;
    static constexpr UINT kToolOK = 3346;
    // The smallest window.
    static constexpr int kMinWidth = 200;

    // The text of text is edited; zoom (percent) is the view's, which the window takes while it shows
    // formatting.
    CStoryEditor(CVantilDoc* document, CTextAtt* text, int zoom, QWidget* parent = nullptr);
    ~CStoryEditor() override;

    int DoModal() override;

    // Result: the edited copy of the story (valid after the window closed too).
    const CPtr<Lettrix::CStory>& GetStory() const { return m_story; }
    const CStoryEditorInfo& GetInfo() const { return m_info; }
    bool IsShowingFormatting() const { return m_info.showFormatting; }

    // Parts, while the window runs; null otherwise.
    OuiLettrix::CEditCtrl* GetEditCtrl() const;
    CStoryEditorFontFaceCombo* GetFontFaceBox() const;
    CStoryEditorFontSizeCombo* GetFontSizeBox() const;
    // The toolbar button of a command id (bold, italic, formatting, cut, copy, paste, OK, Cancel).
    QAction* GetAction(UINT id) const;
    // Bold and italic: checked, unchecked, or partly checked while the selected text mixes both.
    Qt::CheckState GetButtonState(UINT id) const;
    // The tooltip of a toolbar command or box id; empty for the edit area and unknown ids.
    static QString GetToolTip(UINT id);
    static bool ShowsToolTips();

    // Handlers, public so that tests act as the person would.
    void UpdateToolbar();
    void OnToggleFormatting();
    void OnFontChosen();
    void OnSizeChosen();
    void OnZoomChosen();
    void OnGlyphBool(UINT id);
    void OnToolOK() { OnOK(); }
    // The spelling menu for the misspelt word at the text's selection: up to ten suggestions (bold), then
    // Ignore, Ignore All and Add to Dictionary; null when the selection is on no misspelt word.
    std::unique_ptr<QMenu> BuildSpellingMenu();
    void OnSpellSuggestion(int index);
    void OnSpellIgnore();
    void OnSpellIgnoreAll();
    void OnSpellAdd();
    // The idle update: checks the spelling of the words changed since the last check, once for any number of
    // changes. The window runs it when its event queue has emptied after a change.
    void OnKickIdle();
    // Whether a change waits for its spelling check.
    bool IsSpellCheckPending() const { return m_spellPending; }
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    void createToolbar();
    void createEditCtrl();
    void checkSpelling();
    void requestSpellCheck();
    void placeWindow(bool loaded);
    void saveInfo();
    void detach();
    void restoreSelection();
    static QString toolText(UINT id);
    void installExpander();
    void showSpellingMenu(const QPoint& global);

    CVantilDoc* m_document;
    CTextAtt* m_text;
    Lettrix::CRoot* m_root = nullptr;
    CPtr<Lettrix::CStory> m_story;
    CPtr<Lettrix::CSelection> m_previousSelection;   // the root's current selection before the window's own
    CPtr<Lettrix::CSelection> m_hiddenSelection;     // the window's own, hidden from the page while it is open
    int m_initialZoom;
    CStoryEditorInfo m_info;
    std::unique_ptr<CStoryEditorRenderer> m_renderer;
    QPointer<QToolBar> m_toolbar;
    QPointer<CStoryEditorFontFaceCombo> m_face;
    QPointer<CStoryEditorFontSizeCombo> m_size;
    QPointer<CStoryEditorZoomCombo> m_zoom;
    QPointer<OuiLettrix::CEditCtrl> m_edit;
    QPointer<QTimer> m_idle;   // zero interval: fires once the event queue is empty
    bool m_attached = false;
    bool m_spellPending = false;
};

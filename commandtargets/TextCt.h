#pragma once
// CTextCt: the text command target of a view. It makes the selected text (or the text being edited) bold,
// italic, underlined, sub- or superscript, aligns, indents, lists, enlarges, shrinks and re-cases it, sets the
// vertical alignment and flow of text frames, takes indents and tab stops from the ruler, and serves the font-face and
// point-size combos of the text bar: while a combo's list is open the highlighted font or size shows on the text
// without undo, closing the list puts the old one back, and a choice is one undo step. With nothing selected
// fonts and sizes go to the defaults of new text instead.
#include "commandtargets/BaseCt.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/AttsRange.h"
#include "platform/textengine/Kinds.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class CCmdUI;
class CTextAttAtts;
namespace Lettrix {
class CGlyphAttsDelta;
class CSelection;
}

class CTextCt : public CBaseCt {
public:
    // Commands and controls.
    // Text as New Object: a shape's text becomes an artistic text of its own (curved text is taken off its
    // path instead).
    static constexpr UINT kDetachText = 1593;
    static constexpr UINT kBold = 32901;
    static constexpr UINT kItalic = 32902;
    static constexpr UINT kUnderline = 179;
    static constexpr UINT kSubscript = 1620;
    static constexpr UINT kSuperscript = 2133;
    static constexpr UINT kAlignLeft = 1580;
    static constexpr UINT kAlignJustify = 1583;
    static constexpr UINT kVerticalTop = 1587;
    static constexpr UINT kVerticalCentre = 1592;
    static constexpr UINT kVerticalBottom = 1588;
    static constexpr UINT kVerticalJustify = 1591;
    static constexpr UINT kDecreaseIndent = 2535;
    static constexpr UINT kIncreaseIndent = 2536;
    static constexpr UINT kRulerLeftIndent = 2552;
    static constexpr UINT kRulerRightIndent = 2553;
    static constexpr UINT kRulerFirstLineIndent = 2554;
    static constexpr UINT kRulerTabStops = 2555;
    static constexpr UINT kAutoFit = 2588;
    static constexpr UINT kOverflow = 2591;
    static constexpr UINT kEnlarge = 2589;
    static constexpr UINT kShrink = 2590;
    static constexpr UINT kBulleted = 2534;
    static constexpr UINT kNumbered = 2533;
    static constexpr UINT kLowerCase = 40021;
    static constexpr UINT kSentenceCase = 40022;
    static constexpr UINT kTitleCase = 40023;
    static constexpr UINT kToggleCase = 40024;
    static constexpr UINT kUpperCase = 40025;
    // Commands that open the Text Style dialog at a page.
    static constexpr UINT kCharacterDialog = 32904;
    static constexpr UINT kParagraphDialog = 32929;
    static constexpr UINT kTabsDialog = 2579;
    static constexpr UINT kListsDialog = 562;
    static constexpr UINT kDropCapDialog = 3008;
    // Opens the Spell Checker on the project.
    static constexpr UINT kCheckSpelling = 2480;
    // Text Flow: the frame settings of the one selected text.
    static constexpr UINT kTextFlow = 1602;
    // Edits the text of the one selected object in the Edit Text window.
    static constexpr UINT kEditText = 32949;
    static constexpr UINT kFontFace = 1576;
    // The font-feature flyout, its group entries and its items.
    static constexpr UINT kOpenTypeFlyout = 30000;
    static constexpr UINT kFirstOpenTypeGroup = 30001;
    static constexpr UINT kLastOpenTypeGroup = 30006;
    static constexpr UINT kFirstOpenTypeFeature = 30007;
    static constexpr UINT kLastOpenTypeFeature = 30044;
    // "Apply Style", the undo step of a feature.
    static constexpr UINT kApplyStyleText = 1619;
    static constexpr UINT kFontSize = 1577;
    // Attribute notification codes of fonts: apply to the selection, the cursor while dragging, a drop.
    static constexpr UINT kFontNotifyApply = 29;
    static constexpr UINT kFontNotifyDragCursor = 30;
    static constexpr UINT kFontNotifyDrop = 31;
    // Cursors of a font dragged over the view: onto text, onto anything else.
    static constexpr int kFontDropCursor = 422;
    static constexpr int kFontNoDropCursor = 434;
    // Enlarge and Shrink scale by this and its inverse.
    static constexpr double kEnlargeFactor = 1.02;

    CTextCt();
    ~CTextCt() override;

    // ---- What the text looks like now ----
    // Over the text being edited (its selection), else over the whole text of every selected object; none
    // without text.
    std::optional<Lettrix::CGlyphAttsRange> GetCurrentGlyphRange() const;
    std::optional<Lettrix::CParaAttsRange> GetCurrentParaRange() const;
    // 0 off or no text, 1 on everywhere, 2 mixed.
    int GetGlyphFlagState(Lettrix::GlyphBool kind) const;
    // 1 when the script position is value everywhere, 0 when it is another one, 2 when mixed or no text.
    int GetScriptState(int value) const;
    // 1 when the paragraph integer is value everywhere, 0 otherwise or without text, 2 when mixed.
    int GetParaIntState(Lettrix::ParaInt kind, int value) const;
    // The list type (ParaList::Type) of the current paragraphs; -1 when mixed or without text.
    int GetListType() const;

    // ---- Acting ----
    void SetParagraphAlignment(int alignment);
    // Vertical alignment of every selected text as one step "Text Formatting".
    void SetVerticalAlignment(int alignment);
    // The fields of settings that mask names into every selected text as one step "Text Formatting".
    void ApplyTextFrameSettings(const CTextAttAtts& settings, std::uint32_t mask);
    // Shows the Text Flow dialog of the one selected object with text; its settings after OK, as one step.
    void ShowTextFlowDialog();
    // Bullets (1) or numbers (2) on the current paragraphs, or off when they already have that list.
    void ToggleList(int type);
    void ChangeCase(int type);
    // Opens the Text Style dialog at page (its template id) on the selected text; after OK its edits are one
    // undo step, "Text Formatting" (or "Paragraph Formatting" when no character changed).
    void OpenTextStyleDialog(UINT page);
    // A font or size (text units) on the selected text (undoable unless preview), or the defaults of new text
    // with nothing selected.
    void ApplyFontFace(const QString& face, bool preview);
    void ApplyFontSize(int size, bool preview);
    // Remembers the font (size) of the selected text, or of the defaults with nothing selected, when a combo's
    // list opens; RestorePendingFont puts it back without undo when the list closes.
    void CapturePendingFont();
    void CapturePendingSize();
    void RestorePendingFont();
    // Toggles the font feature of a feature item (30007..30044) on the current text as one step "Apply Style".
    void ApplyOpenTypeFeature(UINT id);
    // The item the flyout's main part runs: the feature item last chosen (0 before any).
    UINT GetOpenTypeFlyoutCommand() const { return m_openTypeFlyoutCommand; }
    // Opens the Edit Text window on the one selected object (giving a shape that may hold text an empty text
    // first); after OK the edited text replaces the object's as one undo step "Edit Text", and text left empty
    // is taken away. Nothing without exactly one object that has or may receive text.
    void EditText();
    bool CanEditText() const;
    // The glyph delta of a face: its name and the character set, clip precision and pitch of its LOGFONT.
    static CPtr<Lettrix::CGlyphAttsDelta> MakeFontDelta(const QString& face);

protected:
    void OnDetachText();
    void OnUpdateDetachText(CCmdUI* cmdUI);
    void OnGlyphFlag(UINT id);
    void OnUpdateGlyphFlag(CCmdUI* cmdUI);
    void OnScript(UINT id);
    void OnUpdateScript(CCmdUI* cmdUI);
    void OnAlignment(UINT id);
    void OnUpdateAlignment(CCmdUI* cmdUI);
    void OnVerticalAlignment(UINT id);
    void OnUpdateVerticalAlignment(CCmdUI* cmdUI);
    void OnIndent(UINT id);
    void OnScale(UINT id);
    void OnAutoFit(UINT id);
    void OnUpdateAutoFit(CCmdUI* cmdUI);
    void OnList(UINT id);
    void OnUpdateList(CCmdUI* cmdUI);
    void OnChangeCase(UINT id);
    void OnUpdateChangeCase(CCmdUI* cmdUI);
    void OnRuler(UINT id);
    void OnTextStyleDialog(UINT id);
    void OnUpdateHasText(CCmdUI* cmdUI);
    void OnCheckSpelling();
    void OnTextFlow() { ShowTextFlowDialog(); }
    void OnUpdateTextFlow(CCmdUI* cmdUI);
    void OnEditText() { EditText(); }
    void OnUpdateEditText(CCmdUI* cmdUI);

    void OnUpdateFontFace(CCmdUI* cmdUI);
    void OnUpdateFontSize(CCmdUI* cmdUI);
    void OnFontDropDown(NMHDR* header, LRESULT* result);
    void OnFontHighlight(NMHDR* header, LRESULT* result);
    void OnFontCloseUp(NMHDR* header, LRESULT* result);
    void OnFontExecute(NMHDR* header, LRESULT* result);
    void OnSizeDropDown(NMHDR* header, LRESULT* result);
    void OnSizeHighlight(NMHDR* header, LRESULT* result);
    void OnSizeExecute(NMHDR* header, LRESULT* result);
    void OnFontApply(NMHDR* header, LRESULT* result);
    void OnFontDragCursor(NMHDR* header, LRESULT* result);
    void OnFontDrop(NMHDR* header, LRESULT* result);
    void OnOpenTypeFeature(UINT id);
    void OnUpdateOpenTypeFeature(CCmdUI* cmdUI);
    void OnOpenTypeFlyout();
    void OnUpdateOpenTypeFlyout(CCmdUI* cmdUI);
    void OnUpdateOpenTypeGroup(CCmdUI* cmdUI);
    void OnOpenTypeGroupPopup(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    bool hasText() const;
    bool hasTargets() const;
    void applyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, bool record, bool selectAll = false);
    void applyToDefaults(const Lettrix::CGlyphAttsDelta& delta);
    // The pending delta from the glyph attributes atts, for the font (face) or the size.
    static CPtr<Lettrix::CGlyphAttsDelta> pendingDeltaOf(const Lettrix::CGlyphAtts& atts, bool face);
    void capturePending(bool face);
    void giveViewFocus() const;

    // The attributes at the start of the current text; none without text.
    std::optional<Lettrix::CGlyphAttsFlat> currentGlyphAtts() const;

    CPtr<Lettrix::CGlyphAttsDelta> m_pendingFontDelta;
    UINT m_openTypeFlyoutCommand = 0;
    // With nothing selected the defaults' own attributes are remembered, one delta per kind of new text.
    std::array<CPtr<Lettrix::CGlyphAttsDelta>, 3> m_pendingDefaults;
};

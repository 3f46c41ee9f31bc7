/*
 * Runs the text commands of menus, toolbars, ruler, font combos, panes and dialogs against the
 * current selection. Handlers reached through the message map turn a command id into a value or an
 * attribute delta, and hand it to helpers that apply it to the stories of the selected objects.
 * The update handlers go the other way: they merge the attributes of those stories into one range
 * and show it as on, off or mixed. Font and size previews share the pending fields, which must be
 * captured before the first preview so that closing the list can put the old look back.
 */
#include "commandtargets/TextCt.h"

#include "commands/CmdDetachText.h"
#include "objects/FilledDo.h"
#include "render/ObjectKinds.h"

#include "commands/StoryCommands.h"
#include "controls/AttributeNotify.h"
#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "controls/XtpFontFaceComboBox.h"
#include "dialogs/SpellCheckerDlg.h"
#include "dialogs/StoryEditor.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/CommandRouting.h"
#include "document/CmdGroupScope.h"
#include "document/VantilCmdStack.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/TextAtts.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/StoryVisitors.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/Font.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/CmdApplyParaDelta.h"
#include "platform/textengine/CmdAutoFit.h"
#include "platform/textengine/CmdChangeCase.h"
#include "platform/textengine/CmdFormatLayout.h"
#include "platform/textengine/CmdIndentMore.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TabStops.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "text/TextAtt.h"
#include "text/TextListPresets.h"
#include "view/ContextMenu.h"
#include "view/ui/VantilView.h"
#include "text/FontFaceDelta.h"

#include <QApplication>

#include <vector>

namespace {

constexpr UINT kTextToolCommand = 32875;
constexpr unsigned kTextFormattingText = 1574;   // "Text Formatting"
constexpr unsigned kDialogTextFormattingText = 12177;   // "Text Formatting"
constexpr unsigned kDialogParagraphFormattingText = 12178;   // "Paragraph Formatting"
// The kinds of new text a font chosen with nothing selected goes to, in order.
constexpr std::array<int, 3> kFontDefaultKinds = {CObjectDefaults::kArtisticText, CObjectDefaults::kFrameText,
                                                  CObjectDefaults::kCurrent};

// The text attachments of the selection's objects (groups entered), in visiting order.
class CTextCtStoryCollector : public CStoryVisitor {
public:
    // Stores a plain pointer into the object being visited, so the collected list is for use at
    // once and does not keep the objects alive.
    void VisitStory(CTextAtt& text) override { texts.push_back(&text); }
    std::vector<CTextAtt*> texts;
};

std::vector<CTextAtt*> TextCtTextsOf(CSelection* selection)
{
    CTextCtStoryCollector collector;
    // With no selection the visitor never runs and the result is an empty vector, which is what
    // callers test for.
    if (selection)
        collector.VisitSelection(selection);
    return collector.texts;
}

// Walks the glyph and paragraph sets a command would act on in one story: the story's own selection while it
// is edited, else all of it.
void TextCtAddRanges(CTextAtt& text, std::optional<Lettrix::CGlyphAttsRange>* glyphs,
                     std::optional<Lettrix::CParaAttsRange>* paras)
{
    // The lock is held until the function returns, because the glyph and paragraph attributes read
    // below belong to this text.
    const auto guard = text.Lock();
    const CStoryTextSelection target(&text, false, false);
    const Lettrix::CSelection* sel = target.Get();
    if (!sel)
        return;
    const Lettrix::CStory* story = sel->GetStory();
    const int begin = sel->gbegin().GetIndex();
    // With a bare caret, end equals begin, so the glyph loop below runs zero times and the caret's
    // typing attributes stand in for it.
    const int end = sel->empty() ? begin : sel->gend().GetIndex();
    if (glyphs) {
        // The range is created on the first story and extended by later ones, so one range ends up
        // describing the whole selection. It can exist without having received any attributes,
        // which is why the callers also test GetReference.
        if (!*glyphs)
            glyphs->emplace();
        if (sel->empty()) {
            // At a caret these are the attributes the selection itself reports, so a toggle shows
            // what applies at the caret even though no glyph is selected.
            if (const CPtr<Lettrix::CGlyphAtts> typing = sel->GetGlyphAtts())
                (*glyphs)->Add(*typing);
        }
        const Lettrix::CGlyphAtts* last = nullptr;
        for (int i = begin; i < end; ++i) {
            const Lettrix::CGlyphAtts* atts = story->GetGlyph(i).GetAtts().get();
            // Neighbouring glyphs that share one attribute object are added once. A run of 500
            // glyphs with the same attributes costs one Add; a change of attributes and back
            // again, as in A, B, A, costs three.
            if (atts && atts != last)
                (*glyphs)->Add(*atts);
            last = atts;
        }
    }
    if (paras) {
        if (!*paras)
            paras->emplace();
        const int first = story->GetParagraphIndexAt(begin);
        // The end index is exclusive, so the last selected glyph is at end - 1. With paragraphs at
        // 0 to 4 and 5 to 9, a selection from 0 to 5 covers just the first paragraph; using end
        // itself would pull in the second, of which nothing is selected. A caret uses its own
        // index.
        const int lastPara = story->GetParagraphIndexAt(end > begin ? end - 1 : begin);
        for (int p = first; p <= lastPara; ++p) {
            if (const CPtr<Lettrix::CParaAtts> atts = story->GetParagraph(p)->GetParaAtts())
                (*paras)->Add(*atts);
        }
    }
}

int TextCtListTypeOf(const Lettrix::CParaAttsRange& range)
{
    // The cast yields null both for a missing list attribute and for one of another class, so a
    // paragraph without a list reports None instead of failing.
    const auto* list = dynamic_cast<const Lettrix::CListAtts*>(range.Get(Lettrix::ParaAttList));
    if (!list || list->IsNone())
        return Lettrix::ParaList::None;
    // A list holds settings per level, so the type has to be read at the paragraph's own level.
    // Callers that merge several paragraphs must first make sure that list and level are uniform,
    // as GetListType does.
    const CPtr<Lettrix::CListAtt> level = list->GetAt(range.Get(Lettrix::ParaIntListLevel));
    return level ? level->GetType() : Lettrix::ParaList::None;
}

constexpr UINT kTextCtUncurveText = 33067;

// The selection's first object is a shape whose text can stand on its own, or curved text.
bool TextCtCanDetachText(const CSelection* selection)
{
    // The emptiness test has to come first, since front() on an empty list is undefined.
    if (!selection || selection->IsEmpty())
        return false;
    CBaseDo* first = selection->GetObjects().front().get();
    // Curved text qualifies when it is the sole object. For other shapes the count does not
    // matter, and just the first object is examined.
    if (ObjectKind::Is(first, "CCurveTextDo"))
        return selection->GetCount() == 1;
    // An artistic text object is turned down even if it passes the first cast, because it already
    // is text on its own. A shape without a text attachment has nothing to detach.
    return dynamic_cast<CFilledDo*>(first) && !dynamic_cast<CArtTextDo*>(first) && first->GetTextAtts();
}

} // namespace

// Many single commands use the range macros with the same id at both ends, because those handlers
// take the id as an argument and can then serve several commands. Where a real range is used, such
// as kBold to kItalic, each id inside it reaches the handler, so a new id placed between the two
// needs a case in the matching id helper or it falls to that helper's default.
BEGIN_MESSAGE_MAP(CTextCt, CBaseCt)
    ON_COMMAND(CTextCt::kDetachText, &CTextCt::OnDetachText)
    ON_UPDATE_COMMAND_UI(CTextCt::kDetachText, &CTextCt::OnUpdateDetachText)
    ON_COMMAND_RANGE(CTextCt::kBold, CTextCt::kItalic, &CTextCt::OnGlyphFlag)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kBold, CTextCt::kItalic, &CTextCt::OnUpdateGlyphFlag)
    ON_COMMAND_RANGE(CTextCt::kUnderline, CTextCt::kUnderline, &CTextCt::OnGlyphFlag)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kUnderline, CTextCt::kUnderline, &CTextCt::OnUpdateGlyphFlag)
    ON_COMMAND_RANGE(CTextCt::kSubscript, CTextCt::kSubscript, &CTextCt::OnScript)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kSubscript, CTextCt::kSubscript, &CTextCt::OnUpdateScript)
    ON_COMMAND_RANGE(CTextCt::kSuperscript, CTextCt::kSuperscript, &CTextCt::OnScript)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kSuperscript, CTextCt::kSuperscript, &CTextCt::OnUpdateScript)
    ON_COMMAND_RANGE(CTextCt::kAlignLeft, CTextCt::kAlignJustify, &CTextCt::OnAlignment)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kAlignLeft, CTextCt::kAlignJustify, &CTextCt::OnUpdateAlignment)
    ON_COMMAND_RANGE(CTextCt::kVerticalTop, CTextCt::kVerticalBottom, &CTextCt::OnVerticalAlignment)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kVerticalTop, CTextCt::kVerticalBottom, &CTextCt::OnUpdateVerticalAlignment)
    ON_COMMAND_RANGE(CTextCt::kVerticalJustify, CTextCt::kVerticalCentre, &CTextCt::OnVerticalAlignment)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kVerticalJustify, CTextCt::kVerticalCentre, &CTextCt::OnUpdateVerticalAlignment)
    ON_COMMAND_RANGE(CTextCt::kDecreaseIndent, CTextCt::kIncreaseIndent, &CTextCt::OnIndent)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kDecreaseIndent, CTextCt::kIncreaseIndent, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kRulerLeftIndent, CTextCt::kRulerTabStops, &CTextCt::OnRuler)
    ON_COMMAND_RANGE(CTextCt::kEnlarge, CTextCt::kShrink, &CTextCt::OnScale)
    ON_COMMAND_RANGE(CTextCt::kAutoFit, CTextCt::kAutoFit, &CTextCt::OnAutoFit)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kAutoFit, CTextCt::kAutoFit, &CTextCt::OnUpdateAutoFit)
    ON_COMMAND_RANGE(CTextCt::kOverflow, CTextCt::kOverflow, &CTextCt::OnAutoFit)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kOverflow, CTextCt::kOverflow, &CTextCt::OnUpdateAutoFit)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kEnlarge, CTextCt::kShrink, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kNumbered, CTextCt::kBulleted, &CTextCt::OnList)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kNumbered, CTextCt::kBulleted, &CTextCt::OnUpdateList)
    ON_COMMAND_RANGE(CTextCt::kLowerCase, CTextCt::kUpperCase, &CTextCt::OnChangeCase)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kLowerCase, CTextCt::kUpperCase, &CTextCt::OnUpdateChangeCase)
    ON_COMMAND_RANGE(CTextCt::kCharacterDialog, CTextCt::kCharacterDialog, &CTextCt::OnTextStyleDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kCharacterDialog, CTextCt::kCharacterDialog, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kParagraphDialog, CTextCt::kParagraphDialog, &CTextCt::OnTextStyleDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kParagraphDialog, CTextCt::kParagraphDialog, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kTabsDialog, CTextCt::kTabsDialog, &CTextCt::OnTextStyleDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kTabsDialog, CTextCt::kTabsDialog, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kListsDialog, CTextCt::kListsDialog, &CTextCt::OnTextStyleDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kListsDialog, CTextCt::kListsDialog, &CTextCt::OnUpdateHasText)
    ON_COMMAND_RANGE(CTextCt::kDropCapDialog, CTextCt::kDropCapDialog, &CTextCt::OnTextStyleDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kDropCapDialog, CTextCt::kDropCapDialog, &CTextCt::OnUpdateHasText)
    ON_COMMAND(CTextCt::kCheckSpelling, &CTextCt::OnCheckSpelling)
    ON_COMMAND(CTextCt::kTextFlow, &CTextCt::OnTextFlow)
    ON_UPDATE_COMMAND_UI(CTextCt::kTextFlow, &CTextCt::OnUpdateTextFlow)
    ON_COMMAND(CTextCt::kEditText, &CTextCt::OnEditText)
    ON_UPDATE_COMMAND_UI(CTextCt::kEditText, &CTextCt::OnUpdateEditText)
    ON_UPDATE_COMMAND_UI(CTextCt::kFontFace, &CTextCt::OnUpdateFontFace)
    ON_NOTIFY(CBN_XTP_DROPDOWN, CTextCt::kFontFace, &CTextCt::OnFontDropDown)
    ON_NOTIFY(CBN_XTP_HIGHLIGHT, CTextCt::kFontFace, &CTextCt::OnFontHighlight)
    ON_NOTIFY(CBN_XTP_CLOSEUP, CTextCt::kFontFace, &CTextCt::OnFontCloseUp)
    ON_NOTIFY(CBN_XTP_EXECUTE, CTextCt::kFontFace, &CTextCt::OnFontExecute)
    ON_UPDATE_COMMAND_UI(CTextCt::kFontSize, &CTextCt::OnUpdateFontSize)
    ON_NOTIFY(CBN_XTP_DROPDOWN, CTextCt::kFontSize, &CTextCt::OnSizeDropDown)
    ON_NOTIFY(CBN_XTP_HIGHLIGHT, CTextCt::kFontSize, &CTextCt::OnSizeHighlight)
    ON_NOTIFY(CBN_XTP_CLOSEUP, CTextCt::kFontSize, &CTextCt::OnFontCloseUp)
    ON_NOTIFY(CBN_XTP_EXECUTE, CTextCt::kFontSize, &CTextCt::OnSizeExecute)
    ON_NOTIFY(CTextCt::kFontNotifyApply, kAttributeNotifyId, &CTextCt::OnFontApply)
    ON_NOTIFY(CTextCt::kFontNotifyDragCursor, kAttributeNotifyId, &CTextCt::OnFontDragCursor)
    ON_NOTIFY(CTextCt::kFontNotifyDrop, kAttributeNotifyId, &CTextCt::OnFontDrop)
    ON_COMMAND_RANGE(CTextCt::kFirstOpenTypeFeature, CTextCt::kLastOpenTypeFeature, &CTextCt::OnOpenTypeFeature)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kFirstOpenTypeFeature, CTextCt::kLastOpenTypeFeature,
                               &CTextCt::OnUpdateOpenTypeFeature)
    ON_COMMAND(CTextCt::kOpenTypeFlyout, &CTextCt::OnOpenTypeFlyout)
    ON_UPDATE_COMMAND_UI(CTextCt::kOpenTypeFlyout, &CTextCt::OnUpdateOpenTypeFlyout)
    ON_UPDATE_COMMAND_UI_RANGE(CTextCt::kFirstOpenTypeGroup, CTextCt::kLastOpenTypeGroup,
                               &CTextCt::OnUpdateOpenTypeGroup)
    ON_NOTIFY_RANGE(XTP_LBN_POPUP, CTextCt::kFirstOpenTypeGroup, CTextCt::kLastOpenTypeGroup,
                    &CTextCt::OnOpenTypeGroupPopup)
END_MESSAGE_MAP()

CTextCt::CTextCt()
{
    // A double click on text of any kind starts the text tool.
    CContextMenu& table = GetContextMenu();
    // This is the same id as kTextToolCommand, so both places must change together if the command
    // is renumbered.
    for (const int context : {32965, 461, 33070})
        table.SetDefaultCommand(context, 32875);
}

CTextCt::~CTextCt() = default;

// ---- What the text looks like now ----

std::optional<Lettrix::CGlyphAttsRange> CTextCt::GetCurrentGlyphRange() const
{
    // Stays empty when no story was visited. A story that was visited but added no attributes
    // leaves a range without a reference, and that is reported as no range too, so callers need a
    // single test.
    std::optional<Lettrix::CGlyphAttsRange> range;
    for (CTextAtt* text : TextCtTextsOf(GetSelection()))
        TextCtAddRanges(*text, &range, nullptr);
    if (range && !range->GetReference())
        return std::nullopt;
    return range;
}

std::optional<Lettrix::CParaAttsRange> CTextCt::GetCurrentParaRange() const
{
    // Works like GetCurrentGlyphRange but gathers paragraph attributes, so it spans each paragraph
    // the selection touches, even if just one glyph of it is selected.
    std::optional<Lettrix::CParaAttsRange> range;
    for (CTextAtt* text : TextCtTextsOf(GetSelection()))
        TextCtAddRanges(*text, nullptr, &range);
    if (range && !range->GetReference())
        return std::nullopt;
    return range;
}

int CTextCt::GetGlyphFlagState(Lettrix::GlyphBool kind) const
{
    // Returns 0 for off, 1 for on and 2 for mixed, the values SetCheck takes. The mixed test comes
    // before the value is read, because one value cannot stand for glyphs that differ. No text
    // counts as off.
    const std::optional<Lettrix::CGlyphAttsRange> range = GetCurrentGlyphRange();
    if (!range)
        return 0;
    if (range->Contains(kind))
        return 2;
    return range->Get(kind) ? 1 : 0;
}

int CTextCt::GetScriptState(int value) const
{
    const std::optional<Lettrix::CGlyphAttsRange> range = GetCurrentGlyphRange();
    // Unlike the flag and paragraph states, a missing range gives 2 here, not 0. OnScript is
    // unaffected, as it asks just whether the state is 1.
    if (!range || range->Contains(Lettrix::GlyphIntScript))
        return 2;
    return range->Get(Lettrix::GlyphIntScript) == value ? 1 : 0;
}

int CTextCt::GetParaIntState(Lettrix::ParaInt kind, int value) const
{
    // Compares one uniform paragraph value with the one a button stands for. If all paragraphs
    // have alignment 2, the button for 2 gets 1 and the others get 0; if they differ, each button
    // gets 2.
    const std::optional<Lettrix::CParaAttsRange> range = GetCurrentParaRange();
    if (!range)
        return 0;
    if (range->Contains(kind))
        return 2;
    return range->Get(kind) == value ? 1 : 0;
}

int CTextCt::GetListType() const
{
    const std::optional<Lettrix::CParaAttsRange> range = GetCurrentParaRange();
    // The result -1 means either no text or paragraphs that disagree. The level counts as well as
    // the list, since two paragraphs can share a list and still take different types from
    // different levels.
    if (!range || range->Contains(Lettrix::ParaAttList) || range->Contains(Lettrix::ParaIntListLevel))
        return -1;
    return TextCtListTypeOf(*range);
}

bool CTextCt::hasText() const
{
    CSelection* selection = GetSelection();
    // Asks the selection for its permission instead of looking for a story, so the result is not
    // the same question as whether TextCtTextsOf finds something.
    return selection && selection->HasTextPermission(2);
}

bool CTextCt::hasTargets() const
{
    // Tests for selected objects of whatever kind, with or without text. The font and size
    // commands use it to choose between changing the selection and changing the defaults for new
    // text.
    const CSelection* selection = GetSelection();
    return selection && !selection->IsEmpty();
}

void CTextCt::OnUpdateHasText(CCmdUI* cmdUI)
{
    cmdUI->Enable(hasText());
}

void CTextCt::applyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, bool record, bool selectAll)
{
    // With no selection this does nothing. Previews pass false for record and final choices pass
    // true; selectAll is passed as true by OnFontDrop, which formats the whole text of the object
    // it hit.
    if (CSelection* selection = GetSelection())
        ApplySelectionGlyphDelta(*selection, delta, selectAll, QString(), record);
}

// ---- Character toggles ----

namespace {

Lettrix::GlyphBool TextCtFlagOf(UINT id)
{
    // Both the command and its update handler go through this mapping, so a button shows the same
    // flag it changes. Ids without a case count as italic.
    switch (id) {
    case CTextCt::kBold:
        return Lettrix::GlyphBoolBold;
    case CTextCt::kUnderline:
        return Lettrix::GlyphBoolUnderline;
    default:
        return Lettrix::GlyphBoolItalic;
    }
}

int TextCtScriptOf(UINT id)
{
    // The results are the values stored under GlyphIntScript, where 0 is normal text. Ids other
    // than kSubscript count as superscript.
    return id == CTextCt::kSubscript ? 1 : 2;
}

} // namespace

void CTextCt::OnGlyphFlag(UINT id)
{
    const Lettrix::GlyphBool kind = TextCtFlagOf(id);
    // Mixed counts as off: the first press makes all of it bold.
    applyGlyphDelta(*Lettrix::Delta(kind, GetGlyphFlagState(kind) != 1), true);
}

void CTextCt::OnUpdateGlyphFlag(CCmdUI* cmdUI)
{
    const bool text = hasText();
    cmdUI->Enable(text);
    cmdUI->SetCheck(text ? GetGlyphFlagState(TextCtFlagOf(cmdUI->m_nID)) : 0);
}

void CTextCt::OnScript(UINT id)
{
    const int script = TextCtScriptOf(id);
    // Pressing the button that is already on returns the text to 0. With subscript text, Subscript
    // gives 0 while Superscript gives 2 directly; mixed text takes the pressed value throughout.
    applyGlyphDelta(*Lettrix::Delta(Lettrix::GlyphIntScript, GetScriptState(script) == 1 ? 0 : script), true);
}

void CTextCt::OnUpdateScript(CCmdUI* cmdUI)
{
    const bool text = hasText();
    cmdUI->Enable(text);
    cmdUI->SetCheck(text ? GetScriptState(TextCtScriptOf(cmdUI->m_nID)) : 0);
}

// ---- Paragraphs ----

namespace {

// The layout of the text being edited when it aligns its text as a whole (text on a curve); else null.
Lettrix::CLayout* TextCtWholeAlignedLayout(const Lettrix::CRoot* root)
{
    // Each step may be null: there may be no root, no current selection in it, or a selection
    // without a story. All of these give null, which callers treat as ordinary paragraph
    // alignment.
    const Lettrix::CSelection* current = root ? root->GetCurrentSelection() : nullptr;
    Lettrix::CLayout* layout = current && current->GetStory() ? current->GetStory()->GetFirstLayout() : nullptr;
    return layout && layout->GetArtisticAlignOveridesPara() ? layout : nullptr;
}

} // namespace

void CTextCt::SetParagraphAlignment(int alignment)
{
    CSelection* selection = GetSelection();
    if (!selection)
        return;
    // Such a layout ignores the alignment of its paragraphs, so a paragraph delta would have no
    // visible effect. The layout itself is given the alignment instead.
    if (TextCtWholeAlignedLayout(GetTextRoot())) {
        ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdFormatLayout>(alignment, true), false, QString(), true);
        return;
    }
    ApplySelectionParagraphDelta(*selection, *Lettrix::Delta(Lettrix::ParaIntAlign, alignment), false, QString(),
                                 true);
}

void CTextCt::OnAlignment(UINT id)
{
    // The alignment is the distance from kAlignLeft, so left is 0. The command ids must therefore
    // stay in the same order as the ParaIntAlign values, and OnUpdateAlignment relies on the same
    // subtraction.
    SetParagraphAlignment(int(id - kAlignLeft));
}

void CTextCt::OnUpdateAlignment(CCmdUI* cmdUI)
{
    const bool text = hasText();
    cmdUI->Enable(text);
    const int alignment = int(cmdUI->m_nID - kAlignLeft);
    // The check must come from the place SetParagraphAlignment writes to. Read from the
    // paragraphs, it would show a value the layout overrides. A layout has a single alignment, so
    // there is no mixed state here.
    if (const Lettrix::CLayout* layout = text ? TextCtWholeAlignedLayout(GetTextRoot()) : nullptr) {
        cmdUI->SetCheck(layout->GetArtisticAlign() == alignment ? 1 : 0);
        return;
    }
    cmdUI->SetCheck(text ? GetParaIntState(Lettrix::ParaIntAlign, alignment) : 0);
}

namespace {

int TextCtVerticalOf(UINT id)
{
    // The ids are mapped one by one because their order does not follow the stored values:
    // kVerticalJustify comes before kVerticalCentre in the message map, yet they stand for 3 and
    // 1.
    switch (id) {
    case CTextCt::kVerticalCentre:
        return 1;
    case CTextCt::kVerticalBottom:
        return 2;
    case CTextCt::kVerticalJustify:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void CTextCt::SetVerticalAlignment(int alignment)
{
    // Just align is filled in; the mask tells ApplyAtts to take that one setting, so the defaults
    // in the other fields do not reach the frames.
    CTextAttAtts settings;
    settings.align = alignment;
    ApplyTextFrameSettings(settings, CTextAttAtts::ChangeAlign);
}

void CTextCt::ApplyTextFrameSettings(const CTextAttAtts& settings, std::uint32_t mask)
{
    CVantilDoc* document = GetDocument();
    const std::vector<CTextAtt*> texts = TextCtTextsOf(GetSelection());
    // Leaving here for an empty list or a zero mask avoids an undo step that would change nothing.
    if (!document || texts.empty() || mask == 0)
        return;
    // The lambda takes its own copies of the list, the settings and the mask, so the edit does not
    // depend on this function's locals or on the caller's reference.
    document->DoEdit(
        [document, texts, settings, mask]() -> std::unique_ptr<CUndoEvent> {
            auto undo = std::make_unique<CUndoTextAttAtts>(document, nullptr);
            for (CTextAtt* text : texts) {
                // The text is registered with the undo event before ApplyAtts changes it; in the
                // other order the event would meet the new settings instead of the old ones. The
                // owner is told last, when the new settings are in place.
                undo->AddTextAtt(text);
                text->ApplyAtts(settings, mask);
                text->NotifyOwner();
            }
            return undo;
        },
        LoadResString(kTextFormattingText));
}

void CTextCt::OnVerticalAlignment(UINT id)
{
    SetVerticalAlignment(TextCtVerticalOf(id));
}

void CTextCt::OnUpdateVerticalAlignment(CCmdUI* cmdUI)
{
    const std::vector<CTextAtt*> texts = TextCtTextsOf(GetSelection());
    cmdUI->Enable(hasText());
    if (texts.empty()) {
        cmdUI->SetCheck(0);
        return;
    }
    // Starts from the first frame and folds in the others, the first one again included, which
    // changes nothing. The button is checked if the merged alignment equals its own value; no
    // mixed state is shown here.
    CTextAttAtts merged = texts.front()->GetFrameAtts();
    for (const CTextAtt* text : texts)
        merged.MergeFrom(text->GetFrameAtts());
    cmdUI->SetCheck(merged.align == TextCtVerticalOf(cmdUI->m_nID) ? 1 : 0);
}

void CTextCt::OnIndent(UINT id)
{
    if (CSelection* selection = GetSelection())
        ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdIndentMore>(1, id == kIncreaseIndent ? 1 : -1), false,
                          QString(), true);
}

void CTextCt::OnScale(UINT id)
{
    CSelection* selection = GetSelection();
    if (!selection)
        return;
    // Shrinking uses the reciprocal, so one step down undoes one step up apart from rounding. With
    // a factor of 1.25, for example, the two steps would be 1.25 and 0.8. The same factor goes to
    // both arguments, which keeps the proportions.
    const double factor = id == kEnlarge ? kEnlargeFactor : 1.0 / kEnlargeFactor;
    // Always the whole story, also of text being edited.
    ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdScaleText>(factor, factor), true, QString(), true);
}

// Text in one frame is scaled to just fill it; artistic text grows with its words and is never fitted.
void CTextCt::OnUpdateAutoFit(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    const std::vector<CTextAtt*> texts = TextCtTextsOf(GetSelection());
    bool fittable = false;
    // The object count and the text count are tested separately, because a single selected group
    // can hold several texts and a single shape can hold none.
    if (selection && selection->GetCount() == 1 && texts.size() == 1 && hasText()) {
        // The story and its layout are read under the lock, and the result is kept in a plain bool
        // so that the lock can end before the button is updated.
        const auto guard = texts.front()->Lock();
        const Lettrix::CLayout* layout = texts.front()->GetStory().GetFirstLayout();
        fittable = layout && !layout->IsArtistic();
    }
    cmdUI->Enable(fittable);
}

void CTextCt::OnAutoFit(UINT)
{
    CSelection* selection = GetSelection();
    if (!selection)
        return;
    // Qt keeps override cursors on a stack, so this call must be paired with the
    // restoreOverrideCursor below. A return added between them would leave the wait cursor
    // showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdAutoFit>(false), true, QString(), true);
    QApplication::restoreOverrideCursor();
}

void CTextCt::ToggleList(int type)
{
    CSelection* selection = GetSelection();
    if (!selection || !hasText())
        return;
    CPtr<Lettrix::CParaAttsDelta> delta = Lettrix::CParaAttsDelta::Make();
    // Turns the list off just when all the selected paragraphs already have this type. A mixed
    // selection reports -1, which matches no type, so the first press makes all of it a list.
    if (GetListType() == type) {
        // A null list attribute takes the paragraphs out of the list. The two indents are cleared
        // with it, because turning a list on sets them and the text would otherwise stay indented.
        delta->Add(Lettrix::ParaAttList, nullptr);
        delta->Add(Lettrix::ParaIntFirstIndent, 0);
        delta->Add(Lettrix::ParaIntStartIndent, 0);
        ApplySelectionParagraphDeltaTwice(*selection, *delta);
        return;
    }
    CTextListPresets presets;
    presets.Load();
    const Lettrix::CListAtt* preset = presets.FindFirstOfType(type);
    // If the loaded presets hold no list of this type, the command ends without touching the
    // paragraphs.
    if (!preset)
        return;
    delta->Add(preset, 0);
    // The paragraphs hang from the preset's indents, so that the bullet or number stands clear of the text, as a
    // list picked in the Lists dialog does.
    delta->Add(Lettrix::ParaIntListLevel, 0);
    // Same two indents that the branch for turning the list off sets to 0, so an indent added here
    // needs to be cleared there too.
    delta->Add(Lettrix::ParaIntFirstIndent, preset->GetFirstIndent());
    delta->Add(Lettrix::ParaIntStartIndent, preset->GetStartIndent());
    if (type == Lettrix::ParaList::Number) {
        // A numbered list that does not continue one above starts counting again.
        const Lettrix::CRoot* root = GetTextRoot();
        const Lettrix::CSelection* current = root ? root->GetCurrentSelection() : nullptr;
        // This check needs text that is being edited, since it looks at the paragraph above the
        // caret. With objects selected as a whole there is no current selection, and the restart
        // flag is not set.
        if (current && current->GetStory()) {
            const Lettrix::CStory* story = current->GetStory();
            const int paragraph = story->GetParagraphIndexAt(current->gbegin().GetIndex());
            const CPtr<Lettrix::CParaAtts> previous =
                paragraph > 0 ? story->GetParagraph(paragraph - 1)->GetParaAtts() : nullptr;
            // Restarts if there is no paragraph above or if that paragraph is not numbered.
            // Turning on numbers in paragraph 3 below a numbered paragraph 2 continues its count,
            // while paragraph 0 or a paragraph below a bullet starts anew.
            if (!previous || TextCtListTypeOf(Lettrix::CParaAttsRange(previous)) != Lettrix::ParaList::Number)
                delta->Add(Lettrix::ParaBoolRestartNumbering, true);
        }
    }
    ApplySelectionParagraphDeltaTwice(*selection, *delta);
}

void CTextCt::OnList(UINT id)
{
    ToggleList(id == kBulleted ? Lettrix::ParaList::Bullet : Lettrix::ParaList::Number);
}

void CTextCt::OnUpdateList(CCmdUI* cmdUI)
{
    const bool text = hasText();
    cmdUI->Enable(text);
    if (!text) {
        cmdUI->SetCheck(0);
        return;
    }
    const int type = cmdUI->m_nID == kBulleted ? Lettrix::ParaList::Bullet : Lettrix::ParaList::Number;
    const int shown = GetListType();
    // A negative type means mixed and must be tested first; otherwise it would compare unequal to
    // both types and show as plainly off.
    cmdUI->SetCheck(shown < 0 ? 2 : shown == type ? 1 : 0);
}

namespace {

int TextCtCaseOf(UINT id)
{
    // Ids without a case become Sentence, so a new command added to the kLowerCase to kUpperCase
    // range needs its own case here.
    switch (id) {
    case CTextCt::kUpperCase:
        return Lettrix::ChangeCase::Upper;
    case CTextCt::kLowerCase:
        return Lettrix::ChangeCase::Lower;
    case CTextCt::kToggleCase:
        return Lettrix::ChangeCase::Toggle;
    case CTextCt::kTitleCase:
        return Lettrix::ChangeCase::Title;
    default:
        return Lettrix::ChangeCase::Sentence;
    }
}

} // namespace

void CTextCt::ChangeCase(int type)
{
    if (CSelection* selection = GetSelection())
        ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdChangeCase>(type), false, QString(), true);
}

void CTextCt::OnChangeCase(UINT id)
{
    ChangeCase(TextCtCaseOf(id));
}

void CTextCt::OnUpdateChangeCase(CCmdUI* cmdUI)
{
    // Needs a text root as well as at least one story in the selection, a different condition from
    // the hasText used by most of the other buttons.
    cmdUI->Enable(GetTextRoot() && !TextCtTextsOf(GetSelection()).empty());
}

namespace {

// The ruler's stops (from the text's left side) as the paragraph's (from its start indent); a stop that stays
// where it was keeps its leader.
CPtr<Lettrix::CTabStops> TextCtTabsFromRuler(const std::vector<RulerTabStop>& ruler, int indent,
                                             const Lettrix::CTabStops* old)
{
    auto stops = MakePtr<Lettrix::CTabStops>();
    for (const RulerTabStop& mark : ruler) {
        // Moves the stop from the ruler's origin to the paragraph's. A mark at 100 with a left
        // indent of 30 becomes a stop at 70, and a mark to the left of the indent becomes
        // negative.
        Lettrix::CTabStop stop(mark.position - indent, mark.engineType);
        for (int i = 0; old && i < old->size(); ++i) {
            // Positions are compared after the shift, because the old stops are already measured
            // from the indent. A stop that was dragged matches no old position and so has no
            // leader carried over.
            if (old->at(i).GetPosition() == stop.GetPosition())
                stop.SetLeader(old->at(i).GetLeaderType(), old->at(i).GetLeaderChar());
        }
        stops->Set(stop);
    }
    return stops;
}

} // namespace

void CTextCt::OnRuler(UINT id)
{
    CVantilView* view = GetView();
    const RulerMan* rulers = view ? view->GetRulers() : nullptr;
    const Ruler* ruler = rulers ? rulers->GetHorizontalRuler() : nullptr;
    CSelection* selection = GetSelection();
    // The ruler has already been moved by the user and is the source of the new values here, so
    // without one there is nothing to apply.
    if (!ruler || !selection || !hasText())
        return;
    auto delta = Lettrix::CParaAttsDelta::Make();
    switch (id) {
    case kRulerLeftIndent:
        // Both indents are written, unlike in the first-line case, so the paragraph takes over the
        // first-line indent the ruler now shows together with the left one.
        delta->Add(Lettrix::ParaIntStartIndent, ruler->GetLeftIndent());
        delta->Add(Lettrix::ParaIntFirstIndent, ruler->GetFirstLineIndent());
        break;
    case kRulerRightIndent:
        delta->Add(Lettrix::ParaIntRightIndent, ruler->GetRightIndent());
        break;
    case kRulerFirstLineIndent:
        delta->Add(Lettrix::ParaIntFirstIndent, ruler->GetFirstLineIndent());
        break;
    default: {
        // Handles the tab stops. The braces are required, as the case declares initialised
        // variables. The old stops are fetched just for their leaders; without a range, or without
        // tab stops in it, old is null and the new stops carry none.
        const std::optional<Lettrix::CParaAttsRange> range = GetCurrentParaRange();
        const auto* old = range ? dynamic_cast<const Lettrix::CTabStops*>(range->Get(Lettrix::ParaAttTabStops)) : nullptr;
        const CPtr<Lettrix::CTabStops> stops = TextCtTabsFromRuler(ruler->GetTabStops(), ruler->GetLeftIndent(), old);
        delta->Add(Lettrix::ParaAttTabStops, stops.get());
        break;
    }
    }
    // The command id doubles as the string id of the undo text, so each id in the ruler range
    // needs a string of its own.
    ApplySelectionParagraphDelta(*selection, *delta, false, LoadResString(id), true);
}

// ---- The Text Style dialog ----

namespace {

UINT TextCtDialogPageOf(UINT id)
{
    // Ids without a case open the font page, which is how kCharacterDialog gets there.
    switch (id) {
    case CTextCt::kParagraphDialog:
        return TextStyleOptionsManager::kAlignSpacingPage;
    case CTextCt::kTabsDialog:
        return TextStyleOptionsManager::kTabsPage;
    case CTextCt::kListsDialog:
        return TextStyleOptionsManager::kBulletsPage;
    case CTextCt::kDropCapDialog:
        return TextStyleOptionsManager::kDropCapPage;
    default:
        return TextStyleOptionsManager::kFontPage;
    }
}

} // namespace

void CTextCt::OnCheckSpelling()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // Only the document is required. The view may be null, and both lambdas and the parent window
    // allow for that.
    if (!document)
        return;
    // The text tool shows the word in question with its selection; the tool keeps the objects selected.
    const auto showText = [view] {
        // If a text tool is already active, the command is not sent again, so the tool the user is
        // working with stays in place.
        const IViewMouseTool* tool = view ? view->GetMouseTool() : nullptr;
        if (tool && tool->IsTextInputTool())
            return;
        SendMainFrameCommand(kTextToolCommand);
        // One idle pass brings the bars up to the text tool before the word is shown.
        if (CWinApp* app = AfxGetApp())
            app->OnIdle(0);
    };
    CSpellCheckerDlg dialog(document, GetSelection(), view, view ? view->GetWidget() : nullptr, showText);
    // The hook is installed just when there is a view, since it uses the pointer without testing
    // it. It has to be set before DoModal, which does not return until the dialog closes.
    if (view)
        dialog.SetShowRangeHook([view](const Lettrix::CLogRange& range, CWnd* keepClear) {
            view->ScrollTextIntoView(range, keepClear);
        });
    dialog.DoModal();
}

// ---- The Edit Text window ----

namespace {

constexpr unsigned kEditTextUndoText = 822;   // "Edit Text"
// Text kinds an object answers (CBaseDo::IsPermitted): it may receive text, it has text to edit.
constexpr int kTextCtMayReceiveText = 0;
constexpr int kTextCtHasEditableText = 3;

} // namespace

bool CTextCt::CanEditText() const
{
    CSelection* selection = GetSelection();
    if (!selection || selection->GetObjects().size() != 1)
        return false;
    // Accepts an object that has text as well as one that may receive some. EditText tells the two
    // apart and gives the second kind its text first.
    CBaseDo* object = selection->GetObjects().front().get();
    return object && (object->IsPermitted(kTextCtHasEditableText) || object->IsPermitted(kTextCtMayReceiveText));
}

void CTextCt::OnUpdateEditText(CCmdUI* cmdUI) { cmdUI->Enable(CanEditText() ? TRUE : FALSE); }

void CTextCt::EditText()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!selection || !document || selection->GetObjects().size() != 1)
        return;
    // A shape without text gets its text in the same step as the edit, so that Cancel leaves no step behind.
    const CCmdGroupScope group(document, LoadResString(kEditTextUndoText));
    // Must be read before the text is created; afterwards the object would count as having had
    // text, and Cancel would leave the new text behind.
    const bool added = !selection->GetObjects().front()->IsPermitted(kTextCtHasEditableText);
    if (added)
        COptionalTextAttCreator give(*selection);
    // Only this step's own commands are taken back: inside a caller's group the text stays.
    const auto dropAddedText = [document, added] {
        OCCmdStack* stack = document->GetCmdStack();
        // A depth of 1 means that the group opened above is the only one. Inside a caller's group
        // the depth is larger and Abandon is skipped, because it would also throw away the
        // caller's commands.
        if (added && stack && stack->GetDepth() == 1)
            stack->Abandon();
    };
    // The object stays alive while the window runs, whatever happens to the selection.
    const CPtr<CBaseDo> object = selection->GetObjects().size() == 1 ? selection->GetObjects().front() : nullptr;
    // Fetched after the creator has run, so that it finds the text just added. It is null if the
    // object could not be given any, and then the step is withdrawn. The pointer belongs to the
    // object, which the reference above keeps alive.
    CTextAtt* text = object && object->IsPermitted(kTextCtHasEditableText) ? object->GetTextAtts() : nullptr;
    if (!text) {
        dropAddedText();
        return;
    }
    // The editor opens at the zoom of the view, or at 100 if there is no view.
    const int zoom = view ? view->GetZoom(100) : 100;
    CStoryEditor editor(document, text, zoom, view ? view->GetWidget() : nullptr);
    if (editor.DoModal() != IDOK || !editor.GetStory()) {
        dropAddedText();
        return;
    }
    // An empty result removes the text altogether instead of storing an empty story. Text added in
    // this step is dropped with the step; text that existed before is removed as a real edit that
    // can be undone.
    if (editor.GetStory()->IsClientEmpty()) {
        if (added)
            dropAddedText();
        else
            COptionalTextAttRemover remove(*selection, true);
        return;
    }
    // Replaces the whole story, as the same true argument does in OnScale, so the edited copy does
    // not end up inserted beside the old text.
    ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdInsertStory>(*editor.GetStory()), true,
                      LoadResString(kEditTextUndoText), true);
}

void CTextCt::OnTextStyleDialog(UINT id)
{
    OpenTextStyleDialog(TextCtDialogPageOf(id));
}

void CTextCt::OpenTextStyleDialog(UINT page)
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    const Lettrix::CRoot* root = GetTextRoot();
    const std::optional<Lettrix::CGlyphAttsRange> glyphs = hasText() ? GetCurrentGlyphRange() : std::nullopt;
    // The dialog needs current glyph attributes to show, so it does not open when hasText fails or
    // no attributes were found. Paragraph attributes are optional and are passed on if present.
    if (!selection || !document || !root || !glyphs)
        return;
    // The selection may change while the dialog runs; the object stays alive until the edits are applied.
    const CPtr<CBaseDo> first = selection->GetObjects().empty() ? nullptr : selection->GetObjects().front();
    TextStyleOptionsManager dialog(document, page, TextStyleOptionsManager::kModeSelection, true);
    if (const std::optional<Lettrix::CParaAttsRange> paras = GetCurrentParaRange())
        dialog.SetReferenceParaDelta(*paras->GetDelta(root->GetStyleSheet()));
    dialog.SetReferenceGlyphRange(*glyphs);
    if (first && dynamic_cast<const CArtTextDo*>(first.get()))
        dialog.SetPreviewRect(first->GetBounds());
    if (dialog.DoModal() != IDOK)
        return;
    CPtr<Lettrix::CParaAttsDelta> paragraph = dialog.GetParaEditDelta().GetMutable();
    CPtr<Lettrix::CGlyphAttsDelta> glyph = dialog.GetGlyphEditDelta().GetMutable();
    // The dialog always asks for TrueType output precision; alone that changes nothing a person sees, and must
    // not make an undo step of an unchanged OK.
    CPtr<Lettrix::CGlyphAttsDelta> visible = glyph->GetMutable();
    visible->Remove(Lettrix::GlyphIntOutPrecision);
    // Tests the delta as if the precision were not in it. With the precision alone, visible is
    // empty and replaces glyph, so an unchanged OK ends at the next test. With a new face as well,
    // glyph stays as it was and keeps the precision.
    if (visible->empty())
        glyph = visible;
    if (paragraph->empty() && glyph->empty())
        return;
    // The group makes one undo step of up to three commands below. It is named after the paragraph
    // just when no glyph change is present; if both kinds changed, it carries the text title.
    const CCmdGroupScope group(document, LoadResString(glyph->empty() ? kDialogParagraphFormattingText
                                                                     : kDialogTextFormattingText));
    // A restarted count belongs to the first selected paragraph only.
    if (paragraph->Get(Lettrix::ParaBoolRestartNumbering, false)) {
        ApplyStoryCommand(*selection,
                          MakePtr<Lettrix::CCmdApplyParaDelta>(*Lettrix::Delta(Lettrix::ParaBoolRestartNumbering, true)),
                          false, QString(), true, true);
        // Taken out once applied, because the next call reaches each selected paragraph and would
        // restart the count in all of them. The delta may now be empty, so it is tested again.
        paragraph->Remove(Lettrix::ParaBoolRestartNumbering);
    }
    if (!paragraph->empty())
        ApplySelectionParagraphDelta(*selection, *paragraph, false, QString(), true);
    if (!glyph->empty())
        ApplySelectionGlyphDelta(*selection, *glyph, false, QString(), true);
}

// ---- Fonts and sizes ----

CPtr<Lettrix::CGlyphAttsDelta> CTextCt::MakeFontDelta(const QString& face)
{
    // A thin entry point, so that the combo, the pane and the drop all build a face change the
    // same way.
    return MakeFontFaceDelta(face);
}

void CTextCt::applyToDefaults(const Lettrix::CGlyphAttsDelta& delta)
{
    CObjectDefaults* defaults = GetObjectDefaults();
    if (!defaults)
        return;
    // The same delta goes to each kind in the list, so artistic text, frame text and the current
    // default stay in step.
    for (const int kind : kFontDefaultKinds)
        defaults->ApplyGlyphDeltaToDefault(delta, kind);
}

void CTextCt::ApplyFontFace(const QString& face, bool preview)
{
    if (face.trimmed().isEmpty())
        return;
    const CPtr<Lettrix::CGlyphAttsDelta> delta = MakeFontDelta(face.trimmed());
    // With no objects selected, even a preview changes the defaults. That is why capturePending
    // saves them when the list drops down.
    if (!hasTargets()) {
        applyToDefaults(*delta);
        return;
    }
    applyGlyphDelta(*delta, !preview);
}

void CTextCt::ApplyFontSize(int size, bool preview)
{
    // Turns away 0, the size OnUpdateFontSize puts in the combo when the selected text has several
    // sizes.
    if (size < 1)
        return;
    const CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::Delta(Lettrix::GlyphIntSize, size);
    if (!hasTargets()) {
        applyToDefaults(*delta);
        return;
    }
    applyGlyphDelta(*delta, !preview);
}

CPtr<Lettrix::CGlyphAttsDelta> CTextCt::pendingDeltaOf(const Lettrix::CGlyphAtts& atts, bool face)
{
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    // Takes just what the current kind of preview changes, so restoring a size leaves the face
    // alone and the other way round.
    if (!face) {
        delta->Add(Lettrix::GlyphIntSize, atts.Get(Lettrix::GlyphIntSize));
        return delta;
    }
    delta->Add(Lettrix::GlyphStringFace, atts.Get(Lettrix::GlyphStringFace));
    // The character set, pitch and family, and clip precision are saved along with the face name,
    // so that putting the old face back also returns the values that went with it.
    for (const Lettrix::GlyphInt kind :
         {Lettrix::GlyphIntCharSet, Lettrix::GlyphIntPitchAndFamily, Lettrix::GlyphIntClipPrecision})
        delta->Add(kind, atts.Get(kind));
    return delta;
}

void CTextCt::capturePending(bool face)
{
    // Both stores are cleared first, so at most one of them is filled afterwards: the defaults
    // with no objects selected, the font delta otherwise. Values left from an earlier drop-down
    // cannot be applied by mistake.
    m_pendingFontDelta = nullptr;
    m_pendingDefaults = {};
    if (!hasTargets()) {
        // Previews with nothing selected change the defaults of new text: remember them to put them back.
        const CObjectDefaults* defaults = GetObjectDefaults();
        for (std::size_t i = 0; defaults && i < kFontDefaultKinds.size(); ++i) {
            const CTextAtts* atts = defaults->GetTextAtts(kFontDefaultKinds[i]);
            const Lettrix::CGlyphAttsRange* range = atts ? atts->GetGlyphAttsRange() : nullptr;
            // Slot i belongs to kFontDefaultKinds[i], and RestorePendingFont relies on the same
            // order. A kind without attributes leaves its slot null and is skipped there.
            if (range && range->GetReference())
                m_pendingDefaults[i] = pendingDeltaOf(*range->GetReference(), face);
        }
        return;
    }
    // Starts as an empty delta rather than null. If the selection has no text or no attributes, it
    // stays empty and the restore skips it.
    m_pendingFontDelta = Lettrix::CGlyphAttsDelta::Make();
    const std::vector<CTextAtt*> texts = TextCtTextsOf(GetSelection());
    if (texts.empty())
        return;
    CPtr<Lettrix::CGlyphAtts> atts;
    {
        // The inner scope ends the lock and the temporary selection as soon as the attributes are
        // fetched; the counted pointer keeps them for use after it.
        const auto guard = texts.front()->Lock();
        const CStoryTextSelection target(texts.front(), false, false);
        if (target.Get())
            atts = target.Get()->GetGlyphAtts();
    }
    if (atts)
        m_pendingFontDelta = pendingDeltaOf(*atts, face);
}

void CTextCt::CapturePendingFont()
{
    capturePending(true);
}

void CTextCt::CapturePendingSize()
{
    capturePending(false);
}

void CTextCt::RestorePendingFont()
{
    // Exchange clears the field before the delta is applied, so a second close-up finds null and
    // changes nothing. The old look is applied without recording, like the preview it undoes.
    if (const CPtr<Lettrix::CGlyphAttsDelta> pending = std::exchange(m_pendingFontDelta, nullptr)) {
        if (!pending->empty())
            applyGlyphDelta(*pending, false);
    }
    CObjectDefaults* defaults = GetObjectDefaults();
    for (std::size_t i = 0; i < kFontDefaultKinds.size(); ++i) {
        // The slot is emptied even when there are no defaults to apply it to, so nothing stale
        // remains for the next list.
        if (const CPtr<Lettrix::CGlyphAttsDelta> pending = std::exchange(m_pendingDefaults[i], nullptr); pending && defaults)
            defaults->ApplyGlyphDeltaToDefault(*pending, kFontDefaultKinds[i]);
    }
}

void CTextCt::giveViewFocus() const
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view))
        return;
    view->SetFocus();
}

namespace {

template <class Combo>
Combo* TextCtComboOf(NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    // The cast checks that the notification comes from the expected kind of control; a null header
    // or another control gives null, and the handlers then apply nothing.
    return record ? dynamic_cast<Combo*>(record->pControl) : nullptr;
}

} // namespace

void CTextCt::OnUpdateFontFace(CCmdUI* cmdUI)
{
    cmdUI->Enable(hasText());
    auto* combo = dynamic_cast<XtpFontFaceComboBox*>(CXTPControl::FromUI(cmdUI));
    // While the list is open its selection belongs to the user. Updating it then would pull the
    // highlight back to the font of the text, which a preview may just have changed.
    if (!combo || combo->GetDroppedState())
        return;
    const std::optional<Lettrix::CGlyphAttsRange> range = GetCurrentGlyphRange();
    // Text in several faces shows as an empty box rather than the face of one part.
    const QString face = range && !range->Contains(Lettrix::GlyphStringFace) ? range->Get(Lettrix::GlyphStringFace)
                                                                           : QString();
    // Update handlers run often, so the combo is touched just when its text differs.
    if (combo->GetEditText() != face)
        combo->SelectItem(face);
}

void CTextCt::OnUpdateFontSize(CCmdUI* cmdUI)
{
    cmdUI->Enable(hasText());
    auto* combo = dynamic_cast<CXTPFontSizeToolBarCombo*>(CXTPControl::FromUI(cmdUI));
    if (!combo || combo->GetDroppedState())
        return;
    const std::optional<Lettrix::CGlyphAttsRange> range = GetCurrentGlyphRange();
    // Mixed sizes and missing text are both shown as 0, and ApplyFontSize does not accept that
    // value back.
    const int size = range && !range->Contains(Lettrix::GlyphIntSize) ? range->Get(Lettrix::GlyphIntSize) : 0;
    if (combo->GetFontSize() != size)
        combo->SetFontSize(size);
}

void CTextCt::OnFontDropDown(NMHDR*, LRESULT*)
{
    CapturePendingFont();
}

void CTextCt::OnFontHighlight(NMHDR* header, LRESULT*)
{
    // Applied as a preview, so each highlighted face replaces the one before it without recording,
    // until close-up restores the captured one.
    if (const auto* combo = TextCtComboOf<XtpFontFaceComboBox>(header))
        ApplyFontFace(combo->GetSelFont(), true);
}

void CTextCt::OnFontCloseUp(NMHDR*, LRESULT*)
{
    // Serves the size list as well: what is put back depends on what was captured at drop-down,
    // not on which combo closed.
    RestorePendingFont();
}

void CTextCt::OnFontExecute(NMHDR* header, LRESULT*)
{
    const auto* combo = TextCtComboOf<XtpFontFaceComboBox>(header);
    const QString face = combo ? combo->GetSelFont() : QString();
    if (!face.isEmpty()) {
        ApplyFontFace(face, false);
        // Just a face that was really chosen joins the recently used fonts; previews from
        // OnFontHighlight do not.
        OCMRUFonts::Add(face);
    }
    // The focus goes back to the page even when no face was chosen, so that typing does not go on
    // into the combo.
    giveViewFocus();
}

void CTextCt::OnSizeDropDown(NMHDR*, LRESULT*)
{
    CapturePendingSize();
}

void CTextCt::OnSizeHighlight(NMHDR* header, LRESULT*)
{
    const auto* combo = TextCtComboOf<CXTPFontSizeToolBarCombo>(header);
    // A size of 0 or less is not previewed, so the text keeps the last valid size shown.
    if (combo && combo->GetFontSize() > 0)
        ApplyFontSize(combo->GetFontSize(), true);
}

void CTextCt::OnSizeExecute(NMHDR* header, LRESULT*)
{
    const auto* combo = TextCtComboOf<CXTPFontSizeToolBarCombo>(header);
    if (combo && combo->GetFontSize() >= 1)
        ApplyFontSize(combo->GetFontSize(), false);
    giveViewFocus();
}

// ---- Fonts from a pane ----

void CTextCt::OnFontApply(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CFontNotify*>(header);
    if (!record || record->face.trimmed().isEmpty())
        return;
    // Goes straight to the selection: unlike ApplyFontFace, it leaves the defaults for new text
    // alone when nothing is selected.
    applyGlyphDelta(*MakeFontDelta(record->face.trimmed()), true);
}

void CTextCt::OnFontDragCursor(NMHDR* header, LRESULT* result)
{
    const auto* record = reinterpret_cast<const CFontNotify*>(header);
    CVantilView* view = GetView();
    if (!record || !view || !result)
        return;
    CPoint client = record->screenPoint;
    // The point arrives in screen coordinates and is converted twice, to the view's client area
    // here and to paper coordinates for the hit test.
    view->ScreenToClient(&client);
    int spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spreadIndex, hits, view->ClientToPaper(client));
    // Just the first hit counts. An object without text in that place gives the no-drop cursor
    // even if one with text is also among the hits.
    const bool onText = !hits.empty() && hits.front() && hits.front()->GetTextAttsConst();
    *result = onText ? kFontDropCursor : kFontNoDropCursor;
}

void CTextCt::OnFontDrop(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CFontNotify*>(header);
    if (!record || record->face.trimmed().isEmpty())
        return;
    // The selection moves to the object under the drop point first, so the permission test and the
    // delta below concern that object and not what was selected before the drag.
    SelectObjectAtScreenPoint(record->screenPoint);
    if (!hasText())
        return;
    // The last argument asks for the whole text, as a drop aims at an object and not at a range of
    // glyphs.
    applyGlyphDelta(*MakeFontDelta(record->face.trimmed()), true, true);
}

void CTextCt::OnUpdateDetachText(CCmdUI* cmdUI) { cmdUI->Enable(TextCtCanDetachText(GetSelection())); }

void CTextCt::OnDetachText()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The same test as in the update handler is repeated, since the front() call below relies on a
    // selection that is not empty.
    if (!document || !TextCtCanDetachText(selection))
        return;
    // Curved text is passed on as a separate main frame command and must return here, so that
    // CCmdDetachText is not run on it as well.
    if (ObjectKind::Is(selection->GetObjects().front().get(), "CCurveTextDo")) {
        SendMainFrameCommand(kTextCtUncurveText);
        return;
    }
    document->DoCommand(MakePtr<CCmdDetachText>());
}

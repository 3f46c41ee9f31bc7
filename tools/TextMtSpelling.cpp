// The text tools' spelling menu: a right-click on a misspelt word of the edited text offers its suggestions
// (drawn bold), Ignore, Ignore All and Add to Dictionary; each acts on the word at the text selection.
#include "tools/TextMt.h"

#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/OUIMenuMgr.h"
#include "text/SpellChecker.h"
#include "text/TextAtt.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kTextMtAddWordFailed = 320;   // "Unable to add the word to the user spelling dictionary."

// The misspelt word at the edited text's selection, with its range and suggestions.
struct TextMtMisspelling {
    QString word;
    // Positions in the story, good only while its text stays as it was at the lookup; the handlers
    // use it at once and keep nothing between commands.
    Lettrix::CLogRange range;
    QStringList suggestions;
};

} // namespace

// Takes the point from tile to column space, then asks the text's layout what lies there. Each
// step can fail on its own: no editable text, a point outside it, no transform, or no hit in the
// layout.
std::optional<int> CTextMt::textIndexAt(const CPoint& tile) const
{
    CTextAtt* text = GetEditableSelectedText();
    if (!text || !isPointInEditedText(tile))
        return std::nullopt;
    const std::optional<O2DLtGeneral> toColumn = tileToColumnTransform(*text);
    if (!toColumn)
        return std::nullopt;
    O2DDblPoint at(tile.x, tile.y);
    toColumn->ApplyTo(at);
    const auto guard = text->Lock();
    // Composing under the same lock makes the hit test run on lines that match the story's present
    // text.
    text->Compose();
    const std::optional<Lettrix::CHitResult> hit = text->GetLayout().HitTest(Lettrix::CLayPoint{at.x, at.y});
    return hit ? std::optional<int>(hit->index) : std::nullopt;
}

// The menu carries only command ids, so the text selection left here is what the handlers below
// later use to find the word again.
CMenu* CTextMt::GetToolMenu()
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    const CVantilDoc* document = GetDocument();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!root || !current || !checker)
        return nullptr;
    const std::optional<int> index = textIndexAt(ClientToTile(GetLastMousePoint()));
    if (!index)
        return nullptr;
    QObject* built = nullptr;
    {
        const Lettrix::StoryRootLock lock(*root);
        const Lettrix::CLogPos at = current->GetStory()->gpos(*index);
        // With glyphs 4 to 9 selected, a click at 6 keeps the selection, while one at 20 moves the
        // caret to 20. This must come before the menu is built, since the builder reads the word
        // from this selection.
        if (!current->Contains(at))
            current->SetCaret(at);
        built = checker->BuildSpellingMenu(current);
    }
    // Runs even when no menu results, because the caret may have moved by then.
    textSelectionChanged();
    OUIPopupMenu* menu = OUIMenuMgr::Instance()->FindCopy(built);
    if (!menu)
        return nullptr;
    // With ten suggestions the ids run from 2498 to 2507; 2508 is already Ignore.
    for (UINT id = kCmdFirstSuggestion; id < kCmdFirstSuggestion + UINT(CSpellChecker::kMaxSuggestions); ++id)
        OUIMenuMgr::SetItemBold(*menu, id, true);
    return menu;
}

namespace {

// Takes the root lock only for the lookup and returns copies, so a caller that goes on to use the
// range locks the root again.
std::optional<TextMtMisspelling> textMtMisspellingAt(CSpellChecker& checker, Lettrix::CRoot& root,
                                                     const Lettrix::CSelection& selection)
{
    TextMtMisspelling found;
    const Lettrix::StoryRootLock lock(root);
    if (!checker.GetErrorAtSelection(&found.word, &found.range, &found.suggestions, &selection))
        return std::nullopt;
    return found;
}

} // namespace

// Looks the suggestions up afresh from the selection and picks one by its place in the list, so it
// relies on the same order the menu showed.
void CTextMt::OnSpellingSuggestion(UINT id)
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    CVantilDoc* document = GetDocument();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!root || !current || !checker || hasLockedSelection())
        return;
    const std::optional<TextMtMisspelling> found = textMtMisspellingAt(*checker, *root, *current);
    // Id 2500 gives choice 2, the third suggestion. A word may have fewer suggestions than there
    // are ids, hence the upper bound below.
    const int choice = int(id) - int(kCmdFirstSuggestion);
    if (!found || choice < 0 || choice >= found->suggestions.size())
        return;
    {
        const Lettrix::StoryRootLock lock(*root);
        // The selection may be just a caret inside the word; widening it to the whole word makes
        // the insertion replace the word instead of splitting it.
        current->SetRange(found->range.gbegin(), found->range.gend());
    }
    ApplyTextCommand(MakePtr<Lettrix::CCmdInsertText>(found->suggestions[choice]));
}

// Passes the word's range, not its spelling, so just this occurrence is meant.
void CTextMt::OnIgnoreWord()
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    CVantilDoc* document = GetDocument();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!root || !current || !checker)
        return;
    if (const std::optional<TextMtMisspelling> found = textMtMisspellingAt(*checker, *root, *current)) {
        {
            const Lettrix::StoryRootLock lock(*root);
            checker->IgnoreOnce(found->range);
        }
        if (CVantilView* view = GetView())
            view->InvalidateEverything();
    }
}

// Works by spelling for the whole document, so it needs no range; other occurrences may show
// anywhere, hence the full redraw.
void CTextMt::OnIgnoreAll()
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    CVantilDoc* document = GetDocument();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!root || !current || !checker)
        return;
    if (const std::optional<TextMtMisspelling> found = textMtMisspellingAt(*checker, *root, *current)) {
        checker->IgnoreAll(document, found->word);
        if (CVantilView* view = GetView())
            view->InvalidateEverything();
    }
}

void CTextMt::OnAddWord()
{
    Lettrix::CRoot* root = GetTextRoot();
    Lettrix::CSelection* current = GetTextSelection();
    const CVantilDoc* document = GetDocument();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!root || !current || !checker)
        return;
    const std::optional<TextMtMisspelling> found = textMtMisspellingAt(*checker, *root, *current);
    if (!found)
        return;
    // On failure the user is told and the view is left as it is, since the word still counts as
    // misspelt.
    if (!checker->AddToUserDictionary(found->word)) {
        OCMessageBox(LoadResString(kTextMtAddWordFailed), MB_OK | MB_ICONWARNING);
        return;
    }
    if (CVantilView* view = GetView())
        view->InvalidateEverything();
}

#include "app/TextEngineHooks.h"

#include "view/ui/TextEngineEvents.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "text/TextRangeBox.h"
#include "view/ui/VantilView.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/textengine_ui/Caret.h"
#include "platform/ui/KeyState.h"
#include "tools/TextMt.h"

#include <memory>
#include <mutex>

namespace {

// The root lock of the story, when it is in a root.
std::unique_lock<std::recursive_mutex> LockStory(const Lettrix::CStory* story)
{
    Lettrix::CRoot* root = story ? story->GetRoot() : nullptr;
    return root ? std::unique_lock<std::recursive_mutex>(root->GetLock()) : std::unique_lock<std::recursive_mutex>();
}

CBaseDo* OwnerOfColumn(const Lettrix::CColumn& column)
{
    auto* text = dynamic_cast<CTextAtt*>(column.GetFrame());
    return text ? dynamic_cast<CBaseDo*>(text->GetOwner()) : nullptr;
}

Lettrix::CLogRange RangeOf(const Lettrix::CSelection& selection)
{
    return Lettrix::CLogRange(selection.gbegin(), selection.gend());
}

// The caret of the selection as its story's first layout shows it, with the layout kept for the caller.
std::shared_ptr<const Lettrix::CLayPos> ComposedCaret(const Lettrix::CSelection& selection)
{
    // A selection hidden from the page (another window edits with it) has no caret there to scroll to.
    if (!selection.IsShown())
        return nullptr;
    Lettrix::CStory* story = selection.GetStory();
    const auto guard = LockStory(story);
    Lettrix::CLayout* layout = story ? story->GetFirstLayout() : nullptr;
    if (!layout)
        return nullptr;
    const Lettrix::CLayPos caret(layout, selection.GetCaret().GetIndex());
    if (!caret.GetPos())
        return nullptr;
    struct Kept {
        CPtr<Lettrix::CLayout> layout;
        Lettrix::CLayPos caret;
    };
    auto kept = std::make_shared<Kept>(Kept{CPtr<Lettrix::CLayout>(layout), caret});
    return std::shared_ptr<const Lettrix::CLayPos>(kept, &kept->caret);
}

} // namespace

void InstallTextEngineHooks()
{
    TextEngineEvents::Hooks hooks;
    hooks.activeDocument = []() -> CVantilDoc* {
        const CVantilView* view = GetActiveVantilView();
        return view ? view->GetDocument() : nullptr;
    };
    // The copy stands for the current selection while it is in the same story.
    hooks.isCurrentSelection = [](CVantilDoc& doc, const Lettrix::CSelection& selection) {
        Lettrix::CRoot* root = doc.GetTextRoot();
        if (!root)
            return false;
        const Lettrix::StoryRootLock lock(*root);
        const Lettrix::CSelection* current = root->GetCurrentSelection();
        return current && current->GetStory() == selection.GetStory();
    };
    hooks.textAttAtStart = [](const Lettrix::CSelection& selection) {
        return FindTextRangeBox(RangeOf(selection)).text;
    };
    hooks.textChanged = [](CTextAtt& text, int) { text.NotifyOwner(); };
    hooks.textObjectOfColumn = OwnerOfColumn;
    hooks.columnOfPosition = [](const Lettrix::CLayPos& position) -> const Lettrix::CColumn* {
        Lettrix::CLayout* layout = position.GetLayout();
        const auto guard = LockStory(layout ? layout->GetStory() : nullptr);
        const auto pos = position.GetPos();
        return pos ? layout->GetColumn(pos->column) : nullptr;
    };
    hooks.composedCaret = ComposedCaret;
    hooks.shownSpread = [] {
        const CVantilView* view = GetActiveVantilView();
        return view ? view->GetCurrentSpreadIndex() : -1;
    };
    hooks.queueTextRedraw = [](CBaseDo& object, const RECT& rect, int spread) {
        if (CVantilView* view = GetActiveVantilView())
            view->QueueTextRedraw(object, rect, spread);
    };
    hooks.scrollCaretIntoView = [](CBaseDo&, const Lettrix::CLayPos& position) {
        CVantilView* view = GetActiveVantilView();
        Lettrix::CLayout* layout = position.GetLayout();
        Lettrix::CStory* story = layout ? layout->GetStory() : nullptr;
        if (!view || !story)
            return;
        const Lettrix::CLogPos caret(story, position.GetIndex());
        view->ScrollTextIntoView(Lettrix::CLogRange(caret, caret), nullptr);
    };
    // An uncomposing edit of the edited text hides the selection handles until the mouse moves.
    hooks.offerToTextTool = [](const Lettrix::CLayout& layout) {
        CVantilView* view = GetActiveVantilView();
        CTextMt* tool = view ? AsTextMt(view->GetMouseTool()) : nullptr;
        const Lettrix::CSelection* current = tool ? tool->GetTextSelection() : nullptr;
        if (current && current->GetStory() && current->GetStory()->GetFirstLayout() == &layout)
            tool->SetShowHandles(false);
    };
    // The caret follows its text by itself; the engine's word that it moved restarts the blink.
    hooks.showCaret = [](CBaseDo&, const Lettrix::CLayPos&, bool) {
        if (CVantilView* view = GetActiveVantilView())
            view->GetCaret().Restart();
    };
    TextEngineEvents::SetHooks(std::move(hooks));
    Lettrix::CControllerKey::SetKeyStateHook([](unsigned vk) { return KeyState::IsDown(vk); });
}

// A document's text edits reach the main frame as message 32771 with copies of the changed selection.
#include "view/ui/TextEngineEvents.h"

#include "document/VantilDoc.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

namespace document_text_events_test {

// A bare window in place of the main frame. Its message map passes the text engine message on to
// HandleTextEngineEvent, which calls the hooks the test has set.
class DocumentTextEventFrame : public CWnd {
protected:
    LRESULT OnTextEngineEvent(WPARAM wParam, LPARAM lParam) { return HandleTextEngineEvent(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DocumentTextEventFrame, CWnd)
    ON_MESSAGE(TextEngineEvents::kTextEngineMessage, &DocumentTextEventFrame::OnTextEngineEvent)
END_MESSAGE_MAP()

TEST(DocumentTextEvents, AnEditReachesTheFrameWithItsSelection)
{
    DocumentTextEventFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, QStringLiteral("frame"), 0, RECT{0, 0, 100, 100}, nullptr, 0));
    CVantilDoc doc;
    // Only the address matters: it is handed out as a CTextAtt that does not exist, so no hook may
    // read through it.
    int marker = 0;
    std::vector<int> changes;
    std::vector<int> carets;
    TextEngineEvents::Hooks hooks;
    hooks.activeDocument = [&doc] { return &doc; };
    hooks.textAttAtStart = [&](const Lettrix::CSelection& sel) {
        carets.push_back(sel.GetCaret().GetIndex());
        return reinterpret_cast<CTextAtt*>(&marker);
    };
    hooks.textChanged = [&](CTextAtt&, int value) { changes.push_back(value); };
    // Hooks and target window are both set before the edit, so that its event finds them.
    TextEngineEvents::SetHooks(hooks);
    SendDocumentTextEventsTo(frame.GetSafeHwnd());

    Lettrix::CRoot& root = *doc.GetTextRoot();
    auto story = MakePtr<Lettrix::CStory>(&root);
    root.Append(story);
    auto sel = MakePtr<Lettrix::CSelection>(story.get());
    root.SetCurrentSelection(sel.get());
    ASSERT_TRUE(doc.DoTextCommand(MakePtr<Lettrix::CCmdInsertText>(QStringLiteral("abc")), nullptr));
    EXPECT_EQ(changes, std::vector<int>({1}));
    // Inserting abc at the start leaves the caret at index 3, so the selection received is the one
    // after the edit.
    EXPECT_EQ(carets, std::vector<int>({3}));
    EXPECT_EQ(TextEngineEvents::WaitingRecords(), 0u);

    // Undone before the window is destroyed and the locals go, as the hooks hold references to
    // them.
    CVantilDoc::SetTextEventHook(nullptr);
    TextEngineEvents::SetHooks({});
    frame.DestroyWindow();
}

} // namespace document_text_events_test

/*
 * Tests how a document keeps its list of views, sends them updates and decides whether a frame may
 * close, with no window involved. FakeDocumentView turns its number into the CView pointer it
 * reports, so views can be told apart in the log and in the lists the document returns. Frames are
 * made from numbers in the same way.
 */
#include "platform/common/OCScriptedResponder.h"
#include "platform/uicore/Document.h"
#include "platform/uicore/DocumentView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view as the document sees it, without any window; it stands for the window-side view numbered `number`.
class FakeDocumentView : public IDocumentView {
public:
    FakeDocumentView(int number, std::vector<std::string>& log) : m_number(number), m_log(log) {}

    // The pointer serves only as an identity and must not be dereferenced. Numbers start at 1,
    // since 0 would give null, the value that stands for no sender.
    CView* GetDocumentView() override { return reinterpret_cast<CView*>(std::uintptr_t(m_number)); }
    CFrameWnd* GetViewFrame() const override { return frame; }
    void SetViewDocument(CDocument* document) override { this->document = document; }
    void OnDocumentUpdate(CView* sender, LPARAM hint, CObject*) override
    {
        // The sender is printed as its number, so view 2 appears as "from 2" and a null sender as
        // "from 0".
        m_log.push_back(std::to_string(m_number) + " hint " + std::to_string(hint) + " from " +
                        std::to_string(reinterpret_cast<std::uintptr_t>(sender)));
    }

    CDocument* document = nullptr;
    CFrameWnd* frame = nullptr;

private:
    int m_number;
    std::vector<std::string>& m_log;
};

TEST(DocumentViewsTest, UpdatesReachEveryViewButTheSenderInOrder)
{
    std::vector<std::string> log;
    CDocument document;
    FakeDocumentView one(1, log), two(2, log), three(3, log);
    for (FakeDocumentView* view : {&one, &two, &three})
        document.AddView(view);
    // Adding a view again changes nothing: the count stays 3 and each update reaches it once.
    document.AddView(&two);   // once only
    EXPECT_EQ(document.GetViewCount(), 3);
    EXPECT_EQ(two.document, &document);

    // View 2 is the sender and is skipped, so 1 and 3 get hint 5. The null sender on the next call
    // skips nobody, and all three get hint 6.
    document.UpdateAllViews(two.GetDocumentView(), 5);
    document.UpdateAllViews(nullptr, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"1 hint 5 from 2", "3 hint 5 from 2", "1 hint 6 from 0", "2 hint 6 from 0",
                                             "3 hint 6 from 0"}));

    std::vector<CView*> walked;
    // GetNextView returns the current view and moves pos on; after the last one pos is null, which
    // ends the loop.
    for (POSITION pos = document.GetFirstViewPosition(); pos;)
        walked.push_back(document.GetNextView(pos));
    EXPECT_EQ(walked, document.GetViews());
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked[2], three.GetDocumentView());
    POSITION end = nullptr;
    EXPECT_EQ(document.GetNextView(end), nullptr);
    EXPECT_EQ(end, nullptr);

    // Removal also clears the view's link to the document. View two moves up to index 0, and index
    // 2 is now past the end.
    document.RemoveView(&one);
    EXPECT_EQ(one.document, nullptr);
    EXPECT_EQ(document.GetView(0), two.GetDocumentView());
    EXPECT_EQ(document.GetView(2), nullptr);
}

TEST(DocumentViewsTest, ADocumentThatGoesLetsItsViewsGo)
{
    std::vector<std::string> log;
    // Declared outside the inner block, so it is still there to be checked after the document is
    // destroyed.
    FakeDocumentView view(1, log);
    {
        CDocument document;
        document.AddView(&view);
    }
    EXPECT_EQ(view.document, nullptr);
}

TEST(DocumentViewsTest, OnlyAFrameHoldingTheLastViewsAsksToSave)
{
    std::vector<std::string> log;
    CDocument document;
    FakeDocumentView here(1, log), there(2, log);
    auto* frameHere = reinterpret_cast<CFrameWnd*>(std::uintptr_t{0x10});
    auto* frameThere = reinterpret_cast<CFrameWnd*>(std::uintptr_t{0x20});
    here.frame = frameHere;
    there.frame = frameThere;
    document.AddView(&here);
    document.AddView(&there);
    document.SetModifiedFlag(true);
    // Holds one answer, IDCANCEL, for the single question expected in this test.
    OCScopedResponder responder{IDCANCEL};
    EXPECT_TRUE(document.CanCloseFrame(frameHere));   // the document stays open in the other frame
    EXPECT_TRUE(responder->Asked().empty());

    // Leaves frameHere with the only view, so closing it would now close the modified document.
    document.RemoveView(&there);
    EXPECT_FALSE(document.CanCloseFrame(frameHere));   // the last view: asked, and cancelled
    EXPECT_EQ(responder->Asked().size(), 1u);
}

} // namespace

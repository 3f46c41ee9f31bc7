// The drawing view and the text engine: the engine's events reach the main window in records that keep what
// they refer to, a found piece of text is scrolled into the window clear of the dialog that found it, and a
// text swatch finds only objects that hold text.
#include "view/ui/TextEngineEvents.h"
#include "app/TextEngineHooks.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "fonts/PrivateFontConfig.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "text/TextAtt.h"
#include "text/TextRangeBox.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace view_text_test {

// The main window's side of message 32771.
class TextEventFrame : public CWnd {
protected:
    LRESULT OnTextEngineEvent(WPARAM wParam, LPARAM lParam) { return HandleTextEngineEvent(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TextEventFrame, CWnd)
    ON_MESSAGE(TextEngineEvents::kTextEngineMessage, &TextEventFrame::OnTextEngineEvent)
END_MESSAGE_MAP()

CBaseDo* OwnerOfColumn(const Lettrix::CColumn& column)
{
    auto* text = dynamic_cast<CTextAtt*>(column.GetFrame());
    return text ? dynamic_cast<CBaseDo*>(text->GetOwner()) : nullptr;
}

// A view of 800 by 600 on a document of two spreads, with a main window that takes the text engine's events
// and hooks that note what reaches them.
class ViewTextTest : public PrivateFontsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(nullptr, QStringLiteral("frame"), 0, RECT{0, 0, 100, 100}, nullptr, 0));
        app.m_pMainWnd = &frame;
        for (int i = 0; i < 2; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
            doc.InsertSpread(i, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
        }
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        settle();
        view->OnInitialUpdate();
        settle();

        TextEngineEvents::Hooks hooks;
        hooks.textObjectOfColumn = OwnerOfColumn;
        hooks.columnOfPosition = [](const Lettrix::CLayPos& position) -> const Lettrix::CColumn* {
            const auto pos = position.GetPos();
            return pos ? position.GetLayout()->GetColumn(pos->column) : nullptr;
        };
        hooks.shownSpread = [this] { return view ? view->GetCurrentSpreadIndex() : -1; };
        hooks.queueTextRedraw = [this](CBaseDo& object, const RECT&, int) { redrawn.push_back(&object); };
        hooks.showCaret = [this](CBaseDo&, const Lettrix::CLayPos& position, bool) {
            shownCarets.push_back(position.GetIndex());
        };
        hooks.composedCaret = [this](const Lettrix::CSelection& selection) {
            scrolledCarets.push_back(selection.GetCaret().GetIndex());
            return std::shared_ptr<const Lettrix::CLayPos>();
        };
        TextEngineEvents::SetHooks(std::move(hooks));
    }

    void TearDown() override
    {
        TextEngineEvents::SetHooks({});
        closeView();
        frame.DestroyWindow();
        app.m_pMainWnd = nullptr;
        settle();
        EXPECT_EQ(TextEngineEvents::WaitingRecords(), 0u);
    }

    void closeView()
    {
        if (!view)
            return;
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
        view.reset();
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    CPtr<CFrameTextDo> addFrameText(int spreadIndex, const CRect& rect, const QString& text)
    {
        auto made = MakePtr<CFrameTextDo>(0);
        made->FitShapeToRect(rect, O2DLtGeneral());
        made->GetTextAtts()->SetText(text);
        Lettrix::CStory& story = made->GetTextAtts()->GetStory();
        const int end = story.GetClientGlyphCount() + 1;
        story.ApplyGlyphDelta(0, end, *Lettrix::Delta(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans")));
        story.ApplyGlyphDelta(0, end, *Lettrix::Delta(Lettrix::GlyphIntSize, 24000));
        doc.GetSpread(spreadIndex)->GetLayer(0)->AddObject(made);
        return made;
    }

    // Where the range shows in the view's client, as the view would place it.
    CRect clientRectOf(CFrameTextDo& object, const Lettrix::CLogRange& range) const
    {
        const TextRangeBox found = FindTextRangeBox(range);
        EXPECT_TRUE(found.box);
        if (!found.box)
            return CRect();
        CRect rect(LONG(found.box->left), LONG(found.box->top), LONG(found.box->right), LONG(found.box->bottom));
        view->GetTextToTileTransform(object, true).ApplyToMaxRect(rect);
        rect = view->PaperToClient(rect);
        rect.NormalizeRect();
        if (rect.Width() == 0)
            rect.right = rect.left + 1;   // a caret
        return rect;
    }

    bool insideClient(const CRect& rect) const
    {
        const CSize client = view->GetClientSize();
        return !rect.IsRectEmpty() && rect.left >= 0 && rect.top >= 0 && rect.right <= client.cx
               && rect.bottom <= client.cy;
    }

    CWinApp app;
    TextEventFrame frame;
    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    std::vector<CBaseDo*> redrawn;
    std::vector<int> shownCarets;
    std::vector<int> scrolledCarets;
};

void RaiseFromWorker(Lettrix::CRoot& root, int event, void* payload)
{
    std::thread worker([&] { root.GetEventRouter().Raise(event, payload); });
    worker.join();
}

TEST_F(ViewTextTest, TextEventsReachTheMainWindowWithWhatTheyReferToKept)
{
    const CPtr<CFrameTextDo> text = addFrameText(0, CRect(100000, 100000, 400000, 200000), QStringLiteral("Some text"));
    text->FitTextToFrame();   // as drawing the frame does
    Lettrix::CRoot& root = *doc.GetTextRoot();
    Lettrix::CStory& story = text->GetTextAtts()->GetStory();

    // A selection raised on a worker, then moved and let go of by its owner before the window reads the event:
    // the window sees the selection as it was.
    auto selection = MakePtr<Lettrix::CSelection>(&story);
    selection->SetCaret(Lettrix::CLogPos(&story, 5));
    RaiseFromWorker(root, Lettrix::EventId::Selection, selection.get());
    selection->SetCaret(Lettrix::CLogPos(&story, 8));
    selection = nullptr;
    settle();
    EXPECT_EQ(scrolledCarets, std::vector<int>({5}));

    // An area of the column to draw again, from a worker.
    Lettrix::CDrawEvent draw{&text->GetTextAtts()->GetColumn(), {0, 0, 1000, 1000}, false};
    RaiseFromWorker(root, Lettrix::EventId::Draw, &draw);
    settle();
    EXPECT_EQ(redrawn, std::vector<CBaseDo*>({text.get()}));

    // The caret belongs to the user-interface thread's editing: from a worker it is dropped.
    const Lettrix::CLayPos caret = text->GetTextLayPos(2);
    Lettrix::CShowCaretEvent show{&caret, true};
    RaiseFromWorker(root, Lettrix::EventId::ShowCaret, &show);
    settle();
    EXPECT_TRUE(shownCarets.empty());
    root.GetEventRouter().Raise(Lettrix::EventId::ShowCaret, &show);
    EXPECT_EQ(shownCarets, std::vector<int>({2}));

    // The view's going takes its listeners with it.
    const CVantilView* gone = view.get();
    closeView();
    EXPECT_FALSE(root.GetEventRouter().IsListeningToAny(gone));
    EXPECT_FALSE(root.GetEventRouter().HasListeners(Lettrix::EventId::Draw));
}

TEST_F(ViewTextTest, FoundTextIsScrolledIntoTheWindowClearOfTheDialog)
{
    // Near the far corner of the page, off screen at 200 percent with the view at the page's top-left.
    const CPtr<CFrameTextDo> text =
        addFrameText(0, CRect(560000, 480000, 710000, 560000), QStringLiteral("Find the needle here"));
    Lettrix::CStory& story = text->GetTextAtts()->GetStory();
    const Lettrix::CLogRange needle(Lettrix::CLogPos(&story, 9), Lettrix::CLogPos(&story, 15));
    text->FitTextToFrame();   // it has been drawn; the frame on the other spread below has not
    view->SetZoom(200, 100);
    view->ScrollBy(CSize(-100000000, -100000000));
    ASSERT_FALSE(insideClient(clientRectOf(*text, needle)));

    // The dialog covers the right half of the view's client, where the paper shows.
    const CSize client = view->GetClientSize();
    const QPoint topLeft = view->GetViewport()->mapToGlobal(QPoint(client.cx / 2, 0));
    const QPoint bottomRight = view->GetViewport()->mapToGlobal(QPoint(client.cx, client.cy));
    CWnd dialog;
    ASSERT_TRUE(dialog.Create(nullptr, QStringLiteral("find"), 0,
                              CRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()), nullptr, 0));
    dialog.ShowWindow(SW_SHOW);
    settle();
    RECT before;
    dialog.GetWindowRect(&before);

    view->ScrollTextIntoView(needle, &dialog);
    const CRect shown = clientRectOf(*text, needle);
    EXPECT_TRUE(insideClient(shown));
    EXPECT_LE(shown.right, client.cx / 2) << "the range lies beside the dialog, not under it";
    RECT after;
    dialog.GetWindowRect(&after);
    EXPECT_EQ(CRect(after), CRect(before)) << "scrolling was enough: the dialog stays where it is";

    // A text on the other spread: the view goes there first.
    const CPtr<CFrameTextDo> other = addFrameText(1, CRect(20000, 20000, 200000, 80000), QStringLiteral("Elsewhere"));
    Lettrix::CStory& otherStory = other->GetTextAtts()->GetStory();
    const Lettrix::CLogRange word(Lettrix::CLogPos(&otherStory, 0), Lettrix::CLogPos(&otherStory, 4));
    view->ScrollTextIntoView(word, nullptr);
    EXPECT_EQ(view->GetCurrentSpreadIndex(), 1);
    EXPECT_TRUE(insideClient(clientRectOf(*other, word)));
    dialog.DestroyWindow();
}

TEST_F(ViewTextTest, WithTheProgramsHooksAMovedCaretIsScrolledIntoView)
{
    InstallTextEngineHooks();
    view->OnActivateView(TRUE, view.get(), nullptr);
    const CPtr<CFrameTextDo> text =
        addFrameText(0, CRect(560000, 480000, 710000, 560000), QStringLiteral("Find the needle here"));
    text->FitTextToFrame();
    view->SetZoom(200, 100);
    view->ScrollBy(CSize(-100000000, -100000000));
    Lettrix::CStory& story = text->GetTextAtts()->GetStory();
    const Lettrix::CLogPos caret(&story, 12);
    const Lettrix::CLogRange at(caret, caret);
    ASSERT_FALSE(insideClient(clientRectOf(*text, at)));

    // The caret moves on the engine's thread; the main window scrolls the view on its own.
    auto selection = MakePtr<Lettrix::CSelection>(&story);
    selection->SetCaret(caret);
    RaiseFromWorker(*doc.GetTextRoot(), Lettrix::EventId::Selection, selection.get());
    EXPECT_FALSE(insideClient(clientRectOf(*text, at))) << "nothing moves before the window has the event";
    settle();
    EXPECT_TRUE(insideClient(clientRectOf(*text, at)));
}

TEST_F(ViewTextTest, ATextSwatchFindsOnlyObjectsHoldingText)
{
    const CPtr<CFrameTextDo> text =
        addFrameText(0, CRect(100000, 100000, 300000, 200000), QStringLiteral("Words words words words"));
    auto shape = MakePtr<CPolyCurveDo>(O2DCurve(CRect(400000, 100000, 600000, 300000)));
    doc.GetSpread(0)->GetLayer(0)->AddObject(shape);
    const O2DLtGeneral toView = view->GetSpreadToTileTransform(0, true);
    struct Case {
        const char* name;
        CPoint spreadPoint;
        CBaseDo* found;
    };
    const Case kCases[] = {
        {"on the text", text->GetBounds().CenterPoint(), text.get()},
        {"on the shape's edge", CPoint(400000, 200000), nullptr},
        {"on the empty page", CPoint(350000, 450000), nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPoint point = c.spreadPoint;
        toView.ApplyTo(point);
        CViewDropTarget any;
        view->GetObjectAt(any, point);
        CViewDropTarget accepting;
        view->GetObjectAtAccepting(accepting, point);
        EXPECT_EQ(accepting.object.get(), c.found);
        EXPECT_EQ(accepting.kind, c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(accepting.spreadIndex, 0);
            EXPECT_EQ(any.object.get(), c.found);
        }
    }
    // The shape is there to be found, only not by a text swatch.
    CPoint edge(400000, 200000);
    toView.ApplyTo(edge);
    CViewDropTarget any;
    view->GetObjectAt(any, edge);
    EXPECT_EQ(any.object.get(), shape.get());
}

} // namespace view_text_test

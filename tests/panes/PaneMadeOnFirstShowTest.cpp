#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/VNDockPane.h"
#include "platform/ui/FrameWnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A pane that builds a label when created and writes down what reaches it, saying when something reached it
// before its content was there.
class ContentPane : public VNDockPane {
public:
    ContentPane(int id, QStringList& log)
        : VNDockPane(id, QStringLiteral("Pane %1").arg(id), CSize(250, 120), CSize(250, 120), CSize(250, 120)),
          m_log(log)
    {
    }
    int OnCreate(CREATESTRUCT*)
    {
        content = new QLabel(QStringLiteral("content"), GetWidget());
        note(QStringLiteral("made"));
        return 0;
    }
    void OnSize(UINT, int, int) { note(QStringLiteral("size")); }
    void OnUpdatePane(int hint, OCObject*) override
    {
        note(QStringLiteral("hint %1").arg(hint));
        if (onHint)
            onHint(hint);
    }
    void SetDocumentView(CVantilDoc* doc, CVantilView* view) override
    {
        note(doc ? QStringLiteral("doc set") : QStringLiteral("doc null"));
        VNDockPane::SetDocumentView(doc, view);
    }
    void OnPaneShown() override { note(QStringLiteral("shown")); }

    QLabel* content = nullptr;
    // Run after each notice is written down.
    std::function<void(int)> onHint;
    DECLARE_MESSAGE_MAP()

private:
    void note(const QString& what)
    {
        m_log << QStringLiteral("%1:%2%3").arg(GetPaneId()).arg(what, content ? QString() : QStringLiteral(" bare"));
    }

    QStringList& m_log;
};

BEGIN_MESSAGE_MAP(ContentPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Pane 0 is made at once and stands in front of 1; 2 is hidden in a shed of its own. 1 and 2 wait to be shown.
class LazyFarm : public ApplicationDockFarm {
public:
    LazyFarm(CFrameWnd* frame, QStringList& log) : ApplicationDockFarm(frame, 0, 0), m_log(log) {}

protected:
    void CreateFields() override
    {
        InitFields();
        for (const int id : {kFieldRight, kFieldLeft, kFieldBottom})
            AddField(id);
    }
    void CreatePanes() override
    {
        InstallPane(std::make_unique<ContentPane>(0, m_log), 0);
        InstallPane(std::make_unique<ContentPane>(1, m_log), 1, true);
        InstallPane(std::make_unique<ContentPane>(2, m_log), 2, true);
    }
    void CreateDefaultLayout() override
    {
        OUI::Dock::Shed* first = GetField(kFixedFieldRight)->AddShed(CSize(250, 200));
        first->AddPane(FindPane(0));
        first->AddPane(FindPane(1));
        first->SetFrontPane(FindPane(0));
        OUI::Dock::Shed* second = GetField(kFixedFieldRight)->AddShed(CSize(250, 150));
        second->AddPane(FindPane(2));
        second->SetFrontPane(FindPane(2));
        SetPaneVisibleWithoutLayout(FindPane(2), false, true);
    }

private:
    QStringList& m_log;
};

struct LazyStudio {
    explicit LazyStudio(QStringList& log)
    {
        frame.LoadFrame(1);
        frame.GetMainWindow()->resize(1200, 800);
        farm = std::make_unique<LazyFarm>(&frame, log);
        farm->OnFrameCreated();
        frame.GetMainWindow()->show();
        // The tabs behind others are hidden, and the shown panes made, as the event loop runs.
        QCoreApplication::processEvents();
    }
    ~LazyStudio()
    {
        farm.reset();
        frame.DestroyWindow();
    }
    ContentPane* Pane(int id) const { return static_cast<ContentPane*>(farm->FindPane(id)); }

    CFrameWnd frame;
    std::unique_ptr<LazyFarm> farm;
};

bool ContentShown(const ContentPane* pane) { return pane->content && pane->content->isVisible(); }

} // namespace

TEST(PaneMadeOnFirstShow, APaneBehindATabOrHiddenIsMadeWhenFirstShownAndCatchesUpWithTheDocument)
{
    QStringList log;
    LazyStudio studio(log);
    EXPECT_TRUE(ContentShown(studio.Pane(0)));
    EXPECT_FALSE(studio.Pane(1)->IsContentMade());
    EXPECT_FALSE(studio.Pane(2)->IsContentMade());

    CVantilDoc doc;
    log.clear();
    studio.farm->SetDocumentView(&doc, nullptr);
    studio.farm->UpdatePanes(5, nullptr);
    EXPECT_EQ(log.join(QLatin1Char(',')), QStringLiteral("0:doc set,0:hint 34,0:hint 5"));

    // The tab brought to the front: made, shown with its content, then handed the document.
    log.clear();
    studio.Pane(1)->GetShed()->BringPaneToFront(studio.Pane(1));
    QCoreApplication::processEvents();
    ASSERT_TRUE(studio.Pane(1)->IsContentMade());
    EXPECT_TRUE(ContentShown(studio.Pane(1)));
    EXPECT_EQ(log.value(0), QStringLiteral("1:made"));
    EXPECT_TRUE(log.contains(QStringLiteral("1:doc set")));
    EXPECT_TRUE(log.contains(QStringLiteral("1:hint 34")));

    // The hidden pane shown from the menu: made before the farm says it is shown.
    log.clear();
    studio.Pane(2)->SetVisible(true, true);
    ASSERT_TRUE(studio.Pane(2)->IsContentMade());
    EXPECT_TRUE(ContentShown(studio.Pane(2)));
    EXPECT_LT(log.indexOf(QStringLiteral("2:made")), log.indexOf(QStringLiteral("2:shown")));
    EXPECT_TRUE(log.contains(QStringLiteral("2:hint 34")));

    // Every pane now takes the updates, and nothing ever reached a pane before its content.
    log.clear();
    studio.farm->UpdatePanes(7, nullptr);
    EXPECT_EQ(log.join(QLatin1Char(',')), QStringLiteral("0:hint 7,1:hint 7,2:hint 7"));
    EXPECT_TRUE(log.filter(QStringLiteral(" bare")).isEmpty());
}

TEST(PaneMadeOnFirstShow, AskingForAPaneMakesItsContentWhileItStaysHidden)
{
    QStringList log;
    LazyStudio studio(log);
    CVantilDoc doc;
    studio.farm->SetDocumentView(&doc, nullptr);
    log.clear();
    auto* pane = studio.farm->GetPaneAs<ContentPane>(2);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->content);
    EXPECT_FALSE(pane->content->isVisible());
    EXPECT_TRUE(log.contains(QStringLiteral("2:doc set")));
    // Shown later, its content shows with it.
    pane->SetVisible(true, true);
    EXPECT_TRUE(ContentShown(pane));
    EXPECT_TRUE(log.filter(QStringLiteral(" bare")).isEmpty());
}

TEST(PaneMadeOnFirstShow, ASavedArrangementShowingALaterPaneRestoresItWithItsContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("studio.xml"));
    QStringList log;
    {
        LazyStudio studio(log);
        studio.Pane(2)->SetVisible(true, true);
        ASSERT_TRUE(studio.farm->SaveLayout(&path));
    }
    LazyStudio again(log);
    ASSERT_TRUE(again.farm->LoadLayout(&path));
    again.farm->UpdateLayout();
    QCoreApplication::processEvents();
    EXPECT_TRUE(again.Pane(2)->IsVisible());
    EXPECT_TRUE(ContentShown(again.Pane(2)));
    // The tab still behind another waits.
    EXPECT_FALSE(again.Pane(1)->IsContentMade());
    EXPECT_TRUE(log.filter(QStringLiteral(" bare")).isEmpty());
}

// A notice that makes another pane's content and sends a notice of its own while the panes are being walked: the
// walk goes on over the panes it started with, the nested one reaches the new pane too, and the next walk every pane.
TEST(PaneMadeOnFirstShow, APaneMadeWhileANoticeIsWalkedLeavesThatWalkWhole)
{
    QStringList log;
    LazyStudio studio(log);
    CVantilDoc doc;
    studio.farm->SetDocumentView(&doc, nullptr);
    ASSERT_FALSE(studio.Pane(1)->IsContentMade());
    studio.Pane(0)->onHint = [&studio](int hint) {
        if (hint != 7)
            return;
        ASSERT_NE(studio.farm->FindMadePane(1), nullptr);
        studio.farm->UpdatePanes(8, nullptr);
    };
    log.clear();
    studio.farm->UpdatePanes(7, nullptr);
    studio.Pane(0)->onHint = nullptr;
    ASSERT_TRUE(studio.Pane(1)->IsContentMade());
    // Pane 1 caught up with the document when made and heard the nested notice; the outer one went on to nobody
    // else, since pane 1 was not made when it began.
    EXPECT_EQ(log.filter(QStringLiteral("hint 7")), QStringList{QStringLiteral("0:hint 7")});
    EXPECT_EQ(log.filter(QStringLiteral("hint 8")), (QStringList{QStringLiteral("0:hint 8"), QStringLiteral("1:hint 8")}));

    log.clear();
    studio.farm->UpdatePanes(9, nullptr);
    EXPECT_EQ(log.join(QLatin1Char(',')), QStringLiteral("0:hint 9,1:hint 9"));
    EXPECT_TRUE(log.filter(QStringLiteral(" bare")).isEmpty());
}

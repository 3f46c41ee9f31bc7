// The drawing view's rendering: a pass on the view's worker draws the page into the back buffers and the paint
// shows it; a zoom shows the last picture scaled until the pass has drawn the new scale; a scroll keeps what
// was drawn.
#include "RenderedViewFixture.h"

#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <semaphore>

#include <gtest/gtest.h>

namespace {

TEST(ViewRenderTest, APassDrawsThePageOnTheDeskAndThePaintShowsIt)
{
    CRenderedViewFixture fixture;
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), fixture.view->GetRenderer()->GetClientViewRect());
    const QImage picture = fixture.Picture();
    ASSERT_FALSE(picture.isNull());
    const QPoint centre = fixture.PageCentreOnScreen();
    ASSERT_TRUE(picture.rect().contains(centre));
    EXPECT_EQ(picture.pixelColor(centre), QColor(Qt::white)) << "the page's paper";
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(180, 180, 180)) << "the desk";
}

TEST(ViewRenderTest, AfterAZoomTheLastPictureStandsInScaledUntilThePassHasDrawn)
{
    CRenderedViewFixture fixture;
    ASSERT_TRUE(fixture.WaitUntilRendered());
    fixture.view->SetZoomPercent(200);
    EXPECT_TRUE(fixture.Schedule().GetValidArea().isEmpty()) << "the new scale is drawn afresh";
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        EXPECT_TRUE(fixture.view->GetRenderer()->PaintInto(painter)) << "a cheap frame at once";
    }
    // Where the page's centre now shows, the old picture, scaled, shows the page's paper.
    const QPoint centre = fixture.PageCentreOnScreen();
    ASSERT_TRUE(canvas.rect().contains(centre));
    EXPECT_EQ(canvas.pixelColor(centre), QColor(Qt::white));
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.Picture().pixelColor(centre), QColor(Qt::white)) << "the next pass shows the new scale";
}

int ViewRenderBlackPixels(const QImage& picture)
{
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            black += picture.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    return black;
}

// A white shape over the whole page whose drawing, on the pass's worker, waits until the test opens its
// gate: a pass held halfway, with some of the engine's tiles not drawn yet.
class HeldPassSquareDo : public CPolyCurveDo {
public:
    HeldPassSquareDo() : CPolyCurveDo(O2DCurve(CRect(0, 0, 720000, 576000)))
    {
        // White on the white page: the finished picture is the page's.
        const OrvexGDI::CFillSolid paper(RGB(255, 255, 255), QString());
        SetBrushFill(&paper, false, false);
    }
    ~HeldPassSquareDo() override { Open(); }
    bool Render(RenderTargetContext* context) override
    {
        entered = true;
        m_gate.acquire();
        m_gate.release();
        return CPolyCurveDo::Render(context);
    }
    void Open()
    {
        if (!m_open.exchange(true))
            m_gate.release();
    }
    std::atomic<bool> entered{false};

private:
    std::binary_semaphore m_gate{0};
    std::atomic<bool> m_open{false};
};

// A view enlarged after its first picture, and one enlarged before it had any (a project window made hidden and
// shown maximised): while the pass for the larger buffers is held halfway, the picture shown has no more black
// than the finished one, since the engine's undrawn tiles are black.
TEST(ViewRenderTest, AnEnlargedViewNeverShowsUndrawnBlackWhileItsPassRuns)
{
    for (const bool renderedFirst : {true, false}) {
        SCOPED_TRACE(renderedFirst ? "rendered before" : "never shown before");
        CRenderedViewFixture fixture(!renderedFirst);
        fixture.doc.GetDocModel()->SetPageCount(1);
        if (renderedFirst) {
            fixture.view->SetZoomPercent(100);
            ASSERT_TRUE(fixture.WaitUntilRendered());
        }
        // No pass may be walking the layer while the test adds to it.
        QElapsedTimer clock;
        clock.start();
        while (fixture.Schedule().GetState() == CRenderSchedule::State::Running && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_NE(fixture.Schedule().GetState(), CRenderSchedule::State::Running);
        const CPtr<HeldPassSquareDo> held = MakePtr<HeldPassSquareDo>();
        // However the case ends, the pass is let go before the view is destroyed.
        const std::unique_ptr<HeldPassSquareDo, void (*)(HeldPassSquareDo*)> letGo(held.get(),
                                                                                 [](HeldPassSquareDo* h) { h->Open(); });
        fixture.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(held.get()));
        // Sized before it shows: a pass held at the old size would keep the resize from stopping it.
        fixture.view->GetWidget()->resize(640, 480);
        fixture.view->GetWidget()->show();
        // Each paint asks for the pass that a stale picture needs; the cap only keeps a broken pass from hanging.
        clock.restart();
        while (!held->entered && clock.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            fixture.Picture();
        }
        ASSERT_TRUE(held->entered) << "the pass reached the held shape";
        // What the render timer does while a pass runs: take what the engine has drawn so far and show it.
        fixture.Schedule().PaintFromBackBuffer(true);
        const int mostBlack = ViewRenderBlackPixels(fixture.Picture());
        held->Open();
        ASSERT_TRUE(fixture.WaitUntilRendered());
        const QImage finished = fixture.Picture();
        EXPECT_EQ(finished.size(), fixture.view->GetViewport()->size());
        EXPECT_LE(mostBlack, ViewRenderBlackPixels(finished));
    }
}

// A view sized several times before it shows makes its buffers once it shows, at the size it has then.
TEST(ViewRenderTest, AViewSizedWhileHiddenDrawsWholeAtItsLastSize)
{
    CRenderedViewFixture fixture(true);
    fixture.view->GetWidget()->resize(900, 700);
    fixture.ServeEvents(5);
    fixture.view->GetWidget()->resize(640, 480);
    fixture.view->GetWidget()->show();
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), fixture.Renderer().GetClientViewRect());
    const QImage picture = fixture.Picture();
    EXPECT_EQ(picture.size(), fixture.view->GetViewport()->size());
    const QPoint centre = fixture.PageCentreOnScreen();
    ASSERT_TRUE(picture.rect().contains(centre));
    EXPECT_EQ(picture.pixelColor(centre), QColor(Qt::white)) << "the page's paper";
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), QColor(180, 180, 180))
        << "the desk, drawn to the last size's corner";
}

TEST(ViewRenderTest, AScrollKeepsWhatWasDrawn)
{
    CRenderedViewFixture fixture;
    fixture.view->SetZoomPercent(300);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    const QRect before = fixture.Schedule().GetValidArea();
    fixture.view->ScrollBy(CSize(7200, 0));
    const QRect kept = before.intersected(fixture.view->GetRenderer()->GetClientViewRect());
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), kept) << "only the uncovered strip is drawn again";
    QImage canvas(400, 300, QImage::Format_RGB32);
    QPainter painter(&canvas);
    EXPECT_TRUE(fixture.view->GetRenderer()->PaintInto(painter)) << "the old picture, moved";
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), fixture.view->GetRenderer()->GetClientViewRect());
}

TEST(ViewRenderTest, ATurnedViewDrawsThePageTurned)
{
    CRenderedViewFixture fixture;
    ASSERT_TRUE(fixture.WaitUntilRendered());
    // On the landscape page, right of its centre; turned by a quarter, that place on the screen lies beside
    // the page, and the page point turns to above or below the centre.
    CPoint besideCentre(700000, 288000);
    fixture.view->GetSpreadToScreenTransform(0, true).ApplyTo(besideCentre);
    ASSERT_EQ(fixture.Picture().pixelColor(besideCentre.x, besideCentre.y), QColor(Qt::white));
    fixture.view->SetViewRotation(9000);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    const QImage picture = fixture.Picture();
    EXPECT_EQ(picture.pixelColor(besideCentre.x, besideCentre.y), QColor(180, 180, 180)) << "the desk now";
    CPoint turned(500000, 288000);
    fixture.view->GetSpreadToScreenTransform(0, true).ApplyTo(turned);
    ASSERT_TRUE(picture.rect().contains(QPoint(turned.x, turned.y)));
    EXPECT_EQ(picture.pixelColor(turned.x, turned.y), QColor(Qt::white));
}

// Whether a pixel within one of the point differs from the page's white: a guide is one device pixel wide.
bool InkNear(const QImage& picture, const QPoint& at)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (picture.rect().contains(at + QPoint(dx, dy)) && picture.pixelColor(at + QPoint(dx, dy)) != QColor(Qt::white))
                return true;
    return false;
}

// The spread's guides run across the view and each page's across its page, drawn while guides are shown.
TEST(ViewRenderTest, TheGuidesOfTheSpreadAndItsPagesAreDrawnWhileShown)
{
    CRenderedViewFixture fixture;
    const CPtr<CSpread> spread = fixture.doc.GetSpread(0);
    const CPtr<CPage> page = spread->GetPage(0);
    spread->GetHGuides().Add(100000);
    page->GetVGuides().Add(500000);
    struct Case { const char* name; CPoint onGuide; };
    const Case kCases[] = {{"spread guide", CPoint(360000, 100000)}, {"page guide", CPoint(500000, 400000)}};
    CPreferences* preferences = CPreferences::Instance();
    const bool shown = preferences->GetShowGuides();
    for (const bool show : {true, false}) {
        preferences->SetShowGuides(show);
        const int presented = fixture.PresentedPasses();
        fixture.view->RedrawAll();
        ASSERT_TRUE(fixture.WaitForPassAfter(presented));
        const QImage picture = fixture.Picture();
        for (const Case& c : kCases) {
            SCOPED_TRACE(::testing::Message() << c.name << (show ? " shown" : " hidden"));
            EXPECT_EQ(InkNear(picture, fixture.ScreenPointOf(c.onGuide)), show);
        }
        EXPECT_FALSE(InkNear(picture, fixture.ScreenPointOf(CPoint(200000, 400000)))) << "the paper between them";
    }
    preferences->SetShowGuides(shown);
}

} // namespace

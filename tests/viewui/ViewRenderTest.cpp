// The drawing view's rendering: a pass on the view's worker draws the page into the back buffers and the paint
// shows it; a zoom shows the last picture scaled until the pass has drawn the new scale; a scroll keeps what
// was drawn.
#include "RenderedViewFixture.h"

#include <QPainter>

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

TEST(ViewRenderTest, AnEnlargedViewNeverShowsUndrawnBlackWhileItsPassRuns)
{
    CRenderedViewFixture fixture;
    fixture.view->SetZoomPercent(100);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    fixture.view->GetWidget()->resize(640, 480);
    // Every picture shown while the pass draws the larger buffers: the page stays paper, never black.
    bool black = false;
    int frames = 0;
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const QImage picture = fixture.Picture();
        const QPoint centre = fixture.PageCentreOnScreen();
        if (picture.rect().contains(centre) && picture.pixelColor(centre) == QColor(Qt::black))
            black = true;
        ++frames;
    } while (!(fixture.Schedule().GetState() == CRenderSchedule::State::Idle && !fixture.Schedule().NeedsRedraw())
             && frames < 2000);
    EXPECT_FALSE(black);
    EXPECT_LT(frames, 2000) << "the pass ended";
    EXPECT_EQ(fixture.Picture().size(), fixture.view->GetViewport()->size());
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

} // namespace

// What the node tool shows, against reference pictures: the node boxes (the first node of an open curve green,
// the other end nodes red) with the selected node's handles, and the hover marker of a node, a handle and a
// segment with the coordinate read-out; and curves edited with the tool, saved and opened again, unchanged.
#include "SelectToolFixture.h"

#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"
#include "support/PreferencesSnapshot.h"
#include "tools/CurveNodeMt.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

// The pictures are drawn with the default preferences whatever ran before.
struct NodeOverlayPreferences {
    NodeOverlayPreferences()
    {
        CPreferences::Instance()->LoadConfiguration(CPreferences::Instance()->GetDefaultKey());
        CPreferences::Instance()->SetDisplayToolReadout(true);
        CPreferences::Instance()->SetNodeSize(8);
    }
    // Taken before the load, they go back as they were for the tests that follow.
    PreferencesSnapshot saved;
};

// An open curve (a line, then a cubic segment) and a closed triangle, both selected, the node tool current.
struct NodeOverlayView : NodeOverlayPreferences, ToolView {
    NodeOverlayView()
    {
        O2DCurve open;
        open.StartCurve(CPoint(144000, 216000));
        open.AddLine(CPoint(216000, 144000));
        open.AddCubicSimple(CPoint(252000, 144000), CPoint(288000, 180000), CPoint(288000, 216000),
                            O2DCurve::kSmooth, O2DCurve::kSmooth);
        open.EndCurve();
        openCurve = Add(open);
        O2DCurve closed;
        closed.StartCurve(CPoint(162000, 270000));
        closed.AddLine(CPoint(234000, 270000));
        closed.AddLine(CPoint(198000, 306000));
        closed.AddClose();
        closedCurve = Add(closed);
        tool = dynamic_cast<CCurveNodeMt*>(Use("CCurveNodeMt"));
        origin = Client(CPoint(144000, 144000)) - QPoint(20, 20);
    }
    CPtr<CPolyCurveDo> Add(const O2DCurve& curve)
    {
        auto object = MakePtr<CPolyCurveDo>(curve);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(object));
        Selection().AddObjectOnSpread(CPtr<CBaseDo>(object), 0);
        return object;
    }
    QPoint At(const CPtr<CPolyCurveDo>& object, int point) const
    {
        return Client(object->GetPolyCurve()->GetAt(0).GetPoint(point));
    }
    void Click(const QPoint& at)
    {
        Mouse(QEvent::MouseMove, at);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
        dragging = false;
    }
    // The node boxes and handles as the overlay draws them, over the area of both curves.
    CPtr<OrvexGDI::CLtBitmap> NodePicture()
    {
        const QSize size(220, 240);
        OrvexGDI::CAlphaBitmapRC rc;
        const CRect client(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height());
        EXPECT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, view->ClientToPaper(client)));
        tool->RenderHandlesAndButtons(&rc);
        rc.SetBitmapAlpha();
        return rc.DetachLtBitmap();
    }
    // The hover marker and read-out on white, in the 110 by 24 pixels from 10 left of and 12 above the point.
    QImage HoverPicture(const QPoint& at) const
    {
        QImage picture(110, 24, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.translate(-(at - QPoint(10, 12)));
        tool->PaintXorReadout(painter);
        return picture;
    }

    CPtr<CPolyCurveDo> openCurve;
    CPtr<CPolyCurveDo> closedCurve;
    CCurveNodeMt* tool = nullptr;
    QPoint origin;
};

// Read-outs show inches whatever the machine's locale.
class CurveNodeOverlay : public InchUnitsFixture {};

bool AllWhite(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != QColor(Qt::white).rgba())
                return false;
        }
    }
    return true;
}

} // namespace

TEST_F(CurveNodeOverlay, NodeBoxesEndColoursAndTheSelectedNodesHandles)
{
    NodeOverlayView t;
    ASSERT_NE(t.tool, nullptr);
    // The joint of the line and the cubic segment: its one handle shows.
    t.Click(t.At(t.openCurve, 1));
    ASSERT_EQ(t.Selection().GetNodeSelection(), (CurveSelectionList{{0, 0, 1}}));
    ExpectMatchesGolden(*t.NodePicture(), QStringLiteral("golden/tools/curve-nodes.png"), 8);
}

// While a node is dragged the curve follows it as one-pixel lines over the page: drawn where the moved segment
// runs, nothing left where it ran before.
TEST_F(CurveNodeOverlay, ADraggedNodesCurveIsDrawnWhereItNowRuns)
{
    NodeOverlayView t;
    ASSERT_NE(t.tool, nullptr);
    const QPoint from = t.At(t.openCurve, 0);
    const QPoint other = t.At(t.openCurve, 1);
    const QPoint to = from + QPoint(0, 40);
    t.Mouse(QEvent::MouseMove, from);
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 4; ++step)
        t.Mouse(QEvent::MouseMove, from + QPoint(0, 10 * step));

    const QSize size(220, 240);
    OrvexGDI::CAlphaBitmapRC rc;
    const CRect client(t.origin.x(), t.origin.y(), t.origin.x() + size.width(), t.origin.y() + size.height());
    ASSERT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, t.view->ClientToPaper(client)));
    t.tool->RenderToolFeedback(&rc);
    rc.SetBitmapAlpha();
    const CPtr<OrvexGDI::CLtBitmap> picture = rc.DetachLtBitmap();
    // Aliased lines may land a pixel either side of the true one.
    const auto inkNear = [&](const QPoint& at) {
        const QPoint p = at - t.origin;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (picture->GetPixelARGB(p.x() + dx, p.y() + dy) >> 24)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkNear((to + other) / 2));
    EXPECT_TRUE(inkNear(to + (other - to) / 4));
    EXPECT_FALSE(inkNear((from + other) / 2));

    t.Mouse(QEvent::MouseButtonRelease, to);
    t.dragging = false;
}

TEST_F(CurveNodeOverlay, HoverMarkersAndReadOutFollowThePointer)
{
    NodeOverlayView t;
    ASSERT_NE(t.tool, nullptr);
    t.Click(t.At(t.openCurve, 4));
    struct Case {
        const char* golden;
        QPoint at;
    };
    const QPoint onSegment = (t.At(t.closedCurve, 0) + t.At(t.closedCurve, 1)) / 2;
    const Case cases[] = {
        {"golden/tools/curve-hover-node.png", t.At(t.openCurve, 0)},
        {"golden/tools/curve-hover-handle.png", t.At(t.openCurve, 3)},
        {"golden/tools/curve-hover-segment.png", onSegment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        t.Mouse(QEvent::MouseMove, c.at);
        const QImage picture = t.HoverPicture(c.at);
        EXPECT_FALSE(AllWhite(picture));
        ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(picture), QString::fromLatin1(c.golden), 8);
        // Moving off the curves takes marker and read-out away at once.
        t.Mouse(QEvent::MouseMove, t.origin);
        EXPECT_TRUE(AllWhite(t.HoverPicture(c.at)));
    }

    // Without the read-out only the marker shows: nothing lies right of it.
    CPreferences::Instance()->SetDisplayToolReadout(false);
    t.Mouse(QEvent::MouseMove, t.At(t.openCurve, 0));
    const QImage markerOnly = t.HoverPicture(t.At(t.openCurve, 0));
    EXPECT_FALSE(AllWhite(markerOnly));
    EXPECT_TRUE(AllWhite(markerOnly.copy(QRect(20, 0, 90, 24))));
}

TEST(CurveNodeSaveOpen, EditedCurvesReopenEqual)
{
    NodeOverlayView t;
    ASSERT_NE(t.tool, nullptr);
    // A node moved, a straight segment bent and a handle pulled, each one step.
    t.Click(t.At(t.openCurve, 0));
    t.Drag(t.At(t.openCurve, 0), t.At(t.openCurve, 0) + QPoint(-10, 15));
    const QPoint middle = (t.At(t.closedCurve, 0) + t.At(t.closedCurve, 1)) / 2;
    t.Drag(middle, middle + QPoint(0, 20));
    t.Click(t.At(t.openCurve, 4));
    t.Drag(t.At(t.openCurve, 3), t.At(t.openCurve, 3) + QPoint(12, -6));
    ASSERT_EQ(t.Steps(), 3);
    const O2DCurve edited = t.openCurve->GetPolyCurve()->GetAt(0);
    const O2DCurve bent = t.closedCurve->GetPolyCurve()->GetAt(0);
    ASSERT_GT(bent.GetPointCount(), 4) << "the bent segment has its handles";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("curves.mivo"));
    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto& objects = reopened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    const auto first = objects[0].Cast<CPolyCurveDo>();
    const auto second = objects[1].Cast<CPolyCurveDo>();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->GetPolyCurve()->GetSize(), 1);
    ASSERT_EQ(second->GetPolyCurve()->GetSize(), 1);
    EXPECT_TRUE(first->GetPolyCurve()->GetAt(0) == edited);
    EXPECT_TRUE(second->GetPolyCurve()->GetAt(0) == bent);
    EXPECT_TRUE(second->GetPolyCurve()->GetAt(0).IsClosed());
}

} // namespace selecttool_test

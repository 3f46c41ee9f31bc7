// The slice and hotspot tools on an offscreen view: each drag (or, for the polygon, series of clicks) makes one
// web object on the spread's web layer as one undo step; a drag too small makes nothing; the web layer shows
// while a web tool is current and hides again when it is left, unless "View Web Layer" is on.
#include "ToolTestSupport.h"

#include "document/Preferences.h"
#include "document/WebLayer.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/BaseMt.h"
#include "units/Units.h"

#include <gtest/gtest.h>

namespace webtools_test {

using tooltest::ToolView;

struct WebToolView : ToolView {
    WebToolView() { doc.GetCmdStack()->SetStackSize(50); }
    bool Run(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    CWebLayer* Web() const { return doc.GetSpread(0)->GetWebLayer().get(); }
    std::vector<CWebDo*> WebObjects() const
    {
        std::vector<CWebDo*> found;
        if (CWebLayer* web = Web()) {
            for (const CPtr<CBaseDo>& object : web->GetObjects())
                found.push_back(dynamic_cast<CWebDo*>(object.get()));
        }
        return found;
    }
    QString Current() const { return view->GetMouseTool() ? view->GetMouseTool()->GetToolClassName() : QString(); }
    // The placed outline's corners of a web object.
    std::vector<CPoint> Corners(CWebDo* object) const
    {
        const CPtr<O2DPolyCurve> curves = object->GetTransformedCurves();
        return curves->GetSize() == 1 ? curves->GetAt(0).GetPoints() : std::vector<CPoint>();
    }
};

// Within a pixel (1500 units) of the wanted place.
void ExpectNear(const CPoint& got, const CPoint& wanted)
{
    EXPECT_NEAR(got.x, wanted.x, 1500);
    EXPECT_NEAR(got.y, wanted.y, 1500);
}

TEST(WebToolsTest, RectangleCircleAndSliceDragsMakeOneObjectEach)
{
    struct Case { UINT command; const char* kind; const char* undo; };
    const Case kCases[] = {
        {1860, "CImageMapDo", "Create Hotspot"},
        {1862, "CImageMapDo", "Create Hotspot"},
        {1318, "CImageSliceDo", "Create Image Slice"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        WebToolView t;
        ASSERT_TRUE(t.Run(c.command));
        ASSERT_NE(t.Web(), nullptr);
        EXPECT_TRUE(t.Web()->IsVisible()) << "the web layer shows while the tool is current";
        const int steps = t.UndoSteps();
        const CRect wanted(72000, 72000, 216000, 144000);
        t.Drag(t.At(wanted.left, wanted.top), t.At(wanted.right, wanted.bottom));
        ASSERT_EQ(t.WebObjects().size(), 1u);
        CWebDo* made = t.WebObjects().front();
        EXPECT_EQ(made->GetRuntimeClassName(), QString::fromLatin1(c.kind));
        const CRect bounds = made->GetGeometricBounds();
        ExpectNear(bounds.TopLeft(), wanted.TopLeft());
        ExpectNear(bounds.BottomRight(), wanted.BottomRight());
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undo));
        EXPECT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_TRUE(t.WebObjects().empty());

        // A drag of two pixels makes nothing.
        t.Drag(t.At(72000, 72000), t.At(72000 + 3000, 72000 + 3000));
        EXPECT_TRUE(t.WebObjects().empty());
    }
}

// Each web tool shows its own cursor. While a drag runs, the rectangle, circle and slice tools say in the status
// bar which rectangle it spans, measured from the rulers' zero; the rectangle and slice tools read out the corner
// it started from.
TEST(WebToolsTest, EachToolShowsItsCursorAndReadsOutItsDrag)
{
    struct Case {
        UINT command;
        HCURSOR cursor;
        const char16_t* dragText;
        bool readout;
        int howToTopic;
    };
    const Case kCases[] = {
        {1860, 451, u"Hotspot Rectangle: %r. Press |Esc| to cancel.", true, 42},
        {1862, 452, u"Hotspot Circle: %r. Press |Esc| to cancel.", false, 42},
        {1864, 453, nullptr, false, 41},
        {1318, 454, u"Image Slice: %r. Press |Esc| to cancel.", true, 43},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        WebToolView t;
        ASSERT_TRUE(t.Run(c.command));
        auto* tool = dynamic_cast<CBaseMt*>(t.view->GetMouseTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(t.view->GetHowToTopic(), c.howToTopic);
        const CRect drag(72000, 72000, 216000, 144000);
        t.Move(t.At(drag.left, drag.top));
        HCURSOR cursor = 0;
        ASSERT_TRUE(tool->GetCursor(cursor));
        EXPECT_EQ(cursor, c.cursor);
        if (!c.dragText)
            continue;
        t.Down(t.At(drag.left, drag.top));
        t.Move(t.At(drag.right, drag.bottom), MK_LBUTTON);
        ASSERT_TRUE(tool->IsDragging());
        const O2DLtGeneral ruler = tool->GetRulerZeroTransform();
        CRect measured = drag;
        ruler.ApplyToMaxRect(measured);
        measured.NormalizeRect();
        QString wanted;
        FormatUnitString(wanted, c.dragText, {RECT{measured.left, measured.top, measured.right, measured.bottom}});
        EXPECT_EQ(tool->GetStatusLine(), wanted);
        CPoint corner = drag.TopLeft();
        ruler.ApplyTo(corner);
        QString x;
        QString y;
        FormatUnitString(x, u"X: %h", {corner.x});
        FormatUnitString(y, u"Y: %v", {corner.y});
        EXPECT_EQ(tool->GetPositionReadout(drag.TopLeft()), (QStringList{x, y}));
        // Only the tools that read out the corner make room for it in what they redraw.
        const CRect readout = tool->GetPositionReadoutBounds(tool->ClientToTile(t.At(drag.left, drag.top)));
        const CRect redrawn = tool->GetFeedbackBounds();
        EXPECT_EQ(UnionOf(redrawn, readout) == redrawn, c.readout);
        t.Up(t.At(drag.right, drag.bottom));
    }
}

TEST(WebToolsTest, PolygonClicksAddCornersAndADoubleClickClosesIt)
{
    WebToolView t;
    ASSERT_TRUE(t.Run(1864));
    const int steps = t.UndoSteps();
    const CPoint a = t.At(72000, 72000), b = t.At(288000, 72000), c = t.At(180000, 216000);
    t.Click(a);
    t.Move(b);
    t.Click(b);
    t.Move(c);
    t.Down(c);
    t.Up(c);
    t.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, c);
    t.Up(c);
    ASSERT_EQ(t.WebObjects().size(), 1u);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    const std::vector<CPoint> corners = t.Corners(t.WebObjects().front());
    ASSERT_GE(corners.size(), 4u);
    ExpectNear(corners[0], {72000, 72000});
    ExpectNear(corners[1], {288000, 72000});
    ExpectNear(corners[2], {180000, 216000});
    ExpectNear(corners[3], {180000, 216000});

    // A press and a double click on the same point make nothing.
    t.Click(a);
    t.Down(a);
    t.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, a);
    t.Up(a);
    EXPECT_EQ(t.WebObjects().size(), 1u);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
}

TEST(WebToolsTest, LeavingAWebToolHidesTheWebLayerUnlessItIsKeptShown)
{
    CPreferences* preferences = CPreferences::Instance();
    const bool kept = preferences->GetViewWebLayer();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        preferences->SetViewWebLayer(keep);
        WebToolView t;
        ASSERT_TRUE(t.Run(1318));
        t.Drag(t.At(72000, 72000), t.At(216000, 144000));
        ASSERT_EQ(t.WebObjects().size(), 1u);
        t.Select({CPtr<CBaseDo>(t.WebObjects().front())});
        t.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), false);
        EXPECT_EQ(t.Web()->IsVisible(), keep);
        EXPECT_EQ(t.doc.GetSelection()->IsEmpty(), !keep);
    }
    preferences->SetViewWebLayer(kept);
}

} // namespace webtools_test

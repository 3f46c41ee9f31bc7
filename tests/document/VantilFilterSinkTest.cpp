// The import filter sink: how the calls of a filter become objects (nesting, merging, transforms, paint, picture
// sizes) and how the result is delivered in each mode.
#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VantilFilterSink.h"
#include "document/VnDocModel.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Drives a VantilFilterSink the way an import filter would and inspects the object tree that comes
// out. Most tests take a fresh sink from the fixture, call BeginImport where they need the
// surrounding group, add shapes, text or bitmaps, and call EndImport before reading GetRoot. The
// fixture's document is laid out in SetUp, before a sink points at it. Tests that need a receiver
// or an untouched document build their own sink and read the receiver's placements or the
// document's layers instead. Helpers read containers in a way that turns an unexpected object into
// a failed comparison.
constexpr int kSinkTestSheet = 720000;

// Gives the document one square page. The largest result expected in these tests, a bitmap of
// 600000 by 300000, still fits on the sheet.
void BuildSinkTestDocument(CVantilDoc& doc)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kSinkTestSheet, kSinkTestSheet));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}

// The third argument is a side length, not a right edge: (2000, 0, 1000) covers 2000 to 3000
// across and 0 to 1000 down.
O2DCurve SinkTestSquare(int left, int top, int side)
{
    return O2DCurve(CRect(left, top, left + side, top + side));
}

// The second constructor argument is the transparency, null here for a plain opaque colour. The
// fill is a local passed by address and the brush outlives this function, so the helper depends on
// the brush not holding on to that pointer.
CPtr<OrvexGDI::CGDIBrush> SinkTestSolidBrush(COLORREF colour)
{
    const OrvexGDI::CFillSolid fill(colour, QString());
    return MakePtr<OrvexGDI::CGDIBrush>(&fill, nullptr);
}

// Answers -1 for null and for an object that is no container, so a plain shape cannot be mistaken
// for an empty group, which counts 0. Used as a loop bound, -1 simply runs no pass.
int SinkChildCount(const CPtr<CBaseDo>& object)
{
    CPtr<CContainerDo> container = object ? object->AsContainer() : nullptr;
    return container ? container->GetCount() : -1;
}

// Null for an object that is no container. The index goes to GetChild unchecked, so assert the
// count before asking for a child.
CPtr<CBaseDo> SinkChild(const CPtr<CBaseDo>& object, int index)
{
    CPtr<CContainerDo> container = object ? object->AsContainer() : nullptr;
    return container ? container->GetChild(index) : nullptr;
}

// GoogleTest builds a new fixture for each test, so the document starts unchanged every time,
// while sinks made within one test share it.
class FilterSinkTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSinkTestDocument(doc); }

    // Each call destroys the previous sink, so a reference from an earlier call dangles
    // afterwards. Loops therefore fetch the reference anew in each pass and start without leftover
    // groups or transforms.
    VantilFilterSink& Sink(int mode)
    {
        sink = std::make_unique<VantilFilterSink>();
        sink->SetTarget(&doc, nullptr);
        sink->SetMode(mode);
        return *sink;
    }

    // Declared before the sink, so it is destroyed after it: the sink holds a pointer to this
    // document for its whole life.
    CVantilDoc doc;
    std::unique_ptr<VantilFilterSink> sink;
};

} // namespace

// BeginImport opens a group around the import, and EndImport drops it again when it holds a single
// object. Without BeginImport there is no such group, so one has to be made once a second object
// arrives.
TEST_F(FilterSinkTest, TopLevelObjectsAreReturnedAloneOrInOneGroup)
{
    const CRect area(0, 0, 100000, 100000);
    const CPtr<OrvexGDI::CGDIBrush> red = SinkTestSolidBrush(RGB(255, 0, 0));
    struct Case {
        const char* name;
        bool begin;
        int objects;
        bool group;   // the result is a group holding every object
    };
    const Case kCases[] = {
        {"begun, one object: that object", true, 1, false},
        {"begun, two objects: the group of both", true, 2, true},
        {"not begun, one object: that object", false, 1, false},
        {"not begun, two objects: a new group of both", false, 2, true},
        {"not begun, three objects: one group of all", false, 3, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        if (c.begin) {
            // 0 reports success. It is an assertion because the rest of a begun case means nothing
            // without the import's group.
            ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
        }
        // Squares of 10000 start 20000 apart, so the third covers 40000 to 50000. They neither
        // touch nor leave the area.
        for (int i = 0; i < c.objects; ++i)
            s.AddCurve(QString(), SinkTestSquare(i * 20000, 0, 10000), red.get(), nullptr, 1);
        EXPECT_EQ(s.EndImport(), 0);
        ASSERT_TRUE(s.IsFinished());
        const CPtr<CBaseDo> root = s.GetRoot();
        ASSERT_TRUE(root);
        if (c.group) {
            EXPECT_TRUE(dynamic_cast<CGroupDo*>(root.get()));
            // The count catches nesting as well as loss: three objects wrapped as a group of two
            // plus one more would give 2 here, not 3.
            EXPECT_EQ(SinkChildCount(root), c.objects);
        } else {
            EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(root.get()));
        }
    }
}

// The expected tree is the import's group with a lone square first and the outer group second, the
// latter holding both shapes of the inner group directly.
TEST_F(FilterSinkTest, GroupsCloseByMergingIntoAnOnlyParentAndEmptyOnesGo)
{
    const CRect area(0, 0, 100000, 100000);
    VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
    ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
    // This square keeps the outer group from being the only child of the import's group. Without
    // it the outer group would merge upwards too, and there would be no separate group to inspect.
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
    // An outer group holding only an inner group with two shapes: the inner one merges into the outer.
    s.BeginGroup(QStringLiteral("outer"));
    s.BeginGroup(QStringLiteral("inner"));
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
    s.AddCurve(QString(), SinkTestSquare(2000, 0, 1000), nullptr, nullptr, 0);
    s.EndGroup();
    s.EndGroup();
    // An empty group leaves nothing behind.
    s.BeginGroup(QStringLiteral("empty"));
    // Closing a group with no content has to remove it: the root is expected to have two children
    // below, and a surviving empty group would make it three.
    s.EndGroup();
    s.EndImport();

    const CPtr<CBaseDo> root = s.GetRoot();
    ASSERT_EQ(SinkChildCount(root), 2);
    const CPtr<CBaseDo> outer = SinkChild(root, 1);
    ASSERT_TRUE(dynamic_cast<CGroupDo*>(outer.get()));
    // Two children mean the inner group's shapes moved up. A single child would mean that the
    // inner group was kept inside the outer one.
    ASSERT_EQ(SinkChildCount(outer), 2);
    EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(SinkChild(outer, 0).get()));
    EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(SinkChild(outer, 1).get()));
}

// An isolated group keeps its content blending apart from what lies below: alone in the import it makes the
// import's own group isolated, beside other objects or inside a clip it stays a group of its own.
TEST_F(FilterSinkTest, IsolatedGroupsKeepTheirIsolationWhereverTheyClose)
{
    const CRect area(0, 0, 100000, 100000);
    // Null and objects of another class count as not isolated, because the cast then gives null.
    const auto isolated = [](const CPtr<CBaseDo>& object) {
        const auto* group = dynamic_cast<const CGroupDo*>(object.get());
        return group && group->GetIsolatedBlending();
    };
    {
        SCOPED_TRACE("alone");
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
        s.BeginIsolatedGroup(QString());
        s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
        s.AddCurve(QString(), SinkTestSquare(2000, 0, 1000), nullptr, nullptr, 0);
        s.EndGroup();
        s.EndImport();
        // The isolated group is the only child, so it merges into the import's group, which must
        // take over the flag. The count of 2 on the next line shows that the shapes moved up with
        // it.
        EXPECT_TRUE(isolated(s.GetRoot()));
        EXPECT_EQ(SinkChildCount(s.GetRoot()), 2);
    }
    {
        SCOPED_TRACE("beside another object");
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
        s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
        s.BeginIsolatedGroup(QString());
        s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
        s.AddCurve(QString(), SinkTestSquare(2000, 0, 1000), nullptr, nullptr, 0);
        s.EndGroup();
        s.EndImport();
        // The flag must not spread to the import's group here, since that would also isolate the
        // first square, which was added outside the isolated group.
        EXPECT_FALSE(isolated(s.GetRoot()));
        ASSERT_EQ(SinkChildCount(s.GetRoot()), 2);
        // Index 1, because the plain square was added first and children keep the order of the
        // calls.
        EXPECT_TRUE(isolated(SinkChild(s.GetRoot(), 1)));
    }
    {
        SCOPED_TRACE("alone in a clip");
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
        O2DPolyCurve clip;
        clip.Add(SinkTestSquare(0, 0, 5000));
        s.BeginClip(clip);
        s.BeginIsolatedGroup(QString());
        s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
        s.AddCurve(QString(), SinkTestSquare(2000, 0, 1000), nullptr, nullptr, 0);
        s.EndGroup();
        s.EndClip();
        s.EndImport();
        const CPtr<CBaseDo> frame = s.GetRoot();
        ASSERT_TRUE(dynamic_cast<CPortholeDo*>(frame.get()));
        // The frame holds its own outline beside the content, so the children are searched rather
        // than read at a fixed index. The isolated group must be a direct child of the frame; one
        // merged into it would leave nothing to find.
        bool found = false;
        for (int i = 0; i < SinkChildCount(frame); ++i)
            found = found || isolated(SinkChild(frame, i));
        EXPECT_TRUE(found);
    }
}

// The frame is expected to hold two children, its outline and the clipped square. Unlike a group
// with one child, a frame around one object is not dissolved, since the clipping would go with it.
TEST_F(FilterSinkTest, ClipsBecomeFramesAroundTheirContentAndStay)
{
    const CRect area(0, 0, 100000, 100000);
    VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
    ASSERT_EQ(s.BeginImport(area, area, 0, 1), 0);
    O2DPolyCurve clip;
    clip.Add(SinkTestSquare(0, 0, 5000));
    s.BeginClip(clip);
    // The square is twice as wide and high as the clip, so the frame really has something to cut
    // off.
    s.AddCurve(QString(), SinkTestSquare(0, 0, 10000), nullptr, nullptr, 0);
    s.EndClip();
    s.EndImport();
    // The group of BeginImport held only the frame, so the frame comes back.
    const CPtr<CBaseDo> root = s.GetRoot();
    auto* frame = dynamic_cast<CPortholeDo*>(root.get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetOrder(), 1);
    EXPECT_EQ(frame->GetStyle(), CPortholeDo::Cropped);
    ASSERT_EQ(SinkChildCount(root), 2);
    // Child 0 is the outline made from the clip. The content went in with fill rule 0, which gives
    // a shape without winding, so the winding flag checked below tells the two apart.
    auto* shape = dynamic_cast<CPolyCurveDo*>(SinkChild(root, 0).get());
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->GetWinding());
}

// Runs without BeginImport, so the two squares end up in a group made by the sink. The same square
// is added under two transforms, and the difference in bounds shows which ones applied.
TEST_F(FilterSinkTest, PushedTransformsMapObjectsAndPoppingRestores)
{
    VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
    s.PushTransform(O2DLtGeneral(1, 0, 50000, 0, 1, 0));   // move right
    // The latest push acts on the coordinates first: 1000 to 2000 doubles to 2000 to 4000, then
    // moves right to 52000 to 54000. In the opposite order the left edge would be (1000 + 50000) *
    // 2 = 102000.
    s.PushTransform(O2DLtGeneral(2, 0, 0, 0, 2, 0));       // scale, applied first
    s.AddCurve(QString(), SinkTestSquare(1000, 1000, 1000), nullptr, nullptr, 0);
    s.PopTransform();
    // Only the move is left on the stack, so the left edge is 1000 + 50000 = 51000 and the size
    // stays 1000.
    s.AddCurve(QString(), SinkTestSquare(1000, 1000, 1000), nullptr, nullptr, 1);
    s.PopTransform();
    s.PopTransform();   // one too many: the identity
    EXPECT_TRUE(s.GetTransform().IsIdentity());
    s.EndImport();
    const CPtr<CBaseDo> root = s.GetRoot();
    ASSERT_EQ(SinkChildCount(root), 2);
    EXPECT_EQ(SinkChild(root, 0)->GetBounds(), CRect(52000, 2000, 54000, 4000));
    EXPECT_EQ(SinkChild(root, 1)->GetBounds(), CRect(51000, 1000, 52000, 2000));
    // The winding flag follows the fill rule exactly.
    EXPECT_FALSE(dynamic_cast<CPolyCurveDo*>(SinkChild(root, 0).get())->GetWinding());
    // The last argument of AddCurve decides this: the first square was added with 0, the second
    // with 1.
    EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(SinkChild(root, 1).get())->GetWinding());
}

// Document units are 72000 to the inch, so a length in pixels becomes pixels * 72000 / dpi. At 300
// dpi the width of 600 gives 144000, at 96 dpi it gives 450000, and at 72 dpi it gives 600000.
TEST_F(FilterSinkTest, BitmapRectanglesInPixelsUseThePicturesResolutionOr96)
{
    struct Case {
        int dpi;
        CSize expected;
    };
    const Case kCases[] = {
        {300, CSize(144000, 72000)},
        {0, CSize(450000, 225000)},   // no resolution: 96 dpi, never a division by zero
        {72, CSize(600000, 300000)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::blue);
        CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
        ASSERT_TRUE(bitmap);
        // Set after the conversion from QImage, so that the resolution in effect is the one of the
        // case, including 0.
        bitmap->SetResolution(c.dpi, c.dpi);
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        // With this flag the rectangle passed to AddBitmap counts pixels, and the sink has to
        // scale it into document units.
        s.SetBitmapResolutionFlag(1);
        s.AddBitmap(QString(), bitmap, CRect(0, 0, 600, 300), nullptr, nullptr);
        s.EndImport();
        const CPtr<CBaseDo> root = s.GetRoot();
        ASSERT_TRUE(dynamic_cast<CNewBitmapDo*>(root.get()));
        const CRect bounds = root->GetBounds();
        // Compares only the size; where the picture lies is not part of this test.
        EXPECT_EQ(CSize(bounds.Width(), bounds.Height()), c.expected);
    }
}

// The same half transparency is laid over a gradient and over a plain colour, because the sink
// stores it differently: in the stops of the gradient, but as the object's own transparency for
// the plain colour.
TEST_F(FilterSinkTest, AFlatTransparencyOverAGradientGoesIntoItsStops)
{
    OrvexGDI::CFillLinear gradient;
    // Empties the gradient first, so that the two stops added here are the only ones and the count
    // of 2 below is exact.
    gradient.Clear();
    // Both stops start with alpha 255, so the 128 found later can only come from the brush's
    // transparency.
    gradient.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0), QString(), 0, 255), 0);
    gradient.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255), QString(), 0, 255), 10000);
    const OrvexGDI::CTransparencyFlat half(128);
    const CPtr<OrvexGDI::CGDIBrush> brush = MakePtr<OrvexGDI::CGDIBrush>(&gradient, &half);
    const OrvexGDI::CFillSolid solid(RGB(0, 255, 0), QString());
    const CPtr<OrvexGDI::CGDIBrush> flatBrush = MakePtr<OrvexGDI::CGDIBrush>(&solid, &half);

    VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), brush.get(), nullptr, 0);
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), flatBrush.get(), nullptr, 0);
    s.EndImport();
    const CPtr<CBaseDo> root = s.GetRoot();
    ASSERT_EQ(SinkChildCount(root), 2);

    // The cast gives null if the object has no gradient fill, and the assertion then stops the
    // test before the stops are read.
    const auto* faded = dynamic_cast<const OrvexGDI::CFillGradient*>(SinkChild(root, 0)->GetBrushFill(false, false));
    ASSERT_TRUE(faded);
    ASSERT_EQ(faded->GetColourIntPairs().GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(faded->GetColourIntPairs()[i].GetColour().GetAlpha(), 128);
    // Passes when the object has no transparency or one that is not flat. A flat 128 left beside
    // stops already at 128 would fade the shape twice, to roughly 64 of 255.
    EXPECT_FALSE(dynamic_cast<CFilledDo*>(SinkChild(root, 0).get())->GetTransparency() &&
                 dynamic_cast<const OrvexGDI::CTransparencyFlat*>(
                     dynamic_cast<CFilledDo*>(SinkChild(root, 0).get())->GetTransparency()));

    // A flat colour keeps its colour and takes the level as its transparency.
    const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(
        dynamic_cast<CFilledDo*>(SinkChild(root, 1).get())->GetTransparency());
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetLevel(), 128);
}

// The fourth argument of BeginImport selects the line mode. In mode 1 the line style is marked as
// scaling with its object; in mode 0 that mark is off and the width has to be converted during the
// import.
TEST_F(FilterSinkTest, LineWidthsFollowTheTransformOnceUnlessTheyScale)
{
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    const OrvexGDI::CLineStyleSolid style(1000);
    const CPtr<OrvexGDI::CGDIPen> pen = MakePtr<OrvexGDI::CGDIPen>(&black, nullptr, &style);
    const CRect area(0, 0, 10000, 10000);
    for (const int lineMode : {0, 1}) {
        SCOPED_TRACE(lineMode);
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        s.BeginImport(area, area, 0, lineMode);
        // Enlarges three times, so the 1000 wide pen should come out as 3000. A width scaled twice
        // would be 9000, and one not scaled would stay 1000.
        s.PushTransform(O2DLtGeneral(3, 0, 0, 0, 3, 0));
        s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, pen.get(), 0);
        s.PopTransform();
        s.EndImport();
        const CPtr<CBaseDo> root = s.GetRoot();
        ASSERT_TRUE(root && root->GetLineStyle());
        EXPECT_EQ(root->GetLineStyle()->IsScaleWithObject(), lineMode == 1);
        // The stored width is left unchecked for mode 1, where only the scaling mark is tested.
        if (lineMode != 1) {
            EXPECT_DOUBLE_EQ(root->GetLineStyle()->GetWidth(), 3000.0);
        }
    }
}

// EndImport answers 1 when nothing was added, as opposed to 0 for a result. The group opened by
// BeginImport must not count as one, and neither must the frame that the clip flag asks for.
TEST_F(FilterSinkTest, NothingImportedIsNoResultInEveryDeliveringMode)
{
    const CRect area(0, 0, 10000, 10000);
    for (const int mode : {int(VantilFilterSink::ModePlace), int(VantilFilterSink::ModeReturn)}) {
        for (const int clip : {0, 1}) {
            // Combines both loop values into one number, so the last digit of the trace is the
            // clip flag and the rest is the mode.
            SCOPED_TRACE(mode * 10 + clip);
            // Receiver and sink are new for each combination, so an empty placement list really
            // belongs to this pass. The receiver comes first because the sink points at it and
            // must be destroyed before it.
            PictureImportList receiver(&doc, nullptr);
            VantilFilterSink s(&receiver);
            s.SetTarget(&doc, nullptr);
            s.SetMode(mode);
            ASSERT_EQ(s.BeginImport(area, area, clip, 1), 0);
            EXPECT_EQ(s.EndImport(), 1);
            EXPECT_FALSE(s.GetRoot());
            EXPECT_TRUE(receiver.Placements().empty());
        }
    }
}

TEST_F(FilterSinkTest, PlaceModeHandsTheResultWithItsNaturalSizeToTheReceiver)
{
    PictureImportList receiver(&doc, nullptr);
    VantilFilterSink s(&receiver);
    s.SetTarget(&doc, nullptr);
    s.SetMode(VantilFilterSink::ModePlace);
    // The two rectangles differ on purpose of the checks: the first is the source area used for
    // cropping, the second gives the natural size. Mixing them up would show as 90000 by 45000 in
    // the placement.
    ASSERT_EQ(s.BeginImport(CRect(0, 0, 90000, 45000), CRect(0, 0, 80000, 40000), 1, 1), 0);
    // Reaches past the source area of 90000 by 45000 on the right and at the bottom, so the frame
    // has content to crop.
    s.AddCurve(QString(), SinkTestSquare(0, 0, 100000), nullptr, nullptr, 0);
    EXPECT_EQ(s.EndImport(), 0);
    ASSERT_EQ(receiver.Placements().size(), 1u);
    EXPECT_EQ(receiver.Placements()[0].size, CSize(80000, 40000));
    // The clip flag: a frame cropping to the source rectangle.
    const std::vector<CPtr<CBaseDo>>& objects = receiver.Placements()[0].placeable->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    auto* frame = dynamic_cast<CPortholeDo*>(objects[0].get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(SinkChildCount(objects[0]), 2);
    // Child 0 is the frame's outline. It follows the source rectangle, not the smaller natural
    // size and not the larger square inside.
    EXPECT_EQ(SinkChild(objects[0], 0)->GetBounds(), CRect(0, 0, 90000, 45000));
}

TEST_F(FilterSinkTest, NewDocumentModeSizesThePageAndFillsNamedLayers)
{
    // A document of its own, without the page that the fixture gives its document, so the spread
    // checked below comes from the import.
    CVantilDoc fresh;
    VantilFilterSink s;
    s.SetTarget(&fresh, nullptr);
    s.SetMode(VantilFilterSink::ModeNewDocument);
    const CRect drawing(0, 0, 300000, 150000);
    ASSERT_EQ(s.BeginImport(drawing, drawing, 0, 1), 0);
    s.BeginLayer(QStringLiteral("Background"), 0, 0);
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
    s.EndLayer(0, 0, 0);
    s.BeginLayer(QStringLiteral("Figures"), 0, 0);
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
    // This group has a curve beside it in its layer, so it stays a group: the layer ends up with
    // two objects, the second of which has two children.
    s.BeginGroup(QString());
    s.AddCurve(QString(), SinkTestSquare(0, 0, 1000), nullptr, nullptr, 0);
    s.AddCurve(QString(), SinkTestSquare(2000, 0, 1000), nullptr, nullptr, 0);
    s.EndGroup();
    s.EndLayer(0, 0, 0);
    EXPECT_EQ(s.EndImport(), 0);

    ASSERT_EQ(fresh.GetSpreadCount(), 1);
    EXPECT_EQ(fresh.GetDocModel()->GetSheetSize(), CSize(300000, 150000));
    // The first layer name renames the layer that was current; the next one is a new layer after it.
    const CPtr<CSpread> spread = fresh.GetSpread(0);
    // The layers are counted from the end, so any that lie before the imported ones do not matter.
    // The assertion below keeps count - 2 from going negative.
    const int count = spread->GetLayerCount();
    ASSERT_GE(count, 2);
    const CPtr<CLayer> first = spread->GetLayer(count - 2);
    const CPtr<CLayer> second = spread->GetLayer(count - 1);
    EXPECT_EQ(first->GetName(), QStringLiteral("Background"));
    EXPECT_EQ(first->GetObjects().size(), 1u);
    EXPECT_EQ(second->GetName(), QStringLiteral("Figures"));
    ASSERT_EQ(second->GetObjects().size(), 2u);
    EXPECT_EQ(SinkChildCount(second->GetObjects()[1]), 2);
}

// Measures the same word under different flags and compares the edge that each flag ties to the
// point. Bounds depend on the font, so the checks use tolerances and relations instead of exact
// rectangles.
TEST_F(FilterSinkTest, TextIsAnchoredByItsFlagsAndTurnedWithItsBaseline)
{
    LOGFONTW font;
    // A negative height asks for that character height, not for the height of the whole line cell.
    font.lfHeight = -24000;
    const QString face = QStringLiteral("DejaVu Sans");
    std::copy(face.utf16(), face.utf16() + face.size(), font.lfFaceName);
    const CPtr<OrvexGDI::CGDIFont> upright = MakePtr<OrvexGDI::CGDIFont>(font);
    // Both angles are in tenths of a degree, so 450 turns the text by 45 degrees.
    font.lfEscapement = font.lfOrientation = 450;
    const CPtr<OrvexGDI::CGDIFont> turned = MakePtr<OrvexGDI::CGDIFont>(font);
    // The same point is written out again inside the lambda below. Change both together, or the
    // distances measured here lose their meaning.
    const CPoint at(200000, 100000);

    // Gives an empty rectangle when the import had no result, so missing text is tested through
    // the same path as real text. Bounds are recalculated before they are read.
    auto textBounds = [this](const OrvexGDI::CGDIFont* f, unsigned flags, const QString& text) {
        VantilFilterSink& s = Sink(VantilFilterSink::ModeReturn);
        s.AddText(QString(), CPoint(200000, 100000), text, nullptr, nullptr, f, flags);
        s.EndImport();
        const CPtr<CBaseDo> root = s.GetRoot();
        if (!root)
            return CRect();
        root->RecalcBounds();
        return root->GetBounds();
    };

    // Nothing for empty text or without a font.
    EXPECT_TRUE(textBounds(upright.get(), 0, QString()).IsRectEmpty());
    EXPECT_TRUE(textBounds(nullptr, 0, QStringLiteral("Hello")).IsRectEmpty());

    const CRect left = textBounds(upright.get(), 0, QStringLiteral("Hello"));
    ASSERT_FALSE(left.IsRectEmpty());
    EXPECT_LE(std::abs(left.left - at.x), 3000);   // the baseline's left end at the point
    // Heights grow downwards, so text standing on a baseline at the point has its top at a smaller
    // value.
    EXPECT_LT(left.top, at.y);
    const CRect right = textBounds(upright.get(), OrvexGDI::FilterSink::kTextAlignRight, QStringLiteral("Hello"));
    EXPECT_LE(std::abs(right.right - at.x), 100);
    const CRect centred = textBounds(upright.get(), OrvexGDI::FilterSink::kTextAlignCentre, QStringLiteral("Hello"));
    EXPECT_LE(std::abs((centred.left + centred.right) / 2 - at.x), 100);
    const CRect top = textBounds(upright.get(), OrvexGDI::FilterSink::kTextAlignTop, QStringLiteral("Hello"));
    EXPECT_LE(std::abs(top.top - at.y), 100);

    // The same text turned by 45 degrees about the centre of its box: taller, same centre.
    const CRect slanted = textBounds(turned.get(), 0, QStringLiteral("Hello"));
    ASSERT_FALSE(slanted.IsRectEmpty());
    // A box w by h turned by 45 degrees is about 0.71 * (w + h) high. If w is twice h, that is
    // some 2.1 times h, well over the limit of 1.5. Multiplying by 3 first avoids 3 / 2 being cut
    // to 1.
    EXPECT_GT(slanted.Height(), left.Height() * 3 / 2);
    EXPECT_LE(std::abs(slanted.CenterPoint().x - left.CenterPoint().x), 1500);
    EXPECT_LE(std::abs(slanted.CenterPoint().y - left.CenterPoint().y), 1500);
}

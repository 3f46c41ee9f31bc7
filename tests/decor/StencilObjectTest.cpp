// The stencil and punch object (frame, scissor edge, look, files) and the punch command with a stand-in for the
// shape tools' subtraction.
#include "decor/stencil/ObjectIntersectionVisitor.h"
#include "decor/stencil/PunchCommand.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/GoldenPicture.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

CPtr<CPolyCurveDo> RectShape(const CRect& rect)
{
    O2DPolyCurve curve;
    curve.AddRect(rect);
    return MakePtr<CPolyCurveDo>(curve);
}

// The kind is set before the look is built, so the look belongs to the finished object. The result
// has no frame yet; a test that needs one calls SetOuterMode(true) or PrepareNewStencil.
CPtr<StencilDrawObject> MakeStencil(const CRect& rect, int type = StencilDrawObject::KindStencil)
{
    auto stencil = MakePtr<StencilDrawObject>(CPtr<CBaseDo>(RectShape(rect)));
    stencil->SetType(type);
    stencil->BuildAppearance();
    return stencil;
}

// Returns a copy, so the curves taken before a change are not altered by it. The object must have
// curves, as the result is dereferenced unchecked.
O2DPolyCurve CurvesOf(CPolyCurveDo& object) { return *object.GetTransformedCurves(); }

// The order of the members matters: root is fetched from session while the struct is being
// initialised, and it is a bare pointer that relies on the session staying alive.
struct StencilTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

// Tells only whether the value was written; what it holds is dropped.
bool HasValue(IClassProperty* node, const char* name)
{
    CVariant value;
    return node->GetValue(name, value);
}

} // namespace

// ---- The frame ----

TEST(StencilFrame, TheFrameSquaresTheCutOutsAndAddsTheMargin)
{
    struct Case {
        const char* name;
        CRect shape;
        CRect frame;
    };
    const int m = StencilDrawObject::kDefaultOuterMargin;
    // The frame is a square on the longer side, centred on the shape, with the margin added all
    // round. The tall shape is 100000 x 300000, so 200000 is missing in width, 100000 on each
    // side: x runs from -100000 to 200000 before the margin m widens it. The wide shape is the
    // same with the axes swapped, and the square one gets just the margin.
    const Case cases[] = {
        {"tall", CRect(0, 0, 100000, 300000), CRect(-100000 - m, -m, 200000 + m, 300000 + m)},
        {"wide", CRect(0, 0, 300000, 100000), CRect(-m, -100000 - m, 300000 + m, 200000 + m)},
        {"square", CRect(0, 0, 100000, 100000), CRect(-m, -m, 100000 + m, 100000 + m)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<StencilDrawObject> stencil = MakeStencil(c.shape);
        stencil->SetOuterMode(true);
        const O2DPolyCurve curves = CurvesOf(*stencil);
        // The frame is always put in front: curve 0 is the frame and the cut-out moves to 1.
        ASSERT_EQ(curves.GetSize(), 2);
        EXPECT_EQ(curves.GetAt(0).GetBBox(), c.frame);
        EXPECT_EQ(curves.GetAt(1).GetBBox(), c.shape) << "the cut-out stays as it was";
        // Switching the frame off must remove exactly that first curve, leaving the cut-out with
        // the bounds it had at the start.
        stencil->SetOuterMode(false);
        ASSERT_EQ(CurvesOf(*stencil).GetSize(), 1);
        EXPECT_EQ(CurvesOf(*stencil).GetAt(0).GetBBox(), c.shape);
    }
}

TEST(StencilFrame, SettingTheCurrentValueLeavesTheCurvesAlone)
{
    CPtr<StencilDrawObject> stencil = MakeStencil(CRect(0, 0, 100000, 50000));
    stencil->SetOuterMode(false);
    EXPECT_EQ(CurvesOf(*stencil).GetSize(), 1);
    // Preparing a new stencil already switches the frame on, so the call after it sets a value
    // that is current. If it built a frame regardless, there would be three curves.
    stencil->PrepareNewStencil();
    stencil->SetOuterMode(true);
    EXPECT_EQ(CurvesOf(*stencil).GetSize(), 2) << "no second frame";
}

// ---- Scissor edge and look ----

TEST(StencilScissors, TheSettingsBecomeDocumentUnits)
{
    struct Case {
        int wavelength, amplitude, wavelengthUnits, amplitudeUnits;
    };
    // A wavelength step is 1000 units but an amplitude step only 500, so equal settings of 10 give
    // 10000 and 5000, and an amplitude of 7 gives 3500.
    const Case cases[] = {{10, 10, 10000, 5000}, {1, 1, 1000, 500}, {25, 7, 25000, 3500}};
    for (const Case& c : cases) {
        EXPECT_EQ(StencilDrawObject::ScissorWavelengthUnits(c.wavelength), c.wavelengthUnits);
        EXPECT_EQ(StencilDrawObject::ScissorAmplitudeUnits(c.amplitude), c.amplitudeUnits);
    }
}

TEST(StencilScissors, OnlyAPunchWithAProfileDrawsAndCutsAWavyEdge)
{
    const CRect rect(0, 0, 200000, 200000);
    struct Case {
        const char* name;
        int type;
        int profile;
        bool wavy;
    };
    const Case cases[] = {
        {"punch, straight", StencilDrawObject::KindPunch, 0, false},
        {"punch, profile 1", StencilDrawObject::KindPunch, 1, true},
        {"stencil, profile 3", StencilDrawObject::KindStencil, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<StencilDrawObject> object = MakeStencil(rect, c.type);
        object->SetScissorProfile(c.profile);
        O2DPolyPolyCurve drawn;
        object->GetCurves(drawn);
        ASSERT_EQ(drawn.GetSize(), 1);
        // A straight rectangle needs no more than five points, four corners and a return to the
        // start. Any more can only come from the wavy edge.
        const bool drawnWavy = drawn.GetAt(0).GetAt(0).GetPointCount() > 5;
        EXPECT_EQ(drawnWavy, c.wavy);
    }
    // Drawing and cutting differ here. The loop shows that a stencil with a profile is drawn
    // straight; the scissored curve, which is asked for separately, is wavy for a stencil too.
    CPtr<StencilDrawObject> stencil = MakeStencil(rect, StencilDrawObject::KindStencil);
    stencil->SetScissorProfile(1);
    EXPECT_GT(stencil->GetScissoredCurve()->GetAt(0).GetPointCount(), 5) << "the cut of any kind has the edge";
}

TEST(StencilLook, NamesCommandsAndFillsFollowTheKind)
{
    CPtr<StencilDrawObject> stencil = MakeStencil(CRect(0, 0, 1000, 1000));
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(0, 0, 1000, 1000), StencilDrawObject::KindPunch);
    EXPECT_EQ(stencil->GetTypeName(), QStringLiteral("Stencil"));
    EXPECT_EQ(punch->GetTypeName(), QStringLiteral("Punch"));
    std::vector<int> commands;
    stencil->GetContextCommands(commands);
    EXPECT_EQ(commands, (std::vector<int>{3043, 2218}));
    // The vector is emptied so that the second comparison sees the punch's commands alone. Both
    // comparisons also fix the order of the commands.
    commands.clear();
    punch->GetContextCommands(commands);
    EXPECT_EQ(commands, (std::vector<int>{2239, 2217}));
    // The index of the fill follows the kind: 0 for a stencil, 1 for a punch.
    EXPECT_EQ(stencil->GetBrushFill(false, false), stencil->GetTypeFill(0));
    EXPECT_EQ(punch->GetBrushFill(true, true), punch->GetTypeFill(1));
    EXPECT_EQ(stencil->GetSelectToolClass(), QStringLiteral("StencilSelectMouseTool"));
    EXPECT_TRUE(stencil->HasLayerEffects()) << "the drop shadow";
}

TEST(StencilLook, ACopyTakesEverySetting)
{
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(0, 0, 1000, 1000), StencilDrawObject::KindPunch);
    // Values that differ from what a new object has are chosen, for example an amplitude of 4
    // against the default of 10, so a setting that the copy forgets would show.
    punch->SetScissorProfile(2);
    punch->SetScissorAmplitude(4);
    punch->SetScissorWavelength(30);
    punch->SetGroupStencilled(false);
    const CPtr<CBaseDo> clone = punch->Clone();
    auto* copy = dynamic_cast<StencilDrawObject*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetType(), StencilDrawObject::KindPunch);
    EXPECT_EQ(copy->GetScissorProfile(), 2);
    EXPECT_EQ(copy->GetScissorAmplitude(), 4);
    EXPECT_EQ(copy->GetScissorWavelength(), 30);
    EXPECT_FALSE(copy->IsGroupStencilled());
    ASSERT_TRUE(copy->GetTypeFill(1));
    // The fills are compared by pointer: a shared fill would let a change to one object repaint
    // the other.
    EXPECT_NE(copy->GetTypeFill(1), punch->GetTypeFill(1)) << "its own fills";
}

// ---- Files ----

TEST(StencilProperties, DefaultsAreLeftOutUnlessEveryValueIsWritten)
{
    struct Case {
        const char* name;
        bool outerMode;
        bool writesAll;
        bool expectOuter;
        bool expectScissors;
    };
    // In the file the default for the frame is on, although an object made in code starts without
    // one. So it is the frameless stencil that needs "OuterMode" written, while a framed one
    // leaves it out. The scissor settings are untouched in all three cases and appear only when
    // every value is written.
    const Case cases[] = {
        {"frame on", true, false, false, false},
        {"frame off", false, false, true, false},
        {"every value", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<StencilDrawObject> stencil = MakeStencil(CRect(0, 0, 1000, 1000));
        stencil->SetOuterMode(c.outerMode);
        StencilTree tree;
        tree.session->SetWritesDefaults(c.writesAll);
        ASSERT_TRUE(stencil->GetProperties(tree.root));
        EXPECT_TRUE(HasValue(tree.root, "Type"));
        EXPECT_EQ(HasValue(tree.root, "OuterMode"), c.expectOuter);
        EXPECT_EQ(HasValue(tree.root, "ScissorAmplitude"), c.expectScissors);
        EXPECT_EQ(HasValue(tree.root, "ScissorProfile"), c.expectScissors);
        EXPECT_EQ(HasValue(tree.root, "ScissorWavelength"), c.expectScissors);
    }
}

TEST(StencilProperties, MissingAndUnknownValuesReadAsTheDefaults)
{
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(0, 0, 1000, 1000), StencilDrawObject::KindPunch);
    // With the frame on, "OuterMode" equals its default and is not written, which gives the reader
    // a tree where it is missing.
    punch->SetOuterMode(true);
    StencilTree tree;
    ASSERT_TRUE(punch->GetProperties(tree.root));
    // Asks the reader to put missing values back to their defaults. The amplitude is set to 3
    // below and was not written by the punch, so it has to come back as 10.
    tree.session->SetResetsMissing(true);
    CPtr<StencilDrawObject> read = MakePtr<StencilDrawObject>();
    read->SetScissorAmplitude(3);
    ASSERT_TRUE(read->SetProperties(tree.root));
    EXPECT_TRUE(read->GetOuterMode()) << "a missing OuterMode reads as on";
    EXPECT_EQ(read->GetType(), StencilDrawObject::KindPunch);
    EXPECT_EQ(read->GetScissorAmplitude(), 10);
    EXPECT_TRUE(read->GetTypeFill(1)) << "the look is made after reading";

    // Overwrites the kind with a number that is neither stencil nor punch. Reading must still
    // succeed and fall back to a stencil.
    tree.root->PutValue("Type", CVariant(qint32(7)));
    CPtr<StencilDrawObject> odd = MakePtr<StencilDrawObject>();
    ASSERT_TRUE(odd->SetProperties(tree.root));
    EXPECT_EQ(odd->GetType(), StencilDrawObject::KindStencil) << "an unknown kind reads as a stencil";
}

TEST(StencilProperties, AProjectWithAStencilAndAPunchReopensEqual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stencils.mivo"));
    // The originals are held outside the block, so they outlive the document they are saved from
    // and can be compared with the reopened ones.
    CPtr<StencilDrawObject> stencil = MakeStencil(CRect(72000, 72000, 216000, 144000));
    stencil->SetOuterMode(true);
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(300000, 72000, 400000, 172000), StencilDrawObject::KindPunch);
    punch->SetScissorProfile(2);
    punch->SetScissorAmplitude(6);
    // The first document is gone before the file is opened again, so the objects found below can
    // only have come from the file.
    punch->SetScissorWavelength(14);
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        doc.AddObject(CPtr<CBaseDo>(stencil.get()), 0);
        doc.AddObject(CPtr<CBaseDo>(punch.get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    // The objects are expected in the order they were added, stencil first. The reference points
    // into the opened document and is good only while that lives.
    const std::vector<CPtr<CBaseDo>>& objects = opened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    const CPtr<StencilDrawObject> readStencil = objects[0].Cast<StencilDrawObject>();
    const CPtr<StencilDrawObject> readPunch = objects[1].Cast<StencilDrawObject>();
    ASSERT_TRUE(readStencil && readPunch);
    EXPECT_EQ(readStencil->GetType(), StencilDrawObject::KindStencil);
    EXPECT_TRUE(readStencil->GetOuterMode());
    EXPECT_EQ(CurvesOf(*readStencil).GetSize(), 2);
    EXPECT_EQ(readStencil->GetBounds(), stencil->GetBounds());
    EXPECT_EQ(readPunch->GetType(), StencilDrawObject::KindPunch);
    // Without a frame the punch differs from the file's default, so the value has to be written
    // out; if it were left out, the punch would reopen with a frame.
    EXPECT_FALSE(readPunch->GetOuterMode());
    EXPECT_EQ(readPunch->GetScissorProfile(), 2);
    EXPECT_EQ(readPunch->GetScissorAmplitude(), 6);
    EXPECT_EQ(readPunch->GetScissorWavelength(), 14);
    EXPECT_EQ(readPunch->GetBounds(), punch->GetBounds());
}

TEST(StencilProperties, TheOlderProgramsClassNamesReadAsAStencilAndACollection)
{
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(0, 0, 1000, 1000), StencilDrawObject::KindPunch);
    StencilCollection stored;
    // Each case pairs a class name of the older program with a current object and a check of the
    // type read back. The lambdas capture nothing, so they fit the plain function pointer.
    const struct Case {
        const char* oldName;
        IPropHandler* written;
        bool (*isRightKind)(IPropHandler*);
    } cases[] = {
        {"CStencilStampDo", punch.get(),
         [](IPropHandler* read) {
             auto* stencil = dynamic_cast<StencilDrawObject*>(read);
             return stencil && stencil->GetType() == StencilDrawObject::KindPunch;
         }},
        {"CStencilStampTable", &stored,
         [](IPropHandler* read) { return dynamic_cast<StencilCollection*>(read) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldName);
        StencilTree tree;
        IClassProperty* node = tree.root->PutChild("Object");
        // Stores the current object's content under the old class name, so creating it again
        // depends on that name being mapped to the present class.
        node->PutObject(c.written, QString::fromLatin1(c.oldName));
        IPropHandler* read = nullptr;
        int error = 0;
        ASSERT_TRUE(node->CreateObject(read, error)) << "error " << error;
        // A draw object is counted; the collection is owned plainly.
        auto* drawObject = dynamic_cast<CBaseDo*>(read);
        const CPtr<CBaseDo> counted(drawObject);
        const std::unique_ptr<IPropHandler> owned(drawObject ? nullptr : read);
        EXPECT_TRUE(c.isRightKind(read));
        // Knowing the old name when creating is not enough: the object itself must also accept it
        // as a valid name for its class.
        EXPECT_TRUE(read->IsValidClassName(QString::fromLatin1(c.oldName)));
    }
}

// ---- Pictures ----

namespace {

// At 0.001 pixels to the unit the 160 x 160 target shows the units from 0 to 160000 both ways. The
// stencil's cut-out, 50000 to 110000 across, lands on pixels 50 to 110.
constexpr double kStencilGoldenScale = 0.001;

CPtr<OrvexGDI::CLtBitmap> DrawStencilGolden(CBaseDo& object)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(160, 160));
    // A target that could not be created gives null, and the test asserts on that before it
    // compares any pixels.
    if (!target)
        return nullptr;
    // Painted opaque white first, so that parts the object leaves clear, and its soft shadow, are
    // compared on a known ground.
    target->Clear(RGB(255, 255, 255), 255);
    target->SetViewTransform(O2DLtGeneral(kStencilGoldenScale, 0, 0, 0, kStencilGoldenScale, 0));
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    context->SetRenderingMode(2);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

} // namespace

TEST(StencilPictures, AFramedStencilAndAPunchWithAScissorEdge)
{
    CPtr<StencilDrawObject> stencil = MakeStencil(CRect(50000, 40000, 110000, 120000));
    // Adds the frame, so the picture shows a sheet with a hole; without this call the plain
    // rectangle would be painted instead.
    stencil->PrepareNewStencil();
    CPtr<StencilDrawObject> punch = MakeStencil(CRect(30000, 30000, 130000, 130000), StencilDrawObject::KindPunch);
    punch->SetScissorProfile(1);
    struct Case {
        const char* golden;
        StencilDrawObject* object;
    };
    const Case cases[] = {{"golden/decor/stencil-framed.png", stencil.get()},
                          {"golden/decor/punch-scissor-edge.png", punch.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const CPtr<OrvexGDI::CLtBitmap> drawn = DrawStencilGolden(*c.object);
        ASSERT_TRUE(drawn);
        ExpectMatchesGolden(*drawn, QString::fromLatin1(c.golden), 4);
    }
}

// ---- Lifting before a move ----

class StencilInLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        // The spread is put into the document and told of it before its layers are attached, and
        // only then is a current layer chosen. Layer() relies on the last step, since it
        // dereferences the current layer unchecked.
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
    }

    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }

    // Keeps the type of the object it is given, so a test can go on using a stencil as a stencil
    // without a cast.
    template <class T>
    CPtr<T> Add(const CPtr<T>& object)
    {
        Layer().AddObject(CPtr<CBaseDo>(object));
        return object;
    }

    CVantilDoc doc;
};

TEST_F(StencilInLayer, OnlyAStencilWithObjectsAboveItNeedsLifting)
{
    // Alone in its layer the stencil has nothing above it. Objects added later lie above earlier
    // ones, so the rectangle added next is what makes lifting necessary.
    CPtr<StencilDrawObject> stencil = Add(MakeStencil(CRect(0, 0, 1000, 1000)));
    EXPECT_FALSE(stencil->NeedsLiftBeforeMove(nullptr)) << "topmost";
    Add(RectShape(CRect(0, 0, 500, 500)));
    EXPECT_TRUE(stencil->NeedsLiftBeforeMove(nullptr));
    // The rectangle still lies above, so the changed answer comes from the kind alone.
    stencil->SetType(StencilDrawObject::KindPunch);
    EXPECT_FALSE(stencil->NeedsLiftBeforeMove(nullptr)) << "punches never lift";
}

// ---- Punching ----

namespace {

// Stands in for the shape tools: an object inside the outline's box goes whole, an object reaching beyond it
// leaves one piece (a copy), and an object of zero width must stay as it is.
bool FakeSubtraction(const CPtr<CBaseDo>& target, const O2DPolyCurve& outline, const O2DPolyPolygon&,
                     PunchCommand::ObjectList& pieces)
{
    const CRect bounds = target->GetBounds();
    const CRect cut = outline.GetBBox();
    // The intersection equals the bounds only if the object lies wholly within the cut. A target
    // from 300000 to 310000 under a punch from 290000 to 320000 does, so no piece is added; one
    // from 0 to 100000 cut at 40000 to 80000 does not and leaves its copy. True with no pieces
    // thus means that the object was taken whole.
    if (IntersectionOf(bounds, cut) == bounds)
        return true;
    pieces.push_back(target->Clone());
    return true;
}

} // namespace

// Runs the command on a real document and layer, with only the cutting of shapes replaced. The
// helpers look at the layer afterwards by pointer or by class name.
class Punching : public StencilInLayer {
protected:
    // Added after the targets, the punch lies on top of them. It is also made the only selected
    // object, so a test can check what the command does to the selection.
    CPtr<StencilDrawObject> PlacePunch(const CRect& rect)
    {
        CPtr<StencilDrawObject> punch = Add(MakeStencil(rect, StencilDrawObject::KindPunch));
        doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(punch), 0);
        return punch;
    }

    CPtr<PunchCommand> Punch(const CPtr<StencilDrawObject>& punch, int mode, bool discard)
    {
        auto command = MakePtr<PunchCommand>(doc.GetSpread(0), CPtr<CBaseDo>(punch), mode, discard, nullptr,
                                             &FakeSubtraction);
        // Goes through the document so that the command lands on the undo stack. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
        return command;
    }

    // Compares addresses, so a piece that is a copy of a target does not pass for the target.
    // Members of groups are not searched.
    bool InLayer(const CBaseDo* object)
    {
        for (const CPtr<CBaseDo>& o : Layer().GetObjects())
            if (o.get() == object)
                return true;
        return false;
    }

    // Goes by the exact class name: a stencil or punch is not counted as a "CPolyCurveDo" although
    // it can be used as one. Only objects directly in the layer count, so a frame inside a group
    // is left out.
    int CountOf(const char* className)
    {
        int n = 0;
        for (const CPtr<CBaseDo>& o : Layer().GetObjects())
            n += o->GetRuntimeClassName() == QLatin1String(className);
        return n;
    }
};

TEST_F(Punching, WithoutCtrlOnlyTheTopmostHitIsCut)
{
    // Both rectangles reach under the punch, which covers 40000 to 80000. Only the order of
    // adding, which puts the second on top, decides which one is cut.
    CPtr<CPolyCurveDo> low = Add(RectShape(CRect(0, 0, 100000, 100000)));
    CPtr<CPolyCurveDo> high = Add(RectShape(CRect(20000, 20000, 120000, 120000)));
    CPtr<StencilDrawObject> punch = PlacePunch(CRect(40000, 40000, 80000, 80000));
    Punch(punch, PunchCommand::TopmostOnLayer, false);
    EXPECT_TRUE(InLayer(low.get()));
    EXPECT_FALSE(InLayer(high.get()));
    EXPECT_EQ(CountOf("CPortholeDo"), 1) << "one target: its framed copy stands alone, no group";
    EXPECT_EQ(CountOf("CGroupDo"), 0);
    ASSERT_EQ(doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(doc.GetSelection()->GetObjects().front().get(), punch.get()) << "the punch stays selected";
    EXPECT_TRUE(InLayer(punch.get()));
}

TEST_F(Punching, ThreeTargetsGiveThreePieceSetsAndOneGroupOfFrames)
{
    std::vector<CPtr<CPolyCurveDo>> shapes;
    // The three rectangles are shifted by 10000 each; the last still runs from 20000 to 120000, so
    // all of them enclose the punch.
    for (int i = 0; i < 3; ++i)
        shapes.push_back(Add(RectShape(CRect(i * 10000, 0, 100000 + i * 10000, 100000))));
    CPtr<StencilDrawObject> punch = PlacePunch(CRect(40000, 40000, 80000, 80000));
    const size_t before = Layer().GetObjects().size();
    CPtr<PunchCommand> command = Punch(punch, PunchCommand::CurrentLayer, false);
    for (const auto& shape : shapes)
        EXPECT_FALSE(InLayer(shape.get()));
    // There are 4 objects before, three shapes and the punch. Three originals go, three pieces and
    // one group come, which makes 5.
    EXPECT_EQ(Layer().GetObjects().size(), before - 3 + 3 + 1) << "three pieces and the crop group";
    ASSERT_EQ(CountOf("CGroupDo"), 1);
    for (const CPtr<CBaseDo>& o : Layer().GetObjects()) {
        if (auto* group = dynamic_cast<CGroupDo*>(o.get())) {
            EXPECT_EQ(group->GetCount(), 3);
            EXPECT_TRUE(group->GetChild(0).Cast<CPortholeDo>());
        }
    }
    // The originals must come back as the same objects, not as copies, since the check goes by
    // pointer. One undo has to restore the pieces, the group and the targets together.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    for (const auto& shape : shapes)
        EXPECT_TRUE(InLayer(shape.get()));
    EXPECT_EQ(Layer().GetObjects().size(), before) << "one step brings everything back";
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(CountOf("CGroupDo"), 1);
}

TEST_F(Punching, PunchHoleKeepsOnlyThePiecesAndATargetInsideStillLeavesItsFrame)
{
    CPtr<CPolyCurveDo> around = Add(RectShape(CRect(0, 0, 100000, 100000)));
    CPtr<StencilDrawObject> punch = PlacePunch(CRect(40000, 40000, 80000, 80000));
    // With discard set no framed copy is made. The single "CPolyCurveDo" is the piece, as the
    // original has left the layer and the punch has a class name of its own.
    Punch(punch, PunchCommand::TopmostOnLayer, true);
    EXPECT_EQ(CountOf("CPortholeDo"), 0);
    EXPECT_EQ(CountOf("CPolyCurveDo"), 1) << "the piece";

    // The second part uses the same layer but works far from the first piece and punch, so neither
    // is touched. No framed copy existed until now, so the one counted at the end belongs to this
    // cut.
    CPtr<CPolyCurveDo> inside = Add(RectShape(CRect(300000, 300000, 310000, 310000)));
    CPtr<StencilDrawObject> big = PlacePunch(CRect(290000, 290000, 320000, 320000));
    Punch(big, PunchCommand::TopmostOnLayer, false);
    EXPECT_FALSE(InLayer(inside.get()));
    EXPECT_EQ(CountOf("CPortholeDo"), 1) << "the object taken whole keeps its framed copy";
}

TEST_F(Punching, AGroupIsPunchedWholeAndOtherStencilsAreLeftAlone)
{
    auto group = MakePtr<CGroupDo>();
    group->InsertChildAt(CPtr<CBaseDo>(RectShape(CRect(0, 0, 50000, 100000))), 0);
    group->InsertChildAt(CPtr<CBaseDo>(RectShape(CRect(50000, 0, 100000, 100000))), 1);
    Add(group);
    // This stencil lies under the punch as well, and the mode covers the whole layer, so its
    // absence from the targets comes from its kind and not from its position.
    CPtr<StencilDrawObject> under = Add(MakeStencil(CRect(10000, 10000, 90000, 90000)));
    CPtr<StencilDrawObject> punch = PlacePunch(CRect(40000, 40000, 60000, 60000));
    // The command is only asked for its targets and never run, so the document stays unchanged.
    // The list holds counted pointers and outlives the temporary command.
    const PunchCommand::ObjectList targets =
        MakePtr<PunchCommand>(doc.GetSpread(0), CPtr<CBaseDo>(punch), int(PunchCommand::CurrentLayer), false,
                              nullptr, &FakeSubtraction)
            ->FindTargets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front().get(), group.get()) << "not its members, nor the stencil below";
}

TEST_F(Punching, NothingUnderThePunchLeavesTheDocumentAlone)
{
    CPtr<CPolyCurveDo> away = Add(RectShape(CRect(500000, 500000, 600000, 600000)));
    CPtr<StencilDrawObject> punch = PlacePunch(CRect(0, 0, 10000, 10000));
    const size_t before = Layer().GetObjects().size();
    // Finding no target is not a failure: the helper still expects the command to succeed, it just
    // inserts nothing.
    CPtr<PunchCommand> command = Punch(punch, PunchCommand::WholeSpread, false);
    EXPECT_EQ(Layer().GetObjects().size(), before);
    EXPECT_TRUE(command->GetInsertedObjects().empty());
    EXPECT_TRUE(InLayer(away.get()));
}

TEST(ObjectIntersection, BoundsThatMeetAreNotEnoughWhenOutlinesMiss)
{
    // An L-shaped reference whose box covers the square, while its outline does not reach it.
    O2DPolyCurve l;
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(CPoint(0, 0));
    curve->AddLine(CPoint(100000, 0));
    curve->AddLine(CPoint(100000, 10000));
    curve->AddLine(CPoint(10000, 10000));
    curve->AddLine(CPoint(10000, 100000));
    curve->AddLine(CPoint(0, 100000));
    curve->AddLine(CPoint(0, 0));
    curve->EndCurve();
    curve->SetIsClosed(true);
    // The curve is handed over with release, so from here on it belongs to the polycurve.
    l.Add(curve.release());
    auto reference = MakePtr<CPolyCurveDo>(l);
    // The arms of the L are only 10000 wide, so a square from 60000 to 90000 lies in its open
    // corner. It is well inside the box of 0 to 100000 yet touches no edge of the outline.
    CPtr<CPolyCurveDo> square = RectShape(CRect(60000, 60000, 90000, 90000));
    ObjectIntersectionVisitor exact(*reference, false, true);
    EXPECT_FALSE(exact.IsHit(*square));
    // With the second argument true the boxes alone decide, and the same square is a hit.
    ObjectIntersectionVisitor boxes(*reference, true, true);
    EXPECT_TRUE(boxes.IsHit(*square));
    EXPECT_FALSE(exact.IsHit(*reference)) << "never itself";
}

TEST(StencilLook, ItsPaintedInsideIsHit)
{
    CPtr<StencilDrawObject> stencil = MakeStencil(CRect(0, 0, 100000, 100000));
    EXPECT_TRUE(stencil->HitTest(CPoint(50000, 50000)));
    // The point is 50000 away from every edge, so it is hit through the painted inside and not
    // when only the outline counts.
    EXPECT_FALSE(stencil->HitTest(CPoint(50000, 50000), 0, true)) << "an outline-only test still asks the outline";
    // The frame turns the painting round: what was the filled shape becomes a hole, and the area
    // around it becomes solid. The point at -20000 lies outside the shape but within the margin of
    // the frame, so it is hit now.
    stencil->SetOuterMode(true);
    EXPECT_FALSE(stencil->HitTest(CPoint(50000, 50000))) << "a hole of the framed sheet";
    EXPECT_TRUE(stencil->HitTest(CPoint(-20000, 50000))) << "the sheet around it";
}

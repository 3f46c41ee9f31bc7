// An object's look as one value, over every kind of object that takes one: a whole look reads back as given, a
// look of one part changes that part alone, and undo of each step gives back exactly the look there was. Then
// the two ways a look went astray: children of two groups sharing one fill, and artistic text made with the
// defaults reading no fill.
#include "CommandTestSupport.h"

#include "animation/StateDo.h"
#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "blends/RoughenDo.h"
#include "commands/CmdApplyLook.h"
#include "commands/CmdChangeFill.h"
#include "decor/CalendarDrawObject.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/ObjectDefaults.h"
#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PortholeDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCCmdStack.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"

#include <QStringList>

#include <functional>
#include <vector>

using namespace CommandTest;

namespace {

// Makes a closed shape 20000 units on each side; x moves it sideways, so several can stand apart
// without differing in anything else.
CPtr<CBaseDo> Square(int x = 0)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + 20000, 20000));
    return MakePtr<CPolyCurveDo>(curves);
}

// The curve is not closed, which covers a path of one segment beside the closed shapes.
CPtr<CBaseDo> OpenLine()
{
    O2DCurve curve;
    curve.StartCurve(CPoint(0, 0));
    curve.AddLine(CPoint(30000, 10000));
    O2DPolyCurve path;
    path.Add(curve);
    return MakePtr<CPolyCurveDo>(path);
}

// Returns the fill as const, so looks that share it cannot change it through this pointer. Alpha,
// blend mode and shade are set on the fill itself and must match whatever a look says about them
// separately.
std::shared_ptr<const CFill> Solid(COLORREF colour, BYTE alpha, int blend, int shade)
{
    auto fill = std::make_shared<OrvexGDI::CFillSolid>(colour, QString(), alpha);
    fill->SetBlendMode(blend);
    fill->SetShade(shade);
    return fill;
}

// A look every part of which differs from a new object's; the settings of its fills are those of the fills.
CObjectLook WholeLook()
{
    CObjectLook look;
    look.SetLineStyle(std::make_shared<OrvexGDI::CLineStyleSolid>(2500.0));
    look.SetBrushFill(Solid(RGB(10, 20, 30), 128, 3, 20));
    look.SetPenFill(Solid(RGB(200, 0, 0), 200, 5, 10));
    look.SetTransparency(std::make_shared<OrvexGDI::CTransparencyFlat>(100));
    // From here the settings repeat those given to the two fills: 128, 3 and 20 for the brush,
    // 200, 5 and 10 for the pen. Were one side changed alone, an object could not read back equal
    // to both.
    look.SetBrushAlpha(128);
    look.SetBrushBlendMode(3);
    look.SetBrushShade(20);
    look.SetPenAlpha(200);
    look.SetPenBlendMode(5);
    look.SetPenShade(10);
    auto effects = std::make_shared<CLayerEffects>();
    effects->GetEffect(0)->SetEnabled(true);
    look.SetLayerEffects(effects, 0, false);
    // The session serves to make a property node that the subtree can be read from. It is held in
    // a local because node is a bare pointer into it.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("threeD", true);
    node->PutValue("Depth", CVariant(7.0));
    auto parameters = std::make_shared<CPropertySubtree>();
    parameters->ReadFrom(node);
    look.SetThreeD(true, parameters);
    return look;
}

// Every part a look can carry that reads back as given; the whole-object shade and the text style are
// changes, not states.
const LookMask kReadableLook = kWholeLook & ~LookMask(LookPart::Shade) & ~LookMask(LookPart::TextStyle);
// A fill together with the three settings that also live on it. They go as one set, because a
// change to the fill can show in any of them.
const LookMask kBrushParts =
    LookMask(LookPart::BrushFill) | LookPart::BrushAlpha | LookPart::BrushBlendMode | LookPart::BrushShade;
const LookMask kPenParts =
    LookMask(LookPart::PenFill) | LookPart::PenAlpha | LookPart::PenBlendMode | LookPart::PenShade;
const LookMask kFillParts = kPaintParts | kPenParts | kBrushParts;
// Holders keep their own effects; only painted objects have a 3D effect.
const LookMask kHeldLook = kReadableLook & ~LookMask(LookPart::ThreeD);

// The look equal under mask, else which parts differ.
::testing::AssertionResult SameLook(const CObjectLook& actual, const CObjectLook& expected, LookMask mask)
{
    // Tests one bit at a time, so that a failure names the parts and not just the fact: if bits 4
    // and 16 differ, the message lists 0x4 0x10. Bits above Shade are not visited, so a part added
    // beyond it would go unchecked until the loop is extended.
    QStringList differing;
    for (unsigned bit = 1; bit <= unsigned(LookPart::Shade); bit <<= 1) {
        // Empty when the bit is outside the mask, and the part is then skipped without being
        // compared.
        const LookMask part = LookMask::fromInt(bit) & mask;
        if (part && !actual.IsEqual(expected, part))
            differing << QStringLiteral("0x%1").arg(bit, 0, 16);
    }
    if (differing.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "parts differ: " << differing.join(QLatin1Char(' ')).toStdString();
}

// New text as the text tool makes it: with the defaults of its kind.
template <class Text>
CPtr<CBaseDo> WithDefaults(const CPtr<Text>& text)
{
    // The defaults are applied after the caller has set up the text.
    CObjectDefaults::BuiltIn().ApplyTo(text.get(), true);
    return CPtr<CBaseDo>(text);
}

struct LookKind {
    const char* name;
    // A factory and not an object, so building the table creates nothing and each use starts from
    // an object no earlier step has touched.
    std::function<CPtr<CBaseDo>()> make;
    LookMask parts;   // what the kind holds and shows
};

// The table that the test of every kind walks. Kinds that paint for themselves take the full
// readable look, holders take it without the 3D effect, and the state object and the stencil leave
// out further parts. A kind added here is covered with no other change, provided its mask names
// just what it can read back.
std::vector<LookKind> LookKinds()
{
    return {
        {"quick shape",
         [] {
             auto shape = MakePtr<CQShapeDo>();
             shape->FitShapeToRect(CRect(0, 0, 20000, 10000), O2DLtGeneral());
             return CPtr<CBaseDo>(shape);
         },
         kReadableLook},
        {"curve", [] { return Square(); }, kReadableLook},
        {"line", [] { return OpenLine(); }, kReadableLook},
        {"picture", [] { return CPtr<CBaseDo>(MakePtr<CNewBitmapDo>()); }, kReadableLook},
        {"artistic text",
         [] {
             auto text = MakePtr<CArtTextDo>();
             text->SetText(QStringLiteral("Look"));
             return WithDefaults(text);
         },
         kReadableLook},
        {"frame text", [] { return WithDefaults(MakePtr<CFrameTextDo>(0)); }, kReadableLook},
        {"group", [] { return CPtr<CBaseDo>(MakeGroup({Square(0), Square(30000)})); }, kHeldLook},
        {"envelope",
         [] {
             auto envelope = MakePtr<CEnvelopeDo>();
             // The child goes in before ChildrenChanged, which tells the holder to take account of
             // it; the perspective below follows the same order.
             envelope->InsertChildAt(Square(), 0);
             envelope->ChildrenChanged();
             return CPtr<CBaseDo>(envelope);
         },
         kHeldLook},
        {"perspective",
         [] {
             auto perspective = MakePtr<CRotate3dDo>();
             perspective->InsertChildAt(Square(), 0);
             perspective->ChildrenChanged();
             return CPtr<CBaseDo>(perspective);
         },
         kHeldLook},
        {"roughen", [] { return CPtr<CBaseDo>(MakePtr<CRoughenDo>(Square(), 0)); }, kHeldLook},
        // A picture frame's line is its own, not its picture's.
        {"picture frame",
         [] {
             auto frame = MakePtr<CPortholeDo>();
             frame->InsertChildAt(Square(), 0);
             frame->InsertChildAt(Square(100), 1);
             // Both children must be in place before they are linked, and the change is announced
             // last, when the frame is complete.
             frame->RelinkChildren();
             frame->ChildrenChanged();
             return CPtr<CBaseDo>(frame);
         },
         kHeldLook},
        {"state object",
         [] {
             auto state = MakePtr<CStateDo>();
             // Every state gets a square of its own, each 100 units further along, so no state is
             // empty and no two share an object.
             for (int i = 0; i < CStateDo::kStateCount; ++i)
                 state->SetState(i, Square(100 * i));
             return CPtr<CBaseDo>(state);
         },
         // A state object passes no blend mode on to its states.
         kHeldLook & ~LookMask(LookPart::PenBlendMode) & ~LookMask(LookPart::BrushBlendMode)},
        {"calendar", [] { return CPtr<CBaseDo>(MakePtr<CalendarDrawObject>()); }, kReadableLook},
        {"decoupage sheet", [] { return CPtr<CBaseDo>(MakePtr<DecoupageDrawObject>(Square())); }, kHeldLook},
        // A stencil paints with its kind's own brush and transparency, whatever it is given.
        {"stencil", [] { return CPtr<CBaseDo>(MakePtr<StencilDrawObject>(Square())); },
         kReadableLook & ~kBrushParts & ~LookMask(LookPart::Transparency)},
    };
}

class ObjectLookFixture : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // Tests here undo up to two steps in a row, so the stack must be able to hold more than
        // one.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = AddSpread()->GetLayer(0);
    }
    // Leaves the new object as the whole selection. Objects placed earlier stay on the layer but
    // are no longer selected, so the next command does not reach them.
    void Place(const CPtr<CBaseDo>& object)
    {
        layer->AddObject(object);
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
    }
    // The command is given a look and a mask but no object, so what it changes is decided by the
    // document's selection at this moment. Each call makes one undo step.
    bool Apply(const CObjectLook& look, LookMask mask)
    {
        return doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyLook>(look, mask, LookFlags(), QStringLiteral("Look"))));
    }

    CPtr<CLayer> layer;
};

} // namespace

TEST_F(ObjectLookFixture, EveryKindReadsBackItsLookChangesOnePartAloneAndUndoesExactly)
{
    const CObjectLook whole = WholeLook();
    // Carries a line style and nothing else. Its width of 9000 differs from the 2500 of the whole
    // look, so the second step is a real change.
    CObjectLook thicker;
    thicker.SetLineStyle(std::make_shared<OrvexGDI::CLineStyleSolid>(9000.0));
    for (const LookKind& kind : LookKinds()) {
        SCOPED_TRACE(kind.name);
        const CPtr<CBaseDo> object = kind.make();
        Place(object);
        // Read with the kind's own mask, since parts the kind does not hold could not be compared
        // after the undo.
        const CObjectLook before = object->GetLook(kind.parts);

        ASSERT_TRUE(Apply(whole, kind.parts));
        // Compares the set of parts before their values: a part the object no longer reports is
        // caught here under its own message.
        EXPECT_EQ(object->GetLook(kind.parts).GetParts(), kind.parts) << "the kind holds every part it shows";
        EXPECT_TRUE(SameLook(object->GetLook(kind.parts), whole, kind.parts));

        ASSERT_TRUE(Apply(thicker, LookPart::LineStyle));
        const CObjectLook after = object->GetLook(kind.parts);
        // Everything but the line must still match the first look. This catches an apply that
        // writes parts outside its mask, such as resetting the fills along with the line.
        EXPECT_TRUE(SameLook(after, whole, kind.parts & ~LookMask(LookPart::LineStyle))) << "only the line changed";
        if (kind.parts.testFlag(LookPart::LineStyle))
            EXPECT_TRUE(SameLook(after, thicker, LookPart::LineStyle));

        // Two steps were made, so the first undo must lead to the whole look, with the 2500 line,
        // and the second to the look before either step.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_TRUE(SameLook(object->GetLook(kind.parts), whole, kind.parts));
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_TRUE(SameLook(object->GetLook(kind.parts), before, kind.parts));
    }
}

TEST_F(ObjectLookFixture, UndoGivesEachChildOfAGroupTheLookItHeldApart)
{
    const CPtr<CBaseDo> red = Square(0);
    const CPtr<CBaseDo> blue = Square(30000);
    red->SetBrushFill(Solid(RGB(255, 0, 0), 255, 0, 0).get(), false, true);
    // The two children differ in colour, alpha, blend mode, shade and line width, so an undo that
    // gave both the same look would fail for at least one.
    blue->SetBrushFill(Solid(RGB(0, 0, 255), 90, 7, 30).get(), false, true);
    const OrvexGDI::CLineStyleSolid wide(4000.0);
    blue->SetLineStyle(&wide, unsigned(OrvexGDI::CLineStyle::MaskAll));
    // Read before the children are grouped, so these are looks of the children themselves and not
    // something a group reports for them.
    const CObjectLook redBefore = red->GetLook(kReadableLook);
    const CObjectLook blueBefore = blue->GetLook(kReadableLook);
    Place(CPtr<CBaseDo>(MakeGroup({red, blue})));

    ASSERT_TRUE(Apply(WholeLook(), kReadableLook));
    // Leaves out the parts a holder keeps for itself, because those are not passed down to the
    // children. After the undo the children are compared over the full readable mask, these parts
    // included.
    const LookMask painted = kReadableLook & ~kHolderLookParts;
    EXPECT_TRUE(SameLook(blue->GetLook(painted), WholeLook(), painted)) << "the group keeps the effects";
    ASSERT_TRUE(doc.GetCmdStack()->Undo());

    EXPECT_TRUE(SameLook(red->GetLook(kReadableLook), redBefore, kReadableLook));
    EXPECT_TRUE(SameLook(blue->GetLook(kReadableLook), blueBefore, kReadableLook));
}

TEST_F(ObjectLookFixture, TheFillCommandsUndoGivesBackTheFillsOfEachObject)
{
    const CPtr<CBaseDo> first = Square(0);
    const CPtr<CBaseDo> second = Square(30000);
    // The first object gets a brush fill of its own and the second a pen fill, so one remembered
    // pair of fills could not restore both.
    first->SetBrushFill(Solid(RGB(255, 0, 0), 255, 0, 0).get(), false, true);
    second->SetPenFill(Solid(RGB(0, 255, 0), 60, 2, 0).get());
    layer->AddObject(first);
    layer->AddObject(second);
    doc.GetSelection()->Add(first);
    doc.GetSelection()->Add(second);
    const CObjectLook firstBefore = first->GetLook(kFillParts);
    const CObjectLook secondBefore = second->GetLook(kFillParts);

    const OrvexGDI::CFillLinear gradient;
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(
        MakePtr<CCmdChangeFill>(CCmdChangeFill::kBrushPart | CCmdChangeFill::kPenPart, &gradient, false))));
    // Shows that the gradient arrived. Otherwise a command that did nothing would pass the
    // comparison after the undo.
    EXPECT_EQ(first->GetBrushFill(false, false)->GetFillType(), CFill::TypeLinear);
    // Brush and pen were changed by one command, so a single undo must give both back on both
    // objects.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());

    EXPECT_TRUE(first->GetLook(kFillParts).IsEqual(firstBefore, kFillParts));
    EXPECT_TRUE(second->GetLook(kFillParts).IsEqual(secondBefore, kFillParts));
}

// The undo record keeps one copy of the fills and lines that alike objects share; undo still gives each object
// its own copy, and an object unlike its neighbour gets back its own look, not the neighbour's.
TEST_F(ObjectLookFixture, UndoGivesAlikeObjectsTheirOwnFillsAndAnUnlikeOneItsOwnLook)
{
    OrvexGDI::CFillLinear gradient;
    const OrvexGDI::CLineStyleSolid thin(500.0);
    const OrvexGDI::CLineStyleSolid wide(4000.0);
    std::vector<CPtr<CBaseDo>> squares;
    for (int i = 0; i < 4; ++i) {
        const CPtr<CBaseDo> square = Square(30000 * i);
        square->SetBrushFill(&gradient, false, true);
        // The lines run thin, thin, wide, thin. The odd one has alike objects on both sides, so
        // reuse of a neighbour's line without comparing it would give either the third or the
        // fourth object a wrong look.
        square->SetLineStyle(i == 2 ? &wide : &thin, unsigned(OrvexGDI::CLineStyle::MaskAll));
        layer->AddObject(square);
        doc.GetSelection()->Add(square);
        squares.push_back(square);
    }
    std::vector<CObjectLook> before;
    for (const CPtr<CBaseDo>& square : squares)
        before.push_back(square->GetLook(kReadableLook));

    ASSERT_TRUE(Apply(WholeLook(), kReadableLook));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    for (size_t i = 0; i < squares.size(); ++i)
        EXPECT_TRUE(SameLook(squares[i]->GetLook(kReadableLook), before[i], kReadableLook)) << i;

    // The squares look alike again after the undo. Changing one directly shows whether they merely
    // hold equal fills or still hang on to the same one.
    squares[0]->SetBrushAlpha(40, false, true);
    for (size_t i = 1; i < squares.size(); ++i) {
        // Compares addresses, not values: each square must have a fill object of its own. The
        // alpha check then makes sure that the 40 went to the first square alone.
        EXPECT_NE(squares[i]->GetBrushFill(false, false), squares[0]->GetBrushFill(false, false)) << i;
        EXPECT_EQ(squares[i]->GetBrushFill(false, false)->GetAlpha(), 255) << i;
    }
}

// Objects given one look share its fills until one of them changes one: whatever the change, it shows on that
// object alone, never on the other, on the look given or in the undo record.
TEST_F(ObjectLookFixture, ObjectsGivenOneLookKeepTheirFillsApartWhicheverOneChanges)
{
    // Builds new fills on each call. Comparing against a fresh look is essential: a copy of the
    // given one would share its fills, and a change leaking into them would then appear on both
    // sides.
    const auto gradientLook = [] {
        CObjectLook look;
        look.SetBrushFill(std::make_shared<OrvexGDI::CFillLinear>());
        look.SetPenFill(Solid(RGB(200, 0, 0), 200, 5, 10));
        look.SetTransparency(std::make_shared<OrvexGDI::CTransparencyFlat>(100));
        return look;
    };
    const LookMask fills = LookPart::BrushFill | LookPart::PenFill | LookPart::Transparency;
    struct Change {
        const char* name;
        std::function<void(CBaseDo&)> make;
    };
    // Each entry edits an object in place through a different setter, because every one of them
    // has to separate the object from the shared fill for itself.
    const std::vector<Change> changes = {
        {"turned and stretched", [](CBaseDo& o) { o.Transform(O2DLtGeneral(0.0, 2.0, 500.0, -1.5, 0.0, 900.0)); }},
        {"brush alpha", [](CBaseDo& o) { o.SetBrushAlpha(40, false, true); }},
        {"pen shade", [](CBaseDo& o) { o.SetPenShade(50); }},
        {"shade adjusted", [](CBaseDo& o) { o.AdjustShade(30); }},
        {"brush blend mode", [](CBaseDo& o) { o.SetBrushBlendMode(9, false, true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        doc.GetSelection()->RemoveAll();
        const CPtr<CBaseDo> changed = Square(0);
        const CPtr<CBaseDo> other = Square(30000);
        // A new square of the same make stands for the state before the command; the positions of
        // the two squares do not matter to these parts.
        const CObjectLook before = CPtr<CBaseDo>(Square(0))->GetLook(fills);
        for (const CPtr<CBaseDo>& object : {changed, other}) {
            layer->AddObject(object);
            doc.GetSelection()->Add(object);
        }
        const CObjectLook given = gradientLook();
        ASSERT_TRUE(Apply(given, fills));

        // Made directly on the object and not through a command, so it adds no undo step and the
        // next undo still concerns the look.
        change.make(*changed);

        // The change must be visible first, or the checks that it went nowhere else would hold for
        // a setter that does nothing.
        EXPECT_FALSE(SameLook(changed->GetLook(fills), gradientLook(), fills)) << "the change took";
        EXPECT_TRUE(SameLook(other->GetLook(fills), gradientLook(), fills));
        EXPECT_TRUE(SameLook(given, gradientLook(), fills)) << "the look given is as it was";
        // Undo and redo are checked on the untouched object. If the change had leaked into the
        // stored look, the redo would bring it to this object too.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_TRUE(SameLook(other->GetLook(fills), before, fills));
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        EXPECT_TRUE(SameLook(other->GetLook(fills), gradientLook(), fills)) << "the record kept the look";
    }
}

TEST(ObjectLook, EqualityComparesOnlyThePartsOfTheMask)
{
    CObjectLook red;
    red.SetBrushFill(Solid(RGB(255, 0, 0), 255, 0, 0));
    red.SetPenAlpha(10);
    CObjectLook green = red;
    // Starting from a copy leaves the pen alpha of 10 equal on both sides, so the two looks differ
    // in the brush fill alone.
    green.SetBrushFill(Solid(RGB(0, 255, 0), 255, 0, 0));

    EXPECT_FALSE(red == green);
    EXPECT_TRUE(red.IsEqual(green, LookPart::PenAlpha));
    EXPECT_FALSE(red.IsEqual(green, LookPart::BrushFill));
    EXPECT_FALSE(red.IsEqual(CObjectLook(), LookPart::PenAlpha)) << "a part present on one side only";

    CObjectLook none;
    // Setting null still marks the part as present. A part missing on one side compares unequal,
    // as the check before this shows, so the comparison below can hold only if the null counts.
    none.SetBrushFill(nullptr);
    CObjectLook clear;
    clear.SetBrushFill(std::make_shared<OrvexGDI::CFillNone>());
    EXPECT_TRUE(none.IsEqual(clear, LookPart::BrushFill)) << "no fill is a fill that paints nothing";
}

TEST(ObjectLook, ACopySharesItsFillsAndAKeptLookDropsTheOtherParts)
{
    const CObjectLook whole = WholeLook();
    const CObjectLook copy = whole;
    // Compares pointers: copying a look hands on the same fills and effects and does not duplicate
    // them.
    EXPECT_EQ(copy.GetBrushFill(), whole.GetBrushFill());
    EXPECT_EQ(copy.GetLayerEffects(), whole.GetLayerEffects());

    CObjectLook kept = whole;
    // Works on a copy, so the comparison below can still be made with the untouched original.
    kept.Keep(LookMask(LookPart::PenFill) | LookPart::LineStyle);
    EXPECT_EQ(kept.GetParts(), LookMask(LookPart::PenFill) | LookPart::LineStyle);
    EXPECT_TRUE(kept.IsEqual(whole, kept.GetParts()));
}

// Reading an object with a look to reuse shares that look's copies of the parts that are equal, and copies the
// others: a record of many alike objects then holds one copy of each part.
TEST(ObjectLook, ReadingWithALookToReuseSharesOnlyEqualParts)
{
    const CObjectLook whole = WholeLook();
    const std::vector<CPtr<CBaseDo>> squares {Square(0), Square(30000), Square(60000)};
    for (const CPtr<CBaseDo>& square : squares)
        square->ApplyLook(whole, kReadableLook);
    const OrvexGDI::CLineStyleSolid wide(9000.0);
    // Changes the line of the third square alone, so its fills, transparency and effects remain
    // equal to those of the other two.
    squares[2]->SetLineStyle(&wide, unsigned(OrvexGDI::CLineStyle::MaskAll));

    const CObjectLook first = squares[0]->GetLook(kReadableLook);
    // The look to reuse is passed by address. The new look must then hold the same objects as
    // first, not equal ones, which is what the pointer comparisons test.
    const CObjectLook alike = squares[1]->GetLook(kReadableLook, {}, &first);
    EXPECT_EQ(alike.GetBrushFill(), first.GetBrushFill());
    EXPECT_EQ(alike.GetPenFill(), first.GetPenFill());
    EXPECT_EQ(alike.GetTransparency(), first.GetTransparency());
    EXPECT_EQ(alike.GetLineStyle(), first.GetLineStyle());
    EXPECT_EQ(alike.GetLayerEffects(), first.GetLayerEffects());

    // Reuse is decided part by part: the brush fill is shared although the line differs and has to
    // be copied. The comparison with a fresh read shows that reuse changed no value.
    const CObjectLook unlike = squares[2]->GetLook(kReadableLook, {}, &first);
    EXPECT_EQ(unlike.GetBrushFill(), first.GetBrushFill());
    EXPECT_NE(unlike.GetLineStyle(), first.GetLineStyle());
    EXPECT_TRUE(SameLook(unlike, squares[2]->GetLook(kReadableLook), kReadableLook));

    // A line that carries only some of its attributes is never taken for the whole line.
    CObjectLook partial;
    // The width is the 2500 the square already has, so the values alone would match. Just the
    // mask, which lacks the kind, tells this line from a whole one.
    partial.SetLineStyle(std::make_shared<OrvexGDI::CLineStyleSolid>(2500.0),
                         int(OrvexGDI::CLineStyle::MaskAll) & ~int(OrvexGDI::CLineStyle::MaskKind));
    EXPECT_NE(squares[0]->GetLook(LookPart::LineStyle, {}, &partial).GetLineStyle(), partial.GetLineStyle());
}

TEST(ObjectLook, TwoGroupsGivenOneLookNeverShareAFill)
{
    OrvexGDI::CFillLinear gradient;
    const CPtr<CGroupDo> source = MakeGroup({Square(0), Square(30000)});
    source->SetBrushFill(&gradient, false, true);
    const CPtr<CGroupDo> target = MakeGroup({Square(0), Square(30000)});

    // The look is read from one group and applied to the other, so up to four children could end
    // up with the same fill.
    target->ApplyLook(source->GetLook(kPaintParts), kPaintParts);
    // One child stands for both: they got the same gradient through the group, so each must still
    // equal this look at the end.
    const CObjectLook sourceBefore = source->GetChild(1)->GetLook(kBrushParts);
    target->GetChild(0)->SetBrushAlpha(40, false, true);

    // The siblings within the target are compared by address and by alpha, and the children of the
    // source by value, which covers sharing inside a group as well as across the two.
    EXPECT_NE(target->GetChild(0)->GetBrushFill(false, false), target->GetChild(1)->GetBrushFill(false, false));
    EXPECT_EQ(target->GetChild(1)->GetBrushFill(false, false)->GetAlpha(), 255);
    EXPECT_TRUE(source->GetChild(0)->GetLook(kBrushParts).IsEqual(sourceBefore, kBrushParts));
    EXPECT_TRUE(source->GetChild(1)->GetLook(kBrushParts).IsEqual(sourceBefore, kBrushParts));
}

TEST(ObjectLook, ArtisticTextMadeWithTheDefaultsReadsTheFillItWasGiven)
{
    // Covers text with and without characters, because an empty text has nothing that could carry
    // a fill of its own and must still report the one it was given.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "with text" : "empty");
        const CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
        if (typed)
            text->SetText(QStringLiteral("Card"));
        // The text is set before the defaults are applied, so in the second round they meet
        // characters that already exist.
        CObjectDefaults::BuiltIn().ApplyTo(text.get(), true);

        const CFill* fill = text->GetBrushFill(false, false);
        ASSERT_NE(fill, nullptr);
        const CObjectLook look = text->GetLook(kPaintParts);
        // Asks the defaults for their own look of this kind and expects the same brush fill from
        // the object, so the test stays right if the built-in fill is changed.
        EXPECT_TRUE(look.IsEqual(CObjectDefaults::BuiltIn().GetLook(CObjectDefaults::kArtisticText),
                                 LookPart::BrushFill));
    }
}

// The Instant 3D tool: its drag maths, the command that makes solids and picks the tool, a turning drag as one
// step with undo and redo, when the command may be chosen, and the hand-over when the selection stops fitting.
#include "ToolTestSupport.h"

#include "commandtargets/ToolCt.h"
#include "objects/ArtTextDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "document/SelectionFeedback.h"
#include "tools/Instant3dMt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tooltest::ToolView;

// One degree in radians: multiply to get radians, divide to get degrees.
constexpr double kInstant3dTestDegree = 3.14159265358979323846 / 180.0;

// The parameters give their angles in radians; the tests state theirs in degrees.
Orvex3D::Vector Instant3dDegrees(const O3dApplet::Parameters& p)
{
    const Orvex3D::Vector r = p.GetRotation();
    return {r.x / kInstant3dTestDegree, r.y / kInstant3dTestDegree, r.z / kInstant3dTestDegree};
}

// Default settings with the turn replaced by a plain matrix, so angles after a drag can be read as
// the drag's own. From here a drag of -100 gives Y = 50, with no starting angle mixed in.
O3dApplet::Parameters Instant3dUnturned()
{
    O3dApplet::Parameters p;
    p.rotation = Orvex3D::Matrix();
    return p;
}

// One flat square, selected, on a document of its own. Tests run the tool's command first, which
// makes the square solid and the tool current.
struct Instant3dView : ToolView {
    Instant3dView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        square = AddSquare(QStringLiteral("square"), 72000, 72000, 144000);
        Select({square});
    }
    CToolCt* Tools() const { return CToolCt::FromView(*view); }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // Null while another tool is current, so tests check it before use.
    CInstant3dMt* Tool() const { return dynamic_cast<CInstant3dMt*>(view->GetMouseTool()); }
    // Fetched again at each call, so after Undo or Redo the tests read the effect the square has
    // then.
    const CDo3dBaseEffects& Effect() const { return *square->Get3dEffects(); }

    CPtr<CBaseDo> square;
};

} // namespace

TEST(Instant3dTool, DragMaths)
{
    struct Case {
        double dx, dy;
        UINT flags;
        Orvex3D::Vector expected;
    };
    // A pixel is half a degree. Sideways drags turn about Y and up-and-down drags about X, both
    // with the sign reversed: dx -100 gives Y 50, dy 60 gives X -30. With Ctrl the vertical drag
    // turns about Z and keeps its sign, so dy -100 gives -50. Shift snaps to multiples of 30,
    // changing over at 45.
    const Case cases[] = {
        {-100, 0, 0, {0, 50, 0}},
        {0, -100, MK_CONTROL, {0, 0, -50}},
        {0, 60, 0, {-30, 0, 0}},
        {-88, 0, MK_SHIFT, {0, 30, 0}},     // 44 degrees snap to 30
        {-92, 0, MK_SHIFT, {0, 60, 0}},     // 46 to 60
        {92, 0, MK_SHIFT, {0, -30, 0}},     // -46 to -30
        {0, -176, 0, {85, 0, 0}},           // tilts stop at 85 degrees
        {176, 0, 0, {0, -85, 0}},
    };
    for (const Case& c : cases) {
        const Orvex3D::Vector r = Instant3dDegrees(CInstant3dMt::RotateByDrag(Instant3dUnturned(), c.dx, c.dy, c.flags));
        EXPECT_NEAR(r.x, c.expected.x, 1e-6) << c.dx << "," << c.dy;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6) << c.dx << "," << c.dy;
        // Z has no stop and may come back a full turn away, so 359.9999999 and 0 must count as
        // equal. The remainder maps the difference to between -180 and 180 before the comparison.
        EXPECT_NEAR(std::remainder(r.z - c.expected.z, 360.0), 0, 1e-6) << c.dx << "," << c.dy;
    }
    // However far the drag goes, X and Y stay within 85 degrees.
    for (const auto& [dx, dy] : {std::pair{400.0, 0.0}, {0.0, -400.0}, {-333.0, 251.0}, {700.0, 700.0}}) {
        // 400 pixels would be 200 degrees without the stop. The slanting drags check that the
        // limit also holds when both axes turn at once.
        const Orvex3D::Vector r = Instant3dDegrees(CInstant3dMt::RotateByDrag(Instant3dUnturned(), dx, dy, 0));
        EXPECT_LE(std::abs(r.x), 85 + 1e-9) << dx << "," << dy;
        EXPECT_LE(std::abs(r.y), 85 + 1e-9) << dx << "," << dy;
    }
}

TEST(Instant3dTool, LightSquaresStandOnTheHalfSphere)
{
    // The circle in this square has its centre at (100, 100) and radius 100. A pointer at the
    // centre is a light straight in front, elevation 90; at the rim the elevation is 0.
    const CRect square(0, 0, 200, 200);
    O3dApplet::Light light;
    CInstant3dMt::PlaceLight(square, CPoint(100, 100), light);
    EXPECT_EQ(light.elevation, 90);
    // 300 to the right of the centre, three times the radius: the elevation stops at 0 and only
    // the direction counts.
    CInstant3dMt::PlaceLight(square, CPoint(400, 100), light);
    EXPECT_EQ(light.elevation, 0);
    EXPECT_EQ(light.angle, 90) << "outside the circle: the pointer's direction, on the rim";
    CInstant3dMt::PlaceLight(square, CPoint(100, 30), light);
    // Straight above the centre is angle 0 and straight right, above, was 90, so light angles run
    // clockwise from the top.
    EXPECT_EQ(light.angle, 0);
    // A light placed there sits where the pointer was.
    light.angle = 225;
    light.elevation = 30;
    // LightPosition is the inverse of PlaceLight. The point has whole coordinates, so the way
    // there and back loses a fraction, which the tolerance of one degree allows for.
    const CPoint at = CInstant3dMt::LightPosition(square, light);
    O3dApplet::Light back;
    CInstant3dMt::PlaceLight(square, at, back);
    EXPECT_NEAR(back.angle, 225, 1);
    EXPECT_NEAR(back.elevation, 30, 1);
}

TEST(Instant3dTool, CommandIsOfferedForClosedShapesOnly)
{
    Instant3dView t;
    O2DPolyCurve open;
    // Two points joined by one line enclose no area, which makes this the shape the command must
    // refuse.
    O2DCurve line;
    line.AddLine(CPoint(0, 0));
    line.AddLine(CPoint(50000, 50000));
    open.Add(line);
    const CPtr<CBaseDo> curve(MakePtr<CPolyCurveDo>(open));
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(curve);
    const CPtr<CBaseDo> other = t.AddSquare(QStringLiteral("other"), 300000, 72000);
    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selection;
        bool offered;
    };
    // The answer follows the current selection, so each case selects first and then asks. No
    // command runs, and the cases leave nothing behind but their selection.
    for (const Case& c : {Case{"nothing", {}, false}, Case{"a square", {t.square}, true},
                          Case{"an open curve", {curve}, false}, Case{"two squares", {t.square, other}, true}}) {
        t.Select(c.selection);
        EXPECT_EQ(t.Tools()->CanApplyInstant3d(), c.offered) << c.name;
    }
}

TEST(Instant3dTool, MakingSolidsAndTurningThemAreOneStepEach)
{
    Instant3dView t;
    const int steps = t.UndoSteps();
    // One command does two things, making the square solid and picking the tool, yet it adds a
    // single undo step.
    t.Run(CInstant3dMt::kCommand);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D"));
    ASSERT_TRUE(t.square->Has3dEffects());
    ASSERT_NE(t.Tool(), nullptr) << "the tool is current";
    // A new solid may already be turned, so the drag below is judged by the difference from these
    // angles.
    const Orvex3D::Vector made = Instant3dDegrees(t.Effect().GetParameterSet());

    // A drag 100 pixels to the right turns the solid 50 degrees further about Y.
    const CPoint middle = t.At(144000, 144000);
    // The drag starts at the middle of the square: 72000 plus half of 144000.
    t.Drag(middle, ToolView::Offset(middle, 100, 0));
    ASSERT_EQ(t.UndoSteps(), steps + 2);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Rotation"));
    const Orvex3D::Vector turned = Instant3dDegrees(t.Effect().GetParameterSet());
    // A loose bound on purpose: the stop at 85 degrees can cut the turn short, and the direction
    // is not checked here. DragMaths covers the exact angles.
    EXPECT_GT(std::abs(turned.y - made.y), 20);

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_NEAR(Instant3dDegrees(t.Effect().GetParameterSet()).y, made.y, 1e-6);
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_NEAR(Instant3dDegrees(t.Effect().GetParameterSet()).y, turned.y, 1e-6);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The first Undo takes back the turn, this second one the making of the solid. The square ends
    // flat, and one Redo is then enough to make it solid again.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_FALSE(t.square->Has3dEffects()) << "undone, the square is flat again";
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_TRUE(t.square->Has3dEffects());
}

TEST(Instant3dTool, HandsOverWhenTheSelectionHasNoSolid)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    ASSERT_NE(t.Tool(), nullptr);
    // Emptied so that the last command found below can only come from this test's change of
    // selection or update.
    t.commands->commands.clear();
    const CPtr<CBaseDo> flat = t.AddSquare(QStringLiteral("flat"), 300000, 72000);
    // One solid and one flat object: a single object without a solid is enough for the tool to
    // give up.
    t.Select({t.square, flat});
    t.Tool()->OnUpdate(nullptr, 2, nullptr);
    // Asserted first, because back() on an empty list is undefined.
    ASSERT_FALSE(t.commands->commands.empty());
    EXPECT_EQ(t.commands->commands.back(), 32786) << "the select tool is asked for";
}

TEST(Instant3dTool, APressOffEveryLightLeavesNoLightChosen)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    const CRect square = tool->GetLightSquare();
    const CPoint light = CInstant3dMt::LightPosition(square, t.Effect().GetParameterSet().lights[0]);
    int feedback = 0;
    // Hovering over a light is enough to choose it; no press is needed. This gives the press below
    // a chosen light to let go of.
    tool->HitTest(0, light, feedback);
    EXPECT_EQ(tool->GetSelectedLight(), 0);
    const int steps = t.UndoSteps();
    // The pointer left the square before the press: the light controls have no light to edit.
    tool->OnButtonDown(0, CPoint(square.left - 500, square.top - 500));
    EXPECT_EQ(tool->GetSelectedLight(), -1);
    EXPECT_EQ(t.UndoSteps(), steps);
}

TEST(Instant3dTool, RemoveAndResetAreOneStepEach)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    ASSERT_NE(t.Tool(), nullptr);
    const CPoint middle = t.At(144000, 144000);
    // Turns the solid away from its defaults, so that the reset has something to change.
    t.Drag(middle, ToolView::Offset(middle, 60, 30));
    // The defaults as the settings' largest extrusion and bevel hold them.
    O3dApplet::Parameters defaults;
    defaults.Sanitize();
    // Without this difference the comparison after the reset would hold even if the reset did
    // nothing.
    ASSERT_FALSE(t.Effect().GetParameterSet() == defaults);
    const int steps = t.UndoSteps();

    t.Tool()->OnResetDefaults();
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_TRUE(t.Effect().GetParameterSet() == defaults);
    // Reset changes the settings but keeps the object solid; only the removal below flattens it.
    EXPECT_TRUE(t.square->Has3dEffects());

    t.Tool()->OnRemoveInstant3d();
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    // Removing carries the same undo name as making the solid, so the two cannot be told apart by
    // their text.
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D"));
    EXPECT_FALSE(t.square->Has3dEffects());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.square->Has3dEffects());
}

TEST(Instant3dTool, EachBarFieldChangesOneValueAsOneStep)
{
    using P = O3dApplet::Parameters;
    // `expect` makes the field's one change on a copy of the settings, which is then compared as a
    // whole with what the tool stored.
    struct Case {
        UINT id;
        double value;
        const char* undo;
        void (*expect)(P&);
    };
    // The two outer fields differ: kOuterArea sets the bevel's outer value alone, kOuter sets the
    // bevel's and the lathe's together. The light fields write to light 0, which is the chosen
    // light while no test has picked another.
    const Case cases[] = {
        {CInstant3dMt::kDepth, 2000, "Instant 3D - Depth", [](P& p) { p.bevelDepth = 2000; }},
        {CInstant3dMt::kInner, 1000, "Instant 3D - Inner", [](P& p) { p.bevelInner = 1000; }},
        {CInstant3dMt::kOuterArea, 800, "Instant 3D - Outer", [](P& p) { p.bevelOuter = 800; }},
        {CInstant3dMt::kOuter, 1200, "Instant 3D - Outer", [](P& p) { p.latheOuter = p.bevelOuter = 1200; }},
        {CInstant3dMt::kExtrude, 6000, "Instant 3D - Extrusion", [](P& p) { p.extrusion = 6000; }},
        {CInstant3dMt::kLightAngle, 135, "Instant 3D - Light Movement", [](P& p) { p.lights[0].angle = 135; }},
        {CInstant3dMt::kLightElevation, 70, "Instant 3D - Light Movement", [](P& p) { p.lights[0].elevation = 70; }},
        {CInstant3dMt::kLens, 30, "Instant 3D - Lens", [](P& p) { p.lens = 30; }},
        {2471, 55, "Instant 3D - Material Base", [](P& p) { p.base = 55; }},
        {2472, 40, "Instant 3D - Material Highlight", [](P& p) { p.highlight = 40; }},
        {2473, 10, "Instant 3D - Material Shininess", [](P& p) { p.shininess = 10; }},
        {2474, 35, "Instant 3D - Material Ambient", [](P& p) { p.ambient = 35; }},
    };
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // The light fields act on the chosen light, so the table relies on that light being on.
    ASSERT_TRUE(t.Effect().GetParameterSet().lights[0].active) << "the fixture's first light is on";
    for (const Case& c : cases) {
        // Copies, because the effect changes under the test; a reference could follow the change
        // and make the comparisons meaningless.
        const P before = t.Effect().GetParameterSet();
        P expected = before;
        c.expect(expected);
        const int steps = t.UndoSteps();
        // Asserted, since a refused value would leave the Undo at the end of the round to take
        // back an earlier step.
        ASSERT_TRUE(tool->SetFieldValue(c.id, c.value)) << c.id;
        EXPECT_EQ(t.UndoSteps(), steps + 1) << c.id;
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undo)) << c.id;
        // Comparing the whole set also catches a field that changes some other value along the
        // way.
        EXPECT_TRUE(t.Effect().GetParameterSet() == expected) << c.id << ": only that value changed";
        EXPECT_DOUBLE_EQ(tool->FieldValue(c.id), c.value) << c.id;
        // Undoing in each round lets every case start from the same settings, so the order of the
        // table does not matter.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_TRUE(t.Effect().GetParameterSet() == before) << c.id << ": undo restores";
    }
}

TEST(Instant3dTool, BarFieldsRoundHalfAwayFromZeroAndHoldTheirRange)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // 2.5 is stored as 3 and 2.4 as 2. The lens stays within 10 to 90, so 200 becomes 90 and 1
    // becomes 10. An elevation of 90.5 ends at 90, though rounding alone would give 91.
    const struct {
        UINT id;
        double value, stored;
    } cases[] = {
        {CInstant3dMt::kDepth, 2.5, 3}, {CInstant3dMt::kDepth, 2.4, 2}, {CInstant3dMt::kLens, 200, 90},
        {CInstant3dMt::kLens, 1, 10},   {2471, -5, 0},                  {CInstant3dMt::kLightElevation, 90.5, 90},
    };
    for (const auto& c : cases) {
        // Out-of-range values are not refused: they are brought into range and stored, which is
        // what the value read back shows.
        tool->SetFieldValue(c.id, c.value);
        EXPECT_DOUBLE_EQ(tool->FieldValue(c.id), c.stored) << c.id << " given " << c.value;
    }
    const int steps = t.UndoSteps();
    // NaN compares false with everything, so a range check built on comparisons may let it
    // through; it has to be refused before it is stored.
    EXPECT_FALSE(tool->SetFieldValue(CInstant3dMt::kLens, std::nan(""))) << "no number, no step";
    // kTile is a switch, reached through ToggleFlag, so setting it as a number must fail without
    // adding a step.
    EXPECT_FALSE(tool->SetFieldValue(CInstant3dMt::kTile, 1)) << "not a number field";
    EXPECT_EQ(t.UndoSteps(), steps);
}

TEST(Instant3dTool, RotationFieldKeepsTheOtherAngles)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // X and Y as the solid has them now. Setting one angle rebuilds the whole rotation, so the
    // other two have to be read out of the old one and put back.
    const double x = tool->FieldValue(2468), y = tool->FieldValue(2469);
    ASSERT_TRUE(tool->SetFieldValue(CInstant3dMt::kRotationZ, 350));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Rotation"));
    EXPECT_NEAR(tool->FieldValue(2468), x, 1e-6);
    EXPECT_NEAR(tool->FieldValue(2469), y, 1e-6);
    // 350 is read back as 350 and not as -10, so the field shows what was typed.
    EXPECT_NEAR(tool->FieldValue(CInstant3dMt::kRotationZ), 350, 1e-6);
}

TEST(Instant3dTool, TextureListsAndSwitches)
{
    using P = O3dApplet::Parameters;
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // Set first so that wrapping has an orientation to replace; from Horizontal the fallback would
    // not show.
    ASSERT_TRUE(tool->SetOrientation(P::Both));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Orientation"));
    // Wrapping has no "Both": the orientation falls back to Horizontal in the same step.
    const int steps = t.UndoSteps();
    ASSERT_TRUE(tool->SetProjection(P::Wrap));
    // Two values change, projection and orientation, but one Undo has to take back both.
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Projection"));
    EXPECT_EQ(t.Effect().GetParameterSet().projection, P::Wrap);
    EXPECT_EQ(t.Effect().GetParameterSet().orientation, P::Horizontal);
    // While the texture is wrapped the refusal is outright: no fallback is made and no step is
    // added.
    EXPECT_FALSE(tool->SetOrientation(P::Both));
    EXPECT_EQ(t.UndoSteps(), steps + 1);

    const struct {
        UINT id;
        const char* undo;
        // A pointer to a bool member, so one loop can read whichever flag a case names. The Tile
        // switch is kept as `noTile`, the reverse sense, which is why the loop only checks that
        // the flag flipped.
        bool P::*flag;
    } toggles[] = {{CInstant3dMt::kTile, "Instant 3D - Tile", &P::noTile},
                   {CInstant3dMt::kAxial, "Instant 3D - Axial", &P::axial},
                   {CInstant3dMt::kRadial, "Instant 3D - Radial", &P::radial}};
    for (const auto& c : toggles) {
        const bool was = t.Effect().GetParameterSet().*c.flag;
        ASSERT_TRUE(tool->ToggleFlag(c.id)) << c.id;
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undo));
        EXPECT_NE(t.Effect().GetParameterSet().*c.flag, was) << c.id;
        // Takes the switch back, so the next case starts from the same settings and its undo text
        // is read from its own step.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Effect().GetParameterSet().*c.flag, was) << c.id;
    }
}

TEST(Instant3dTool, LightSwitchesActOnTheChosenLight)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // Light 3 is picked because it is off on a new solid, which the next line makes sure of.
    tool->SetSelectedLight(3);
    ASSERT_FALSE(t.Effect().GetParameterSet().lights[3].active);
    const int steps = t.UndoSteps();
    EXPECT_FALSE(tool->ToggleFlag(CInstant3dMt::kLightInvert)) << "an unlit light cannot be inverted";
    EXPECT_EQ(t.UndoSteps(), steps);
    // Only this switch works on a light that is off. Once it is on, the inversion refused a moment
    // ago is accepted.
    ASSERT_TRUE(tool->ToggleFlag(CInstant3dMt::kLightActive));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Light Active"));
    EXPECT_TRUE(t.Effect().GetParameterSet().lights[3].active);
    ASSERT_TRUE(tool->ToggleFlag(CInstant3dMt::kLightInvert));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Light Invert"));
    EXPECT_TRUE(t.Effect().GetParameterSet().lights[3].inverted);
    EXPECT_FALSE(t.Effect().GetParameterSet().lights[0].inverted) << "the other lights are left alone";
}

TEST(Instant3dTool, TheLightColourColoursOnlyALitChosenLight)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    tool->SetSelectedLight(3);
    // Counted once for the whole test: refused calls must leave the count alone, and the accepted
    // ones add up to two.
    const int steps = t.UndoSteps();
    EXPECT_FALSE(tool->SetLightColour(RGB(255, 0, 0))) << "an unlit light takes no colour";
    EXPECT_EQ(t.UndoSteps(), steps);
    ASSERT_TRUE(tool->ToggleFlag(CInstant3dMt::kLightActive));
    ASSERT_TRUE(tool->SetLightColour(RGB(255, 0, 0)));
    // One step for switching the light on and one for its colour.
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Light Colour"));
    EXPECT_EQ(COLORREF(t.Effect().GetParameterSet().lights[3].colour), RGB(255, 0, 0));
    EXPECT_FALSE(tool->SetLightColour(RGB(255, 0, 0))) << "the same colour again is no step";
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    // With -1 chosen there is no light to colour, so the call must be refused rather than use -1
    // as an index.
    tool->SetSelectedLight(-1);
    EXPECT_FALSE(tool->SetLightColour(RGB(0, 0, 255))) << "no light chosen";
    // The refused calls added nothing, so this takes back the red. The light stays on, and its
    // colour is again that of a newly made light.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Effect().GetParameterSet().lights[3].colour, O3dApplet::Light().colour);
}

TEST(Instant3dTool, ABevelProfileEqualToAPresetIsStoredAsThatPreset)
{
    using P = O3dApplet::Parameters;
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // Only the points are passed, with no preset number. The tool has to recognise them as preset
    // 3 and store the type instead of a custom curve.
    ASSERT_TRUE(tool->SetBevelProfile(P::PresetProfile(3)));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Bevel"));
    EXPECT_EQ(t.Effect().GetParameterSet().bevelType, 3);
    // Three points from (0, 0) to (1, 1) that match no preset, so the same call now has to store a
    // custom bevel.
    const O3dApplet::Profile own = {{0, 0}, {0.3, 0.9}, {1, 1}};
    ASSERT_TRUE(tool->SetBevelProfile(own));
    EXPECT_EQ(t.Effect().GetParameterSet().bevelType, P::kCustomBevel);
    // Read through BevelProfile(), which gives the points of the bevel in use.
    EXPECT_TRUE(t.Effect().GetParameterSet().BevelProfile() == own);

    // The lathe has no type beside it: the points go straight into latheCurve.
    ASSERT_TRUE(tool->SetLatheProfile(own));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Lathe"));
    EXPECT_TRUE(t.Effect().GetParameterSet().latheCurve == own);
}

TEST(Instant3dTool, GizmoMaths)
{
    constexpr double d = kInstant3dTestDegree;
    // All angles in the table are in degrees; the gizmo's are multiplied by `d` when passed, as
    // RotateByGizmo takes radians.
    struct Case {
        Orvex3D::Vector start;   // degrees
        double ax, ay, az;       // degrees
        UINT flags;
        Orvex3D::Vector expected;
    };
    // The gizmo keeps the sign, unlike the plain drag: 45 about Y gives 45. With Ctrl each angle
    // is added and then limited, so 80 plus 10 about X stops at 85 and not at 90, while 30 plus 15
    // about Z gives 45.
    const Case cases[] = {
        {{0, 0, 0}, 30, 0, 0, 0, {30, 0, 0}},
        {{0, 0, 0}, 0, 45, 0, 0, {0, 45, 0}},
        {{0, 0, 0}, 0, 0, 90, 0, {0, 0, 90}},
        {{0, 0, 0}, 90, 0, 0, 0, {85, 0, 0}},            // a half-square drag stops at the tilt limit
        {{0, 0, 0}, 0, -120, 0, 0, {0, -85, 0}},
        {{10, 20, 30}, 0, 0, 15, MK_CONTROL, {10, 20, 45}},  // Ctrl adds to the angles as they stand
        {{80, 0, 0}, 10, 0, 0, MK_CONTROL, {85, 0, 0}},
        {{0, -80, 0}, 0, -10, 0, MK_CONTROL, {0, -85, 0}},
    };
    for (const Case& c : cases) {
        O3dApplet::Parameters start;
        // The second argument says that the angles are in degrees.
        start.SetRotation(c.start, true);
        const Orvex3D::Vector r = Instant3dDegrees(CInstant3dMt::RotateByGizmo(start, c.ax * d, c.ay * d, c.az * d, c.flags));
        EXPECT_NEAR(r.x, c.expected.x, 1e-6) << c.ax << "," << c.ay << "," << c.az;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6) << c.ax << "," << c.ay << "," << c.az;
        EXPECT_NEAR(std::remainder(r.z - c.expected.z, 360.0), 0, 1e-6) << c.ax << "," << c.ay << "," << c.az;
    }
    // Without Ctrl the turn comes before the solid's own: a ring drag of a tilted solid turns the whole picture
    // about the page's normal, whatever the tilt.
    O3dApplet::Parameters start;
    // Tilted about two axes, because from an unturned start both orders of turning would give the
    // same result.
    start.SetRotation({10, 20, 0}, true);
    const O3dApplet::Parameters turned = CInstant3dMt::RotateByGizmo(start, 0, 0, 30 * d, 0);
    // The result worked out by hand: the gizmo's turn of 30 degrees about Z combined with the
    // solid's own rotation, in that order. Swapped, it would turn about the tilted solid's axis
    // instead.
    Orvex3D::Matrix expected;
    expected.RotateZ(30 * d);
    expected.PostMult(start.rotation);
    // A rotation is fully settled by where it sends the three axes. Comparing those avoids
    // comparing angles, where different sets can mean the same rotation.
    for (const Orvex3D::Vector& v : {Orvex3D::Vector{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
        const Orvex3D::Vector a = turned.rotation.Apply(v), b = expected.Apply(v);
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.y, b.y, 1e-6);
        EXPECT_NEAR(a.z, b.z, 1e-6);
    }
}

// The square of the 144000 wide square at (72000, 72000) is the square itself: its handles sit at the middles
// of its edges and its ring is the circle inscribed in it.
TEST(Instant3dTool, AGizmoDragTurnsAboutOneAxisAsOneStep)
{
    Instant3dView t;
    t.Run(CInstant3dMt::kCommand);
    CInstant3dMt* tool = t.Tool();
    ASSERT_NE(tool, nullptr);
    // Clears the turn a new solid may have, so the angles after the drag are those of the drag
    // alone.
    ASSERT_TRUE(tool->ApplyParameters(CInstant3dMt::kRotationKind, Instant3dUnturned()));
    // The middle of the right edge: x is 72000 + 144000 and y is 72000 + 72000.
    const CPoint right = t.At(216000, 144000);
    int feedback = 0;
    // Moving without a button is enough for the tool to find the handle, which is checked before
    // anything is dragged.
    t.Move(right);
    EXPECT_EQ(tool->GetHitMode(), CInstant3dMt::kHitGizmo);
    EXPECT_EQ(tool->GetGizmo().GetDragMode(), CMtRotation::kHorizontalHandles);
    QString status;
    SelectionFeedback frame;
    ASSERT_TRUE(tool->GetStatusText(status, frame));
    // Only the beginning of the text is checked, so what follows the colon is left open.
    EXPECT_TRUE(status.startsWith(QStringLiteral("Instant 3D - Rotate:"))) << status.toStdString();

    // A quarter of the square to the right turns a quarter of half a revolution about the vertical only.
    int steps = t.UndoSteps();
    // 36000 is a quarter of the side of 144000, and the full side stands for 180 degrees, so 45 is
    // expected about Y. X and Z must stay at 0.
    t.Drag(right, t.At(216000 + 36000, 144000));
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Instant 3D - Rotation"));
    Orvex3D::Vector r = Instant3dDegrees(t.Effect().GetParameterSet());
    // Mouse positions are whole pixels, so the angles can be off by a fraction of a degree.
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.y, 45, 0.5);
    EXPECT_NEAR(std::remainder(r.z, 360.0), 0, 0.5);

    // Along the ring from 3-4-5 point to 3-4-5 point: a quarter turn about the page's normal.
    ASSERT_TRUE(tool->ApplyParameters(CInstant3dMt::kRotationKind, Instant3dUnturned()));
    // Both points lie on the ring of radius 72000, since 43200 and 57600 are 3 and 4 times 14400
    // and the radius is 5 times that. The offsets (43200, 57600) and (57600, -43200) are at right
    // angles, so the drag covers exactly 90 degrees.
    const CPoint from = t.At(144000 + 43200, 144000 + 57600), to = t.At(144000 + 57600, 144000 - 43200);
    tool->HitTest(0, CPoint(), feedback);
    t.Move(from);
    ASSERT_EQ(tool->GetHitMode(), CInstant3dMt::kHitGizmo);
    EXPECT_EQ(tool->GetGizmo().GetDragMode(), CMtRotation::kRing);
    // Counted again after ApplyParameters, so that only the ring drag is measured.
    steps = t.UndoSteps();
    t.Drag(from, to);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    r = Instant3dDegrees(t.Effect().GetParameterSet());
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.y, 0, 0.5);
    EXPECT_NEAR(std::remainder(r.z - 90, 360.0), 0, 0.5);
    // Undo goes back to the unturned solid set just before this drag, not to the result of the
    // first one.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_NEAR(std::remainder(Instant3dDegrees(t.Effect().GetParameterSet()).z, 360.0), 0, 1e-6);
}

// A text's solid is sized from the text: a 36 pt "3D" is extruded 7.2 pt and bevelled 0.72 pt; a dark text also
// gets its first light from the side.
TEST(Instant3dTool, ATextsSolidIsSizedFromItsLetters)
{
    // `sideLight` says whether the text's colour counts as dark and so gets the light from the
    // side.
    struct Case {
        COLORREF colour;
        bool sideLight;
    };
    // The middle colour is dark without being black, so a test for pure black alone would not
    // pass. The near-white text must keep the standard light.
    for (const Case c : {Case{RGB(0, 0, 0), true}, Case{RGB(30, 40, 50), true}, Case{RGB(250, 250, 250), false}}) {
        Instant3dView t;
        auto text = MakePtr<CArtTextDo>();
        text->SetText(QStringLiteral("3D"));
        Lettrix::CStory& story = text->GetTextAtts()->GetStory();
        const int end = story.GetClientGlyphCount() + 1;
        story.ApplyGlyphDelta(0, end, *Lettrix::Delta(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans")));
        // 36 pt is 36000 here, so a point is 1000 units. The face and size are set on the story
        // before the command runs, because the solid's measures are taken from the text.
        story.ApplyGlyphDelta(0, end, *Lettrix::Delta(Lettrix::GlyphIntSize, 36000));
        text->GetTextAtts()->SetFill(CFillSolid(c.colour, QString()), false);
        text->RecalcBounds();
        t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(text);
        t.Select({text});
        const int steps = t.UndoSteps();
        t.Run(CInstant3dMt::kCommand);
        ASSERT_EQ(t.UndoSteps(), steps + 1);
        ASSERT_TRUE(text->Has3dEffects());
        const O3dApplet::Parameters p = text->Get3dEffects()->GetParameterSet();
        // A fifth of the letter size: 36000 / 5 = 7200. The three bevel values are a fiftieth:
        // 36000 / 50 = 720.
        EXPECT_EQ(p.extrusion, 7200);
        EXPECT_EQ(p.bevelDepth, 720);
        EXPECT_EQ(p.bevelInner, 720);
        EXPECT_EQ(p.bevelOuter, 720);
        const O3dApplet::Light standard = O3dApplet::Parameters().lights[0];
        // Compared with a freshly made parameter set rather than fixed numbers, so the
        // light-coloured case follows the defaults if they change.
        EXPECT_EQ(p.lights[0].elevation, c.sideLight ? 40 : standard.elevation) << c.colour;
        EXPECT_EQ(p.lights[0].angle, c.sideLight ? 110 : standard.angle) << c.colour;
        text->GetRenderBounds();   // works the bounds out, handing the letters to the solid
        CRect solid;
        EXPECT_TRUE(text->Get3dEffects()->GetEffectBounds(solid) && !solid.IsRectEmpty()) << "the letters make a solid";
    }
}

// The attribute commands (fills, fill rule, plasma fills, lines, edges, opacity, blend modes, Instant 3D): what
// each does to a curve, a group of curves and an object that is not filled, what undo and redo give back, their
// undo texts, their notifications, how slider streams fold into one step, and the walking order of the old
// values.
#include "CommandTestSupport.h"

#include "animation/StateDo.h"
#include "colour/BlendModeName.h"
#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdFillMode.h"
#include "commands/CmdInstant3d.h"
#include "commands/CmdSetEdgeStyle.h"
#include "commands/CmdSetLineStyle.h"
#include "commands/FractalFillCommand.h"
#include "document/VantilCmdStack.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/FilledDo.h"
#include "platform/common/OCCmdStack.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"

#include <functional>
#include <optional>

using namespace CommandTest;

namespace {

constexpr COLORREF kAttrRed = RGB(255, 0, 0);

// A painted square: a plasma brush (seed 5), a solid green pen of alpha 200 and a solid line of the width.
CPtr<CBaseDo> PaintedSquare(int x, double lineWidth = 400.0)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + 500, 500));
    CPtr<CBaseDo> square(MakePtr<CPolyCurveDo>(curves));
    OrvexGDI::CFillFractal plasma;
    plasma.SetSeed(5);
    // The seed of 5 is the value that the plasma tests expect back after undo, so changing it here
    // breaks them.
    square->SetBrushFill(&plasma, false, true);
    const CFillSolid pen(RGB(0, 128, 0), QStringLiteral("Green"), 200);
    square->SetPenFill(&pen);
    OrvexGDI::CLineStyleSolid line(lineWidth);
    square->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    return square;
}

// A cast to a reference throws std::bad_cast when the object is not a filled one, so passing a
// group or a state object here ends the test at once instead of going on with a null pointer.
CFilledDo& Filled(const CPtr<CBaseDo>& object) { return dynamic_cast<CFilledDo&>(*object); }

// One spread whose first layer holds a painted curve, a group of two painted curves and a state object whose
// states are painted curves.
class AttributeFixture : public DocFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below already use the document. Some tests
        // also call this method by hand to rebuild the scene between cases, so it must work on a
        // document whose contents were just deleted.
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        CPtr<CSpread> spread = AddSpread();
        layer = spread->GetLayer(0);
        curve = PaintedSquare(1000);
        layer->AddObject(curve);
        // The widths 400, 500 and 600 differ on purpose in effect: an undo that gave one object
        // the style of another would show up in the document text.
        group = MakeGroup({PaintedSquare(3000, 500.0), PaintedSquare(4000, 600.0)});
        layer->AddObject(CPtr<CBaseDo>(group.get()));
        state = MakePtr<CStateDo>();
        for (int i = 0; i < CStateDo::kStateCount; ++i)
            state->SetState(i, PaintedSquare(6000 + 100 * i));
        layer->AddObject(CPtr<CBaseDo>(state.get()));
    }
    void SelectOnly(const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->Add(object);
    }
    bool Submit(const CPtr<OCCmd>& command) { return doc.DoCommand(command); }
    OCCmdStack& Stack() { return *doc.GetCmdStack(); }
    // Index 0 is the newest step. With nothing to undo the result is an empty string, so a
    // comparison with an expected text fails cleanly rather than reading through a null step.
    QString NewestText() { return Stack().GetUndo(0) ? Stack().GetUndo(0)->GetDescription(255) : QString(); }

    CPtr<CLayer> layer;
    CPtr<CBaseDo> curve;
    CPtr<CGroupDo> group;
    CPtr<CStateDo> state;
};

enum class Picked { Curve, Group, State };

const char* PickedName(Picked picked)
{
    return picked == Picked::Curve ? "curve" : picked == Picked::Group ? "group" : "state object";
}

// The objects whose attribute a probe reads: the curve itself, the group's children, the state's current state.
std::vector<CPtr<CBaseDo>> Leaves(const CPtr<CBaseDo>& object)
{
    // Only one level is opened. A group nested in this one is returned as a child itself, and
    // EveryLeaf then answers false for it because a group is not a CFilledDo.
    if (CPtr<CGroupDo> group = object->AsGroup()) {
        std::vector<CPtr<CBaseDo>> children;
        for (int i = 0; i < group->GetCount(); ++i)
            children.push_back(group->GetChild(i));
        return children;
    }
    if (auto* state = dynamic_cast<CStateDo*>(object.get()))
        return {state->GetState(state->GetCurrentStateIndex())};
    return {object};
}

// True when every leaf shows what the predicate looks for.
bool EveryLeaf(const CPtr<CBaseDo>& object, const std::function<bool(CFilledDo&)>& has)
{
    // An object without leaves, such as an empty group, passes with true, so callers need at least
    // one leaf for the answer to mean something.
    for (const CPtr<CBaseDo>& leaf : Leaves(object)) {
        auto* filled = dynamic_cast<CFilledDo*>(leaf.get());
        // A leaf that is not a filled object counts as not showing the value; it is not skipped.
        if (!filled || !has(*filled))
            return false;
    }
    return true;
}

// Goes by the name of the colour and not by its RGB value, so a command under test has to carry
// the name "Red". A null fill, a fill that is not solid and a fill without a colour all give
// false.
bool IsRed(const CFill* fill)
{
    const OrvexGDI::CColour* colour = fill && fill->IsSolid() ? fill->GetLastColour() : nullptr;
    return colour && colour->GetName() == QStringLiteral("Red");
}

// Null and fills of another kind give nullopt, which compares unequal to every number, so callers
// can write SeedOf(fill) == 99 without a check of their own.
std::optional<int> SeedOf(const CFill* fill)
{
    const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(fill);
    return plasma ? std::optional<int>(plasma->GetSeed()) : std::nullopt;
}

// One command with what it should do to the three kinds of object. The command is built by a
// function because it is needed afresh for each object, and because FractalFillCommand takes the
// selection in its constructor, so that selection must already be in place.
struct AttributeRow {
    const char* name;
    std::function<CPtr<OCCmd>(CSelection&)> make;
    // Whether the selected object shows the command's new value.
    std::function<bool(const CPtr<CBaseDo>&)> shows;
    // Whether the command alters the document when the curve, the group or the state object is
    // selected. False still means that the command is accepted and leaves a step, but that the
    // document text stays the same.
    bool curveChanges, groupChanges, stateChanges;
    const char* undoText;
    // Set where the command reports one failed check on a state object; in the table below that is
    // opacity alone.
    bool stateIsAFailedCheck = false;
};

// The rows fall into three patterns. Fill, fill rule and plasma seed change the curve only; line
// weight and edge reach the children of a group and the state object's current state as well;
// opacity, blend mode and Instant 3D change the curve and the group but not the state object.
const AttributeRow kAttributeRows[] = {
    {"fill",
     [](CSelection&) {
         const CFillSolid red(kAttrRed, QStringLiteral("Red"));
         // Brush and pen are set together, so the check below asks for red in both. The name in
         // the undo text comes from the fill's colour name.
         return CPtr<OCCmd>(MakePtr<CCmdChangeFill>(CCmdChangeFill::kBrushPart | CCmdChangeFill::kPenPart, &red, false));
     },
     [](const CPtr<CBaseDo>& o) {
         return EveryLeaf(o, [](CFilledDo& f) { return IsRed(f.GetBrushFill(false, true)) && IsRed(f.GetPenFill()); });
     },
     true, false, false, "Fill (Red)"},
    {"fill rule",
     [](CSelection&) { return CPtr<OCCmd>(MakePtr<CCmdFillMode>(CCmdFillMode::kFillModeWinding)); },
     [](const CPtr<CBaseDo>& o) { return EveryLeaf(o, [](CFilledDo& f) { return f.GetWinding(); }); },
     true, false, false, "Polygon Fill Mode"},
    {"plasma seed",
     [](CSelection& selection) {
         CPtr<FractalFillCommand> plasma = MakePtr<FractalFillCommand>(selection, FillCommand::BrushFill);
         // Must differ from the 5 that PaintedSquare sets, or the check would be true before the
         // command ran.
         plasma->SetSeed(99);
         return CPtr<OCCmd>(plasma.get());
     },
     [](const CPtr<CBaseDo>& o) {
         return EveryLeaf(o, [](CFilledDo& f) { return SeedOf(f.GetBrushFill(false, true)) == 99; });
     },
     true, false, false, "Plasma Fill"},
    {"line weight",
     [](CSelection&) {
         return CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(5000.0),
                                                      static_cast<unsigned>(OrvexGDI::CLineStyle::MaskWidth)));
     },
     [](const CPtr<CBaseDo>& o) { return EveryLeaf(o, [](CFilledDo& f) { return f.GetLineStyle()->GetWidth() == 5000.0; }); },
     true, true, true, "Line Weight"},
    {"edge",
     [](CSelection&) {
         return CPtr<OCCmd>(MakePtr<CCmdSetEdgeStyle>(OrvexGDI::CLineStyleSolid(1500.0), 0,
                                                      static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll)));
     },
     [](const CPtr<CBaseDo>& o) {
         return EveryLeaf(o, [](CFilledDo& f) { return f.GetEdge() && f.GetEdge()->GetWidth() == 1500.0; });
     },
     true, true, true, "Line Style"},
    {"opacity",
     [](CSelection&) { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(128, CCmdAlpha::kBrushPart | CCmdAlpha::kPenPart, false)); },
     [](const CPtr<CBaseDo>& o) {
         // A group has an opacity of its own, so the check reads the group and not its children.
         // Looking at the leaves instead would ask about a different value.
         if (CPtr<CGroupDo> group = o->AsGroup())
             return group->GetOpacity() == 128;
         auto* filled = dynamic_cast<CFilledDo*>(o.get());
         // The fills are read without a null check, which holds because PaintedSquare gives its
         // object both a brush and a pen. A state object fails the cast and gives false, as the
         // row expects.
         return filled && filled->GetBrushFill(false, true)->GetAlpha() == 128 && filled->GetPenFill()->GetAlpha() == 128;
     },
     true, true, false, "Transparency (50%)", true},
    {"blend mode",
     [](CSelection&) { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(2, CCmdBlendMode::kBrushPart, false)); },
     [](const CPtr<CBaseDo>& o) {
         // As with opacity, the mode is held by the group itself; the leaf check below serves the
         // curve and the state object.
         if (CPtr<CGroupDo> group = o->AsGroup())
             return group->GetBlendMode() == 2;
         return EveryLeaf(o, [](CFilledDo& f) { return f.GetBrushFill(false, true)->GetBlendMode() == 2; });
     },
     true, true, false, "Blend Mode (Multiply)"},
    {"Instant 3D on",
     [](CSelection&) { return CPtr<OCCmd>(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, CPropertySubtree(), false)); },
     [](const CPtr<CBaseDo>& o) { return o->Has3dEffects(); },
     true, true, false, "Instant 3D"},
};

} // namespace

// Runs 8 commands on 3 kinds of object, 24 combinations, through the same round: submit, compare,
// undo, compare, redo, compare. Comparing the whole document text catches side effects that the
// row's own check does not look at.
TEST_F(AttributeFixture, EachCommandOnACurveAGroupAndAnUnfilledObject)
{
    for (const AttributeRow& row : kAttributeRows) {
        for (Picked picked : {Picked::Curve, Picked::Group, Picked::State}) {
            SCOPED_TRACE(std::string(row.name) + " on a " + PickedName(picked));
            // Rebuilds the scene for every combination, so that values and undo steps of the last
            // one cannot leak in. The order matters: SetUp adds a new spread, so the old contents
            // have to be gone first.
            TearDown();
            doc.DeleteContents();
            SetUp();
            const CPtr<CBaseDo> object = picked == Picked::Curve ? curve
                                       : picked == Picked::Group ? CPtr<CBaseDo>(group.get())
                                                                 : CPtr<CBaseDo>(state.get());
            SelectOnly({object});
            // Taken after the selection is made, so the later comparisons measure the command
            // alone.
            const QString before = DocumentText(doc);
            VerifyRecorder verify;
            // Submit has to succeed even where nothing will change, since the step and its text
            // are checked for those combinations too.
            ASSERT_TRUE(Submit(row.make(*doc.GetSelection())));
            const bool changes = picked == Picked::Curve ? row.curveChanges
                               : picked == Picked::Group ? row.groupChanges
                                                         : row.stateChanges;
            EXPECT_EQ(row.shows(object), changes);
            // The comparison and the && bind tighter than the ?:, so one failed check is expected
            // only for a state object in a row that says so, and none otherwise.
            EXPECT_EQ(verify.Count(), picked == Picked::State && row.stateIsAFailedCheck ? 1 : 0);
            EXPECT_EQ(NewestText(), QString::fromLatin1(row.undoText));
            const QString after = DocumentText(doc);
            EXPECT_EQ(after != before, changes);

            ASSERT_TRUE(Stack().Undo());
            EXPECT_EQ(DocumentText(doc), before);
            // Holds for combinations that changed nothing as well, since the new value never
            // appeared there.
            EXPECT_FALSE(row.shows(object));
            ASSERT_TRUE(Stack().Redo());
            EXPECT_EQ(DocumentText(doc), after);
            EXPECT_EQ(row.shows(object), changes);
        }
    }
}

TEST(AttributeCommandTexts, OpacityPercentBlendNamesAndFillNames)
{
    struct AlphaCase { int alpha; const char* text; };
    // The percentage is rounded to the nearest whole number of alpha * 100 / 255: 128 gives 50.2
    // and so 50%, 1 gives 0.39 and so 0%, 2 gives 0.78 and so 1%, and 254 gives 99.6 and so 100%.
    const AlphaCase kAlphaCases[] = {{0, "Transparency (0%)"}, {128, "Transparency (50%)"}, {255, "Transparency (100%)"},
                                     {1, "Transparency (0%)"}, {2, "Transparency (1%)"}, {254, "Transparency (100%)"}};
    for (const AlphaCase& c : kAlphaCases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(CCmdAlpha(c.alpha, CCmdAlpha::kBrushPart, false).GetDescription(255), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(CCmdBlendMode(0, CCmdBlendMode::kBrushPart, false).GetDescription(255), QStringLiteral("Blend Mode (Normal)"));
    EXPECT_EQ(CCmdBlendMode(16, CCmdBlendMode::kBrushPart, false).GetDescription(255), QStringLiteral("Blend Mode (Erase)"));

    // A gradient and a null fill both leave out the bracketed colour name that a named solid fill
    // gets.
    OrvexGDI::CFillLinear gradient;
    EXPECT_EQ(CCmdChangeFill(CCmdChangeFill::kBrushPart, &gradient, false).GetDescription(255), QStringLiteral("Fill"));
    EXPECT_EQ(CCmdChangeFill(CCmdChangeFill::kBrushPart, nullptr, false).GetDescription(255), QStringLiteral("Fill"));

    // Kinds 12 and 28 add the name of the property they change; 29 has no name here and falls back
    // to the plain text.
    EXPECT_EQ(CCmdInstant3d(12, CPropertySubtree(), true).GetDescription(255), QStringLiteral("Instant 3D - Light Colour"));
    EXPECT_EQ(CCmdInstant3d(28, CPropertySubtree(), true).GetDescription(255), QStringLiteral("Instant 3D - Radial"));
    EXPECT_EQ(CCmdInstant3d(29, CPropertySubtree(), true).GetDescription(255), QStringLiteral("Instant 3D"));
    // The text follows from the mask: the same solid style that reads "Line Weight" with MaskWidth
    // reads differently when only the scaling flag is passed.
    EXPECT_EQ(CCmdSetLineStyle(OrvexGDI::CLineStyleSolid(1.0), OrvexGDI::CLineStyle::MaskScaleWithObject).GetDescription(255),
              QStringLiteral("Scale lines with item"));
}

// Values from panes and scripts outside their ranges: a failed check, the command refused, no step and no change.
TEST_F(AttributeFixture, OutOfRangeValuesAreRefusedWithoutAStep)
{
    SelectOnly({curve, CPtr<CBaseDo>(group.get())});
    const QString before = DocumentText(doc);
    // Each value lies one step outside its range: opacity takes 0 to 255, blend modes 0 to 16, and
    // Instant 3D kinds do not go below 0. The commands are built by functions so that construction
    // happens inside the loop, under the recorder.
    const std::function<CPtr<OCCmd>()> kBadCommands[] = {
        [] { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(256, CCmdAlpha::kBrushPart, false)); },
        [] { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(-1, CCmdAlpha::kPenPart, false)); },
        [] { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(17, CCmdBlendMode::kBrushPart, false)); },
        [] { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(-1, CCmdBlendMode::kBrushPart, false)); },
        [] { return CPtr<OCCmd>(MakePtr<CCmdInstant3d>(-1, CPropertySubtree(), false)); },
    };
    for (const auto& make : kBadCommands) {
        // Must exist before the command is made, because the failed check is raised by the
        // constructor: the count is already 1 before the command is offered to the document.
        VerifyRecorder verify;
        const CPtr<OCCmd> command = make();
        EXPECT_EQ(verify.Count(), 1);
        EXPECT_FALSE(command->CanBaseDo(doc.GetSelection()));
        EXPECT_FALSE(Submit(command));
        EXPECT_EQ(Stack().UndoSize(), 0);
    }
    EXPECT_EQ(DocumentText(doc), before);
    EXPECT_TRUE(GetBlendModeName(17).isEmpty());
    EXPECT_TRUE(GetBlendModeName(-1).isEmpty());
}

// Fill kinds outside 0..3 read no fill and set nothing.
TEST_F(AttributeFixture, FillKindsOutsideTheFourReadAndSetNothing)
{
    SelectOnly({curve});
    const CFillSolid red(kAttrRed, QStringLiteral("Red"));
    // The two nearest kinds on either side of the valid range, to catch a bound that is off by
    // one.
    for (int kind : {-1, 4}) {
        CPtr<FractalFillCommand> command = MakePtr<FractalFillCommand>(*doc.GetSelection(), kind);
        EXPECT_EQ(command->GetFill(*curve), nullptr);
        // Red appears nowhere on the curve beforehand, so the checks after the loop would notice
        // if either kind had reached the brush or the pen.
        command->SetFill(*curve, &red);
        std::unique_ptr<CFill> current;
        EXPECT_FALSE(command->GetCurrentFill(current));
        EXPECT_FALSE(current);
    }
    EXPECT_FALSE(IsRed(Filled(curve).GetBrushFill(false, true)));
    EXPECT_FALSE(IsRed(Filled(curve).GetPenFill()));
}

TEST_F(AttributeFixture, OpacitySendsItsOwnNotificationsInsideTheFrames)
{
    SelectOnly({curve, CPtr<CBaseDo>(group.get())});
    // Building the scene and selecting have already sent notifications; without this they would be
    // mixed with those of the command.
    listener.heard.clear();
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlpha>(100, CCmdAlpha::kBrushPart, false))));
    // Every notification, the stop-render redraws included (a run of them, as the document adds its own before
    // edits, written once).
    std::string heard;
    std::string last;
    for (const Heard& h : listener.heard) {
        std::string code = std::to_string(h.code);
        // Code 30 is written with its redraw flags, for example 30/18, so that redraws of
        // different kinds stay apart in the sequence.
        if (h.code == 30)
            code += '/' + std::to_string(h.redrawFlags);
        // Folds only neighbouring 30/1 entries: 30/1 30/1 6 becomes "30/1 6", while 6 6 stays as
        // it is. A 30/1 that comes after another code is kept, because last has changed by then.
        if (code == last && code == "30/1")
            continue;
        last = code;
        heard += (heard.empty() ? "" : " ") + code;
    }
    // The frame's 30/1 and 6, the command's 30/1, 6, 7 and 30/18, the frame's 7.
    EXPECT_NE(heard.find("30/1 6 30/1 6 7 30/18 7"), std::string::npos) << heard;
    // Points into listener.heard, so it may not be used after the list is cleared below. The loop
    // has no break and ends on the last matching redraw.
    const Heard* area = nullptr;
    for (const Heard& h : listener.heard) {
        if (h.code == 30 && h.redrawFlags == 18)
            area = &h;
    }
    ASSERT_TRUE(area);

    listener.heard.clear();
    ASSERT_TRUE(Stack().Undo());
    // Searches for a run inside the codes rather than comparing all of them, so notifications
    // before or after it do not fail the test.
    EXPECT_NE(listener.Codes().find("6 6 1 2 7 30/18 7"), std::string::npos) << listener.Codes();
}

// Opacity gives its old values back by object ID: an object that moved to another place still gets its own.
TEST_F(AttributeFixture, OpacityUndoFindsEachObjectByItsId)
{
    // Starting values of 10 and 70 differ from each other and from the new 255, so an undo that
    // swapped the two objects would be seen.
    Filled(curve).SetBrushAlpha(10, false, true);
    group->SetOpacity(70);
    SelectOnly({curve, CPtr<CBaseDo>(group.get())});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlpha>(255, CCmdAlpha::kBrushPart, false))));
    EXPECT_EQ(Filled(curve).GetBrushFill(false, true)->GetAlpha(), 255);
    EXPECT_EQ(group->GetOpacity(), 255);
    // The curve changes place in the stacking order; its ID stays.
    const quint32 id = curve->GetID();
    layer->RemoveObject(curve);
    layer->AddObject(curve);
    // The test rests on this: if adding the curve again gave it a new ID, the undo below would be
    // checking something else, so it stops here.
    ASSERT_EQ(curve->GetID(), id);
    ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(Filled(curve).GetBrushFill(false, true)->GetAlpha(), 10);
    EXPECT_EQ(group->GetOpacity(), 70);
}

// Line styles are recorded whole for every filled object inside groups, nested ones too, and each gets its own
// back, every attribute of it.
TEST_F(AttributeFixture, WeightChangeUndoGivesEachObjectItsOwnWholeStyle)
{
    // Kind, spacing and cap are all unlike a plain solid line. The command sets the width only,
    // but the comparison at the end covers the whole style, so a recording that kept just the
    // width would not be enough if the others were touched.
    OrvexGDI::CLineStyleDashed dashes(700.0);
    dashes.SetSegmentSpacing({300, 100});
    dashes.SetCap(OrvexGDI::CLineStyle::CapRound);
    group->GetChild(0)->SetLineStyle(&dashes, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    const CPtr<CGroupDo> inner = MakeGroup({PaintedSquare(9000, 800.0), PaintedSquare(9500, 900.0)});
    // Inserting at index 1 pushes the former second child to index 2, which is why the list below
    // reads children 0 and 2 and takes the nested pair in between.
    group->InsertChildAt(CPtr<CBaseDo>(inner.get()), 1);

    std::vector<CPtr<CBaseDo>> leaves = {curve, group->GetChild(0), inner->GetChild(0), inner->GetChild(1),
                                         group->GetChild(2)};
    // Clones are needed because the command changes the objects' styles; kept pointers could not
    // serve as a record of the old ones.
    std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> before;
    for (const CPtr<CBaseDo>& leaf : leaves)
        before.push_back(leaf->GetLineStyle()->Clone());

    SelectOnly({CPtr<CBaseDo>(group.get()), curve});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(3000.0),
                                                             static_cast<unsigned>(OrvexGDI::CLineStyle::MaskWidth)))));
    for (const CPtr<CBaseDo>& leaf : leaves)
        EXPECT_EQ(leaf->GetLineStyle()->GetWidth(), 3000.0);
    const auto* recorded = dynamic_cast<const CCmdSetLineStyle*>(Stack().GetUndo(0));
    ASSERT_TRUE(recorded);
    // Five entries: the curve, the two direct children and the two nested ones. The groups
    // themselves are not recorded.
    EXPECT_EQ(recorded->GetRecordedCount(), leaves.size());

    ASSERT_TRUE(Stack().Undo());
    for (size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(*leaves[i]->GetLineStyle() == *before[i]);
    }
}

TEST_F(AttributeFixture, EdgeUndoGivesAnObjectWithoutAnEdgeNoneAgain)
{
    OrvexGDI::CLineStyleSolid own(250.0);
    // Child 1 gets an edge of its own while child 0 has none, so one undo has to bring back both a
    // missing edge and a width of 250.
    Filled(group->GetChild(1)).SetEdge(&own);
    SelectOnly({CPtr<CBaseDo>(group.get())});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdSetEdgeStyle>(OrvexGDI::CLineStyleSolid(1200.0), 0,
                                                             static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll)))));
    ASSERT_TRUE(Stack().Undo());
    // A null edge is expected, not an edge that is merely thin or left at 1200.
    EXPECT_EQ(Filled(group->GetChild(0)).GetEdge(), nullptr);
    ASSERT_TRUE(Filled(group->GetChild(1)).GetEdge());
    EXPECT_EQ(Filled(group->GetChild(1)).GetEdge()->GetWidth(), 250.0);
}

// Undo of the winding rule on two objects of which one already winds gives each its own rule back.
TEST_F(AttributeFixture, FillRuleUndoGivesEachObjectItsOwnRule)
{
    const CPtr<CBaseDo> second = PaintedSquare(8000);
    layer->AddObject(second);
    Filled(second).SetWinding(true);
    // The second object already has the rule that the command sets, so an undo that simply
    // switched it off everywhere would fail on that object.
    SelectOnly({curve, second, CPtr<CBaseDo>(group.get())});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdFillMode>(CCmdFillMode::kFillModeWinding))));
    EXPECT_TRUE(Filled(curve).GetWinding());
    EXPECT_FALSE(Filled(group->GetChild(0)).GetWinding()) << "a group is not a filled object";
    ASSERT_TRUE(Stack().Undo());
    EXPECT_FALSE(Filled(curve).GetWinding());
    EXPECT_TRUE(Filled(second).GetWinding());
}

// A plasma change with only the seed keeps grain and resolution, and undo gives each object its own seed.
TEST_F(AttributeFixture, PlasmaSeedOnlyChangesTheSeedAndUndoIsPerObject)
{
    const CPtr<CBaseDo> second = PaintedSquare(8000);
    OrvexGDI::CFillFractal plasma;
    plasma.SetSeed(12);
    // The grain is set on one object only and is never given to the command, so finding 70
    // afterwards shows that unset values are left alone.
    plasma.SetGrain(70);
    second->SetBrushFill(&plasma, false, true);
    layer->AddObject(second);
    SelectOnly({curve, second});
    CPtr<FractalFillCommand> seed = MakePtr<FractalFillCommand>(*doc.GetSelection(), FillCommand::BrushFill);
    seed->SetSeed(3);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(seed.get())));
    // The reference cast also checks that the brush is still a plasma fill; it throws if the
    // command replaced it with another kind.
    const auto& changed = dynamic_cast<const OrvexGDI::CFillFractal&>(*Filled(second).GetBrushFill(false, true));
    EXPECT_EQ(changed.GetSeed(), 3);
    EXPECT_EQ(changed.GetGrain(), 70);
    ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(SeedOf(Filled(curve).GetBrushFill(false, true)), 5);
    EXPECT_EQ(SeedOf(Filled(second).GetBrushFill(false, true)), 12);

    CPtr<FractalFillCommand> nothing = MakePtr<FractalFillCommand>(*doc.GetSelection(), FillCommand::BrushFill);
    EXPECT_FALSE(nothing->CanBaseDo(doc.GetSelection())) << "no value set";
    // The command keeps to the selection it was built with. CanBaseDo is handed the document's
    // filled selection below and must still refuse, because this one was empty at construction.
    CSelection none(&doc);
    CPtr<FractalFillCommand> empty = MakePtr<FractalFillCommand>(none, FillCommand::BrushFill);
    empty->SetSeed(1);
    EXPECT_FALSE(empty->CanBaseDo(doc.GetSelection())) << "no objects";
}

// Instant 3D puts each object's own state back: one that was on stays on with its own block.
TEST_F(AttributeFixture, Instant3dUndoGivesEachObjectItsOwnState)
{
    // Stays empty: it stands for the parameters of an object whose effects were switched on
    // without giving any.
    CPropertySubtree own;
    const CPtr<CBaseDo> second = PaintedSquare(8000);
    layer->AddObject(second);
    second->Set3dEffectsEnabled(true);
    CPropertySubtree block;
    {
        // The session lives only in this inner scope, while the block read from it is used until
        // the end of the test.
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("block", true);
        node->PutValue("Depth", CVariant(qint32(42)));
        block.ReadFrom(node);
    }
    SelectOnly({curve, second});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdInstant3d>(CCmdInstant3d::Off, CPropertySubtree(), false))));
    EXPECT_FALSE(second->Has3dEffects());
    ASSERT_TRUE(Stack().Undo());
    // Undoing Off must not mean turning everything on: the curve was off before the command and
    // has to stay off.
    EXPECT_FALSE(curve->Has3dEffects()) << "it was off before";
    EXPECT_TRUE(second->Has3dEffects());

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, block, false))));
    EXPECT_TRUE(curve->Has3dEffects());
    EXPECT_TRUE(curve->Get3dEffects()->GetParameters() == block);
    ASSERT_TRUE(Stack().Undo());
    EXPECT_FALSE(curve->Has3dEffects());
    EXPECT_TRUE(second->Has3dEffects());
    // The second object was on already, so the command replaced only its parameters. Undo must
    // bring back the empty block and not leave the depth of 42.
    EXPECT_TRUE(second->Get3dEffects()->GetParameters() == own);
}

namespace {

CPropertySubtree DepthBlockForGroup()
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("block", true);
    node->PutValue("Depth", CVariant(qint32(24)));
    CPropertySubtree block;
    block.ReadFrom(node);
    return block;
}

} // namespace

// A group's solid switches its children's; undo gives each child its own state back, so a child that was a solid
// of its own before stays one.
TEST_F(AttributeFixture, Instant3dOnAGroupUndoneKeepsAChildsOwnSolid)
{
    const CPtr<CBaseDo> solidChild = group->GetChild(0);
    const CPtr<CBaseDo> flatChild = group->GetChild(1);
    solidChild->Set3dEffectsEnabled(true);
    // A copy and not a reference, so it still holds the child's first parameters after the command
    // has changed them.
    const CPropertySubtree childOwn = solidChild->Get3dEffects()->GetParameters();
    SelectOnly({CPtr<CBaseDo>(group.get())});
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, DepthBlockForGroup(), false))));
    EXPECT_TRUE(group->Has3dEffects());
    // Selecting the group alone is enough for the command to reach its children, which is why undo
    // needs a record for each child and not just for the group.
    EXPECT_TRUE(flatChild->Has3dEffects());
    ASSERT_TRUE(Stack().Undo());
    EXPECT_FALSE(group->Has3dEffects());
    EXPECT_FALSE(flatChild->Has3dEffects());
    EXPECT_TRUE(solidChild->Has3dEffects()) << "its own solid, from before the group's";
    EXPECT_TRUE(solidChild->Get3dEffects()->GetParameters() == childOwn);
    ASSERT_TRUE(Stack().Redo());
    // Redo turns all three on again, including the child that undo had left on by itself.
    EXPECT_TRUE(group->Has3dEffects() && flatChild->Has3dEffects() && solidChild->Has3dEffects());
}

// ---- Slider streams: how many steps a sequence leaves, and what undo and redo give ----

namespace {

CPtr<OCCmd> Weight(double width)
{
    return CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(width),
                                                 static_cast<unsigned>(OrvexGDI::CLineStyle::MaskWidth)));
}

CPtr<OCCmd> Dashes(double dash)
{
    OrvexGDI::CLineStyleDashed style(100.0);
    style.SetSegmentSpacing({dash, 100});
    // The mask names kind and pattern only, so the width of 100 given to the style above is not
    // among the attributes to set.
    return CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(
        style, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskPattern)));
}

CPropertySubtree DepthBlock(int depth)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("block", true);
    node->PutValue("Depth", CVariant(qint32(depth)));
    CPropertySubtree block;
    block.ReadFrom(node);
    return block;
}

// Both the kind and the mergeable flag decide whether neighbouring commands fold, so the cases
// below vary them separately from the depth.
CPtr<OCCmd> Light(int kind, int depth, bool mergeable = true)
{
    return CPtr<OCCmd>(MakePtr<CCmdInstant3d>(kind, DepthBlock(depth), mergeable));
}

CPtr<OCCmd> TemporarySeed(CSelection& selection, int seed, bool temporary)
{
    CPtr<FractalFillCommand> command = MakePtr<FractalFillCommand>(selection, FillCommand::BrushFill);
    command->SetSeed(seed);
    command->SetTemporary(temporary);
    return CPtr<OCCmd>(command.get());
}

} // namespace

// Supplies the probes for the table below. They all return double and take nothing, so one type of
// member pointer can name any of them, with negative numbers for states that have no value.
class AttributeMergeTest : public AttributeFixture {
public:
    double Width() { return curve->GetLineStyle()->GetWidth(); }
    double Seed() { return SeedOf(Filled(curve).GetBrushFill(false, true)).value_or(-1); }
    double Depth()
    {
        // The effects are read even before any command has run, so the curve must have an effects
        // object while Instant 3D is still off; the cases then expect -1 for its empty parameters.
        const CPropertySubtree& block = curve->Get3dEffects()->GetParameters();
        // Finds the depth by comparing whole blocks, so only 0 to 4 can be recognised. A case that
        // uses a larger depth would get -2, the answer for a block that is neither empty nor
        // known.
        for (int depth : {0, 1, 2, 3, 4})
            if (block == DepthBlock(depth))
                return depth;
        return block.IsEmpty() ? -1 : -2;
    }
    double Dash()
    {
        const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(curve->GetLineStyle());
        // A solid line or a dashed one without segments gives -1, which is what the curve shows
        // before the first dash command.
        return dashed && !dashed->GetSegmentSpacing().empty() ? dashed->GetSegmentSpacing().front() : -1;
    }
};

// Submits a sequence, counts the steps it leaves, then undoes and redoes all of them. Folded or
// not, full undo must reach the state before the first command and full redo the state after the
// last.
TEST_F(AttributeMergeTest, SliderStreamsFoldAsTheirKindsSay)
{
    struct Case {
        const char* name;
        std::vector<std::function<CPtr<OCCmd>(CSelection&)>> sequence;
        int steps;
        double (AttributeMergeTest::*probe)();
        double before, after;
    };
    // Weights fold whatever their values, while dashes fold only when equal. Instant 3D commands
    // fold when their kind is the same and they are mergeable: 12, 12, 12 leaves one step, 12 then
    // 19 leaves two. Temporary plasma steps are taken up by the next command, so two temporary
    // seeds and a final one leave a single step from 5 to 3.
    const Case kCases[] = {
        {"three weights", {[](CSelection&) { return Weight(1000); }, [](CSelection&) { return Weight(2000); },
                           [](CSelection&) { return Weight(3000); }},
         1, &AttributeMergeTest::Width, 400, 3000},
        {"two different dashes", {[](CSelection&) { return Dashes(200); }, [](CSelection&) { return Dashes(300); }},
         2, &AttributeMergeTest::Dash, -1, 300},
        {"the same dash twice", {[](CSelection&) { return Dashes(200); }, [](CSelection&) { return Dashes(200); }},
         1, &AttributeMergeTest::Dash, -1, 200},
        {"light colour three times", {[](CSelection&) { return Light(12, 1); }, [](CSelection&) { return Light(12, 2); },
                                      [](CSelection&) { return Light(12, 3); }},
         1, &AttributeMergeTest::Depth, -1, 3},
        {"light colour, then a lens change", {[](CSelection&) { return Light(12, 1); }, [](CSelection&) { return Light(19, 2); }},
         2, &AttributeMergeTest::Depth, -1, 2},
        {"not mergeable", {[](CSelection&) { return Light(12, 1, false); }, [](CSelection&) { return Light(12, 2, false); }},
         2, &AttributeMergeTest::Depth, -1, 2},
        {"temporary plasma steps", {[](CSelection& s) { return TemporarySeed(s, 1, true); },
                                    [](CSelection& s) { return TemporarySeed(s, 2, true); },
                                    [](CSelection& s) { return TemporarySeed(s, 3, false); }},
         1, &AttributeMergeTest::Seed, 5, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        doc.DeleteContents();
        SetUp();
        // The group is selected along with the curve, so folding is also tried with several
        // recorded objects, although the probes read the curve alone.
        SelectOnly({curve, CPtr<CBaseDo>(group.get())});
        const QString before = DocumentText(doc);
        EXPECT_EQ((this->*c.probe)(), c.before);
        // Each command is made just before it is submitted, when the earlier ones have already
        // changed the objects.
        for (const auto& make : c.sequence)
            ASSERT_TRUE(Submit(make(*doc.GetSelection())));
        EXPECT_EQ(Stack().UndoSize(), c.steps);
        EXPECT_EQ((this->*c.probe)(), c.after);
        const QString after = DocumentText(doc);
        // Undoes until the stack is empty, so the same check serves sequences of one and two
        // steps. For the three weights a single undo has to lead from 3000 to 400; stopping at
        // 2000 would mean that folding kept the wrong old value.
        while (Stack().CanUndo())
            ASSERT_TRUE(Stack().Undo());
        EXPECT_EQ((this->*c.probe)(), c.before);
        EXPECT_EQ(DocumentText(doc), before) << "undo returns to before the drag";
        while (Stack().CanRedo())
            ASSERT_TRUE(Stack().Redo());
        EXPECT_EQ((this->*c.probe)(), c.after) << "redo sets the last value";
        EXPECT_EQ(DocumentText(doc), after);
    }
}

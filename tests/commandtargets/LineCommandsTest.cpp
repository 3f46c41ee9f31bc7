// The line command target through a real view's routing: widths, styles under a mask, the behind-fill and
// scale switches and the edge side, each one undo step on the selection, or a change of the defaults with
// nothing selected.
#include "TargetTestSupport.h"
#include "commandtargets/AttributeNotify.h"
#include "document/ObjectDefaults.h"
#include "document/StrokeBrushManager_Doc.h"
#include "objects/FilledDo.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "document/StrokeBrushManager_App.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPLineStylesComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "tools/PaintbrushMt.h"
#include "commandtargets/LinesCt.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <utility>

using namespace TargetTest;

namespace {

// The fixture shared by the tests below: two selected squares with solid lines of width 1000 and
// 1500. The widths differ so that a command which ought to leave them alone, or an undo which
// ought to restore them, can't pass by giving both the same value.
struct LineTargetView : TargetView {
    LineTargetView()
    {
        for (int i = 0; i < 2; ++i) {
            squares.push_back(Add(Square(i * 2000)));
            const OrvexGDI::CLineStyleSolid line(1000.0 + i * 500.0);
            squares.back()->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
        }
        // Selected in index order, which makes squares[0] the first object, the one whose line the
        // commands take as the current one. Tests for the defaults clear this with Select({}).
        Select(squares);
    }
    // Reads the style from the square at each call, so the result is what the latest command or
    // undo left there. It can be null, hence the checks before it is used.
    const OrvexGDI::CLineStyle* Line(int i) const { return squares[size_t(i)]->GetLineStyle(); }
    void SendWidth(int width)
    {
        CAttributeNotifyInt record;
        record.value = width;
        SendCmdNotify(view.get(), kAttributeNotifyId, kAttributeNotifyLineWidth, record.hdr);
    }
    // A null style is a valid request: it means the first object's current style. The mask says
    // which parts of the style are to be applied.
    void SendStyle(const OrvexGDI::CLineStyle* style, unsigned mask)
    {
        CLineNotifyStyle record;
        record.style = style;
        record.mask = mask;
        SendCmdNotify(view.get(), kAttributeNotifyId, kLineNotifyApplyStyle, record.hdr);
    }
    // For notifications whose code says everything, such as the switches. They carry a bare zeroed
    // header and no value.
    void SendPlain(UINT code)
    {
        NMHDR header{};
        SendCmdNotify(view.get(), kAttributeNotifyId, code, header);
    }
    std::vector<CPtr<CBaseDo>> squares;
};

TEST(LineCommands, AWidthIsOneStepAndNoWidthTakesTheLineAway)
{
    // A negative width is treated like zero: both remove the line instead of being stored as a
    // width.
    const struct {
        int width;
        bool none;
    } kCases[] = {{3000, false}, {0, true}, {-40, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.width);
        LineTargetView t;
        const QByteArray before = t.Tree();
        t.SendWidth(c.width);
        EXPECT_EQ(t.UndoSize(), 1);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(t.Line(i), nullptr);
            // Removal leaves a CLineStyleNone on the square, not a null style, which is why the
            // pointer is checked first and the kind afterwards.
            EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleNone*>(t.Line(i)) != nullptr, c.none);
            if (!c.none)
                EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), c.width);
        }
        // One undo must bring back both widths, 1000 and 1500, although the command had made them
        // equal.
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(LineCommands, WithNothingSelectedTheDefaultsTakeTheWidthWithoutAStep)
{
    LineTargetView t;
    // With the selection empty the same notification goes to the document's defaults. They aren't
    // part of the undo history here, so the step count has to stay at 0 while each kind of default
    // takes the new width.
    t.Select({});
    CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    t.SendWidth(4200);
    EXPECT_EQ(t.UndoSize(), 0);
    for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
        ASSERT_NE(defaults->GetLineStyle(kind), nullptr);
        EXPECT_DOUBLE_EQ(defaults->GetLineStyle(kind)->GetWidth(), 4200.0) << kind;
    }
}

TEST(LineCommands, AStyleGoesOnUnderItsMaskAndANullStyleReappliesTheCurrentOne)
{
    LineTargetView t;
    OrvexGDI::CLineStyleDashed dashed;
    // The width of 9000 is a decoy. The mask leaves MaskWidth out, so the squares must become
    // dashed and still measure 1000 and 1500.
    dashed.SetWidth(9000.0);
    t.SendStyle(&dashed, unsigned(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskPattern));
    EXPECT_EQ(t.UndoSize(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(i)), nullptr);
        EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), 1000.0 + i * 500.0);   // the width was not asked for
    }
    // The first object's style again, its width only: both lines take 1000.
    t.SendStyle(nullptr, unsigned(OrvexGDI::CLineStyle::MaskWidth));
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 1000.0);
}

// The context bar's line style, start and end pictures show the selected line and each pick is one step that
// changes only what the picture shows.
TEST(LineCommands, TheBarsLinePicturesShowTheLineAndEachPickIsOneStep)
{
    LineTargetView t;
    CXTPLineStylesComboBox style, start, end;
    const struct {
        CXTPLineStylesComboBox* combo;
        UINT id;
        int mask;
    } kCombos[] = {{&style, CLinesCT::kLineStyleCombo, CLineStylesControl::kMaskStyles},
                   {&start, CLinesCT::kLineStartCombo, CLineStylesControl::kMaskStarts},
                   {&end, CLinesCT::kLineEndCombo, CLineStylesControl::kMaskEnds}};
    for (const auto& c : kCombos) {
        // The id tells the routing which of the three pictures is asking. The list is then masked
        // and filled before the first update, because the update picks an entry from it and has
        // nothing to select in an empty list.
        c.combo->SetID(int(c.id));
        CLineStylesControl& list = c.combo->GetLineStylesControl();
        list.SetMask(c.mask);
        if (c.mask == CLineStylesControl::kMaskStyles)
            list.AddStyles();
        else
            list.AddLineEnds();
        EXPECT_TRUE(c.combo->UpdateThrough(t.view.get(), TRUE));
        EXPECT_TRUE(c.combo->GetEnabled());
        EXPECT_EQ(list.GetCurSel(), 0) << c.id << ": a plain solid line with no ends";
    }

    // Setting the selection and sending CBN_XTP_EXECUTE stands in for a click on entry 1. The
    // entry brings its own style object, yet the squares must keep widths 1000 and 1500.
    style.GetLineStylesControl().SetCurSel(1);
    style.NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.UndoSize(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(i)), nullptr);
        EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), 1000.0 + i * 500.0);
    }
    EXPECT_TRUE(style.UpdateThrough(t.view.get(), TRUE));
    EXPECT_EQ(style.GetLineStylesControl().GetCurSel(), 1);

    end.GetLineStylesControl().SetCurSel(1);
    end.NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    // The expected end is read from the list's entry instead of being written out, so the test
    // holds whatever end the list puts in second place.
    const int arrow = end.GetLineStylesControl().GetStyle(1)->GetFinishLineEnd();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.Line(i)->GetFinishLineEnd(), arrow);
        // Entry 0 has no ends, so this shows that picking a finish end leaves the start of the
        // line as it was.
        EXPECT_EQ(t.Line(i)->GetStartLineEnd(), start.GetLineStylesControl().GetStyle(0)->GetStartLineEnd());
    }
    EXPECT_TRUE(end.UpdateThrough(t.view.get(), TRUE));
    EXPECT_EQ(end.GetLineStylesControl().GetCurSel(), 1);
}

TEST(LineCommands, TheSwitchesFlipFromTheFirstObjectsLine)
{
    LineTargetView t;
    // Both switches begin off. Behind-fill goes on with the first notification and off again with
    // the third, while scale goes on in between; the widths must survive the flips, since a switch
    // changes one property and not the whole style.
    t.SendPlain(kLineNotifyBehindFill);
    EXPECT_EQ(t.UndoSize(), 1);
    t.SendPlain(kLineNotifyScaleWithObject);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(t.Line(i)->IsBehindFill());
        EXPECT_TRUE(t.Line(i)->IsScaleWithObject());
        EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), 1000.0 + i * 500.0);
    }
    t.SendPlain(kLineNotifyBehindFill);
    EXPECT_FALSE(t.Line(1)->IsBehindFill());
}

TEST(LineCommands, TheEdgeSideGoesOutsideThenInside)
{
    LineTargetView t;
    // A freshly applied stroke is centred on the outline and isn't an edge. The first switch moves
    // it outside, the second from outside to inside, so the result depends on the state the
    // previous call left.
    const OrvexGDI::CLineStyleStroke stroke(3000.0);
    t.SendStyle(&stroke, unsigned(OrvexGDI::CLineStyle::MaskAll));
    ASSERT_NE(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(t.Line(0)), nullptr);
    ASSERT_FALSE(t.Line(0)->IsEdge());
    t.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_TRUE(t.Line(0)->IsAlignOuter());
    t.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_TRUE(t.Line(0)->IsAlignInner());
    EXPECT_TRUE(t.Line(1)->IsAlignInner());

    // A plain line has no side to switch: nothing changes.
    LineTargetView plain;
    const QByteArray before = plain.Tree();
    plain.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_EQ(plain.Tree(), before);
    EXPECT_EQ(plain.UndoSize(), 0);
}

TEST(LineCommands, ABrushAsAnInnerOrOuterEdgeIsOneStepOnTheSelectionAndTheProjectKeepsTheBrush)
{
    // One brush serves both rounds, while each round has a view of its own. The brush is created
    // outside any project, which is why the test can ask for a copy in the project's manager.
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->SetLabel(QStringLiteral("Chalk"));
    for (const bool inner : {true, false}) {
        SCOPED_TRACE(inner ? "inner" : "outer");
        LineTargetView t;
        const QByteArray before = t.Tree();
        CLineNotifyBrush record;
        record.brush = brush.get();
        SendCmdNotify(t.view.get(), kAttributeNotifyId,
                      inner ? kLineNotifyApplyBrushAsInnerEdge : kLineNotifyApplyBrushAsOuterEdge, record.hdr);
        EXPECT_EQ(t.UndoSize(), 1);
        for (const CPtr<CBaseDo>& square : t.squares) {
            const auto* filled = dynamic_cast<const CFilledDo*>(square.get());
            // The edge is read through GetEdge, apart from the line style. The brush becomes an
            // additional edge, and the solid line that GetLineStyle returns has to remain.
            const auto* edge = filled ? dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetEdge()) : nullptr;
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(edge->IsAlignInner(), inner);
            EXPECT_EQ(edge->IsAlignOuter(), !inner);
            const OrvexGDI::CStroke_Brush* held = edge->GetStroke().GetBrush();
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->GetID(), brush->GetID());
            // The pointers themselves are compared, so both squares must refer to the one brush
            // the project's manager finds under that id, and not to the brush object that was
            // sent.
            EXPECT_EQ(t.doc.GetStrokeBrushManager()->Find(brush->GetID()), held) << "the project's own copy";
        }
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleSolid*>(t.Line(0)), nullptr) << "the line stays";
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before);
    }

    // Nothing selected: no edge for anything, and no step.
    LineTargetView none;
    // Unlike a plain brush, an edge brush has no effect on an empty selection: neither the tree
    // nor the undo count may change.
    none.Select({});
    const QByteArray before = none.Tree();
    CLineNotifyBrush record;
    record.brush = brush.get();
    SendCmdNotify(none.view.get(), kAttributeNotifyId, kLineNotifyApplyBrushAsInnerEdge, record.hdr);
    EXPECT_EQ(none.UndoSize(), 0);
    EXPECT_EQ(none.Tree(), before);
}

TEST(LineCommands, WithNothingSelectedABrushGoesToTheDefaultEdgeOfAnEdgeEffectAndTheNextShapeTakesIt)
{
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->SetLabel(QStringLiteral("Chalk"));
    CLineNotifyBrush record;
    record.brush = brush.get();
    // Every part the edge effect needs is named here: kind, width, pattern, side and the style's
    // own settings. Sending the default edge under this mask makes the default lines edges, and
    // that decides where the brush goes next.
    const unsigned edgeEffectMask = unsigned(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskWidth |
                                             OrvexGDI::CLineStyle::MaskPattern | OrvexGDI::CLineStyle::MaskEdgeSide |
                                             OrvexGDI::CLineStyle::MaskOwnSettings);
    for (const bool edgeEffect : {true, false}) {
        SCOPED_TRACE(edgeEffect ? "edge effect" : "solid line");
        LineTargetView t;
        t.Select({});
        CObjectDefaults* defaults = t.doc.GetObjectDefaults();
        // The line pane's edge effect with nothing selected: every default line becomes the default edge.
        if (edgeEffect)
            t.SendStyle(defaults->GetLineStyleEdge(), edgeEffectMask);
        SendCmdNotify(t.view.get(), kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
        EXPECT_EQ(t.UndoSize(), 0);
        // The brush must land in exactly one place: on the default edge when the default lines are
        // edges, otherwise on the default stroke. The null checks come first because a default may
        // have no brush yet.
        const OrvexGDI::CStroke_Brush* edgeBrush = defaults->GetLineStyleEdge()->GetStroke().GetBrush();
        const OrvexGDI::CStroke_Brush* strokeBrush = defaults->GetLineStyleStroke()->GetStroke().GetBrush();
        EXPECT_EQ(edgeBrush && edgeBrush->GetID() == brush->GetID(), edgeEffect);
        EXPECT_EQ(strokeBrush && strokeBrush->GetID() == brush->GetID(), !edgeEffect);
        EXPECT_TRUE(defaults->GetLineStyleEdge()->IsAlignOuter());

        // This square is never added to the spread. ApplyTo alone gives it the defaults, as a
        // newly drawn shape would get them.
        CPtr<CBaseDo> next = Square(6000);
        defaults->ApplyTo(next.get(), true);
        const auto* line = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(next->GetLineStyle());
        ASSERT_EQ(line != nullptr, edgeEffect) << "a plain line stays plain";
        // In the solid-line round the new shape stays plain, so there is no stroke or brush to
        // examine.
        if (!line)
            continue;
        EXPECT_TRUE(line->IsAlignOuter());
        ASSERT_NE(line->GetStroke().GetBrush(), nullptr);
        EXPECT_EQ(line->GetStroke().GetBrush()->GetID(), brush->GetID());
        EXPECT_NE(t.doc.GetStrokeBrushManager()->Find(brush->GetID()), nullptr) << "saved with the project";
    }
}

TEST(LineCommands, AColourTexturedBrushTakesTheLineColourAwayInItsOwnStepAndAGreyOneKeepsIt)
{
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString(), 255);
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        // The two rounds differ in the image format, ARGB32 against Grayscale8, and in the fill. A
        // colour texture brings its own colours, so the line colour goes; a grey one is still
        // tinted by the line colour, so that has to stay.
        QImage texture(8, 8, colour ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
        texture.fill(colour ? Qt::blue : Qt::black);
        auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
        ASSERT_TRUE(brush->AddTexture(CLtBitmap::FromImage(texture)));
        CLineNotifyBrush record;
        record.brush = brush.get();

        LineTargetView t;
        // The red pen is set before the tree is recorded, so the undo comparison also proves that
        // the colour comes back.
        for (const CPtr<CBaseDo>& square : t.squares)
            square->SetPenFill(&red);
        const QByteArray before = t.Tree();
        SendCmdNotify(t.view.get(), kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
        // Applying the brush and clearing the colour count as one step together, so a single undo
        // reverts both.
        EXPECT_EQ(t.UndoSize(), 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(t.Line(i)), nullptr);
            const OrvexGDI::CFill* pen = t.squares[size_t(i)]->GetPenFill();
            // No colour may appear as a missing fill or as a fill that is none; either is
            // accepted.
            EXPECT_EQ(!pen || pen->IsNone(), colour);
        }
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before) << "undo gives the line its colour back";

        // Nothing selected: the defaults' line colours go with a colour texture.
        LineTargetView none;
        none.Select({});
        CObjectDefaults* defaults = none.doc.GetObjectDefaults();
        // The default pens are made red first, so that in the grey round there is a colour that
        // could be lost and must not be.
        defaults->SetAllPenFills(red);
        SendCmdNotify(none.view.get(), kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
        EXPECT_EQ(none.UndoSize(), 0);
        for (const int kind : {0, 2}) {
            const OrvexGDI::CFill* pen = defaults->GetPenFill(kind);
            EXPECT_EQ(!pen || pen->IsNone(), colour) << kind;
        }
    }
}

TEST(LineCommands, ASprayMadeWithPressureGivesTheDefaultStrokeItsRangeOnceWithNothingSelected)
{
    LineTargetView t;
    t.Select({});
    auto spray = MakePtr<OrvexGDI::CStroke_SprayBrush>();
    // The four numbers arrive in the profile in this order: lower end of the range 0.2, upper end
    // 0.8, width scale 0.5 and opacity scale 0.25.
    spray->SetParams(OrvexGDI::CStrokeBrushParams{0.2, 0.8, 0.5, 0.25});
    CLineNotifyBrush record;
    record.brush = spray.get();
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
    const OrvexGDI::CPressureProfile* profile = t.doc.GetObjectDefaults()->GetLineStyleStroke()->GetPressureProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_DOUBLE_EQ(profile->GetRangeLower(), 0.2);
    EXPECT_DOUBLE_EQ(profile->GetRangeUpper(), 0.8);
    EXPECT_DOUBLE_EQ(profile->GetWidthScale(), 0.5);
    EXPECT_DOUBLE_EQ(profile->GetOpacityScale(), 0.25);

    // A stroke that has a profile keeps it.
    auto other = MakePtr<OrvexGDI::CStroke_SprayBrush>();
    // These values differ from the first brush's, so if the second brush replaced the existing
    // profile, the lower end would read 0.0 and the opacity scale 1.0.
    other->SetParams(OrvexGDI::CStrokeBrushParams{0.0, 1.0, 1.0, 1.0});
    record.brush = other.get();
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kLineNotifyApplyBrush, record.hdr);
    profile = t.doc.GetObjectDefaults()->GetLineStyleStroke()->GetPressureProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_DOUBLE_EQ(profile->GetRangeLower(), 0.2);
    EXPECT_DOUBLE_EQ(profile->GetOpacityScale(), 0.25);
}

// A line view whose two squares (widths 1000 and 1500) are brush strokes with flows 0.25 and 0.75, and the
// context bar's brush fields sending to the view as the bar would.
struct BrushLineView : LineTargetView {
    // The base constructor has already made and selected the squares, so they only need new styles
    // here. The window class is registered before the first field is created, and the fields come
    // last because each needs the view as its target.
    BrushLineView()
    {
        CXTPUnitEdit::RegisterClass();
        for (int i = 0; i < 2; ++i) {
            OrvexGDI::CLineStyleStroke stroke(1000.0 + i * 500.0);
            stroke.SetFlow(0.25 + i * 0.5);
            squares[size_t(i)]->SetLineStyle(&stroke, unsigned(OrvexGDI::CLineStyle::MaskAll));
        }
        // The width field counts in points up to 1024, and the lines store 1000 units to a point,
        // so the top of the range is a line width of 1024000. Flow and opacity run from 0 to 100
        // percent.
        width = makeField(CLinesCT::kBrushWidth, {1, 1, 0, 1024, OCUnit::kPoints, 0, 0});
        flow = makeField(CLinesCT::kBrushFlow, {1, 1, 0, 100, OCUnit::kPercent, 0, 0});
        opacity = makeField(CLinesCT::kBrushOpacity, {1, 1, 0, 100, OCUnit::kPercent, 0, 0});
    }
    // Each field keeps a plain pointer to the view. That holds because the fields are members of
    // the derived struct and so are destroyed before the view in the base.
    std::unique_ptr<CXTPUnitEdit> makeField(UINT id, std::array<int, 7> params)
    {
        auto field = std::make_unique<CXTPUnitEdit>();
        field->SetID(int(id));
        field->Init(RECT{0, 0, 0, 0}, params.data());
        field->SetNotifyTarget(view.get());
        return field;
    }
    // The cast is to a reference, so a line that isn't a brush stroke throws std::bad_cast instead
    // of giving a misleading number.
    double Flow(int i) const { return dynamic_cast<const OrvexGDI::CLineStyleStroke&>(*Line(i)).GetFlow(); }
    // Whether the field is enabled, and what it shows afterwards.
    std::pair<bool, double> Shown(CXTPUnitEdit& field)
    {
        // The update runs first, because it both sets the enabled state and fills in the value
        // read below. A field no target answers for counts as disabled.
        const bool enabled = field.UpdateThrough(view.get(), TRUE) != FALSE && field.GetEnabled();
        OCUnit value;
        field.GetUnitCtrl()->GetValue(value);
        return {enabled, value.GetValue()};
    }
    // Steps the value without committing it, which is the live part of a drag: the lines change at
    // once, but no undo step is made yet.
    static void Drag(CXTPUnitEdit& field, int notches) { field.GetUnitCtrl()->Step(notches); }
    // Ends a drag, or stands alone as a typed entry. The commit takes the typed text as the final
    // value and makes the undo step.
    static void Release(CXTPUnitEdit& field, const char* typed)
    {
        field.GetEdit()->setText(QString::fromLatin1(typed));
        field.GetUnitCtrl()->Commit();
    }
    void SendFlowStep(int percent)
    {
        CAttributeNotifyInt record;
        record.value = percent;
        SendCmdNotify(view.get(), kAttributeNotifyId, kAttributeNotifyBrushFlow, record.hdr);
    }
    std::unique_ptr<CXTPUnitEdit> width, flow, opacity;
};

TEST(LineCommands, ABrushWidthDragIsOneStepThatUndoesToTheWidthsBeforeIt)
{
    BrushLineView t;
    const QByteArray before = t.Tree();
    // The drag starts from 2 points, whatever the lines measure. Three and then two notches add 5,
    // which gives 7 points or 7000 units on both lines.
    t.width->SetValue(OCUnit(2.0, OCUnit::kPoints), true);
    BrushLineView::Drag(*t.width, 3);
    BrushLineView::Drag(*t.width, 2);
    // The lines follow the drag at once, with no step yet.
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 7000.0);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 7000.0);
    BrushLineView::Release(*t.width, "9");
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 9000.0);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 9000.0);
    t.doc.GetCmdStack()->Undo();
    // Undo must go back to 1000 and 1500, the widths before the drag, and not to the 7000 that the
    // lines passed through on the way to 9000.
    EXPECT_EQ(t.Tree(), before);
}

TEST(LineCommands, TheBrushWidthSliderRunsFinelyThenCoarselyAndItsDragIsOneStep)
{
    BrushLineView t;
    ASSERT_FALSE(t.width->HasSlider());
    t.Shown(*t.width);
    ASSERT_TRUE(t.width->HasSlider()) << "the first update gives the field its slider";
    struct Case { int position; double width; };
    // Positions 1 to 64 are worth 1000 units each. After that the same travel covers more: 32
    // positions for the next 64000, 16 for the next 128000, then 8 for 256000 and 8 for 512000.
    // Position 0 gives 100 rather than no width, and positions beyond either end are held to that
    // end's value.
    const Case cases[] = {{0, 100}, {1, 1000}, {63, 63000}, {64, 64000}, {96, 128000}, {112, 256000},
                          {120, 512000}, {128, 1024000}, {500, 1024000}, {-3, 100}};
    EXPECT_EQ(t.width->GetSliderLastPosition(), 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_DOUBLE_EQ(t.width->GetSliderValueAt(c.position), c.width);
    }
    // The way back needn't be exact: 130000 has no position of its own here and shows as 96, which
    // stands for 128000.
    EXPECT_EQ(t.width->GetSliderPositionOf(130000), 96);
    // Opacity and flow slide through their percentages.
    t.Shown(*t.flow);
    EXPECT_EQ(t.flow->GetSliderLastPosition(), 100);

    const QByteArray before = t.Tree();
    // Each SlideTo changes the lines straight away, so position 9 gives 9000, but the undo step is
    // made by EndSlide.
    t.width->SlideTo(4);
    t.width->SlideTo(9);
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 9000.0);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 9000.0);
    t.width->EndSlide();
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 9000.0);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);

    // A drag broken off puts the widths back and leaves no step.
    t.width->SlideTo(20);
    // Without a step there is nothing for undo to act on, so cancelling has to restore the two
    // different widths itself.
    t.width->CancelSlide();
    EXPECT_EQ(t.Tree(), before);
}

TEST(LineCommands, ABrushFlowDragLeavesAStrokeItNeverTouchedAsItWas)
{
    BrushLineView t;
    t.Select({t.squares[0]});
    // The field starts at 50 percent and ten notches make it 60, so the selected stroke goes from
    // 0.25 to 0.6. The other stroke isn't selected and keeps 0.75.
    t.flow->SetValue(OCUnit(50.0, OCUnit::kPercent), true);
    BrushLineView::Drag(*t.flow, 10);
    EXPECT_DOUBLE_EQ(t.Flow(0), 0.6);
    EXPECT_DOUBLE_EQ(t.Flow(1), 0.75);
    // The selection grows before the release: both take the new flow in one step, and undo gives each its own.
    t.Select(t.squares);
    BrushLineView::Release(*t.flow, "40");
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_DOUBLE_EQ(t.Flow(0), 0.4);
    EXPECT_DOUBLE_EQ(t.Flow(1), 0.4);
    t.doc.GetCmdStack()->Undo();
    // The first stroke returns to 0.25, its flow before the drag, and not to the 0.6 of the
    // preview. The second joined after the drag had begun and still gets back its own 0.75.
    EXPECT_DOUBLE_EQ(t.Flow(0), 0.25);
    EXPECT_DOUBLE_EQ(t.Flow(1), 0.75);
}

TEST(LineCommands, TheFlowStepIsHeldToFullAndNone)
{
    const struct {
        int percent;
        // Percentages are held to the range 0 to 100 before they become a flow, so -5 gives 0.0
        // and 105 gives 1.0, while 45 simply becomes 0.45.
        double flow;
    } kCases[] = {{-5, 0.0}, {105, 1.0}, {45, 0.45}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.percent);
        BrushLineView t;
        t.SendFlowStep(c.percent);
        EXPECT_EQ(t.UndoSize(), 1);
        EXPECT_DOUBLE_EQ(t.Flow(0), c.flow);
        EXPECT_DOUBLE_EQ(t.Flow(1), c.flow);
        // With nothing selected the brush tool's stroke takes it, without a step.
        t.Select({});
        t.SendFlowStep(c.percent);
        // The one step is left over from the change on the selection above; the change of the
        // defaults must not add a second.
        EXPECT_EQ(t.UndoSize(), 1);
        EXPECT_DOUBLE_EQ(t.doc.GetObjectDefaults()->GetLineStyleStroke()->GetFlow(), c.flow);
    }
}

TEST(LineCommands, TheBrushFieldsAreOnlyForBrushStrokes)
{
    BrushLineView t;
    // Two brush lines of different widths show 0; the flow is the first stroke's.
    EXPECT_EQ(t.Shown(*t.width), std::make_pair(true, 0.0));
    EXPECT_EQ(t.Shown(*t.flow), std::make_pair(true, 25.0));
    EXPECT_TRUE(t.Shown(*t.opacity).first);
    t.Select({t.squares[1]});
    // With a single stroke selected there is no mixture, and its width of 1500 units reads as 1.5
    // points.
    EXPECT_EQ(t.Shown(*t.width), std::make_pair(true, 1.5));

    // Plain lines have no brush to change.
    LineTargetView plain;
    // This view only lends its fields. They are pointed at the plain view, so what is tested is
    // that view's selection of solid lines.
    BrushLineView fields;
    for (CXTPUnitEdit* field : {fields.width.get(), fields.flow.get(), fields.opacity.get()}) {
        field->SetNotifyTarget(plain.view.get());
        // Either outcome will do: the update finds nobody to answer, or it is answered and the
        // field is switched off.
        EXPECT_FALSE(field->UpdateThrough(plain.view.get(), TRUE) && field->GetEnabled());
    }

    // With nothing selected, only while the brush tool is current: then the tool's stroke is shown.
    t.Select({});
    EXPECT_FALSE(t.Shown(*t.width).first);
    CPaintbrushMt brush;
    t.view->SetMouseTool(&brush, false);
    // The expected value comes from the default stroke itself and is divided by 1000 to get
    // points, so the test doesn't depend on what the default width is.
    const double strokeWidth = t.doc.GetObjectDefaults()->GetLineStyleStroke()->GetWidth();
    EXPECT_EQ(t.Shown(*t.width), std::make_pair(true, strokeWidth / 1000.0));
    // The tool is a local declared after the view's owner and so is destroyed before it. Taking it
    // off here keeps the view from holding a pointer to a tool that is gone.
    t.view->SetMouseTool(nullptr, false);
}

TEST(LineCommands, BrushOpacityGoesOnTheSelectedLinesOrTheDefaultLines)
{
    BrushLineView t;
    BrushLineView::Release(*t.opacity, "50");
    EXPECT_EQ(t.UndoSize(), 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(t.squares[size_t(i)]->GetPenFill(), nullptr);
        EXPECT_EQ(t.squares[size_t(i)]->GetPenFill()->GetAlpha(), 128);   // 50 × 2.55 rounded half up
    }
    EXPECT_EQ(t.Shown(*t.opacity).second, 50.0);

    t.Select({});
    BrushLineView::Release(*t.opacity, "20");
    // The count stays at 1 from the change on the selection; the defaults take the new opacity
    // without a step. Twenty percent is 20 × 2.55 = 51 as an alpha value.
    EXPECT_EQ(t.UndoSize(), 1);
    const CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    for (const int kind : {0, 2}) {
        ASSERT_NE(defaults->GetPenFill(kind), nullptr);
        EXPECT_EQ(defaults->GetPenFill(kind)->GetAlpha(), 51) << kind;
    }
}

} // namespace

TEST(LineCommands, AVectorBrushTakesTheSelectedShapesAndIsFiledUnderASafeNameInTheLibrary)
{
    LineTargetView t;
    // Two squares side by side, red and half-clear blue: the left and the right part of the brush.
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
    blue.SetAlpha(128);
    // The fills differ in both colour and alpha, so each captured item can be matched to its
    // square, and an alpha lost on the way into the brush would show.
    t.squares[0]->SetBrushFill(&red, false, false);
    t.squares[1]->SetBrushFill(&blue, false, false);
    const QString root = GetUserBrushesFolder();
    // Deletes the whole user brushes folder with everything in it. The count of files made,
    // checked further down, then covers nothing but the two runs of this test.
    QDir(root).removeRecursively();

    OrvexGDI::CStrokeVectorDesc captured;
    // Both runs use the same shapes and the same name, so the second has to find a file name of
    // its own beside the first.
    for (int run = 0; run < 2; ++run) {
        // Named through the editor with a name that tries to leave the library.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            // The hook acts in place of a user while the command waits for its dialog. A failed
            // ASSERT leaves just this lambda, not the whole test, so the dialog is then not
            // confirmed from here.
            auto* editor = dynamic_cast<CStrokeBrushEditDlgBase*>(&dialog);
            ASSERT_NE(editor, nullptr);
            ASSERT_NE(editor->GetBrush()->GetVectorDesc(), nullptr);
            // The description is copied, because the editor and its brush aren't available once
            // the command has returned. The second run overwrites the first run's copy, which
            // makes no difference as both capture the same squares.
            captured = *editor->GetBrush()->GetVectorDesc();
            EXPECT_EQ(dialog.GetDlgItemText(4432), QStringLiteral("Vector Outlines"));
            EXPECT_EQ(dialog.GetDlgItemText(CStrokeBrushEditDlgBase::kName), QStringLiteral("Vector"));
            dialog.SetDlgItemText(CStrokeBrushEditDlgBase::kName, QStringLiteral("../../Evil/Star"));
            dialog.OnOK();
        });
        EXPECT_TRUE(t.Run(CLinesCT::kCreateVectorBrush));
        // The earlier hook is put back in each run, since this one refers to locals of the test
        // and must not outlive them.
        CDialog::SetModalHook(previous);
    }
    ASSERT_EQ(captured.GetItems().size(), 2u);
    // Returns the extent as minX, maxX, minY, maxY. The starting values suit coordinates between 0
    // and 1; an item without points would come back reversed, with its minimum at 1 and its
    // maximum at 0.
    const auto span = [](const OrvexGDI::CStrokeVectorDesc_Item& item) {
        double minX = 1.0, maxX = 0.0, minY = 1.0, maxY = 0.0;
        for (const auto& contour : item.contours)
            for (const O2DDblPoint& p : contour) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        return std::array<double, 4>{minX, maxX, minY, maxY};
    };
    const auto left = span(captured.GetItems()[0]);
    const auto right = span(captured.GetItems()[1]);
    EXPECT_EQ(captured.GetItems()[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(captured.GetItems()[0].alpha, 255);
    EXPECT_EQ(captured.GetItems()[1].colour, RGB(0, 0, 255));
    EXPECT_EQ(captured.GetItems()[1].alpha, 128);
    EXPECT_LT(left[1], 0.5);
    EXPECT_GT(right[0], 0.5);
    // The space above equals the space below when minY is 1 - maxY: a shape from 0.25 to 0.75, for
    // example, gives 0.25 on both sides.
    EXPECT_NEAR(left[2], 1.0 - left[3], 1e-9) << "the squares stand in the middle, top to bottom";

    // In the file name each slash has become an underscore and the leading dots are gone, so
    // "../../Evil/Star" turns into "_.._Evil_Star" and stays one plain name inside the folder. The
    // star in the pattern allows for the extension and for whatever sets the second file apart.
    const QStringList made = QDir(root).entryList({QStringLiteral("_.._Evil_Star*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 2) << made.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(made[0].startsWith(QStringLiteral("_.._Evil_Star"))) << made[0].toStdString();
    EXPECT_NE(made[0], made[1]) << "the second never replaces the first";
    const CPtr<OrvexGDI::CStroke_Brush> read = OrvexGDI::CStroke_Brush::Load(QDir(root).filePath(made[0]));
    ASSERT_TRUE(read);
    ASSERT_NE(read->GetVectorDesc(), nullptr);
    EXPECT_EQ(*read->GetVectorDesc(), captured);
    // Only the file name is altered; the label saved inside the brush is still exactly what was
    // typed.
    EXPECT_EQ(read->GetLabel(), QStringLiteral("../../Evil/Star"));
    // Takes both brushes out of the application's library again, so that they don't turn up in
    // tests that run later. The manager removes by id, so each file is loaded to learn its brush's
    // id.
    for (const QString& name : made)
        StrokeBrushManager_App::Instance().Remove(OrvexGDI::CStroke_Brush::Load(QDir(root).filePath(name))->GetID());
}

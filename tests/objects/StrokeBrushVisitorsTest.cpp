// The walks that find brush strokes: which brushes are used, whether strokes share a brush and a colour,
// replacing a brush, giving lines a pressure profile.
#include "FilledDoTestSupport.h"

#include "objects/GroupDo.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke.h"
#include "platform/gdi/Stroke_Brush.h"

#include <gtest/gtest.h>

namespace {

// Makes a diagonal line whose stroke style carries the given brush; a null brush still gives a
// stroke style, just one without a brush. The colour is set as the pen fill, apart from the line
// style, so a test can change brush and colour independently.
CPtr<CPolyCurveDo> BrushLine(const CPtr<CStroke_Brush>& brush, COLORREF colour = RGB(0, 0, 0))
{
    CPtr<CPolyCurveDo> line = FilledTest::Curve(FilledTest::Polyline({{0, 0}, {1000, 1000}}));
    CLineStyleStroke style(300.0);
    style.GetStroke().SetBrush(brush);
    line->SetLineStyle(&style, unsigned(CLineStyle::MaskAll));
    const CFillSolid fill(colour, QString());
    line->SetPenFill(&fill);
    return line;
}

// The cast gives null for a line whose style is not a stroke, and the callers dereference the
// result unchecked, so pass only lines made by BrushLine.
const CLineStyleStroke* StrokeOf(const CPtr<CPolyCurveDo>& line)
{
    return dynamic_cast<const CLineStyleStroke*>(line->GetLineStyle());
}

} // namespace

TEST(StrokeBrushVisitors, BrushesAreCollectedOnceInTheOrderFirstMetWithEveryStrokeObject)
{
    const auto a = MakePtr<CStroke_Brush>();
    const auto b = MakePtr<CStroke_Brush>();
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(BrushLine(a));
    group->Add(BrushLine(b));
    group->Add(BrushLine(a));
    // A plain line and a stroke without a brush are not collected.
    CPtr<CPolyCurveDo> plain = FilledTest::Curve(FilledTest::Polyline({{0, 0}, {10, 10}}));
    const CLineStyleSolid solid(100.0);
    plain->SetLineStyle(&solid, unsigned(CLineStyle::MaskAll));
    group->Add(plain);
    group->Add(BrushLine(nullptr));

    CObjectStrokeBrushIDVisitor visitor;
    visitor.VisitObject(group);
    // Brush a is met twice but listed once, in its first place, so the result is a then b.
    EXPECT_EQ(visitor.GetIDs(), (std::vector<OCCryptoID>{a->GetID(), b->GetID()}));
    EXPECT_EQ(visitor.GetBrushes(), (std::vector<CStroke_Brush*>{a.get(), b.get()}));
    // Objects are not reduced as brushes are: two lines with a and one with b make three, while
    // the solid line and the stroke with a null brush add nothing.
    EXPECT_EQ(visitor.GetObjects().size(), 3u);
    EXPECT_TRUE(visitor.Contains(b->GetID()));
    EXPECT_FALSE(visitor.Contains(OCCryptoID::New()));
}

TEST(StrokeBrushVisitors, StrokesAreMixedWhenTheirBrushOrLineColourDiffers)
{
    const auto a = MakePtr<CStroke_Brush>();
    const auto b = MakePtr<CStroke_Brush>();
    struct Case {
        const char* name;
        CPtr<CStroke_Brush> secondBrush;
        COLORREF secondColour;
        bool mixed;
    } const cases[] = {
        {"same brush, same colour", a, RGB(0, 0, 0), false},
        {"same brush, other colour", a, RGB(255, 0, 0), true},
        {"other brush, same colour", b, RGB(0, 0, 0), true},
    };
    // The first line is black with brush a in each case, so only the second line decides the
    // answer. A difference in either brush or colour is enough to make the pair mixed.
    for (const Case& c : cases) {
        const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
        const CPtr<CPolyCurveDo> first = BrushLine(a);
        group->Add(first);
        group->Add(BrushLine(c.secondBrush, c.secondColour));
        CObjectStrokeBrushUIVisitor visitor;
        visitor.VisitObject(group);
        EXPECT_EQ(visitor.IsMixed(), c.mixed) << c.name;
        EXPECT_EQ(visitor.GetFirstObject(), first.get()) << c.name;
    }
    // A lone line without a brush stroke leaves the visitor in its starting state: not mixed, and
    // with no first object.
    CObjectStrokeBrushUIVisitor none;
    none.VisitObject(FilledTest::Curve(FilledTest::Polyline({{0, 0}, {10, 10}})));
    EXPECT_FALSE(none.IsMixed());
    EXPECT_EQ(none.GetFirstObject(), nullptr);
}

TEST(StrokeBrushVisitors, AnEditedBrushReplacesOnlyTheStrokesOfItsIdentity)
{
    const auto a = MakePtr<CStroke_Brush>();
    const auto b = MakePtr<CStroke_Brush>();
    const auto edited = MakePtr<CStroke_Brush>(*a);
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CPolyCurveDo> usesA = BrushLine(a);
    const CPtr<CPolyCurveDo> usesB = BrushLine(b);
    group->Add(usesA);
    group->Add(usesB);

    // The identity to look for is passed separately from the replacement, so the match rests on
    // a's ID and not on the ID that the copy carries.
    CObjectStrokeBrushUpdateVisitor visitor(a->GetID(), edited.get());
    visitor.VisitObject(group);
    EXPECT_TRUE(visitor.IsChanged());
    // Pointers are compared, so the stroke has to hold the edited brush itself; an equal copy
    // would fail.
    EXPECT_EQ(StrokeOf(usesA)->GetStroke().GetBrush(), edited.get());
    EXPECT_EQ(StrokeOf(usesB)->GetStroke().GetBrush(), b.get());

    // A new ID matches neither line, so the visitor must report no change even though it was
    // handed a usable replacement.
    CObjectStrokeBrushUpdateVisitor unused(OCCryptoID::New(), edited.get());
    unused.VisitObject(group);
    EXPECT_FALSE(unused.IsChanged());
}

TEST(StrokeBrushVisitors, EveryLineInAGroupTakesThePressureProfile)
{
    const CPressureProfile profile;
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CPolyCurveDo> stroke = BrushLine(MakePtr<CStroke_Brush>());
    CPtr<CPolyCurveDo> plain = FilledTest::Curve(FilledTest::Polyline({{0, 0}, {10, 10}}));
    const CLineStyleSolid solid(100.0);
    plain->SetLineStyle(&solid, unsigned(CLineStyle::MaskAll));
    group->Add(stroke);
    group->Add(plain);

    CPressureProfileUpdateVisitor visitor(&profile);
    visitor.VisitObject(group);
    // The solid line is checked along with the brush stroke, because the profile is not reserved
    // for strokes. The assertion comes first because the next line dereferences the profile, and
    // the comparison is by value, so each line may hold its own copy.
    for (const CPtr<CPolyCurveDo>& line : {stroke, plain}) {
        ASSERT_TRUE(line->GetLineStyle()->GetPressureProfile());
        EXPECT_TRUE(*line->GetLineStyle()->GetPressureProfile() == profile);
    }
}

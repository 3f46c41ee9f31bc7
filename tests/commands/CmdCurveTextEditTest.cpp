// The curved-text tool's drag of a run's start, end or distance from the path: done, undone and redone.
#include "commands/CommandTestSupport.h"

#include "commands/CmdCurveTextEdit.h"
#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "text/TextAtt.h"

namespace {

using namespace CommandTest;

CPtr<CCurveTextDo> MakeEditedCurveText()
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("drag me"));
    O2DCurve line;
    line.StartCurve(CPoint(0, 0));
    line.AddLine(CPoint(100000, 0));
    O2DPolyCurve path;
    path.Add(line);
    auto curved = MakePtr<CCurveTextDo>();
    curved->FitTextToPath(*art, nullptr, path);
    curved->SetFirstCurve(0);
    curved->AddTextCurve(0);
    return curved;
}

TEST(CmdCurveTextEditTest, ADragExchangesOneValueOfOneRun)
{
    struct Case {
        int kind;
        // A pointer to member lets the row name the field its kind of drag must change, so the
        // same loop body serves start, end and vertical distance.
        double CCurveTextDo::TextCurve::*field;
        double dragged;
    };
    const Case kCases[] = {
        {CCmdCurveTextEdit::kStartPosition, &CCurveTextDo::TextCurve::StartOffset, 0.4},
        {CCmdCurveTextEdit::kEndPosition, &CCurveTextDo::TextCurve::EndOffset, 0.7},
        {CCmdCurveTextEdit::kVerticalAdjust, &CCurveTextDo::TextCurve::VerticalAdjust, -1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        // A new object for every row keeps the value dragged in one row from becoming the starting
        // point of the next.
        CPtr<CCurveTextDo> curved = MakeEditedCurveText();
        // These are copies, not pointers, because the command alters the run inside curved; a
        // pointer would show the new value and the undo comparison would mean nothing.
        const CCurveTextDo::TextCurve before = *curved->GetTextCurve(1);
        const CCurveTextDo::TextCurve other = *curved->GetTextCurve(0);
        auto command = MakePtr<CCmdCurveTextEdit>(c.kind, c.dragged, curved, 1, QStringLiteral("edit"));
        ASSERT_TRUE(command->BaseDo(nullptr));
        // Exact comparison of doubles is right here: the dragged value must be stored as given,
        // and undo must put back the very number that was there.
        EXPECT_EQ((*curved->GetTextCurve(1)).*c.field, c.dragged);
        ASSERT_TRUE(command->Undo());
        EXPECT_EQ((*curved->GetTextCurve(1)).*c.field, before.*c.field);
        ASSERT_TRUE(command->Redo());
        EXPECT_EQ((*curved->GetTextCurve(1)).*c.field, c.dragged);
        // The other fields and the other run are left alone.
        const CCurveTextDo::TextCurve after = *curved->GetTextCurve(1);
        EXPECT_EQ(after.Curve, before.Curve);
        EXPECT_EQ(curved->GetTextCurve(0)->StartOffset, other.StartOffset);
        EXPECT_EQ(curved->GetTextCurve(0)->EndOffset, other.EndOffset);
        EXPECT_FALSE(command->CanRepeat(nullptr));
    }
}

TEST(CmdCurveTextEditTest, ABadRunOrObjectChangesNothing)
{
    CPtr<CCurveTextDo> curved = MakeEditedCurveText();
    VerifyRecorder checks;
    // Run 9 does not exist in this object, and the next line passes no object at all. Both must
    // make BaseDo return false.
    EXPECT_FALSE(MakePtr<CCmdCurveTextEdit>(CCmdCurveTextEdit::kStartPosition, 0.5, curved, 9, QString())->BaseDo(nullptr));
    EXPECT_FALSE(MakePtr<CCmdCurveTextEdit>(CCmdCurveTextEdit::kStartPosition, 0.5, nullptr, 0, QString())->BaseDo(nullptr));
    // A start of 0.5 was asked for, so 0.0 shows nothing was written to the valid run either.
    EXPECT_EQ(curved->GetTextCurve(0)->StartOffset, 0.0);
    // At least two, not exactly two, so a bad call may trip more than one check.
    EXPECT_GE(checks.Count(), 2);
}

} // namespace

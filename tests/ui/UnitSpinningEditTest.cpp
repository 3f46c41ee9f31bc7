// The unit fields with a spinner and with a flying slider: what reaches the parent window, refused text,
// clamping, the wrapping spinner and the sticky values that catch the slider.
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/OUIUnitSpinningEdit.h"

#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>

#include <vector>

namespace {

// A parent window that records the codes of the notifications it is sent.
class NotifyRecorder : public CWnd {
public:
    // Each WM_NOTIFY is noted before the base class handles it, so the record keeps the order of
    // arrival. The code and id are copied out because the NMHDR behind lParam belongs to the
    // sender.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            codes.push_back(header->code);
            ids.push_back(static_cast<int>(header->idFrom));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> codes;
    std::vector<int> ids;
};

// The parent is declared before the field, so the field is destroyed first, while its parent
// window still exists.
template <class Field>
struct FieldOnParent {
    explicit FieldOnParent(int spinStyle = -1) : field(spinStyle)
    {
        parent.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
        // The id 1808 is what the recorder later finds in idFrom.
        field.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 30), &parent, 1808);
    }
    double Degrees() const { return field.GetValue(OCUnit::kDegrees); }
    NotifyRecorder parent;
    Field field;
};

// Starts the field at 0 degrees, the value a refused text must leave in place. Setting a value
// from code sends the parent nothing, so the recorded codes come from the test's own steps.
void Angle(OUIUnitSpinningEdit& field, double minimum, double maximum)
{
    field.SetUnit({OCUnit::kDegrees, 1.0});
    field.SetRange(OCUnit(minimum, OCUnit::kDegrees), OCUnit(maximum, OCUnit::kDegrees));
    field.SetValue(OCUnit(0.0, OCUnit::kDegrees));
}

TEST(UnitSpinningEdit, TypedTextIsRefusedUnlessANumberAndClampedToTheRange)
{
    struct Case {
        const char* typed;
        bool accepted;
        double value;
    };
    // Clamping still counts as acceptance: 400 commits as 180 and -999 as -180. Text that is no
    // number, the empty one included, is refused and the value stays 0.
    const Case cases[] = {{"45", true, 45.0}, {"abc", false, 0.0}, {"", false, 0.0},
                          {"400", true, 180.0}, {"-999", true, -180.0}, {"12.5", true, 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldOnParent<OUIUnitSpinningEdit> f;
        Angle(f.field, -180.0, 180.0);
        // Putting text in the edit changes no value yet; Commit reads it.
        f.field.GetEdit()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.field.GetUnitCtrl().Commit(), c.accepted);
        EXPECT_DOUBLE_EQ(f.Degrees(), c.value);
        // Only an accepted new value tells the parent, as 513 under the field's id.
        EXPECT_EQ(f.parent.codes, c.accepted ? std::vector<UINT>{513} : std::vector<UINT>{});
        if (c.accepted) {
            EXPECT_EQ(f.parent.ids, std::vector<int>{1808});
        }
    }
}

TEST(UnitSpinningEdit, TabAndShiftTabCommitAndTellTheParent)
{
    FieldOnParent<OUIUnitSpinningEdit> f;
    Angle(f.field, -180.0, 180.0);
    f.field.GetEdit()->setText(QStringLiteral("30"));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(f.field.GetEdit(), &tab);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(f.field.GetEdit(), &back);
    // Tab commits 30 and sends 513, then 514 for the key itself. Shift+Tab finds the value
    // unchanged, so it adds 515 without another 513.
    EXPECT_EQ(f.parent.codes, (std::vector<UINT>{513, 514, 515}));
    EXPECT_DOUBLE_EQ(f.Degrees(), 30.0);
}

TEST(UnitSpinningEdit, TheSpinnerHoldsAtTheEndsUnlessItWraps)
{
    FieldOnParent<OUIUnitSpinningEdit> held;
    Angle(held.field, -180.0, 180.0);
    held.field.SetValue(OCUnit(180.0, OCUnit::kDegrees));
    held.field.Spin(1);
    EXPECT_DOUBLE_EQ(held.Degrees(), 180.0);

    FieldOnParent<OUIUnitSpinningEdit> wrapping(OUIUnitSpinningEdit::kSpinWrap);
    Angle(wrapping.field, -180.0, 180.0);
    wrapping.field.SetValue(OCUnit(180.0, OCUnit::kDegrees));
    // One step up from 180 lands on -180, and one step down from there returns to 180. Both ends
    // are stops of their own, though they name the same angle.
    wrapping.field.Spin(1);
    EXPECT_DOUBLE_EQ(wrapping.Degrees(), -180.0);
    wrapping.field.Spin(-1);
    EXPECT_DOUBLE_EQ(wrapping.Degrees(), 180.0);
    // Each wrapping step reports 518; the SetValue before them reports nothing.
    EXPECT_EQ(wrapping.parent.codes, (std::vector<UINT>{518, 518}));
}

TEST(UnitSlidingSpinningEdit, StickyValuesCatchTheSliderUnlessOverridden)
{
    // Each pair is a value and its reach to either side.
    const std::vector<OUIUnitSlidingSpinningEdit::Sticky> stickies{{-45.0, 2.0}, {0.0, 2.0}, {45.0, 2.0}};
    struct Case {
        double raw;
        bool override;
        double settled;
    };
    // The reach includes its edge: 47.0 lies exactly 2.0 from 45 and is caught, while 47.5 lies
    // 2.5 away and stays. The override leaves 44 alone although it is only 1 away.
    const Case cases[] = {{44.0, false, 45.0}, {47.0, false, 45.0}, {47.5, false, 47.5}, {1.0, false, 0.0},
                          {-43.0, false, -45.0}, {44.0, true, 44.0}, {20.0, false, 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_DOUBLE_EQ(OUIUnitSlidingSpinningEdit::ApplySticky(c.raw, stickies, c.override), c.settled);
    }
}

TEST(UnitSlidingSpinningEdit, ADragTellsBeginEachMoveAndEndAndStaysInRange)
{
    FieldOnParent<OUIUnitSlidingSpinningEdit> f;
    Angle(f.field, -180.0, 180.0);
    // The sticky value at 90 catches 89 in the first move. The second move passes true to override
    // it, so 89 stands.
    f.field.SetCanOverrideStickys(true);
    f.field.AddStickyValue(90.0, 2.0);
    f.field.BeginSlide();
    f.field.SlideTo(89.0);
    EXPECT_DOUBLE_EQ(f.Degrees(), 90.0);
    f.field.SlideTo(89.0, true);
    EXPECT_DOUBLE_EQ(f.Degrees(), 89.0);
    // The range also limits a drag: 500 ends at 180.
    f.field.SlideTo(500.0);
    EXPECT_DOUBLE_EQ(f.Degrees(), 180.0);
    f.field.EndSlide();
    f.field.EndSlide();   // a second end is no second drag
    // One 516 opens the drag, each of the three moves sends 518, and the first EndSlide alone
    // sends 517.
    EXPECT_EQ(f.parent.codes, (std::vector<UINT>{516, 518, 518, 518, 517}));
}

} // namespace

namespace {

TEST(UnitSlidingSpinningEdit, ABrokenOffDragGoesBackToWhereItBegan)
{
    FieldOnParent<OUIUnitSlidingSpinningEdit> f;
    Angle(f.field, -180.0, 180.0);
    f.field.SetValue(OCUnit(10.0, OCUnit::kDegrees));
    f.field.BeginSlide();
    f.field.SlideTo(60.0);
    f.field.CancelSlide();
    EXPECT_DOUBLE_EQ(f.Degrees(), 10.0);
    EXPECT_FALSE(f.field.IsSliding());
    // The second 518 reports the return from 60 to 10, so a parent following the moves also sees
    // the old value come back before 517 closes the drag.
    EXPECT_EQ(f.parent.codes, (std::vector<UINT>{516, 518, 518, 517}));
}

} // namespace

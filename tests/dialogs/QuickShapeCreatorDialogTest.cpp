// The QuickShape creator: the shape it builds from the type, size and parameters entered, and what it keeps
// for the next time (on OK only).
#include "dialogs/QuickShapeCreatorDialog.h"

#include "attributes/QuickShapeInfo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Runs a creator for type through its dialog, doing what the user does before it ends with result.
CPtr<CQShapeDo> RunCreator(int type, int result, const std::function<void(CQuickShapeCreatorDialog&)>& user = {})
{
    CQuickShapeCreatorDialog dialog(type, nullptr);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        if (user)
            user(dialog);
        if (result == IDOK)
            dialog.OnOK();
        else
            dialog.OnCancel();
    });
    const int answer = dialog.DoModal();
    CDialog::SetModalHook(previous);
    EXPECT_EQ(answer, result);
    return dialog.GetShape();
}

class QuickShapeCreatorTest : public ::testing::Test {
protected:
    void SetUp() override { CQuickShapeCreatorDialog::ResetRemembered(); }
    void TearDown() override { CQuickShapeCreatorDialog::ResetRemembered(); }
};

} // namespace

TEST_F(QuickShapeCreatorTest, TheFirstShapeIsAnInchSquareOfTheTypeWithItsParametersAtZero)
{
    const CPtr<CQShapeDo> shape = RunCreator(0, IDOK);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetShapeType(), 0);
    const CRect frame = shape->GetBounds();
    EXPECT_EQ(frame.Width(), 72000);
    EXPECT_EQ(frame.Height(), 72000);
    ASSERT_GT(shape->GetHandleCount(), 0);
    for (int i = 0; i < shape->GetHandleCount() && i < CQuickShapeCreatorDialog::kKeptParameters; ++i) {
        OCUnit value;
        ASSERT_TRUE(shape->GetHandleAsUnit(i, value));
        EXPECT_EQ(value.GetValue(), 0.0) << i;
    }
}

TEST_F(QuickShapeCreatorTest, OkKeepsSizeTypeAndParametersForTheNextTimeCancelKeepsNothing)
{
    const CPtr<CQShapeDo> first = RunCreator(0, IDOK, [](CQuickShapeCreatorDialog& dialog) {
        dialog.EnterSize(QStringLiteral("2in"), QStringLiteral("2in"));
        dialog.MoveParameterSlider(0, 30);
    });
    ASSERT_TRUE(first);
    const int value = first->GetHandleValue(0);
    EXPECT_NE(value, 0);
    EXPECT_EQ(CQuickShapeCreatorDialog::GetRemembered().width, 144000);

    // A cancelled creator changes nothing of what is kept.
    RunCreator(0, IDCANCEL, [](CQuickShapeCreatorDialog& dialog) {
        dialog.EnterSize(QStringLiteral("5in"), QStringLiteral("1in"));
    });
    const CPtr<CQShapeDo> next = RunCreator(0, IDCANCEL);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetBounds().Width(), 144000);
    EXPECT_EQ(next->GetBounds().Height(), 144000);
    EXPECT_NEAR(next->GetHandleValue(0), value, 1);

    // Another type starts from its own defaults, at the kept size.
    const CPtr<CQShapeDo> other = RunCreator(2, IDCANCEL);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetShapeType(), 2);
    EXPECT_EQ(other->GetBounds().Width(), 144000);
}

TEST_F(QuickShapeCreatorTest, SizesAreRoundedToWholeUnitsAndNonsenseIsIgnored)
{
    struct Case {
        const char* width;
        const char* height;
        CSize expected;
    };
    // Lengths in internal units (72000 to the inch), rounded half away from zero; text that is no length, or a
    // size below one unit, leaves the shape as it was.
    const Case kCases[] = {
        {"1in", "0.5in", CSize(72000, 36000)},
        {"72.0069pt", "10pt", CSize(72007, 10000)},
        {"abc", "1in", CSize(72000, 72000)},
        {"-1in", "1in", CSize(72000, 72000)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.width);
        const CPtr<CQShapeDo> shape = RunCreator(0, IDCANCEL, [&c](CQuickShapeCreatorDialog& dialog) {
            dialog.EnterSize(QString::fromLatin1(c.width), QString::fromLatin1(c.height));
        });
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetBounds().Size(), c.expected);
    }
}

TEST_F(QuickShapeCreatorTest, ChoosingAnotherTypeRebuildsTheShapeAndItsParameters)
{
    const CPtr<CQShapeDo> shape = RunCreator(0, IDOK, [](CQuickShapeCreatorDialog& dialog) {
        const std::vector<int>& types = dialog.GetListedTypes();
        const auto at = std::find(types.begin(), types.end(), 2);
        ASSERT_NE(at, types.end());
        dialog.ChooseType(int(at - types.begin()));
        EXPECT_EQ(dialog.GetShape()->GetShapeType(), 2);
        // A list place that does not exist changes nothing.
        dialog.ChooseType(int(types.size()));
        EXPECT_EQ(dialog.GetShape()->GetShapeType(), 2);
    });
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetShapeType(), 2);
    EXPECT_EQ(CQuickShapeCreatorDialog::GetRemembered().type, 2);
    EXPECT_EQ(shape->GetBounds().Width(), 72000) << "the size stays";
}

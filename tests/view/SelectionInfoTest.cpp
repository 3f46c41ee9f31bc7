// Where a selection lies: the box that travels with copied objects, and the view's selection read-out.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/geom/O2DLtTranslate.h"
#include "document/SelectionFeedback.h"
#include "view/SelectionInfo.h"

#include "support/InchUnits.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

namespace {

// The info read into starts as (1, 2, 3, 4), which makes three outcomes distinguishable: the
// written box means it was read, an empty one that it was reset, and (1, 2, 3, 4) that it was left
// alone.
CRect ReadBackSelectionBox(const CSelectionInfo& written, bool resetsMissing, bool dropBox)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("info", true);
    auto source = written;
    if (!dropBox)
        source.GetProperties(node);
    // Has to be set before SetProperties, because it decides what that read does with a missing
    // box.
    session->SetResetsMissing(resetsMissing);
    CSelectionInfo read(CRect(1, 2, 3, 4));
    read.SetProperties(node);
    return read.GetBaseBox();
}

using SelectionFeedbackText = InchUnitsFixture;

} // namespace

TEST(SelectionInfoProperties, TheBaseBoxRoundTripsAndAMissingOneResetsOnlyWhenAsked)
{
    const CSelectionInfo info(CRect(-72000, 0, 144000, 36000));
    EXPECT_EQ(ReadBackSelectionBox(info, false, false), CRect(-72000, 0, 144000, 36000));
    EXPECT_EQ(ReadBackSelectionBox(info, true, true), CRect());
    EXPECT_EQ(ReadBackSelectionBox(info, false, true), CRect(1, 2, 3, 4));
    VerifyRecorder checks;
    CSelectionInfo unused;
    EXPECT_FALSE(unused.GetProperties(nullptr));
    EXPECT_FALSE(unused.SetProperties(nullptr));
    EXPECT_EQ(checks.Count(), 2);
}

TEST(SelectionInfoBinary, TheStoredFormReadsBackAndATruncatedOneIsRefused)
{
    QByteArray bytes;
    CSelectionInfo(CRect(10, -20, 30, 40)).Save(bytes);
    ASSERT_EQ(bytes.size(), 20);
    // The left edge, 10, comes first with its low byte leading. The length is passed explicitly
    // because the literal contains zero bytes, where a plain string would end.
    EXPECT_EQ(bytes.left(4), QByteArray("\x0a\x00\x00\x00", 4));
    CSelectionInfo read;
    qsizetype pos = 0;
    ASSERT_TRUE(read.Load(bytes, pos));
    EXPECT_EQ(pos, 20);
    EXPECT_EQ(read.GetBaseBox(), CRect(10, -20, 30, 40));
    CSelectionInfo truncated(CRect(5, 5, 6, 6));
    pos = 0;
    // One byte short of the 20 needed. A refused load must change neither the position nor the
    // box, so the caller never sees a half-read state.
    EXPECT_FALSE(truncated.Load(bytes.left(19), pos));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(truncated.GetBaseBox(), CRect(5, 5, 6, 6));
}

TEST(SelectionFeedbackBounds, PlacedBoundsKeepTheSizeAndTransformedBoundsSpanTheMappedFrame)
{
    SelectionFeedback feedback;
    feedback.Set(2, CRect(0, 0, 100, 50), O2DLtGeneral(O2DLtTranslate(10, 20)));
    feedback.SetAngle(300);
    // Moving (0, 0, 100, 50) by (10, 20) gives (10, 20, 110, 70). The angle set above affects
    // neither result.
    EXPECT_EQ(feedback.GetPlacedBounds(), CRect(10, 20, 110, 70));
    EXPECT_EQ(feedback.GetTransformedBounds(), CRect(10, 20, 110, 70));
    feedback.Set(3, CRect(0, 0, 10, 10), O2DLtGeneral());
    EXPECT_EQ(feedback.GetAngle(), 0);   // Set puts the angle back
    EXPECT_EQ(feedback.GetSpreadIndex(), 3);
}

TEST_F(SelectionFeedbackText, AFrameWithoutSizeIsAPointAndARotationFollowsInDegrees)
{
    SelectionFeedback feedback;
    feedback.Set(0, CRect(72000, 72000, 72000, 72000), O2DLtGeneral());
    QString point;
    feedback.FormatDescription(point, QStringLiteral("Move"), O2DLtGeneral());
    // With 72000 units to the inch, the frame starts at 1.00 in and measures 144000 by 72000,
    // hence 2.00 in x 1.00 in.
    feedback.SetBounds(CRect(72000, 72000, 216000, 144000), O2DLtGeneral());
    QString frame;
    feedback.FormatDescription(frame, QStringLiteral("Move"), O2DLtGeneral());
    feedback.SetAngle(4500);
    QString turned;
    feedback.FormatDescription(turned, QStringLiteral("Move"), O2DLtGeneral());

    EXPECT_EQ(point, QStringLiteral("Move: 1.00 in, 1.00 in"));
    EXPECT_EQ(frame, QStringLiteral("Move: (1.00 in, 1.00 in), 2.00 in x 1.00 in"));
    EXPECT_TRUE(turned.startsWith(frame)) << turned.toStdString();
    // Only the number is required, not the wording around it. The next check shows that "45" comes
    // from the angle and not from the frame's own text.
    EXPECT_TRUE(turned.contains(QStringLiteral("45"))) << turned.toStdString();
    EXPECT_FALSE(frame.contains(QStringLiteral("45"))) << frame.toStdString();
}

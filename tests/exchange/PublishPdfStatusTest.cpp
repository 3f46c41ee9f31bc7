// The publishing status: the page counter never runs past the last sheet, and Cancel reaches the publication.
#include "exchange/PublishPdfStatus.h"

#include <gtest/gtest.h>

// Drives one status object per test through its public calls, reading back the label and counter
// after steps, and the abort flag both through the status and through the shared pointer.
TEST(PublishPdfStatusTest, TheCounterStopsAtTheLastSheet)
{
    CPublishPdfStatus status;
    status.SetSheetCount(5);
    EXPECT_EQ(status.GetLabel(), QStringLiteral("Page 1 of 5"));
    for (int i = 0; i < 9; ++i)
        status.StepSheet();
    EXPECT_EQ(status.GetLabel(), QStringLiteral("Page 5 of 5"));
    // With no sheets the counter rests at 0, so a step cannot make it claim a first page.
    status.SetSheetCount(0);
    status.StepSheet();
    EXPECT_EQ(status.GetCurrentSheet(), 0);
}

TEST(PublishPdfStatusTest, CancelSetsThePublicationsFlagAndStays)
{
    CPublishPdfStatus status;
    const CPtr<OrvexGDI::AbortFlag> flag = MakePtr<OrvexGDI::AbortFlag>();
    status.SetCancelTarget(flag);
    EXPECT_FALSE(status.IsCancelled());
    status.Cancel();
    EXPECT_TRUE(status.IsCancelled());
    EXPECT_TRUE(flag->IsSet());
    // Setting a sheet count after Cancel leaves the flag set.
    status.SetSheetCount(3);
    EXPECT_TRUE(status.IsCancelled());
}

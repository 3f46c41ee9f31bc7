#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCFFSummaryInfo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertySummaryInfoTest, FieldsRoundTripThroughATree)
{
    OCFFSummaryInfo summary;
    summary.SetAppName(QStringLiteral("Mivora 0.1.0 (Linux)"));
    summary.SetTitle(QStringLiteral("Holiday"));
    summary.SetPageCount(24);
    summary.SetRevisionNumber(summary.GetRevisionNumber() + 1);
    summary.SetSaveTime();
    summary.SetLastAuthor(QStringLiteral("ana"));
    summary.SetCreationTime(QDateTime(QDate(2020, 2, 29), QTime(12, 30, 5), Qt::UTC));

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("summary", true);
    ASSERT_TRUE(summary.GetProperties(node));
    CVariant v;
    EXPECT_FALSE(node->GetValue("PrintTime", v)) << "unset values are not written";

    OCFFSummaryInfo read;
    read.SetPrintTime();
    session->SetResetsMissing(true);
    ASSERT_TRUE(read.SetProperties(node));
    EXPECT_EQ(read.GetAppName(), summary.GetAppName());
    EXPECT_EQ(read.GetTitle(), QStringLiteral("Holiday"));
    EXPECT_EQ(read.GetPageCount(), 24);
    EXPECT_EQ(read.GetRevisionNumber(), 1);
    EXPECT_EQ(read.GetLastAuthor(), QStringLiteral("ana"));
    EXPECT_EQ(read.GetCreationTime(), summary.GetCreationTime());
    EXPECT_EQ(read.GetSaveTime().toSecsSinceEpoch(), summary.GetSaveTime().toSecsSinceEpoch());
    EXPECT_FALSE(read.GetPrintTime().isValid()) << "reset, as the tree had none";

    read.ReInit();
    EXPECT_EQ(read.GetTitle(), QString());
    EXPECT_EQ(read.GetRevisionNumber(), 0);
    EXPECT_FALSE(read.GetSaveTime().isValid());
}

} // namespace

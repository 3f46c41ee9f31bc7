// A new document: the user's default settings, fresh animation info and summary, and no undo step of the
// contents it replaced.
#include "support/ConfigurableTestSupport.h"

#include "commands/CmdObjectInsert.h"
#include "document/AnimationInfo.h"
#include "document/DocumentSummary.h"
#include "document/DrawingScale.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocPrintInfo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/geom/O2DPolyCurve.h"

namespace {

// Later tests in this program share the settings: the stored defaults go back to the program's own after each.
class NewDocument : public FreshSettings {
protected:
    // A test here may leave unit 15 or 7 copies as the stored defaults, so both stores are
    // overwritten before the base class tears down its part.
    void TearDown() override
    {
        CDrawingScale scale;
        scale.SaveDefaultConfiguration();
        CVnDocPrintInfo print;
        print.SetDefaults();
        print.SaveDefaultConfiguration();
        FreshSettings::TearDown();
    }
};

// Content for the insert command: a closed 1000 by 1000 rectangle, enough to make one step that
// can be undone.
CPtr<CBaseDo> NewDocumentBox()
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    return MakePtr<CPolyCurveDo>(curves);
}

} // namespace

TEST_F(NewDocument, StartsFromTheSavedPrintAndScaleDefaults)
{
    // Both saves have to come before OnNewDocument, since that call is what must pick up the
    // stored values.
    CDrawingScale scale;
    scale.SetUnit(15);
    ASSERT_TRUE(scale.SaveDefaultConfiguration());
    CVnDocPrintInfo print;
    // The settings are taken out, changed and set back whole, so only the copy count differs.
    CDocPrintInfoBase::Settings settings = print.GetSettings();
    settings.copies = 7;
    print.SetSettings(settings);
    ASSERT_TRUE(print.SaveDefaultConfiguration());

    CVantilDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDrawingScale()->GetPageUnitType(), 15);
    EXPECT_EQ(doc.GetDrawingScale()->GetWorldUnitType(), 15);
    EXPECT_EQ(doc.GetPrintInfo()->GetSettings().copies, 7);
}

TEST_F(NewDocument, RenewsTheAnimationInfoAndDropsTheOldSummary)
{
    CVantilDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The duration 5 and the foreign application name mark the first document's data; the second
    // OnNewDocument has to lose both.
    doc.GetAnimationInfo()->SetDefaultFrameDuration(5);
    doc.GetSummaryInfo()->SetAppName(QStringLiteral("Other Tool 9.0.0.0"));

    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetAnimationInfo()->GetDefaultFrameDuration(), CAnimationInfo::kDefaultFrameDuration);
    // GetSummaryInfo gave an object right after the first OnNewDocument, so the test asks for the
    // stored one, which must be null.
    EXPECT_EQ(doc.GetStoredSummaryInfo(), nullptr) << "the old file's version must not count for the new one";
}

TEST_F(NewDocument, ASecondNewDocumentLeavesNothingToUndo)
{
    CVantilDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CPtr<CCmdObjectInsert> insert = MakePtr<CCmdObjectInsert>(&doc, doc.GetSpread(0).get(), nullptr, nullptr, -1,
                                                              0, QStringLiteral("Paste"));
    insert->AddObject(NewDocumentBox());
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(insert.get())));
    // Without this check the last ones could pass simply because nothing had ever been undoable.
    ASSERT_TRUE(doc.GetCmdStack()->CanUndo());

    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.GetCmdStack()->CanUndo()) << "an undo would insert into a spread that is gone";
    EXPECT_FALSE(doc.IsModified());
}

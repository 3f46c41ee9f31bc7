// The document's small queries and settings: content, unit names, the largest spread, the scale, the default
// document and what the page model records.
#include "colour/ColourManagement.h"
#include "document/DrawingScale.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {

// Gives one filled-in object, a rectangle 1000 by 1000 built from a single curve list. The content
// test only counts objects, so the shape has no effect on its results.
CPtr<CBaseDo> Box()
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    return MakePtr<CPolyCurveDo>(curves);
}

// Each page is 20000 by 30000, so a spread of one page is that size and a spread of two facing
// pages is 40000 wide. Facing pages are off unless asked for.
CVnDocModel Layout(int type, int pages, bool facing = false)
{
    CVnDocModel model(type);
    model.SetSheetSize(CSize(20000, 30000));
    model.SetFacingPages(facing);
    model.SetPageCount(pages);
    return model;
}

} // namespace

// In a keyframe animation the first object counts as the camera, so one added box still means no
// content and the second box makes the difference. In a normal document the first box is already
// content.
TEST(DocumentQueries, ContentCountsObjectsAndAKeyframeAnimationsCameraDoesNot)
{
    struct Case { int type; int objects; bool content; };
    const Case kCases[] = {
        {CVnDocModel::TypeNormal, 0, false},
        {CVnDocModel::TypeNormal, 1, true},
        {CVnDocModel::TypeKeyframeAnimation, 1, false},
        {CVnDocModel::TypeKeyframeAnimation, 2, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.type << " with " << c.objects);
        CVantilDoc doc;
        doc.InitFromDocModel(Layout(c.type, 1), false);
        for (int i = 0; i < c.objects; ++i)
            doc.AddObject(Box(), 0);
        // Clearing the flag leaves content as the one thing that decides IsEmptyAndUnmodified.
        // Once the flag is set again below, even the document with no objects must answer false.
        doc.SetModifiedFlag(false);
        EXPECT_EQ(doc.HasContent(), c.content);
        EXPECT_EQ(doc.IsEmptyAndUnmodified(), !c.content);
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(doc.IsEmptyAndUnmodified());
    }
    CVantilDoc clipboard(CVantilDoc::ModeAuxiliary);
    EXPECT_FALSE(clipboard.IsEmptyAndUnmodified()) << "auxiliary documents are never empty projects";
}

TEST(DocumentQueries, SpreadsAreFramesInAnimationsAndPagesElsewhere)
{
    // The numbers are string resource ids. Comparing with the loaded strings rather than with
    // fixed words keeps the test valid in whatever language the resources hold.
    struct Case { int type; unsigned single; unsigned plural; };
    const Case kCases[] = {
        {CVantilDoc::TypeNormal, 556, 584},
        {CVantilDoc::TypeAnimation, 530, 585},
        {CVantilDoc::TypeKeyframeAnimation, 530, 585},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        CVantilDoc doc;
        doc.SetDocType(c.type);
        EXPECT_EQ(doc.GetSpreadUnitName(false), LoadResString(c.single));
        EXPECT_EQ(doc.GetSpreadUnitName(true), LoadResString(c.plural));
    }
}

TEST(DocumentQueries, TheLargestSpreadComesFromThePageModel)
{
    CVantilDoc doc;
    doc.InitFromDocModel(Layout(CVnDocModel::TypeNormal, 3, true), false);
    // Facing pages: a single first page, then a spread of two.
    EXPECT_EQ(doc.GetMaxSpreadRect(), CRect(0, 0, 40000, 30000));
    // The same document is laid out a second time, so a width of 40000 remembered from the first
    // layout would fail here.
    doc.InitFromDocModel(Layout(CVnDocModel::TypeNormal, 1), false);
    EXPECT_EQ(doc.GetMaxSpreadRect(), CRect(0, 0, 20000, 30000));
}

TEST(DocumentQueries, TheDocumentKeepsACopyOfAGivenScale)
{
    CVantilDoc doc;
    CDrawingScale scale;
    scale.SetUnit(18);
    doc.SetDrawingScale(scale);
    // Changing the caller's scale to 2 after handing it over must not reach the document, which
    // still reports 18.
    scale.SetUnit(2);
    ASSERT_NE(doc.GetDrawingScale(), &scale);
    EXPECT_EQ(doc.GetDrawingScale()->GetWorldUnitType(), 18);
}

TEST(DocumentQueries, TheDefaultDocumentIsANormalProject)
{
    CVantilDoc doc;
    ASSERT_TRUE(doc.InitDefaultDocument());
    EXPECT_EQ(doc.GetDocType(), CVantilDoc::TypeNormal);
    EXPECT_EQ(doc.GetOrigin(), CVantilDoc::Project);
    EXPECT_GT(doc.GetSpreadCount(), 0);
    EXPECT_TRUE(doc.IsPlainPageDocument());
    // Changing the type alone, with the pages left as they are, is enough to end the plain page
    // state.
    doc.SetDocType(CVantilDoc::TypeAnimation);
    EXPECT_FALSE(doc.IsPlainPageDocument());
}

TEST(DocumentQueries, PixelFormatAndDocumentKindFollowTheirOwners)
{
    CVantilDoc doc;
    EXPECT_EQ(doc.GetRenderPixelFormat(), 0);
    // The pixel format is read through the colour manager, so setting the mode there changes the
    // document's answer from 0 to 1.
    doc.GetColourManager()->SetDocumentColourMode(1);
    EXPECT_EQ(doc.GetRenderPixelFormat(), 1);

    doc.SetDocumentTypeProperty(12);
    EXPECT_EQ(doc.GetDocumentTypeProperty(), 12);
    EXPECT_EQ(doc.GetDocModel()->GetDocumentType(), 12);
}

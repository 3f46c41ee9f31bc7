// Slices and hotspots: their look is fixed, a slice stays upright whatever is done to it, and both keep their
// link, text and states through a copy and a save.
#include "BaseDoTestObjects.h"

#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A fill that is missing or not solid gives 0xFFFFFFFF. An RGB colour leaves the top byte zero, so
// this cannot be confused with white, 0x00FFFFFF.
COLORREF BrushColour(CBaseDo& object)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(object.GetBrushFill(false, true));
    return solid ? solid->GetColour().GetRGB() : 0xFFFFFFFFu;
}

} // namespace

TEST(WebObjectsTest, LookSettersLeaveSlicesAndHotspotsAsMade)
{
    O2DCurve outline;
    outline.AddRect(CRect(0, 0, 1000, 1000));
    const CPtr<CBaseDo> objects[] = {MakePtr<CImageSliceDo>(CRect(0, 0, 1000, 1000)), MakePtr<CImageMapDo>(outline)};
    for (const CPtr<CBaseDo>& object : objects) {
        SCOPED_TRACE(object->GetRuntimeClassName().toStdString());
        // The colour is read from each object first instead of being written into the test, so a
        // slice and a hotspot may differ in colour and still pass.
        const COLORREF before = BrushColour(*object);
        // COLORREF keeps red in the lowest byte, so 0x0000FF is pure red.
        const OrvexGDI::CFillSolid red(0x0000FF, QString());
        object->SetBrushFill(&red, false, false);
        object->SetPenFill(&red);
        object->SetBrushAlpha(255, false, false);
        object->SetShade(50);
        const OrvexGDI::CLineStyleSolid thick(9000.0);
        object->ApplyLineStyle(&thick);
        EXPECT_EQ(BrushColour(*object), before);
        // The alpha stays at 64 although 255 was asked for above.
        EXPECT_EQ(object->GetBrushFill(false, true)->GetAlpha(), 64);
        EXPECT_FALSE(object->HasLine());
        EXPECT_TRUE(object->IsWebObject());
        EXPECT_FALSE(object->IsPrintable());
    }
}

TEST(WebObjectsTest, ATurnedSliceIsTheUprightRectangleAroundTheTurnedOne)
{
    const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, 2000, 2000));
    // The centre (1000, 1000) is moved to the origin, turned there and moved back. The order
    // matters: turning without the first step would swing the slice round the origin and shift its
    // rectangle.
    O2DLtGeneral turn(O2DLtTranslate(-1000, -1000));
    turn += O2DLtRotate(4500);
    turn += O2DLtTranslate(1000, 1000);
    slice->Transform(turn);
    const CRect r = slice->GetSliceRect();
    // Half the side, 1000, grows to half the diagonal, 1000 x 1.41421, rounded to 1414. The
    // rectangle thus runs from about -414 to 2414 both ways, with a tolerance of 2 for rounding.
    const int half = static_cast<int>(std::lround(1000 * std::sqrt(2.0)));
    EXPECT_NEAR(r.left, 1000 - half, 2);
    EXPECT_NEAR(r.right, 1000 + half, 2);
    EXPECT_NEAR(r.top, 1000 - half, 2);
    EXPECT_NEAR(r.bottom, 1000 + half, 2);
    const CPtr<O2DPolyCurve> curves = slice->GetTransformedCurves();
    ASSERT_EQ(curves->GetSize(), 1);
    const std::vector<CPoint>& points = curves->GetAt(0).GetPoints();
    // Neighbouring points of an upright rectangle share an x or a y; on a slanted side both would
    // differ. Adding to i instead of subtracting from the unsigned size keeps the loop from
    // wrapping on an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_TRUE(points[i].x == points[i + 1].x || points[i].y == points[i + 1].y) << "no slanted side at " << i;

    // A move keeps its size exactly, again and again.
    const CRect before = slice->GetSliceRect();
    // Three moves of (10, -20) add up to (30, -60). The result is compared without tolerance, so a
    // rectangle that grew by even one unit per move would fail.
    for (int i = 0; i < 3; ++i)
        slice->Transform(O2DLtGeneral(O2DLtTranslate(10, -20)));
    CRect moved = before;
    moved.OffsetRect(30, -60);
    EXPECT_EQ(slice->GetSliceRect(), moved);
}

TEST(WebObjectsTest, DefaultsAreNotWrittenAndEverythingElseReadsBack)
{
    const CPtr<CImageSliceDo> plain = MakePtr<CImageSliceDo>(CRect(0, 0, 100, 100));
    PropertyTree quiet;
    ASSERT_TRUE(plain->GetProperties(quiet.Root()));
    CVariant value;
    // None of the four values was set on this slice, so their names must be absent from the tree,
    // not stored with a default.
    for (const char* name : {"URL", "Alt", "States", "InitDown"})
        EXPECT_FALSE(quiet.Root()->GetValue(name, value)) << name;

    const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(CRect(100, 200, 300, 400));
    // The link and the text contain quotes, ampersands and angle brackets, which have to come back
    // unchanged.
    slice->SetURL(QStringLiteral("https://example.org/a?b=1&c=\"2\""));
    slice->SetAlt(QStringLiteral("<Home> & 'away'"));
    slice->SetStates(1 | 2 | 4);
    slice->SetInitDown(true);
    PropertyTree tree;
    ASSERT_TRUE(slice->GetProperties(tree.Root()));
    // The reader is made without a rectangle or any settings, so whatever matches below must have
    // come through the tree.
    const CPtr<CImageSliceDo> read = MakePtr<CImageSliceDo>();
    ASSERT_TRUE(read->SetProperties(tree.Root()));
    EXPECT_EQ(read->GetURL(), slice->GetURL());
    EXPECT_EQ(read->GetAlt(), slice->GetAlt());
    // The states are bit flags: 1 | 2 | 4 gives 7.
    EXPECT_EQ(read->GetStates(), 7u);
    EXPECT_TRUE(read->IsInitDown());
    EXPECT_EQ(read->GetSliceRect(), CRect(100, 200, 300, 400));
    EXPECT_EQ(BrushColour(*read), BrushColour(*slice)) << "the look comes from the file";

    const CPtr<CImageSliceDo> copy = MakePtr<CImageSliceDo>();
    copy->CopyFrom(slice.get());
    EXPECT_EQ(copy->GetURL(), slice->GetURL());
    EXPECT_EQ(copy->GetAlt(), slice->GetAlt());
    EXPECT_EQ(copy->GetStates(), 7u);
    EXPECT_TRUE(copy->IsInitDown());
}

TEST(WebObjectsTest, BadStatesAndSlantedSlicesFromAFileAreMadeSound)
{
    struct Case { quint32 stored; quint32 read; };
    // Reading keeps the lowest four bits and always sets bit 0, as in (stored & 15) | 1. So 2
    // becomes 3, 16 loses its only bit and becomes 1, and 0xFFFFFFFF is cut to 15, while 9 already
    // fits and stays.
    const Case kCases[] = {{0, 1}, {2, 3}, {16, 1}, {0xFFFFFFFF, 15}, {9, 9}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        PropertyTree tree;
        MakePtr<CImageSliceDo>(CRect(0, 0, 10, 10))->GetProperties(tree.Root());
        // A sound slice is saved first and then only its states are overwritten, so nothing else
        // in the tree can affect the result.
        tree.Root()->PutValue("States", CVariant(c.stored));
        const CPtr<CImageSliceDo> read = MakePtr<CImageSliceDo>();
        read->SetProperties(tree.Root());
        EXPECT_EQ(read->GetStates(), c.read);
    }

    // A triangle saved as a slice becomes its bounding rectangle.
    O2DCurve triangle;
    triangle.StartCurve(CPoint(0, 0));
    triangle.AddLine(CPoint(400, 100));
    triangle.AddLine(CPoint(100, 300));
    triangle.AddClose();
    PropertyTree tree;
    // The properties are written by a plain curve object and read by a slice, which is how a
    // slanted outline gets into it.
    MakePtr<CPolyCurveDo>(triangle)->GetProperties(tree.Root());
    const CPtr<CImageSliceDo> read = MakePtr<CImageSliceDo>();
    read->SetProperties(tree.Root());
    // Across the three corners x runs from 0 to 400 and y from 0 to 300.
    EXPECT_EQ(read->GetSliceRect(), CRect(0, 0, 400, 300));
}

TEST(WebObjectsTest, WebObjectsDrawOnTheScreenOnly)
{
    const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, 7200, 7200));
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        OrvexGDI::CBitmapRC rc;
        // The bitmap covers exactly the slice's rectangle, so the pixel at (10, 10) of 20 x 20
        // lies well inside it.
        ASSERT_TRUE(rc.Create(CSize(20, 20), 32, CRect(0, 0, 7200, 7200)));
        rc.SetDrawMode(mode);
        slice->Draw(&rc);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = rc.DetachLtBitmap();
        // The top byte of an ARGB pixel is its alpha, so a non-zero value means something was
        // drawn. That is expected in mode 0 and must not happen in mode 1.
        EXPECT_EQ((bitmap->GetPixelARGB(10, 10) >> 24) != 0, mode == 0);
    }
}

// Create Contour through the view's command routing: where the contour stands, what it looks like, one undo
// step, and when the command is off.
#include "ViewCommandsFixture.h"

#include "commandtargets/ContourOutline.h"
#include "commandtargets/CreateContourCt.h"
#include "objects/ArtTextDo.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "dialogs/CreateContourDlg.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace createcontour_test {

using viewcommands_test::CommandView;
// Runs Create Contour with a modal hook standing in for the user: the hook fills in size and side
// and presses OK while Run is executing, so it must be installed before Run and removed
// afterwards. The tests then look at the layer, where an outside contour goes behind its source
// and an inside one in front, and at the selection and the undo stack. The dialog's choices
// outlive the dialog object, so ContourAnswer sets both size and side each time and no test leans
// on what an earlier one left. The last test draws its layer and compares it with a stored
// picture.
constexpr UINT kCreateContour = 1083;
// Document units in an inch; the shapes below are laid out in multiples of it.
constexpr int kInch = 72000;

// Answers the contour dialog with a size and side, then OK.
class ContourAnswer {
public:
    // The hook lasts as long as this object, so the object has to be alive around Run. The
    // previous hook is kept and put back by the destructor, also when a failed ASSERT leaves the
    // test early.
    ContourAnswer(int size, int side)
    {
        m_old = CDialog::SetModalHook([size, side](CDialog& dialog) {
            // A cast to a reference throws when another dialog opens, so a wrong dialog is not
            // silently answered.
            auto& contour = dynamic_cast<CCreateContourDlg&>(dialog);
            contour.m_size = size;
            contour.m_side = side;
            // FALSE copies the members into the controls. It must come before OnOK, which by the
            // MFC convention reads the controls back and would otherwise overwrite the size and
            // side just set.
            dialog.UpdateData(FALSE);
            dialog.OnOK();
        });
    }
    ~ContourAnswer() { CDialog::SetModalHook(m_old); }
    // A copy would put the old hook back a second time, possibly over one installed since.
    ContourAnswer(const ContourAnswer&) = delete;
    ContourAnswer& operator=(const ContourAnswer&) = delete;

private:
    CDialog::ModalHook m_old;
};

struct ContourView : CommandView {
    // Fifty steps is far more than any test here makes, so Steps() counts them all without old
    // ones being dropped.
    ContourView() { doc.GetCmdStack()->SetStackSize(50); }
    CLayer& Layer() const { return *doc.GetSpread(0)->GetCurrentLayer(); }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }
};

TEST(CreateContour, ASquareGetsALargerSquareBehindOrASmallerOneInFrontAsOneStep)
{
    struct Case {
        int size;
        int side;
        // Signed for the arithmetic below: positive grows the box, negative shrinks it. The same
        // size means different percentages by side; Large is 6 inside but 10 outside.
        double percent;
        int index;   // of the contour in the layer; the source is at 0 before
    };
    const Case cases[] = {
        {CCreateContourDlg::Medium, CCreateContourDlg::Outside, 5, 0},
        {CCreateContourDlg::Large, CCreateContourDlg::Inside, -6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ContourView t;
        const CPtr<CBaseDo> source = t.AddRectangle(CRect(kInch, kInch, 2 * kInch, 2 * kInch), 0, true);
        ASSERT_EQ(t.Update(kCreateContour).enabled, true);
        {
            const ContourAnswer answer(c.size, c.side);
            t.Run(kCreateContour);
        }
        ASSERT_EQ(t.Layer().GetObjectCount(), 2);
        const CPtr<CBaseDo> contour = t.Layer().GetObject(c.index);
        ASSERT_NE(contour, source);
        // The inch square's diagonal is about 101823 units. Medium outside moves each side out by
        // 5 percent, about 5091, so left is near 66909; Large inside moves in by 6 percent, about
        // 6109, so left is near 78109. The tolerance of 260 leaves room for curve fitting.
        const double distance = std::hypot(double(kInch), double(kInch)) * c.percent / 100.0;
        const CRect box = dynamic_cast<CPolyCurveDo&>(*contour).GetCurvesInCurveSpace().GetBBox();
        EXPECT_NEAR(box.left, kInch - distance, 260);
        EXPECT_NEAR(box.right, 2 * kInch + distance, 260);
        EXPECT_NEAR(box.top, kInch - distance, 260);
        // The selection has moved from the source to the new contour, so running the command again
        // would contour the contour.
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().front(), contour);
        EXPECT_EQ(t.Steps(), 1);
        EXPECT_EQ(t.doc.GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Contour"));
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Layer().GetObjectCount(), 1);
        EXPECT_EQ(t.Layer().GetObject(0), source);
    }
}

TEST(CreateContour, AShapeInsideAGroupIsContouredBesideItsGroup)
{
    for (const int side : {int(CCreateContourDlg::Outside), int(CCreateContourDlg::Inside)}) {
        SCOPED_TRACE(side);
        ContourView t;
        const CPtr<CBaseDo> back = t.AddRectangle(CRect(0, 0, kInch, kInch));
        O2DPolyCurve square;
        square.AddRect(CRect(kInch, kInch, 2 * kInch, 2 * kInch));
        const CPtr<CBaseDo> child(MakePtr<CPolyCurveDo>(square));
        O2DPolyCurve other;
        other.AddRect(CRect(3 * kInch, kInch, 4 * kInch, 2 * kInch));
        const CPtr<CBaseDo> sibling(MakePtr<CPolyCurveDo>(other));
        std::vector<CPtr<CBaseDo>> members{sibling, child};
        const CPtr<CBaseDo> group(MakePtr<CGroupDo>(members, CContainerDo::TypePlain));
        t.Layer().AddObject(group);
        const CPtr<CBaseDo> front = t.AddRectangle(CRect(0, 3 * kInch, kInch, 4 * kInch));
        // The child is selected directly, without its group.
        t.doc.GetSelection()->AddObjectOnSpread(child, 0);
        {
            const ContourAnswer answer(CCreateContourDlg::Small, side);
            t.Run(kCreateContour);
        }
        // The layer held back, group and front. A fourth object shows that the contour went into
        // the layer, not into the group. Outside it takes index 1 and pushes the group to 2;
        // inside the group stays at 1 and the contour takes 2. Front ends at 3 either way.
        ASSERT_EQ(t.Layer().GetObjectCount(), 4);
        EXPECT_EQ(t.Layer().GetObject(0), back);
        EXPECT_EQ(t.Layer().GetObject(side == CCreateContourDlg::Outside ? 2 : 1), group);
        EXPECT_EQ(t.Layer().GetObject(3), front);
        EXPECT_EQ(t.Steps(), 1);
    }
}

TEST(CreateContour, IsOnlyForOneObjectWithAClosedOutline)
{
    ContourView t;
    EXPECT_EQ(t.Update(kCreateContour).enabled, false);
    const CPtr<CBaseDo> a = t.AddRectangle(CRect(0, 0, kInch, kInch), 0, true);
    EXPECT_EQ(t.Update(kCreateContour).enabled, true);
    t.AddRectangle(CRect(2 * kInch, 0, 3 * kInch, kInch), 0, true);
    EXPECT_EQ(t.Update(kCreateContour).enabled, false);

    // Two lines and no AddClose, so the outline stays open.
    O2DCurve open;
    open.StartCurve(CPoint(0, 0));
    open.AddLine(CPoint(kInch, 0));
    open.AddLine(CPoint(kInch, kInch));
    const CPtr<CBaseDo> line(MakePtr<CPolyCurveDo>(open));
    t.Layer().AddObject(line);
    // Without emptying the selection first, the command would be off because of the object count,
    // and the open outline would go untested.
    t.doc.GetSelection()->RemoveAll();
    t.doc.GetSelection()->AddObjectOnSpread(line, 0);
    EXPECT_EQ(t.Update(kCreateContour).enabled, false);
}

TEST(CreateContour, CancelMakesNothingAndTheDialogShowsTheLastChoices)
{
    ContourView t;
    t.AddRectangle(CRect(0, 0, kInch, kInch), 0, true);
    {
        const CDialog::ModalHook old = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
        t.Run(kCreateContour);
        CDialog::SetModalHook(old);
    }
    EXPECT_EQ(t.Layer().GetObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 0);
    {
        const ContourAnswer answer(CCreateContourDlg::Large, CCreateContourDlg::Inside);
        t.Run(kCreateContour);
    }
    // A newly built dialog starts with the answers last given by OK, so they are kept outside the
    // dialog object.
    CCreateContourDlg again;
    EXPECT_EQ(again.m_size, CCreateContourDlg::Large);
    EXPECT_EQ(again.m_side, CCreateContourDlg::Inside);
    EXPECT_EQ(again.GetPercent(), 6);

    // A custom percentage beyond 100 is refused, whatever the size chosen.
    OCScopedResponder responder({IDOK, IDCANCEL});
    CCreateContourDlg refused;
    const CDialog::ModalHook old = CDialog::SetModalHook([](CDialog& dialog) {
        dialog.SetDlgItemText(CCreateContourDlg::kCustomPercent, QStringLiteral("101"));
        dialog.OnOK();
    });
    // The value 101 is just past the upper limit, so OK does not end the dialog with IDOK. The
    // first question the responder received is the range message.
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    CDialog::SetModalHook(old);
    ASSERT_FALSE(responder->Asked().empty());
    EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Please enter an integer between 0 and 100."));
    // The refused attempt leaves the remembered size as it was.
    EXPECT_EQ(CCreateContourDlg().m_size, CCreateContourDlg::Large);
}

// Text is contoured by its letters' size, not its box: half the percentage of the em size outside, a fifth
// inside, never under 100 units; a long line gets the contour its letters call for.
TEST(CreateContour, TextTakesItsDistanceFromItsFontSize)
{
    struct Case {
        double size;
        int percent;
        Contour::Side side;
        double distance;
    };
    // Worked through: 5 percent of 24000 is 1200, half of it 600 outside and a fifth 240 inside.
    // For size 1000, 2 percent is 20 and a fifth of that 4, which is raised to the minimum of 100.
    const Case cases[] = {
        {24000, 5, Contour::Side::Outside, 600},
        {24000, 5, Contour::Side::Inside, 240},
        {1000, 2, Contour::Side::Inside, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Contour::DistanceForText(c.size, c.percent, c.side), c.distance) << c.size;

    ContourView t;
    auto text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Contours around a long line of text"));
    const CPtr<CBaseDo> source(text);
    t.Layer().AddObject(source);
    t.doc.GetSelection()->AddObjectOnSpread(source, 0);
    // The first glyph's size stands for the whole line, since the text is set in one go with no
    // other formatting.
    const double size = source->GetTextAttsConst()->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphIntSize);
    {
        const ContourAnswer answer(CCreateContourDlg::Large, CCreateContourDlg::Outside);
        t.Run(kCreateContour);
    }
    ASSERT_EQ(t.Layer().GetObjectCount(), 2);
    // Converts the text to curves only to measure the letters; the converted object is never added
    // to the layer.
    const CRect outline = MakePtr<CPolyCurveDo>(source, false)->GetTransformedCurves()->GetBBox();
    const CRect box = dynamic_cast<CPolyCurveDo&>(*t.Layer().GetObject(0)).GetCurvesInCurveSpace().GetBBox();
    const double expected = Contour::DistanceForText(size, 10, Contour::Side::Outside);
    // The contour's box is the letters' box grown by about the distance on each side (rounded tips and the
    // fitted curves reach a little further).
    const int grown = box.Width() - outline.Width();
    EXPECT_GT(grown, 2 * expected * 0.75);
    EXPECT_LT(grown, 2 * expected * 2);
    // Ten percent of the long line's diagonal must exceed four times the expected distance.
    // Growing by that on both sides would add over eight times the distance, well past the upper
    // bound of four checked above.
    const double byBox = Contour::DistanceFor(std::hypot(double(outline.Width()), double(outline.Height())), 10);
    EXPECT_GT(byBox, 4 * expected) << "the box would have given a far larger contour";
}

// A five-pointed star with its large contour outside (behind it) and its small contour inside (in front of it):
// its tips, sharper than thirty degrees, come out rounded; the sides stay straight.
TEST(CreateContour, AStarsOutsideAndInsideContoursMatchTheReferencePicture)
{
    ContourView t;
    O2DCurve outline;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows downwards, and advances 36 degrees a step. Even steps are
        // tips at one inch, odd ones valleys at a quarter inch: step 0 lands on (144000, 72000),
        // step 1 on about (154580, 129438).
        const double angle = -1.5707963267948966 + i * 3.141592653589793 / 5.0;
        const double radius = i % 2 ? 0.25 * kInch : kInch;
        const CPoint at(2 * kInch + int(std::lround(radius * std::cos(angle))),
                        2 * kInch + int(std::lround(radius * std::sin(angle))));
        if (i == 0)
            outline.StartCurve(at);
        else
            outline.AddLine(at);
    }
    // The command is only enabled for a closed outline.
    outline.AddClose();
    const CPtr<CPolyCurveDo> star = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillSolid gold(RGB(240, 190, 40), QString());
    star->SetBrushFill(&gold, false, false);
    const CPtr<CBaseDo> source(star);
    t.Layer().AddObject(source);
    const std::pair<int, int> asked[] = {{CCreateContourDlg::Large, CCreateContourDlg::Outside},
                                         {CCreateContourDlg::Small, CCreateContourDlg::Inside}};
    for (const auto& [size, side] : asked) {
        // The first pass leaves its new contour selected, so the star has to be selected again or
        // the second contour would be made from the first.
        t.doc.GetSelection()->RemoveAll();
        t.doc.GetSelection()->AddObjectOnSpread(source, 0);
        const ContourAnswer answer(size, side);
        ASSERT_TRUE(t.Run(kCreateContour));
    }
    ASSERT_EQ(t.Layer().GetObjectCount(), 3);
    EXPECT_EQ(t.Steps(), 2);
    // The inside contour is white like the outside one: tint it so that the picture tells them apart.
    const OrvexGDI::CFillSolid blue(RGB(60, 120, 220), QString());
    // Index 2 is the inside contour: the outside one lies at 0 and the star at 1.
    t.Layer().GetObject(2)->SetBrushFill(&blue, false, false);

    constexpr int kSide = 120;
    constexpr double kScale = double(kSide) / (3.0 * kInch);   // the star's 2.5 inches and a margin
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(kSide, kSide));
    ASSERT_TRUE(target);
    // The scale is 120 / 216000, or 1800 units to a pixel, so the offset is -20 pixels. The star's
    // centre at 144000 maps to 80 - 20 = 60, the middle of the bitmap.
    const double offset = -0.5 * kInch * kScale;
    target->SetViewTransform(O2DLtGeneral(kScale, 0, offset, 0, kScale, offset));
    // Covers pixels -20 to 140, so the whole bitmap is grey and the white outside contour stands
    // out.
    target->DrawRectangle(CRect(0, 0, 4 * kInch, 4 * kInch), MakePtr<OrvexGDI::CGDIBrush>(RGB(90, 90, 90)), nullptr);
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    // Index order is back to front: the star must cover the middle of the outside contour and lie
    // under the inside one.
    for (int i = 0; i < t.Layer().GetObjectCount(); ++i)
        t.Layer().GetObject(i)->DrawToContext(context.get());
    ExpectMatchesGolden(*target->GetBitmap(), QStringLiteral("golden/commandtargets/contour-star.png"), 4);
}

} // namespace createcontour_test

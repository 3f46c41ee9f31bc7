// The design-guide commands on their edge: the last shown curve set, guides of another kind, colours that keep
// the guide's opacity and fades that keep each set's colour.
#include "CommandTestSupport.h"

#include "commands/CmdDesignObjectFill.h"
#include "commands/CmdDivineHideShowCurve.h"
#include "commands/CmdResetDivine.h"
#include "commands/CmdResetExportOverlay.h"
#include "commands/CmdResetThirds.h"
#include "document/DesignGuideLayer.h"
#include "document/VantilCmdStack.h"
#include "objects/DivineDo.h"
#include "objects/GuideLines.h"
#include "objects/ThirdsDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DLtScale.h"

using namespace CommandTest;

namespace {

// Gives the colour of a solid fill, and 0xFFFFFFFF for null or another kind of fill. RGB() leaves
// the top byte zero, so that value equals no colour the tests expect.
COLORREF DesignGuideColourOf(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    return solid ? solid->GetColour().GetRGB() : 0xFFFFFFFFu;
}

// A spread whose design layer holds one divine guide with its three curve sets, built for a 20000
// by 30000 rectangle. Commands run through the document, so each can be undone from its stack.
class DesignGuideCommands : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        spread = AddSpread();
        const DivineCurves curves = BuildDivineCurves(CRect(0, 0, 20000, 30000));
        divine = MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents);
        spread->GetDesignLayer()->AddObject(CPtr<CBaseDo>(divine.get()));
    }
    // Runs the command on a selection of one object. That selection is destroyed on return, so a
    // later Undo or Redo cannot lean on the target.
    bool Run(const CPtr<OCCmd>& command, const CPtr<CBaseDo>& first)
    {
        const std::unique_ptr<CSelection> target = Select({first});
        return doc.DoCommand(command, target.get());
    }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }

    CPtr<CSpread> spread;
    CPtr<CDivineDo> divine;
};

TEST_F(DesignGuideCommands, HidingTheLastShownSetDoesNothingAndNeitherDoesItsUndo)
{
    // Two of the three sets are switched off, which leaves the tangents as the last one shown.
    divine->ToggleCurve(CDivineDo::kSpiral);
    divine->ToggleCurve(CDivineDo::kRectangles);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdDivineHideShowCurve>(CDivineDo::kTangents)), CPtr<CBaseDo>(divine.get())));
    EXPECT_TRUE(divine->IsCurveShown(CDivineDo::kTangents));
    // The command changed nothing but still counts as a step, so there is something to undo. An
    // undo that simply toggled would hide the tangents here.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(divine->IsCurveShown(CDivineDo::kTangents));
    EXPECT_FALSE(divine->IsCurveShown(CDivineDo::kSpiral)) << "undo hides nothing else and shows nothing";

    // The counterpart: the spiral is hidden and the tangents are shown, so this toggle does take
    // effect and undo reverses it.
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdDivineHideShowCurve>(CDivineDo::kSpiral)), CPtr<CBaseDo>(divine.get())));
    EXPECT_TRUE(divine->IsCurveShown(CDivineDo::kSpiral));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(divine->IsCurveShown(CDivineDo::kSpiral));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(divine->IsCurveShown(CDivineDo::kSpiral));
}

TEST_F(DesignGuideCommands, ResetsLeaveAGuideOfAnotherKindAlone)
{
    // Both guides are scaled first, because a reset that wrongly took effect would show only on a
    // guide that is off its original size.
    divine->Transform(O2DLtGeneral(CPoint(0, 0), O2DLtScale(2.0)));
    const CRect scaled = divine->GetUntransformedBox();
    CPtr<CThirdsDo> thirds = MakePtr<CThirdsDo>(BuildThirdsCurve(CRect(0, 0, 900, 600)));
    thirds->Transform(O2DLtGeneral(CPoint(0, 0), O2DLtScale(3.0)));
    spread->GetDesignLayer()->AddObject(CPtr<CBaseDo>(thirds.get()));

    Run(CPtr<OCCmd>(MakePtr<CCmdResetThirds>()), CPtr<CBaseDo>(divine.get()));
    Run(CPtr<OCCmd>(MakePtr<CCmdResetExportOverlay>()), CPtr<CBaseDo>(divine.get()));
    Run(CPtr<OCCmd>(MakePtr<CCmdResetDivine>()), CPtr<CBaseDo>(thirds.get()));
    EXPECT_EQ(divine->GetUntransformedBox(), scaled);
    // 900 by 600 scaled by 3 is 2700 by 1800, so the divine reset left it alone.
    EXPECT_EQ(thirds->GetCurve()->GetBBox(), CRect(0, 0, 2700, 1800));

    // An ordinary object first: not a guide, so nothing is coloured.
    CPtr<CBaseDo> box = Fill(*spread->GetCurrentLayer(), 1).front();
    const COLORREF before = DesignGuideColourOf(box->GetPenFill());
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    Run(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50064u, red, false, -1)), box);
    EXPECT_EQ(DesignGuideColourOf(box->GetPenFill()), before);
}

TEST_F(DesignGuideCommands, AColourKeepsTheSetsOpacityAndAFadeKeepsEachSetsColour)
{
    // The fill is fully opaque while the set has an opacity of 192, so the check can tell which of
    // the two is kept. The last argument names the one set to colour.
    const OrvexGDI::CFillSolid opaqueTeal(RGB(0, 128, 128), QString(), 255);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50063u, opaqueTeal, false, CDivineDo::kRectangles)),
                    CPtr<CBaseDo>(divine.get())));
    EXPECT_EQ(DesignGuideColourOf(divine->GetPenFill(CDivineDo::kRectangles)), RGB(0, 128, 128));
    EXPECT_EQ(divine->GetPenFill(CDivineDo::kRectangles)->GetAlpha(), 192) << "the guide's opacity stays";

    // With true the fill's opacity counts instead of its colour, and -1 reaches every set. The
    // colour 1, 2, 3 belongs to no set, so it would be noticed if it were taken over.
    const OrvexGDI::CFillSolid faded(RGB(1, 2, 3), QString(), 128);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50058u, faded, true, -1)), CPtr<CBaseDo>(divine.get())));
    for (int set = 0; set < CDivineDo::kSetCount; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(divine->GetPenFill(set)->GetAlpha(), 128);
    }
    EXPECT_EQ(DesignGuideColourOf(divine->GetFirstPenFill()), RGB(0, 255, 0)) << "the spiral keeps its green";
    // The fade is undone first, which brings back 192; the second undo takes the rectangles from
    // teal to their blue.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(divine->GetPenFill(CDivineDo::kTangents)->GetAlpha(), 192);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(DesignGuideColourOf(divine->GetPenFill(CDivineDo::kRectangles)), RGB(0, 0, 255));
}

} // namespace

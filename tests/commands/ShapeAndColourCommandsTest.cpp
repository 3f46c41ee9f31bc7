// The quick-shape handle and lock-geometry commands and the colour-management command.
#include "CommandTestSupport.h"

#include "attributes/QuickShapeInfo.h"
#include "colour/ColourManagement.h"
#include "commands/CmdColourMode.h"
#include "commands/CmdQuickShapeParameterChange.h"
#include "commands/QuickShapeLockGeometryCommand.h"
#include "document/VantilCmdStack.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCCmdStack.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DLtScale.h"

using namespace CommandTest;

namespace {

// Runs the quick-shape and colour commands through a document's command stack and compares the
// shape or the settings after doing, undoing and redoing. The quick-shape fixture puts one polygon
// on a layer and selects it, and the commands take their target from that selection. The colour
// tests add a spread and watch the document's own settings object. A refusal shows in three
// places: the recorded verify count, the result of DoCommand and an undo stack that stays empty.
constexpr int kPolygonShapeType = 2;   // handle 0: the number of sides, a whole number

// The areas of the redraw notifications (8) it hears.
class RedrawAreaListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        // A payload of another type makes the cast give null, so the pointer is tested before the
        // code and such notifications are passed over.
        if (const auto* hint = dynamic_cast<const CViewRedrawHint*>(payload); hint && code == 8)
            rects.push_back(hint->GetArea().GetRect());
        return 0;
    }
    std::vector<CRect> rects;
};

class QuickShapeCommandTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        CPtr<CSpread> spread = AddSpread();
        shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(kPolygonShapeType);
        shape->FitShapeToRect(CRect(0, 0, 10000, 8000), O2DLtGeneral());
        // The reset follows the type and the fit, so it acts on a polygon that already has its
        // 10000 by 8000 size.
        shape->ResetHandles(-1);
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(shape.get()));
        // Layer, selection and fixture all refer to this one object, so a test can read a
        // command's effect straight from shape.
        doc.GetSelection()->Add(CPtr<CBaseDo>(shape.get()));
    }
    double Sides() const
    {
        OCUnit value;
        // EXPECT is needed here because ASSERT contains a plain return, which does not compile in
        // a function that returns a double.
        EXPECT_TRUE(shape->GetHandleAsUnit(0, value));
        return value.GetValue(OCUnit::kWholeNumber);
    }

    CPtr<CQShapeDo> shape;
};

} // namespace

TEST_F(QuickShapeCommandTest, HandleChangeExchangesValuesAndRedrawsBothAreas)
{
    const double before = Sides();
    const CRect oldArea = shape->GetRenderBounds();
    listener.heard.clear();
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(
        MakePtr<CCmdQuickShapeParameterChange>(0, OCUnit(before + 4, OCUnit::kWholeNumber), *doc.GetSelection()))));
    EXPECT_EQ(Sides(), before + 4);
    EXPECT_TRUE(doc.GetCmdStack()->GetUndo(0)->GetDescription(255).startsWith(QStringLiteral("Edit ")));
    // The three codes must follow one another in this order; notifications before or after them
    // are allowed.
    EXPECT_NE(listener.Codes().find("6 8 7"), std::string::npos) << listener.Codes();

    // The redraw covers the union of the areas before and after.
    CRect expected = oldArea;
    // Read while the new number of sides is still in force. Undo goes from this area back to
    // oldArea, so the union is the same in both directions.
    expected.UnionRect(expected, shape->GetRenderBounds());
    RedrawAreaListener areas;
    // Attached only around the undo, so rects holds nothing from the first run, and detached
    // before the local listener goes out of scope.
    doc.AddView(&areas);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    doc.RemoveView(&areas);
    EXPECT_EQ(Sides(), before);
    // One rectangle means the old and the new area arrive in a single notification, not one each.
    ASSERT_EQ(areas.rects.size(), 1u);
    EXPECT_EQ(areas.rects.front(), expected);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(Sides(), before + 4);
}

TEST_F(QuickShapeCommandTest, HandleIndexOutsideTheShapeIsRefused)
{
    const QString before = DocumentText(doc);
    for (int handle : {-1, 4, 40}) {
        VerifyRecorder verify;
        CPtr<CCmdQuickShapeParameterChange> command =
            MakePtr<CCmdQuickShapeParameterChange>(handle, OCUnit(5, OCUnit::kWholeNumber), *doc.GetSelection());
        // The bad index is already reported by the constructor; DoCommand then refuses the command
        // without the document changing.
        EXPECT_EQ(verify.Count(), 1);
        EXPECT_FALSE(doc.DoCommand(CPtr<OCCmd>(command.get())));
    }
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), 0);
    EXPECT_EQ(DocumentText(doc), before);

    VerifyRecorder verify;
    // The test above shows handle 0 to be acceptable, so the one report counted here belongs to
    // Clone, which gives null.
    EXPECT_EQ(MakePtr<CCmdQuickShapeParameterChange>(0, OCUnit(5, OCUnit::kWholeNumber), *doc.GetSelection())->Clone(),
              nullptr);
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(QuickShapeCommandTest, LockRecordsTheFitSizeUndoKeepsItRedoRecordsAgain)
{
    const CRect fit = shape->GetShapeInfo().GetFitRect();
    ASSERT_FALSE(shape->GetShapeInfo().GetLockGeometry());
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<QuickShapeLockGeometryCommand>(*doc.GetSelection()))));
    EXPECT_TRUE(shape->GetShapeInfo().GetLockGeometry());
    EXPECT_EQ(shape->GetShapeInfo().GetTrueWidth(), fit.Width());
    EXPECT_EQ(shape->GetShapeInfo().GetTrueHeight(), fit.Height());
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Lock Geometry"));

    // Stretches the shape outside the command stack, so that a size recorded anew on redo can be
    // told from the one recorded first.
    shape->Transform(O2DLtScale(2, 1));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FALSE(shape->GetShapeInfo().GetLockGeometry());
    EXPECT_EQ(shape->GetShapeInfo().GetTrueWidth(), fit.Width()) << "undo keeps the recorded size";

    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_TRUE(shape->GetShapeInfo().GetLockGeometry());
    // Compared with the present fit rectangle and not with the saved fit, because redo measures
    // the shape again.
    EXPECT_EQ(shape->GetShapeInfo().GetTrueWidth(), shape->GetShapeInfo().GetFitRect().Width());
}

TEST_F(QuickShapeCommandTest, LockWithoutASingleShapeCannotBeDone)
{
    // A second selected object is enough: the command then has no single shape to lock, reports
    // false as its lock value and cannot be done.
    doc.GetSelection()->Add(MakeObject(500));
    CPtr<QuickShapeLockGeometryCommand> two = MakePtr<QuickShapeLockGeometryCommand>(*doc.GetSelection());
    EXPECT_FALSE(two->GetLockValue());
    EXPECT_FALSE(two->CanBaseDo(doc.GetSelection()));
    EXPECT_FALSE(doc.DoCommand(CPtr<OCCmd>(two.get())));
}

namespace {

class ColourModeCommandTest : public DocFixture {};

} // namespace

TEST_F(ColourModeCommandTest, ModeOnlyUndoRestoresTheModeAndAFullChangeEverySetting)
{
    AddSpread();
    // A reference to the document's own object, so each later read shows what the command or its
    // undo did without fetching it again.
    CColourManagement& settings = *doc.GetColourManager();
    settings.SetRGBProfile(QStringLiteral("first.icc"));
    settings.SetDocumentColourMode(OrvexGDI::IColourManager::ColourModeRGB);

    listener.heard.clear();
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CmdColourMode>(OrvexGDI::IColourManager::ColourModeCMYK))));
    EXPECT_EQ(settings.GetColourMode(), OrvexGDI::IColourManager::ColourModeCMYK);
    EXPECT_EQ(settings.GetRGBProfileName(), QStringLiteral("first.icc")) << "a mode change leaves the profiles";
    EXPECT_TRUE(listener.HasCode(17));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Colour management"));
    // The mode is changed behind the command's back; undo restores only the mode.
    settings.SetRGBProfile(QStringLiteral("second.icc"));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(settings.GetColourMode(), OrvexGDI::IColourManager::ColourModeRGB);
    EXPECT_EQ(settings.GetRGBProfileName(), QStringLiteral("second.icc"));

    CColourManagement wanted;
    // Starting from a copy leaves just the two profiles and the mode different, so IsEqual below
    // also covers the settings the test does not name.
    wanted.Assign(settings);
    wanted.SetRGBProfile(QStringLiteral("third.icc"));
    wanted.SetCMYKProfile(QStringLiteral("press.icc"));
    wanted.SetDocumentColourMode(OrvexGDI::IColourManager::ColourModeCMYK);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CmdColourMode>(wanted))));
    EXPECT_TRUE(settings.IsEqual(wanted));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(settings.GetRGBProfileName(), QStringLiteral("second.icc"));
    // The test never set a CMYK profile on the document, so it checks only that the command's name
    // is gone and does not rely on a default.
    EXPECT_NE(settings.GetCMYKProfileName(), QStringLiteral("press.icc"));
    EXPECT_EQ(settings.GetColourMode(), OrvexGDI::IColourManager::ColourModeRGB);
}

TEST_F(ColourModeCommandTest, AnUnknownModeIsRefused)
{
    AddSpread();
    VerifyRecorder verify;
    CPtr<CmdColourMode> command = MakePtr<CmdColourMode>(7);
    EXPECT_GE(verify.Count(), 1);
    EXPECT_FALSE(doc.DoCommand(CPtr<OCCmd>(command.get())));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), 0);
    EXPECT_EQ(command->Clone(), nullptr);
}

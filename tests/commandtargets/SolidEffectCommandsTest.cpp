// Instant 3D's dialog and Remove 3D Effects from the effect target: the dialog works on what of the selection
// can be solid and refuses a selection of which nothing can; Remove 3D Effects makes every selected solid flat
// as one step that undo takes back.
#include "TargetTestSupport.h"

#include "commands/CmdInstant3d.h"
#include "commandtargets/EffectCt.h"
#include "dialogs/Instant3dDlg.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/threed/Parameters.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using TargetTest::TargetView;

constexpr UINT kInstant3dSettings = CEffectCt::kInstant3dSettings;
constexpr UINT kRemove3d = CEffectCt::kRemove3dEffects;

CPtr<CBaseDo> OpenCurve(int x)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(x, 0));
    curve.AddLine(CPoint(x + 5000, 3000));
    O2DPolyCurve curves;
    curves.Add(curve);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// The objects the Instant 3D dialog was shown, or nothing when it was not shown; the dialog is cancelled.
struct DialogProbe {
    DialogProbe()
        : previous(CDialog::SetModalHook([this](CDialog& shown) {
              auto* dialog = dynamic_cast<CInstant3dDlg*>(&shown);
              ASSERT_NE(dialog, nullptr);
              ++shownCount;
              dialog->OnCancel();
          }))
    {
    }
    ~DialogProbe() { CDialog::SetModalHook(previous); }
    int shownCount = 0;
    CDialog::ModalHook previous;
};

void MakeSolid(TargetView& t, const std::vector<CPtr<CBaseDo>>& objects)
{
    t.Select(objects);
    ASSERT_TRUE(t.doc.DoCommand(MakePtr<CCmdInstant3d>(CCmdInstant3d::On,
                                                       CDo3dBaseEffects::ToBlock(O3dApplet::Parameters()), false)));
}

} // namespace

// The dialog opens on the objects that can be solid, the others let go of first without a word; with nothing
// that can be solid the person is told why and no dialog opens.
TEST(SolidEffectCommands, TheInstant3dDialogKeepsWhatCanBeSolidAndRefusesTheRest)
{
    struct Case {
        const char* name;
        bool withSquare;
        int shown;
        int left;
        bool told;
    };
    for (const Case c : {Case{"a square and an open curve", true, 1, 1, false},
                         Case{"an open curve alone", false, 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        TargetView t;
        std::vector<CPtr<CBaseDo>> objects;
        if (c.withSquare)
            objects.push_back(t.Add(TargetTest::Square(0, 0, 72000)));
        const CPtr<CBaseDo> open = t.Add(OpenCurve(100000));
        objects.push_back(open);
        t.Select(objects);
        EXPECT_TRUE(t.Update(kInstant3dSettings).enabled);

        DialogProbe probe;
        ASSERT_TRUE(t.Run(kInstant3dSettings));
        EXPECT_EQ(probe.shownCount, c.shown);
        EXPECT_EQ(t.doc.GetSelection()->GetCount(), c.left);
        EXPECT_EQ(t.doc.GetSelection()->IndexOf(open.get()) >= 0, !c.withSquare);
        EXPECT_EQ(t.asked.size(), c.told ? 1 : 0);
        if (c.told)
            EXPECT_TRUE(t.asked.front().startsWith(QStringLiteral("Instant 3D doesn't work with shapes which are not closed")))
                << t.asked.front().toStdString();
        EXPECT_EQ(t.UndoSize(), 0);
    }
}

// The effect target's own answer to Instant 3D is the dialog; in a view the tool target, registered after it,
// answers first and makes the Instant 3D tool current.
TEST(SolidEffectCommands, TheEffectTargetAnswersInstant3dWithItsDialog)
{
    TargetView t;
    const CPtr<CBaseDo> square = t.Add(TargetTest::Square(0, 0, 72000));
    t.Select({square});
    CEffectCt target;
    target.Init(&t.doc, t.view.get());
    DialogProbe probe;
    ASSERT_TRUE(target.OnCmdMsg(CEffectCt::kInstant3d, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(probe.shownCount, 1);
}

TEST(SolidEffectCommands, TheInstant3dDialogIsOffWithoutASelectionToWorkOn)
{
    TargetView t;
    EXPECT_FALSE(t.Update(kInstant3dSettings).enabled) << "nothing selected";
    t.Select({t.Add(TargetTest::Square(0, 0, 72000))});
    EXPECT_TRUE(t.Update(kInstant3dSettings).enabled);
}

// Every selected solid goes flat in one step titled "Remove 3D Effects"; undo makes them solid again exactly.
TEST(SolidEffectCommands, RemoveThreeDEffectsFlattensTheSelectionInOneStep)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(20);
    const CPtr<CBaseDo> first = t.Add(TargetTest::Square(0, 0, 72000));
    const CPtr<CBaseDo> second = t.Add(TargetTest::Square(100000, 0, 72000));
    const CPtr<CBaseDo> flat = t.Add(TargetTest::Square(200000, 0, 72000));
    t.Select({flat});
    EXPECT_FALSE(t.Update(kRemove3d).enabled) << "nothing solid is selected";

    MakeSolid(t, {first, second});
    ASSERT_TRUE(first->Has3dEffects());
    t.Select({first, second, flat});
    EXPECT_TRUE(t.Update(kRemove3d).enabled);
    const QByteArray solid = t.Tree();
    const int steps = t.UndoSize();

    ASSERT_TRUE(t.Run(kRemove3d));
    EXPECT_FALSE(first->Has3dEffects());
    EXPECT_FALSE(second->Has3dEffects());
    EXPECT_FALSE(flat->Has3dEffects());
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Remove 3D Effects"));
    EXPECT_FALSE(t.Update(kRemove3d).enabled);

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.Tree() == solid) << "undo gives back the solids exactly";
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_FALSE(first->Has3dEffects());
}

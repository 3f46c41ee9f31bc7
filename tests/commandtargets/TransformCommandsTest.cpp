// The transform commands: each edit of the selection is one undo step; locked objects and empty selections turn
// the commands off; replicating and transformed copies follow the dialogs' values.
#include "ViewCommandsFixture.h"

#include "commandtargets/TransformCt.h"
#include "dialogs/ReplicateDlg.h"
#include "dialogs/SizeDlg.h"
#include "dialogs/TransformDlg.h"
#include "document/VantilCmdStack.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/Dialog.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

#include <functional>

namespace transformcommands_test {

using viewcommands_test::CommandView;

constexpr UINT kTransformRotateRight90 = 32816;
constexpr UINT kTransformLock = 33008;
constexpr UINT kTransformUnlock = 33011;
constexpr UINT kTransformSize = 32997;
constexpr UINT kTransformReplicate = 32843;
constexpr UINT kTransformTransform = 32844;
// The mask for bit 1 of GetFlags(). SetFlag takes the bit number instead, so SetFlag(1, true) is
// what makes GetFlags() & 2 non-zero.
constexpr unsigned kLockedFlag = 2;

// Each test, and each case of the size test, builds a fresh view, so the step and object counts it
// checks start from zero.
struct TransformView : CommandView {
    TransformView() { doc.GetCmdStack()->SetStackSize(50); }
    // An unselected rectangle.
    CPtr<CBaseDo> Box(int left, int top, int width, int height)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(left, top, left + width, top + height));
        CPtr<CBaseDo> box(MakePtr<CPolyCurveDo>(curves));
        // The box goes straight into the layer and not through a command, so it adds no undo step
        // and Steps() counts only what the tested command records.
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(box);
        return box;
    }
    // Replaces the selection and keeps the order of the list. The order matters for the size
    // command, which takes its measure from the last object.
    void Select(const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
    }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }
    // Counts the objects of the current layer on the first spread, originals included along with
    // copies.
    int ObjectCount() const { return int(doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size()); }
};

// Answers the next dialog: fill changes its values, then OK.
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(CDialog&)> fill)
    {
        // The hook stays in place for the life of this object and the previous one is kept for the
        // destructor, so the answer must be created before the command runs. The filler is copied
        // into the hook, but anything it captures by reference must outlive this object.
        m_old = CDialog::SetModalHook([fill](CDialog& dialog) {
            fill(dialog);
            // The fields show what was filled in; OK reads them back.
            dialog.UpdateData(FALSE);
            dialog.OnOK();
        });
    }
    ~DialogAnswer() { CDialog::SetModalHook(m_old); }
    // A copy would put the old hook back a second time, possibly over one installed since.
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

private:
    CDialog::ModalHook m_old;
};

TEST(TransformCommands, RotateRightTurnsTheSelectionAQuarterAsOneStep)
{
    TransformView t;
    const CPtr<CBaseDo> box = t.Box(72000, 72000, 144000, 72000);
    t.Select({box});
    EXPECT_EQ(t.Update(kTransformRotateRight90).enabled, true);
    t.Run(kTransformRotateRight90);
    const CRect turned = box->GetBounds();
    // A box of 144000 by 72000 must come out as 72000 by 144000. The 2 units of tolerance leave
    // room for rounding in the rotation.
    EXPECT_NEAR(turned.Width(), 72000, 2);
    EXPECT_NEAR(turned.Height(), 144000, 2);
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_NEAR(box->GetBounds().Width(), 144000, 2);
}

TEST(TransformCommands, CommandsAreOffForAnEmptyOrLockedSelection)
{
    TransformView t;
    for (UINT id : {32835u, 32836u, 32844u, 32833u, 1753u, 32972u, 32816u})
        EXPECT_EQ(t.Update(id).enabled, false) << id;
    const CPtr<CBaseDo> a = t.Box(0, 0, 1000, 1000);
    const CPtr<CBaseDo> b = t.Box(2000, 0, 1000, 1000);
    t.Select({a, b});
    EXPECT_EQ(t.Update(32997).enabled, true);
    EXPECT_EQ(t.Update(1759).enabled, false);   // distributing needs three
    // One locked object out of two is enough to turn these commands off, including the size
    // command that was on just before.
    a->SetFlag(1, true);
    for (UINT id : {32835u, 32836u, 32844u, 1753u, 32997u, 32816u})
        EXPECT_EQ(t.Update(id).enabled, false) << id;
    // Replicating stays available with a locked object in the selection.
    EXPECT_EQ(t.Update(kTransformReplicate).enabled, true);
    // Running a command that is turned off must leave the undo stack empty.
    t.Run(32835);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(TransformCommands, LockRecordsOnlyTheUnlockedObjectsAndUnlockClearsAll)
{
    TransformView t;
    const CPtr<CBaseDo> locked = t.Box(0, 0, 1000, 1000);
    const CPtr<CBaseDo> free = t.Box(2000, 0, 1000, 1000);
    locked->SetFlag(1, true);
    t.Select({locked, free});
    t.Run(kTransformLock);
    EXPECT_NE(free->GetFlags() & kLockedFlag, 0u);
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(free->GetFlags() & kLockedFlag, 0u);
    // Undo must give back the mixed state: the object that was locked beforehand stays locked,
    // because the lock step did not cover it.
    EXPECT_NE(locked->GetFlags() & kLockedFlag, 0u);

    // The selection is mixed again here, so this shows that one locked object is enough for Unlock
    // to act.
    t.Run(kTransformUnlock);
    EXPECT_EQ(locked->GetFlags() & kLockedFlag, 0u);
    EXPECT_EQ(free->GetFlags() & kLockedFlag, 0u);
    // Nothing locked: Unlock records nothing.
    const int steps = t.Steps();
    t.Run(kTransformUnlock);
    EXPECT_EQ(t.Steps(), steps);
}

TEST(TransformCommands, SizeMakesTheOthersAsLargeAsTheLastSelectedKeepingTheirCorners)
{
    struct Case {
        bool sameWidth;
        bool sameHeight;
        CSize first;   // the first object's size afterwards
    };
    // With both flags the 1000 by 1000 box becomes 4000 by 3000; with the width alone it becomes
    // 4000 by 1000.
    for (const Case& c : {Case{true, true, CSize(4000, 3000)}, Case{true, false, CSize(4000, 1000)}}) {
        SCOPED_TRACE(c.sameHeight);
        TransformView t;
        const CPtr<CBaseDo> first = t.Box(1000, 1000, 1000, 1000);
        const CPtr<CBaseDo> second = t.Box(5000, 2000, 2000, 500);
        const CPtr<CBaseDo> reference = t.Box(9000, 0, 4000, 3000);
        t.Select({first, second, reference});
        const DialogAnswer answer([&](CDialog& dialog) {
            // The cast to a reference throws if the command opens any other dialog, so a wrong
            // dialog fails the test.
            auto& size = dynamic_cast<CSizeDlg&>(dialog);
            size.m_sameWidth = c.sameWidth;
            size.m_sameHeight = c.sameHeight;
        });
        t.Run(kTransformSize);
        const CRect bounds = first->GetBounds();
        EXPECT_EQ(bounds.TopLeft(), CPoint(1000, 1000));
        EXPECT_NEAR(bounds.Width(), c.first.cx, 2);
        EXPECT_NEAR(bounds.Height(), c.first.cy, 2);
        EXPECT_EQ(second->GetBounds().TopLeft(), CPoint(5000, 2000));
        // The reference object supplies the size and must itself stay exactly as it was.
        EXPECT_EQ(reference->GetBounds(), CRect(9000, 0, 13000, 3000));
        EXPECT_EQ(t.Steps(), 1);
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(first->GetBounds(), CRect(1000, 1000, 2000, 2000));
    }
}

TEST(TransformCommands, ReplicateFillsAGridOfTouchingCopiesAndOneUndoRemovesThem)
{
    // The last check reads the column count back from this registry, so it is set up before the
    // command runs.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    TransformView t;
    const CPtr<CBaseDo> box = t.Box(0, 0, 10000, 5000);
    t.Select({box});
    const DialogAnswer answer([](CDialog& dialog) {
        auto& grid = dynamic_cast<CReplicateDlg&>(dialog);
        grid.m_columns = 3;
        grid.m_rows = 2;
        grid.m_gapX = 0;
        grid.m_gapY = 0;
    });
    t.Run(kTransformReplicate);
    // Three columns by two rows make 6 objects, and the original fills one of the cells.
    EXPECT_EQ(t.ObjectCount(), 6);
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 6);
    std::vector<CPoint> corners;
    for (const CPtr<CBaseDo>& object : t.doc.GetSelection()->GetObjects())
        corners.push_back(object->GetBounds().TopLeft());
    // With no gap the cells lie one box apart: the third column starts at 2 * 10000 = 20000 and
    // the second row at 5000. The search ignores the order of the copies, and the original's own
    // corner at 0, 0 is left out.
    for (const CPoint& expected : {CPoint(10000, 0), CPoint(20000, 0), CPoint(0, 5000), CPoint(10000, 5000),
                                   CPoint(20000, 5000)})
        EXPECT_NE(std::find(corners.begin(), corners.end(), expected), corners.end()) << expected.x << "," << expected.y;
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 1);
    // The values are kept for next time.
    EXPECT_EQ(OCAppRegistry::Instance()->GetRegistry(0)->GetInt(QStringLiteral("Replicate"), QStringLiteral("Columns"), 0), 3);
}

TEST(TransformCommands, TransformedCopiesShrinkAndTurnStepByStepAndTinyOnesAreDropped)
{
    TransformView t;
    const CPtr<CBaseDo> box = t.Box(0, 0, 100000, 100000);
    t.Select({box});
    {
        const DialogAnswer answer([](CDialog& dialog) {
            auto& step = dynamic_cast<CTransformDlg&>(dialog);
            step.m_scale = 0.5f;
            step.m_rotation = 0;
            // More copies than can survive: 100000 / 2^13 is about 12.2 and stays, 100000 / 2^14
            // is about 6.1 and is dropped, which leaves 13 of the 20.
            step.m_copies = 20;
            step.m_offsetX = step.m_offsetY = 0;
            step.m_applyToCopies = true;
        });
        t.Run(kTransformTransform);
    }
    // 100000 halves each step: copies down to 12.2 units stay, smaller ones go.
    EXPECT_EQ(t.ObjectCount(), 1 + 13);
    EXPECT_EQ(t.Steps(), 1);
    // Each copy is an object of its own: no two answer to one "ID" or one "AnimationID".
    std::set<quint32> ids;
    std::set<quint32> animationIds;
    for (const CPtr<CBaseDo>& object : t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects()) {
        ids.insert(object->GetID());
        animationIds.insert(object->GetAnimationID());
    }
    // A set swallows duplicates, so 14 entries for the original and 13 copies prove that no number
    // is shared.
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(animationIds.size(), 14u);

    // In place: the selection itself turns about its own centre; offsets and copies are not used.
    TransformView u;
    const CPtr<CBaseDo> wide = u.Box(0, 0, 20000, 10000);
    u.Select({wide});
    const DialogAnswer answer([](CDialog& dialog) {
        auto& step = dynamic_cast<CTransformDlg&>(dialog);
        step.m_scale = 1.0f;
        // Rotation is given in hundredths of a degree, so 9000 is a quarter turn and the 20000
        // wide box ends up 10000 wide.
        step.m_rotation = 9000;
        step.m_copies = 4;
        step.m_offsetX = 50000;
        step.m_applyToCopies = false;
    });
    u.Run(kTransformTransform);
    EXPECT_EQ(u.ObjectCount(), 1);
    EXPECT_NEAR(wide->GetBounds().Width(), 10000, 2);
    // The centre stays at x = 10000; had the offset been applied it would lie at 60000.
    EXPECT_NEAR(wide->GetBounds().CenterPoint().x, 10000, 2);
}

TEST(TransformCommands, TheCopyStepScalesTurnsAndMovesAboutTheCentre)
{
    const O2DLtGeneral step = CTransformCt::MakeCopyStep(CPoint(100, 100), 0.5, 0, 10, 0);
    CRect r(0, 0, 200, 200);
    step.ApplyToMaxRect(r);
    // Scaling by half about 100, 100 gives 50 to 150 on both axes, then the move adds 10 to x,
    // giving 60 to 160. Moving first would halve the offset and give 55 to 155.
    EXPECT_EQ(r, CRect(60, 50, 160, 150));
    EXPECT_TRUE(CTransformCt::IsTooSmallToKeep(CRect(0, 0, 9, 9)));
    // One side of 10 is enough to keep a copy, even when the other is only 9.
    EXPECT_FALSE(CTransformCt::IsTooSmallToKeep(CRect(0, 0, 9, 10)));
    EXPECT_TRUE(CTransformCt::IsTooSmallToKeep(CRect(0, 0, 1, 1)));
}

} // namespace transformcommands_test

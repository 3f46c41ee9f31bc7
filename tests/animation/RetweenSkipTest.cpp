// Re-tweening a frame skips the stretches that nothing changed since they were last tweened. These tests make
// every kind of change a stretch reads, through the command stack and directly, and check that the in-betweens
// follow it each time: a wrong skip would leave them showing the state before.
#include "AnimationTestSupport.h"

#include "animation/KeyFrameUpdate.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DLtTranslate.h"

#include <functional>

using namespace AnimationTest;

namespace {

// A command that runs its two halves: the do half for do and redo, the undo half for undo.
class CmdChange final : public OCCmd {
public:
    CmdChange(std::function<void()> apply, std::function<void()> revert)
        : m_apply(std::move(apply)), m_revert(std::move(revert))
    {
    }
    bool BaseDo(IOCCmdTarget*) override
    {
        m_apply();
        return true;
    }
    bool Undo() override
    {
        m_revert();
        return true;
    }
    bool Redo() override
    {
        m_apply();
        return true;
    }

private:
    std::function<void()> m_apply;
    std::function<void()> m_revert;
};

// Keys on frames 0 and 4, both red squares of side 1000, the second 40000 to the right; ghosts between.
class RetweenSkip : public Movie {
protected:
    void SetUp() override
    {
        Make(5);
        for (int f = 0; f < 5; ++f)
            members.push_back(Place(f, f == 4 ? 40000 : 0));
        for (int f = 1; f < 4; ++f)
            members[size_t(f)]->SetGhost(true);
        run = Join(members);
        const CFillSolid red(RGB(255, 0, 0), QString());
        for (const CPtr<CBaseDo>& member : members)
            member->SetBrushFill(&red, false, false);
        RetweenEveryFrame();
    }
    // As the movie's whole re-tween does it: every frame in turn.
    void RetweenEveryFrame()
    {
        for (int f = 0; f < doc.GetSpreadCount(); ++f)
            KeyFrameHelper::UpdateFrame(doc, f);
    }
    CBaseDo& First() const { return *members[0]; }
    CBaseDo& Last() const { return *members[4]; }
    CBaseDo& Middle() const { return *members[2]; }

    std::vector<CPtr<CBaseDo>> members;
    CPtr<CAnimationRun> run;
};

double LineWidthOf(CBaseDo& object)
{
    const CLineStyle* line = object.GetLineStyle();
    return line ? line->GetWidth() : -1.0;
}

// Changes of the first key that no base edit of the object sees (a label, a line style changed through the
// reference it hands out) and one that one does (a move); each made by a command, then undone and redone.
struct CommandCase {
    const char* what;
    std::function<void(CBaseDo& key, bool on)> set;
    std::function<bool(CBaseDo& middle)> shows;   // the middle in-between shows the change
};

TEST_F(RetweenSkip, ChangesOfAKeyByACommandReachTheInBetweensAndTheirUndoAndRedoToo)
{
    ASSERT_GE(LineWidthOf(First()), 0.0) << "the squares have a line";
    const double width = LineWidthOf(First());
    const CommandCase cases[] = {
        {"move",
         [](CBaseDo& key, bool on) { key.Transform(O2DLtTranslate(0, on ? 8000 : -8000)); },
         [](CBaseDo& middle) { return CentreOf(CPtr<CBaseDo>(&middle)) == CPoint(20500, 4500); }},
        {"label", [](CBaseDo& key, bool on) { key.SetLabel(on ? QStringLiteral("changed") : QString()); },
         [](CBaseDo& middle) { return middle.GetLabel() == QStringLiteral("changed"); }},
        {"line width",
         [width](CBaseDo& key, bool on) { key.GetLineStyle()->SetWidth(on ? width + 5000 : width); },
         [width](CBaseDo& middle) { return LineWidthOf(middle) == width + 5000; }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseDo& key = First();
        ASSERT_FALSE(c.shows(Middle()));
        ASSERT_TRUE(Do(MakePtr<CmdChange>([&] { c.set(key, true); }, [&] { c.set(key, false); })));
        RetweenEveryFrame();
        EXPECT_TRUE(c.shows(Middle())) << "after the command";
        ASSERT_TRUE(Undo());
        RetweenEveryFrame();
        EXPECT_FALSE(c.shows(Middle())) << "after its undo";
        ASSERT_TRUE(Redo());
        RetweenEveryFrame();
        EXPECT_TRUE(c.shows(Middle())) << "after its redo";
        ASSERT_TRUE(Undo());
        RetweenEveryFrame();
    }
}

// Edits made straight on the objects, frames and run, with no command around them.
TEST_F(RetweenSkip, EditsOfTheKeysFramesAndRunMadeOutsideTheStackReachTheInBetweens)
{
    const CPoint before = CentreOf(CPtr<CBaseDo>(&Middle()));
    const COLORREF red = RGB(255, 0, 0);
    const auto fillOf = [](CBaseDo& object) {
        const auto* fill = dynamic_cast<const CFillSolid*>(object.GetBrushFill(false, false));
        return fill ? fill->GetColour().GetRGB() : COLORREF(0);
    };
    ASSERT_EQ(fillOf(Middle()), red);
    // Each case starts from the movie as the ones before left it; what it checks differs from that state.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shows;
    };
    const Case cases[] = {
        {"the last key moved", [this] { Last().Transform(O2DLtTranslate(0, 8000)); },
         [this, before] { return CentreOf(CPtr<CBaseDo>(&Middle())) == CPoint(before.x, 4500); }},
        {"the first key refilled",
         [this] {
             const CFillSolid blue(RGB(0, 0, 255), QString());
             First().SetBrushFill(&blue, false, false);
         },
         [this, &fillOf, red] { return fillOf(Middle()) != red; }},
        {"timed by duration",
         [this] {
             CTweenOptions byTime;
             byTime.SetDurationTiming(true);
             run->SetTweenOptions(First(), byTime);
             doc.GetSpread(0)->SetDuration(3000);
         },
         [this, before] { return CentreOf(CPtr<CBaseDo>(&Middle())).x != before.x; }},
        {"a frame's duration", [this] { doc.GetSpread(0)->SetDuration(1000); },
         [this, before] { return CentreOf(CPtr<CBaseDo>(&Middle())).x == before.x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.shows());
        c.change();
        RetweenEveryFrame();
        EXPECT_TRUE(c.shows());
    }
}

TEST_F(RetweenSkip, ACommandThatChangesAKeyBetweenTwoRetweensOfItsOwnGetsTheSecondChange)
{
    CBaseDo& key = First();
    const auto twice = [this, &key] {
        key.SetLabel(QStringLiteral("one"));
        KeyFrameHelper::UpdateFrame(doc, 2);
        key.SetLabel(QStringLiteral("two"));
        KeyFrameHelper::UpdateFrame(doc, 2);
    };
    ASSERT_TRUE(Do(MakePtr<CmdChange>(twice, [&key] { key.SetLabel(QString()); })));
    EXPECT_EQ(Middle().GetLabel(), QStringLiteral("two"));
}

TEST_F(RetweenSkip, AChangeOfAChildOfAKeyGroupReachesTheChildrenOfTheInBetweens)
{
    // A second run on the same frames: groups of one square each.
    std::vector<CPtr<CBaseDo>> groups;
    for (int f = 0; f < 5; ++f) {
        const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
        LayerOf(f)->AddObject(group);
        group->SetOwners(LayerOf(f).get(), nullptr);
        group->SetID(doc.NextID());
        O2DPolyCurve curves;
        const int x = f == 4 ? 40000 : 0;
        curves.AddRect(CRect(x, 5000, x + 1000, 6000));
        const CPtr<CBaseDo> child = MakePtr<CPolyCurveDo>(curves);
        group->Add(child);
        child->SetID(doc.NextID());
        group->SetGhost(f != 0 && f != 4);
        groups.push_back(group);
    }
    Join(groups);
    RetweenEveryFrame();
    const auto childOf = [](const CPtr<CBaseDo>& group) -> CBaseDo& {
        return *group->AsContainer()->GetObjects().at(0);
    };
    ASSERT_EQ(groups[2]->AsContainer()->GetObjects().size(), 1u);
    CBaseDo& child = childOf(groups[0]);
    ASSERT_TRUE(Do(MakePtr<CmdChange>([&child] { child.SetLabel(QStringLiteral("inner")); },
                                      [&child] { child.SetLabel(QString()); })));
    RetweenEveryFrame();
    EXPECT_EQ(childOf(groups[2]).GetLabel(), QStringLiteral("inner"));
    ASSERT_TRUE(Undo());
    RetweenEveryFrame();
    EXPECT_EQ(childOf(groups[2]).GetLabel(), QString());
    ASSERT_TRUE(Redo());
    RetweenEveryFrame();
    EXPECT_EQ(childOf(groups[2]).GetLabel(), QStringLiteral("inner"));
}

} // namespace

// A draw object's layer-effect holder, 3-D effect and animation run: they persist with their skip and reset
// rules, keep what a file holds through a load and a save, and follow copies.
#include "BaseDoTestObjects.h"

#include "objects/AnimationRun.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "attributes/PropertySubtree.h"
#include "platform/raster/LayerEffects.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

// Tells whether a value is stored under the key, whatever it is; a null node counts as having
// none.
bool Has(const IClassProperty* node, const char* key)
{
    CVariant value;
    return node && node->GetValue(key, value);
}

// The "Effects" child of an object as a file of a newer version writes it: a drop shadow that is on.
void WriteStoredEffects(IClassProperty* effects)
{
    // Two levels share one name: the outer "Effects" node holds the switches of the holder, and
    // its own "Effects" child holds the effect set.
    effects->PutValue("HasEffects", CVariant(true));
    // Stored as a number, not a bool; the tests expect 0 to read back as false.
    effects->PutValue("ScaleWithObject", CVariant(qint32(0)));
    IClassProperty* set = effects->PutChild("Effects");
    IClassProperty* shadow = set->PutChild("DropShadow");
    shadow->PutValue("Enabled", CVariant(true));
    shadow->PutValue("Radius", CVariant(6000.0));
    shadow->PutValue("Opacity", CVariant(qint32(127)));
}

// The result is returned by value and has to stand on its own: Parameters takes a snapshot of a
// local tree that is gone when it returns.
CPropertySubtree Snapshot(const IClassProperty* node)
{
    CPropertySubtree tree;
    tree.ReadFrom(node);
    return tree;
}

CPtr<CTestRectDo> ReadObject(const PropertyTree& tree)
{
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>();
    object->SetProperties(tree.Root());
    return object;
}

TEST(BaseDoEffects, AHolderWithoutEffectsWritesOnlyWhatDefaultsAsk)
{
    PropertyTree plain;
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>();
    // The qualified call runs the base class's writer alone, past any override in the test class.
    object->CBaseDo::GetProperties(plain.Root());
    const IClassProperty* effects = plain.Root()->GetChild("Effects");
    ASSERT_TRUE(effects);
    // The child node itself is written even when it has nothing to hold.
    EXPECT_TRUE(Snapshot(effects).IsEmpty());

    PropertyTree all;
    all.SetWritesDefaults(true);
    object->CBaseDo::GetProperties(all.Root());
    effects = all.Root()->GetChild("Effects");
    ASSERT_TRUE(effects);
    for (const char* key : {"HasEffects", "ScaleWithObject", "ApplyToText"})
        EXPECT_TRUE(Has(effects, key)) << key;
    EXPECT_FALSE(effects->GetChild("Effects")) << "an effect set that is not on is never written";
}

TEST(BaseDoEffects, StoredEffectsSurviveLoadSaveAndCopies)
{
    PropertyTree file;
    WriteStoredEffects(file.Root()->PutChild("Effects"));
    CPtr<CTestRectDo> object = ReadObject(file);
    EXPECT_TRUE(object->HasLayerEffects());
    EXPECT_FALSE(object->GetEffects().GetScaleWithObject());
    const CDropShadowEffect* shadow = object->GetEffects().GetDropShadow();
    ASSERT_TRUE(shadow);
    EXPECT_DOUBLE_EQ(shadow->GetRadius(), 6000.0);
    EXPECT_EQ(shadow->GetOpacity(), 127);

    PropertyTree saved;
    // Here the call is not qualified, so the object is saved through its full writer and then read
    // back from that output.
    object->GetProperties(saved.Root());
    CPtr<CTestRectDo> reread = ReadObject(saved);
    ASSERT_TRUE(reread->GetEffects().HasEffectSet());
    EXPECT_TRUE(reread->GetEffects().GetLayerEffects()->IsEqualWithoutScale(*object->GetEffects().GetLayerEffects()));
    EXPECT_FALSE(reread->GetEffects().GetScaleWithObject());

    CPtr<CBaseDo> duplicate = object->Duplicate(false);
    ASSERT_TRUE(duplicate);
    EXPECT_TRUE(duplicate->HasLayerEffects());
    // Different pointers with equal content: the duplicate owns a separate effect set, so changing
    // one object leaves the other alone.
    EXPECT_NE(duplicate->GetEffects().GetLayerEffects(), object->GetEffects().GetLayerEffects());
    EXPECT_TRUE(duplicate->GetEffects().GetLayerEffects()->IsEqualWithoutScale(*object->GetEffects().GetLayerEffects()));

    // Taking the effects of a plain object removes them.
    CPtr<CTestRectDo> plain = MakePtr<CTestRectDo>();
    duplicate->SetLayerEffects(plain->GetEffects());
    EXPECT_FALSE(duplicate->HasLayerEffects());
    // The set itself is gone, not merely switched off.
    EXPECT_FALSE(duplicate->GetEffects().HasEffectSet());
    EXPECT_TRUE(object->HasLayerEffects()) << "copies do not share their effects";
}

TEST(BaseDoEffects, ReadingFollowsTheResetRuleAndKeepsEffectsWithoutHasEffects)
{
    PropertyTree file;
    WriteStoredEffects(file.Root()->PutChild("Effects"));
    CPtr<CTestRectDo> object = ReadObject(file);
    // The stored 0 already made ScaleWithObject false. With ApplyToText false as well, both differ
    // from the value true that a reset gives, so a reset shows.
    object->GetEffects().SetApplyToText(false);

    struct Case {
        const char* name;
        bool resetsMissing;
        bool withEffectsChild;
        bool scaleWithObject;
        bool applyToText;
    };
    // An empty child leaves both switches false when missing values are kept, and turns both true
    // when they are reset. With no "Effects" child at all the holder is not touched, even in a
    // resetting read.
    const Case cases[] = {
        {"keeping, empty Effects child", false, true, false, false},
        {"resetting, empty Effects child", true, true, true, true},
        {"resetting, no Effects child", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new clone, so a reset in one case cannot reach the next.
        CPtr<CBaseDo> copy = object->Clone();
        PropertyTree tree;
        tree.SetResetsMissing(c.resetsMissing);
        if (c.withEffectsChild)
            tree.Root()->PutChild("Effects");
        copy->SetProperties(tree.Root());
        EXPECT_TRUE(copy->HasLayerEffects()) << "without \"HasEffects\" the effects stay";
        EXPECT_EQ(copy->GetEffects().GetScaleWithObject(), c.scaleWithObject);
        EXPECT_EQ(copy->GetEffects().GetApplyToText(), c.applyToText);
    }
}

TEST(BaseDoEffects, EffectsThatAreOffAreDroppedOnRequest)
{
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>();
    PropertyTree tree;
    IClassProperty* effects = tree.Root()->PutChild("Effects");
    effects->PutValue("HasEffects", CVariant(false));
    object->SetProperties(tree.Root());
    EXPECT_FALSE(object->HasLayerEffects());
    // Reading "HasEffects" as false only switches the effects off; dropping the set is a separate
    // request.
    object->GetEffects().DropDisabledEffects();
    EXPECT_FALSE(object->GetEffects().HasEffectSet());
    // With no effect set the bounds are null, although the rectangle passed in is not empty.
    EXPECT_TRUE(object->GetEffects().GetEffectsBounds(CRect(0, 0, 100, 100)).IsRectNull());
}

// A shape with a 3-D effect of its own, as filled objects have; the base switches it through Get3dEffects.
class CTest3dDo : public CTestRectDo {
public:
    using CTestRectDo::CTestRectDo;
    // Both overloads must return the same member, or const and non-const callers would see
    // different effects. The object keeps ownership; the pointer is valid only as long as the
    // object lives.
    CDo3dBaseEffects* Get3dEffects() override { return &m_effect; }
    const CDo3dBaseEffects* Get3dEffects() const override { return &m_effect; }

private:
    CDo3dBaseEffects m_effect;
};

// Builds the same tree for setting and for comparing, so equal depths give equal parameters.
CPropertySubtree Parameters(double depth)
{
    PropertyTree tree;
    tree.Root()->PutValue("Depth", CVariant(depth));
    return Snapshot(tree.Root());
}

TEST(BaseDo3dEffects, CopyingTakesAnEffectThatIsOnAndSwitchesOffOtherwise)
{
    CPtr<CTest3dDo> source = MakePtr<CTest3dDo>(CRect(0, 0, 1000, 1000));
    // The parameters are set while the effect is still off, so the first copy shows that having
    // parameters is not enough to switch the target on.
    source->Get3dEffects()->SetParameters(Parameters(5.0));

    CPtr<CTest3dDo> target = MakePtr<CTest3dDo>(CRect(0, 0, 1000, 1000));
    target->Copy3dEffectsFrom(source.get());
    EXPECT_FALSE(target->Has3dEffects()) << "a source whose effect is off switches the target's off";

    source->Set3dEffectsEnabled(true);
    target->Copy3dEffectsFrom(source.get());
    EXPECT_TRUE(target->Has3dEffects());
    EXPECT_TRUE(target->Get3dEffects()->GetParameters() == Parameters(5.0));

    // A null source acts like one whose effect is off. The target was on just before, so the
    // change is visible.
    target->Copy3dEffectsFrom(nullptr);
    EXPECT_FALSE(target->Has3dEffects());

    CPtr<CTestRectDo> without = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    without->Copy3dEffectsFrom(source.get());
    EXPECT_FALSE(without->Has3dEffects()) << "an object without a 3-D effect takes none";
}

TEST(BaseDo3dEffects, ToggleSwitchesTheModeOnlyWhenItMatchesTheValue)
{
    CPtr<CTest3dDo> object = MakePtr<CTest3dDo>(CRect(0, 0, 1000, 1000));
    CRect changed;
    EXPECT_EQ(object->Toggle3dEffects(&changed, 1), 0) << "no enabled effect";
    EXPECT_TRUE(changed.IsRectNull());

    object->Set3dEffectsEnabled(true);
    EXPECT_EQ(object->Toggle3dEffects(&changed, 1), 0) << "mode 0 differs from 1 and is answered";
    EXPECT_EQ(object->Get3dEffects()->GetMode(), 0);
    EXPECT_TRUE(changed.IsRectNull());

    // The mode is 0 and 0 is passed, so it switches to 1, yet the answer is the mode before the
    // switch. The next call passes 1 and in turn answers 1 and goes back to 0.
    EXPECT_EQ(object->Toggle3dEffects(&changed, 0), 0);
    EXPECT_EQ(object->Get3dEffects()->GetMode(), 1);
    EXPECT_EQ(changed, object->GetRenderBounds()) << "the rectangle covers what the switch redraws";
    // The rectangle is optional: with null the mode still switches.
    EXPECT_EQ(object->Toggle3dEffects(nullptr, 1), 1);
    EXPECT_EQ(object->Get3dEffects()->GetMode(), 0);
}

TEST(BaseDoAnimationRun, ObjectsJoinAndLeaveTheirRun)
{
    CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(7);
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    object->SetAnimationID(7);
    object->SetAnimationRun(run);
    object->SetAnimationRun(run);
    EXPECT_EQ(run->GetObjects().size(), 1u) << "joining the same run twice adds once";

    // A ghost joins the run of its source and takes over the ID, so the run now counts two
    // objects.
    CPtr<CBaseDo> ghost = object->CloneAsGhost();
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->IsGhost());
    EXPECT_EQ(ghost->GetAnimationRun(), run);
    EXPECT_EQ(ghost->GetAnimationID(), 7u);
    EXPECT_EQ(run->GetObjects().size(), 2u);

    CPtr<CBaseDo> clone = object->Clone();
    EXPECT_FALSE(clone->GetAnimationRun()) << "a plain copy is not part of the run";

    // This releases the ghost's last reference. That it is destroyed while still listed shows that
    // the run does not keep its objects alive.
    ghost = nullptr;
    EXPECT_EQ(run->GetObjects().size(), 1u) << "a destroyed object leaves its run";
    // Leaving clears both sides: the run's list and the object's link to the run.
    object->LeaveAnimationRun();
    EXPECT_TRUE(run->GetObjects().empty());
    EXPECT_FALSE(object->GetAnimationRun());
}

} // namespace

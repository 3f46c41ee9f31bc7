// Format > Layer Effects...: every change on a page shows at once on every selected object, each object taking
// each page's own effect; Cancel gives the objects back exactly what they had, OK is one "Filter effect" step
// that Undo takes back exactly.
#include "TargetTestSupport.h"

#include "commandtargets/EffectCt.h"
#include "dialogs/VantilLayerEffectsDlg.h"
#include "document/VantilCmdStack.h"
#include "objects/DoFX.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/CtrlId.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT kLayerFxCommand = CEffectCt::kLayerEffects;

// Null means that the object has no effects at all or none of this kind. The pointer belongs to
// the object and may be stale after the next change of its effects, so callers read it at once.
const CLayerEffect* LayerFxEffectOf(const CPtr<CBaseDo>& object, LayerEffectKind kind)
{
    const CBaseDo* o = object.get();
    const CLayerEffects* effects = o->GetLayerEffects();
    return effects ? effects->GetEffect(int(kind)) : nullptr;
}

// An effect that is missing and one that is present but switched off count alike here.
bool LayerFxIsOn(const CPtr<CBaseDo>& object, LayerEffectKind kind)
{
    const CLayerEffect* effect = LayerFxEffectOf(object, kind);
    return effect && effect->IsEnabled();
}

// Gives -1 when there is no glow, a value that cannot pass for either of the radii tested.
double LayerFxGlowRadius(const CPtr<CBaseDo>& object)
{
    const auto* glow = dynamic_cast<const CBlurredAlphaEffect*>(LayerFxEffectOf(object, LayerEffectKind::OuterGlow));
    return glow ? glow->GetRadius() : -1.0;
}

// Two squares selected; the second carries a feathered edge of its own.
struct LayerFxTwoSquares {
    LayerFxTwoSquares()
    {
        first = t.Add(TargetTest::Square(0, 0, 72000));
        second = t.Add(TargetTest::Square(100000, 0, 72000));
        CFeatherAlphaEffect feather;
        feather.SetEnabled(true);
        feather.SetRadius(3000);
        second->SetLayerEffect(feather);
        // The order counts: the first square comes first in the selection, and the dialog opens
        // with its effects, not with the feather of the second.
        t.Select({first, second});
    }
    // Format > Layer Effects... through the view's routing, the person's part being `user`.
    bool Run(const std::function<void(CVantilLayerEffectsDlg&)>& user)
    {
        // The cast to a reference throws if another kind of dialog appears, so the person's part
        // never runs on the wrong one. The previous hook is put back after the command returns.
        const CDialog::ModalHook previous = CDialog::SetModalHook(
            [&](CDialog& shown) { user(dynamic_cast<CVantilLayerEffectsDlg&>(shown)); });
        const bool ran = t.Run(kLayerFxCommand);
        CDialog::SetModalHook(previous);
        return ran;
    }
    static OrvexUiGdi::CBaseLayerEffectDlg& Page(CVantilLayerEffectsDlg& dialog, LayerEffectKind kind)
    {
        OrvexUiGdi::CBaseLayerEffectDlg* page = dialog.FindPage(kind);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Declared before the two objects, so it is destroyed after them and their references are
    // released while the document still exists.
    TargetTest::TargetView t;
    CPtr<CBaseDo> first;
    CPtr<CBaseDo> second;
};

} // namespace

TEST(LayerEffectsDialog, OfferedOnlyForASelection)
{
    TargetTest::TargetView t;
    EXPECT_FALSE(t.Update(kLayerFxCommand).enabled);
    // The same view goes from disabled to enabled with nothing but the selection changed.
    t.Select({t.Add(TargetTest::Square(0))});
    EXPECT_TRUE(t.Update(kLayerFxCommand).enabled);
}

TEST(LayerEffectsDialog, LiveChangesGiveEveryObjectEachPagesOwnEffect)
{
    LayerFxTwoSquares s;
    // Taken after the fixture's setup, so only steps made by the dialog show up in the comparison.
    const int steps = s.t.UndoSize();
    ASSERT_TRUE(s.Run([&](CVantilLayerEffectsDlg& dialog) {
        ASSERT_EQ(dialog.GetPageCount(), 10) << "every kind but the unused one has a page";
        EXPECT_EQ(dialog.GetCurrentPage(), 0) << "no effect is on: the first page shows";
        const int shadow = 0;
        ASSERT_EQ(dialog.GetPage(shadow)->GetKind(), LayerEffectKind::DropShadow);
        // Acts on both objects at once, without OK; the two checks that follow run while the
        // dialog is still open.
        dialog.EnablePage(shadow, true);
        EXPECT_TRUE(LayerFxIsOn(s.first, LayerEffectKind::DropShadow));
        EXPECT_TRUE(LayerFxIsOn(s.second, LayerEffectKind::DropShadow));

        // The glow's page changes next: the shadow stays, and the second object's feather follows the
        // feather page (the first object's, off) rather than keeping its own.
        LayerFxTwoSquares::Page(dialog, LayerEffectKind::OuterGlow).ChangeEffect([](CLayerEffect& e) {
            e.SetEnabled(true);
            // The cast is sound because the outer glow is a blurred alpha effect, the same type
            // that LayerFxGlowRadius looks for.
            static_cast<CBlurredAlphaEffect&>(e).SetRadius(9000);
        });
        for (const CPtr<CBaseDo>& object : {s.first, s.second}) {
            EXPECT_TRUE(LayerFxIsOn(object, LayerEffectKind::DropShadow));
            EXPECT_TRUE(LayerFxIsOn(object, LayerEffectKind::OuterGlow));
            EXPECT_DOUBLE_EQ(LayerFxGlowRadius(object), 9000);
            EXPECT_FALSE(LayerFxIsOn(object, LayerEffectKind::Feather));
        }
        EXPECT_EQ(s.t.UndoSize(), steps) << "live changes are no steps";
        dialog.OnCancel();
    }));
}

TEST(LayerEffectsDialog, CancelGivesBackWhatEachObjectHad)
{
    LayerFxTwoSquares s;
    // This tree includes the second square's feather, so Cancel cannot pass by simply clearing the
    // effects from both objects.
    const QByteArray before = s.t.Tree();
    const int steps = s.t.UndoSize();
    ASSERT_TRUE(s.Run([&](CVantilLayerEffectsDlg& dialog) {
        // This first change already replaces the second object's feather with the page's setting,
        // which is off; Cancel therefore has to restore each object from what it had and not from
        // the pages.
        dialog.EnablePage(0, true);
        LayerFxTwoSquares::Page(dialog, LayerEffectKind::Blur).ChangeEffect([](CLayerEffect& e) { e.SetEnabled(true); });
        dialog.OnCancel();
    }));
    EXPECT_EQ(s.t.Tree(), before);
    EXPECT_EQ(s.t.UndoSize(), steps);
    EXPECT_TRUE(LayerFxIsOn(s.second, LayerEffectKind::Feather));
}

TEST(LayerEffectsDialog, OkIsOneStepThatUndoTakesBackExactly)
{
    LayerFxTwoSquares s;
    const QByteArray before = s.t.Tree();
    const int steps = s.t.UndoSize();
    ASSERT_TRUE(s.Run([&](CVantilLayerEffectsDlg& dialog) {
        // Through the field, as a person types it: 6 pt is 6000 units.
        auto* radius = qobject_cast<QDoubleSpinBox*>(
            FindDlgItem(&LayerFxTwoSquares::Page(dialog, LayerEffectKind::OuterGlow), OrvexUiGdi::CBaseLayerEffectDlg::kRadiusId));
        ASSERT_NE(radius, nullptr);
        // The radius is typed while the glow is still off, and it has to survive until the page is
        // switched on in the next step.
        radius->setValue(6.0);
        // Page 2 is the outer glow, as the checks after OK confirm.
        dialog.EnablePage(2, true);
        dialog.OnOK();
    }));
    // Typing the radius and switching the page on were two live changes on two objects, and OK
    // must fold them into a single step.
    ASSERT_EQ(s.t.UndoSize(), steps + 1);
    EXPECT_EQ(s.t.UndoTitle(), QStringLiteral("Filter effect"));
    for (const CPtr<CBaseDo>& object : {s.first, s.second}) {
        EXPECT_TRUE(LayerFxIsOn(object, LayerEffectKind::OuterGlow));
        EXPECT_DOUBLE_EQ(LayerFxGlowRadius(object), 6000);
    }
    ASSERT_TRUE(s.t.doc.GetCmdStack()->Undo());
    // The second square's feather was replaced while the dialog ran, so equal trees mean that Undo
    // goes back to the state before the dialog and not to the last live change.
    EXPECT_EQ(s.t.Tree(), before);
}

TEST(LayerEffectsDialog, TheScaleSettingChangesOnlyWhenChosen)
{
    struct Case {
        const char* name;
        // Empty means that the person leaves the setting alone, which is a different case from
        // choosing off.
        std::optional<bool> chosen;
        bool expected;
    };
    const Case cases[] = {{"not chosen", std::nullopt, false}, {"chosen on", true, true}, {"chosen off", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerFxTwoSquares s;
        // Both objects start with the setting off, so only "chosen on" may change them, and it
        // must reach both.
        s.first->SetEffectsScaleWithObject(false);
        s.second->SetEffectsScaleWithObject(false);
        ASSERT_TRUE(s.Run([&](CVantilLayerEffectsDlg& dialog) {
            EXPECT_FALSE(dialog.GetScaleWithObject()) << "the target's own setting";
            if (c.chosen)
                dialog.SetScaleWithObject(*c.chosen);
            // An effect is switched on in each case, so OK has a change to apply even when the
            // scale setting is not touched.
            dialog.EnablePage(0, true);
            dialog.OnOK();
        }));
        EXPECT_EQ(s.first->GetEffects().GetScaleWithObject(), c.expected);
        EXPECT_EQ(s.second->GetEffects().GetScaleWithObject(), c.expected);
    }
}

TEST(LayerEffectsDialog, TheListOpensOnTheFirstEffectThatIsOnAndItsBoxSwitchesIt)
{
    LayerFxTwoSquares s;
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    // The second square has its feather on, but the dialog takes its pages from the first, so it
    // must open on the bevel.
    s.first->SetLayerEffect(bevel);
    ASSERT_TRUE(s.Run([&](CVantilLayerEffectsDlg& dialog) {
        // Guards the index: with a page of -1 the calls below would have no page or list row to
        // work on.
        ASSERT_GE(dialog.GetCurrentPage(), 0);
        EXPECT_EQ(dialog.GetPage(dialog.GetCurrentPage())->GetKind(), LayerEffectKind::BevelEmboss);
        auto* list = qobject_cast<QListWidget*>(FindDlgItem(dialog.GetDialogWindow(), dialog.kEffectListId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentRow(), dialog.GetCurrentPage());
        EXPECT_EQ(list->item(dialog.GetCurrentPage())->checkState(), Qt::Checked);
        // Goes through the list's own box and not through EnablePage, so it also tests that the
        // box is tied to the page. The object must lose the effect at once, and still be without
        // it after OK.
        list->item(dialog.GetCurrentPage())->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(LayerFxIsOn(s.first, LayerEffectKind::BevelEmboss));
        dialog.OnOK();
    }));
    EXPECT_FALSE(LayerFxIsOn(s.first, LayerEffectKind::BevelEmboss));
}

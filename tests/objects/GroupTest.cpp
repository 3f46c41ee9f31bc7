/*
 * Checks that a group keeps its transparency values and the order of its children while it is
 * saved, read, copied, flattened, exported and drawn. Children carry labels, so order can be
 * compared as a plain list of strings, and export is followed through a target and shapes that
 * write into one shared log. The drawing tests send the same half-transparent group through a
 * render target and through a classic bitmap context and read single pixels back. They expect the
 * children to be merged first and faded once as a whole.
 */
#include "support/GoldenPicture.h"
#include "support/TestData.h"
#include "BaseDoTestObjects.h"

#include "objects/ExportTarget.h"
#include "objects/GroupDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The default colour 0x0000FF is red, since a COLORREF keeps red in its lowest byte.
CPtr<CBaseDo> Labelled(const char* label, const CRect& box = CRect(0, 0, 10, 10), COLORREF colour = 0x0000FF)
{
    CPtr<CBaseDo> object = MakePtr<CTestRectDo>(box, colour);
    object->SetLabel(QString::fromLatin1(label));
    return object;
}

QStringList Labels(const CContainerDo& container)
{
    QStringList labels;
    for (const CPtr<CBaseDo>& child : container.GetObjects())
        labels << child->GetLabel();
    return labels;
}

TEST(Group, TheFourTransparencyValuesAreAlwaysWritten)
{
    // Nothing is set on the group, so the keys have to be written even while it holds its default
    // values.
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    PropertyTree tree;
    group->GetProperties(tree.Root());
    CVariant value;
    // The return value tells whether the key is present; the value read is not compared.
    for (const char* key : {"GroupTransparencyOpacity", "GroupTransparencyBlendMode", "GroupTransparencyKnockout",
                            "GroupTransparencyIsolatedBlending"})
        EXPECT_TRUE(tree.Root()->GetValue(key, value)) << key;
}

TEST(Group, TransparencyValuesRoundTripAndResetOnlyWhenAsked)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->SetOpacity(100);
    group->SetBlendMode(7);
    group->SetKnockout(true);
    group->SetIsolatedBlending(true);
    group->Add(Labelled("A"));
    PropertyTree tree;
    tree.Root()->PutObject(group.get(), group->GetRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(tree.Root()->CreateObject(handler, error));
    // CreateObject hands back the general handler interface, so the pointer is narrowed in two
    // steps. A handler of another class ends as null and stops at the assertion below.
    const CPtr<CGroupDo> copy = CPtr<CBaseDo>(dynamic_cast<CBaseDo*>(handler)).Cast<CGroupDo>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetOpacity(), 100);
    EXPECT_EQ(copy->GetBlendMode(), 7);
    EXPECT_TRUE(copy->GetKnockout());
    EXPECT_TRUE(copy->GetIsolatedBlending());
    EXPECT_EQ(Labels(*copy), QStringList({"A"}));
    EXPECT_TRUE(copy->ExposesChildren());

    // An empty tree read without resetting must leave everything as it was. This has to come
    // before the resetting read, which wipes the values it checks.
    PropertyTree keep;
    copy->SetProperties(keep.Root());
    EXPECT_EQ(copy->GetOpacity(), 100);
    EXPECT_EQ(copy->GetCount(), 1) << "an absent list is kept";
    PropertyTree reset;
    // The tree is just as empty, but missing entries now mean defaults: opacity 100 goes back to
    // its default and the child list is emptied.
    reset.SetResetsMissing(true);
    copy->SetProperties(reset.Root());
    EXPECT_TRUE(copy->HasDefaultTransparency());
    EXPECT_EQ(copy->GetCount(), 0);
}

TEST(Group, FlatteningLiftsNestedGroupsInOrder)
{
    const CPtr<CGroupDo> inner = MakePtr<CGroupDo>();
    inner->Add(Labelled("C"));
    inner->Add(Labelled("D"));
    const CPtr<CGroupDo> middle = MakePtr<CGroupDo>();
    middle->Add(Labelled("B"));
    middle->Add(CPtr<CBaseDo>(inner.get()));
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(Labelled("A"));
    group->Add(CPtr<CBaseDo>(middle.get()));
    group->Add(Labelled("E"));
    // The list A, middle, E becomes A, B, inner, E and then A, B, C, D, E: each nested group is
    // replaced in place by its children, at both depths.
    group->FlattenGroups();
    EXPECT_EQ(Labels(*group), QStringList({"A", "B", "C", "D", "E"}));
    // The stacking order must match the new positions; a child that kept its number from the
    // nested group would show up here, such as C with 0 instead of 2.
    for (int i = 0; i < group->GetCount(); ++i)
        EXPECT_EQ(group->GetChild(i)->GetZOrder(), i);
    // The children are moved, not shared. The test's own pointer keeps the middle group alive so
    // that this can be seen.
    EXPECT_EQ(middle->GetCount(), 0);
}

// An export target that writes down what it is asked.
class CLoggingExportTarget : public CExportTarget {
public:
    // Group brackets and shapes write into the same list, so the log shows how the calls
    // interleave.
    QStringList log;
    void OpenGroup(const QString& name) override { log << QStringLiteral("open ") + name; }
    void CloseGroup() override { log << QStringLiteral("close"); }
};

// A shape that exports itself as its label.
class CExportedRectDo : public CTestRectDo {
public:
    explicit CExportedRectDo(const char* label) : CTestRectDo(CRect(0, 0, 10, 10)) { SetLabel(QString::fromLatin1(label)); }
    void RenderToAlphaBitmap(CExportTarget* target) override
    {
        // The cast is unchecked, so this shape may only be exported to a CLoggingExportTarget.
        static_cast<CLoggingExportTarget*>(target)->log << GetLabel();
    }
};

TEST(Group, ExportingWritesTheChildrenInOrderInsideANamedGroup)
{
    const CPtr<CGroupDo> inner = MakePtr<CGroupDo>();
    inner->SetNameWithType(QStringLiteral("Petals"));
    inner->Add(CPtr<CBaseDo>(MakePtr<CExportedRectDo>("B")));
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->SetNameWithType(QStringLiteral("Flower"));
    group->Add(CPtr<CBaseDo>(MakePtr<CExportedRectDo>("A")));
    group->Add(CPtr<CBaseDo>(inner.get()));
    group->Add(CPtr<CBaseDo>(MakePtr<CExportedRectDo>("C")));
    CLoggingExportTarget target;
    group->RenderToAlphaBitmap(&target);
    // Each group opens before its first child and closes after its last. B therefore lies between
    // the Petals pair, and C follows the first close because it belongs to Flower again.
    EXPECT_EQ(target.log, QStringList({"open Flower", "A", "open Petals", "B", "close", "C", "close"}));
}

TEST(Group, CopyingTakesTheTransparencyAndCopyingOntoItselfChangesNothing)
{
    const CPtr<CGroupDo> source = MakePtr<CGroupDo>();
    source->SetOpacity(17);
    source->SetBlendMode(CGroupDo::kEraseBlend);
    source->Add(Labelled("A"));
    const CPtr<CGroupDo> target = MakePtr<CGroupDo>();
    target->CopyFrom(source.get());
    EXPECT_EQ(target->GetOpacity(), 17);
    EXPECT_TRUE(target->HasSpecialBlend()) << "an erasing group is special without erasing children";
    EXPECT_EQ(Labels(*target), QStringList({"A"}));
    // A copy that emptied its own list before reading the source would lose A here, as both are
    // the same object.
    source->CopyFrom(source.get());
    EXPECT_EQ(source->GetCount(), 1);
    EXPECT_EQ(source->GetChild(0)->GetLabel(), QStringLiteral("A"));
}

TEST(Group, AGroupOffersUngroupAndItsOwnMenu)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    std::vector<int> commands;
    group->GetContextCommands(commands);
    EXPECT_EQ(commands, std::vector<int>{32805});
    EXPECT_EQ(group->GetPopupMenuName(), QStringLiteral("PopupMenu_Group"));
    EXPECT_EQ(group->AsGroup().get(), group.get());
    // A shape that is no group answers with null, so callers can use AsGroup as a test of kind.
    EXPECT_FALSE(CPtr<CBaseDo>(MakePtr<CTestRectDo>())->AsGroup());
}

// Channels are plain ints, so differences taken in the comparisons below can go negative without
// wrapping.
struct Argb {
    int a, r, g, b;
};

// Takes the packed pixel apart from the top byte down: 0x80FF0000 gives a 128, r 255, g 0, b 0.
Argb Split(std::uint32_t p)
{
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}



// A half-transparent group of a red square under an overlapping blue one, in a 100 by 100 pixel picture.
CPtr<CGroupDo> HalfTransparentGroup()
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // Red goes in first and therefore lies underneath. The squares share the area from 40 to 60 on
    // both axes, where pixel (50, 50) is read.
    group->Add(Labelled("red", CRect(10, 10, 60, 60), 0x0000FF));
    group->Add(Labelled("blue", CRect(40, 40, 90, 90), 0xFF0000));
    group->SetOpacity(128);
    return group;
}

TEST(GroupDrawing, AGroupWithTransparencyIsCompositedAsOneOnARenderTarget)
{
    const CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(100, 100));
    ASSERT_TRUE(target);
    const CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()),
                                                                           target->GetAbortFlag());
    HalfTransparentGroup()->DrawToContext(context.get());
    const CPtr<CLtBitmap> bitmap = target->GetBitmap();
    ASSERT_TRUE(bitmap);
    // Inside the group the blue square covers the red one; only then is the whole faded, so the overlap
    // shows no red.
    const Argb overlap = Split(bitmap->GetPixelARGB(50, 50));
    // Fading each child separately would leave an alpha near 192 here and a red near 85 showing
    // through the blue. Fading the merged group gives 128 and no red.
    EXPECT_NEAR(overlap.a, 128, 2);
    EXPECT_NEAR(overlap.r, 0, 2);
    // Blue stays at 255 although the alpha is halved, so the colours read here are not multiplied
    // by alpha.
    EXPECT_NEAR(overlap.b, 255, 2);
    const Argb red = Split(bitmap->GetPixelARGB(20, 20));
    EXPECT_NEAR(red.a, 128, 2);
    EXPECT_NEAR(red.r, 255, 2);
    // Pixel (95, 5) lies outside both squares and must stay fully transparent; compositing the
    // group must not tint its surroundings.
    EXPECT_EQ(Split(bitmap->GetPixelARGB(95, 5)).a, 0);
    ExpectMatchesGolden(*bitmap, QStringLiteral("objects/group_transparency.png"), 2);
}

TEST(GroupDrawing, TheClassicPathCompositesTheGroupTheSameWay)
{
    OrvexGDI::CAlphaBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(100, 100)));
    HalfTransparentGroup()->Draw(&rc);
    // Comes after drawing and before the bitmap is fetched, because the checks below read alpha.
    rc.SetBitmapAlpha();
    // This is a plain pointer, unlike the counted one of the render target, so it is used only
    // while rc is in scope.
    const CLtBitmap* bitmap = rc.GetBitmap();
    ASSERT_TRUE(bitmap);
    const Argb overlap = Split(bitmap->GetPixelARGB(50, 50));
    EXPECT_NEAR(overlap.a, 128, 2);
    EXPECT_NEAR(overlap.r, 0, 2);
    EXPECT_NEAR(overlap.b, 255, 2);
    EXPECT_EQ(Split(bitmap->GetPixelARGB(95, 5)).a, 0);
}

} // namespace

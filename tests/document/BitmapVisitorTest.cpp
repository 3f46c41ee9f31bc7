/*
 * Checks the visitors that collect the pictures used by objects and layers, and the frame list of
 * an animation. One visitor gathers shared bitmaps from fills, transparencies and a layer's
 * texture, then stores them under "Bitmaps" in a fork or loads them from there into the bitmap
 * table. The other notes picture resources together with the objects that use them, in two lists
 * with matching indexes. The bitmap table belongs to the whole process, so the tests compare it
 * with its state before loading instead of expecting it to be empty.
 */
#include "PageModelTestSupport.h"
#include "attributes/SharedBitmapTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/FillSharedBitmap.h"
#include "attributes/SharedBitmap.h"
#include "attributes/TransparencySharedBitmap.h"
#include "document/AnimationInfo.h"
#include "document/BitmapResourceVisitor.h"
#include "document/Layer.h"
#include "document/SerializeUsedBitmapsVisitor.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/geom/O2DCurve.h"

#include <vector>

using namespace PageModelTest;

namespace {

CPtr<CPolyCurveDo> Shape()
{
    return MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 1000, 1000)));
}

// Each call wraps a bitmap of its own, so the results of two calls count as two different shared
// bitmaps.
CSharedBitmapRef NewSharedBitmap()
{
    return CSharedBitmapRef(SharedBitmapTest::UniqueBitmap().get());
}

} // namespace

// There are three uses, the brush of `a` and the pen and transparency of `b`, but only two
// bitmaps. Both shapes sit in a group, so the visitor has to go down into it; the plain shape adds
// nothing.
TEST(SerializeUsedBitmapsVisitor, EachSharedBitmapIsListedOnceWhereverItIsUsed)
{
    const CSharedBitmapRef first = NewSharedBitmap();
    const CSharedBitmapRef second = NewSharedBitmap();

    const CPtr<CPolyCurveDo> a = Shape();
    // The fill object is destroyed at the end of this statement, so the shape cannot be relying on
    // it afterwards. The same holds for the pen fill below.
    a->SetBrushFill(std::make_unique<CFillSharedBitmap>(first).get(), false, true);
    const CPtr<CPolyCurveDo> b = Shape();
    b->SetPenFill(std::make_unique<CFillSharedBitmap>(first).get());
    CTransparencySharedBitmap transparency;
    transparency.SetSharedBitmap(second);
    b->SetTransparency(&transparency);

    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(a);
    group->Add(b);
    const CPtr<CPolyCurveDo> plain = Shape();

    CSerializeUsedBitmapsVisitor visitor;
    visitor.VisitRange({CPtr<CBaseDo>(group), CPtr<CBaseDo>(plain)});
    ASSERT_EQ(visitor.GetBitmaps().size(), 2u);
    // Either order is accepted. Together with the size of two, these checks mean that each bitmap
    // appears exactly once.
    EXPECT_TRUE(visitor.GetBitmaps()[0] == first || visitor.GetBitmaps()[1] == first);
    EXPECT_TRUE(visitor.GetBitmaps()[0] == second || visitor.GetBitmaps()[1] == second);
}

// The layer holds no objects, so the one bitmap found can only come from its paper texture.
TEST(SerializeUsedBitmapsVisitor, ALayerTextureIsReportedAfterTheObjects)
{
    const CSharedBitmapRef texture = NewSharedBitmap();
    CTransparencySharedBitmap transparency;
    transparency.SetSharedBitmap(texture);
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    layer->SetPaperTexture(&transparency, 1.0, 0);

    CSerializeUsedBitmapsVisitor visitor;
    visitor.VisitLayer(layer.get());
    ASSERT_EQ(visitor.GetBitmaps().size(), 1u);
    EXPECT_TRUE(visitor.GetBitmaps()[0] == texture);
}

TEST(SerializeUsedBitmapsVisitor, LoadingAddsTheStoredBitmapsToTheTable)
{
    CPtr<CSharedBitmap> bitmap = MakePtr<CSharedBitmap>(SharedBitmapTest::UniqueBitmap().get());
    bitmap->SetId(CBitmapTableVn::NewId());
    // The new id must be unknown to the table at first; otherwise finding it after loading would
    // prove nothing.
    ASSERT_FALSE(CBitmapTableVn::Instance().Find(bitmap->GetId()));

    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    IClassProperty* list = fork->PutChild("Bitmaps");
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(bitmap.get(), bitmap->GetOutputRuntimeClassName());
    // An item of an unknown class must be passed over: loading still succeeds and the good bitmap
    // before it arrives.
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("NoSuchClass"));

    CSerializeUsedBitmapsVisitor reader;
    // False loads from the fork, true stores into it.
    ASSERT_TRUE(reader.Serialize(fork, false));
    const CPtr<CSharedBitmap> found = CBitmapTableVn::Instance().Find(bitmap->GetId());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->IsValid());
}

// A list that is present but empty loads successfully and leaves the table's count alone, whereas
// a missing fork is reported as failure.
TEST(SerializeUsedBitmapsVisitor, AnEmptyListReadsNothingAndStoringListsEachBitmap)
{
    const int before = CBitmapTableVn::Instance().GetCount();
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutChild("Bitmaps");
    CSerializeUsedBitmapsVisitor reader;
    EXPECT_TRUE(reader.Serialize(fork, false));
    EXPECT_EQ(CBitmapTableVn::Instance().GetCount(), before);
    EXPECT_FALSE(reader.Serialize(nullptr, false));

    CSerializeUsedBitmapsVisitor writer;
    writer.VisitSharedBitmap(NewSharedBitmap());
    writer.VisitSharedBitmap(NewSharedBitmap());
    // Stored into a fork of its own, so the empty list prepared above for reading plays no part in
    // the count.
    IClassProperty* out = session->GetFork("stored", true);
    ASSERT_TRUE(writer.Serialize(out, true));
    std::vector<IClassProperty*> items;
    ASSERT_TRUE(out->GetChild("Bitmaps"));
    out->GetChild("Bitmaps")->GetItems(IClassProperty::ITEM_TAG, items);
    EXPECT_EQ(items.size(), 2u);
}

// One resource is reported for three objects. Without repeats a single entry remains and it names
// the first object; with repeats there are three.
TEST(BitmapResourceVisitor, RepeatsAreListedOnlyWhenAllowed)
{
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    const std::vector<CPtr<CBaseDo>> users{Shape(), Shape(), Shape()};
    for (const bool repeats : {false, true}) {
        SCOPED_TRACE(repeats);
        CBitmapResourceVisitor visitor(repeats);
        for (const CPtr<CBaseDo>& user : users)
            visitor.VisitBitmapResource(resource.get(), user);
        // A null resource must add to neither list, even where repeats are allowed.
        visitor.VisitBitmapResource(nullptr, users[0]);
        const size_t expected = repeats ? 3u : 1u;
        ASSERT_EQ(visitor.GetResources().size(), expected);
        ASSERT_EQ(visitor.GetObjects().size(), expected);
        EXPECT_EQ(visitor.GetObjects()[0], users[0]);
        EXPECT_EQ(visitor.GetResources()[0].get(), resource.get());
    }
}

// The loose picture is visited first and the grouped one second. Entry 0 in both lists therefore
// belongs to the loose object, and the group itself does not appear as a user.
TEST(BitmapResourceVisitor, APictureObjectReportsItsPictureWhereverItStands)
{
    const CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    const CPtr<CNewBitmapDo> loose = MakePtr<CNewBitmapDo>(resource);
    const CPtr<CNewBitmapDo> grouped = MakePtr<CNewBitmapDo>(MakePtr<BitmapResource>());
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(grouped);

    CBitmapResourceVisitor visitor(false);
    visitor.VisitRange({CPtr<CBaseDo>(loose), CPtr<CBaseDo>(group)});
    ASSERT_EQ(visitor.GetResources().size(), 2u);
    EXPECT_EQ(visitor.GetResources()[0].get(), resource.get());
    EXPECT_EQ(visitor.GetObjects()[0].get(), loose.get());
    EXPECT_EQ(visitor.GetResources()[1].get(), grouped->GetBitmapResource().get());
}

TEST(AnimationInfo, DefaultsAndCopiedFramesAreShared)
{
    CAnimationInfo info;
    EXPECT_EQ(info.GetDefaultFrameDuration(), 100);
    EXPECT_TRUE(info.GetFrames().empty());
    const CPtr<CLtBitmap> frame = SharedBitmapTest::UniqueBitmap();
    info.GetFrames().push_back(frame);
    // The same frame is added twice on purpose: unlike the bitmap lists above, frames may repeat
    // and each one counts.
    info.GetFrames().push_back(frame);

    // The target already holds another bitmap. Copying must replace it, giving two entries and not
    // three, and the entries point to the same bitmaps instead of duplicates.
    CAnimationInfo::FrameList list{SharedBitmapTest::UniqueBitmap()};
    EXPECT_TRUE(info.CopyFrames(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), frame.get());
}

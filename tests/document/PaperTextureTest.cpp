// A layer's paper texture: kept as a shared-bitmap transparency whose picture is one entry of the shared table,
// read back onto that entry at full resolution, and refused when it is of another kind.
#include "PageModelTestSupport.h"
#include "attributes/SharedBitmapTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "attributes/TransparencySharedBitmap.h"
#include "document/Layer.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Variant.h"

#include <functional>

using namespace PageModelTest;

namespace {

// Half opaque, over a tile that is not the default one.
CTransparencyBitmap PaperTextureGrain()
{
    CTransparencyBitmap grain;
    grain.SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
    grain.SetAlpha(128);
    // The first point is the corner that both tile edges start from, so the tile is 19000 - 1000 =
    // 18000 wide and 20000 - 2000 = 18000 high, shifted off the origin by (1000, 2000).
    grain.SetControlsForTiling(O2DDblPoint(1000, 2000), O2DDblPoint(19000, 2000), O2DDblPoint(1000, 20000));
    return grain;
}

// Null both for a layer without a texture and for a texture of another class, so callers assert
// the result before using it. The pointer is borrowed from the layer and must not outlive the
// texture set there.
const CTransparencySharedBitmap* SharedTexture(const CLayer& layer)
{
    return dynamic_cast<const CTransparencySharedBitmap*>(layer.GetPaperTexture());
}

} // namespace

TEST(PaperTextureTest, ABitmapTransparencyBecomesOneSharedEntryForEveryLayer)
{
    const CTransparencyBitmap grain = PaperTextureGrain();
    // The table is shared by the whole process and may already hold entries, so the test compares
    // against this count. It is taken after the grain is made, which leaves the SetPaperTexture
    // calls as the only cause of a change.
    const int before = CBitmapTableVn::Instance().GetCount();
    const CPtr<CLayer> first = MakePtr<CLayer>(QStringLiteral("First"));
    const CPtr<CLayer> second = MakePtr<CLayer>(QStringLiteral("Second"));
    // The two layers differ in scale and blend model on purpose: these belong to the layer and
    // must not split the picture into two entries.
    first->SetPaperTexture(&grain, 0.5, 1);
    second->SetPaperTexture(&grain, 1.0, 0);

    EXPECT_EQ(CBitmapTableVn::Instance().GetCount(), before + 1);
    const CTransparencySharedBitmap* a = SharedTexture(*first);
    const CTransparencySharedBitmap* b = SharedTexture(*second);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->GetSharedBitmap() == b->GetSharedBitmap());
    // Two default bitmaps might compare equal as well, so the equality above proves sharing only
    // together with this check.
    EXPECT_FALSE(a->GetSharedBitmap().IsDefault());
    EXPECT_EQ(a->GetAlpha(), 128);
    EXPECT_EQ(a->GetControls(), grain.GetControls());
    ASSERT_TRUE(a->GetBitmapForFill());
    EXPECT_EQ(a->GetBitmapForFill()->GetPixelARGB(1, 1), grain.GetBitmapForFill()->GetPixelARGB(1, 1));
    EXPECT_EQ(first->GetPaperTextureScale(), 0.5);
    EXPECT_EQ(first->GetPaperTextureBlendModel(), 1);

    // A texture handed on from a layer (as undo puts one back) stays on its entry.
    const CPtr<CLayer> third = MakePtr<CLayer>(QStringLiteral("Third"));
    // The argument is already a shared-bitmap transparency here, unlike the plain grain above, so
    // no new entry may appear: the count stays at before + 1 with three layers.
    third->SetPaperTexture(first->GetPaperTexture(), 1.0, 0);
    ASSERT_TRUE(SharedTexture(*third));
    EXPECT_TRUE(SharedTexture(*third)->GetSharedBitmap() == a->GetSharedBitmap());
    EXPECT_EQ(CBitmapTableVn::Instance().GetCount(), before + 1);
}

TEST(PaperTextureTest, AFillThatIsNoPictureTransparencyLeavesNoTexture)
{
    // Two ways to be unusable: the solid fill is of the wrong class, while the empty transparency
    // has the right class but no bitmap.
    const OrvexGDI::CFillSolid solid(0x00C0C0C0, QString());
    const CTransparencyBitmap empty;
    // The casts give both elements one pointer type; without them the type of the braced list
    // could not be deduced.
    for (const OrvexGDI::CFill* fill : {static_cast<const OrvexGDI::CFill*>(&solid),
                                        static_cast<const OrvexGDI::CFill*>(&empty)}) {
        SCOPED_TRACE(fill->GetRuntimeClassName().toStdString());
        const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
        const CTransparencyBitmap grain = PaperTextureGrain();
        // A valid texture goes in first, so the null expected later shows that a refused fill
        // clears the old texture instead of leaving it in place.
        layer->SetPaperTexture(&grain, 1.0, 0);
        // Created after the valid call, so the single check it counts comes from the refused fill.
        VerifyRecorder checks;
        layer->SetPaperTexture(fill, 2.0, 1);
        EXPECT_EQ(layer->GetPaperTexture(), nullptr);
        EXPECT_EQ(checks.Count(), 1);
        // The scale passed with the refused fill is still taken over.
        EXPECT_EQ(layer->GetPaperTextureScale(), 2.0);
    }
}

TEST(PaperTextureTest, ALoadedTextureIsTheSharedEntryAtFullResolution)
{
    const CTransparencyBitmap grain = PaperTextureGrain();
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("PaperTextureGrain"));
    layer->SetPaperTexture(&grain, 0.5, 2);
    const CTransparencySharedBitmap* texture = SharedTexture(*layer);
    ASSERT_TRUE(texture);
    // This is the resource behind the table entry itself, not a copy, so reducing it below affects
    // whatever draws from that entry.
    const CPtr<OrvexGDI::BitmapResource> resource = texture->GetSharedBitmap().GetBitmap()->GetResource();
    ASSERT_TRUE(resource);
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(layer.get(), layer->GetRuntimeClassName());
    // The picture was reduced meanwhile, as the view does for small previews.
    ASSERT_TRUE(resource->SetSubSamplingIndex(1));

    const CPtr<CLayer> copy = MakePtr<CLayer>();
    ASSERT_TRUE(copy->SetProperties(fork));

    const CTransparencySharedBitmap* loaded = SharedTexture(*copy);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->GetSharedBitmap() == texture->GetSharedBitmap());
    // The layer was written before the reduction, so it is the reading that has to bring the
    // shared resource back from index 1 to 0.
    EXPECT_EQ(resource->GetSubSamplingIndex(), 0);
    ASSERT_TRUE(loaded->GetBitmapForFill());
    EXPECT_EQ(loaded->GetBitmapForFill()->GetSize(), grain.GetBitmapForFill()->GetSize()) << "drawn at full size";
    EXPECT_EQ(loaded->GetAlpha(), 128);
    EXPECT_EQ(loaded->GetControls(), grain.GetControls());
    EXPECT_EQ(copy->GetPaperTextureScale(), 0.5);
    EXPECT_EQ(copy->GetPaperTextureBlendModel(), 2);
    EXPECT_TRUE(session->GetLoadErrors().empty());
}

TEST(PaperTextureTest, ATextureOfAnotherClassIsRefusedOnReading)
{
    struct Case {
        const char* name;
        std::function<void(IClassProperty*)> writeChild;
    };
    // Each case puts something other than a shared-bitmap transparency under the texture's key:
    // first a complete object of a different class, then just a class name that cannot be
    // resolved.
    const Case kCases[] = {
        {"a plain bitmap transparency",
         [](IClassProperty* child) {
             CTransparencyBitmap plain = PaperTextureGrain();
             child->PutObject(&plain, plain.GetOutputRuntimeClassName());
         }},
        {"an unknown class", [](IClassProperty* child) { child->PutValue("_class", CVariant("NoSuchClass")); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // This layer has no texture of its own, so what the reader finds in the child comes from
        // writeChild, which runs after the layer is written.
        const CPtr<CLayer> written = MakePtr<CLayer>(QStringLiteral("Plain"));
        CPtr<OCClassPropertySession> session = MakeSession(false, true);
        IClassProperty* fork = session->GetFork("document", true);
        fork->PutObject(written.get(), written->GetRuntimeClassName());
        c.writeChild(fork->PutChild("PaperTexture"));

        const CPtr<CLayer> copy = MakePtr<CLayer>();
        const CTransparencyBitmap grain = PaperTextureGrain();
        copy->SetPaperTexture(&grain, 1.0, 0);
        // A refused texture does not fail the layer: SetProperties still returns true, and the
        // refusal shows up as one entry in the session's load errors.
        ASSERT_TRUE(copy->SetProperties(fork));
        EXPECT_EQ(copy->GetPaperTexture(), nullptr) << "the texture read replaces the one before, even when none";
        EXPECT_EQ(session->GetLoadErrors().size(), 1u);
        EXPECT_EQ(copy->GetName(), QStringLiteral("Plain")) << "the rest of the layer loads";
    }
}

// What a layer lets go of when it releases its objects, and the preview entries of layers and spreads.
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/AnimationRun.h"
#include "objects/PolyCurveDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

namespace {

// Remembers how its resources were last remapped.
class CRemapRecordingDo : public CPolyCurveDo {
public:
    // Records the call without passing it to the base class, so the test sees how often and with
    // which root a release remaps the object.
    void RemapResources(CTextRoot* root) override
    {
        ++remaps;
        lastRoot = root;
    }
    int remaps = 0;
    // Starts as a non-null pointer that is compared but not followed. A null root handed over by
    // the release can thus be told from no call at all.
    CTextRoot* lastRoot = reinterpret_cast<CTextRoot*>(this);
};

// Makes a new small bitmap for each call. The tests care about whether an entry holds a preview,
// not about what it shows.
CPtr<OrvexGDI::CLtBitmap> Preview()
{
    return OrvexGDI::CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
}

} // namespace

TEST(LayerLifetimeTest, ReleasingObjectsLeavesThemWithoutRunOwnersOrResources)
{
    const CPtr<CLayer> layer(new CLayer(QStringLiteral("Layer")));
    const CPtr<CLayer> other(new CLayer(QStringLiteral("Other")));
    const CPtr<CAnimationRun> run(new CAnimationRun(7));
    const CPtr<CRemapRecordingDo> own(new CRemapRecordingDo);
    const CPtr<CRemapRecordingDo> foreign(new CRemapRecordingDo);
    layer->AddObject(CPtr<CBaseDo>(own.get()));
    other->AddObject(CPtr<CBaseDo>(foreign.get()));
    // An entry whose object belongs to another layer is only dropped from the list.
    layer->GetObjects().push_back(CPtr<CBaseDo>(foreign.get()));
    // Both objects join the same run, so the test can tell apart the one that must leave it and
    // the one that must stay.
    own->SetAnimationRun(run);
    foreign->SetAnimationRun(run);

    // The list now holds own and foreign. For own the release has to clear the run on both sides,
    // clear the layer and remap to a null root once. For foreign, whose layer is other, none of
    // this may happen.
    layer->ReleaseObjects();

    EXPECT_TRUE(layer->IsEmpty());
    EXPECT_EQ(own->GetAnimationRun(), nullptr);
    EXPECT_FALSE(run->Contains(own.get()));
    EXPECT_EQ(own->GetLayer(), nullptr);
    EXPECT_EQ(own->remaps, 1);
    EXPECT_EQ(own->lastRoot, nullptr);
    EXPECT_EQ(foreign->GetLayer(), other);
    EXPECT_EQ(foreign->GetAnimationRun(), run);
    EXPECT_EQ(foreign->remaps, 0);
    other->ReleaseObjects();
}

TEST(LayerLifetimeTest, LayersAndSpreadsOwnAPreviewEntryOfTheirOwn)
{
    const CPtr<CSpread> spread(new CSpread);
    const CPtr<CLayer> layer = spread->GetLayer(1);
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetKind(), CPreviewCacheInfo::KindSpread);
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetSpread(), spread.get());
    EXPECT_EQ(layer->GetPreviewCacheInfo().GetKind(), CPreviewCacheInfo::KindLayer);
    EXPECT_EQ(layer->GetPreviewCacheInfo().GetLayer(), layer.get());

    // A copy of the layer's settings gets no share of its entry.
    layer->GetPreviewCacheInfo().SetPreview(Preview());
    // The source entry holds a preview at this point, so the null preview expected of the copy
    // shows that it was left behind and not merely absent.
    const CPtr<CLayer> copy = layer->Clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(&copy->GetPreviewCacheInfo(), &layer->GetPreviewCacheInfo());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetLayer(), copy.get());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetPreview(), nullptr);
    // Copying onto an existing layer must not rebind its entry either: it keeps naming copy as its
    // layer and still has no preview.
    copy->CopyFrom(*layer, false);
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetLayer(), copy.get());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetPreview(), nullptr);
}

TEST(LayerLifetimeTest, TheEntryGoesWithItsOwner)
{
    // Declared outside the inner scope because the handlers hold a reference to it and run while
    // the layer and the spread are being destroyed.
    int gone = 0;
    {
        const CPtr<CLayer> layer(new CLayer(QStringLiteral("Layer")));
        layer->GetPreviewCacheInfo().Gone().connect([&gone](CPreviewCacheInfo*) { ++gone; });
        const CPtr<CSpread> spread(new CSpread);
        spread->GetPreviewCacheInfo().Gone().connect([&gone](CPreviewCacheInfo*) { ++gone; });
    }
    // One signal from the layer and one from the spread. The spread's own layers have entries too,
    // but nothing is connected to those, so they do not add to the count.
    EXPECT_EQ(gone, 2);
}

TEST(LayerLifetimeTest, InvalidatingPreviewsDropsThoseOfTheLayersAndTheSpread)
{
    const CPtr<CSpread> spread(new CSpread);
    for (const CPtr<CLayer>& layer : spread->GetLayers())
        layer->GetPreviewCacheInfo().SetPreview(Preview());
    spread->GetPreviewCacheInfo().SetPreview(Preview());
    // The design layer is filled separately and is the control: it must keep its preview, whereas
    // each layer in GetLayers loses its own.
    spread->GetDesignLayer()->GetPreviewCacheInfo().SetPreview(Preview());

    spread->InvalidatePreviews();

    for (const CPtr<CLayer>& layer : spread->GetLayers())
        EXPECT_EQ(layer->GetPreviewCacheInfo().GetPreview(), nullptr) << layer->GetName().toStdString();
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetPreview(), nullptr);
    EXPECT_NE(spread->GetDesignLayer()->GetPreviewCacheInfo().GetPreview(), nullptr)
        << "only the ordinary layers' previews go";
}

// What a layer lets go of when it releases its objects, and the preview entries of layers and spreads.
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/AnimationRun.h"
#include "objects/PolyCurveDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Remembers how its resources were last remapped.
class CRemapRecordingDo : public CPolyCurveDo {
public:
    void RemapResources(CTextRoot* root) override
    {
        ++remaps;
        lastRoot = root;
    }
    int remaps = 0;
    CTextRoot* lastRoot = reinterpret_cast<CTextRoot*>(this);
};

CPtr<OrvexGDI::CLtBitmap> Preview()
{
    return OrvexGDI::CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
}

} // namespace

TEST(LayerLifetimeTest, ReleasingObjectsLeavesThemWithoutRunOwnersOrResources)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    const CPtr<CLayer> other = MakePtr<CLayer>(QStringLiteral("Other"));
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(7);
    const CPtr<CRemapRecordingDo> own = MakePtr<CRemapRecordingDo>();
    const CPtr<CRemapRecordingDo> foreign = MakePtr<CRemapRecordingDo>();
    layer->AddObject(CPtr<CBaseDo>(own.get()));
    other->AddObject(CPtr<CBaseDo>(foreign.get()));
    // An entry whose object belongs to another layer is only dropped from the list.
    layer->GetObjects().push_back(CPtr<CBaseDo>(foreign.get()));
    own->SetAnimationRun(run);
    foreign->SetAnimationRun(run);
    const int ownRemaps = own->remaps;
    const int foreignRemaps = foreign->remaps;

    layer->ReleaseObjects();

    EXPECT_TRUE(layer->IsEmpty());
    EXPECT_EQ(own->GetAnimationRun(), nullptr);
    EXPECT_FALSE(run->Contains(own.get()));
    EXPECT_EQ(own->GetLayer(), nullptr);
    EXPECT_EQ(own->remaps, ownRemaps + 1);
    EXPECT_EQ(own->lastRoot, nullptr);
    EXPECT_EQ(foreign->GetLayer(), other);
    EXPECT_EQ(foreign->GetAnimationRun(), run);
    EXPECT_EQ(foreign->remaps, foreignRemaps);
    other->ReleaseObjects();
}

TEST(LayerLifetimeTest, LayersAndSpreadsOwnAPreviewEntryOfTheirOwn)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    const CPtr<CLayer> layer = spread->GetLayer(1);
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetKind(), CPreviewCacheInfo::KindSpread);
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetSpread(), spread.get());
    EXPECT_EQ(layer->GetPreviewCacheInfo().GetKind(), CPreviewCacheInfo::KindLayer);
    EXPECT_EQ(layer->GetPreviewCacheInfo().GetLayer(), layer.get());

    // A copy of the layer's settings gets no share of its entry.
    layer->GetPreviewCacheInfo().SetPreview(Preview());
    const CPtr<CLayer> copy = layer->Clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(&copy->GetPreviewCacheInfo(), &layer->GetPreviewCacheInfo());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetLayer(), copy.get());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetPreview(), nullptr);
    copy->CopyFrom(*layer, false);
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetLayer(), copy.get());
    EXPECT_EQ(copy->GetPreviewCacheInfo().GetPreview(), nullptr);
}

TEST(LayerLifetimeTest, TheEntryGoesWithItsOwner)
{
    int gone = 0;
    {
        const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
        layer->GetPreviewCacheInfo().Gone().connect([&gone](CPreviewCacheInfo*) { ++gone; });
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->GetPreviewCacheInfo().Gone().connect([&gone](CPreviewCacheInfo*) { ++gone; });
    }
    EXPECT_EQ(gone, 2);
}

TEST(LayerLifetimeTest, InvalidatingPreviewsDropsThoseOfTheLayersAndTheSpread)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    for (const CPtr<CLayer>& layer : spread->GetLayers())
        layer->GetPreviewCacheInfo().SetPreview(Preview());
    spread->GetPreviewCacheInfo().SetPreview(Preview());
    spread->GetDesignLayer()->GetPreviewCacheInfo().SetPreview(Preview());

    spread->InvalidatePreviews();

    for (const CPtr<CLayer>& layer : spread->GetLayers())
        EXPECT_EQ(layer->GetPreviewCacheInfo().GetPreview(), nullptr) << layer->GetName().toStdString();
    EXPECT_EQ(spread->GetPreviewCacheInfo().GetPreview(), nullptr);
    EXPECT_NE(spread->GetDesignLayer()->GetPreviewCacheInfo().GetPreview(), nullptr)
        << "only the ordinary layers' previews go";
}

TEST(LayerLifetimeTest, ObjectsMapTheirResourcesWhenTheyJoinOrLeaveALayer)
{
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    struct Step { const char* name; std::function<void(const CPtr<CBaseDo>&)> change; };
    const Step kSteps[] = {
        {"added", [&](const CPtr<CBaseDo>& o) { layer->AddObject(o); }},
        {"removed at its index", [&](const CPtr<CBaseDo>& o) { layer->RemoveObjectAt(o->GetZOrder(), true); }},
        {"inserted", [&](const CPtr<CBaseDo>& o) { layer->InsertObject(o, 0, true); }},
        {"removed", [&](const CPtr<CBaseDo>& o) { layer->RemoveObject(o); }},
    };
    const CPtr<CRemapRecordingDo> object = MakePtr<CRemapRecordingDo>();
    int expected = 0;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        object->lastRoot = reinterpret_cast<CTextRoot*>(object.get());
        step.change(CPtr<CBaseDo>(object.get()));
        EXPECT_EQ(object->remaps, ++expected);
        EXPECT_EQ(object->lastRoot, nullptr) << "no document here keeps a text root";
    }
}

namespace {

// Answers the class name of a frame's key camera.
class CTestCameraDo : public CPolyCurveDo {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("CKeyCameraDo"); }
};

} // namespace

TEST(LayerLifetimeTest, TheKeyCameraStaysTheBottomObjectOfTheBottomLayer)
{
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->AttachLayers();
    const CPtr<CLayer> bottom = spread->GetLayer(0);
    const CPtr<CLayer> upper = spread->GetLayer(1);
    ASSERT_TRUE(bottom && upper);
    const CPtr<CBaseDo> camera = MakePtr<CTestCameraDo>();
    const CPtr<CBaseDo> a = MakePtr<CPolyCurveDo>();
    const CPtr<CBaseDo> b = MakePtr<CPolyCurveDo>();
    bottom->AddObject(camera);
    bottom->AddObject(a);
    upper->AddObject(b);
    upper->AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>()));

    bottom->MoveObject(a, 0);
    EXPECT_EQ(bottom->GetObject(0), camera);
    EXPECT_EQ(a->GetZOrder(), 1);
    upper->MoveObject(upper->GetObject(1), 0);
    EXPECT_EQ(b->GetZOrder(), 1) << "on any other layer index 0 is the bottom";
}

/*
 * Checks how a new guide layer is set up and when rendering it reaches the objects on it. A
 * counting object takes the place of real drawing: each case builds a fresh fixture, sets the
 * layer, the object and the render stack, calls RenderLayer once and compares the count. The
 * outcome depends on the layer's visibility, the stack's draw mode and flags, and the object's two
 * hidden marks.
 */
#include "document/DesignGuideLayer.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

namespace {

// Counts how often it is asked to draw.
class CCountingDo : public CPolyCurveDo {
public:
    CCountingDo() : CPolyCurveDo(O2DCurve(CRect(0, 0, 100, 100))) {}
    void Draw(CRenderContextStack*) override { ++draws; }
    int draws = 0;
};

// Members are initialised before the constructor body runs, so layer and object both exist when
// they are joined.
struct Fixture {
    Fixture()
    {
        layer->AddObject(object);
        layer->SetVisible(true);
    }
    CPtr<CDesignGuideLayer> layer = MakePtr<CDesignGuideLayer>();
    CPtr<CCountingDo> object = MakePtr<CCountingDo>();
    OrvexGDI::CBitmapRC stack;
};

} // namespace

TEST(DesignGuideLayer, ANewLayerIsTheVisibleUnprintedOverlayLayer)
{
    const CPtr<CDesignGuideLayer> layer = MakePtr<CDesignGuideLayer>();
    EXPECT_EQ(layer->GetName(), QStringLiteral("Overlay Layer"));
    EXPECT_EQ(layer->GetColour(), 0xFF00AFu);
    // kPrintable is a bit position, not a mask, hence the shift before the test.
    EXPECT_EQ((layer->GetFlags() >> CLayer::kPrintable) & 1u, 0u);
    EXPECT_TRUE(layer->IsDesignGuideLayer());
    EXPECT_FALSE(layer->IsWebLayer());
    EXPECT_TRUE(layer->HasPreviewOverlay());
}

TEST(DesignGuideLayer, ObjectsAreDrawnOnlyVisibleInNormalModeAndOutsidePreviews)
{
    struct Case { const char* name; bool visible; int mode; bool preview; bool abort; int draws; };
    // Apart from the row hidden in a preview, each later row differs from the first in one
    // setting, so that setting alone stops the drawing.
    const Case kCases[] = {
        {"normal", true, 0, false, false, 1},
        {"hidden", false, 0, false, false, 0},
        {"hidden in a preview", false, 0, true, false, 0},
        {"another draw mode", true, 1, false, false, 0},
        {"simplified preview", true, 0, true, false, 0},
        {"drawing stopped", true, 0, false, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.layer->SetVisible(c.visible);
        f.stack.SetDrawMode(c.mode);
        f.stack.SetRCFlag(CDesignGuideLayer::kPreviewRenderFlag, c.preview);
        f.stack.SetAbortDraw(c.abort);
        f.layer->RenderLayer(&f.stack);
        EXPECT_EQ(f.object->draws, c.draws);
    }
    Fixture none;
    // A null stack is accepted and nothing is drawn.
    none.layer->RenderLayer(nullptr);
    EXPECT_EQ(none.object->draws, 0);
}

// A pass that asks for hidden objects draws a hidden guide, unless its user hid it from the guide tools.
TEST(DesignGuideLayer, APassShowingHiddenObjectsLeavesOutGuidesTheirUserHid)
{
    constexpr unsigned kShowHiddenObjects = 512;
    struct Case { const char* name; bool hidden; bool byUser; int draws; };
    // The object is withheld only when it is hidden and marked by its user at once; either mark
    // alone still gives one draw.
    const Case kCases[] = {
        {"shown", false, false, 1},
        {"hidden otherwise", true, false, 1},
        {"hidden by its user", true, true, 0},
        {"shown again elsewhere after its user hid it", false, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.object->SetFlag(CBaseDo::kFlagHidden, c.hidden);
        f.object->SetHiddenByUser(c.byUser);
        f.stack.SetRCFlag(kShowHiddenObjects, true);
        f.layer->RenderLayer(&f.stack);
        EXPECT_EQ(f.object->draws, c.draws);
    }
}

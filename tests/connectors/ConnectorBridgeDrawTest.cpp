// How automatic connectors draw where they cross: the route routed later hops over the earlier one with a half
// circle of the bridge radius, and crossings closer together than the bridge gap share one arc. Both are kept as
// reference pictures.
#include "ConnectorTestSupport.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorMan.h"
#include "connectors/ConnectorRouter.h"
#include "document/ConnectorRoutes.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct CrossingSpread : ConnectorDocument {
    CrossingSpread()
    {
        CConnectorMan& manager = document.GetConnectorManager();
        manager.SetBridgeRadius(7200);
        manager.SetBridgeGap(7200);
    }
    CPtr<CBaseDo> Box(const CRect& r) { return Add(ConnectorBox(r)); }
    // An automatic connector from a's connection point to b's, drawn 2500 units wide in black.
    CPtr<CConnectorDo> Connect(const CPtr<CBaseDo>& a, int startId, const CPtr<CBaseDo>& b, int endId)
    {
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Graph, connector.get()), false);
        connector->SetConnection(0, a.get(), startId);
        connector->SetConnection(1, b.get(), endId);
        const OrvexGDI::CLineStyleSolid style(2500);
        const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QStringLiteral("black"));
        connector->SetPenFill(&black);
        connector->SetLineStyle(&style, unsigned(OrvexGDI::CLineStyle::MaskAll));
        layer->AddObject(CPtr<CBaseDo>(connector.get()));
        connectors.push_back(connector);
        return connector;
    }
    void Route() { RerouteConnectorsOfSpread(document, 0, nullptr); }
    // The connectors drawn at a thousandth, the spread's (90000, 90000) at the top left.
    CPtr<OrvexGDI::CLtBitmap> Draw() const
    {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(230, 230));
        target->SetViewTransform(O2DLtGeneral(0.001, 0, -90, 0, 0.001, -90));
        CPtr<RenderTargetContext> context =
            MakePtr<RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
        for (const CPtr<CConnectorDo>& connector : connectors)
            connector->DrawToContext(context.get());
        return target->GetBitmap();
    }
    std::vector<CPtr<CConnectorDo>> connectors;
};

// How many hops the path makes: runs of curved segments between straight ones.
int HopCount(CConnectorDo& connector)
{
    O2DPolyPolyCurve curves;
    connector.GetCurves(curves);
    int hops = 0;
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& poly = curves.GetAt(i);
        for (int c = 0; c < poly.GetSize(); ++c) {
            const std::vector<std::uint8_t>& types = poly.GetAt(c).GetTypes();
            bool inHop = false;
            for (size_t k = 1; k < types.size(); ++k) {
                const int kind = types[k] & O2DCurve::kKindMask;
                if (kind == O2DCurve::kControl1 && !inHop) {
                    ++hops;
                    inHop = true;
                } else if (kind == O2DCurve::kNode && (types[k - 1] & O2DCurve::kKindMask) != O2DCurve::kControl2) {
                    inHop = false;   // a straight segment ended here
                }
            }
        }
    }
    return hops;
}

} // namespace

using ConnectorBridgeDraw = InchUnitsFixture;

TEST_F(ConnectorBridgeDraw, ARouteHopsOverOneItCrosses)
{
    CrossingSpread s;
    const CPtr<CBaseDo> top = s.Box(CRect(200000, 100000, 210000, 110000));
    const CPtr<CBaseDo> bottom = s.Box(CRect(200000, 300000, 210000, 310000));
    const CPtr<CBaseDo> left = s.Box(CRect(100000, 200000, 110000, 210000));
    const CPtr<CBaseDo> right = s.Box(CRect(300000, 200000, 310000, 210000));
    // The spread's connectors are routed from the front: the one made first is routed last and hops.
    const CPtr<CConnectorDo> down = s.Connect(top, 2, bottom, 1);
    const CPtr<CConnectorDo> across = s.Connect(left, 3, right, 4);
    s.Route();
    EXPECT_EQ(HopCount(*down), 1) << "the route routed last hops over the crossing";
    EXPECT_EQ(HopCount(*across), 0);
    ExpectMatchesGolden(*s.Draw(), QStringLiteral("connectors/bridge-hop.png"), 8);
}

TEST_F(ConnectorBridgeDraw, CrossingsCloserThanTheGapShareOneArc)
{
    CrossingSpread s;
    // Two routes straight down, 10000 apart (less than twice the bridge radius), and one across both, routed
    // after them.
    const CPtr<CBaseDo> top1 = s.Box(CRect(196000, 100000, 204000, 110000));
    const CPtr<CBaseDo> top2 = s.Box(CRect(206000, 100000, 214000, 110000));
    const CPtr<CBaseDo> bottom1 = s.Box(CRect(196000, 300000, 204000, 310000));
    const CPtr<CBaseDo> bottom2 = s.Box(CRect(206000, 300000, 214000, 310000));
    const CPtr<CBaseDo> left = s.Box(CRect(100000, 200000, 110000, 210000));
    const CPtr<CBaseDo> right = s.Box(CRect(300000, 200000, 310000, 210000));
    const CPtr<CConnectorDo> across = s.Connect(left, 3, right, 4);
    s.Connect(top1, 2, bottom1, 1);
    s.Connect(top2, 2, bottom2, 1);
    s.Route();
    EXPECT_EQ(HopCount(*across), 1) << "one arc spans both crossings";
    ExpectMatchesGolden(*s.Draw(), QStringLiteral("connectors/bridge-merged.png"), 8);
}

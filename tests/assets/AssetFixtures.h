/*
 * Builds the shapes, property sessions and layer-name lists that asset tests work with. A
 * rectangle becomes a poly-curve with one solid colour for both brush and pen, a session is put
 * into summary mode before it is handed out, and names follow the spread's layer order.
 */
#pragma once
// Content for asset tests: filled rectangles, one-page spreads of named layers, property sessions.
#include "assets/Asset.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/SpreadFixture.h"

#include <utility>
#include <vector>

inline CPtr<CBaseDo> AssetFixtureRect(const CRect& r, COLORREF colour)
{
    O2DPolyCurve outline;
    outline.AddRect(r);
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillSolid fill(colour, QString());
    shape->SetBrushFill(&fill, false, false);
    shape->SetPenFill(&fill);
    // The returned pointer takes its own reference before shape gives up the local one.
    return CPtr<CBaseDo>(shape.get());
}

inline CPtr<OCClassPropertySession> AssetFixtureSession(bool summary = false)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    if (summary)
        CAsset::SetSummaryMode(*session, true);
    return session;
}

inline std::vector<QString> AssetFixtureLayerNames(const CSpread& spread)
{
    std::vector<QString> names;
    for (const CPtr<CLayer>& layer : spread.GetLayers())
        names.push_back(layer->GetName());
    return names;
}

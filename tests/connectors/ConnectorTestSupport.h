#pragma once
// What the connector tests share: a box to connect, and a document of one spread with one layer holding what a
// test puts there. Connectors and their end objects hold each other, so the layer lets them go at the end.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/SpreadFixture.h"

#include <vector>

// The points of an array, to compare with a list.
inline std::vector<CPoint> Points(const O2DArrayPoint& points)
{
    std::vector<CPoint> out;
    for (int i = 0; i < points.GetSize(); ++i)
        out.push_back(points[i]);
    return out;
}

inline CPtr<CBaseDo> ConnectorBox(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

struct ConnectorDocument {
    ConnectorDocument()
    {
        spread = OnePageSpread(CRect(0, 0, 720000, 720000), {{QStringLiteral("Layer"), {}}});
        document.InsertSpread(0, spread);
        spread->SetDocument(&document);
        layer = spread->GetLayer(0);
    }
    ~ConnectorDocument() { layer->ReleaseObjects(); }
    ConnectorDocument(const ConnectorDocument&) = delete;
    ConnectorDocument& operator=(const ConnectorDocument&) = delete;

    CPtr<CBaseDo> Add(const CPtr<CBaseDo>& object)
    {
        layer->AddObject(object);
        return object;
    }

    CVantilDoc document;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
};

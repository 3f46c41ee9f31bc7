#pragma once
// A small project for the exchange tests: spreads of one page (or two side by side) of 2 by 1 inches, with
// solid boxes on them.
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"

namespace exchange_test {

constexpr int kInch = 72000;

struct ExchangeDocument {
    // pagesPerSpread pages side by side on each spread.
    explicit ExchangeDocument(int spreads = 1, int pagesPerSpread = 1)
    {
        for (int s = 0; s < spreads; ++s) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            for (int p = 0; p < pagesPerSpread; ++p)
                spread->InsertPage(p, MakePtr<CPage>(CRect(2 * kInch * p, 0, 2 * kInch * (p + 1), kInch)));
            doc.InsertSpread(s, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
        // As a document that was opened: ready to be drawn.
        doc.SetNotReady(false);
    }
    // A solid box of the colour on the spread, selected when asked.
    CPtr<CBaseDo> AddBox(const CRect& rect, COLORREF colour, int spread = 0, bool select = false)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
        const OrvexGDI::CFillSolid fill(colour, QString());
        box->SetBrushFill(&fill, false, false);
        doc.GetSpread(spread)->GetCurrentLayer()->AddObject(box);
        box->UpdateCachedGeometry();
        if (select)
            doc.GetSelection()->AddObjectOnSpread(box, spread);
        return box;
    }

    CVantilDoc doc;
};

} // namespace exchange_test

#pragma once
// A small ready document for the output tests: pages of 2 x 1 in, one to a spread, with flat squares on them.
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"

#include <memory>

namespace ExchangeTest {

constexpr LONG kPageWidth = 144000;
constexpr LONG kPageHeight = 72000;

// A filled square without a line (colour a COLORREF).
inline CPtr<CBaseDo> FlatSquare(const CRect& r, COLORREF colour)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid brush(colour, QString());
    const OrvexGDI::CFillNone pen;
    object->SetBrushFill(&brush, false, false);
    object->SetPenFill(&pen);
    return object;
}

// pages spreads of one page each; on each a red square at the left and a blue one at the right.
inline std::unique_ptr<CVantilDoc> MakeDocument(int pages, int modelType = 1)
{
    auto doc = std::make_unique<CVantilDoc>();
    doc->GetDocModel()->SetType(modelType);
    doc->GetDocModel()->SetSheetSize(CSize(kPageWidth, kPageHeight));
    doc->GetDocModel()->SetPageCount(pages);
    for (int i = 0; i < pages; ++i) {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, kPageWidth, kPageHeight)));
        spread->GetLayer(1)->AddObject(FlatSquare(CRect(9000, 9000, 63000, 63000), RGB(255, 0, 0)));
        spread->GetLayer(1)->AddObject(FlatSquare(CRect(81000, 9000, 135000, 63000), RGB(0, 0, 255)));
        doc->InsertSpread(i, spread);
        spread->SetDocument(doc.get());
        spread->AttachLayers();
    }
    doc->SetNotReady(false);
    return doc;
}

} // namespace ExchangeTest

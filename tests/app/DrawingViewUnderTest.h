// A drawing view of its own window (800 x 600) on a document of one A4-sized page, for the controls around it.
#pragma once

#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <memory>

struct DrawingViewUnderTest {
    DrawingViewUnderTest()
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 595000, 842000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
    }
    ~DrawingViewUnderTest() { view->DestroyWindow(); }
    int Zoom() const { return view->GetZoom(100); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

#pragma once
// The project in a drawing view that the interface's tests drive: spreads of one 10 by 8 inch page each, shown
// offscreen in an 800 by 600 view that has had its first update. The view, tool and command tests build their
// own fixtures on it.
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <memory>

namespace projectview_test {

struct ProjectView {
    explicit ProjectView(int spreadCount = 1)
    {
        for (int i = 0; i < spreadCount; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
            doc.InsertSpread(i, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        Settle();
        view->OnInitialUpdate();
        Settle();
    }
    ~ProjectView()
    {
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    ProjectView(const ProjectView&) = delete;
    ProjectView& operator=(const ProjectView&) = delete;

    // Lets the posted messages and paints of the last step run.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A rectangle object on the spread's current layer, selected when asked.
    CPtr<CBaseDo> AddRectangle(const CRect& rect, int spread = 0, bool select = false)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(curves));
        doc.GetSpread(spread)->GetCurrentLayer()->AddObject(object);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(object, spread);
        return object;
    }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

} // namespace projectview_test

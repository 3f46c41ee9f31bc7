#pragma once
// A drawing view on a small project, for the tests of the view, tool, undo, page and help commands: commands and
// update passes go through the view's own routing (current tool, then its targets from the last registered).
#include "commandtargets/BaseCt.h"
#include "commandtargets/ToolCt.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "view/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <optional>

namespace viewcommands_test {

// What one update pass asked for.
struct UpdateState {
    std::optional<bool> enabled;
    std::optional<int> check;
    std::optional<QString> text;
};

struct CommandView {
    // A project of spreadCount spreads of one 10 by 8 inch page each, in an 800 by 600 view.
    explicit CommandView(int spreadCount = 1)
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
    ~CommandView()
    {
        CToolCt::SetShiftSource({});
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    CommandView(const CommandView&) = delete;
    CommandView& operator=(const CommandView&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <class Target>
    Target* Add(std::unique_ptr<Target> target)
    {
        Target* added = target.get();
        view->AddCommandTarget(std::move(target));
        return added;
    }
    // Runs the command through the view's routing; whether a handler took it.
    bool Run(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    UpdateState Update(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get(), FALSE);
        return {ui.GetRequestedEnable(), ui.GetRequestedCheck(), ui.GetRequestedText()};
    }
    CToolCt& Tools() const { return *view->GetToolTarget(); }
    QString Current() const { return view->GetMouseTool() ? view->GetMouseTool()->GetToolClassName() : QString(); }
    static QString NameOf(const CBaseMt* tool) { return tool ? tool->GetToolClassName() : QString(); }
    // A square object on the spread's current layer, selected when asked.
    CPtr<CBaseDo> AddSquare(int spread = 0, bool select = true, int left = 72000, int size = 72000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(left, left, left + size, left + size));
        CPtr<CBaseDo> square(MakePtr<CPolyCurveDo>(curves));
        doc.GetSpread(spread)->GetCurrentLayer()->AddObject(square);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(square, spread);
        return square;
    }
    void HoldShift(bool held)
    {
        CToolCt::SetShiftSource([held] { return held; });
    }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

} // namespace viewcommands_test

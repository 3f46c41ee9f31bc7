#pragma once
// An offscreen drawing view on a one-page project with the tool set of a real view, driven by synthetic mouse
// and key events through the view's own input path.
#include "commandtargets/ToolCt.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/BaseMt.h"
#include "view/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace selecttool_test {

struct ToolView {
    // One 10 by 8 inch page in an 800 by 600 view.
    ToolView()
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        doc.GetCmdStack()->SetStackSize(50);
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        Settle();
        view->OnInitialUpdate();
        Settle();
    }
    ~ToolView()
    {
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    ToolView(const ToolView&) = delete;
    ToolView& operator=(const ToolView&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A filled rectangle on the current layer.
    CPtr<CBaseDo> AddBox(const CRect& rect, bool select = true)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CBaseDo> box(MakePtr<CPolyCurveDo>(curves));
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(box);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(box, 0);
        return box;
    }
    // Makes the tool of that class current (the selection stays).
    CBaseMt* Use(const char* className)
    {
        view->SetMouseToolByClass(QString::fromLatin1(className), true);
        return view->GetMouseTool();
    }
    CBaseMt* Tool() const { return view->GetMouseTool(); }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }
    int ObjectCount() const { return int(doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size()); }
    CSelection& Selection() { return *doc.GetSelection(); }

    // Spread point to client pixels, and a distance in document units to whole pixels.
    QPoint Client(const CPoint& spreadPoint) const
    {
        CPoint tile = spreadPoint;
        view->GetSpreadToTileTransform(0, true).ApplyTo(tile);
        const CPoint client = view->PaperToClient(tile);
        return QPoint(client.x, client.y);
    }
    QPoint Pixels(int dx, int dy) const
    {
        const CSize size = view->PaperToClient(CSize(dx, dy));
        return QPoint(size.cx, size.cy);
    }

    QWidget* Viewport() const { return view->GetViewport(); }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), Viewport()->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseMove && !dragging ? Qt::NoButton : held, keys);
        QApplication::sendEvent(Viewport(), &event);
    }
    // Press at from, move in steps to to, release there (unless asked to stay pressed).
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers keys = Qt::NoModifier, bool release = true)
    {
        Mouse(QEvent::MouseMove, from, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, from, keys);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / kSteps, keys);
        if (!release)
            return;
        Mouse(QEvent::MouseButtonRelease, to, keys);
        dragging = false;
    }
    // Escape reaches the tool as the view's "Cancel Edit" command.
    void Escape() { view->OnCmdMsg(kCancelEditCommand, CN_COMMAND, nullptr, nullptr); }
    static constexpr UINT kCancelEditCommand = 32768;

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    bool dragging = false;
};

} // namespace selecttool_test

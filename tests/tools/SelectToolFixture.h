#pragma once
// An offscreen drawing view on a one-page project with the tool set of a real view, driven by synthetic mouse
// and key events through the view's own input path.
#include "commandtargets/ToolCt.h"
#include "document/VantilCmdStack.h"
#include "support/ProjectViewFixture.h"
#include "tools/BaseMt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace selecttool_test {

struct ToolView : projectview_test::ProjectView {
    // One 10 by 8 inch page in an 800 by 600 view.
    ToolView() { doc.GetCmdStack()->SetStackSize(50); }

    // A filled rectangle on the current layer.
    CPtr<CBaseDo> AddBox(const CRect& rect, bool select = true) { return AddRectangle(rect, 0, select); }
    // Makes the tool of that class current (the selection stays).
    CBaseMt* Use(const char* className)
    {
        view->SetMouseToolByClass(QString::fromLatin1(className), true);
        return AsBaseMt(view->GetMouseTool());
    }
    CBaseMt* Tool() const { return AsBaseMt(view->GetMouseTool()); }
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

    bool dragging = false;
};

} // namespace selecttool_test

#pragma once
// A drawing view on a one-page project, offscreen, with the mouse-tool base as its current tool, and the
// helpers the tool tests drive it with: synthetic mouse, wheel and key messages sent through the view's own
// message map (so that they take the road the window's input takes), named squares on the page, and a
// recorder of the commands the tool sends.
#include "commandtargets/BaseCt.h"
#include "commandtargets/ToolCt.h"
#include "document/VantilCmdStack.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/KeyState.h"
#include "platform/win/WinMessages.h"
#include "support/ProjectViewFixture.h"
#include "tools/BaseMt.h"

#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace tooltest {

// The base as every tool inherits it.
class BaseProbeMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CBaseProbeMt"); }
};

// Writes down the commands that reach the view's routing (the tool's own sends among them).
class CommandRecorderCt : public CBaseCt {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_COMMAND && !extra && !info && IsToolCommand(id)) {
            commands.push_back(int(id));
            return TRUE;
        }
        return CBaseCt::OnCmdMsg(id, code, extra, info);
    }
    // The frame commands the base sends: clipboard, bracket steps and tool switches.
    static bool IsToolCommand(UINT id)
    {
        for (UINT known : {57632u, 57634u, 57635u, 57637u, 33561u, 33562u, 32876u, 32875u, 32888u, 33006u, 32786u})
            if (id == known)
                return true;
        return false;
    }
    std::vector<int> commands;
};

struct ToolView : projectview_test::ProjectView {
    // A 10 by 8 inch page in an 800 by 600 view at 50 percent: one pixel is 1500 units.
    ToolView()
    {
        KeyState::Reset();
        auto recorder = std::make_unique<CommandRecorderCt>();
        commands = recorder.get();
        view->AddCommandTarget(std::move(recorder));
        tool = static_cast<BaseProbeMt*>(CToolCt::FromView(*view)->AddTool(std::make_unique<BaseProbeMt>()));
        view->SetMouseTool(tool, false);
        // Selection changes land in the document only through the active view.
        view->OnActivateView(TRUE, view.get(), nullptr);
        view->SetZoom(50, 100);
        Settle();
    }
    ~ToolView() { KeyState::Reset(); }

    // ---- The page ----
    // A filled square on the current layer, named for the expectations; not selected.
    CPtr<CBaseDo> AddSquare(const QString& name, int left, int top, int size = 72000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(left, top, left + size, top + size));
        CPtr<CPolyCurveDo> filled = MakePtr<CPolyCurveDo>(curves);
        const CFillSolid fill(RGB(200, 40, 40), QStringLiteral("brush"));
        filled->SetBrushFill(&fill, false, false);
        CPtr<CBaseDo> square(filled);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(square);
        names[square.get()] = name;
        return square;
    }
    // A rectangle drawn as a quick shape (which only its own node tool edits) on the current layer; not selected.
    CPtr<CBaseDo> AddQuickRectangle(const CRect& rect)
    {
        const CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(0);
        shape->FitShapeToRect(rect, O2DLtGeneral());
        shape->ResetHandles(-1);
        const CPtr<CBaseDo> object(shape);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        return object;
    }
    void Select(const std::vector<CPtr<CBaseDo>>& objects)
    {
        CSelection* selection = doc.GetSelection();
        selection->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            selection->AddObjectOnSpread(object, 0);
    }
    // The names of the selected objects, sorted.
    QStringList Selected() const
    {
        QStringList out;
        for (const CPtr<CBaseDo>& object : doc.GetSelection()->GetObjects())
            out << names.at(object.get());
        out.sort();
        return out;
    }
    int UndoSteps() const { return doc.GetCmdStack()->UndoSize(); }
    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }

    // ---- Where things are ----
    // A spread point as a client point.
    CPoint At(int x, int y) const
    {
        CPoint p(x, y);
        view->GetSpreadToScreenTransform(0, true).ApplyTo(p);
        return p;
    }
    static CPoint Offset(const CPoint& p, int dx, int dy) { return CPoint(p.x + dx, p.y + dy); }

    // ---- Input through the view's message map ----
    // Modifiers: MK_SHIFT and MK_CONTROL go into the flags and the key state; alt into the key state only.
    void Hold(UINT flags, bool alt = false)
    {
        KeyState::SetDown(VK_SHIFT, (flags & MK_SHIFT) != 0);
        KeyState::SetDown(VK_CONTROL, (flags & MK_CONTROL) != 0);
        KeyState::SetDown(VK_MENU, alt);
    }
    void Send(UINT message, UINT flags, const CPoint& p)
    {
        view->SendMessage(message, flags, MAKELPARAM(WORD(p.x), WORD(p.y)));
    }
    void Move(const CPoint& p, UINT flags = 0) { Send(WM_MOUSEMOVE, flags, p); }
    void Down(const CPoint& p, UINT flags = 0) { Send(WM_LBUTTONDOWN, flags | MK_LBUTTON, p); }
    void Up(const CPoint& p, UINT flags = 0) { Send(WM_LBUTTONUP, flags, p); }
    void Click(const CPoint& p, UINT flags = 0, bool alt = false)
    {
        Hold(flags, alt);
        Move(p, flags);
        Down(p, flags);
        Up(p, flags);
        Hold(0);
    }
    // Press, a few moves and a release; the release carries releaseFlags.
    void Drag(const CPoint& from, const CPoint& to, UINT flags = 0, bool alt = false, UINT releaseFlags = ~0u)
    {
        Hold(flags, alt);
        Move(from, flags);
        Down(from, flags);
        for (int step = 1; step <= 4; ++step)
            Move(CPoint(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4), flags | MK_LBUTTON);
        const UINT up = releaseFlags == ~0u ? flags : releaseFlags;
        Hold(up, alt);
        Up(to, up);
        Hold(0);
    }
    // Press, moves through every point and release (a lasso with Alt).
    void Trace(const std::vector<CPoint>& points, UINT flags, bool alt, UINT releaseFlags)
    {
        Hold(flags, alt);
        Move(points.front(), flags);
        Down(points.front(), flags);
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i], flags | MK_LBUTTON);
        Hold(releaseFlags, alt);
        Up(points.back(), releaseFlags);
        Hold(0);
    }
    // A key down (repeat: the auto-repeat bit) through the view; answers what the tool said.
    bool KeyDown(UINT key, bool repeat = false) { return tool->OnKeyDown(key, 1, repeat ? 0x4000 : 0); }
    void Key(UINT key)
    {
        view->SendMessage(WM_KEYDOWN, key, MAKELPARAM(1, 0));
        view->SendMessage(WM_KEYUP, key, MAKELPARAM(1, 0xC000));
    }
    void Wheel(const CPoint& p, float notches, UINT flags)
    {
        Hold(flags);
        tool->OnMouseWheel(flags, p, notches);
        Hold(0);
    }
    void Escape() { view->OnCmdMsg(32768, CN_COMMAND, nullptr, nullptr); }

    BaseProbeMt* tool = nullptr;
    CommandRecorderCt* commands = nullptr;
    std::map<const CBaseDo*, QString> names;
};

} // namespace tooltest

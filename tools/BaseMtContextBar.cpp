// The mouse-tool base: the controls the current tool puts on the main frame's context toolbar.
#include "tools/BaseMt.h"

#include "controls/MainWindowBars.h"
#include "objects/BaseDo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QToolBar>

namespace {

// Fills, clears and hides controls on one toolbar, which is looked up afresh on each call: an
// installed source function decides, and the main frame's context toolbar serves only when none is
// installed. The function sits in a static local shared by all tools. A rebuild announces the
// clearing, empties the bar, builds it for the current selection and then reports that it is
// built.
std::function<CXTPToolBar*()>& contextBarSource()
{
    static std::function<CXTPToolBar*()> source;
    return source;
}

// The default bar: the align commands for several objects, else content, page setup, the page size and the page
// manager.
constexpr int kBaseMtAlignBar[] = {32833, 0, 1753, 1754, 1755, 1756, 1757, 1758, 1759, 1760};
constexpr int kBaseMtPageBar[] = {2195, 0, 2197, 0, 57605, 1993, 1555};

} // namespace

void CBaseMt::SetContextBarSource(std::function<CXTPToolBar*()> source)
{
    contextBarSource() = std::move(source);
}

CXTPToolBar* CBaseMt::GetContextBar()
{
    // Once a source is set its answer is final: a null bar from it does not fall back to the
    // frame.
    if (contextBarSource())
        return contextBarSource()();
    const IMainWindowBars* frame = GetMainWindowBars();
    return frame ? frame->GetContextToolBar() : nullptr;
}

void CBaseMt::AddContextBarControl(int command, int style)
{
    // Command 0 is a group mark, not a button: in 2195, 0, 2197 the button for 2197 opens a new
    // group.
    if (command == 0) {
        m_beginGroup = true;
        return;
    }
    CXTPToolBar* bar = GetContextBar();
    if (!bar)
        return;
    CXTPControl* control = bar->GetControls()->Add(xtpControlButton, command);
    if (!control)
        return;
    if (style != 0)
        control->SetStyle(XTPButtonStyle(style));
    if (m_beginGroup) {
        control->SetBeginGroup(true);
        m_beginGroup = false;
    }
}

void CBaseMt::HideContextBarControl(int index)
{
    CXTPToolBar* bar = GetContextBar();
    CXTPControls* controls = bar ? bar->GetControls() : nullptr;
    if (!controls || controls->GetCount() == 0)
        return;
    // A negative index means the last control.
    if (index < 0)
        index = controls->GetCount() - 1;
    if (CXTPControl* control = controls->GetAt(index))
        control->SetVisible(false);
}

void CBaseMt::ClearContextBarNow()
{
    // Drops a group mark left by a trailing 0, which would otherwise open a group in the next
    // build.
    m_beginGroup = false;
    if (CXTPToolBar* bar = GetContextBar())
        bar->GetControls()->RemoveAll();
}

void CBaseMt::ClearContextBar()
{
    // The hook runs while the old controls are still on the bar.
    OnContextBarClearing();
    ClearContextBarNow();
}

void CBaseMt::BuildContextBar()
{
    const CSelection* selection = GetSelection();
    const bool several = selection && selection->GetCount() > 1;
    if (several) {
        for (int command : kBaseMtAlignBar)
            AddContextBarControl(command);
    } else {
        for (int command : kBaseMtPageBar)
            AddContextBarControl(command);
    }
}

void CBaseMt::RebuildContextBar()
{
    ClearContextBar();
    BuildContextBar();
    OnContextBarBuilt();
}

void CBaseMt::ShowContextBar(bool force)
{
    if (m_view)
        m_view->ShowToolContextBar(this, force);
}

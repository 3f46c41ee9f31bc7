/*
 * Starts a drag in the pan mode on each press and leaves moving the view to the base class, adding
 * its own help topic, cursor and status text.
 */
#include "tools/PanMt.h"

#include "platform/common/OCResString.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kPanHelpTopic = 15;
constexpr UINT kPanCursor = 439;
constexpr UINT kPanStatusText = 2045;

} // namespace

void CPanMt::BuildContextBar()
{
    CBaseMt::BuildContextBar();
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPanHelpTopic);
}

void CPanMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView())
        return;
    BeginDragInMode(HitMode::Pan, flags, point);
}

void CPanMt::OnDragFinished(UINT flags)
{
    CBaseMt::OnDragFinished(flags);
    // Follows the base call so that the text is refreshed once the drag has been wound up.
    UpdateFeedback(MouseFeedback::StatusText);
}

bool CPanMt::GetCursor(HCURSOR& out) const
{
    out = LoadCursor(kPanCursor);
    return out != 0;
}

bool CPanMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(kPanStatusText);
    return true;
}

/*
 * Helpers that build a pane's buttons and pass commands to the view; MakePaneButton cuts its
 * picture from a strip and leaves picture or tooltip out for a negative index or a zero id.
 */
#include "panes/PaneSupport.h"

#include "document/ImageManager.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kPaneIconSize = 18;

} // namespace

QImage LoadPaneStrip(const char* name)
{
    return ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Panes/%1.png").arg(QLatin1String(name)));
}

QString PaneTooltip(UINT stringId)
{
    // "Insert a picture\nPicture" gives "Picture"; a string without a line break comes back whole.
    return LoadResString(stringId).section(QLatin1Char('\n'), -1);
}

DockPaneButton* MakePaneButton(QWidget* parent, int id, const QImage& strip, int index, UINT tooltipId, int style)
{
    auto* button = new DockPaneButton(parent);
    button->SetStyle(style);
    button->FastCreate(id, parent);
    if (index >= 0)
        button->SetBitmap(strip, index, kPaneIconSize);
    if (tooltipId != 0)
        button->SetTooltips(PaneTooltip(tooltipId));
    return button;
}

bool SendViewCommand(CVantilView* view, UINT command)
{
    if (!view || !view->GetSafeHwnd())
        return false;
    // True says that the command was sent, not that a target acted on it.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
    return true;
}

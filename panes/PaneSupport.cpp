#include "panes/PaneSupport.h"

#include "document/ImageManager.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "view/ui/VantilView.h"

#include <QPainter>

namespace {

constexpr int kPaneIconSize = 18;

} // namespace

QImage MakePaneStrip(std::initializer_list<const char*> icons)
{
    QImage strip(kPaneIconSize * static_cast<int>(icons.size()), kPaneIconSize, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    ImageManager* store = ImageManager::Instance();
    if (!store->IsSkinOpen())
        return strip;
    QPainter painter(&strip);
    int x = 0;
    for (const char* icon : icons) {
        QByteArray bytes;
        QImage picture;
        if (*icon && store->ExtractEntry(QStringLiteral("Icons/18x18/") + QString::fromUtf8(icon), bytes)
            && picture.loadFromData(bytes))
            painter.drawImage(QRect(x, 0, kPaneIconSize, kPaneIconSize), picture);
        x += kPaneIconSize;
    }
    return strip;
}

QString PaneTooltip(UINT stringId)
{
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
    view->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
    return true;
}

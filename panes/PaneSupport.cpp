#include "panes/PaneSupport.h"

#include "document/ImageManager.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "view/ui/VantilView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr int kPaneIconSize = 18;

} // namespace

QImage LoadPaneStrip(const char* name)
{
    return ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Panes/%1.png").arg(QLatin1String(name)));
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

int ComboWidthForTexts(const QComboBox& combo, const QStringList& extra, int least)
{
    const QFontMetrics metrics(combo.font());
    int text = 0;
    for (int i = 0; i < combo.count(); ++i)
        text = std::max(text, metrics.horizontalAdvance(combo.itemText(i)));
    for (const QString& more : extra)
        text = std::max(text, metrics.horizontalAdvance(more));
    if (const QLineEdit* edit = combo.lineEdit()) {
        const QMargins margins = edit->textMargins();
        // The edit's own frame and cursor room, which the combo's style does not count.
        text += margins.left() + margins.right() + 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    }
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QSize needed = combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                         QSize(text, metrics.height()), &combo);
    return std::max(least, needed.width());
}

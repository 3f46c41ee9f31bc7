#include "platform/ui/XTPPaintManager.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// The menu's own option for an item, as it draws its actions: the check column and icon width of its last
// layout (it lays out only when shown or measured; asking it to here would come back to the items measuring).
struct MenuOptionAccess : QMenu {
    using QMenu::initStyleOption;
};

QStyleOptionMenuItem xtpPlainItemOption(const QMenu& menu, const QString& caption)
{
    QAction action(caption);
    QStyleOptionMenuItem option;
    void (QMenu::*init)(QStyleOptionMenuItem*, const QAction*) const = &MenuOptionAccess::initStyleOption;
    (menu.*init)(&option, &action);
    option.state &= ~QStyle::State_Selected;
    const QFontMetrics metrics(option.font);
    const QSize size = menu.style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                      QSize(metrics.horizontalAdvance(caption), metrics.height()), &menu);
    option.rect = QRect(QPoint(0, 0), size.expandedTo(QSize(std::max(size.width(), 200), 1)));
    return option;
}

QImage xtpDrawnItem(const QMenu& menu, QStyleOptionMenuItem option, const QString& text)
{
    option.text = text;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    menu.style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    return image;
}

} // namespace

// The style knows where it puts the text but has no measure for it: an item drawn with and without a caption
// differs first where the caption begins.
int CXTPPaintManager::GetPopupBarGap(const QMenu& menu)
{
    const QStyleOptionMenuItem option = xtpPlainItemOption(menu, QStringLiteral("MMMM"));
    const QImage with = xtpDrawnItem(menu, option, option.text);
    const QImage without = xtpDrawnItem(menu, option, QString());
    for (int x = 0; x < with.width(); ++x) {
        for (int y = 0; y < with.height(); ++y) {
            if (with.pixel(x, y) != without.pixel(x, y))
                return x;
        }
    }
    // A style that draws nothing here: the icon column and the margins around it.
    return menu.style()->pixelMetric(QStyle::PM_SmallIconSize, &option, &menu) + 2 * GetPopupBarTextOffset(menu);
}

int CXTPPaintManager::GetPopupBarTextOffset(const QMenu& menu)
{
    return std::max(4, menu.style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu)
                           + menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu));
}

int CXTPPaintManager::GetPopupBarItemHeight(const QMenu& menu, const QString& caption)
{
    return xtpPlainItemOption(menu, caption).rect.height();
}

// Popup bars that the frame makes for popup controls: tear-off command lists and grids of icon buttons.
#include "platform/ui/XTPCommandBars.h"

#include <QActionEvent>
#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include <utility>

namespace {

// The controls of a popup tool bar: each action added shows as an icon button in rows of `columns`.
class XtpPopupGrid : public QWidget {
public:
    XtpPopupGrid(int columns, QMenu* menu) : m_columns(std::max(columns, 1)), m_menu(menu)
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(3, 3, 3, 3);
        grid->setSpacing(0);
    }

    QSize sizeHint() const override
    {
        const_cast<XtpPopupGrid*>(this)->rebuildIfStale();
        return QWidget::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const_cast<XtpPopupGrid*>(this)->rebuildIfStale();
        return QWidget::minimumSizeHint();
    }

protected:
    // Bars are filled and emptied an action at a time, so the buttons are made once, when the grid is measured or
    // shown, rather than all over again for every action.
    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged) {
            // Never at once: an action tells its buttons of a change one after another, so a button deleted here
            // would be told next.
            const bool wasStale = std::exchange(m_stale, true);
            if (isVisible() && !wasStale)
                QMetaObject::invokeMethod(this, [this] { rebuildIfStale(); }, Qt::QueuedConnection);
            else
                updateGeometry();
        } else if (type == QEvent::Show || type == QEvent::Polish) {
            rebuildIfStale();
        }
        return QWidget::event(event);
    }

private:
    void rebuildIfStale()
    {
        if (!m_stale)
            return;
        m_stale = false;
        auto* grid = static_cast<QGridLayout*>(layout());
        while (QLayoutItem* item = grid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        int cell = 0;
        for (QAction* action : actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            auto* button = new QToolButton(this);
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setDefaultAction(action);
            // A picked entry closes the popup, as a menu entry does.
            QObject::connect(button, &QToolButton::triggered, m_menu, [menu = m_menu](QAction*) {
                if (menu)
                    menu->close();
            });
            grid->addWidget(button, cell / m_columns, cell % m_columns);
            ++cell;
        }
    }

    int m_columns;
    QPointer<QMenu> m_menu;
    bool m_stale = false;
};

} // namespace

CXTPPopupBar::CXTPPopupBar(int gridColumns) : CXTPCommandBar(nullptr, false), m_ownedMenu(std::make_unique<QMenu>())
{
    m_menu = m_ownedMenu.get();
    auto* grid = new XtpPopupGrid(gridColumns, m_menu);
    auto* holder = new QWidgetAction(m_menu);
    holder->setDefaultWidget(grid);
    m_menu->addAction(holder);
    m_widget = grid;
}

QMenu* CXTPPopupBar::GetMenu() const
{
    return m_menu.data();
}

CXTPPopupBar::~CXTPPopupBar()
{
    // The controls leave their widget before it goes with the menu.
    m_controls.deleteAll();
}

void CXTPPopupBar::SetTearOffPopup(const QString& caption, UINT tearOffId, int width)
{
    m_tearOffId = tearOffId;
    if (!m_menu)
        return;
    m_menu->setTitle(caption);
    // A grid of buttons lives in one widget, which a torn-off copy of the menu cannot share.
    m_menu->setTearOffEnabled(!m_ownedMenu);
    if (width > 0 && m_widget != m_menu)
        m_widget->setFixedWidth(width);
}

CXTPPopupToolBar::CXTPPopupToolBar(int columns) : CXTPPopupBar(columns), m_columns(columns)
{
}

void CXTPPopupToolBar::SetWidth(int width)
{
    if (m_widget && width > 0)
        m_widget->setFixedWidth(width);
}

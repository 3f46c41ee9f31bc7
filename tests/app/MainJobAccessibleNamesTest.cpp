// What a screen reader hears of the main window: every control a person can reach has a name.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/FlexiDlgButton.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A scroll bar is announced by its role and the view it scrolls; a pane's divider is drawn as a button but does
// nothing.
bool IsControl(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    if (const auto* paneButton = dynamic_cast<const FlexiDlgButton*>(&widget);
        paneButton && paneButton->GetStyle() == FlexiDlgButton::kSeparator)
        return false;
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           (qobject_cast<const QLineEdit*>(&widget) && !qobject_cast<const QComboBox*>(widget.parentWidget()) &&
            !qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()));
}

// The controls a person sees in the window that a screen reader would announce without a name.
QStringList NamelessControls(QWidget& window)
{
    QStringList nameless;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !IsControl(*widget))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && !face->text(QAccessible::Name).trimmed().isEmpty())
            continue;
        // The control's class and the window classes and names above it, to find it by.
        QStringList where;
        for (QWidget* up = widget; up && up != &window; up = up->parentWidget())
            where << QString::fromLatin1(up->metaObject()->className()) + QLatin1Char(':') + up->objectName();
        nameless << where.join(QStringLiteral(" < "));
    }
    return nameless;
}

} // namespace

TEST(MainJob, EveryControlOfTheMainWindowHasANameForAScreenReader)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    // Every studio tab shown, so that what an earlier walk left open makes no difference.
    QMainWindow* window = app.GetMainFrame()->GetMainWindow();
    QMenu* tabs = nullptr;
    for (QAction* title : window->menuBar()->actions())
        if (title->menu() && title->text().remove(QLatin1Char('&')) == QStringLiteral("View"))
            for (QAction* item : title->menu()->actions())
                if (item->menu() && item->text().remove(QLatin1Char('&')) == QStringLiteral("Studio Tabs"))
                    tabs = item->menu();
    ASSERT_NE(tabs, nullptr);
    emit tabs->aboutToShow();
    int shown = 0;
    for (QAction* tab : tabs->actions()) {
        if (!tab->isCheckable() || !tab->isEnabled())
            continue;
        if (!tab->isChecked())
            tab->trigger();
        ++shown;
        mainjob::Gestures::Settle();
    }
    EXPECT_GT(shown, 10);
    QStringList nameless;
    for (QAction* tab : tabs->actions())
        if (tab->isCheckable())
            nameless << NamelessControls(*window);
    nameless.removeDuplicates();
    EXPECT_TRUE(nameless.isEmpty()) << nameless.size() << ": " << nameless.join(QStringLiteral("\n")).toStdString();
    app.CloseAllDocuments(FALSE);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

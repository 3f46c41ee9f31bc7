// What a screen reader hears of the main window: every control a person can reach has a name.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/OUIControl.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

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

// In a dialog the lists and grids a person picks from count too: the recent projects, the page types, the
// templates.
bool IsDialogControl(const QWidget& widget)
{
    if (IsControl(widget))
        return true;
    if (qobject_cast<const QAbstractItemView*>(&widget))
        return true;
    return dynamic_cast<const OUIControl*>(&widget) && widget.focusPolicy() != Qt::NoFocus;
}

// The controls a person sees in the window that a screen reader would announce without a name.
QStringList NamelessControls(QWidget& window, bool (*isControl)(const QWidget&) = IsControl)
{
    QStringList nameless;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !isControl(*widget))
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

// The dialogs a person meets making a project (the start-up screen with its recent projects, Choose a Template,
// Page Setup with its page-type grid, the Page Manager, Options) have no nameless control either.
TEST(MainJob, EveryControlOfTheMainDialogsHasANameForAScreenReader)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    QStringList nameless;
    QStringList met;
    // A dialog is marked on itself, not remembered by its address: a later dialog may be made where a closed one
    // stood, and taken for it, it would never be closed.
    const char* const kSeen = "accessibleNamesSeen";
    const char* const kCloseWhenBack = "accessibleNamesCloseWhenBack";
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog->property(kSeen).toBool()) {
            if (dialog->property(kCloseWhenBack).toBool()) {
                dialog->setProperty(kCloseWhenBack, false);
                dialog->reject();
            }
            return;
        }
        dialog->setProperty(kSeen, true);
        mainjob::Gestures::Settle();
        met << dialog->windowTitle();
        for (const QString& control : NamelessControls(*dialog, IsDialogControl))
            nameless << dialog->windowTitle() + QStringLiteral(": ") + control;
        // The start-up screen leads on to Choose a Template, which is closed again before the screen is; the click
        // waits for the screen's own loop, where the dialog it opens meets this poll again.
        if (auto* templates = dialog->findChild<QWidget*>(QStringLiteral("chooseTemplate"));
            templates && templates->isVisible()) {
            dialog->setProperty(kCloseWhenBack, true);
            QTimer::singleShot(0, templates, [templates] { mainjob::ClickWidget(templates); });
            return;
        }
        dialog->reject();
    });
    poll.start(0);
    const QStringList paths[] = {
        {QStringLiteral("File"), QStringLiteral("New from Wizard")},
        {QStringLiteral("File"), QStringLiteral("Page Setup")},
        {QStringLiteral("Insert"), QStringLiteral("Page")},
        {QStringLiteral("Tools"), QStringLiteral("Options")},
    };
    for (const QStringList& path : paths) {
        EXPECT_TRUE(person.ChooseMenu(path)) << path.join(QStringLiteral(" > ")).toStdString();
        mainjob::Gestures::Settle();
    }
    poll.stop();
    EXPECT_EQ(met.size(), 5) << met.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(nameless.isEmpty()) << nameless.size() << ": " << nameless.join(QStringLiteral("\n")).toStdString();
    app.CloseAllDocuments(FALSE);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

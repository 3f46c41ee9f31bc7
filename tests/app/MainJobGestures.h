// What a person does with the main window, one gesture a function: menus chosen and toolbar buttons clicked
// with the mouse, drags and clicks on the page, keys pressed in the view, and modal dialogs answered by typing
// and clicking as they show. Gestures only aim by reading the program (where a menu item or the page lies on
// screen); every change goes through synthetic input.
#pragma once

#include "app/MainFrame.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "view/ui/VantilView.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

namespace mainjob {

// The Standard toolbar's bar id.
constexpr int kStandardToolBar = 59392;
// Enough idle passes for every pass the program's loop makes after input.
constexpr LONG kIdlePasses = 16;

// Synthetic input, as the window system would deliver it to a widget.
inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void ClickWidget(QWidget* widget, const QPoint& at)
{
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void ClickWidget(QWidget* widget) { ClickWidget(widget, widget->rect().center()); }

inline void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}

inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        PressKey(widget, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

class Gestures {
public:
    explicit Gestures(CMainFrame& frame) : m_frame(frame) {}

    QMainWindow* Window() const { return qobject_cast<QMainWindow*>(m_frame.GetWidget()); }
    CVantilView* View() const { return GetActiveVantilView(); }

    // Lets queued work (posted commands, repaints) run, then the idle passes the program's event loop makes,
    // which bring the toolbars up to date.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (CWinApp* app = AfxGetApp()) {
            for (LONG count = 0; count < kIdlePasses && app->OnIdle(count); ++count) {
            }
        }
    }

    // Clicks the menu bar's title, then each item down the path, as a person opens menus; the texts are
    // matched without their "&" marks and without a trailing "...". False when an item is missing.
    bool ChooseMenu(const QStringList& path)
    {
        QMenuBar* bar = Window() ? Window()->menuBar() : nullptr;
        if (!bar || path.isEmpty())
            return false;
        QAction* title = FindAction(bar->actions(), path.front());
        if (!title || !title->menu())
            return false;
        ClickWidget(bar, bar->actionGeometry(title).center());
        Settle();
        QMenu* menu = title->menu();
        for (int i = 1; i < path.size(); ++i) {
            if (!menu->isVisible())
                return false;
            QAction* item = FindAction(menu->actions(), path[i]);
            if (!item)
                return false;
            ClickWidget(menu, menu->actionGeometry(item).center());
            Settle();
            if (!item->menu())
                return true;
            menu = item->menu();
        }
        return false;
    }

    // Whether the item at the end of the path would act (its menu opened first, so that its state is fresh);
    // the menus are closed again with Escape.
    bool MenuItemEnabled(const QStringList& path)
    {
        QMenuBar* bar = Window() ? Window()->menuBar() : nullptr;
        QAction* title = bar && !path.isEmpty() ? FindAction(bar->actions(), path.front()) : nullptr;
        if (!title || !title->menu())
            return false;
        ClickWidget(bar, bar->actionGeometry(title).center());
        Settle();
        QAction* item = nullptr;
        QMenu* menu = title->menu();
        for (int i = 1; i < path.size() && menu; ++i) {
            item = FindAction(menu->actions(), path[i]);
            menu = item ? item->menu() : nullptr;
        }
        const bool enabled = item && item->isEnabled();
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            PressKey(popup, Qt::Key_Escape);
        Settle();
        return enabled;
    }

    // Clicks the Standard toolbar's button of the command. False when the bar has no such button.
    bool ClickToolbarButton(int command)
    {
        Settle();
        CXTPCommandBars* bars = m_frame.GetCommandBars();
        CXTPToolBar* standard = bars ? bars->GetToolBar(kStandardToolBar) : nullptr;
        CXTPControl* control = standard ? standard->GetControls()->FindControl(command) : nullptr;
        QToolBar* bar = standard ? standard->GetToolBar() : nullptr;
        QWidget* button = control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
        if (!button || !button->isEnabled())
            return false;
        // A split button acts on its left part; its arrow opens the popup.
        ClickWidget(button, QPoint(button->width() / 4, button->height() / 2));
        Settle();
        return true;
    }

    // The point of the current spread's first page at the fractions of its width and height, in the view's
    // client pixels.
    QPoint OnPage(double x, double y) const
    {
        CVantilView* view = View();
        const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
        const CPtr<CPage> page = spread ? spread->GetPage(0) : nullptr;
        if (!page)
            return {};
        const CRect r = page->GetRect();
        const CPoint paper(r.left + LONG(r.Width() * x), r.top + LONG(r.Height() * y));
        const CPoint client = view->PaperToClient(paper);
        return QPoint(client.x, client.y);
    }

    // Presses at from, moves there in steps with the button held, and releases.
    void DragOnPage(const QPoint& from, const QPoint& to)
    {
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / kSteps, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        Settle();
    }

    void ClickOnPage(const QPoint& at) { DragOnPage(at, at); }

    // A key (with modifiers) pressed while the view has the focus.
    void PressKeyInView(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = View() ? View()->GetViewport() : nullptr;
        if (!viewport)
            return;
        viewport->setFocus(Qt::MouseFocusReason);
        PressKey(viewport, key, modifiers);
        Settle();
    }

    // Runs answer on the next modal dialog once it shows (the gesture that opens it blocks until it closes);
    // with a child's object name, only on a dialog that holds such a child.
    static void WhenDialogShows(std::function<void(QDialog&)> answer, const char* holding = nullptr)
    {
        auto* poll = new QTimer(qApp);
        const QString child = holding ? QString::fromLatin1(holding) : QString();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, child, answer = std::move(answer)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (!child.isEmpty() && !dialog->findChild<QObject*>(child))
                return;
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        });
        poll->start(0);
    }

    // Types text into the dialog's line edit of that object name, replacing what it held.
    static bool TypeInto(QDialog& dialog, const char* editName, const QString& text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(editName));
        if (!edit || !edit->isVisible())
            return false;
        edit->setFocus(Qt::MouseFocusReason);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        TypeText(edit, text);
        return true;
    }

    // Clicks the dialog's button of that role (the accepting button by default).
    static bool ClickDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which = QDialogButtonBox::Ok)
    {
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
            if (QAbstractButton* button = box->button(which); button && button->isVisible()) {
                ClickWidget(button);
                return true;
            }
        }
        return false;
    }

    // Clicks the dialog's push button of that object name.
    static bool ClickButtonNamed(QDialog& dialog, const char* name)
    {
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        ClickWidget(button);
        return true;
    }

    // Answers the print dialog: the PDF file typed into its file field, then Print.
    static void AnswerPrintDialogWithPdf(const QString& path, bool* answered)
    {
        WhenDialogShows(
            [path, answered](QDialog& dialog) {
                *answered = TypeInto(dialog, "filename", path) && ClickDialogButton(dialog);
                if (!*answered)
                    dialog.reject();
            },
            "filename");
    }

private:
    static QString Plain(QString text)
    {
        // The key shown after a tab is not part of the item's name.
        const int tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            text.truncate(tab);
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1String("...")))
            text.chop(3);
        return text;
    }

    static QAction* FindAction(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions) {
            if (!action->isSeparator() && Plain(action->text()) == Plain(text))
                return action;
        }
        return nullptr;
    }

    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        if (QWidget* viewport = View() ? View()->GetViewport() : nullptr)
            SendMouse(viewport, type, at, button, held);
    }

    CMainFrame& m_frame;
};

} // namespace mainjob

// What a person does with the main window, one gesture a function: menus chosen and toolbar buttons clicked
// with the mouse, drags and clicks on the page, keys pressed in the view, and modal dialogs answered by typing
// and clicking as they show. Gestures only aim by reading the program (where a menu item or the page lies on
// screen); every change goes through synthetic input.
#pragma once

#include "app/MainFrame.h"
#include "newproject/MivoPageTypeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/ContextMenuChoice.h"
#include "view/RenderSchedule.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace mainjob {

// The Standard toolbar's bar id.
constexpr int kStandardToolBar = 59392;
// The Text Tool's button.
constexpr int kTextToolButton = 2537;
// Enough idle passes for every pass the program's loop makes after input.
constexpr LONG kIdlePasses = 16;
// How long a gesture waits at most for the dialog it opens to come up before it fails.
constexpr int kDialogWaitCapMs = 60000;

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

// While it lives, every modal dialog that comes up is cancelled as a person would close it, and counted: for walks
// that must go on whatever a step opens, and for checks that a key opened no dialog.
class DialogCanceller {
public:
    DialogCanceller() : m_poll(std::make_unique<QTimer>())
    {
        QObject::connect(m_poll.get(), &QTimer::timeout, m_poll.get(), [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                ++m_cancelled;
                dialog->reject();
            }
        });
        m_poll->start(0);
    }
    int Cancelled() const { return m_cancelled; }

private:
    std::unique_ptr<QTimer> m_poll;
    int m_cancelled = 0;
};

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

    // The view's picture as a person sees it once the page is drawn and presented.
    static QImage SettledViewPicture(CVantilView& view)
    {
        Settle();
        const CRenderSchedule& schedule = view.GetRenderer()->Schedule();
        for (int i = 0; i < 100000 && (schedule.GetState() != CRenderSchedule::State::Idle || schedule.NeedsRedraw());
             ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return view.GetViewport()->grab().toImage();
    }

    // The window shown at 1200 by 900, active (as a person's window is, whatever window an earlier walk left
    // active) and settled, then File > New as a person chooses it; false when the menu item is missing.
    bool ShowAndChooseFileNew()
    {
        Window()->resize(1200, 900);
        Window()->show();
        Window()->activateWindow();
        Settle();
        return ChooseMenu({QStringLiteral("File"), QStringLiteral("New")});
    }

    // Clicks the menu bar's title, then each item down the path, as a person opens menus; the texts are
    // matched without their "&" marks and without a trailing "...". False when an item is missing.
    bool ChooseMenu(const QStringList& path)
    {
        if (path.size() < 2)
            return false;
        const QString last = Plain(path.back());
        return ChooseMenuItem(path.mid(0, path.size() - 1), [last](const QString& text) { return text == last; });
    }

    // Clicks the File menu's recent-file entry that ends with the file's name.
    bool ChooseRecentFile(const QString& fileName)
    {
        return ChooseMenuItem({QStringLiteral("File")}, [fileName](const QString& text) { return text.endsWith(fileName); });
    }

    // Opens the menus down the path, then clicks the first item of the last one whose plain text matches.
    bool ChooseMenuItem(const QStringList& menus, const std::function<bool(const QString&)>& match)
    {
        QMenuBar* bar = Window() ? Window()->menuBar() : nullptr;
        if (!bar || menus.isEmpty())
            return false;
        QAction* title = FindAction(bar->actions(), menus.front());
        if (!title || !title->menu())
            return false;
        ClickWidget(bar, bar->actionGeometry(title).center());
        Settle();
        QMenu* menu = title->menu();
        for (int i = 1; i <= menus.size(); ++i) {
            if (!menu || !menu->isVisible())
                return false;
            QAction* item = i < menus.size() ? FindAction(menu->actions(), menus[i]) : FindAction(menu->actions(), match);
            if (!item)
                return false;
            ClickWidget(menu, menu->actionGeometry(item).center());
            Settle();
            menu = item->menu();
        }
        return !menu;
    }

    // Whether the item at the end of the path would act (its menus opened first, so that its state is fresh);
    // the menus are closed again with Escape.
    bool MenuItemEnabled(const QStringList& path) { return ReadMenuItem(path).enabled; }
    // Whether the item at the end of the path shows its check mark, read the same way.
    bool MenuItemChecked(const QStringList& path) { return ReadMenuItem(path).checked; }

    struct MenuItemState {
        bool enabled = false;
        bool checked = false;
        // The key the item shows after its name (empty for none).
        QString key;
    };
    // The item at the end of the path as a person sees it with its menus open; the menus are closed again with
    // Escape.
    MenuItemState ReadMenuItem(const QStringList& path)
    {
        QMenuBar* bar = Window() ? Window()->menuBar() : nullptr;
        QAction* title = bar && !path.isEmpty() ? FindAction(bar->actions(), path.front()) : nullptr;
        if (!title || !title->menu())
            return {};
        ClickWidget(bar, bar->actionGeometry(title).center());
        Settle();
        QAction* item = nullptr;
        QMenu* menu = title->menu();
        for (int i = 1; i < path.size() && menu; ++i) {
            item = FindAction(menu->actions(), path[i]);
            QMenu* sub = item ? item->menu() : nullptr;
            // A submenu brings its items up to date only when it opens, as a person opens it.
            if (sub && menu->isVisible()) {
                ClickWidget(menu, menu->actionGeometry(item).center());
                Settle();
            }
            menu = sub;
        }
        const MenuItemState state{item && item->isEnabled(), item && item->isChecked(),
                                  item ? item->text().section(QLatin1Char('\t'), 1) : QString()};
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            PressKey(popup, Qt::Key_Escape);
        Settle();
        return state;
    }

    // The name a menu of the menu bar shows for its first item whose name begins so (the key after it left out),
    // read with the menu open as a person reads it; empty when there is none. The menu is closed with Escape.
    QString MenuItemNameStarting(const QString& menu, const QString& start)
    {
        QMenuBar* bar = Window() ? Window()->menuBar() : nullptr;
        QAction* title = bar ? FindAction(bar->actions(), menu) : nullptr;
        if (!title || !title->menu())
            return {};
        ClickWidget(bar, bar->actionGeometry(title).center());
        Settle();
        QAction* item = FindAction(title->menu()->actions(), [&start](const QString& text) { return text.startsWith(start); });
        const QString name = item ? Plain(item->text()) : QString();
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            PressKey(popup, Qt::Key_Escape);
        Settle();
        return name;
    }

    // The Standard toolbar's button of the command, as it stands; null when the bar has no such button.
    QWidget* ToolbarButton(int command) const
    {
        CXTPCommandBars* bars = m_frame.GetCommandBars();
        CXTPToolBar* standard = bars ? bars->GetToolBar(kStandardToolBar) : nullptr;
        CXTPControl* control = standard ? standard->GetControls()->FindControl(command) : nullptr;
        QToolBar* bar = standard ? standard->GetToolBar() : nullptr;
        return control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
    }

    // Clicks the Standard toolbar's button of the command. False when the bar has no such button.
    bool ClickToolbarButton(int command)
    {
        Settle();
        QWidget* button = ToolbarButton(command);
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
        return OnSpread(CPoint(r.left + LONG(r.Width() * x), r.top + LONG(r.Height() * y)));
    }

    // A point of the current spread in the view's client pixels.
    QPoint OnSpread(const CPoint& spreadPoint) const
    {
        CVantilView* view = View();
        if (!view)
            return {};
        CPoint tile = spreadPoint;
        view->GetSpreadToTileTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(tile);
        const CPoint client = view->PaperToClient(tile);
        return QPoint(client.x, client.y);
    }

    // Presses at from, moves there in steps with the button held, and releases, the keys held throughout.
    void DragOnPage(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The pointer comes to rest before the press: what the program does on hover and when idle runs first,
        // as between a person's movements.
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, keys);
        Settle();
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, keys);
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / kSteps, Qt::NoButton, Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, keys);
        Settle();
    }

    void ClickOnPage(const QPoint& at) { DragOnPage(at, at); }

    // A right click at the point that chooses the command in the menu it opens.
    void ChooseFromContextMenu(const QPoint& at, UINT command)
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Settle();
        contextmenu_test::ChooseInNextPopup(command);
        if (QWidget* viewport = View() ? View()->GetViewport() : nullptr)
            contextmenu_test::RightPress(*viewport, QPointF(at));
        Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        Settle();
    }

    // Tools > Tool Select > Rectangle, then a drag from one corner to the other; false when the menu item is
    // missing.
    bool DrawRectangle(const QPoint& from, const QPoint& to)
    {
        if (!ChooseMenu({QStringLiteral("Tools"), QStringLiteral("Tool Select"), QStringLiteral("Rectangle")}))
            return false;
        DragOnPage(from, to);
        return true;
    }

    // A press and a release at the point with no move between them, the pointer first coming to rest there.
    void ClickInPlace(const QPoint& at)
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Settle();
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Settle();
    }

    // A click, then the second press the window system reports as a double click, and its release.
    void DoubleClickOnPage(const QPoint& at)
    {
        ClickOnPage(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Settle();
    }

    // The pointer moved over the page with no button held, and come to rest.
    void HoverOnPage(const QPoint& at)
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Settle();
    }

    // A text clicked onto the page with the Text Tool of the toolbar and typed from the keyboard.
    void TypeNewTextOnPage(const QPoint& at, const QString& text)
    {
        ClickToolbarButton(kTextToolButton);
        ClickOnPage(at);
        QWidget* viewport = View()->GetViewport();
        viewport->setFocus(Qt::MouseFocusReason);
        TypeText(viewport, text);
        Settle();
    }

    // Presses at the path's first point, moves through the others with the button held and releases at the last.
    void StrokeOnPage(const std::vector<QPoint>& path)
    {
        if (path.empty())
            return;
        Mouse(QEvent::MouseMove, path.front(), Qt::NoButton, Qt::NoButton);
        Settle();
        Mouse(QEvent::MouseButtonPress, path.front(), Qt::LeftButton, Qt::LeftButton);
        for (size_t i = 1; i < path.size(); ++i)
            Mouse(QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton);
        Settle();
    }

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

    // What a person does with a dialog once it is up; true when it was answered as meant (the dialog ended).
    using Answer = std::function<bool(QDialog&)>;
    struct DialogAnswer {
        Answer answer;
        // With a child's object name, only a dialog that holds such a child is answered.
        const char* holding = nullptr;
    };

    // Answers the modal dialogs the next gesture opens, each in turn once it is up (the gesture that opens
    // one blocks until it closes); *answered counts the dialogs answered as meant. A dialog that did not end
    // with its answer is cancelled, so that the walk goes on and its checks fail.
    static void AnswerDialogs(std::vector<DialogAnswer> dialogs, int* answered)
    {
        if (dialogs.empty())
            return;
        DialogAnswer first = std::move(dialogs.front());
        dialogs.erase(dialogs.begin());
        WhenDialogShows(
            [answer = std::move(first.answer), rest = std::move(dialogs), answered](QDialog& dialog) mutable {
                // The next dialog opens once this one has ended, from inside its answer's click.
                AnswerDialogs(std::move(rest), answered);
                if (answer(dialog) && !dialog.isVisible())
                    ++*answered;
                else if (dialog.isVisible())
                    dialog.reject();
            },
            first.holding);
    }

    // Runs answer on the next modal dialog once it is up: shown, and the active window, whose focus its
    // fields take as a person's typing would. Polls the event loop; should no such dialog come within a
    // generous time, it gives up and cancels whatever dialog is up, so that a stuck walk fails, not hangs.
    static void WhenDialogShows(std::function<void(QDialog&)> answer, const char* holding = nullptr)
    {
        auto* poll = new QTimer(qApp);
        const QString child = holding ? QString::fromLatin1(holding) : QString();
        const QDeadlineTimer giveUp(kDialogWaitCapMs);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, child, giveUp, answer = std::move(answer)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const bool up = dialog && dialog->isVisible() && QApplication::activeWindow() == dialog &&
                            (child.isEmpty() || dialog->findChild<QObject*>(child));
            if (!up && !giveUp.hasExpired())
                return;
            poll->stop();
            poll->deleteLater();
            if (up)
                answer(*dialog);
            else if (dialog)
                dialog->reject();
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
        return edit->text() == text;
    }

    // Clicks the dialog's button of that role (the accepting button by default).
    static bool ClickDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which = QDialogButtonBox::Ok)
    {
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
            if (QAbstractButton* button = box->button(which); button && button->isVisible() && button->isEnabled()) {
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

    // A file dialog answered with a path typed into its name field, then its Save or Open button.
    static DialogAnswer ChooseFile(const QString& path)
    {
        return {[path](QDialog& dialog) {
                    const auto* files = qobject_cast<QFileDialog*>(&dialog);
                    if (!files || !TypeInto(dialog, "fileNameEdit", path))
                        return false;
                    return ClickDialogButton(dialog, files->acceptMode() == QFileDialog::AcceptSave
                                                         ? QDialogButtonBox::Save
                                                         : QDialogButtonBox::Open);
                },
                "fileNameEdit"};
    }

    // A message box read into *text, then answered with its button of that role.
    static DialogAnswer ReadMessageBox(QString* text, QDialogButtonBox::StandardButton which = QDialogButtonBox::Ok)
    {
        return {[text, which](QDialog& dialog) {
                    auto* box = qobject_cast<QMessageBox*>(&dialog);
                    if (!box)
                        return false;
                    *text = box->text();
                    return ClickDialogButton(dialog, which);
                },
                "qt_msgbox_label"};
    }

    // A dialog of the program's own answered with its push button of that name.
    static DialogAnswer ClickIn(const char* button, const char* holding)
    {
        return {[button](QDialog& dialog) { return ClickButtonNamed(dialog, button); }, holding};
    }

    // The print dialog answered with a PDF file typed into its file field, then Print.
    static DialogAnswer PrintToPdf(const QString& path)
    {
        return {[path](QDialog& dialog) { return TypeInto(dialog, "filename", path) && ClickDialogButton(dialog); },
                "filename"};
    }

    // Page Setup answered with a click on the page type's cell, then OK; every category beside the page types
    // must show its picture, the custom page's too.
    static DialogAnswer ChoosePageType(const QString& name)
    {
        return {[name](QDialog& dialog) {
                    MivoPageTypeGrid* grid = nullptr;
                    MivoPageTypeGrid::Cell* cell = PageTypeCell(dialog, name, grid);
                    if (!cell)
                        return false;
                    for (QWidget* child : dialog.findChildren<QWidget*>()) {
                        if (auto* categories = dynamic_cast<CPageTypeCategoryGrid*>(child)) {
                            categories->GetRoot().ForEachRow([](OrvexUiGdi::CGridCategoryCell& row) {
                                if (const auto* category = dynamic_cast<const OrvexUiGdi::CBitmapCell*>(&row))
                                    EXPECT_FALSE(category->GetBitmap().isNull()) << category->GetText().toStdString();
                            });
                        }
                    }
                    grid->EnsureVisible(cell);
                    ClickWidget(grid, grid->GetRowRect(cell).center());
                    return ClickButtonNamed(dialog, "ok");
                },
                "helpBrowser"};
    }

    // In Choose a Template, a click on the category of that name in the accordion's category grid; false when the
    // dialog lists no such category.
    static bool ClickTemplateCategory(QDialog& dialog, const QString& name)
    {
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            auto* categories = dynamic_cast<CPageTypeCategoryGrid*>(child);
            if (!categories)
                continue;
            OrvexUiGdi::CGridCategoryCell* found = nullptr;
            categories->GetRoot().ForEachRow([&found, &name](OrvexUiGdi::CGridCategoryCell& row) {
                if (const auto* category = dynamic_cast<const OrvexUiGdi::CBitmapCell*>(&row);
                    category && category->GetText() == name)
                    found = &row;
            });
            if (!found)
                continue;
            categories->EnsureVisible(found);
            ClickWidget(categories, categories->GetRowRect(found).center());
            return true;
        }
        return false;
    }

private:
    // The page-type cell of that name in the open Page Setup dialog, once every thumbnail is in.
    static MivoPageTypeGrid::Cell* PageTypeCell(QDialog& dialog, const QString& name, MivoPageTypeGrid*& gridOut)
    {
        gridOut = nullptr;
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (auto* grid = dynamic_cast<MivoPageTypeGrid*>(child))
                gridOut = grid;
        if (!gridOut)
            return nullptr;
        while (gridOut->IsReadingThumbnails())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        for (MivoPageTypeGrid::Cell* cell : gridOut->GetPageTypeCells())
            if (cell->GetText() == name)
                return cell;
        return nullptr;
    }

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

    static QAction* FindAction(const QList<QAction*>& actions, const std::function<bool(const QString&)>& match)
    {
        for (QAction* action : actions) {
            if (!action->isSeparator() && match(Plain(action->text())))
                return action;
        }
        return nullptr;
    }

    static QAction* FindAction(const QList<QAction*>& actions, const QString& text)
    {
        const QString plain = Plain(text);
        return FindAction(actions, [&plain](const QString& item) { return item == plain; });
    }

    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        if (QWidget* viewport = View() ? View()->GetViewport() : nullptr)
            SendMouse(viewport, type, at, button, held, keys);
    }

    CMainFrame& m_frame;
};

} // namespace mainjob

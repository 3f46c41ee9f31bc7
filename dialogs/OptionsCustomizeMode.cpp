#include "dialogs/OptionsCustomizeMode.h"

#include "platform/ui/XTPCommandBars.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

namespace {

bool isCustomizeInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Lets the main window's input through only to the customisable tool bars; a click on the main window gives
// the dialog the focus back.
class CustomizeInputFilter : public QObject {
public:
    CustomizeInputFilter(CXTPCommandBars& bars, QDialog* dialog) : m_bars(bars), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* frame = mainWindow();
        if (!widget || !frame || !isCustomizeInput(*event))
            return false;
        if (widget->window() != frame)
            return false;
        const bool onBar = onCustomizableBar(*widget);
        // A click on the main window activates it; the dialog takes the keyboard back once the click is over.
        if (event->type() == (onBar ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress))
            activateDialogLater();
        return !onBar;
    }

private:
    void activateDialogLater() const
    {
        if (!m_dialog)
            return;
        QMetaObject::invokeMethod(m_dialog.data(), [dialog = m_dialog] {
            if (dialog)
                dialog->activateWindow();
        }, Qt::QueuedConnection);
    }

    QWidget* mainWindow() const
    {
        for (int b = 0; b < m_bars.GetCount(); ++b) {
            if (QToolBar* bar = m_bars.GetAt(b)->GetToolBar())
                return bar->window();
        }
        return nullptr;
    }

    bool onCustomizableBar(const QWidget& widget) const
    {
        for (int b = 0; b < m_bars.GetCount(); ++b) {
            const CXTPToolBar* bar = m_bars.GetAt(b);
            const QToolBar* toolBar = bar->GetToolBar();
            if (toolBar && bar->IsCustomizable() && (toolBar == &widget || toolBar->isAncestorOf(&widget)))
                return true;
        }
        return false;
    }

    CXTPCommandBars& m_bars;
    QPointer<QDialog> m_dialog;
};

// Shows the running dialog again with the given modality; hiding it through QWidget keeps its modal loop running.
void reshowWithModality(QDialog& dialog, Qt::WindowModality modality)
{
    if (!dialog.isVisible()) {
        dialog.setWindowModality(modality);
        return;
    }
    const QRect place = dialog.geometry();
    dialog.QWidget::setVisible(false);
    dialog.setWindowModality(modality);
    dialog.setGeometry(place);
    dialog.QWidget::setVisible(true);
    dialog.activateWindow();
}

} // namespace

OptionsCustomizeMode::OptionsCustomizeMode() = default;

OptionsCustomizeMode::~OptionsCustomizeMode()
{
    Leave();
}

void OptionsCustomizeMode::Enter(CXTPCommandBars* bars, QDialog* dialog)
{
    if (!bars || m_bars)
        return;
    m_bars = bars;
    m_dialog = dialog;
    m_bars->SetCustomizeMode(true);
    m_bars->SetCustomizeContextHandler([this](const QPoint& at) {
        // Shown once the right click is over, outside the bar's own event.
        QMetaObject::invokeMethod(m_inputFilter.get(), [this, at] { showControlMenu(at); }, Qt::QueuedConnection);
    });
    m_inputFilter = std::make_unique<CustomizeInputFilter>(*bars, dialog);
    qApp->installEventFilter(m_inputFilter.get());
    m_madeModeless = dialog && dialog->isVisible() && dialog->isModal();
    if (m_madeModeless)
        reshowWithModality(*dialog, Qt::NonModal);
}

void OptionsCustomizeMode::Leave()
{
    if (!m_bars)
        return;
    m_bars->SetCustomizeContextHandler({});
    m_bars->SetCustomizeMode(false);
    m_bars = nullptr;
    m_inputFilter.reset();
    if (m_madeModeless && m_dialog)
        reshowWithModality(*m_dialog, Qt::ApplicationModal);
    m_madeModeless = false;
    m_dialog.clear();
}

void OptionsCustomizeMode::showControlMenu(const QPoint& at)
{
    if (const std::unique_ptr<QMenu> menu = NewControlMenu(m_bars ? m_bars->GetDragControl() : nullptr))
        menu->exec(at);
}

std::unique_ptr<QMenu> OptionsCustomizeMode::NewControlMenu(CXTPControl* control)
{
    if (!m_bars || !control || !control->GetParent())
        return nullptr;
    CXTPCommandBars* bars = m_bars;
    auto menu = std::make_unique<QMenu>();
    // The name: taken when Enter is pressed in it.
    auto* nameAction = new QWidgetAction(menu.get());
    auto* name = new QLineEdit(control->GetCaption().section(QLatin1Char('\t'), 0, 0));
    name->setPlaceholderText(QStringLiteral("Name"));
    nameAction->setDefaultWidget(name);
    menu->addAction(nameAction);
    QMenu* shown = menu.get();
    QObject::connect(name, &QLineEdit::returnPressed, shown, [control, name, shown] {
        control->SetCustomCaption(name->text().trimmed());
        shown->close();
    });
    const auto add = [&menu](const char* text, auto act) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        QObject::connect(action, &QAction::triggered, action, act);
        return action;
    };
    add("&Reset", [control] {
        control->SetCustomCaption(QString());
        control->SetStyle(xtpButtonAutomatic);
    })->setEnabled(!control->GetCustomCaption().isEmpty() || control->GetStyle() != xtpButtonAutomatic);
    add("&Delete", [bars, control] { bars->RemoveCustomControl(*control); });
    menu->addSeparator();
    // Styles apply to buttons that show a picture.
    const bool picture = control->GetType() >= xtpControlButton && control->GetType() <= xtpControlSplitButtonPopup
                         && !control->GetAction()->icon().isNull();
    struct StyleEntry {
        const char* text;
        XTPButtonStyle style;
    };
    for (const StyleEntry& entry : {StyleEntry{"Default St&yle", xtpButtonAutomatic},
                                    StyleEntry{"&Text Only (Always)", xtpButtonCaption},
                                    StyleEntry{"Image &and Text", xtpButtonIconAndCaption}}) {
        const XTPButtonStyle style = entry.style;
        QAction* action = add(entry.text, [control, style] { control->SetStyle(style); });
        action->setCheckable(true);
        action->setChecked(control->GetStyle() == style
                           || (style == xtpButtonAutomatic && control->GetStyle() == xtpButtonIcon));
        action->setEnabled(picture);
    }
    menu->addSeparator();
    QAction* group = add("Begin a &Group", [control] { control->SetBeginGroup(!control->GetBeginGroup()); });
    group->setCheckable(true);
    group->setChecked(control->GetBeginGroup());
    group->setEnabled(control->GetParent()->GetControls()->GetAt(0) != control);
    return menu;
}

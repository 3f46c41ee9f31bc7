#include "dialogs/OptionsCustomizeMode.h"

#include "platform/ui/XTPCommandBars.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QToolBar>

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
    m_bars->SetCustomizeMode(false);
    m_bars = nullptr;
    m_inputFilter.reset();
    if (m_madeModeless && m_dialog)
        reshowWithModality(*m_dialog, Qt::ApplicationModal);
    m_madeModeless = false;
    m_dialog.clear();
}

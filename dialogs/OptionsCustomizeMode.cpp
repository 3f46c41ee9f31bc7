/*
 * Turns tool bar customising on and off and carries out the commands of the right-click menu.
 * Enter puts the bars into customise mode, installs an application-wide event filter and drops the
 * dialog's modality; Leave undoes these and does nothing when the mode is off. A right click
 * reaches showControlMenu through a queued call, which builds the menu for the bars' drag control.
 * Paste, the picture grid and the first edit of a command's picture end in setNewImage, which adds
 * a custom icon and ties its id to the control. An id of 0 stands for no picture of the control's
 * own.
 */
#include "dialogs/OptionsCustomizeMode.h"

#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageEditorDlg.h"
#include "platform/ui/XTPImageManager.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>
#include <memory>

namespace {

// Mouse moves, paints and the like are not listed, so they reach the main window even while its
// clicks and keys are held back.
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
        // Menus, the Options dialog and other top-level windows have a window() of their own, so
        // their input passes untouched.
        if (widget->window() != frame)
            return false;
        // On a bar the press must get through to start the bar's own handling, so the dialog is
        // activated only at the release; elsewhere the press is swallowed and is already the
        // moment to act.
        const bool onBar = onCustomizableBar(*widget);
        // A click on the main window activates it; the dialog takes the keyboard back once the click is over.
        if (event->type() == (onBar ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress))
            activateDialogLater();
        // True ends the event here: a key press on a widget outside the bars goes no further,
        // while the same key on a customisable bar is delivered.
        return !onBar;
    }

private:
    void activateDialogLater() const
    {
        if (!m_dialog)
            return;
        // Queued, so the activation runs after the current event has been dealt with. The lambda
        // holds its own QPointer and tests it again, because the dialog may be destroyed in
        // between.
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
    // Qt applies a changed modality only when the window is shown again, hence the hide and show.
    // The geometry is put back before showing, so the dialog reappears where it was.
    const QRect place = dialog.geometry();
    dialog.QWidget::setVisible(false);
    dialog.setWindowModality(modality);
    dialog.setGeometry(place);
    dialog.QWidget::setVisible(true);
    dialog.activateWindow();
}

// A button's picture on the clipboard in our own form, which keeps its transparency exactly.
const char* const kButtonImageFormat = "application/x-mivora-toolbar-icon";
constexpr int kButtonImageSize = 16;
// Larger pictures are no button's: a paste of one does nothing.
constexpr int kLargestPastedImage = 64;

// The clipboard's picture: ours as it was copied; another program's bitmap, when it has no alpha, with the
// button-face colour taken as transparent.
QImage clipboardImage()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // The private format is tried first, because CopyImage also puts a plain image on the
    // clipboard and that one could lose its alpha on the way. Data that fails to decode gives a
    // null image, with no fall back to the plain one.
    if (const QByteArray png = data->data(QString::fromLatin1(kButtonImageFormat)); !png.isEmpty()) {
        QImage image;
        return image.loadFromData(png, "PNG") ? image : QImage();
    }
    if (!data->hasImage())
        return {};
    QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull() || image.hasAlphaChannel())
        return image;
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The masks leave alpha out of the comparison: with a face colour of 0xFFF0F0F0, a
            // pixel 0xFFF0F0F0 matches on 0xF0F0F0 and becomes 0, fully transparent, while
            // 0xFFF0F0F1 stays.
            if ((line[x] & 0xffffff) == (face & 0xffffff))
                line[x] = 0;
        }
    }
    return image;
}

bool clipboardHasImage()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(QString::fromLatin1(kButtonImageFormat)) || data->hasImage());
}

// A range test: it relies on the button types standing together in the enumeration, from
// xtpControlButton to xtpControlSplitButtonPopup.
bool isButtonType(const CXTPControl& control)
{
    return control.GetType() >= xtpControlButton && control.GetType() <= xtpControlSplitButtonPopup;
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
    // The handler reads m_inputFilter when a click comes, not now, so it may be set before the
    // filter exists. The filter is also the context of the queued call: once Leave destroys it, a
    // menu still waiting is dropped.
    m_bars->SetCustomizeContextHandler([this](const QPoint& at) {
        // Shown once the right click is over, outside the bar's own event.
        QMetaObject::invokeMethod(m_inputFilter.get(), [this, at] { showControlMenu(at); }, Qt::QueuedConnection);
    });
    m_inputFilter = std::make_unique<CustomizeInputFilter>(*bars, dialog);
    qApp->installEventFilter(m_inputFilter.get());
    // Remembered so that Leave restores modality only where it was taken away; a null, hidden or
    // already modeless dialog is left as it is.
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
    // Destroying the filter also removes it from the application and cancels the calls queued on
    // it.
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
    // A control without a parent bar is refused, since the group entry below asks the parent for
    // its first control.
    if (!m_bars || !control || !control->GetParent())
        return nullptr;
    CXTPCommandBars* bars = m_bars;
    auto menu = std::make_unique<QMenu>();
    // The name: taken when Enter is pressed in it, and also when the user moves on to another entry or clicks
    // away, so that a typed name is never lost.
    auto* nameAction = new QWidgetAction(menu.get());
    // The part after a tab is left out: "Open\tCtrl+O" shows as "Open". The shown name is kept to
    // tell later whether the user typed anything.
    const QString shownName = control->GetCaption().section(QLatin1Char('\t'), 0, 0);
    auto* name = new QLineEdit(shownName);
    name->setPlaceholderText(QStringLiteral("Name"));
    nameAction->setDefaultWidget(name);
    menu->addAction(nameAction);
    QMenu* shown = menu.get();
    // Delete may take the control away before the menu has closed.
    const auto deleted = std::make_shared<bool>(false);
    // An unchanged name is not stored, as that would turn the command's own caption into a custom
    // one and enable Reset.
    const auto takeName = [control, name, shownName, deleted] {
        if (!*deleted && name->text() != shownName)
            control->SetCustomCaption(name->text().trimmed());
    };
    QObject::connect(name, &QLineEdit::returnPressed, shown, [control, name, shown] {
        control->SetCustomCaption(name->text().trimmed());
        shown->close();
    });
    QObject::connect(shown, &QMenu::hovered, name, [takeName, nameAction](QAction* action) {
        if (action != nameAction)
            takeName();
    });
    QObject::connect(shown, &QMenu::aboutToHide, name, takeName);
    const auto add = [&menu](const char* text, auto act) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        QObject::connect(action, &QAction::triggered, action, act);
        return action;
    };
    add("&Reset", [bars, control] { bars->ResetControl(*control); })
        ->setEnabled(control->GetCustomIconID() > 0 || !control->GetCustomCaption().isEmpty()
                     || control->GetStyle() != xtpButtonAutomatic);
    // The flag is set before the removal, so a takeName that runs on hover or hide no longer
    // touches the control.
    add("&Delete", [bars, control, deleted] {
        *deleted = true;
        bars->RemoveCustomControl(*control);
    });
    menu->addSeparator();
    addImageEntries(*menu, *control);
    menu->addSeparator();
    // Styles apply to buttons that show a picture.
    const bool picture = IsImageControl(*bars, *control);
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
        // xtpButtonIcon has no entry of its own and ticks Default Style, so a control with that
        // style does not show up with nothing ticked.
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

void OptionsCustomizeMode::addImageEntries(QMenu& menu, CXTPControl& control)
{
    const bool picture = IsImageControl(*m_bars, control);
    const auto add = [&menu](const char* text, auto act, bool enabled) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        QObject::connect(action, &QAction::triggered, action, act);
        action->setEnabled(enabled);
    };
    add("&Copy Button Image", [this, &control] { CopyImage(control); }, picture);
    add("&Paste Button Image", [this, &control] { PasteImage(control); }, CanPasteImage(control));
    add("Reset &Button Image", [this, &control] { ResetImage(control); }, control.GetCustomIconID() > 0);
    // The editor opens once the menu has closed.
    add("&Edit Button Image...", [this, &control] {
        // With the filter as context, the call is dropped if the mode ends before it runs.
        QMetaObject::invokeMethod(m_inputFilter.get(), [this, &control] { EditImage(control); }, Qt::QueuedConnection);
    }, picture);
    QMenu* change = menu.addMenu(QStringLiteral("Ch&ange Button Image"));
    change->setEnabled(picture);
    if (m_iconStore.empty())
        return;
    // The pictures as a grid of buttons, about as many columns as rows.
    const int columns = std::max(1, int(std::sqrt(double(m_iconStore.size()))));
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("buttonImages"));
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(0);
    layout->setContentsMargins(3, 3, 3, 3);
    for (int i = 0; i < int(m_iconStore.size()); ++i) {
        auto* button = new QToolButton(grid);
        button->setIcon(QIcon(QPixmap::fromImage(m_iconStore[size_t(i)])));
        button->setIconSize(QSize(kButtonImageSize, kButtonImageSize));
        button->setFixedSize(23, 23);
        button->setAutoRaise(true);
        // Closing starts at the inner menu and climbs by parentWidget; it stops at the control
        // menu, which NewControlMenu makes without a parent.
        QObject::connect(button, &QToolButton::clicked, button, [this, &control, i, change] {
            SetStoreImage(control, i);
            // The whole chain of menus closes, as after any command.
            for (QWidget* menu = change; qobject_cast<QMenu*>(menu); menu = menu->parentWidget())
                menu->close();
        });
        // 50 pictures give 7 columns and 8 rows, and picture 9 lands in row 1, column 2, all
        // counted from 0.
        layout->addWidget(button, i / columns, i % columns);
    }
    grid->setFixedWidth(columns * 23 + 6);
    auto* holder = new QWidgetAction(change);
    holder->setDefaultWidget(grid);
    change->addAction(holder);
}

bool OptionsCustomizeMode::IsImageControl(const CXTPCommandBars& bars, const CXTPControl& control)
{
    return isButtonType(control) && !bars.GetControlImage(control, kButtonImageSize).isNull();
}

void OptionsCustomizeMode::CopyImage(const CXTPControl& control) const
{
    const QImage image = m_bars ? m_bars->GetControlImage(control, kButtonImageSize) : QImage();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The clipboard takes ownership of the data object. It carries the picture twice: plain for
    // other programs, and as PNG under the private format for clipboardImage.
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QString::fromLatin1(kButtonImageFormat), png);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool OptionsCustomizeMode::CanPasteImage(const CXTPControl& control) const
{
    // Unlike copying, pasting does not ask for a present picture, so a button with text alone can
    // be given one.
    return m_bars && isButtonType(control) && clipboardHasImage();
}

void OptionsCustomizeMode::PasteImage(CXTPControl& control)
{
    if (!CanPasteImage(control))
        return;
    const QImage image = clipboardImage();
    if (image.isNull() || image.width() > kLargestPastedImage || image.height() > kLargestPastedImage)
        return;
    setNewImage(control, image);
}

void OptionsCustomizeMode::ResetImage(CXTPControl& control)
{
    if (m_bars)
        m_bars->SetControlCustomIcon(control, 0);
}

void OptionsCustomizeMode::EditImage(CXTPControl& control)
{
    if (!m_bars || !IsImageControl(*m_bars, control))
        return;
    CXTPImageEditorDlg editor(m_dialog, m_bars->GetControlImage(control, kButtonImageSize),
                              QSize(kButtonImageSize, kButtonImageSize));
    // The editor runs an event loop of its own, in which Leave may clear m_bars, so it is tested
    // again before the result is used.
    if (editor.exec() != QDialog::Accepted || !m_bars)
        return;
    // If the image manager does not replace the existing icon, the edited picture is added as a
    // new one instead.
    const QImage edited = editor.GetImage();
    if (edited.isNull())
        return;
    // A picture of the user's own is edited in place; a command's picture becomes one.
    if (control.GetCustomIconID() > 0 && m_bars->GetImageManager()->SetCustomIcon(UINT(control.GetCustomIconID()), edited))
        m_bars->SetControlCustomIcon(control, control.GetCustomIconID());
    else
        setNewImage(control, edited);
}

void OptionsCustomizeMode::SetStoreImage(CXTPControl& control, int storeIndex)
{
    if (storeIndex < 0 || storeIndex >= int(m_iconStore.size()))
        return;
    setNewImage(control, m_iconStore[size_t(storeIndex)]);
}

void OptionsCustomizeMode::setNewImage(CXTPControl& control, const QImage& image)
{
    if (!m_bars)
        return;
    // An id of 0 from the image manager means there is no icon to set, and the control keeps the
    // picture it has.
    if (const UINT id = m_bars->GetImageManager()->AddCustomIcon(image); id > 0)
        m_bars->SetControlCustomIcon(control, int(id));
}

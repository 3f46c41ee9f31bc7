/*
 * Builds a popup with a curve editor above a row of preset, OK and Cancel buttons, and reports
 * once how it was closed. Preset clicks change the editor alone. OK and Cancel go through
 * CloseWith, which records the id and hides the popup; other ways of closing reach hideEvent with
 * the id still 0. The popup does not delete itself, so its owner can read the editor in the close
 * handler and must then dispose of it.
 */
#include "controls/XtpProfilePopup.h"

#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/ProfileWnd.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kProfilePopupMinWidth = 227;
constexpr int kProfilePresetIcon = 16;
const QColor kProfilePresetColour(0, 192, 255);
const QColor kProfilePresetDisabled(0, 120, 159);

// A preset as a button: its curve drawn in an icon-sized square.
class ProfilePresetButton : public QAbstractButton {
public:
    ProfilePresetButton(const O2DDblCurve& curve, QWidget* parent) : QAbstractButton(parent), m_curve(curve) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(underMouse() ? QPalette::Midlight : QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // On a 40 by 24 button the 16-pixel icon is centred at x 12 to 28 and y 4 to 20.
        QRectF icon(0, 0, kProfilePresetIcon, kProfilePresetIcon);
        icon.moveCenter(QRectF(rect()).center());
        OrvexUiGdi::CProfileWnd::DrawCurve(painter, m_curve, icon,
                                           isEnabled() ? kProfilePresetColour : kProfilePresetDisabled);
    }

private:
    // Held by value, so the button can still paint if the caller's presets are changed or cleared
    // while the popup is open.
    O2DDblCurve m_curve;
};

} // namespace

int XtpProfilePopup::PopupWidth(int presets, int buttonWidth)
{
    // The 2 stands for OK and Cancel. Five presets at 40 pixels need 7 * 40 = 280, which is used;
    // three need 200 and get the minimum of 227. Negative arguments count as 0.
    const int row = (std::max(presets, 0) + 2) * std::max(buttonWidth, 0);
    return row > kProfilePopupMinWidth - 1 ? row : kProfilePopupMinWidth;
}

XtpProfilePopup::XtpProfilePopup(const O2DDblCurve* curve, const std::vector<std::unique_ptr<O2DDblCurve>>& presets,
                                 QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_DeleteOnClose, false);
    const int width = PopupWidth(int(presets.size()), kButtonWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    m_editor = new OrvexUiGdi::CProfileWnd(this);
    m_editor->setFixedSize(width, kEditorHeight);
    m_editor->SetPressure(curve);
    column->addWidget(m_editor);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (const std::unique_ptr<O2DDblCurve>& preset : presets) {
        // A null preset gets no button but was counted in the width; the stretch at the end of the
        // row takes up the gap.
        if (!preset)
            continue;
        auto* button = new ProfilePresetButton(*preset, this);
        // The lambda captures this copy, not a reference into the caller's vector, which may
        // change before the click.
        const O2DDblCurve shown = *preset;
        QObject::connect(button, &QAbstractButton::clicked, this, [this, shown] { m_editor->SetPressure(&shown); });
        m_buttons.push_back(button);
    }
    for (const auto& [id, text] : {std::pair{kOkId, QStringLiteral("OK")}, std::pair{kCancelId, QStringLiteral("Cancel")}}) {
        auto* button = new QPushButton(text, this);
        // A plain int is captured because lambdas cannot capture structured bindings before C++20.
        const int closing = id;
        QObject::connect(button, &QPushButton::clicked, this, [this, closing] { CloseWith(closing); });
        m_buttons.push_back(button);
    }
    for (QWidget* button : m_buttons) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    // The extra 2 are the one-pixel layout margins left and right of the editor.
    setFixedWidth(width + 2);
}

XtpProfilePopup::~XtpProfilePopup() = default;

QWidget* XtpProfilePopup::Button(int index) const
{
    // With five presets, 0 to 4 are the presets, 5 is OK and 6 is Cancel.
    return index >= 0 && index < ButtonCount() ? m_buttons[size_t(index)] : nullptr;
}

void XtpProfilePopup::CloseWith(int id)
{
    // The id must be stored before hide(), which runs hideEvent, and with it the handler, before
    // it returns.
    m_closedBy = id;
    hide();
}

void XtpProfilePopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (m_told)
        return;
    // Set before the call, so a further hide event, even one raised from within the handler, does
    // not report again.
    m_told = true;
    if (m_onClose)
        m_onClose(m_closedBy);
}

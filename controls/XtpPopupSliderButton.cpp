/*
 * Puts a tool button on a bar and drops a slider down from it, turning the slider's movement into
 * notifications. The control owns the slider for its whole life, so value and range outlast each
 * opening and GetValue works while it is closed. Settings come in through ShowSetting, drags go
 * out as kMoved and the release as CBN_XTP_EXECUTE.
 */
#include "controls/XtpPopupSliderButton.h"

#include "controls/XtpSlider.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const char* const kSliderButtonClassName = "XtpPopupSliderButton";

QToolButton* sliderFaceOf(QAction* action)
{
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? qobject_cast<QToolButton*>(holder->defaultWidget()) : nullptr;
}

} // namespace

XtpPopupSliderButton::XtpPopupSliderButton() : m_slider(std::make_unique<XtpSlider>())
{
    m_type = xtpControlCustom;
    m_className = kSliderButtonClassName;
    m_slider->SetMovedHandler([this] { NotifySite(kMoved); });
    // The slider hides itself before it calls this handler, so a ShowSetting made while the
    // command runs is no longer turned away.
    m_slider->SetReleasedHandler([this] { NotifySite(CBN_XTP_EXECUTE); });
}

XtpPopupSliderButton::~XtpPopupSliderButton() = default;

void XtpPopupSliderButton::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kSliderButtonClassName)))
        CXTPControlFactory::Register(kSliderButtonClassName, [] { return std::make_unique<XtpPopupSliderButton>(); });
}

int XtpPopupSliderButton::GetValue() const { return m_slider->GetValue(); }

void XtpPopupSliderButton::ShowSetting(int minimum, int maximum, int value, int length)
{
    // The update passes go on while the slider is dragged: the value under the pointer wins.
    if (m_slider->isVisible())
        return;
    m_slider->SetLength(length);
    // The range must precede the value, because SetValue clamps to the current range: going from
    // 0..100 to 0..500 with value 300, the other order would leave 100.
    m_slider->SetRange(minimum, maximum);
    m_slider->SetValue(value);
}

void XtpPopupSliderButton::OpenSlider()
{
    if (!GetEnabled() || m_slider->isVisible())
        return;
    QToolButton* face = m_action ? sliderFaceOf(m_action.get()) : nullptr;
    // Without a face the anchor is an empty QRect, whose bottom is -1, so the slider opens at (0,
    // 0) on the screen.
    const QRect anchor = face ? QRect(face->mapToGlobal(QPoint(0, 0)), face->size()) : QRect();
    m_slider->PopupUnder(anchor);
}

QAction* XtpPopupSliderButton::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* face = new QToolButton;
    face->setAutoRaise(true);
    face->setArrowType(Qt::NoArrow);
    face->setPopupMode(QToolButton::InstantPopup);
    QObject::connect(face, &QToolButton::clicked, face, [this] { OpenSlider(); });
    action->setDefaultWidget(face);
    return action;
}

void XtpPopupSliderButton::attachedTo(CXTPCommandBar& bar)
{
    QToolButton* face = sliderFaceOf(GetAction());
    CXTPCommandBars* bars = bar.GetCommandBars();
    if (!face || !bars)
        return;
    const QImage icon = bars->GetControlImage(*this);
    if (!icon.isNull())
        face->setIcon(QIcon(QPixmap::fromImage(icon)));
    // A QToolButton in its default icon-only style shows this text when it has no icon; the
    // caption is also the tool tip either way.
    face->setText(GetCaption());
    face->setToolTip(GetCaption());
}

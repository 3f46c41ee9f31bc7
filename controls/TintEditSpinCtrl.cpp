/*
 * Keeps a tint number in step with the text of an edit field that it watches but does not own.
 * Attach hooks up the field and the spin; from then on a spin step or a loss of focus reads the
 * text into m_tint, writes it back in its proper form and calls the notify handler. SetTint goes
 * the other way, from number to text, without a call.
 */
#include "controls/TintEditSpinCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr unsigned kOriginalText = 34;
constexpr int kTintSpinGap = 1;

} // namespace

CTintEditSpinCtrl::CTintEditSpinCtrl() = default;

CTintEditSpinCtrl::~CTintEditSpinCtrl()
{
    // The spin belongs to the edit's parent and can outlive this object, while its handler holds a
    // pointer to it.
    if (m_spin)
        m_spin->SetScrollHandler({});
}

QString CTintEditSpinCtrl::TintToText(int tint)
{
    tint = std::clamp(tint, kMinTint, kMaxTint);
    if (tint == 0)
        return LoadResString(kOriginalText);
    return tint > 0 ? QStringLiteral("+%1%").arg(100 - tint) : QStringLiteral("-%1%").arg(100 + tint);
}

int CTintEditSpinCtrl::TextToTint(const QString& text)
{
    // The word shown for tint 0 is expected to have no digits, and so reads back as 0.
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit)
        return 0;
    // Read as the C library reads a number: leading blanks and a sign, then digits up to the first non-digit.
    const QByteArray bytes = text.toLatin1();
    const long n = std::strtol(bytes.constData(), nullptr, 10);
    // The number 0 has lost its sign, so the text decides: "-0%" is -100 and "+0%" is 100, the two
    // ends of the range.
    if (n == 0)
        return text.contains(QLatin1Char('-')) ? kMinTint : kMaxTint;
    // "+60%" gives 100 - 60 = 40, and below "-60%" gives 60 - 100 = -40. Numbers beyond 100 either
    // way end as 0.
    if (n >= 1 && n <= 100)
        return int(100 - n);
    if (n <= -1 && n >= -100)
        return int(-n - 100);
    return 0;
}

bool CTintEditSpinCtrl::Attach(QLineEdit* edit)
{
    if (!edit || m_edit)
        return false;
    m_edit = edit;
    m_edit->installEventFilter(this);
    // The parent may delete the field or the spin first; clearing the pointers keeps later calls
    // off them.
    QObject::connect(m_edit, &QObject::destroyed, this, [this] { m_edit = nullptr; });
    if (QWidget* parent = m_edit->parentWidget()) {
        m_spin = new OUISpinButtonBuddy(parent);
        const QRect at = m_edit->geometry();
        m_spin->setGeometry(at.right() + kTintSpinGap, at.top(), m_spin->sizeHint().width(), at.height());
        m_spin->AttachTo(m_edit);
        m_spin->SetScrollHandler([this](int code) { OnSpin(code); });
        QObject::connect(m_spin, &QObject::destroyed, this, [this] { m_spin = nullptr; });
        m_spin->show();
    }
    show();
    return true;
}

void CTintEditSpinCtrl::SetTint(int tint)
{
    m_tint = std::clamp(tint, kMinTint, kMaxTint);
    show();
}

void CTintEditSpinCtrl::OnSpin(int code)
{
    if (code == OUISpinButtonBuddy::kEndScroll) {
        notify(kNotifyChanging);
        notify(kNotifyCommitted);
        return;
    }
    // Takes in what was typed but not yet left, so the step starts from the visible value. Up from
    // "+60%" moves the tint from 40 to 41 and shows "+59%".
    readBack();
    if (code == OUISpinButtonBuddy::kLineUp)
        ++m_tint;
    else if (code == OUISpinButtonBuddy::kLineDown)
        --m_tint;
    m_tint = std::clamp(m_tint, kMinTint, kMaxTint);
    show();
    notify(kNotifyChanging);
}

void CTintEditSpinCtrl::OnFocusLost()
{
    readBack();
    show();
    notify(kNotifyChanging);
    notify(kNotifyCommitted);
}

bool CTintEditSpinCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return false;
    if (event->type() == QEvent::FocusOut) {
        OnFocusLost();
    } else if (event->type() == QEvent::KeyRelease) {
        // Enter only takes the typed value in; the dialog hears of it when the field is left.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            readBack();
    }
    // The event is only observed, so the field still handles it itself.
    return false;
}

void CTintEditSpinCtrl::readBack()
{
    if (m_edit)
        m_tint = TextToTint(m_edit->text());
}

void CTintEditSpinCtrl::show()
{
    if (m_edit)
        m_edit->setText(TintToText(m_tint));
}

void CTintEditSpinCtrl::notify(int code)
{
    if (m_notify)
        m_notify(code);
}

#include "platform/ui/OUITextButton.h"

#include "platform/ui/CtrlId.h"

#include <QPainter>

OUITextButton::OUITextButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

bool OUITextButton::CreateFromPlaceholder(QWidget* parent, const QString& placeholderName)
{
    QWidget* placeholder = parent ? parent->findChild<QWidget*>(placeholderName) : nullptr;
    auto* templateButton = qobject_cast<QAbstractButton*>(placeholder);
    if (!templateButton)
        return false;
    setParent(templateButton->parentWidget());
    setObjectName(placeholderName);
    setText(templateButton->text());
    setGeometry(templateButton->geometry());
    SetDlgCtrlID(this, GetDlgCtrlID(templateButton));
    delete templateButton;
    return true;
}

QSize OUITextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    QString shown = text();
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    return {metrics.horizontalAdvance(shown) + 4, metrics.height() + 6};
}

void OUITextButton::MoveAutoFit(const QPoint& point)
{
    setGeometry(QRect(point, sizeHint()));
}

void OUITextButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QFont face = font();
    face.setUnderline(underMouse() || hasFocus());
    painter.setFont(face);
    painter.setPen(isEnabled() ? QColor(Qt::white) : QColor(0xA0, 0xA8, 0xB0));
    QString shown = text();
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

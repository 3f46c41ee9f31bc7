/*
 * Paints a push button with a colour swatch in its face and exchanges that colour with dialog
 * data. The style draws the button without its text, then paintEvent adds the swatch and caption
 * from the stored state. The setters only change that state and call update(), so painting follows
 * later.
 */
#include "platform/ui/OUIColourButton.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/ColourControl.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIControl.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

OUIColourButton::OUIColourButton(QWidget* parent) : QPushButton(parent) {}

bool OUIColourButton::CreateFromButton(QWidget* parent, int id)
{
    QWidget* placeholder = FindDlgItem(parent, id);
    if (!placeholder)
        return false;
    // Text and tooltip must be read before OUIPlaceInsteadOfStatic, which deletes the placeholder.
    if (auto* button = qobject_cast<QAbstractButton*>(placeholder))
        setText(button->text());
    setToolTip(placeholder->toolTip());
    return OUIPlaceInsteadOfStatic(*this, parent, id);
}

void OUIColourButton::SetColour(COLORREF colour)
{
    // Only the low 24 bits are kept: 0x02FF8040 becomes 0xFF8040.
    m_colour = colour & 0xFFFFFF;
    m_none = false;
    update();
}

void OUIColourButton::SetColourNone()
{
    m_none = true;
    update();
}

void OUIColourButton::SetFlat(bool flat)
{
    setFlat(flat);
}

void OUIColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Otherwise the style would draw the caption too, and it would show twice.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The swatch: the whole face for a fill's colour, else a bar under the text.
    const QRect face = rect().adjusted(4, 4, -4, -4);
    QRect swatch = face;
    if (!m_bOption && !text().isEmpty()) {
        const int textHeight = fontMetrics().height();
        // For an 80 by 30 button the face is 72 by 22; with a font height of 14 the swatch gets 22
        // - 14 - 2 = 6 pixels. Below a height of 4 it does not shrink further.
        swatch.setHeight(qMax(4, face.height() - textHeight - 2));
        QRect textRect = face;
        textRect.setTop(swatch.bottom() + 2);
        QString shown = text();
        // drawText without a mnemonic flag would show the ampersand literally.
        shown.remove(QLatin1Char('&'));
        painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
        painter.drawText(textRect, Qt::AlignCenter, shown);
    }
    if (m_none) {
        painter.fillRect(swatch, Qt::white);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(swatch.bottomLeft(), swatch.topRight());
    } else {
        painter.fillRect(swatch, OrvexUiGdi::ToQColor(m_colour));
    }
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past its rectangle, so the shrinking keeps it on the
    // swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void DDX_ColourButton(CDataExchange* dx, int id, COLORREF& colour)
{
    // The id must already belong to an OUIColourButton, as CreateFromButton arranges; otherwise
    // colour is left as it was.
    auto* button = dynamic_cast<OUIColourButton*>(dx->PrepareCtrl(id));
    if (!OC_VERIFY(button))
        return;
    if (dx->m_bSaveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}

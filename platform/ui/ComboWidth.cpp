/*
 * Measures the combo's texts in its present font and lets the style add the room for frame and
 * arrow.
 */
#include "platform/ui/ComboWidth.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

int ComboWidthForTexts(const QComboBox& combo, int minimum)
{
    const QFontMetrics metrics(combo.font());
    // The current text counts too, since an editable combo can hold one that is not in its list.
    int text = metrics.horizontalAdvance(combo.currentText());
    for (int i = 0; i < combo.count(); ++i)
        text = std::max(text, metrics.horizontalAdvance(combo.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QSize needed =
        combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), &combo);
    return std::max(minimum, needed.width());
}

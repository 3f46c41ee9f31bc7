/*
 * Cuts each string-table entry at its first line feed; the loading function applies no rules of
 * its own and hands the entries on.
 */
#include "view/ToastText.h"

#include "platform/common/OCResString.h"

ToastTexts MakeToastTextsFrom(const QString& textEntry, const QString& titleEntry)
{
    ToastTexts texts;
    const qsizetype textBreak = textEntry.indexOf(QLatin1Char('\n'));
    texts.text = textBreak < 0 ? textEntry : textEntry.left(textBreak);
    const qsizetype titleBreak = titleEntry.indexOf(QLatin1Char('\n'));
    // "Duplicate the object\nduplicate" gives the title "Duplicate"; an entry ending in its line
    // feed gives an empty title, so the first letter is tested before it is indexed.
    texts.title = titleBreak < 0 ? titleEntry : titleEntry.mid(titleBreak + 1);
    if (!texts.title.isEmpty())
        texts.title[0] = texts.title[0].toUpper();
    return texts;
}

ToastTexts MakeToastTexts(unsigned textId, unsigned titleId)
{
    return MakeToastTextsFrom(textId ? LoadResString(textId) : QString(), titleId ? LoadResString(titleId) : QString());
}

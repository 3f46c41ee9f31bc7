/*
 * Folds doubled ampersands, then cuts the text at pairs of bars and escapes each piece by itself,
 * so that the only live tags are the bold ones added here.
 */
#include "platform/ui/StatusTextMarkup.h"

QString StatusTextToPlainText(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString StatusTextToRichText(const QString& marked)
{
    const QString text = StatusTextToPlainText(marked);
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('|'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('|'), open + 1);
        if (close < 0) {
            out += text.mid(at).toHtmlEscaped();
            break;
        }
        out += text.mid(at, open - at).toHtmlEscaped();
        out += QStringLiteral("<b>") + text.mid(open + 1, close - open - 1).toHtmlEscaped() + QStringLiteral("</b>");
        // For "|Click| to select." open is 0 and close 6, so the next search starts at 7.
        at = close + 1;
    }
    return out;
}

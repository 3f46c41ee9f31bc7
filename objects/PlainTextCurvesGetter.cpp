/*
 * Holds the text's lock from composing to the last column, so that the layout turned into curves
 * is the one just composed.
 */
#include "objects/PlainTextCurvesGetter.h"

#include "text/TextAtt.h"

void CPlainTextCurvesGetter::ConvertText(CTextAtt& text, DrawObjectList& out, CFilledDo* source, bool transparencyOnly)
{
    const auto guard = text.Lock();
    text.Compose();
    CPlainTextCurvesGetter getter(out, &text.GetTextTransform(), source, transparencyOnly);
    for (int i = 0; i < text.GetColumnCount(); ++i)
        getter.VisitColumn(*text.GetColumn(i));
}

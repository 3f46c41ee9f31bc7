#pragma once
// CPlainTextCurvesGetter: the curves getter for text on straight lines; curved text has a leaf of its own.
#include "objects/TextRunCurvesGetter.h"

class CTextAtt;

class CPlainTextCurvesGetter : public CTextRunCurvesGetter {
public:
    using CTextRunCurvesGetter::CTextRunCurvesGetter;

    // Turns the composed text of every column into curve objects appended to out, one per glyph outline and
    // drawn bar, each with source's look (only its transparency when asked) and its run's text fill. Takes the
    // text's lock.
    static void ConvertText(CTextAtt& text, DrawObjectList& out, CFilledDo* source, bool transparencyOnly);
};

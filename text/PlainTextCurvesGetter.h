#pragma once
// CPlainTextCurvesGetter: the curves getter for text on straight lines; curved text has a leaf of its own.
#include "text/TextRunCurvesGetter.h"

class CPlainTextCurvesGetter : public CTextRunCurvesGetter {
public:
    using CTextRunCurvesGetter::CTextRunCurvesGetter;
};

#pragma once
// CTextRunCurvesGetter: turns text into curve objects, one per glyph outline of each run and one per drawn bar
// (underlines, leader lines). Each new object takes the source object's look (all of it, or with
// transparencyOnly only its transparency, as frame text and text in shapes do) and, when the run is painted with
// a text fill, a copy of that fill as its brush. The curved-text leaf builds on it.
#include "objects/BaseDo.h"
#include "text/TextRunEnumerator.h"

class CFilledDo;

class CTextRunCurvesGetter : public CTextRunEnumerator {
public:
    CTextRunCurvesGetter(DrawObjectList& out, const O2DLtGeneral* transform, CFilledDo* source, bool transparencyOnly);

    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

protected:
    // Gives the new object its look and appends it to the output.
    void AddCurveObject(const CPtr<CFilledDo>& object);

private:
    DrawObjectList& m_out;
    CFilledDo* m_source;
    bool m_transparencyOnly;
};

#pragma once
// CPlainTextCurvesGetter: the glyph outlines of each run (drawn bars as runs of their own), one entry per run
// with the run's text colour, for turning text into curve objects.
#include "platform/geom/O2DPolyCurve.h"
#include "text/TextRunEnumerator.h"

class CPlainTextCurvesGetter : public CTextRunEnumerator {
public:
    struct Run {
        O2DPolyCurve curves;
        COLORREF colour = 0;
    };

    explicit CPlainTextCurvesGetter(const O2DLtGeneral* transform = nullptr) : CTextRunEnumerator(transform) {}

    const std::vector<Run>& GetRuns() const { return m_runs; }

    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

private:
    COLORREF RunColour() const;

    std::vector<Run> m_runs;
};

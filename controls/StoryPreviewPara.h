#pragma once
// StoryPreviewPara: a small page of sample paragraphs. The middle paragraph (three list paragraphs between
// two holding only a tab, for list pages) carries the paragraph and character attributes being edited; the
// paragraphs before and after it stand dimmed. The sample is as wide as ten times a character's width for
// every 35 pixels of window and is scaled down to fit the window, centred.
#include "controls/StoryPreviewWnd.h"

namespace Lettrix {
class CGlyphAttsFlat;
class CParaAttsFlat;
} // namespace Lettrix

class StoryPreviewPara : public StoryPreviewWnd {
public:
    explicit StoryPreviewPara(QWidget* parent = nullptr);
    ~StoryPreviewPara() override;

    // Three list paragraphs in place of one body paragraph; before the sample is made.
    void SetListSample(bool on) { m_listSample = on; }
    bool IsListSample() const { return m_listSample; }

    // The sample paragraphs take atts.
    void SetParaAtts(const Lettrix::CParaAttsFlat& atts);
    // The sample paragraphs take atts in the window's text colour; their neighbours take them too when
    // sameForNeighbours, else the root's defaults, dimmed either way.
    void SetGlyphAtts(const Lettrix::CGlyphAttsFlat& atts, bool sameForNeighbours);
    void ApplySampleParaDelta(const Lettrix::CParaAttsDelta& delta);
    void ApplySampleGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, bool sameForNeighbours);

    // ---- Inspect ----
    // The index of the last sample paragraph (the first is 1).
    int GetLastSampleParagraph() const { return m_listSample ? 3 : 1; }
    // Characters per 35 pixels of window: the unit the sample's lengths and width are counted in.
    static int SampleUnit(int windowWidthPixels);
    // phrase repeated as many whole times as fit in room characters (none when one copy does not).
    static QString RepeatWithin(const QString& phrase, int room);
    // The colour of the neighbour paragraphs: text 100 levels lighter (dark text) or darker (light text).
    static COLORREF DimmedColour(COLORREF text);

protected:
    void OnStoryCreated() override;
    O2DLtGeneral GetViewTransform() override;

private:
    void appendParagraph(const QString& phrase, int room);

    bool m_listSample = false;
};

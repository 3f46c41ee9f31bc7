/*
 * Finds one scale factor for a whole story by trial: a candidate is applied to the story itself,
 * the first layout is asked whether it overflows, and the bracket between a fitting and an
 * overflowing factor is then halved. The story changes during the search, so each way out of Apply
 * after the first trial sets it to a chosen factor, 1.0 when no change is reported.
 */
#include "platform/textengine/CmdAutoFit.h"

#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

namespace Lettrix {

namespace {

// The smallest and largest factors tried, and the bisection steps between them (2^-20 of the bracket).
constexpr double kAutoFitSmallest = 1.0 / 1024.0;
constexpr double kAutoFitLargest = 64.0;
constexpr int kAutoFitSteps = 20;

// Tries factors on a story from its original paragraphs; the story holds the last one tried.
class CAutoFitTrial {
public:
    CAutoFitTrial(CStory& story, CLayout& layout)
        : m_story(story),
          m_layout(layout),
          m_count(story.GetParagraphCount()),
          m_original(story.CopyParagraphs(0, m_count))
    {
    }
    bool Fits(double scale)
    {
        Set(scale);
        return !m_layout.IsOverflowed();
    }
    void Set(double scale)
    {
        // Starts again from the saved paragraphs, so factors do not compound: trying 2 and then 3
        // gives 3 times the original, not 6.
        m_story.ReplaceParagraphs(0, m_story.GetParagraphCount(), m_original);
        if (scale != 1.0)
            ScaleStoryText(m_story, 0, m_story.GetClientGlyphCount(), 0, m_count - 1, scale, scale);
        m_layout.Uncompose();
    }

private:
    CStory& m_story;
    CLayout& m_layout;
    int m_count;
    std::vector<CStory::ParaContent> m_original;
};

} // namespace

CCmdAutoFit::CCmdAutoFit(bool shrinkOnly) : CCmdEdit(QStringLiteral("AutoFit")), m_shrinkOnly(shrinkOnly) {}

bool CCmdAutoFit::Span(const CSelection& sel, int& first, int& last) const
{
    const CStory* story = sel.GetStory();
    const CLayout* layout = story ? story->GetFirstLayout() : nullptr;
    if (!layout || layout->IsArtistic() || story->IsClientEmpty())
        return false;
    first = 0;
    last = story->GetParagraphCount() - 1;
    return true;
}

bool CCmdAutoFit::Apply(CStory& story, CSelection&)
{
    m_applied = 1.0;
    CLayout* layout = story.GetFirstLayout();
    if (!layout || layout->IsArtistic() || story.IsClientEmpty())
        return false;
    CAutoFitTrial trial(story, *layout);
    // fits holds a factor known to fit, over one known not to.
    double fits = 1.0;
    double over = 1.0;
    if (trial.Fits(1.0)) {
        if (m_shrinkOnly) {
            trial.Set(1.0);
            return false;
        }
        // If 2 and 4 fit and 8 does not, the search goes on between 4 and 8. If 64 fits too, over
        // ends at 128, the bisection is skipped and 64 is used.
        over = 2.0;
        while (over <= kAutoFitLargest && trial.Fits(over)) {
            fits = over;
            over *= 2.0;
        }
    } else {
        fits = 0.5;
        while (fits >= kAutoFitSmallest && !trial.Fits(fits)) {
            over = fits;
            fits /= 2.0;
        }
        // Reached when even 1/1024 overflowed, which leaves fits at 1/2048.
        if (fits < kAutoFitSmallest) {
            trial.Set(1.0);
            return false;
        }
    }
    for (int i = 0; i < kAutoFitSteps && over <= kAutoFitLargest; ++i) {
        const double middle = (fits + over) / 2.0;
        if (trial.Fits(middle))
            fits = middle;
        else
            over = middle;
    }
    // The last middle tried may have overflowed, so the story is set once more to the factor that
    // fits.
    trial.Set(fits);
    m_applied = fits;
    if (fits == 1.0)
        return false;
    ResetSpellStatus(story, 0, story.GetClientGlyphCount());
    return true;
}

} // namespace Lettrix

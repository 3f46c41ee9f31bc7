// The renderer of the text dialogs' previews: its text and highlight passes, spelling marks that follow the
// story, tab leaders whose character has no width, and the greeked runs of list thumbnails.
#include "textengine/LayoutFixture.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/TabStops.h"
#include "text/PreviewTextRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Lettrix;
using textengine_test::LaidStory;
using textengine_test::MakeLaidStory;

// Draws laid columns into bitmaps through the preview renderers and judges the result by counting
// pixels of a colour, or by recording the runs sent to the text output. Draw is the common path: a
// white bitmap, a composed column, a plain or button renderer, an optional set-up callback, then
// the image. The callback runs after the renderer is made and before the column is drawn, so its
// switches apply to that drawing alone.
class PreviewTextRendererTest : public PrivateFontsTest {};

// What reached the text output, run by run.
class RecordingPreviewRenderer : public CPreviewTextRenderer {
public:
    using CPreviewTextRenderer::CPreviewTextRenderer;
    // Each run is noted and then passed on to the base class, so recording does not change what is
    // drawn.
    void OutputRunAsText(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override
    {
        runs.push_back({text, glyphs.empty(), advances});
        CPreviewTextRenderer::OutputRunAsText(text, glyphs, advances);
    }
    struct Run {
        QString text;
        // True when the run came without glyph indexes, as characters only.
        bool characters;
        std::vector<int> advances;
    };
    std::vector<Run> runs;
};

// The box covers the same 300000 by 200000 units as the bitmaps, so a column position divided by
// 1000 is a pixel.
const CLayRect kBox {0, 0, 300000, 200000};

int CountPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
// Pure red and pure yellow both have a lightness of about 127, so neither a spelling mark nor a
// highlight is counted as ink.
bool IsDark(QColor c) { return c.lightness() < 100; }
bool IsYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }

// The column drawn into a white 300 x 200 bitmap (a pixel per 1000 units).
QImage Draw(const LaidStory& laid, const std::function<void(CPreviewTextRenderer&)>& setUp = {},
            bool button = false)
{
    OrvexGDI::CBitmapRC rc;
    EXPECT_TRUE(rc.Create(CSize(300, 200), 32, CRect(0, 0, 300000, 200000)));
    rc.Clear(RGB(255, 255, 255), 255);
    // Tests format the story after it was laid out, so the column is composed again to bring the
    // changes into the lines.
    laid.column->Compose(true);
    std::unique_ptr<CPreviewTextRenderer> renderer =
        button ? std::make_unique<CPreviewButtonRenderer>(rc) : std::make_unique<CPreviewTextRenderer>(rc);
    // Calling an empty std::function throws, so the default argument has to be skipped.
    if (setUp)
        setUp(*renderer);
    renderer->DrawColumn(*laid.column);
    return rc.GetBitmap()->ToImage();
}

TEST_F(PreviewTextRendererTest, TheHighlightPassDrawsOnlyHighlightsAndTheTextPassOnlyText)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("Marked words"), kBox, QStringLiteral("DejaVu Sans"), 24);
    // The first six glyphs are "Marked"; the second word stays without a highlight.
    laid.story->ApplyGlyphDelta(0, 6, *Delta(GlyphAttHighlight, MakePtr<CColorRGBAtt>(RGB(255, 255, 0)).get()));
    struct Case {
        const char* name;
        bool text;
        bool highlights;
        bool inked;
        bool yellow;
    };
    const Case kCases[] = {
        {"text only (the default)", true, false, true, false},
        {"highlights only", false, true, false, true},
        {"both", true, true, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = Draw(laid, [&c](CPreviewTextRenderer& r) {
            r.SetDrawText(c.text);
            r.SetDrawHighlights(c.highlights);
        });
        // Each count is turned into a yes or no and compared with the case, so a pass that is
        // switched off is checked as well as one that is on. The thresholds leave room for a few
        // stray pixels.
        EXPECT_EQ(CountPixels(drawn, IsDark) > 20, c.inked);
        EXPECT_EQ(CountPixels(drawn, IsYellow) > 100, c.yellow);
    }
}

TEST_F(PreviewTextRendererTest, SpellingMarksShowOnlyForAStoryThatChecksSpelling)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("wrogn"), kBox, QStringLiteral("DejaVu Sans"), 24);
    laid.story->SetSpellStatus(0, 5, 2);
    // The story belongs to no root, so it checks no spelling: the marks stay off whatever the switch says.
    bool showing = true;
    const QImage drawn = Draw(laid, [&showing](CPreviewTextRenderer& r) {
        EXPECT_TRUE(r.SetShowSpelling(true));
        // Set to false first, so that the true expected after drawing can only come from
        // IsShowingSpelling, read once the lone column has been drawn.
        showing = false;
        const auto lone = MakePtr<Lettrix::CColumn>();
        r.DrawColumn(*lone);   // a column of no story draws nothing and changes nothing
        showing = r.IsShowingSpelling();
    });
    EXPECT_TRUE(showing);
    EXPECT_EQ(CountPixels(drawn, IsRed), 0);
    // The text itself must be there, or the missing red could just mean an empty picture.
    EXPECT_GT(CountPixels(drawn, IsDark), 20);
}

TEST_F(PreviewTextRendererTest, ALeaderCharacterWithoutWidthLeavesTheTabOneBlank)
{
    struct Case {
        const char* name;
        char32_t leader;
    };
    // A leader fills the tab by repetition, and no number of repeats of a character without width
    // would fill it. Both cases expect one blank run instead.
    const Case kCases[] = {
        {"a character the face lacks", U'\uE000'},
        {"a character of no advance", U'\u200B'},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LaidStory laid = MakeLaidStory(QStringLiteral("a\tb"), kBox, QStringLiteral("DejaVu Sans"), 12);
        auto stops = MakePtr<CTabStops>();
        CTabStop stop(150000, Tab::Left);
        stop.SetLeader(TabLeader::Character, c.leader);
        stops->Set(stop);
        laid.story->ApplyParaDelta(0, 0, *Delta(ParaAttTabStops, stops.get()));
        laid.column->Compose(true);
        OrvexGDI::CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(300, 200), 32, CRect(0, 0, 300000, 200000)));
        RecordingPreviewRenderer renderer(rc);
        renderer.DrawColumn(*laid.column);
        // In "a\tb" the tab is glyph 1.
        const CLaidGlyph* tab = laid.Lines()[0].GetLaid(1);
        ASSERT_NE(tab, nullptr);
        const auto blank = std::find_if(renderer.runs.begin(), renderer.runs.end(),
                                        [](const auto& run) { return run.text == QStringLiteral(" "); });
        ASSERT_NE(blank, renderer.runs.end());
        ASSERT_EQ(blank->advances.size(), 1u);
        // The blank takes the whole advance of the tab, so the text after it still starts at the
        // stop.
        EXPECT_NEAR(blank->advances[0], tab->advance, 1.0);
    }
}

TEST_F(PreviewTextRendererTest, AThumbnailGreeksWordsAsBarsAndKeepsListLabelsAsText)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("one\ntwo"), kBox, QStringLiteral("DejaVu Sans"), 60);
    auto list = CParaAttsDelta::Make();
    list->Add(MakePtr<CListAtt>(int(ParaList::Number)).get(), 0);
    // The first line starts at 100000 - 90000 = 10000, so the numbers begin at pixel 10 and the
    // words at pixel 100. The two scans below rely on this gap: words are read from column 95 on,
    // labels up to column 89.
    list->Add(ParaIntStartIndent, 100000);
    list->Add(ParaIntFirstIndent, -90000);
    laid.story->ApplyParaDelta(0, 1, *list);

    // As text, "one" shows its letters; greeked, each word is one solid bar: the rows the bar covers are dark
    // all along the word, where the letters of a word leave gaps in every row.
    const auto longestDarkRow = [](const QImage& image) {
        int longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 95; x < image.width(); ++x) {
                // One light pixel sets the run back to 0, so only an unbroken stretch of ink
                // counts.
                run = IsDark(image.pixelColor(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    const QImage text = Draw(laid);
    const QImage greeked = Draw(laid, {}, true);
    // The limits lie well apart, so a length from 45 to 70 fails as text and as a bar alike.
    EXPECT_LT(longestDarkRow(text), 45);
    EXPECT_GT(longestDarkRow(greeked), 70);
    // The numbers stay letters, left of the words.
    const auto labelInk = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 90; ++x)
                ink += IsDark(image.pixelColor(x, y)) ? 1 : 0;
        return ink;
    };
    // Without this the equality below would also hold if both pictures had lost their labels.
    EXPECT_GT(labelInk(greeked), 10);
    EXPECT_EQ(labelInk(greeked), labelInk(text));
}

} // namespace

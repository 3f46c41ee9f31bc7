// The samples of the text dialogs' previews: the temporary story a preview keeps in a text root and gives
// back, the paragraph preview's sample, its dimmed neighbours and its drawing, and the list thumbnail buttons.
#include "controls/StoryPreview.h"
#include "controls/StoryPreviewButton.h"
#include "controls/StoryPreviewChar.h"
#include "controls/StoryPreviewPara.h"

#include "support/GoldenPicture.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/StyleSheet.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using namespace Lettrix;

namespace golden {
// Declared here because a test further up than the definition fixes its preview's colours with it.
void Paint(QWidget& window);
} // namespace golden

// The root is given the factory's address, so the factory is declared first and destroyed last.
// StoryCount() counts the temporary stories too, while the root's own size() leaves those out.
struct TextRoot {
    CFactory factory;
    CRoot root {&factory, CUnit(72000)};
    int StoryCount() const { return int(root.GetStories().size()); }
};

// Reads the fill colour of the paragraph's first glyph. Missing attributes, or a fill that is not
// a CColorAtt, give -1, which no RGB() value can equal since its top byte is 0.
COLORREF ColourOf(const CStory& story, int paragraph)
{
    const CGlyphAtts* atts = story.GetGlyph(story.GetParagraph(paragraph)->GetStart()).GetAtts().get();
    const auto* colour = atts ? dynamic_cast<const CColorAtt*>(atts->Get(GlyphAttFill)) : nullptr;
    return colour ? colour->GetColour() : COLORREF(-1);
}

// Compares the pixels with the one at the top left and stops at the first difference. An image
// without pixels counts as one colour, so true alone does not prove that anything was drawn.
bool AllOneColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

TEST(StoryPreview, KeepsOneTemporaryStoryInItsRootAndGivesItBackHoweverItEnds)
{
    TextRoot a;
    TextRoot b;
    {
        StoryPreview preview;
        preview.SetRoot(&a.root);   // the first root attaches
        ASSERT_TRUE(preview.IsAttached());
        EXPECT_EQ(a.StoryCount(), 1);
        EXPECT_EQ(a.root.size(), 0);   // temporary: no story that counts (none is saved)
        EXPECT_TRUE(preview.GetStory()->IsTemporary());

        preview.Attach(&b.root);   // attached already: nothing
        EXPECT_EQ(preview.GetRoot(), &a.root);
        EXPECT_EQ(b.StoryCount(), 0);
        const CStory* before = preview.GetStory();
        preview.SetRoot(&a.root);   // the same root: nothing
        EXPECT_EQ(preview.GetStory(), before);

        preview.Rebuild();
        EXPECT_EQ(a.StoryCount(), 1);

        preview.SetRoot(&b.root);   // moves
        EXPECT_EQ(a.StoryCount(), 0);
        EXPECT_EQ(b.StoryCount(), 1);

        preview.SetRoot(nullptr);   // releases and keeps no root
        EXPECT_EQ(b.StoryCount(), 0);
        EXPECT_EQ(preview.GetRoot(), nullptr);
        EXPECT_EQ(preview.GetStory(), nullptr);
        // Attached again so that the destructor has a story to give back at the end of the block.
        preview.SetRoot(&a.root);
        EXPECT_EQ(a.StoryCount(), 1);
    }
    EXPECT_EQ(a.StoryCount(), 0);
}

TEST(StoryPreview, DeltasReachTheParagraphsAskedForAndTheLastOfAOneParagraphSample)
{
    TextRoot t;
    StoryPreview preview;
    preview.Attach(&t.root);
    preview.InsertText(QStringLiteral("only"));
    preview.ApplyParaDeltaToLast(*Delta(ParaIntStartIndent, 5000));
    EXPECT_EQ(preview.GetStory()->GetParagraph(0)->GetParaAtts()->Get(ParaIntStartIndent), 5000);

    // The delta left its paragraph selected: typed text replaces it, and the caret follows what was typed.
    preview.InsertText(QStringLiteral("ONLY"));
    preview.InsertText(QStringLiteral("\nsecond\nthird"));
    ASSERT_EQ(preview.GetStory()->GetParagraphCount(), 3);
    EXPECT_EQ(preview.GetStory()->GetText(), QStringLiteral("ONLY\nsecond\nthird"));
    // The first and the last paragraph are both included, so 1, 1 reaches the middle one and
    // leaves its neighbours.
    preview.ApplyGlyphDelta(*Delta(GlyphIntSize, 20000), 1, 1);
    const CStory& story = *preview.GetStory();
    const auto sizeAt = [&story](int paragraph) {
        return story.GetGlyph(story.GetParagraph(paragraph)->GetStart()).GetAtts()->Get(GlyphIntSize);
    };
    EXPECT_NE(sizeAt(0), 20000);
    EXPECT_EQ(sizeAt(1), 20000);
    EXPECT_NE(sizeAt(2), 20000);
    preview.ApplyParaDeltaToFirst(*Delta(ParaIntStartIndent, 7000));
    EXPECT_EQ(story.GetParagraph(0)->GetParaAtts()->Get(ParaIntStartIndent), 7000);
    EXPECT_NE(story.GetParagraph(1)->GetParaAtts()->Get(ParaIntStartIndent), 7000);
}

TEST(StoryPreviewPara, FillsItsSampleByTheWindowsWidth)
{
    // The results agree with (width - 8) / 35 in whole numbers: 420 / 35 = 12, 34 / 35 = 0 and 35
    // / 35 = 1.
    EXPECT_EQ(StoryPreviewPara::SampleUnit(428), 12);
    EXPECT_EQ(StoryPreviewPara::SampleUnit(42), 0);
    EXPECT_EQ(StoryPreviewPara::SampleUnit(43), 1);
    struct Repeat {
        int room;
        const char* text;
    };
    // Only whole copies go in: the text has four characters, so a room of 11 takes two copies,
    // eight characters, and 12 takes three.
    const Repeat kRepeats[] = {{0, ""}, {3, ""}, {4, "ab c"}, {11, "ab cab c"}, {12, "ab cab cab c"}};
    for (const Repeat& r : kRepeats) {
        SCOPED_TRACE(r.room);
        EXPECT_EQ(StoryPreviewPara::RepeatWithin(QStringLiteral("ab c"), r.room), QString::fromLatin1(r.text));
    }

    struct Sample {
        int width;
        bool list;
        int paragraphs;
        bool emptySample;
    };
    // At 428 the sample stands between two neighbours, which makes three paragraphs. The list
    // sample has three paragraphs with a tab paragraph at either end, which makes five at both
    // widths.
    const Sample kSamples[] = {
        {428, false, 3, false},
        {42, false, 1, true},   // nothing fits, and no paragraph end comes before nothing
        {428, true, 5, false},
        {42, true, 5, true},    // the tab paragraphs around three empty ones
    };
    TextRoot t;
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(testing::Message() << s.width << (s.list ? " list" : ""));
        StoryPreviewPara preview;
        preview.resize(s.width, 38);
        preview.SetListSample(s.list);
        preview.Attach(&t.root);
        const CStory& story = *preview.GetStory();
        ASSERT_EQ(story.GetParagraphCount(), s.paragraphs);
        // Paragraph 1 is the sample, or the first of the list's three; a story of one paragraph
        // has just index 0, hence the minimum. A size of 1 is the paragraph end alone.
        const CParagraph* sample = story.GetParagraph(std::min(1, s.paragraphs - 1));
        EXPECT_EQ(sample->size() == 1, s.emptySample);
        if (s.list)
            EXPECT_EQ(story.GetText().left(2), QStringLiteral("\t\n"));
    }
    // The previews are destroyed at the end of their turn of the loop, so the shared root is left
    // without a story.
    EXPECT_EQ(t.StoryCount(), 0);
}

TEST(StoryPreviewPara, TheSampleTakesTheAttributesAndItsNeighboursStandDimmed)
{
    struct Dim {
        COLORREF text;
        COLORREF dimmed;
    };
    // Dimming moves the channels by 100, up for dark text and down for light: 0 becomes 100, 255
    // becomes 155 and 200 becomes 100.
    const Dim kDims[] = {
        {RGB(0, 0, 0), RGB(100, 100, 100)},
        {RGB(255, 255, 255), RGB(155, 155, 155)},
        {RGB(200, 200, 200), RGB(100, 100, 100)},
    };
    for (const Dim& d : kDims) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(StoryPreviewPara::DimmedColour(d.text), d.dimmed);
    }

    TextRoot t;
    StoryPreviewPara preview;
    preview.resize(428, 38);
    preview.Attach(&t.root);
    const CStory& story = *preview.GetStory();
    // The flat set starts as a copy of the root's defaults, so the indent is its one difference,
    // and a neighbour that wrongly took the set would show it.
    CParaAttsFlat paras = t.root.GetStyleSheet().GetDefaultParaAtts()->GetFlat();
    paras.Set(ParaIntStartIndent, 36000);
    CGlyphAttsFlat glyphs = t.root.GetStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    glyphs.Set(GlyphIntSize, 18000);
    preview.SetParaAtts(paras);
    EXPECT_EQ(story.GetParagraph(1)->GetParaAtts()->Get(ParaIntStartIndent), 36000);
    EXPECT_NE(story.GetParagraph(0)->GetParaAtts()->Get(ParaIntStartIndent), 36000);
    EXPECT_NE(story.GetParagraph(2)->GetParaAtts()->Get(ParaIntStartIndent), 36000);

    const COLORREF text = preview.GetWindowTextColour();
    const COLORREF dimmed = StoryPreviewPara::DimmedColour(text);
    const auto sizeOf = [&story](int paragraph) {
        return story.GetGlyph(story.GetParagraph(paragraph)->GetStart()).GetAtts()->Get(GlyphIntSize);
    };
    // With true the neighbours take the sample's glyph attributes, hence the 18000 in paragraph 0;
    // with false they fall back to the root's defaults. They are dimmed either way, and the sample
    // itself gets the window's text colour.
    preview.SetGlyphAtts(glyphs, true);
    EXPECT_EQ(ColourOf(story, 1), text);
    EXPECT_EQ(ColourOf(story, 0), dimmed);
    EXPECT_EQ(ColourOf(story, 2), dimmed);
    EXPECT_EQ(sizeOf(0), 18000);
    preview.SetGlyphAtts(glyphs, false);   // the neighbours in the root's defaults
    EXPECT_EQ(sizeOf(1), 18000);
    EXPECT_EQ(sizeOf(0), t.root.GetStyleSheet().GetDefaultGlyphAtts()->Get(GlyphIntSize));
    EXPECT_EQ(ColourOf(story, 2), dimmed);
}

TEST(StoryPreviewPara, DrawsTheSampleFittedAndOnlyTheBackgroundWhenDisabled)
{
    TextRoot t;
    StoryPreviewPara preview;
    preview.resize(428, 38);
    preview.Attach(&t.root);
    preview.UpdatePreview();
    EXPECT_FALSE(AllOneColour(preview.GetBackBuffer()));
    // The sample's column is as wide as ten characters for every 35 pixels.
    const CLayRect box = preview.GetColumn()->GetFlowBox();
    const double em = t.root.GetStyleSheet().GetDefaultGlyphAtts()->Get(GlyphIntSize);
    // Twelve is SampleUnit(428), and a character counts as half an em wide. With an em of 12000
    // the column would be 10 * 12 * 6000 = 720000 units.
    EXPECT_DOUBLE_EQ(box.Width(), 10 * 12 * em / 2);
    // Every line of the sample fits the window.
    const CLinePart& last = preview.GetColumn()->Lines().back();
    EXPECT_GT(preview.GetColumn()->Lines().size(), 3u);
    EXPECT_LE(last.GetRect().right, box.right + 1);

    // Disabling is followed by a fresh UpdatePreview(), as the picture checked is the one in the
    // back buffer.
    preview.setEnabled(false);
    preview.UpdatePreview();
    EXPECT_TRUE(AllOneColour(preview.GetBackBuffer()));
}

// The darkest row of the picture's left-most column: where the baseline is drawn, when it is.
int DarkestRowAtLeft(const QImage& image)
{
    // 256 is above any grey, so the first row is taken as a start, and the strict comparison keeps
    // the uppermost of equally dark rows. An image without rows, or one whose left edge has no
    // grey below 128, gives -1.
    int row = -1;
    int darkest = 256;
    for (int y = 0; y < image.height(); ++y) {
        const int grey = qGray(image.pixel(0, y));
        if (grey < darkest) {
            darkest = grey;
            row = y;
        }
    }
    return darkest < 128 ? row : -1;
}

TEST(StoryPreviewChar, KeepsItsLineInTheRootSizedForTheWindowAndDrawsItOnItsBaseline)
{
    TextRoot t;
    CGlyphAttsFlat glyphs = t.root.GetStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    // The face, the black fill and the white window are fixed so that a grey below 128 can be
    // taken as ink.
    glyphs.Set(GlyphStringFace, QStringLiteral("DejaVu Sans"));
    glyphs.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(0, 0, 0)).get());
    {
        StoryPreviewChar preview;
        golden::Paint(preview);
        preview.resize(428, 38);   // 28500 text units high
        preview.Attach(&t.root);
        EXPECT_EQ(t.StoryCount(), 1);
        EXPECT_TRUE(preview.GetStory()->IsTemporary());

        // Nothing but the paragraph end: the window colour and no baseline.
        glyphs.Set(GlyphIntSize, 12000);
        preview.SetCharAtts(glyphs);
        EXPECT_TRUE(AllOneColour(preview.Render()));

        struct SizeCase {
            int size;
            int previewSize;
            int shown;
        };
        // Without a preview size the text keeps its own size between 6000 and the window's height,
        // 38 * 750 = 28500: 50000 is cut to 28500 and 3000 raised to 6000. A preview size other
        // than 0 replaces it, so 12000 and 72000 both show at 24000.
        const SizeCase kSizes[] = {
            {12000, 0, 12000}, {50000, 0, 28500}, {3000, 0, 6000}, {12000, 24000, 24000}, {72000, 24000, 24000},
        };
        for (const SizeCase& c : kSizes) {
            SCOPED_TRACE(testing::Message() << c.size << " " << c.previewSize);
            preview.SetPreviewSize(c.previewSize);
            glyphs.Set(GlyphIntSize, c.size);
            preview.SetCharAtts(glyphs);
            preview.SetSampleText(QStringLiteral("Sample"));
            EXPECT_EQ(preview.GetSampleSize(), c.shown);
            const CStory& story = *preview.GetStory();
            EXPECT_EQ(story.GetGlyph(0).GetAtts()->Get(GlyphIntSize), c.shown);
            EXPECT_EQ(story.GetGlyph(story.GetClientGlyphCount() - 1).GetAtts()->Get(GlyphIntSize), c.shown);
        }
        preview.SetPreviewSize(0);
        glyphs.Set(GlyphIntSize, 12000);
        preview.SetCharAtts(glyphs);
        preview.SetSampleText(QStringLiteral("Sample"));
        const QImage line = preview.Render();
        EXPECT_FALSE(AllOneColour(line));
        // The baseline reaches the window's edge, and the text stands on it: ink just above it, in the middle.
        const int baseline = DarkestRowAtLeft(line);
        // A missing baseline comes back as -1, and the row two above it is read next, so the test
        // has to stop here in that case.
        ASSERT_GT(baseline, 0);
        bool inkAbove = false;
        for (int x = 150; x < 280 && !inkAbove; ++x)
            inkAbove = qGray(line.pixel(x, baseline - 2)) < 128;
        EXPECT_TRUE(inkAbove);
        // A line wider than the window runs off both edges at screen scale, and fits inside it when fitted.
        preview.SetSampleText(QStringLiteral("A sample line far wider than the window it is shown in"));
        // Gives the first and last column with ink. The rows around the baseline are left out, as
        // that line reaches the window's edge whatever the text does. Without ink the result is
        // (width, -1).
        const auto inkSpan = [](const QImage& image) {
            const int skip = DarkestRowAtLeft(image);
            int left = image.width();
            int right = -1;
            for (int y = 0; y < image.height(); ++y) {
                if (skip >= 0 && std::abs(y - skip) <= 1)
                    continue;
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return std::make_pair(left, right);
        };
        const auto wide = inkSpan(preview.Render());
        EXPECT_LE(wide.first, 2);
        EXPECT_GE(wide.second, 425);
        preview.SetFitToWindow(true);
        const auto fitted = inkSpan(preview.Render());
        EXPECT_GT(fitted.first, 2);
        EXPECT_LT(fitted.second, 425);
        // Without ink the span would be (428, -1) and pass both checks above, so this one shows
        // that a line was drawn.
        EXPECT_LT(fitted.first, fitted.second);
    }
    EXPECT_EQ(t.StoryCount(), 0);
}

TEST(StoryPreviewButton, ShowsAListThumbnailAndDrawsItAgainOnlyAfterAChange)
{
    TextRoot t;
    StoryPreviewButton button;
    button.resize(80, 60);
    button.Build(&t.root);
    EXPECT_EQ(t.StoryCount(), 1);
    // Four glyphs to a paragraph, three paragraphs: a, b, the return as a line break, then a again
    // from the start of the text.
    button.SetSampleText(QStringLiteral("ab\r"), 4, 3);
    const CStory& story = *button.GetStory();
    // In the text expected below the literals are split after the line break code, because a
    // hexadecimal escape would take the following a as one more digit.
    EXPECT_EQ(story.GetParagraphCount(), 3);
    // Every paragraph restarts at the text's first character and wraps round to it; 13 is a line break.
    EXPECT_EQ(story.GetText(), QStringLiteral("ab\x0b" "a\nab\x0b" "a\nab\x0b" "a"));

    auto list = CParaAttsDelta::Make();
    list->Add(MakePtr<CListAtt>(int(ParaList::Number)).get(), 0);
    button.ApplyParaDeltaToAll(*list);
    // Draws the face and keeps it. The next call makes no new picture, so the count stays at 1
    // until a delta puts the face out of date; a change that failed to do so would leave the old
    // face showing.
    const QImage first = button.RenderFace();
    EXPECT_FALSE(AllOneColour(first));
    EXPECT_EQ(button.GetRenderCount(), 1);
    button.RenderFace();
    EXPECT_EQ(button.GetRenderCount(), 1);
    button.ApplyGlyphDeltaToAll(*Delta(GlyphIntSize, 14000));
    button.RenderFace();
    EXPECT_EQ(button.GetRenderCount(), 2);
}

namespace golden {

// Fixes the window and text colours at white and black, so that the pictures do not depend on the
// desktop's palette.
void Paint(QWidget& window)
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    window.setPalette(colours);
}

// Pictures of the two previews in DejaVu Sans (fonts-dejavu-core): a centred, indented sample paragraph
// between its dimmed neighbours; a sample line in a light grey that the window's white would hide, on a
// background set 64 levels darker than the text.
TEST(StoryPreviewGolden, TheParagraphAndCharacterPreviewsDrawAsBefore)
{
    TextRoot t;
    CGlyphAttsFlat glyphs = t.root.GetStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    // The stored pictures hold for this one face; another font gives other glyph shapes.
    glyphs.Set(GlyphStringFace, QStringLiteral("DejaVu Sans"));
    glyphs.Set(GlyphIntSize, 12000);

    StoryPreviewPara para;
    Paint(para);
    para.resize(428, 54);
    para.Attach(&t.root);
    CParaAttsFlat paras = t.root.GetStyleSheet().GetDefaultParaAtts()->GetFlat();
    paras.Set(ParaIntAlign, int(Align::Centre));
    paras.Set(ParaIntStartIndent, 36000);
    para.SetParaAtts(paras);
    para.SetGlyphAtts(glyphs, true);
    para.UpdatePreview();
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(para.GetBackBuffer()),
                        QStringLiteral("golden/controls/paragraph-preview.png"), 48);

    StoryPreviewChar character;
    Paint(character);
    character.resize(428, 38);
    glyphs.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(230, 230, 230)).get());
    character.SetCharAtts(glyphs);
    character.SetSampleText(QStringLiteral("DejaVu Sans"));
    // 230 - 64 = 166 in each channel, so the light text stands out from its background.
    EXPECT_EQ(character.GetBackground(), RGB(166, 166, 166));
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(character.Render()),
                        QStringLiteral("golden/controls/character-preview-light-text.png"), 48);
}

} // namespace golden

} // namespace

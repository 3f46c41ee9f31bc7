// Walks over text fills: what a changing walk reaches with and without the selection, the blend checks, and
// the baseline shift moved into relative offsets.
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "support/QtPrinters.h"
#include "text/StoryFactory.h"
#include "text/TextFillAtt.h"
#include "text/TextFillVisitors.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace text_fill_visitors_test {

using namespace Lettrix;
using TextSelection = Lettrix::CSelection;

const CTextFillAtt& fillAt(const CStory& story, int index)
{
    // The cast result is dereferenced without a check. That relies on the glyph holding a
    // CTextFillAtt, as it does for stories whose root uses CStoryFactory.
    return *dynamic_cast<const CTextFillAtt*>(story.GetGlyph(index).GetAtts()->Get(GlyphAttFill));
}

class TextFillVisitorsTest : public ::testing::Test {
protected:
    // Tests with case tables also call this by hand to start each case from an unchanged story.
    // Each call appends a new story to the same root, and m_story then refers to the newest one.
    void SetUp() override
    {
        m_story = MakePtr<CStory>(&m_root);
        // Indices: a0 b1 \n2 c3 d4, story end 5.
        m_story->SetText(QStringLiteral("ab\ncd"));
        m_root.Append(m_story);
    }
    // The shade of every client glyph's fill, as "0 0 0 0 0".
    QString shades() const
    {
        QStringList out;
        // Covers five glyphs, the paragraph mark at index 2 included, but not the story end at
        // index 5.
        for (int i = 0; i < m_story->GetClientGlyphCount(); ++i)
            out << QString::number(fillAt(*m_story, i).GetFill()->GetShade());
        return out.join(QLatin1Char(' '));
    }

    // The order of these members matters: the root takes the factory's address and the story takes
    // the root's, so each must be built after the one it depends on.
    CStoryFactory m_factory;
    CRoot m_root{&m_factory, CUnit(72000)};
    CPtr<CStory> m_story;
};

TEST_F(TextFillVisitorsTest, ShadingReachesTheSelectionOrTheWholeText)
{
    struct Case {
        const char* name;
        int anchor, caret;
        bool selectionOnly;
        const char* shades;
        int typingShade;   // -1: the typing attributes are not changed
    };
    // Fills start at shade 0, and an adjustment of 50 gives 50. Ranges 0 to 2 and 1 to 2 both end
    // before the mark, yet only the first shades it, because it covers the paragraph from its
    // start.
    const Case cases[] = {
        {"caret inside a paragraph: typing attributes only", 1, 1, true, "0 0 0 0 0", 50},
        {"caret at a paragraph's mark: the mark too", 2, 2, true, "0 0 50 0 0", 50},
        {"caret at the story's end: typing attributes only", 5, 5, true, "0 0 0 0 0", 50},
        {"a paragraph from its start takes its mark", 0, 2, true, "50 50 50 0 0", 50},
        {"a selection inside a paragraph", 1, 2, true, "0 50 0 0 0", 50},
        {"the whole text", 1, 1, false, "50 50 50 50 50", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto sel = MakePtr<TextSelection>(m_story.get());
        sel->SetRange(m_story->gpos(c.anchor), m_story->gpos(c.caret));
        CTextFillEditVisitor shade([](CTextFillAtt& fill) { fill.AdjustShade(50); });
        // With the last argument false, the selection does not limit the walk: the caret at 1 in
        // the last case still leaves all five glyphs shaded.
        ApplyTextFillVisitor(*m_story, sel.get(), shade, c.selectionOnly);
        EXPECT_EQ(shades(), QString::fromLatin1(c.shades));
        const auto* typing = dynamic_cast<const CTextFillAtt*>(sel->GetGlyphAtts()->Get(GlyphAttFill));
        ASSERT_TRUE(typing);
        if (c.typingShade >= 0) {
            EXPECT_EQ(typing->GetFill()->GetShade(), c.typingShade);
        }
    }
}

TEST_F(TextFillVisitorsTest, OneVisitPerRunOfOneSet)
{
    int visits = 0;
    CTextFillEditVisitor count([&visits](CTextFillAtt& fill) {
        ++visits;
        fill.SetAlpha(128);
    });
    // No selection is passed, which is allowed here because the walk covers the whole story.
    ApplyTextFillVisitor(*m_story, nullptr, count, false);
    // One set over each paragraph's stretch; the story end is not text.
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(fillAt(*m_story, 4).GetFill()->GetAlpha(), 128);
    // Both glyphs got the same change in separate visits and still end up with the same set
    // object, since equal sets are shared. The pointers would differ if each visit kept a private
    // copy.
    EXPECT_EQ(m_story->GetGlyph(0).GetAtts(), m_story->GetGlyph(4).GetAtts());
}

TEST_F(TextFillVisitorsTest, BlendChecks)
{
    struct Case {
        int first, second;
        bool needsBackground, hasBlendMode;
    };
    // The two checks are independent. Mode 16 needs a background but does not count as a blend
    // mode, modes 3 and 5 are the reverse, and 0 is neither. The values sit in either place, so
    // both paragraphs must be searched.
    const Case cases[] = {{0, 0, false, false}, {0, 16, true, false}, {3, 0, false, true}, {16, 5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.second);
        SetUp();
        // Glyph 0 is in the first paragraph and glyph 3 in the second. The end index is exclusive,
        // so each delta touches one glyph.
        for (const auto& [index, mode] : {std::pair{0, c.first}, std::pair{3, c.second}}) {
            OrvexGDI::CFillSolid fill(RGB(1, 2, 3), QString());
            fill.SetBlendMode(mode);
            m_story->ApplyGlyphDelta(index, index + 1, *CTextFillAtt::MakeFillDelta(GlyphAttFill, fill));
        }
        EXPECT_EQ(TextNeedsBlendBackground(*m_story), c.needsBackground);
        EXPECT_EQ(TextHasBlendMode(*m_story), c.hasBlendMode);
    }
}

TEST_F(TextFillVisitorsTest, AdvancesBecomeRelativeOffsetsExceptAtSizeZero)
{
    // a: shifted 3000 at 12 pt; b: shifted at size 0; c: not shifted.
    m_story->ApplyGlyphDelta(0, 1, *Delta(GlyphIntBaselineShift, 3000));
    m_story->ApplyGlyphDelta(1, 2, *Delta(GlyphIntBaselineShift, 3000));
    // An offset already present on b shows below whether the conversion leaves that glyph wholly
    // alone.
    m_story->ApplyGlyphDelta(1, 2, *Delta(GlyphFloatOffsetY, 0.5));
    // A set without a size (as a set built from stored differences can be) reads size 0.
    CGlyphAttsFlat sizeless = m_story->GetGlyph(1).GetAtts()->GetFlat();
    CAttValues noSize;
    noSize.ints[GlyphIntSize] = 0;
    sizeless.Merge(noSize);
    ASSERT_EQ(sizeless.Get(GlyphIntSize), 0);
    // The changed flat values have to become a shared set before a glyph can hold them.
    m_story->SetGlyphAtts(1, CGlyphAtts::GetShared(sizeless));
    ConvertAdvances(*m_story);
    const CGlyphAtts& a = *m_story->GetGlyph(0).GetAtts();
    EXPECT_EQ(a.Get(GlyphIntBaselineShift), 0);
    // Size is counted in thousandths of a point, so 12 pt is 12000 and the offset is 3000 / 12000
    // = 0.25. The shift is cleared to 0 above, or the glyph would be moved twice.
    EXPECT_DOUBLE_EQ(a.Get(GlyphFloatOffsetY), 3000.0 / 12000.0);
    const CGlyphAtts& b = *m_story->GetGlyph(1).GetAtts();
    // A relative offset would need a division by size 0, so both the shift and the earlier offset
    // of 0.5 remain.
    EXPECT_EQ(b.Get(GlyphIntBaselineShift), 3000);
    EXPECT_DOUBLE_EQ(b.Get(GlyphFloatOffsetY), 0.5);
    EXPECT_EQ(m_story->GetGlyph(3).GetAtts()->Get(GlyphFloatOffsetY), 0.0);
}

} // namespace text_fill_visitors_test

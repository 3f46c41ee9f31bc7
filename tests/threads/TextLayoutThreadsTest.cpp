// A render thread composes and draws a text frame while the interface thread edits its story, both under the
// story root's lock, as views do. Also run under ThreadSanitizer (scripts/test-tsan).
#include "fonts/PrivateFontConfig.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "text/TextRunRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Lettrix;

class TextLayoutThreadsTest : public PrivateFontsTest {};

TEST_F(TextLayoutThreadsTest, RenderThreadDrawsAFrameWhileTheStoryIsEdited)
{
    CFactory factory;
    CRoot root(&factory, CUnit(72000));
    auto story = MakePtr<CStory>(&root);
    root.Append(story.get());
    auto layout = MakePtr<CLayout>();
    auto column = MakePtr<CColumn>();
    column->SetFlowBox({0, 0, 150000, 400000});
    layout->ClientAppend(column);
    {
        // The lock lives only in this block. If it were held any longer, the render thread could
        // not draw its first frame.
        StoryRootLock lock(root);
        story->SetText(QStringLiteral("Text that a render thread draws while it changes.\nA second paragraph."));
        // The range goes one past the client glyphs, the same end position that the last line must
        // reach in the check at the bottom.
        story->ApplyGlyphDelta(0, story->GetClientGlyphCount() + 1, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
        story->Append(layout.get());
    }
    std::atomic<bool> editing {true};
    std::atomic<int> frames {0};
    std::thread renderer([&] {
        OrvexGDI::CBitmapRC rc;
        // A failed ASSERT here leaves only the lambda. The frame count then stays at zero and the
        // check after the join fails.
        ASSERT_TRUE(rc.Create(CSize(150, 100), 32, CRect(0, 0, 150000, 100000)));
        // Drawing goes on for as long as the edits do and then until three frames are done, so a
        // late start still gives the count expected below.
        while (editing.load() || frames.load() < 3) {
            StoryRootLock lock(root);
            CPlainTextRenderer draw(rc);
            draw.VisitColumn(*column);
            ++frames;
        }
    });
    for (int i = 0; i < 60; ++i) {
        StoryRootLock lock(root);
        const CGlyph& first = story->GetGlyph(0);
        CGlyph glyph = CGlyph::FromChar(i % 2 ? U' ' : U'x');
        // The new glyph takes the attributes of the first one, read before Insert changes the
        // story that the reference points into.
        glyph.SetAtts(first.GetAtts());
        story->Insert(i % 7, {glyph});
        // Bold goes on at i = 9, 29 and 49 and off at 19, 39 and 59.
        if (i % 10 == 9)
            story->ApplyGlyphDelta(0, 5, *Delta(GlyphBoolBold, i % 20 == 9));
    }
    editing = false;
    renderer.join();
    EXPECT_GE(frames.load(), 3);
    StoryRootLock lock(root);
    EXPECT_FALSE(column->Lines().empty());
    // The layout must reach the end of the story, with all 60 inserted glyphs counted.
    EXPECT_EQ(column->Lines().back().GetEnd(), story->GetClientGlyphCount() + 1);
}

} // namespace

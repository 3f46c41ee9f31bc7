// A frame's script as named blocks: written and read back the same, text ahead of the first block kept, and
// the step that sets a frame's script undone to the old text.
#include "AnimationTestSupport.h"

#include "animation/FrameScriptBlocks.h"
#include "commands/CmdFrameActions.h"

using namespace AnimationTest;
using FrameScriptBlocks::Block;

TEST(FrameScriptBlocks, WrittenBlocksReadBackTheSameAndLeadingTextIsKept)
{
    const std::vector<Block> blocks{{QStringLiteral("Stop"), QStringLiteral("stop();")},
                                    {QString(), QStringLiteral("var a = 1;\r\nplay();")}};
    const QString text = FrameScriptBlocks::Write(QStringLiteral("gotoAndPlay(2);"), blocks);
    EXPECT_EQ(text, QStringLiteral("gotoAndPlay(2);\r\n\r\n// VN_NAMED_BLOCK: Stop\r\nstop();\r\n\r\n"
                                   "// VN_NAMED_BLOCK: \r\nvar a = 1;\r\nplay();\r\n\r\n"));
    QString preamble;
    std::vector<Block> read;
    FrameScriptBlocks::Parse(text, preamble, read);
    EXPECT_EQ(preamble, QStringLiteral("gotoAndPlay(2);")) << "text ahead of the first block is not dropped";
    EXPECT_EQ(read, blocks);

    // Typed text without a marker stays as it is.
    FrameScriptBlocks::Parse(QStringLiteral("  stop();\n"), preamble, read);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(FrameScriptBlocks::Write(preamble, read), QStringLiteral("stop();\r\n\r\n"));
}

class FrameActionsStep : public Movie {};

TEST_F(FrameActionsStep, SettingAFramesScriptIsOneStepThatUndoes)
{
    Make(2);
    const CPtr<CSpread> frame = doc.GetSpread(1);
    frame->SetFrameActions(QStringLiteral("play();"));
    ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdFrameActions>(frame, QStringLiteral("stop();")))));
    EXPECT_EQ(frame->GetFrameActions(), QStringLiteral("stop();"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(frame->GetFrameActions(), QStringLiteral("play();"));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(frame->GetFrameActions(), QStringLiteral("stop();"));
}

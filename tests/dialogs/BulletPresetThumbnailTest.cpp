// Preset thumbnails shrink a list's indents by the kind's factor, leaving levels without a list type and the
// preset itself alone.
#include "dialogs/BulletPresetThumbnail.h"

#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"

#include <gtest/gtest.h>

using namespace Lettrix;

namespace {

CPtr<CListAtt> Level(int type, int start, int first, int tab, int gap)
{
    auto att = MakePtr<CListAtt>();
    att->SetType(type);
    att->SetStartIndent(start);
    att->SetFirstIndent(first);
    att->SetTabStopPosition(tab);
    att->SetNumberGap(gap);
    return att;
}

const CListAtts* ListOf(const CParaAttsDelta& delta)
{
    return dynamic_cast<const CListAtts*>(delta.Get(ParaAttList, nullptr));
}

} // namespace

TEST(BulletPresetThumbnail, ScalesListedLevelsAndTheParagraphIndentsByTheKindsFactor)
{
    auto preset = CParaAttsDelta::Make();
    preset->Add(Level(1, 36000, -18001, 10001, 5000).get(), 0);
    preset->Add(Level(0, 72000, -9000, 3000, 2000).get(), 1);
    preset->Add(ParaIntStartIndent, 36000);

    struct Case {
        int kind;
        int start, first, tab, gap, paraStart, paraFirst;
    };
    // Rounded to the nearest unit: 0.8 x -18001 = -14400.8, 0.4 x 10001 = 4000.4.
    const Case cases[] = {
        {0, 28800, -14401, 8001, 4000, 28800, -8000},
        {1, 14400, -7200, 4000, 2000, 14400, -4000},
        {2, 14400, -7200, 4000, 2000, 14400, -4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // No first-line offset in the preset: the remembered one (-10000) is scaled.
        const CPtr<CParaAttsDelta> thumb = BulletPresetThumbnail(*preset, c.kind, 99999, -10000);
        const CListAtts* list = ListOf(*thumb);
        ASSERT_NE(list, nullptr);
        const CListAtt* level = list->GetExplicitAt(0);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetStartIndent(), c.start);
        EXPECT_EQ(level->GetFirstIndent(), c.first);
        EXPECT_EQ(level->GetTabStopPosition(), c.tab);
        EXPECT_EQ(level->GetNumberGap(), c.gap);
        // A level with no list type keeps its lengths.
        ASSERT_NE(list->GetExplicitAt(1), nullptr);
        EXPECT_EQ(list->GetExplicitAt(1)->GetStartIndent(), 72000);
        EXPECT_EQ(thumb->Get(ParaIntStartIndent, 0), c.paraStart);
        EXPECT_EQ(thumb->Get(ParaIntFirstIndent, 0), c.paraFirst);
    }
    // The preset is untouched.
    EXPECT_EQ(ListOf(*preset)->GetExplicitAt(0)->GetStartIndent(), 36000);
    EXPECT_FALSE(preset->Contains(ParaIntFirstIndent));
}

TEST(BulletPresetThumbnail, TheNonePresetShowsTheRememberedParagraphIndentsScaled)
{
    const CPtr<CParaAttsDelta> none = CParaAttsDelta::Make();
    const CPtr<CParaAttsDelta> thumb = BulletPresetThumbnail(*none, 0, 20000, -5000);
    EXPECT_EQ(ListOf(*thumb), nullptr);
    EXPECT_EQ(thumb->Get(ParaIntStartIndent, 0), 16000);
    EXPECT_EQ(thumb->Get(ParaIntFirstIndent, 0), -4000);
}

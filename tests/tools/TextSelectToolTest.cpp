// The select tool for texts: selecting a text with the select tool hands over to it; its context bar holds the
// text controls (the path presets for one artistic text or text on a path, the select tool's bar after them for
// several objects) and its buttons beside the selection are its own three.
#include "SelectToolFixture.h"

#include "document/Selection.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "tools/TextSelectMt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace textselect_test {

namespace {

constexpr int kInch = 72000;

struct TextSelectView : selecttool_test::ToolView {
    CPtr<CBaseDo> AddText(CPtr<CBaseDo> object, const CPoint& at)
    {
        object->RemapResources(doc.GetTextRoot());
        if (auto* art = dynamic_cast<CArtTextDo*>(object.get())) {
            art->SetText(QStringLiteral("Words"));
            art->MoveArtisticOriginTo(at);
        }
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        return object;
    }
    void SelectOnly(const std::vector<CPtr<CBaseDo>>& objects)
    {
        Selection().RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            Selection().AddObjectOnSpread(object, 0);
    }
};

bool TextSelectHas(const std::vector<int>& bar, int command)
{
    return std::find(bar.begin(), bar.end(), command) != bar.end();
}

} // namespace

TEST(TextSelectTool, TheSelectToolHandsOverForATextAndItsBarFollowsTheSelection)
{
    TextSelectView t;
    const CPtr<CBaseDo> art = t.AddText(MakePtr<CArtTextDo>(), CPoint(kInch, kInch));
    const CPtr<CBaseDo> second = t.AddText(MakePtr<CArtTextDo>(), CPoint(kInch, 3 * kInch));
    const CPtr<CBaseDo> box = t.AddBox(CRect(4 * kInch, kInch, 5 * kInch, 2 * kInch), false);
    t.SelectOnly({art});
    t.Use("CSelectMt");
    t.Tool()->AdaptToSelection();
    auto* tool = dynamic_cast<CTextSelectMt*>(t.Tool());
    ASSERT_NE(tool, nullptr);

    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selected;
        bool presets;
        int help;
    };
    const Case cases[] = {
        {"one artistic text", {art}, true, 1},
        {"two texts", {art, second}, false, 47},
        {"a text and a box", {art, box}, false, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SelectOnly(c.selected);
        int help = 0;
        const std::vector<int> bar = tool->BuildContextBarCommands(&help);
        EXPECT_EQ(bar.front(), 1576);
        EXPECT_EQ(TextSelectHas(bar, 2793), c.presets);
        EXPECT_EQ(help, c.help);
    }

    // Its own buttons, and only in the second call.
    std::vector<int> captions;
    std::vector<int> icons;
    tool->AddCanvasButtons(captions, icons, false);
    EXPECT_TRUE(captions.empty());
    tool->AddCanvasButtons(captions, icons, true);
    EXPECT_EQ(captions, (std::vector<int> {2802, 32803, 2202}));
    EXPECT_TRUE(icons.empty());
}

} // namespace textselect_test

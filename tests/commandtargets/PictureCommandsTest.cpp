// "Colour Using HSL" through a view's routing: what it writes to the selected pictures, its one undo step, and
// what its button shows.
#include "commandtargets/BitmapCt.h"
#include "commandtargets/TargetTestSupport.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/gdi/FillSolid.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TargetTest;

namespace {

std::vector<CPtr<CNewBitmapDo>> AddHslPictures(TargetView& t, const std::vector<bool>& flags)
{
    std::vector<CPtr<CNewBitmapDo>> pictures;
    std::vector<CPtr<CBaseDo>> selected;
    for (const bool on : flags) {
        CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(6, 4, RGB(30, 60, 90));
        picture->SetHSLFill(on);
        t.Add(CPtr<CBaseDo>(picture.get()));
        pictures.push_back(picture);
        selected.push_back(CPtr<CBaseDo>(picture.get()));
    }
    selected.push_back(t.Add(Square(5000)));   // other objects are left alone
    t.Select(selected);
    return pictures;
}

std::vector<bool> HslFlagsOf(const std::vector<CPtr<CNewBitmapDo>>& pictures)
{
    std::vector<bool> flags;
    for (const CPtr<CNewBitmapDo>& picture : pictures)
        flags.push_back(picture->GetHSLFill());
    return flags;
}

} // namespace

TEST(PictureCommands, ColourUsingHslSwitchesEveryPictureTogetherInOneStep)
{
    struct Case {
        std::vector<bool> before;
        std::vector<bool> after;
        std::vector<bool> afterUndo;   // undo writes the opposite of what was written, to every picture
    };
    const Case cases[] = {
        {{true, true}, {false, false}, {true, true}},
        {{true, false}, {true, true}, {false, false}},
        {{false, false}, {true, true}, {false, false}},
    };
    for (const Case& c : cases) {
        TargetView t;
        const std::vector<CPtr<CNewBitmapDo>> pictures = AddHslPictures(t, c.before);
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(CBitmapCt::kColourUsingHsl));
        EXPECT_EQ(HslFlagsOf(pictures), c.after);
        ASSERT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Picture recolour"));
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(HslFlagsOf(pictures), c.afterUndo);
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(HslFlagsOf(pictures), c.after);
    }
}

TEST(PictureCommands, ColourUsingHslWithoutPicturesKeepsNoStep)
{
    TargetView t;
    t.Select({t.Add(Square(0))});
    const int steps = t.UndoSize();
    t.Run(CBitmapCt::kColourUsingHsl);
    EXPECT_EQ(t.UndoSize(), steps) << t.UndoTitle().toStdString();
}

TEST(PictureCommands, ColourUsingHslIsCheckedWhenEveryPictureUsesItAndShownForARecolourFill)
{
    TargetView t;
    const std::vector<CPtr<CNewBitmapDo>> pictures = AddHslPictures(t, {true, false});
    TargetTest::UpdateState state = t.Update(CBitmapCt::kColourUsingHsl);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.check, 0);
    EXPECT_EQ(state.visible, false);   // no picture has a fill to recolour with

    pictures[1]->SetHSLFill(true);
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), {});
    pictures[0]->SetBrushFill(&red, false, false);
    state = t.Update(CBitmapCt::kColourUsingHsl);
    EXPECT_EQ(state.check, 1);
    EXPECT_EQ(state.visible, true);
}

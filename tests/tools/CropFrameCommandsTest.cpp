// The select tool's commands between a picture frame and what it crops, and the picture-frame select tool.
#include "CropToolFixture.h"

#include "objects/ClipFrameDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/CropMt.h"
#include "tools/PortholeSelectMt.h"

#include <gtest/gtest.h>

#include <algorithm>

using croptool_test::CropView;

namespace {

// The last test in this file spells some of these ids out as plain numbers (33474, 33502, 3032),
// so a renumbered command has to be changed there as well.
constexpr UINT kFrameCrop = 33502;
constexpr UINT kFrameSelectCropped = 33474;
constexpr UINT kFrameSelectFrame = 3032;
constexpr UINT kFrameRemoveCrop = 33491;

// Builds a fresh curve object on each call, so the two shapes of a crop frame are separate
// objects.
CPtr<CBaseDo> FrameRectObject(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// A crop frame (holes and artwork) holding the given number of photos, on the page.
struct ClipFrameView : CropView {
    // The holes and the artwork count as children of the frame, so its GetCount() is the number of
    // photos plus two: 5 for three photos, 2 for none.
    explicit ClipFrameView(int photos)
    {
        frame = MakePtr<CClipFrameDo>(FrameRectObject(CRect(72000, 72000, 360000, 300000)),
                                      FrameRectObject(CRect(90000, 90000, 340000, 280000)));
        // A photo of 40 by 30 pixels at 750 units a pixel covers 30000 by 22500 units. Photo 2
        // runs from 120000 to 150000 across, so the photos overlap one another but stay inside the
        // inner rectangle.
        for (int i = 0; i < photos; ++i) {
            CPtr<CNewBitmapDo> photo = MakePtr<CNewBitmapDo>(croptool_test::CropSolidResource(40, 30, RGB(9, 9, 9)));
            photo->Transform(O2DLtGeneral(O2DLtTranslate(100000 + 10000 * i, 100000)));
            frame->AddChild(CPtr<CBaseDo>(photo));
            photosIn.push_back(CPtr<CBaseDo>(photo));
        }
        // Only the frame goes on the layer; the photos are reached through it as their parent.
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame));
        SelectOnly(CPtr<CBaseDo>(frame));
        Use("CSelectMt");
    }
    // Returns a copy in selection order, which a test can sort or keep without touching the
    // document's selection.
    std::vector<CPtr<CBaseDo>> Selected() const
    {
        std::vector<CPtr<CBaseDo>> out(doc.GetSelection()->GetObjects().begin(), doc.GetSelection()->GetObjects().end());
        return out;
    }

    CPtr<CClipFrameDo> frame;
    std::vector<CPtr<CBaseDo>> photosIn;
};

// A picture cropped by a rectangle the crop tool made.
struct CroppedPictureView : CropView {
    CroppedPictureView()
    {
        picture = AddPicture();
        SelectOnly(CPtr<CBaseDo>(picture));
        Command(33464);
        Command(33475);   // zoom in: crops the pending picture
        // The group is whatever parent the crop gave the picture, and stays null if it gave none.
        group = picture->GetParent() ? picture->GetParent().Cast<CPortholeDo>() : CPtr<CPortholeDo>();
        Use("CSelectMt");
        SelectOnly(CPtr<CBaseDo>(group));
        // The tool is set again once the group is selected. Asking for CSelectMt with a frame
        // selected ends in CPortholeSelectMt, as the first test checks.
        Use("CSelectMt");
    }
    CPtr<CNewBitmapDo> picture;
    CPtr<CPortholeDo> group;
};

} // namespace

TEST(CropFrameCommands, CropOnOnePictureFrameHandsTheContentToTheCropToolInItsShapeMode)
{
    CroppedPictureView t;
    ASSERT_TRUE(t.group);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CPortholeSelectMt"));
    t.Command(kFrameCrop);
    auto* crop = dynamic_cast<CCropMt*>(t.Tool());
    ASSERT_TRUE(crop);
    EXPECT_TRUE(crop->IsInCropShapeMode());
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_EQ(t.Selection().GetObjects().front(), t.group->GetContent());

    // With two objects selected nothing happens.
    CroppedPictureView u;
    CPtr<CNewBitmapDo> other = u.AddPicture(400000, 300000);
    u.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(other), 0);
    u.Use("CSelectMt");
    // Building the view may already have recorded steps, so the count is compared with this one
    // and not with zero.
    const int steps = u.Steps();
    u.Command(kFrameCrop);
    EXPECT_FALSE(dynamic_cast<CCropMt*>(u.Tool()));
    EXPECT_EQ(u.Selection().GetCount(), 2);
    EXPECT_EQ(u.Steps(), steps);
}

TEST(CropFrameCommands, SelectingTheCroppedObjectsOrTheArtworkRecordsNoStep)
{
    ClipFrameView t(3);
    ASSERT_EQ(t.frame->GetCount(), 5);
    t.Command(kFrameSelectCropped);
    // The comparison is ordered: the photos must be selected in the order they were added to the
    // frame.
    EXPECT_EQ(t.Selected(), t.photosIn);
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CBitmapSelectMt"));

    // The command before left the photos selected, so the frame has to be selected again for the
    // next one.
    t.SelectOnly(CPtr<CBaseDo>(t.frame));
    t.Use("CSelectMt");
    t.Command(kFrameSelectFrame);
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_EQ(t.Selection().GetObjects().front(), t.frame->GetSecondObject());
    EXPECT_EQ(t.Steps(), 0);
}

TEST(CropFrameCommands, UncropOnACropFrameMovesThePhotosOutAsOneStep)
{
    ClipFrameView t(2);
    t.Command(kFrameRemoveCrop);
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Uncrop Frame"));
    EXPECT_EQ(t.frame->GetCount(), 2) << "the frame keeps its holes and artwork";
    for (const CPtr<CBaseDo>& photo : t.photosIn) {
        EXPECT_FALSE(photo->GetParent());
        EXPECT_TRUE(photo->GetLayer());
    }
    std::vector<CPtr<CBaseDo>> expected = t.photosIn;
    expected.push_back(CPtr<CBaseDo>(t.frame));
    std::vector<CPtr<CBaseDo>> selected = t.Selected();
    // Both lists are sorted the same way, so only which objects are selected matters, not their
    // order.
    std::sort(expected.begin(), expected.end());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CSelectMt"));
    t.Undo();
    // One undo brings both photos back: two shapes and two photos make 4.
    EXPECT_EQ(t.frame->GetCount(), 4);
}

TEST(CropFrameCommands, UncropOnAShapeTheCropToolMadeDeletesItInOneStep)
{
    CroppedPictureView t;
    const int steps = t.Steps();
    t.Command(kFrameRemoveCrop);
    EXPECT_EQ(t.Steps(), steps + 1);
    EXPECT_FALSE(t.picture->GetParent());
    // OnlyObject() is null unless the layer holds exactly one object, so this shows both that the
    // picture is back on the layer and that the group has left it.
    EXPECT_EQ(t.OnlyObject(), CPtr<CBaseDo>(t.picture));
    t.Undo();
    EXPECT_TRUE(t.picture->GetParent());
}

TEST(CropFrameCommands, UncropIsEnabledOnlyForAFrameOrWhatLiesDirectlyInOne)
{
    CroppedPictureView t;
    const CPtr<CBaseDo> plain = t.AddPicture(400000, 300000);
    struct Case {
        const char* name;
        CPtr<CBaseDo> object;
        bool enabled;
    };
    const Case cases[] = {
        {"frame", CPtr<CBaseDo>(t.group), true},
        {"cropped picture", CPtr<CBaseDo>(t.picture), true},
        {"plain picture", plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SelectOnly(c.object);
        t.Use("CSelectMt");
        // The recorded state starts out disabled, so a command that no handler enables reads as
        // false.
        EXPECT_EQ(t.Update(kFrameRemoveCrop).enabled, c.enabled);
    }
}

TEST(PortholeSelectTool, PhotoButtonsForAFrameWithOnePictureAndNoneForAnEmptyCropFrame)
{
    CroppedPictureView t;
    auto* tool = dynamic_cast<CPortholeSelectMt*>(t.Tool());
    ASSERT_TRUE(tool);
    const std::vector<int> bar = tool->BuildContextBarCommands(nullptr);
    EXPECT_NE(std::find(bar.begin(), bar.end(), 8025), bar.end()) << "Remove Red Eye";
    EXPECT_NE(std::find(bar.begin(), bar.end(), 33474), bar.end()) << "Select Cropped";
    std::vector<int> captions, icons;
    tool->AddCanvasButtons(captions, icons, true);
    // The canvas buttons are compared as a whole list, order included, whereas the bar is only
    // searched for single entries.
    EXPECT_EQ(captions, (std::vector<int>{33474, 33502}));

    ClipFrameView empty(0);
    auto* frameTool = dynamic_cast<CPortholeSelectMt*>(empty.Tool());
    ASSERT_TRUE(frameTool);
    const std::vector<int> emptyBar = frameTool->BuildContextBarCommands(nullptr);
    // With no photos in the frame, the two commands found in the bar above must be missing, along
    // with two more.
    for (const int absent : {8025, 33474, 2226, 2233})
        EXPECT_EQ(std::find(emptyBar.begin(), emptyBar.end(), absent), emptyBar.end()) << absent;
    EXPECT_NE(std::find(emptyBar.begin(), emptyBar.end(), 3032), emptyBar.end()) << "Select Frame";
}

// The photo editor and the background cutter through a view's routing: which photos the editor is given, the
// crop of a framed photo, the undo steps their answers become, the shortcut context while they are open, and
// Replace Picture.
#include "commandtargets/BitmapCt.h"
#include "commandtargets/PictureEditorRoads.h"
#include "commandtargets/TargetTestSupport.h"
#include "exchange/FilterManager.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/raster/CutoutMask.h"
#include "platform/raster/FilterParams.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/BackgroundCutter.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/ZazodUvu.h"
#include "support/SyntheticPhoto.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace TargetTest;

namespace {

// A 24-bit photo of w x h pixels at dpi.
CPtr<CNewBitmapDo> RoadsPhoto(int w, int h, int dpi = 96)
{
    // The disc sits in the middle with a quarter of the shorter side as its radius: for 40 x 30
    // pixels that is centre (20, 15) and radius 7.5.
    SyntheticPhoto::Disc disc;
    disc.width = w;
    disc.height = h;
    disc.cx = w / 2.0;
    disc.cy = h / 2.0;
    disc.radius = std::min(w, h) / 4.0;
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(SyntheticPhoto::RedDiscOnNoisyBlue(disc, dpi).get());
    resource->SetEmbedding(true);
    return MakePtr<CNewBitmapDo>(resource);
}

// The synthetic photo of the cutter's goldens (a red disc on noisy blue), at dpi.
CPtr<CNewBitmapDo> RoadsDiscPhoto(int dpi = 96)
{
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    // The disc keeps its default values. The cutter tests count on them: the disc covers pixels
    // 30..90 by 20..80 of 120 x 100, so its centre is at (60, 50).
    resource->Attach(SyntheticPhoto::RedDiscOnNoisyBlue(SyntheticPhoto::Disc(), dpi).get());
    resource->SetEmbedding(true);
    return MakePtr<CNewBitmapDo>(resource);
}

// A picture frame showing the picture through a rectangle (turned by hundredths of a degree about its centre).
CPtr<CPortholeDo> RoadsFramed(const CPtr<CNewBitmapDo>& picture, const CRect& rect, int turn = 0)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    // The rectangle becomes a curve object first, so that it can be turned without turning the
    // picture it will show.
    const CPtr<CBaseDo> shape(MakePtr<CPolyCurveDo>(curves));
    if (turn != 0)
        shape->Transform(O2DLtGeneral(rect.CenterPoint(), O2DLtRotate(turn)));
    auto frame = MakePtr<CPortholeDo>();
    // The picture goes in first and the clipping shape second.
    frame->Add(CPtr<CBaseDo>(picture));
    frame->Add(shape);
    frame->SetOrder(0);
    frame->SetStyle(CPortholeDo::Cropped);
    return frame;
}

// Answers the editors' windows by running script on the editor that is open, then giving answer; other questions
// get answer alone. Records the shortcut context each editor found.
class RoadsResponder : public OCMessageResponder {
public:
    RoadsResponder(std::function<void()> script, int answer) : m_script(std::move(script)), m_answer(answer) {}
    // The id and the context are noted before the script runs, so they show the state in which the
    // window was opened, whatever the script does afterwards. Without a script only the answer is
    // given.
    int Respond(const OCModalRequest& request) override
    {
        asked.push_back(request.id);
        contexts.push_back(OrvexACC::GetCurrentContext());
        if (m_script)
            m_script();
        return m_answer;
    }
    // Both lists grow by one entry for each request, so equal positions belong to the same window.
    std::vector<int> asked;
    std::vector<int> contexts;

private:
    std::function<void()> m_script;
    int m_answer;
};

// Installs a responder and returns a reference for reading its records later. The reference is
// taken before ownership moves to OCSetResponder, and it is good only as long as that responder
// exists.
RoadsResponder& RoadsAnswer(std::function<void()> script, int answer = IDOK)
{
    auto responder = std::make_unique<RoadsResponder>(std::move(script), answer);
    RoadsResponder& kept = *responder;
    OCSetResponder(std::move(responder));
    return kept;
}

// For use inside a responder's script, while the editor's window is open; outside it there is no
// running editor to return.
OrvexZazodUvu::ZazodUvu& RunningEditor()
{
    OrvexZazodUvu::ZazodUvu* editor = OrvexZazodUvu::ZazodUvu::Running();
    EXPECT_NE(editor, nullptr);
    return *editor;
}

// The cutter's counterpart, with the same condition: call it only from a script that runs while
// the cutter is open.
OrvexCrop::CBackgroundCutter& RunningCutter()
{
    OrvexCrop::CBackgroundCutter* cutter = OrvexCrop::CBackgroundCutter::Running();
    EXPECT_NE(cutter, nullptr);
    return *cutter;
}

// The picture reports brightness and contrast together; this hands on the first of the two.
int RoadsBrightnessOf(const CNewBitmapDo& picture)
{
    int brightness = 0, contrast = 0;
    picture.GetBrightnessContrast(brightness, contrast);
    return brightness;
}

} // namespace

// The rest of the document is walked from the top of the layer down: a file placed twice is offered with its
// upper picture.
TEST(PictureEditorRoads, TheSelectedPhotoComesFirstThenTheDocumentsOthersOncePerFile)
{
    TargetView t;
    const CPtr<CNewBitmapDo> photo = RoadsPhoto(40, 30);
    const CPtr<CNewBitmapDo> second = RoadsPhoto(50, 30);
    const CPtr<CNewBitmapDo> embellishment = PictureTest::SolidPicture(40, 30, RGB(10, 200, 10));   // 32 bits
    // Neither the square photo nor the 32-bit picture is offered along with another selection.
    // They appear in the expected lists only where they are selected themselves.
    const CPtr<CNewBitmapDo> square = RoadsPhoto(40, 40);
    // The clone shares its resource with the second photo, which makes the two one file to the
    // collector.
    const CPtr<CNewBitmapDo> twin = second->CloneWithResourceOf(*second);   // the same file placed again
    // Added from the bottom up, so twin is the topmost picture and photo the lowest.
    for (const CPtr<CNewBitmapDo>& picture : {photo, second, embellishment, square, twin})
        t.Add(CPtr<CBaseDo>(picture));

    struct Case {
        const char* name;
        CPtr<CNewBitmapDo> selected;
        std::vector<CPtr<CNewBitmapDo>> offered;
    };
    // With photo selected, the walk from the top meets twin first and then passes over second as
    // the same file, giving {photo, twin}. With second selected its file is already taken, so twin
    // drops out and photo follows.
    const Case cases[] = {
        {"a photo", photo, {photo, twin}},
        {"the second", second, {second, photo}},
        {"the embellishment", embellishment, {embellishment, twin, photo}},
        {"the square photo", square, {square, twin, photo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Select({CPtr<CBaseDo>(c.selected)});
        const PictureEditorRoads::EditorPhotos photos = PictureEditorRoads::CollectEditorPhotos(t.doc, *t.doc.GetSelection());
        // The offered objects come as base pointers and are cast back, so the lists can be
        // compared picture by picture.
        std::vector<CPtr<CNewBitmapDo>> offered;
        for (const CPtr<CBaseDo>& object : photos.objects)
            offered.push_back(object.Cast<CNewBitmapDo>());
        EXPECT_EQ(offered, c.offered);
        // Objects and resources are parallel lists: the editor works on the resources, and the
        // object at the same position is the picture each one belongs to.
        ASSERT_EQ(photos.resources.size(), photos.objects.size());
    }
}

TEST(PictureEditorRoads, APhotoInARotatedRectangularFrameGetsTheFramesClipCentreAndRotation)
{
    // 40 x 30 pixels at 96 dpi: 750 units a pixel, the picture at (0, 0).
    TargetView t;
    const CPtr<CNewBitmapDo> picture = RoadsPhoto(40, 30);
    // The frame measures 15000 x 7500 units, which is 20 x 10 pixels at 750 units each. Its centre
    // (15000, 11250) is pixel (20, 15), and 3000 hundredths of a degree are the 30.0 degrees
    // expected below.
    const CPtr<CPortholeDo> frame = RoadsFramed(picture, CRect(7500, 7500, 22500, 15000), 3000);
    t.Add(CPtr<CBaseDo>(frame));
    OrvexZazodUvu::PhotoResource photo(picture->GetBitmapResource(), nullptr, nullptr);
    // The crop is given in the photo's pixels and in whole degrees, not in the units of the page.
    PictureEditorRoads::SetFrameCrop(*picture, photo);
    const OrvexZazodUvu::Crop& crop = photo.GetCrop();
    EXPECT_NEAR(crop.GetRotation(), 30.0, 0.01);
    EXPECT_NEAR(crop.GetRotationCentre().x, 20, 1);
    EXPECT_NEAR(crop.GetRotationCentre().y, 15, 1);
    EXPECT_NEAR(crop.GetClip().Width(), 20, 1);
    EXPECT_NEAR(crop.GetClip().Height(), 10, 1);
    EXPECT_NEAR(crop.GetClip().CenterPoint().x, 20, 1);

    // An unframed photo shows the whole picture.
    OrvexZazodUvu::PhotoResource loose(picture->GetBitmapResource(), nullptr, nullptr);
    // A photo that was never put in a frame. The crop has to stay empty, and an empty clip stands
    // for the whole picture.
    const CPtr<CNewBitmapDo> alone = RoadsPhoto(40, 30);
    PictureEditorRoads::SetFrameCrop(*alone, loose);
    EXPECT_TRUE(loose.GetCrop().GetClip().IsRectEmpty());
}

TEST(PictureEditorRoads, EachChangedPhotoIsItsOwnAdjustPictureStepAndCancelKeepsNone)
{
    // The same changes are made in the editor both times, so the answer alone decides whether they
    // reach the document.
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        TargetView t;
        // Room for the two steps that OK makes; both are undone at the end.
        t.doc.GetCmdStack()->SetStackSize(20);
        const CPtr<CNewBitmapDo> photo = RoadsPhoto(40, 30);
        const CPtr<CNewBitmapDo> second = RoadsPhoto(50, 30);
        const CPtr<CNewBitmapDo> third = RoadsPhoto(60, 30);
        for (const CPtr<CNewBitmapDo>& picture : {photo, second, third})
            t.Add(CPtr<CBaseDo>(picture));
        t.Select({CPtr<CBaseDo>(photo)});
        ASSERT_TRUE(t.Update(CBitmapCt::kPhotoEditor).enabled);
        // A snapshot of the whole document, which catches changes to any of the photos and not
        // just to those checked by name.
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        // Remembered so that the test can tell whether the context is put back once the editor has
        // closed.
        const int context = OrvexACC::GetCurrentContext();
        RoadsResponder& responder = RoadsAnswer(
            [] {
                // The selected photo and the next are changed; the last is only looked at.
                ASSERT_EQ(RunningEditor().GetResources().size(), 3u);
                // The editor's order is the selected photo, then the others from the top down:
                // index 0 is photo, 1 is third and 2 is second.
                RunningEditor().GetResources()[0]->SetFilter(CBrightnessContrastParams(20, 0));
                RunningEditor().GetResources()[1]->SetFilter(CHSLParams(45, 0, 0));
                RunningEditor().GetResources()[2]->SetFilter(CHSLParams(10, 0, 0));
                // Taking the filter back leaves this photo as it was, so it must not get a step of
                // its own.
                RunningEditor().GetResources()[2]->Undo();
            },
            answer);
        // The command counts as handled with either answer, so its result says nothing about
        // whether the document changed.
        ASSERT_TRUE(t.Run(CBitmapCt::kPhotoEditor));
        EXPECT_EQ(responder.asked, std::vector<int>{OrvexZazodUvu::ZazodUvu::kDialogId});
        EXPECT_EQ(responder.contexts, std::vector<int>{OrvexZazodUvu::ZazodUvu::kAcceleratorContext});
        EXPECT_EQ(OrvexACC::GetCurrentContext(), context) << "the earlier context is back";
        if (answer == IDCANCEL) {
            EXPECT_EQ(t.UndoSize(), steps);
            EXPECT_EQ(t.Tree(), before);
            continue;
        }
        // Three photos were in the editor and two were changed, hence two steps.
        ASSERT_EQ(t.UndoSize(), steps + 2);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Adjust Picture"));
        EXPECT_EQ(RoadsBrightnessOf(*photo), 20);
        // The rest of the document comes from the top of the layer down.
        ASSERT_TRUE(third->GetAdjustments());
        // The hue change made at index 1 has landed on the topmost photo, which shows that the
        // answers go back to the right objects.
        EXPECT_EQ(third->GetAdjustments()->GetType(), CFilterParams::HSL);
        // The filter that was set and taken back leaves no adjustments behind.
        EXPECT_EQ(second->GetAdjustments(), nullptr);
        // Two steps need two undos before the document equals the first snapshot again.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(PictureEditorRoads, RecolourPutsTheHueFilterOnlyIntoTheEditorAndItsStepUndoesToTheExactOldChain)
{
    struct Case {
        int answer;
        int hue;   // what the editor sets the added hue filter to
        bool step;
    };
    // Only OK with a real hue change makes a step. OK with hue 0 must make none, although the
    // editor was opened with an added hue filter.
    const Case cases[] = {{IDOK, 40, true}, {IDCANCEL, 40, false}, {IDOK, 0, false}};
    for (const Case& c : cases) {
        // Puts answer and hue into one number for the failure message; as the hues stay below
        // 1000, both can be read from it.
        SCOPED_TRACE(c.answer * 1000 + c.hue);
        TargetView t;
        const CPtr<CNewBitmapDo> photo = RoadsPhoto(40, 30);
        // The photo starts with an adjustment of its own, so undo has something to restore other
        // than an empty chain.
        const CBrightnessContrastParams old(15, -5);
        photo->SetAdjustments(&old);
        t.Add(CPtr<CBaseDo>(photo));
        t.Select({CPtr<CBaseDo>(photo)});
        ASSERT_TRUE(t.Update(CBitmapCt::kRecolourPicture).enabled);
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        // Filled by the script and compared after the command, when the editor has closed.
        QByteArray whileOpen;
        RoadsAnswer(
            [&t, &whileOpen, hue = c.hue] {
                // Read before the script changes the filter, to show that opening the editor wrote
                // nothing into the document.
                whileOpen = t.Tree();
                OrvexZazodUvu::PhotoResource* current = RunningEditor().GetCurrentResource();
                ASSERT_NE(current, nullptr);
                ASSERT_NE(current->FindFilter(CFilterParams::HSL), nullptr) << "opened with a hue filter";
                current->SetFilter(CHSLParams(hue, 0, 0));
            },
            c.answer);
        ASSERT_TRUE(t.Run(CBitmapCt::kRecolourPicture));
        EXPECT_EQ(whileOpen, before) << "the picture is untouched while the editor is open";
        EXPECT_EQ(t.UndoSize(), steps + (c.step ? 1 : 0));
        if (!c.step) {
            EXPECT_EQ(t.Tree(), before);
            continue;
        }
        EXPECT_NE(t.Tree(), before);
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree(), before);
        ASSERT_TRUE(photo->GetAdjustments());
        // Compared by value: after undo the photo has the old brightness and contrast again, with
        // no hue filter left beside them.
        EXPECT_TRUE(photo->GetAdjustments()->IsEqual(old));
    }
}

TEST(PictureEditorRoads, TheCutterMakesACutoutOrAnOutlineFramedOrNotKeepingTheOriginalOrNot)
{
    // Each row chooses the way in (bare or framed) and the cutter's options, and names what the
    // layer must then hold. Keeping the original leaves it under the result; otherwise the result
    // takes its place.
    struct Case {
        const char* name;
        bool framed;
        int output;
        bool retain;
        int feather;
        int dpi;
        std::vector<const char*> layer;   // the layer's objects afterwards, bottom first
    };
    const int cut = OrvexCrop::CBackgroundCutter::OutputCutOut, outline = OrvexCrop::CBackgroundCutter::OutputCropOutline;
    // In the framed outline row the existing frame stays and takes the new outline, while an
    // unframed photo gets a new frame. A framed cut-out replaces the frame along with its picture.
    const Case cases[] = {
        {"cut-out", false, cut, false, 0, 96, {"new picture"}},
        {"cut-out kept", false, cut, true, 0, 96, {"picture", "new picture"}},
        {"framed cut-out", true, cut, false, 0, 96, {"new picture"}},
        {"framed cut-out kept", true, cut, true, 0, 96, {"frame", "new picture"}},
        {"outline", false, outline, false, 0, 96, {"new frame"}},
        {"outline kept", false, outline, true, 0, 96, {"picture", "new frame"}},
        {"framed outline", true, outline, false, 2, 96, {"frame"}},
        {"outline at no resolution", false, outline, false, 4, 0, {"new frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetView t;
        const CPtr<CNewBitmapDo> picture = RoadsDiscPhoto(c.dpi);
        // Read before the command, since the expected place of the disc is worked out from it.
        const CRect box = picture->GetBox();
        // The frame is as large as the picture, so it hides nothing and the disc's expected bounds
        // are the same with or without it.
        const CPtr<CPortholeDo> frame = c.framed ? RoadsFramed(picture, box) : nullptr;
        // The object that really lies on the layer: the frame if there is one, otherwise the
        // picture. It is the one selected and the one looked for afterwards.
        const CPtr<CBaseDo> placed = frame ? CPtr<CBaseDo>(frame) : CPtr<CBaseDo>(picture);
        t.Add(placed);
        t.Select({placed});
        ASSERT_TRUE(t.Update(CBitmapCt::kRemoveBackground).enabled);
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        RoadsResponder& responder = RoadsAnswer([&c] {
            // Point (2, 2) lies in the blue corner, well away from the disc that starts at pixel
            // 30, so removing its colour leaves the disc as the part that is kept.
            ASSERT_TRUE(RunningCutter().GetMask()->RemoveColour(CPoint(2, 2), 20));
            RunningCutter().SetOutputChoice(c.output);
            RunningCutter().SetRetain(c.retain);
            RunningCutter().SetFeather(c.feather);
        });
        ASSERT_TRUE(t.Run(CBitmapCt::kRemoveBackground));
        EXPECT_EQ(responder.contexts, std::vector<int>{OrvexCrop::CBackgroundCutter::kAcceleratorContext});
        // Whatever the output and however many objects change, the whole cut is a single step.
        ASSERT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Photo Cutout"));

        const std::vector<CPtr<CBaseDo>> objects = t.Layer(1)->GetObjects();
        ASSERT_EQ(objects.size(), c.layer.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            // Made a std::string so that the comparisons below look at the text; comparing the
            // plain char pointers would compare addresses.
            const std::string what = c.layer[i];
            if (what == "picture")
                EXPECT_EQ(objects[i], CPtr<CBaseDo>(picture));
            else if (what == "frame")
                EXPECT_EQ(objects[i], placed);
            else if (what == "new frame")
                EXPECT_TRUE(objects[i].Cast<CPortholeDo>() && objects[i] != placed);
            else
                EXPECT_TRUE(objects[i].Cast<CNewBitmapDo>() && objects[i] != CPtr<CBaseDo>(picture));
        }
        // The disc spans pixels 30..90 by 20..80 of 120 x 100, 750 units each at 96 dpi or none.
        const CRect disc(box.left + 30 * 750, box.top + 20 * 750, box.left + 90 * 750, box.top + 80 * 750);
        // The result is the topmost object in every row, also where the original is kept beneath
        // it or the old frame is reused.
        const CPtr<CBaseDo> made = objects.back();
        if (c.output == cut) {
            // A cut-out's bounds must match the disc to within 10 units, far less than a pixel.
            // The outline further down is allowed a whole pixel, 750 units.
            const CRect bounds = made->GetBounds();
            EXPECT_NEAR(bounds.left, disc.left, 10);
            EXPECT_NEAR(bounds.right, disc.right, 10);
            EXPECT_NEAR(bounds.top, disc.top, 10);
            EXPECT_NEAR(bounds.bottom, disc.bottom, 10);
        } else {
            const CPtr<CPortholeDo> result = made.Cast<CPortholeDo>();
            ASSERT_TRUE(result);
            // Measures the frame's clipping shape, which is the outline that was made from the
            // mask.
            const CRect shape = result->GetContent()->GetBounds();
            EXPECT_NEAR(shape.left, disc.left, 750);
            EXPECT_NEAR(shape.bottom, disc.bottom, 750);
            // Feather is chosen in pixels and stored in units: 2 becomes 1500 and 4 becomes 3000.
            // The second of these is the photo without a resolution, which is measured at 750
            // units a pixel like the one at 96 dpi.
            EXPECT_EQ(result->GetFeather(), c.feather * 750);
            if (c.feather == 0)
                EXPECT_FALSE(t.Tree().contains("Feather")) << "no feather value is written";
        }
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        // One undo brings back the original, framed or not, and takes the result away.
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(PictureEditorRoads, ACutterMaskThatKeepsNothingOrACancelChangesNothing)
{
    // Two ways to end without a result: OK with a mask that has nothing left, and Cancel with a
    // mask that would have given a cut-out.
    for (const int answer : {IDOK, IDCANCEL}) {
        TargetView t;
        const CPtr<CNewBitmapDo> picture = RoadsDiscPhoto();
        t.Add(CPtr<CBaseDo>(picture));
        t.Select({CPtr<CBaseDo>(picture)});
        const QByteArray before = t.Tree();
        // For OK, a brush of 200 set at the disc's centre (60, 50) reaches past every edge of the
        // 120 x 100 photo and clears the mask. For Cancel the background is removed as in the test
        // above, so only the answer can prevent the cut.
        RoadsAnswer([answer] {
            if (answer == IDOK)
                RunningCutter().GetMask()->Brush({CPoint(60, 50)}, 200, false);
            else
                RunningCutter().GetMask()->RemoveColour(CPoint(2, 2), 20);
        }, answer);
        // The command still reports that it ran, so the unchanged document is the real check.
        ASSERT_TRUE(t.Run(CBitmapCt::kRemoveBackground));
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(PictureEditorRoads, ReplacePictureSwapsTheImagesOfTheSelectedPhotosInOneStepAndStopsAtANonPicture)
{
    struct Case {
        const char* name;
        bool squareSecond;
        // Counts the plain photos that get the new image; the framed one is added in the check at
        // the end.
        int replaced;
    };
    const Case cases[] = {{"three photos", false, 3}, {"a square second", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetView t;
        std::vector<CPtr<CBaseDo>> selected;
        std::vector<CPtr<CNewBitmapDo>> photos;
        for (int i = 0; i < 3; ++i) {
            // The widths 40, 50 and 60 make the photos different in size. In the second case a
            // square stands at index 1 instead.
            const CPtr<CBaseDo> object = (i == 1 && c.squareSecond) ? Square(0) : CPtr<CBaseDo>(RoadsPhoto(40 + 10 * i, 30));
            t.Add(object);
            selected.push_back(object);
            // For the square the cast gives null. It is stored all the same, so that photos and
            // selected keep matching positions.
            photos.push_back(object.Cast<CNewBitmapDo>());
        }
        // A framed photo stands for its picture.
        const CPtr<CNewBitmapDo> framed = RoadsPhoto(40, 30);
        const CPtr<CPortholeDo> frame = RoadsFramed(framed, framed->GetBox());
        t.Add(CPtr<CBaseDo>(frame));
        // Placed second in both lists, ahead of the square, so the framed photo is reached before
        // the replacement stops.
        selected.insert(selected.begin() + 1, CPtr<CBaseDo>(frame));
        photos.insert(photos.begin() + 1, framed);
        t.Select(selected);
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        // The boxes before the change, with an empty one where there is no photo, to keep the
        // positions aligned.
        std::vector<CRect> boxes;
        for (const CPtr<CNewBitmapDo>& photo : photos)
            boxes.push_back(photo ? photo->GetBox() : CRect());
        // At 10 x 10 pixels the new image has other proportions than the photos, so an unchanged
        // box shows that it is fitted into the old place.
        const CPtr<OrvexGDI::BitmapResource> incoming = RoadsPhoto(10, 10)->GetBitmapResource();
        // Called directly with the image, which leaves out the file dialog that the command would
        // open first.
        ASSERT_TRUE(CBitmapCt::ReplacePictures(t.doc, *t.doc.GetSelection(), incoming));
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Replace Photo"));
        int shown = 0;
        for (size_t i = 0; i < photos.size(); ++i) {
            if (!photos[i])
                continue;
            // Compared by identity: a replaced photo shares the incoming resource itself.
            if (photos[i]->GetBitmapResource() == incoming) {
                ++shown;
                EXPECT_EQ(photos[i]->GetBox(), boxes[i]) << "the picture keeps its place and size";
            }
        }
        // Three photos and the framed one make 4. With the square, the first photo and the framed
        // one make 2, as the photo after the square is no longer reached.
        EXPECT_EQ(shown, c.replaced + 1);   // the framed photo too
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(PictureEditorRoads, ReplacePictureWithAFileThatIsNoPictureOrTooLargeSaysSoOnceAndChangesNothing)
{
    QTemporaryDir dir;
    // The name says PNG but the content is plain text, so the file can be refused only by reading
    // it.
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    const QString large = dir.filePath(QStringLiteral("large.png"));
    // 40 x 40 is 1600 pixels and passes the limit of 1000 set below, while the small image has
    // just 64.
    ASSERT_TRUE(QImage(40, 40, QImage::Format_RGB32).save(large));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(small));

    // The program's filter manager, holding pictures to 1000 pixels.
    CVantilFilterManager& filters = GetFilterManager();
    // The limit and the current filter manager are shared by the whole program, so both are
    // remembered here and put back after the last case.
    const long long limit = filters.GetImageSizeLimit();
    OrvexGDI::FilterManager* previous = OrvexGDI::FilterManager::GetInstance();
    OrvexGDI::FilterManager::SetInstance(&filters);
    filters.SetImageSizeLimit(1000);
    struct Case {
        const char* what;
        QString path;
        QString message;   // empty: no message, the picture replaced
    };
    // The row past the limit has no text although a message is expected: that wording belongs to
    // the filter manager, so the case is checked separately below.
    const Case cases[] = {
        {"no picture", text, QStringLiteral("Invalid File Format")},
        {"past the limit", large, QString()},
        {"a picture", small, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        const CPtr<CNewBitmapDo> photo = RoadsPhoto(20, 20);
        t.Add(CPtr<CBaseDo>(photo));
        t.Select({CPtr<CBaseDo>(photo)});
        const CPtr<OrvexGDI::BitmapResource> before = photo->GetBitmapResource();
        const QByteArray tree = t.Tree();
        // Stands in for the user in the file dialog: it picks the case's file and accepts. The
        // earlier chooser is put back right after the command.
        const OCFileDialog::Chooser chooser = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
            dialog.SetResults({c.path});
            return IDOK;
        });
        // Two answers are prepared, one more than the single message expected, so that a second
        // message would be recorded and fail the count.
        OCScopedResponder answers({IDOK, IDOK});
        ASSERT_TRUE(t.Update(CBitmapCt::kReplacePicture).enabled);
        ASSERT_TRUE(t.Run(CBitmapCt::kReplacePicture));
        OCFileDialog::SetChooser(chooser);
        const bool replaced = c.path == small;
        // Absolute counts work here because the view is new and adding the photo leaves no undo
        // step.
        EXPECT_EQ(t.UndoSize(), replaced ? 1 : 0);
        // The photo must hold the very same resource as before unless the file was accepted.
        EXPECT_EQ(photo->GetBitmapResource() == before, !replaced);
        if (!replaced)
            EXPECT_EQ(t.Tree(), tree);
        // One message at most: the filter manager's own for a picture past the limit, ours for a file that is none.
        QStringList asked;
        for (const OCModalRequest& request : answers->Asked())
            asked << request.text;
        if (c.path == large) {
            // Exactly one message, and not the one for a wrong format: a readable picture that is
            // too large must not be reported as no picture.
            ASSERT_EQ(asked.size(), 1);
            EXPECT_NE(asked.front(), QStringLiteral("Invalid File Format"));
        } else {
            EXPECT_EQ(asked, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
    filters.SetImageSizeLimit(limit);
    OrvexGDI::FilterManager::SetInstance(previous);
}

TEST(PictureEditorRoads, TheEditorsAreEnabledOnlyForOneSelectedPictureWithPixels)
{
    TargetView t;
    const CPtr<CNewBitmapDo> photo = RoadsPhoto(40, 30);
    const CPtr<CNewBitmapDo> other = RoadsPhoto(40, 30);
    // A picture object that was never given an image. It can be selected like the others, but
    // there is nothing to edit, cut or replace.
    const CPtr<CNewBitmapDo> empty = MakePtr<CNewBitmapDo>();
    for (const CPtr<CNewBitmapDo>& picture : {photo, other, empty})
        t.Add(CPtr<CBaseDo>(picture));
    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selection;
        bool single;
    };
    const Case cases[] = {
        {"one photo", {CPtr<CBaseDo>(photo)}, true},
        {"two photos", {CPtr<CBaseDo>(photo), CPtr<CBaseDo>(other)}, false},
        {"a picture without pixels", {CPtr<CBaseDo>(empty)}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Select(c.selection);
        // The three commands share one condition, so each selection is tried on all of them; the
        // id in the message tells which one failed.
        for (const UINT id : {CBitmapCt::kPhotoEditor, CBitmapCt::kRemoveBackground, CBitmapCt::kReplacePicture})
            EXPECT_EQ(t.Update(id).enabled, c.single) << id;
    }
}

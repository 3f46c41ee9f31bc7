// "Colour Using HSL" through a view's routing: what it writes to the selected pictures, its one undo step, and
// what its button shows. "Convert To Frame": the frame that takes a picture's place, and when it is offered.
#include "commandtargets/BitmapCt.h"
#include "commandtargets/TargetTestSupport.h"
#include "commands/CmdRotate.h"
#include "objects/ClipFrameDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/trace/AutoTraceProfiles.h"
#include "platform/ui/Dialog.h"

#include "platform/common/OCAppRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace TargetTest;

namespace {

// Adds one picture for each flag, in flag order, and selects them together with a square. The
// returned list holds the pictures alone, so entry i of it belongs to entry i of flags.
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

// Reads the switches back in the order of the list, so the result can be compared directly with
// the flag lists of a case.
std::vector<bool> HslFlagsOf(const std::vector<CPtr<CNewBitmapDo>>& pictures)
{
    std::vector<bool> flags;
    for (const CPtr<CNewBitmapDo>& picture : pictures)
        flags.push_back(picture->GetHSLFill());
    return flags;
}

} // namespace

// The new value comes from the selection as a whole: if every picture has the switch on it goes
// off, otherwise it goes on for all. {true, false} therefore becomes {true, true}, and its undo
// gives {false, false}, which differs from the starting flags.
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
        // Counted after the pictures are in place, so only what the command itself adds is
        // measured.
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(CBitmapCt::kColourUsingHsl));
        EXPECT_EQ(HslFlagsOf(pictures), c.after);
        // This has to hold before the Undo below, which would otherwise act on some other step.
        ASSERT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Picture recolour"));
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(HslFlagsOf(pictures), c.afterUndo);
        // Redo must reach the same flags as the first run, also in the mixed case, where undo did
        // not return to the starting flags.
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(HslFlagsOf(pictures), c.after);
    }
}

TEST(PictureCommands, ColourUsingHslWithoutPicturesKeepsNoStep)
{
    TargetView t;
    t.Select({t.Add(Square(0))});
    const int steps = t.UndoSize();
    // The return value is left unchecked on purpose of the test's question: only the number of
    // undo steps matters here. If a step does appear, the message below prints its title.
    t.Run(CBitmapCt::kColourUsingHsl);
    EXPECT_EQ(t.UndoSize(), steps) << t.UndoTitle().toStdString();
}

TEST(PictureCommands, ColourUsingHslIsCheckedWhenEveryPictureUsesItAndShownForARecolourFill)
{
    TargetView t;
    // One picture on and one off: the mixed selection must show an unchecked button.
    const std::vector<CPtr<CNewBitmapDo>> pictures = AddHslPictures(t, {true, false});
    TargetTest::UpdateState state = t.Update(CBitmapCt::kColourUsingHsl);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.check, 0);
    EXPECT_EQ(state.visible, false);   // no picture has a fill to recolour with

    // With the second picture switched on both use HSL, so the check is expected to go from 0 to
    // 1.
    pictures[1]->SetHSLFill(true);
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), {});
    // Only the first of the two pictures gets a fill. That is enough to make the button visible,
    // so one picture with a fill counts for the whole selection.
    pictures[0]->SetBrushFill(&red, false, false);
    state = t.Update(CBitmapCt::kColourUsingHsl);
    EXPECT_EQ(state.check, 1);
    EXPECT_EQ(state.visible, true);
}

// A lone picture becomes a frame in its place, in one step: the frame holds a copy of the picture where it stood
// (turned as it was), the frame's artwork draws the picture's line and the copy has none. Undo gives back the
// picture itself.
TEST(PictureCommands, ConvertToFramePutsAFrameHoldingThePictureInItsPlaceInOneStep)
{
    // The same steps run on an upright and on a turned picture, since the frame has to take over
    // the rotation as well as the place.
    for (const int turn : {0, 3000}) {
        SCOPED_TRACE(turn);
        TargetView t;
        t.doc.GetCmdStack()->SetStackSize(100);   // room for the turn and the conversion
        // One square is added before the picture and one after it, which puts the picture at index
        // 1 of the layer. The index checks below rely on this to show that the frame keeps its
        // place in the stacking order.
        const CPtr<CBaseDo> below = t.Add(Square(0));
        const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(6, 4, RGB(30, 60, 90));
        // The picture's 6 x 4 pixels fill 6000 x 4000 units, so its proportions are kept.
        picture->FitToRect(CRect(2000, 1000, 8000, 5000));
        const OrvexGDI::CLineStyleSolid line(3000);
        picture->ApplyLineStyle(&line);
        // The same picture held as a base pointer, to compare with the entries of the layer by
        // identity.
        const CPtr<CBaseDo> object(picture.get());
        t.Add(object);
        const CPtr<CBaseDo> above = t.Add(Square(9000));
        t.Select({object});
        if (turn != 0)
            ASSERT_TRUE(t.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(turn), 1)), t.doc.GetSelection()));
        ASSERT_EQ(picture->GetRotationAngle(), turn);
        // Taken after the turn, so the copy in the frame is compared with the picture as it stood
        // just before the conversion.
        const CRect bounds = picture->GetBounds();
        ASSERT_TRUE(t.Update(CBitmapCt::kConvertToFrame).enabled);

        // The turn is a command of its own, so the count is read only now; otherwise its step
        // would be added to that of the conversion.
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(CBitmapCt::kConvertToFrame));
        ASSERT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Convert To Frame"));
        const auto& objects = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects();
        ASSERT_EQ(objects.size(), 3u);
        EXPECT_EQ(objects[0], below);
        EXPECT_EQ(objects[2], above);
        const CPtr<CClipFrameDo> frame = objects[1].Cast<CClipFrameDo>();
        ASSERT_NE(frame, nullptr);
        // The test's own pointer keeps the picture alive after it has left the layer, so it can
        // still be asked for its layer here and be found again after Undo.
        EXPECT_EQ(picture->GetLayer(), nullptr) << "the picture left the page";
        EXPECT_EQ(frame->GetRotationAngle(), turn);
        const CPtr<CNewBitmapDo> held = frame->GetPicture();
        ASSERT_NE(held, nullptr);
        // The frame must hold another object than the selected picture. The original stays
        // unchanged for Undo to put back.
        EXPECT_NE(held, picture);
        EXPECT_NEAR(held->GetBounds().left, bounds.left, 2);
        EXPECT_NEAR(held->GetBounds().top, bounds.top, 2);
        EXPECT_NEAR(held->GetBounds().right, bounds.right, 2);
        EXPECT_NEAR(held->GetBounds().bottom, bounds.bottom, 2);
        // Having no line style and having one that says none both count as drawing no line.
        const auto* heldLine = held->GetLineStyle();
        EXPECT_TRUE(!heldLine || heldLine->IsNone()) << "the copy draws no line";
        const CPtr<CBaseDo> artwork = frame->GetSecondObject();
        ASSERT_NE(artwork, nullptr);
        ASSERT_NE(artwork->GetLineStyle(), nullptr);
        // The width given to the picture before the conversion is found on the artwork instead.
        EXPECT_DOUBLE_EQ(artwork->GetLineStyle()->GetWidth(), 3000);

        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        // Compared by identity: the original picture itself returns to index 1, not an equal copy.
        EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects()[1], object);
        EXPECT_EQ(picture->GetBounds(), bounds);
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        // Redo brings back the very frame made by the first run, so pointers to it remain
        // meaningful across undo and redo.
        EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects()[1], CPtr<CBaseDo>(frame.get()));
    }
}

// Convert To Frame is offered for one picture of its own only.
TEST(PictureCommands, ConvertToFrameIsOfferedForOneTopLevelPictureOnly)
{
    struct Case {
        const char* name;
        // Fills the view it is given and returns what to select, which need not be what was added:
        // the group case adds a group but selects the picture inside it.
        std::function<std::vector<CPtr<CBaseDo>>(TargetView&)> select;
        bool enabled;
    };
    // Makes a new picture at each call, so the case with two pictures really has two objects.
    const auto picture = [] { return CPtr<CBaseDo>(PictureTest::SolidPicture(4, 4, RGB(200, 0, 0)).get()); };
    const Case cases[] = {
        {"a picture", [&](TargetView& t) { return std::vector<CPtr<CBaseDo>>{t.Add(picture())}; }, true},
        {"two pictures", [&](TargetView& t) { return std::vector<CPtr<CBaseDo>>{t.Add(picture()), t.Add(picture())}; },
         false},
        {"a shape", [](TargetView& t) { return std::vector<CPtr<CBaseDo>>{t.Add(Square(0))}; }, false},
        {"a picture in a group",
         [&](TargetView& t) {
             // Kept in a variable because it is both a child of the group and the object to
             // select.
             const CPtr<CBaseDo> inside = picture();
             std::vector<CPtr<CBaseDo>> children{inside, Square(3000)};
             t.Add(CPtr<CBaseDo>(MakePtr<CGroupDo>(children, CContainerDo::TypePlain)));
             return std::vector<CPtr<CBaseDo>>{inside};
         },
         false},
        {"nothing", [](TargetView&) { return std::vector<CPtr<CBaseDo>>{}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetView t;
        t.Select(c.select(t));
        EXPECT_EQ(t.Update(CBitmapCt::kConvertToFrame).enabled, c.enabled);
        const int steps = t.UndoSize();
        // Run even where the button is disabled: a command that arrives anyway must add no step.
        t.Run(CBitmapCt::kConvertToFrame);
        EXPECT_EQ(t.UndoSize(), steps + (c.enabled ? 1 : 0));
    }
}

// AutoTrace turns the one selected picture into a group of filled outlines where it stood, one "AutoTrace" step;
// with more than one object selected it asks for one and changes nothing.
TEST(PictureCommands, AutoTracePutsTheTracedOutlinesInThePicturesPlaceInOneStep)
{
    TargetView t;
    const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(40, 30, RGB(200, 30, 30), 96, CRect(10, 10, 20, 20));
    // 8000 x 6000 units for 40 x 30 pixels is 200 units a pixel. The tolerance of 300 used for the
    // traced bounds is thus one and a half pixels.
    picture->FitToRect(CRect(4000, 2000, 12000, 8000));
    const CPtr<CBaseDo> object(picture.get());
    t.Add(object);
    const CPtr<CBaseDo> other = t.Add(Square(20000));
    // With two objects selected the button is disabled, yet running the command still has to
    // answer with its message.
    t.Select({object, other});
    EXPECT_FALSE(t.Update(CBitmapCt::kAutoTrace).enabled);
    {
        const int steps = t.UndoSize();
        // Emptied first, so that the count below covers this run alone.
        t.asked.clear();
        t.Run(CBitmapCt::kAutoTrace);
        ASSERT_EQ(t.asked.size(), 1);
        EXPECT_TRUE(t.asked[0].contains(QStringLiteral("Please AutoTrace only 1 selection"))) << t.asked[0].toStdString();
        EXPECT_EQ(t.UndoSize(), steps);
    }

    t.Select({object});
    ASSERT_TRUE(t.Update(CBitmapCt::kAutoTrace).enabled);
    // Read while the picture is still on the page, as the reference for the traced group.
    const CRect bounds = picture->GetBounds();
    // AutoTrace opens a dialog, and the hook accepts it with OK so that the test does not wait for
    // a user. The earlier hook is put back before the assertions, because a failing ASSERT leaves
    // the test at once.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnOK(); });
    const int steps = t.UndoSize();
    t.Run(CBitmapCt::kAutoTrace);
    CDialog::SetModalHook(previous);
    ASSERT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("AutoTrace"));
    EXPECT_EQ(picture->GetLayer(), nullptr) << "the picture left the page";
    const auto& objects = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects();
    // The group has taken index 0 from the picture, and the other square is still the second
    // object.
    ASSERT_EQ(objects.size(), 2u);
    const CPtr<CGroupDo> group = objects[0].Cast<CGroupDo>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 1);
    const CRect traced = group->GetBounds();
    EXPECT_NEAR(traced.left, bounds.left, 300);
    EXPECT_NEAR(traced.right, bounds.right, 300);
    EXPECT_NEAR(traced.top, bounds.top, 300);
    EXPECT_NEAR(traced.bottom, bounds.bottom, 300);

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects()[0], object);
}

// The profile entries under AutoTrace show the profiles by name, an "&" kept as a letter, and hide the rest.
TEST(PictureCommands, TheTraceProfileEntriesShowTheProfilesAndHideTheRest)
{
    TargetView t;
    const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(8, 8, RGB(200, 30, 30));
    t.Add(CPtr<CBaseDo>(picture.get()));
    t.Select({CPtr<CBaseDo>(picture.get())});
    // An installation of two profiles.
    QTemporaryDir install;
    ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("AutoTrace/Profiles")));
    QFile file(install.filePath(QStringLiteral("AutoTrace/Profiles/Profiles.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // XML reads the escaped ampersand as a plain one, so the first profile's name is "Black &
    // White".
    file.write("<AutoTraceProfiles><Profile name=\"Black &amp; White\" mono=\"1\"/><Profile name=\"Logo\"/>"
               "</AutoTraceProfiles>");
    // Closed before the profiles are loaded, so the text is on disk by then.
    file.close();
    const QString previousInstall = OCAppRegistry::Instance()->GetInstallFolder();
    // Set before the folders are read, so the profiles loaded are the two written above. The
    // former folder is put back at the end, since the registry is shared with other tests.
    OCAppRegistry::Instance()->SetInstallFolder(install.path());
    AutoTraceUtilityParameters parameters;
    CBitmapCt::ReadAutoTraceFolders(parameters);
    AutoTraceProfiles profiles;
    profiles.Load(parameters);
    const std::vector<AutoTraceProfile>& all = profiles.GetProfiles();
    ASSERT_EQ(all.size(), 2u);
    // Goes through the whole range of profile entries, both ends included. With two profiles,
    // index 0 and 1 must be shown and enabled, and those from 2 on hidden and disabled.
    for (UINT id = CBitmapCt::kFirstTraceProfile; id <= CBitmapCt::kLastTraceProfile; ++id) {
        SCOPED_TRACE(id);
        const size_t index = id - CBitmapCt::kFirstTraceProfile;
        const TargetTest::UpdateState state = t.Update(id);
        EXPECT_EQ(state.visible, std::optional<bool>(index < all.size()));
        EXPECT_EQ(state.enabled, index < all.size());
        if (index < all.size())
            EXPECT_EQ(state.text, std::optional<QString>(QString(all[index].name).replace(QStringLiteral("&"), QStringLiteral("&&"))));
    }
    // A fixed example beside the computed texts: Qt takes a single "&" in a menu text as the mark
    // of a shortcut letter and shows "&&" as one "&".
    EXPECT_EQ(t.Update(CBitmapCt::kFirstTraceProfile).text, std::optional<QString>(QStringLiteral("Black && White")));
    OCAppRegistry::Instance()->SetInstallFolder(previousInstall);
}

// The text node tool on an offscreen view: letters picked by their handles (Shift toggles), moved and turned,
// the letter spacing dragged wider and reset by a double click, each drag one undo step that also clears the
// letters' selection.
#include "TextKeysFixture.h"

#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCCmd.h"
#include "objects/ArtTextDo.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "platform/ui/KeyState.h"
#include "text/TextAtt.h"
#include "tools/TextNodeMt.h"
#include "document/Preferences.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"
#include "support/PreferencesSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace textnode_test {

namespace {

// An inch in document units, the measure for the distances dragged below.
constexpr int kInch = 72000;

// The fixture for the node tool tests: a text of seven letters, numbered from 0, made by mouse and
// keyboard as a user would. That leaves two undo steps behind, so tests count from the number they
// find. The text stays selected when the node tool takes over.
struct NodeView : texttool_keys::TextKeysView {
    NodeView()
    {
        // An artistic text typed in with the text tool, then the node tool on it.
        Use("CArtTextMt");
        const QPoint at = Client(CPoint(2 * kInch, 3 * kInch));
        // The text tool gets a full click at the spot before the letters are typed; the click
        // starts the text and the keys fill it.
        Mouse(QEvent::MouseMove, at);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
        dragging = false;
        Type(QStringLiteral("Letters"));
        // Null unless the typing left exactly one object selected.
        text = Selection().GetCount() == 1 ? Selection().GetObjects().front() : nullptr;
        tool = dynamic_cast<CTextNodeMt*>(Use("CTextNodeMt"));
    }
    // Clicks at a point on the spread, with Shift both in KeyState and in the events. It ends by
    // resetting all of KeyState, so a test that needs a key held for a drag must set it after its
    // last Click.
    void Click(const CPoint& spreadPoint, bool shift = false)
    {
        KeyState::SetDown(VK_SHIFT, shift);
        const QPoint at = Client(spreadPoint);
        const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
        KeyState::Reset();
    }
    // Looks the handle up afresh on every call, since handles move with their letters. A missing
    // handle is recorded as a failure but does not stop the test, which goes on with the point (0,
    // 0).
    CPoint Handle(int letter) const
    {
        for (const CTextNodeMt::CharacterHandle& handle : tool->GetCharacterHandles())
            if (handle.index == letter)
                return handle.at;
        ADD_FAILURE() << "no handle for letter " << letter;
        return CPoint();
    }
    // The attributes of one letter as they stand in the story, for checking what an edit wrote
    // rather than what is drawn.
    const Lettrix::CGlyphAtts& Atts(int letter) const
    {
        return *text->GetTextAtts()->GetStory().GetGlyph(letter).GetAtts();
    }
    // Composes before measuring, so that the width belongs to the text's present attributes. The
    // lock is held until the width has been read.
    double Width() const
    {
        CTextAtt* story = text->GetTextAtts();
        const auto guard = story->Lock();
        story->Compose();
        return story->GetColumn().GetTextWidthUsed(false);
    }

    // The width the text wraps at (its frame's width; its lines' when it does not wrap) and whether it wraps.
    std::pair<double, bool> Measure() const
    {
        CTextAtt* story = text->GetTextAtts();
        const auto guard = story->Lock();
        story->Compose();
        // Unwrapped text has no frame width to go by, so its own line width stands in. That is the
        // natural width the measure tests work out their shares from.
        if (!story->IsWrapping())
            return {story->GetColumn().GetTextWidthUsed(false), false};
        const Lettrix::CLayRect frame = story->GetColumnRect();
        return {frame.right - frame.left, true};
    }
    // Takes a const story because the tool hands out its preview as const. Composing and reading
    // the column need a non-const one, hence the casts.
    static int Lines(const CTextAtt& story)
    {
        const auto guard = story.Lock();
        const_cast<CTextAtt&>(story).Compose();
        return int(const_cast<CTextAtt&>(story).GetColumn().Lines().size());
    }
    // An empty string when there is nothing to undo, so that a comparison fails instead of reading
    // through null.
    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }

    // What the tool draws over the page, in the client pixels about the text.
    CPtr<OrvexGDI::CLtBitmap> Picture()
    {
        CRect box = text->GetBounds();
        // The corners are used as upper left and lower right below, so the box must have positive
        // sides.
        box.NormalizeRect();
        // The margins take in the handles that stand outside the text, with more room below it
        // than on the other sides.
        const QPoint from = Client(box.TopLeft()) - QPoint(40, 40);
        const QPoint to = Client(box.BottomRight()) + QPoint(40, 70);
        OrvexGDI::CAlphaBitmapRC rc;
        const CRect client(from.x(), from.y(), to.x(), to.y());
        // The bitmap has a pixel for each client pixel and is mapped to the same area in the
        // view's space, so the tool draws at its usual coordinates. A failed check does not leave
        // the function, as ASSERT cannot be used where a value is returned.
        EXPECT_TRUE(rc.Create(CSize(client.Width(), client.Height()), 32, view->ClientToPaper(client)));
        tool->RenderToolFeedback(&rc);
        rc.SetBitmapAlpha();
        return rc.DetachLtBitmap();
    }

    CPtr<CBaseDo> text;
    CTextNodeMt* tool = nullptr;
};

// The pictures are drawn at the default handle size whatever ran before.
struct DefaultHandles {
    // The saved member is built before this body runs, so it records the preferences as they were
    // before the defaults are loaded.
    DefaultHandles() { CPreferences::Instance()->LoadConfiguration(CPreferences::Instance()->GetDefaultKey()); }
    PreferencesSnapshot saved;
};

} // namespace

TEST(TextNodeTool, ClicksOnLetterHandlesSelectAndShiftToggles)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    // One handle for each letter of "Letters".
    ASSERT_EQ(t.tool->GetCharacterHandles().size(), 7u);
    struct Step {
        int letter;
        bool shift;
        std::set<int> selected;
    };
    // Each step starts from the selection the one before left: Shift adds 4 to 2, then takes 2
    // away again, and a plain click on 5 replaces what remained.
    const Step steps[] = {{2, false, {2}}, {4, true, {2, 4}}, {2, true, {4}}, {5, false, {5}}};
    for (const Step& step : steps) {
        t.Click(t.Handle(step.letter), step.shift);
        EXPECT_EQ(t.tool->GetSelectedCharacters(), step.selected) << "letter " << step.letter;
    }
    // The rotation handle stands beside a single selected letter only.
    EXPECT_TRUE(t.tool->GetRotationHandle());
    // Adds letter 1 to letter 5; with two letters selected the rotation handle must go.
    t.Click(t.Handle(1), true);
    EXPECT_FALSE(t.tool->GetRotationHandle());
    EXPECT_EQ(t.Steps(), 2);   // the text and its typing: selecting letters is no edit
}

TEST(TextNodeTool, AShiftDragBesideTheHandlesSelectsExactlyTheLettersInsideIt)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    // A letter outside the rectangle is picked first, to show that the rectangle replaces the
    // selection and does not add to it.
    t.Click(t.Handle(6));
    const CPoint first = t.Handle(1);
    const CPoint third = t.Handle(3);
    const CPoint fourth = t.Handle(4);
    const int reach = kInch / 4;
    // Halfway between the handles of letters 0 and 1 and a quarter inch below them, so the press
    // hits no handle. The drag runs up to halfway between letters 3 and 4, which puts handles 1, 2
    // and 3 inside.
    const CPoint from(first.x - (first.x - t.Handle(0).x) / 2, first.y + reach);
    const CPoint to((third.x + fourth.x) / 2, first.y - reach);
    t.Drag(t.Client(from), t.Client(to), Qt::ShiftModifier);
    EXPECT_EQ(t.tool->GetSelectedCharacters(), (std::set<int> {1, 2, 3})) << "the letter picked before is let go";
    EXPECT_EQ(t.Steps(), 2) << "selecting is no edit";
}

TEST(TextNodeTool, DraggedLettersMoveAndTurnAsOneStepEach)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    const int typed = t.Steps();
    t.Click(t.Handle(1));
    // Both letters are selected but only letter 3 is dragged; letter 1 has to come along by the
    // same distance.
    t.Click(t.Handle(3), true);
    const CPoint before1 = t.Handle(1);
    const CPoint before3 = t.Handle(3);
    const CSize move(kInch / 4, -kInch / 8);
    t.Drag(t.Client(before3), t.Client(CPoint(before3.x + move.cx, before3.y + move.cy)));
    EXPECT_EQ(t.Steps(), typed + 1);
    // Three pixels in document units, as the mouse moves in whole pixels and its points are
    // rounded on the way.
    const int slack = 3 * t.tool->PixelsToTile(1);
    for (const auto& [letter, before] : {std::pair(1, before1), std::pair(3, before3)}) {
        EXPECT_NEAR(t.Handle(letter).x, before.x + move.cx, slack) << letter;
        EXPECT_NEAR(t.Handle(letter).y, before.y + move.cy, slack) << letter;
    }
    // An undo puts the letters back and lets go of them.
    t.Undo();
    // Compared without slack: undo restores the old position and does not move the letter back by
    // a rounded distance.
    EXPECT_EQ(t.Handle(3).x, before3.x);
    EXPECT_EQ(t.Handle(3).y, before3.y);
    EXPECT_TRUE(t.tool->GetSelectedCharacters().empty());

    // Turned with Shift, a letter snaps to whole steps of 15 degrees.
    t.Click(t.Handle(2));
    const auto rotation = t.tool->GetRotationHandle();
    ASSERT_TRUE(rotation);
    const CPoint centre = t.Handle(2);
    // From straight above the letter to 40 degrees further round, which snaps to 45.
    const double radius = std::hypot(double(rotation->x - centre.x), double(rotation->y - centre.y));
    // Counted from the right and upwards, so straight above the letter is 90 degrees and 130 is 40
    // further round. The nearest step of 15 is 45.
    const double turned = 130.0 * std::numbers::pi / 180.0;
    const CPoint to(centre.x + LONG(std::lround(radius * std::cos(turned))),
                    centre.y - LONG(std::lround(radius * std::sin(turned))));
    KeyState::SetDown(VK_SHIFT, true);
    t.Drag(t.Client(*rotation), t.Client(to), Qt::ShiftModifier);
    KeyState::Reset();
    // Still one more than after typing: the move was undone above, and the turn takes its place on
    // the stack.
    EXPECT_EQ(t.Steps(), typed + 1);
    const int tenths = t.Atts(2).Get(Lettrix::GlyphIntRotation);
    // The attribute holds tenths of a degree, so 45 degrees is 450.
    EXPECT_EQ(tenths, 450);
    EXPECT_EQ(t.Atts(1).Get(Lettrix::GlyphIntRotation), 0);
}

// Over a handle the pointer shows which way it moves; while it is dragged the value it sets stands beside the
// pointer. Escape leaves the text as it was.
TEST(TextNodeTool, HandlesPointTheWayTheyMoveAndTheirDragsShowTheValueTheySet)
{
    struct Case {
        const char* name;
        CTextNodeMt::HandleKind kind;   // kCharacter: letter 2
        CSize move;                     // share of an inch
        HCURSOR cursor;
        const char* label;              // what the label starts with
    };
    const Case cases[] = {
        {"leading", CTextNodeMt::kLeading, CSize(0, kInch / 4), IDC_SIZENS, "Leading: "},
        {"letter spacing", CTextNodeMt::kLetterSpacing, CSize(kInch / 2, 0), IDC_SIZEWE, "Letter Spacing: "},
        {"measure inwards", CTextNodeMt::kMeasure, CSize(-kInch / 4, 0), IDC_SIZEWE, "Wrapping: measure "},
        {"measure outwards", CTextNodeMt::kMeasure, CSize(kInch, 0), IDC_SIZEWE, "Wrapping: Off"},
        {"a letter", CTextNodeMt::kCharacter, CSize(kInch / 4, 0), 148, "Offset: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeView t;
        ASSERT_NE(t.tool, nullptr);
        // Letters have handles of their own, found by number; the others belong to the whole text
        // and are asked for by kind.
        const std::optional<CPoint> handle =
            c.kind == CTextNodeMt::kCharacter ? std::optional(t.Handle(2)) : t.tool->GetObjectHandle(c.kind);
        ASSERT_TRUE(handle);
        const QString before = t.text->GetTextAtts()->GetText();
        const int typed = t.Steps();
        // The pointer is chosen by what the mouse is over, so it has to be on the handle before
        // GetCursor is asked.
        t.Mouse(QEvent::MouseMove, t.Client(*handle));
        HCURSOR cursor = 0;
        ASSERT_TRUE(t.tool->GetCursor(cursor));
        EXPECT_EQ(cursor, c.cursor);
        EXPECT_TRUE(t.tool->GetDragLabelText().isEmpty()) << "no label before a drag";
        // The last argument leaves the button down, since the label is there only during the drag.
        // The test must then send the release itself and clear the dragging flag.
        t.Drag(t.Client(*handle), t.Client(CPoint(handle->x + c.move.cx, handle->y + c.move.cy)), Qt::NoModifier, false);
        EXPECT_TRUE(t.tool->GetDragLabelText().startsWith(QLatin1String(c.label))) << t.tool->GetDragLabelText().toStdString();
        EXPECT_FALSE(t.tool->GetDragLabelBounds().IsRectEmpty()) << "the redraw takes in the label";
        // Escape comes before the release, so the release finds no drag to finish and no step is
        // made.
        t.Escape();
        t.Mouse(QEvent::MouseButtonRelease, t.Client(*handle));
        t.dragging = false;
        EXPECT_EQ(t.Steps(), typed);
        EXPECT_TRUE(t.tool->GetDragLabelBounds().IsRectEmpty());
    }

    // A letter's rotation handle shows turning arrows; the label follows the angle it snaps to with Shift.
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    t.Click(t.Handle(2));
    const auto rotation = t.tool->GetRotationHandle();
    ASSERT_TRUE(rotation);
    t.Mouse(QEvent::MouseMove, t.Client(*rotation));
    HCURSOR cursor = 0;
    ASSERT_TRUE(t.tool->GetCursor(cursor));
    EXPECT_EQ(cursor, 2296u) << "arrows turning about the top";
    const CPoint centre = t.Handle(2);
    const double radius = std::hypot(double(rotation->x - centre.x), double(rotation->y - centre.y));
    const double turned = 130.0 * std::numbers::pi / 180.0;
    // Keeps the handle's distance from the letter, so that only the angle changes.
    const CPoint to(centre.x + LONG(std::lround(radius * std::cos(turned))),
                    centre.y - LONG(std::lround(radius * std::sin(turned))));
    KeyState::SetDown(VK_SHIFT, true);
    t.Drag(t.Client(*rotation), t.Client(to), Qt::ShiftModifier, false);
    const QString label = t.tool->GetDragLabelText();
    EXPECT_TRUE(label.startsWith(QLatin1String("Angle: 45"))) << label.toStdString();
    ASSERT_TRUE(t.tool->GetCursor(cursor));
    EXPECT_NE(cursor, 2296u) << "the arrows turn with the letter";
    // Released without Escape this time, so the turn takes effect and the value shown in the label
    // can be compared with the one stored.
    t.Mouse(QEvent::MouseButtonRelease, t.Client(to), Qt::ShiftModifier);
    t.dragging = false;
    KeyState::Reset();
    EXPECT_EQ(t.Atts(2).Get(Lettrix::GlyphIntRotation), 450);
}

TEST(TextNodeTool, TheSpacingHandleWidensTheTextAndADoubleClickResetsIt)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    const double width = t.Width();
    const auto handle = t.tool->GetObjectHandle(CTextNodeMt::kLetterSpacing);
    ASSERT_TRUE(handle);
    const int typed = t.Steps();
    t.Drag(t.Client(*handle), t.Client(CPoint(handle->x + kInch, handle->y)));
    EXPECT_EQ(t.Steps(), typed + 1);
    // One inch of drag must give one inch of width for the whole text, however it is shared among
    // the letters; the check allows a twentieth of an inch.
    EXPECT_NEAR(t.Width(), width + kInch, kInch / 20);
    EXPECT_GT(t.Atts(0).GetFlat().GetRelLetterSpace(), 0.0);
    // The handle has moved along with the wider text, so its old place no longer serves.
    const auto moved = t.tool->GetObjectHandle(CTextNodeMt::kLetterSpacing);
    ASSERT_TRUE(moved);
    // A double click arrives as press, release, double click, release. Click sends the first two,
    // and the lines below send the rest.
    t.Click(*moved);
    t.Mouse(QEvent::MouseButtonDblClick, t.Client(*moved));
    t.Mouse(QEvent::MouseButtonRelease, t.Client(*moved));
    EXPECT_DOUBLE_EQ(t.Atts(0).GetFlat().GetRelLetterSpace(), 0.0);
    EXPECT_NEAR(t.Width(), width, 10.0);
}

TEST(TextNodeTool, TheMeasureHandleWrapsTheTextAndStopsAtItsNaturalWidth)
{
    // The handle's move as a share of the text's natural width; what the text then wraps at, as the same share.
    struct Case {
        const char* name;
        double move;
        double measure;
        bool wraps;
    };
    // The middle case is held to the natural width, where wrapping would change nothing and so
    // stays off. The last one is dragged a whole width past the left end and is held to zero, not
    // to a negative measure.
    const Case cases[] = {
        {"half as wide", -0.5, 0.5, true},
        {"wider than it is", 0.5, 1.0, false},
        {"past its left end", -2.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeView t;
        ASSERT_NE(t.tool, nullptr);
        const auto [natural, wrapped] = t.Measure();
        ASSERT_FALSE(wrapped);
        const auto handle = t.tool->GetObjectHandle(CTextNodeMt::kMeasure);
        ASSERT_TRUE(handle);
        const int typed = t.Steps();
        const CPoint to(handle->x + LONG(std::lround(natural * c.move)), handle->y);
        t.Drag(t.Client(*handle), t.Client(to));
        // This also holds for the case that ends unwrapped as it began: its drag makes a step too.
        EXPECT_EQ(t.Steps(), typed + 1);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Measure"));
        const auto [measure, wraps] = t.Measure();
        EXPECT_EQ(wraps, c.wraps);
        // A twentieth of the width covers pixel rounding.
        EXPECT_NEAR(measure, natural * c.measure, natural / 20 + 1.0);
        EXPECT_GE(t.text->GetTextAtts()->GetFrameAtts().measure, 0);
        EXPECT_EQ(t.tool->GetPreview(), nullptr) << "the preview goes with the drag";
        t.Undo();
        // An exact comparison: after the undo the text must compose to the very width it had,
        // unwrapped.
        EXPECT_EQ(t.Measure(), std::make_pair(natural, false));
    }
}

TEST(TextNodeTool, AMeasureDragShowsTheWrappedTextLiveAndEscapeLeavesItAsItWas)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    const auto [natural, wrapped] = t.Measure();
    const auto handle = t.tool->GetObjectHandle(CTextNodeMt::kMeasure);
    ASSERT_TRUE(handle);
    const int typed = t.Steps();
    const int lines = NodeView::Lines(*t.text->GetTextAtts());
    // The button stays down, so everything up to Escape is checked in the middle of the drag.
    t.Drag(t.Client(*handle), t.Client(CPoint(handle->x - LONG(natural / 2), handle->y)), Qt::NoModifier, false);
    // Only used while the drag lasts. After Escape the tool is asked again, as the preview goes
    // away with the drag.
    const CTextAtt* preview = t.tool->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsWrapping());
    const Lettrix::CLayRect frame = preview->GetColumnRect();
    // Uses the same cut to whole units as the drag's target, so that only the mouse's rounding is
    // left to allow for.
    EXPECT_NEAR(frame.right - frame.left, natural - LONG(natural / 2), natural / 20 + 1.0) << "the copy wraps there";
    EXPECT_EQ(NodeView::Lines(*t.text->GetTextAtts()), lines) << "the text itself waits for the release";
    EXPECT_EQ(t.Measure(), std::make_pair(natural, wrapped));
    EXPECT_NE(preview->GetRoot(), t.text->GetTextAtts()->GetRoot()) << "the copy is no story of the document";
    t.Escape();
    t.Mouse(QEvent::MouseButtonRelease, t.Client(*handle));
    t.dragging = false;
    EXPECT_EQ(t.tool->GetPreview(), nullptr);
    EXPECT_EQ(t.Steps(), typed);
    EXPECT_EQ(t.Measure(), std::make_pair(natural, wrapped));
}

TEST(TextNodeTool, ADoubleClickOnTheMeasureHandleEndsWrapping)
{
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    const auto handle = t.tool->GetObjectHandle(CTextNodeMt::kMeasure);
    ASSERT_TRUE(handle);
    const double natural = t.Measure().first;
    t.Drag(t.Client(*handle), t.Client(CPoint(handle->x - LONG(natural / 2), handle->y)));
    ASSERT_TRUE(t.Measure().second);
    // Counted after the wrapping drag, so that the step checked at the end is the double click's
    // own.
    const int wrappedSteps = t.Steps();
    const auto moved = t.tool->GetObjectHandle(CTextNodeMt::kMeasure);
    ASSERT_TRUE(moved);
    t.Click(*moved);
    t.Mouse(QEvent::MouseButtonDblClick, t.Client(*moved));
    t.Mouse(QEvent::MouseButtonRelease, t.Client(*moved));
    EXPECT_FALSE(t.Measure().second);
    EXPECT_NEAR(t.Measure().first, natural, natural / 20 + 1.0);
    // The plain click that opens the double click moves nothing and must add no step.
    EXPECT_EQ(t.Steps(), wrappedSteps + 1);
}

// The handles as drawn: leading, letter spacing and measure outside the text, a square on every letter (the
// selected one filled) and the rotation handle beside it; then, while the measure handle is held halfway in, the
// copy of the text wrapped there with its frame.
TEST(TextNodeTool, TheHandlesAndTheLiveMeasurePreviewAsDrawn)
{
    // Declared before the view, so the default handle size is in force when the view is made and
    // the saved preferences outlive it.
    DefaultHandles defaults;
    NodeView t;
    ASSERT_NE(t.tool, nullptr);
    // Large enough to tell the handles apart.
    t.view->SetZoom(300, 100);
    // Clicked after the zoom has changed. Handle gives a point on the spread, which Click turns
    // into pixels at the present zoom.
    t.Click(t.Handle(2));
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/text-node-handles.png"), 8);

    const auto handle = t.tool->GetObjectHandle(CTextNodeMt::kMeasure);
    ASSERT_TRUE(handle);
    const double natural = t.Measure().first;
    t.Drag(t.Client(*handle), t.Client(CPoint(handle->x - LONG(natural / 2), handle->y)), Qt::NoModifier, false);
    // Without a preview the second picture could not show the wrapped copy, so the test stops here
    // instead of reporting a picture that differs.
    ASSERT_NE(t.tool->GetPreview(), nullptr);
    // Taken with the button still down. The area comes from the text's own bounds, which wait for
    // the release, so it still spans the unwrapped text.
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/text-node-measure-preview.png"), 8);
    t.Escape();
    t.Mouse(QEvent::MouseButtonRelease, t.Client(*handle));
    t.dragging = false;
}

} // namespace textnode_test

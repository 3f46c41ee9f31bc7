// The 3D decoupage tool in an offscreen view with the real tool set and command targets: converting the
// selection, the context toolbar's edits and removal, each one undo step.
#include "SelectToolFixture.h"

#include "commandtargets/DecoupageCommandTarget.h"
#include "decor/DecoupageDrawObject.h"
#include "commandtargets/DecoupageLayoutQuestion.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "document/Spread.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/Cursor.h"
#include "objects/PolyCurveDo.h"
#include "support/ConfigurableTestSupport.h"
#include "tools/DecoupageMouseTool.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QPixmap>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Sent through the view's command routing by Command(), not by a direct call on a target.
constexpr UINT kDecoupageToolCommand = 2243;

// An active view holding the document, with shortcuts to the sheet, the newest undo text and a
// command target. Tests add a box, convert it with the tool command and then compare Steps() with
// a count taken beforehand.
struct DecoupageView : selecttool_test::ToolView {
    DecoupageView()
    {
        view->OnActivateView(TRUE, view.get(), nullptr);
        Settle();
    }
    bool Command(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    QString UndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // Looks only at the current layer of the first spread and returns the first sheet there, or
    // null if there is none. The pointer owns nothing, so tests ask again after each edit instead
    // of keeping it.
    DecoupageDrawObject* Sheet() const
    {
        for (const CPtr<CBaseDo>& object : doc.GetSpread(0)->GetCurrentLayer()->GetObjects())
            if (auto* sheet = dynamic_cast<DecoupageDrawObject*>(object.get()))
                return sheet;
        return nullptr;
    }
    // A target of the view's own kind, for the actions the bar's controls run.
    DecoupageCommandTarget* Target()
    {
        // Made on first use and then reused, so successive edits in a test go through one target.
        if (!target) {
            target = std::make_unique<DecoupageCommandTarget>();
            target->Init(&doc, view.get());
        }
        return target.get();
    }
    // Declared in the derived struct, so it is destroyed before the document and view whose
    // pointers Init() received.
    std::unique_ptr<DecoupageCommandTarget> target;
};

} // namespace

TEST(DecoupageTool, TheToolCommandConvertsThePhotoInOneStepAndEditsIt)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    // Counted after the box is added, so that the comparison below covers the conversion alone.
    const int steps = v.Steps();
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    v.Settle();
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.UndoText(), QStringLiteral("3D Decoupage"));
    ASSERT_TRUE(v.Sheet());
    ASSERT_TRUE(v.Tool());
    EXPECT_EQ(v.Tool()->GetToolClassName(), QStringLiteral("DecoupageMouseTool"));
    ASSERT_EQ(v.Selection().GetCount(), 1);
    // The new sheet replaces the box as the selection, which is what lets the repeated command
    // below find a sheet on its own.
    EXPECT_EQ(v.Selection().GetChild(0).get(), v.Sheet());

    // The command again, on the sheet alone, converts nothing and keeps the tool.
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.Tool()->GetToolClassName(), QStringLiteral("DecoupageMouseTool"));

    DecoupageCommandTarget* target = v.Target();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->SetNumber(DecoupageCommandTarget::kLayers, 4));
    // The count includes the base: 4 layers make 5.
    EXPECT_EQ(v.Sheet()->GetLayerCount(), 5);
    // 200 is accepted but limited to 10 layers, which with the base makes 11. A number over 255 is
    // refused outright instead, as the next test shows.
    EXPECT_TRUE(target->SetNumber(DecoupageCommandTarget::kLayers, 200));
    EXPECT_EQ(v.Sheet()->GetLayerCount(), 11);
    EXPECT_EQ(v.UndoText(), QStringLiteral("Edit 3D Decoupage"));
}

TEST(DecoupageTool, NumbersOutsideTheFieldTypeAreRefusedWithAMessage)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    const int steps = v.Steps();
    // One answer for each of the three refusals below.
    auto scripted = std::make_unique<OCScriptedResponder>(std::initializer_list<int>{IDOK, IDOK, IDOK});
    // Ownership moves to the registry of responders on the next line, so this plain pointer is
    // kept for reading the messages. It is good only until the previous responder is put back.
    OCScriptedResponder* responder = scripted.get();
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(scripted));
    DecoupageCommandTarget* target = v.Target();
    ASSERT_TRUE(target);
    // The layer number must fit 0 to 255 and the rotation must stay below 65536; 256, -1 and 65536
    // each lie just outside. SetNumber() returns false and shows a message for each one.
    EXPECT_FALSE(target->SetNumber(DecoupageCommandTarget::kLayers, 256));
    EXPECT_FALSE(target->SetNumber(DecoupageCommandTarget::kLayers, -1));
    EXPECT_FALSE(target->SetNumber(DecoupageCommandTarget::kRotateTop, 65536));
    EXPECT_EQ(responder->Asked().size(), 3u);
    // Putting the old responder back also destroys the scripted one, so its messages have to be
    // counted before this line.
    OCSetResponder(std::move(previous));
    EXPECT_EQ(v.Steps(), steps);
}

TEST(DecoupageTool, LeavingShrinkModeTurnsTheShadowOnInTheSameStep)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    DecoupageCommandTarget* target = v.Target();
    ASSERT_TRUE(target);
    // Shrink mode is switched on and the shadow off, and the two assertions confirm that starting
    // state. Without them the final checks could pass with nothing having changed.
    target->ToggleShrink();
    target->ToggleShadow();
    ASSERT_TRUE(v.Sheet()->GetScaleLayers());
    ASSERT_FALSE(v.Sheet()->GetShowShadow());
    const int steps = v.Steps();
    // One toggle changes two properties, yet a single undo must take both back.
    target->ToggleShrink();
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_FALSE(v.Sheet()->GetScaleLayers());
    EXPECT_TRUE(v.Sheet()->GetShowShadow());
}

TEST(DecoupageTool, RemoveGivesTheBaseBackAsOneStep)
{
    DecoupageView v;
    // The box is held here so that it can be compared after the conversion has taken it off the
    // layer.
    const CPtr<CBaseDo> box = v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    const int steps = v.Steps();
    ASSERT_TRUE(v.Command(DecoupageCommandTarget::kRemove));
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.UndoText(), QStringLiteral("Remove Decoupage"));
    EXPECT_EQ(v.Sheet(), nullptr);
    // The very object that was converted is back on the layer, not a copy of it.
    EXPECT_EQ(box->GetLayer().get(), v.doc.GetSpread(0)->GetCurrentLayer());
}

namespace {

// A project whose page model can add pages, as Layout For Print appends to it.
void MakeLayoutProject(DecoupageView& v)
{
    // Setting up from the model gives the document new contents, so this has to run before a box
    // is added. The current layer is chosen afterwards because Sheet() searches that layer.
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 576000));
    model.SetPageCount(1);
    model.SetCanAddPages(true);
    v.doc.InitFromDocModel(model, false);
    v.doc.GetSpread(0)->SetCurrentLayer(0, false);
    v.Settle();
}

// Layout For Print writes its base choice to the user settings, so its tests use the settings
// fixture instead of a plain TEST.
class DecoupageLayoutTool : public FreshSettings {};

// Returns -1 when there is no registry or no stored value, which keeps "never stored" apart from a
// stored 0.
int StoredLayoutIncludeBase()
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    return settings ? settings->GetInt(QStringLiteral("Preferences"), QStringLiteral("LayoutForPrintIncludeBase"), -1)
                    : -1;
}

} // namespace

TEST_F(DecoupageLayoutTool, AppendsThePiecesAsOneStepAndRemembersTheBaseChoice)
{
    DecoupageView v;
    MakeLayoutProject(v);
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    const int steps = v.Steps();

    // The answer combines the button with the check box as flags. With the box checked the base is
    // laid out too, giving 5 pieces instead of 4. The second case also shows that a stored 1 is
    // replaced by 0.
    struct Case { int answer; int piecesAdded; int stored; };
    const Case cases[] = {
        {DecoupageLayoutQuestion::kAppend | DecoupageLayoutQuestion::kIncludeBaseChecked, 5, 1},
        {DecoupageLayoutQuestion::kAppend, 4, 0},
    };
    for (const Case& c : cases) {
        OCScopedResponder responder({c.answer});
        ASSERT_TRUE(v.Command(DecoupageCommandTarget::kLayoutForPrint));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].id, DecoupageLayoutQuestion::kDialogId);
        // The undo at the end of each pass takes the step back, so both passes expect the same
        // count.
        EXPECT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.UndoText(), QStringLiteral("Decoupage: Layout for Print"));
        EXPECT_EQ(v.doc.GetPageCount(), 2);
        // The pieces go to the appended page, which is spread 1; the sheet stays on spread 0.
        EXPECT_EQ(v.doc.GetSpread(1)->GetObjectCount(), c.piecesAdded);
        EXPECT_EQ(StoredLayoutIncludeBase(), c.stored);
        // The command leaves the decoupage tool for the select tool.
        EXPECT_EQ(v.Tool()->GetToolClassName(), QStringLiteral("CSelectMt"));
        ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
        EXPECT_EQ(v.doc.GetPageCount(), 1);
        // Undo has removed the second page, so the view is sent back to the page that holds the
        // sheet. The next pass needs the sheet selected, and it is added only when the selection
        // is empty.
        v.view->GoToPage(0);
        if (v.Selection().GetCount() == 0)
            v.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(v.Sheet()), 0);
    }
}

TEST_F(DecoupageLayoutTool, DoesNothingOnCancelOrForASheetLargerThanThePage)
{
    DecoupageView v;
    MakeLayoutProject(v);
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    const int steps = v.Steps();
    {
        // Cancelling counts as one question asked but must leave no step.
        OCScopedResponder responder({IDCANCEL});
        v.Command(DecoupageCommandTarget::kLayoutForPrint);
        EXPECT_EQ(responder->Asked().size(), 1u);
    }
    EXPECT_EQ(v.Steps(), steps);

    // Wider than the page: a warning and no question.
    v.Sheet()->Transform(O2DLtGeneral(O2DLtScale(4.0, 1.0)));
    {
        // The box is 216000 wide, so four times that is 864000 against a page of 720000. The
        // stretch was applied straight to the object, outside the undo stack, so the step count
        // still has to match.
        OCScopedResponder responder({IDOK});
        v.Command(DecoupageCommandTarget::kLayoutForPrint);
        ASSERT_EQ(responder->Asked().size(), 1u);
        // The kind tells a plain message from the layout question, which must not appear here.
        EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("message"));
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(QStringLiteral("Unable to arrange for printing")));
    }
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.doc.GetPageCount(), 1);
}

TEST(DecoupageHandles, TracksLieOutsideTheSheetAndValuesFollowTheirEnds)
{
    using Tool = DecoupageMouseTool;
    // Tracks lie 200 outside the bounds and stop 50 short of each end. The width track is
    // therefore at y = 2000 - 200 = 1800, from x = 1050 to 10950.
    const CRect bounds(1000, 2000, 11000, 7000);
    struct TrackCase { int kind; CPoint from; CPoint to; };
    const TrackCase tracks[] = {
        {Tool::kWidthHandle, {1050, 1800}, {10950, 1800}},
        {Tool::kHeightHandle, {800, 2050}, {800, 6950}},
        {Tool::kXOffsetHandle, {1050, 7200}, {10950, 7200}},
        {Tool::kYOffsetHandle, {11200, 2050}, {11200, 6950}},
    };
    for (const TrackCase& c : tracks) {
        const Tool::Track track = Tool::HandleTrack(bounds, c.kind, 200, 50);
        EXPECT_EQ(track.first, c.from) << c.kind;
        EXPECT_EQ(track.second, c.to) << c.kind;
    }

    // Top layer (selector 1): the far left asks for its minimum, beyond the right end for its maximum.
    const Tool::Track width = Tool::HandleTrack(bounds, Tool::kWidthHandle, 200, 50);
    struct ValueCase { int kind; int selector; CPoint at; float value; };
    // The top layer's width runs from 0.1 to 0.8, while the first layer's reaches 0.9. For the
    // offset, (6000 - 1050) / 9900 = 0.5. Positions past either end are held to the limit, so -500
    // gives 0.
    const ValueCase values[] = {
        {Tool::kWidthHandle, 1, {0, 1800}, 0.1f},
        {Tool::kWidthHandle, 1, {20000, 1800}, 0.8f},
        {Tool::kWidthHandle, 0, {10950, 1800}, 0.9f},
        {Tool::kXOffsetHandle, 2, {6000, 7200}, 0.5f},
        {Tool::kXOffsetHandle, 2, {-500, 7200}, 0.0f},
    };
    for (const ValueCase& c : values)
        EXPECT_NEAR(Tool::HandleValueAt(width, c.kind, c.selector, c.at), c.value, 1e-6) << c.kind << " " << c.selector;
}

TEST(DecoupageHandles, ANewSheetShowsItsWidthAtTheTrackEndAndCentredOffsets)
{
    O2DPolyCurve curve;
    curve.AddRect(CRect(0, 0, 100000, 50000));
    // The sheet wraps a curve and belongs to no document; the handle functions used here are
    // static and need just the sheet.
    const CPtr<DecoupageDrawObject> sheet = MakePtr<DecoupageDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
    // The first layer's default width 0.9 is the top of its range.
    EXPECT_NEAR(DecoupageMouseTool::HandleFraction(*sheet, DecoupageMouseTool::kWidthHandle, 0), 1.0, 1e-6);
    EXPECT_NEAR(DecoupageMouseTool::HandleFraction(*sheet, DecoupageMouseTool::kXOffsetHandle, 2), 0.5, 1e-6);
    EXPECT_TRUE(DecoupageMouseTool::HasHeightHandle(*sheet));
    // In shrink mode width and height are one size, so the height handle goes and the size counts
    // as linked.
    sheet->SetScaleLayers(true);
    EXPECT_FALSE(DecoupageMouseTool::HasHeightHandle(*sheet));
    EXPECT_TRUE(DecoupageMouseTool::IsSizeLinked(*sheet, 2));
}

TEST(DecoupageHandles, DraggingTheWidthHandleLeavesOneStepAndATinyDragNone)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    // Selector 0 addresses the first layer alone, 1 the top layer and 2 both ends.
    tool->SetLayerSelector(0);
    const int steps = v.Steps();
    const QPoint handle = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kWidthHandle));

    // Half way back along the track: the first layer's width drops from 0.9 towards 0.55.
    const DecoupageMouseTool::Track track = tool->GetHandleTrack(DecoupageMouseTool::kWidthHandle);
    // The track is measured in document units; Pixels() turns the distance into client pixels for
    // the mouse.
    const int half = (track.second.x - track.first.x) / 2;
    v.Drag(handle, handle - QPoint(v.Pixels(half, 0).x(), 0));
    v.Settle();
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.UndoText(), QStringLiteral("Edit 3D Decoupage"));
    // The first layer's width runs from 0.2 to 0.9, so half the track gives 0.2 + 0.35 = 0.55. The
    // tolerance absorbs rounding to whole pixels.
    EXPECT_NEAR(v.Sheet()->GetLayerWidth(0), 0.55, 0.03);
    EXPECT_EQ(tool->GetActiveHandle(), DecoupageMouseTool::kNoHandle);

    // One pixel: below the smallest drag that counts, and no temporary step stays behind.
    const float before = v.Sheet()->GetLayerWidth(0);
    // The handle has moved with the width, so its position is read again before the second press.
    const QPoint moved = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kWidthHandle));
    v.Drag(moved, moved + QPoint(1, 0));
    v.Settle();
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_FLOAT_EQ(v.Sheet()->GetLayerWidth(0), before);
}

// Right after the tool command has made a sheet of the selected box, the overlay shows the four layer handles, and
// the select tool's transform handles are gone: a press on the sheet's corner grabs no scale handle.
TEST(DecoupageHandles, ANewSheetShowsItsLayerHandlesInsteadOfTheTransformHandles)
{
    DecoupageView v;
    const CRect box(72000, 72000, 288000, 216000);
    v.AddBox(box);
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    v.Settle();
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    ASSERT_NE(v.Sheet(), nullptr);
    // Draws the overlay now, so that the image read below shows the current handles.
    tool->RedrawOverlay();
    // Format_ARGB32 holds colours that are not premultiplied by alpha, so alpha and grey can be
    // judged separately.
    const QImage overlay = v.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32);
    for (const int kind : {DecoupageMouseTool::kWidthHandle, DecoupageMouseTool::kHeightHandle,
                           DecoupageMouseTool::kXOffsetHandle, DecoupageMouseTool::kYOffsetHandle}) {
        SCOPED_TRACE(kind);
        const QPoint at = v.Client(tool->GetHandlePosition(kind));
        // Reading a pixel outside a QImage gives no valid colour, so the position is checked
        // first.
        ASSERT_TRUE(overlay.rect().contains(at));
        // The handle is a white disc.
        const QRgb pixel = overlay.pixel(at);
        EXPECT_GT(qAlpha(pixel), 200);
        EXPECT_GT(qGray(pixel), 200);
    }

    CPoint corner = box.TopLeft();
    // HitTest() takes tile coordinates, while the box is given in those of the spread.
    v.view->GetSpreadToTileTransform(0, true).ApplyTo(corner);
    int feedback = 0;
    tool->HitTest(0, corner, feedback);
    EXPECT_NE(tool->GetHitMode(), HitMode::Handle);
}

// A double click on the horizontal offset handle puts the offset of both ends back in the middle, as one step.
TEST(DecoupageHandles, ADoubleClickPutsAnOffsetBackInTheMiddle)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    tool->SetLayerSelector(2);
    const QPoint handle = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle));
    // 40000 of a track a little shorter than the 216000 wide box is nearly a fifth, which takes
    // the offset from 0.5 to about 0.3. The assertion below makes sure the double click has
    // something to undo.
    v.Drag(handle, handle - QPoint(v.Pixels(40000, 0).x(), 0));
    v.Settle();
    ASSERT_LT(v.Sheet()->GetLayerXOffset(0), 0.4f);

    const int steps = v.Steps();
    const QPoint moved = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle));
    // Qt delivers a double click as press, release, double click, release. The first press and
    // release reach the handle as an ordinary click and must add no step of their own.
    v.Mouse(QEvent::MouseMove, moved);
    v.Mouse(QEvent::MouseButtonPress, moved);
    v.Mouse(QEvent::MouseButtonRelease, moved);
    v.Mouse(QEvent::MouseButtonDblClick, moved);
    v.Mouse(QEvent::MouseButtonRelease, moved);
    v.Settle();
    EXPECT_FLOAT_EQ(v.Sheet()->GetLayerXOffset(0), 0.5f);
    // Selector 2 is in force, so the top layer's offset returns to the middle together with the
    // first one's.
    EXPECT_FLOAT_EQ(v.Sheet()->GetLayerXOffset(1), 0.5f);
    EXPECT_EQ(v.Steps(), steps + 1);
}

// The handles' read-outs: the size while the height follows the width, else width and height apart; offsets in
// percent of the free space. Over a handle the status line gives its hint.
TEST(DecoupageHandles, ReadOutsAndHintsNameWhatTheHandleSets)
{
    O2DPolyCurve curve;
    curve.AddRect(CRect(0, 0, 100000, 50000));
    const CPtr<DecoupageDrawObject> sheet = MakePtr<DecoupageDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
    // A new sheet has equal width and height, hence one "Size". Lowering the first layer's height
    // to 0.7 on the next line separates them, and the read-outs change to "Width" and "Height".
    EXPECT_EQ(DecoupageMouseTool::HandleReadOut(*sheet, DecoupageMouseTool::kWidthHandle, 2), QStringLiteral("Size: 90%"));
    sheet->SetLayerHeight(0, 0.7f);
    struct ReadOutCase { int kind; const char* text; };
    const ReadOutCase cases[] = {
        {DecoupageMouseTool::kWidthHandle, "Width: 90%"},
        {DecoupageMouseTool::kHeightHandle, "Height: 70%"},
        {DecoupageMouseTool::kXOffsetHandle, "Horizontal Offset: 50%"},
        {DecoupageMouseTool::kYOffsetHandle, "Vertical Offset: 50%"},
    };
    for (const ReadOutCase& c : cases)
        EXPECT_EQ(DecoupageMouseTool::HandleReadOut(*sheet, c.kind, 0), QString::fromLatin1(c.text)) << c.kind;

    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    CPoint at = tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle);
    v.view->GetSpreadToTileTransform(0, true).ApplyTo(at);
    int feedback = 0;
    // The hit test records which handle lies under the point, and the status line is then taken
    // from that.
    tool->HitTest(0, at, feedback);
    EXPECT_EQ(tool->GetStatusLine(),
              QStringLiteral("Adjusts the horizontal offset of the selected decoupage layer(s)."));
}

// While a handle is dragged its read-out stands on the page right and down of the handle, twice the handle size
// away, and goes with the release.
TEST(DecoupageHandles, ADraggedHandleShowsItsReadOutBesideIt)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    tool->SetLayerSelector(2);
    const QPoint handle = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle));
    // The last argument leaves the button down, so the test can look at the tool in the middle of
    // the drag.
    v.Drag(handle, handle - QPoint(v.Pixels(40000, 0).x(), 0), Qt::NoModifier, false);
    ASSERT_EQ(tool->GetActiveHandle(), DecoupageMouseTool::kXOffsetHandle);
    const QString text = tool->GetDragLabelText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Horizontal Offset: "))) << text.toStdString();
    EXPECT_NE(text, QStringLiteral("Horizontal Offset: 50%"));

    CPoint moved = tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle);
    v.view->GetSpreadToTileTransform(0, true).ApplyTo(moved);
    const CPoint anchor = tool->GetDragLabelAnchor();
    EXPECT_EQ(anchor.x - moved.x, tool->GetLabelOffset());
    EXPECT_EQ(anchor.y - moved.y, tool->GetLabelOffset());
    // The label offset is in paper units, so it is converted to pixels before being compared with
    // the handle size. One pixel is allowed for rounding.
    EXPECT_NEAR(v.view->PaperToClient(CSize(tool->GetLabelOffset(), 0)).cx, 2 * tool->GetHandleSize(), 1);

    // Inside the label's box: its white ground, within what the drag redraws.
    const CPoint client = v.view->PaperToClient(anchor);
    // Two pixels in from the anchor lands on the label's ground and not on its edge.
    const QPoint inside(client.x + 2, client.y + 2);
    // If the feedback bounds left the label out, a redraw limited to them could leave parts of it
    // behind.
    EXPECT_TRUE(tool->GetFeedbackBounds().PtInRect(v.view->ClientToPaper(CPoint(inside.x(), inside.y()))));
    // Only with the tool read-outs on in the preferences.
    const auto overlayAt = [&v, tool, inside] {
        tool->RedrawOverlay();
        return v.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32).pixel(inside);
    };
    CPreferences* preferences = CPreferences::Instance();
    // The preferences are one shared instance, so the old value is kept and put back at the end
    // for later tests.
    const bool readOuts = preferences->GetDisplayToolReadout();
    preferences->SetDisplayToolReadout(false);
    EXPECT_LT(qAlpha(overlayAt()), 100);
    preferences->SetDisplayToolReadout(true);
    const QRgb label = overlayAt();
    EXPECT_GT(qAlpha(label), 200);
    EXPECT_GT(qGray(label), 200);

    v.Mouse(QEvent::MouseButtonRelease, handle - QPoint(v.Pixels(40000, 0).x(), 0));
    // The release was sent by hand rather than by Drag(), so the fixture's own flag has to be
    // cleared here as well.
    v.dragging = false;
    v.Settle();
    tool->RedrawOverlay();
    EXPECT_LT(qAlpha(v.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32).pixel(inside)), 100);
    preferences->SetDisplayToolReadout(readOuts);
}

// Over a layer handle, and while it is dragged, the cursor is the value-handle pointer: a picture of its own whose
// tip is the hot spot. Off the handles the select tool's cursor stands.
TEST(DecoupageHandles, TheValueHandleCursorShowsOverAndWhileDraggingAHandle)
{
    DecoupageView v;
    const CRect box(72000, 72000, 288000, 216000);
    v.AddBox(box);
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    constexpr HCURSOR kValueHandleCursor = 148;
    const O2DLtGeneral toTile = v.view->GetSpreadToTileTransform(0, true);
    CPoint handle = tool->GetHandlePosition(DecoupageMouseTool::kYOffsetHandle);
    toTile.ApplyTo(handle);
    int feedback = 0;
    tool->HitTest(0, handle, feedback);
    HCURSOR cursor = 0;
    ASSERT_TRUE(tool->GetCursor(cursor));
    EXPECT_EQ(cursor, kValueHandleCursor);
    const QCursor shown = QCursorOfHandle(cursor);
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    // The hot spot at (1, 1) must be painted, as it is the tip of the pointer, while (30, 2) lies
    // off the arrow and must be fully transparent.
    EXPECT_EQ(shown.hotSpot(), QPoint(1, 1));
    const QImage picture = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(qAlpha(picture.pixel(1, 1)), 100);
    EXPECT_EQ(qAlpha(picture.pixel(30, 2)), 0);

    // The middle of the sheet is away from the tracks, which all lie outside its bounds.
    CPoint centre = box.CenterPoint();
    toTile.ApplyTo(centre);
    tool->HitTest(0, centre, feedback);
    // Cleared so that the handle cursor from the earlier call cannot be mistaken for a new answer.
    cursor = 0;
    tool->GetCursor(cursor);
    EXPECT_NE(cursor, kValueHandleCursor);

    const QPoint from = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kYOffsetHandle));
    const QPoint to = from + QPoint(0, v.Pixels(0, 30000).y());
    v.Drag(from, to, Qt::NoModifier, false);
    ASSERT_EQ(tool->GetActiveHandle(), DecoupageMouseTool::kYOffsetHandle);
    // No hit test comes between the drag and this call, so the cursor has to follow from the
    // active handle.
    ASSERT_TRUE(tool->GetCursor(cursor));
    EXPECT_EQ(cursor, kValueHandleCursor);
    v.Mouse(QEvent::MouseButtonRelease, to);
    v.dragging = false;
    v.Settle();
}

// A press on a handle while the current layer is locked starts no drag: the locked-layer message shows once and
// the sheet keeps its width, without a step.
TEST(DecoupageHandles, APressOnAHandleOfALockedLayerOnlyShowsTheLockedMessage)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    tool->SetLayerSelector(0);
    const int steps = v.Steps();
    const float width = v.Sheet()->GetLayerWidth(0);
    const QPoint handle = v.Client(tool->GetHandlePosition(DecoupageMouseTool::kWidthHandle));
    // Locked only now, because the sheet must first be made and its handle located.
    v.doc.GetSpread(0)->GetCurrentLayer()->SetFlag(CLayer::kLocked, true);
    // Three answers are queued though one message is expected, so that a repeated message would be
    // answered and counted.
    auto scripted = std::make_unique<OCScriptedResponder>(std::initializer_list<int>{IDOK, IDOK, IDOK});
    OCScriptedResponder* responder = scripted.get();
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(scripted));
    v.Drag(handle, handle - QPoint(60, 0));
    v.Settle();
    // Copied out before the scripted responder is destroyed on the next line.
    const size_t asked = responder->Asked().size();
    OCSetResponder(std::move(previous));
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_FLOAT_EQ(v.Sheet()->GetLayerWidth(0), width);
    EXPECT_EQ(tool->GetActiveHandle(), DecoupageMouseTool::kNoHandle);
}

// The layer end the handles address is stored when the tool is left and read back when it is chosen again, so
// it outlasts the program.
TEST(DecoupageHandles, TheChosenLayerEndIsKeptWhenTheToolIsLeftAndChosenAgain)
{
    DecoupageView v;
    v.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(v.Command(kDecoupageToolCommand));
    auto* tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    tool->SetLayerSelector(1);
    // Switching to another tool is what writes the selector to the settings.
    ASSERT_TRUE(v.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true));
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    // The fallback is 2, so reading 1 proves that the value was really stored.
    EXPECT_EQ(settings->GetInt(QStringLiteral("Preferences"), QStringLiteral("Decoupage Selected Layer"), 2), 1);
    EXPECT_EQ(DecoupageMouseTool::ReadStoredLayerSelector(), 1);

    ASSERT_TRUE(v.view->SetMouseToolByClass(QStringLiteral("DecoupageMouseTool"), true));
    // The tool is fetched again after the switch, as the earlier pointer may no longer be the
    // current tool.
    tool = dynamic_cast<DecoupageMouseTool*>(v.Tool());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetLayerSelector(), 1);
    // A second round with another value shows that leaving the tool replaces what was stored
    // before.
    tool->SetLayerSelector(2);
    ASSERT_TRUE(v.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true));
    EXPECT_EQ(DecoupageMouseTool::ReadStoredLayerSelector(), 2);
}

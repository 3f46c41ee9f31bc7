// Text run along a path on an offscreen view, driven by synthetic mouse and key events: a click of a text tool
// on a selected line puts text along it (in place of the line, or beside it with Ctrl) and hands over to the
// path text tool; that tool's start, end and baseline handles follow the mouse, each drag one undo step that
// Esc cancels; Tab steps between the runs of a path of several curves; the text is saved and read back whole.
#include "TextKeysFixture.h"

#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilCmdStack.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/textengine/Selection.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "text/TextAtt.h"
#include "tools/CurvedTextMt.h"
#include "tools/HandleGeometry.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <cmath>

namespace pathtext_test {

namespace {

constexpr int kInch = 72000;

struct PathView : texttool_keys::TextKeysView {
    // A line object of the given straight curves (each from one point to the next), selected.
    CPtr<CBaseDo> AddPath(const std::vector<std::pair<CPoint, CPoint>>& segments, bool closedBox = false)
    {
        O2DPolyCurve curves;
        if (closedBox) {
            curves.AddRect(CRect(segments.front().first, segments.front().second));
        } else {
            for (const auto& [from, to] : segments) {
                O2DCurve curve;
                curve.StartCurve(from);
                curve.AddLine(to);
                curves.Add(curve);
            }
        }
        CPtr<CBaseDo> path(MakePtr<CPolyCurveDo>(curves));
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(path);
        Selection().RemoveAll();
        Selection().AddObjectOnSpread(path, 0);
        return path;
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        KeyState::SetDown(VK_CONTROL, keys & Qt::ControlModifier);
        KeyState::SetDown(VK_MENU, keys & Qt::AltModifier);
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
        KeyState::Reset();
    }
    // Tab as the tool takes it: the key, then the character it types.
    void Tab(bool shift = false)
    {
        KeyState::SetDown(VK_SHIFT, shift);
        CBaseMt* current = Tool();
        current->OnKeyDown(VK_TAB, 1, 0);
        current->OnChar('\t', 1, 0);
        current->OnKeyUp(VK_TAB, 1, 0);
        KeyState::Reset();
    }
    CCurvedTextMt* PathTool() const { return dynamic_cast<CCurvedTextMt*>(Tool()); }
    CCurveTextDo* Curved() const
    {
        return doc.GetSelection()->GetCount() == 1 ? dynamic_cast<CCurveTextDo*>(doc.GetSelection()->GetObjects().front().get())
                                           : nullptr;
    }
    CCurveTextDo::TextCurve Run(int i = 0) const { return Curved()->GetTextCurve(i).value(); }
    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // Text put along a line by a click of the artistic text tool at a spread point, then typed.
    CCurveTextDo* TextAlong(const std::vector<std::pair<CPoint, CPoint>>& segments, const CPoint& at,
                            const QString& typed)
    {
        AddPath(segments);
        Use("CArtTextMt");
        Click(Client(at));
        Type(typed);
        return Curved();
    }
    // A point across the path from a spread point, pixels to the right of travel (below a line drawn rightwards).
    CPoint Across(const CPoint& base, double angle, int pixels) const
    {
        const double d = PathTool()->PixelsToTile(pixels);
        return CPoint(LONG(std::lround(base.x + std::sin(angle) * d)), LONG(std::lround(base.y + std::cos(angle) * d)));
    }
};

const CPoint kLeft(1 * kInch, 3 * kInch);
const CPoint kRight(7 * kInch, 3 * kInch);

} // namespace

TEST(PathTextTool, AClickOnASelectedLineRunsTextAlongIt)
{
    struct Case {
        const char* name;
        CPoint at;
        Qt::KeyboardModifiers keys;
        bool onPath;        // text runs along the line
        int objects;        // objects on the layer afterwards
        double start;       // the run's start, a fraction of the line
    };
    const Case cases[] = {
        {"a click on the line replaces it", CPoint(3 * kInch, 3 * kInch), Qt::NoModifier, true, 1, 2.0 / 6.0},
        {"with Ctrl the line stays", CPoint(4 * kInch, 3 * kInch), Qt::ControlModifier, true, 2, 0.5},
        {"beside the line a new artistic text", CPoint(4 * kInch, 5 * kInch), Qt::NoModifier, false, 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathView t;
        t.AddPath({{kLeft, kRight}});
        t.Use("CArtTextMt");
        t.Click(t.Client(c.at), c.keys);
        EXPECT_EQ(t.ObjectCount(), c.objects);
        EXPECT_EQ(t.Steps(), 1);
        if (!c.onPath) {
            EXPECT_EQ(t.Curved(), nullptr);
            EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CArtTextMt"));
            continue;
        }
        ASSERT_NE(t.Curved(), nullptr);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Curve Text"));
        ASSERT_NE(t.PathTool(), nullptr);
        EXPECT_EQ(t.Run().Curve, 0);
        EXPECT_NEAR(t.Run().StartOffset, c.start, 0.01);
        // The new run is edited at once: what is typed runs along the line, one step for the word.
        ASSERT_TRUE(t.PathTool()->IsInEditMode());
        t.Type(QStringLiteral("Wave"));
        EXPECT_EQ(t.Curved()->GetTextAtts()->GetText(), QStringLiteral("Wave"));
        EXPECT_EQ(t.Steps(), 2);
        // One undo of the typing and one of the creation give the line back.
        for (int i = 0; i < 2; ++i)
            t.Undo();
        ASSERT_EQ(t.ObjectCount(), 1);
        EXPECT_TRUE(t.doc.GetSpread(0)->GetCurrentLayer()->GetObject(0).Cast<CPolyCurveDo>());
    }
}

// A path text left without any text gives back the line it was laid along, with that line's look; a path the
// text made for itself goes with it.
TEST(PathTextTool, AnEmptyTextLeftOnALineGivesTheLineBack)
{
    PathView t;
    const CPtr<CBaseDo> path = t.AddPath({{kLeft, kRight}});
    CLineStyleSolid thick;
    thick.SetWidth(4000);
    path->ApplyLineStyle(&thick);
    t.Use("CArtTextMt");
    t.Click(t.Client(CPoint(3 * kInch, 3 * kInch)));
    ASSERT_NE(t.Curved(), nullptr);
    t.Use("CSelectMt");

    ASSERT_EQ(t.ObjectCount(), 1);
    const CPtr<CBaseDo> back = t.doc.GetSpread(0)->GetCurrentLayer()->GetObject(0);
    const CPtr<CPolyCurveDo> line = back.Cast<CPolyCurveDo>();
    ASSERT_TRUE(line) << "the line is on the page again";
    ASSERT_NE(line->GetLineStyleForRead(), nullptr);
    EXPECT_DOUBLE_EQ(line->GetLineStyleForRead()->GetWidth(), 4000);
    const CRect bounds = back->GetBounds();
    EXPECT_NEAR(bounds.left, kLeft.x, 4000);
    EXPECT_NEAR(bounds.right, kRight.x, 4000);
}

TEST(PathTextTool, HandlesFollowTheMouseAndEachDragIsOneStepThatEscCancels)
{
    struct Case {
        const char* name;
        int handle;
        CPoint to;           // where the handle is dropped (spread)
        double expected;     // the run's value afterwards
        const char* undo;
    };
    const Case cases[] = {
        {"start to the middle", CCurvedTextMt::kHitStartMarker, CPoint(4 * kInch, 3 * kInch), 0.5,
         "edit curve text Start Pos"},
        {"start beyond the end stays on the line", CCurvedTextMt::kHitStartMarker, CPoint(9 * kInch, 4 * kInch), 1.0,
         "edit curve text Start Pos"},
        {"start before the start stays on the line", CCurvedTextMt::kHitStartMarker, CPoint(0, 2 * kInch), 0.0,
         "edit curve text Start Pos"},
        {"end back to two thirds", CCurvedTextMt::kHitEndMarker, CPoint(5 * kInch, 3 * kInch), 4.0 / 6.0,
         "edit curve text end pos"},
    };
    for (const Case& c : cases) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? " (Esc)" : ""));
            PathView t;
            CCurveTextDo* curved = t.TextAlong({{kLeft, kRight}}, CPoint(2 * kInch, 3 * kInch), QStringLiteral("Go"));
            ASSERT_NE(curved, nullptr);
            const CCurveTextDo::TextCurve before = t.Run();
            const int steps = t.Steps();
            const auto handles = t.PathTool()->GetRunHandles();
            ASSERT_TRUE(handles);
            ASSERT_TRUE(handles->end);
            const bool start = c.handle == CCurvedTextMt::kHitStartMarker;
            const CPoint grip = t.Across(start ? handles->start : *handles->end,
                                         start ? handles->startAngle : handles->endAngle, 6);
            const QPoint to = t.Client(CPoint(c.to.x, c.to.y + (grip.y - handles->start.y)));
            t.Drag(t.Client(grip), to, Qt::NoModifier, !cancel);
            if (cancel) {
                t.Escape();
                t.Mouse(QEvent::MouseButtonRelease, to);
                t.dragging = false;
                EXPECT_DOUBLE_EQ(t.Run().StartOffset, before.StartOffset);
                EXPECT_DOUBLE_EQ(t.Run().EndOffset, before.EndOffset);
                EXPECT_EQ(t.Steps(), steps);
                continue;
            }
            const double value = start ? t.Run().StartOffset : t.Run().EndOffset;
            EXPECT_NEAR(value, c.expected, 0.01);
            EXPECT_EQ(t.Steps(), steps + 1);
            EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undo));
            t.Undo();
            EXPECT_DOUBLE_EQ(t.Run().StartOffset, before.StartOffset);
            EXPECT_DOUBLE_EQ(t.Run().EndOffset, before.EndOffset);
        }
    }
}

// A press on a node of the path edits the curve: the node moves as one undo step, the node tool's bar and keys
// take over and nothing is typed; Esc lets go of the nodes, then goes back to the text.
TEST(PathTextTool, APressOnANodeOfThePathEditsTheCurveUntilEscGoesBackToTheText)
{
    PathView t;
    CCurveTextDo* curved = t.TextAlong({{kLeft, kRight}}, CPoint(2 * kInch, 3 * kInch), QStringLiteral("Bend"));
    ASSERT_NE(curved, nullptr);
    CCurvedTextMt* tool = t.PathTool();
    ASSERT_NE(tool, nullptr);
    t.Mouse(QEvent::MouseMove, t.Client(kLeft));
    EXPECT_EQ(tool->GetHitMode(), CCurvedTextMt::kHitOnCurve);
    QString status;
    SelectionFeedback frame;
    ASSERT_TRUE(tool->GetStatusText(status, frame));
    EXPECT_EQ(status, QStringLiteral("|Click| to Edit Curve"));
    EXPECT_FALSE(tool->IsCurveMode()) << "hovering changes nothing";

    const int steps = t.Steps();
    const CPoint to(kLeft.x, kLeft.y + kInch);
    t.Drag(t.Client(kLeft), t.Client(to));
    EXPECT_TRUE(tool->IsCurveMode());
    EXPECT_EQ(t.Tool(), tool) << "the path text tool stays, its node tool does the work";
    EXPECT_EQ(tool->GetShortcutContext(), 2) << "Delete deletes nodes";
    EXPECT_EQ(t.Steps(), steps + 1);
    O2DPolyCurve path;
    ASSERT_TRUE(GetTextPathOf(*curved, path));
    ASSERT_GT(path.GetSize(), 0);
    const int slack = 3 * tool->PixelsToTile(1);
    EXPECT_NEAR(path.GetAt(0).GetPoint(0).y, to.y, slack);
    EXPECT_NEAR(path.GetAt(0).GetPoint(0).x, to.x, slack);

    const QString text = curved->GetTextAtts()->GetText();
    t.Type(QStringLiteral("x"));
    EXPECT_EQ(curved->GetTextAtts()->GetText(), text) << "nothing is typed into the text";
    EXPECT_EQ(t.Steps(), steps + 1);

    EXPECT_FALSE(t.Selection().GetNodeSelection().empty()) << "the dragged node stays selected";
    t.Escape();
    EXPECT_TRUE(t.Selection().GetNodeSelection().empty());
    EXPECT_TRUE(tool->IsCurveMode());
    t.Escape();
    EXPECT_FALSE(tool->IsCurveMode());
    EXPECT_EQ(tool->GetShortcutContext(), 1);
    t.Type(QStringLiteral("s"));
    EXPECT_EQ(curved->GetTextAtts()->GetText(), text + QStringLiteral("s")) << "typing goes on where it was";
    t.Undo();
    t.Undo();
    ASSERT_TRUE(GetTextPathOf(*curved, path));
    EXPECT_NEAR(path.GetAt(0).GetPoint(0).y, kLeft.y, slack) << "the node's move is undone on its own";
}

// A click beside the path gives the page back to the artistic text tool, which starts a new text there.
TEST(PathTextTool, AClickBesideThePathStartsANewTextWithTheTextTool)
{
    PathView t;
    ASSERT_NE(t.TextAlong({{kLeft, kRight}}, CPoint(3 * kInch, 3 * kInch), QStringLiteral("Wave")), nullptr);
    ASSERT_NE(t.PathTool(), nullptr);
    t.Click(t.Client(CPoint(4 * kInch, 6 * kInch)));
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CArtTextMt"));
    t.Type(QStringLiteral("Hi"));
    EXPECT_EQ(t.ObjectCount(), 2);
    const CSelection& selection = t.Selection();
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_TRUE(selection.GetObjects().front()->IsArtisticText());
}

TEST(PathTextTool, TheBaselineHandleLiftsTheTextWhereItIsDropped)
{
    PathView t;
    ASSERT_NE(t.TextAlong({{kLeft, kRight}}, CPoint(2 * kInch, 3 * kInch), QStringLiteral("Up")), nullptr);
    const auto handles = t.PathTool()->GetRunHandles();
    ASSERT_TRUE(handles && handles->adjust);
    // Dragged a quarter inch across the line the baseline handle stays under the mouse.
    const CPoint from = *handles->adjust;
    const CPoint to(from.x, from.y + kInch / 4);
    t.Drag(t.Client(from), t.Client(to));
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("edit curve text vertical adjust"));
    const auto moved = t.PathTool()->GetRunHandles();
    ASSERT_TRUE(moved && moved->adjust);
    EXPECT_NEAR(moved->adjust->y, to.y, 3 * t.PathTool()->PixelsToTile(1));
    t.Undo();
    EXPECT_DOUBLE_EQ(t.Run().VerticalAdjust, 0.0);
}

TEST(PathTextTool, AClosedCurveHasNoEndMarker)
{
    PathView t;
    t.AddPath({{CPoint(2 * kInch, 2 * kInch), CPoint(5 * kInch, 4 * kInch)}}, true);
    t.Use("CArtTextMt");
    t.Click(t.Client(CPoint(3 * kInch, 2 * kInch)));
    t.Type(QStringLiteral("Round"));
    ASSERT_NE(t.PathTool(), nullptr);
    const auto handles = t.PathTool()->GetRunHandles();
    ASSERT_TRUE(handles);
    EXPECT_FALSE(handles->end);
}

// Dragging a scale handle of a text along a path scales it, unless the text would end up under 4000 units wide or
// high: then the drag snaps back to no scaling.
TEST(PathTextTool, AScaleThatWouldSqueezeTheTextToASliverSnapsBack)
{
    struct Case {
        const char* name;
        double keep;   // the fraction of the frame's width and height the drag leaves
        bool scaled;
    };
    const Case kCases[] = {{"to half its size", 0.5, true}, {"to a sliver", 0.001, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PathView t;
        ASSERT_NE(t.TextAlong({{kLeft, kRight}}, CPoint(3 * kInch, 3 * kInch), QStringLiteral("Wave")), nullptr);
        CCurvedTextMt* tool = t.PathTool();
        ASSERT_NE(tool, nullptr);
        const CRect frame = t.doc.GetSelection()->GetFrameRect();
        ASSERT_GT(frame.Height(), 2 * CCurvedTextMt::kSmallestScaledText);
        // The left top corner: the right end of the line carries the run's end marker.
        const auto handle = tool->GetScaleHandles().Find(HandleGeometry::kLeftTop);
        ASSERT_TRUE(handle);
        CPoint from = *handle;
        t.doc.GetSelection()->GetObjectTransform().ApplyTo(from);
        CPoint to(frame.right - LONG(frame.Width() * c.keep), frame.bottom - LONG(frame.Height() * c.keep));
        t.doc.GetSelection()->GetObjectTransform().ApplyTo(to);
        const auto lineLength = [&t] {
            O2DPolyCurve path;
            return GetTextPathOf(*t.Curved(), path) && path.GetSize() > 0 ? path.GetBBox().Width() : 0;
        };
        const int before = lineLength();
        ASSERT_GT(before, 0);
        t.Drag(t.Client(from), t.Client(to));
        const int after = lineLength();
        EXPECT_EQ(after < before * 3 / 4, c.scaled) << after << " of " << before;
        if (!c.scaled)
            EXPECT_NEAR(after, before, before / 100);
    }
}

TEST(PathTextTool, AltSwitchesPuttingTextAlongTheSelectedLineOffAndOnWithoutAMove)
{
    PathView t;
    t.AddPath({{kLeft, kRight}});
    t.Use("CArtTextMt");
    t.Mouse(QEvent::MouseMove, t.Client(CPoint(3 * kInch, 3 * kInch)));
    CBaseMt* tool = t.Tool();
    ASSERT_EQ(tool->GetHitMode(), CTextMt::kHitOnPath);
    KeyState::SetDown(VK_MENU, true);
    tool->OnSysKeyDown(VK_MENU, 1, 0);
    EXPECT_NE(tool->GetHitMode(), CTextMt::kHitOnPath) << "with Alt a click puts no text along the line";
    KeyState::Reset();
    tool->OnSysKeyUp(VK_MENU, 1, 0);
    EXPECT_EQ(tool->GetHitMode(), CTextMt::kHitOnPath);
}

// Hovering with a text tool over a lone selected line offers to put text along it, on the line and off it.
TEST(PathTextTool, TheStatusAndCursorOfferTextAlongTheSelectedLine)
{
    PathView t;
    t.AddPath({{kLeft, kRight}});
    t.Use("CArtTextMt");
    CBaseMt* tool = t.Tool();
    QString status;
    SelectionFeedback frame;
    HCURSOR cursor = 0;

    t.Mouse(QEvent::MouseMove, t.Client(CPoint(3 * kInch, 3 * kInch)));
    ASSERT_EQ(tool->GetHitMode(), CTextMt::kHitOnPath);
    ASSERT_TRUE(tool->GetStatusText(status, frame));
    EXPECT_TRUE(status.startsWith(QStringLiteral("|Click| to create curve text at default size."))) << status.toStdString();
    ASSERT_TRUE(tool->GetCursor(cursor));
    EXPECT_EQ(QCursorOfHandle(cursor).shape(), Qt::IBeamCursor);

    t.Mouse(QEvent::MouseMove, t.Client(CPoint(3 * kInch, 6 * kInch)));
    ASSERT_EQ(tool->GetHitMode(), CTextMt::kHitCreate);
    ASSERT_TRUE(tool->GetStatusText(status, frame));
    EXPECT_EQ(status, QStringLiteral("|Click| on curve or QuickShape to create text on curve. |Drag| to create Artistic Text"));
}

TEST(PathTextTool, TabStepsBetweenTheRunsOfEveryCurveAndWrapsRound)
{
    PathView t;
    const std::vector<std::pair<CPoint, CPoint>> three = {
        {CPoint(kInch, kInch), CPoint(5 * kInch, kInch)},
        {CPoint(kInch, 3 * kInch), CPoint(5 * kInch, 3 * kInch)},
        {CPoint(kInch, 5 * kInch), CPoint(5 * kInch, 5 * kInch)},
    };
    CCurveTextDo* curved = t.TextAlong(three, CPoint(2 * kInch, kInch), QStringLiteral("One"));
    ASSERT_NE(curved, nullptr);
    const auto curveOfRun = [&] { return curved->GetCurveIndex(t.PathTool()->GetCurrentRun()); };
    ASSERT_EQ(curveOfRun(), 0);
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        t.Tab();
        visited.push_back(curveOfRun());
    }
    EXPECT_EQ(visited, (std::vector<int> {1, 2, 0}));
    t.Tab(true);
    EXPECT_EQ(curveOfRun(), 2);
    // What is typed goes to the run of the curve Tab reached.
    t.Type(QStringLiteral("Three"));
    EXPECT_EQ(curved->GetTextAtts()->GetText(), QStringLiteral("Three"));
    EXPECT_EQ(curved->GetTextCurve(0)->TextAtts->GetText(), QStringLiteral("One"));
    // With Ctrl held Tab types a tab.
    KeyState::SetDown(VK_CONTROL, true);
    t.Tool()->OnChar('\t', 1, 0);
    KeyState::Reset();
    EXPECT_EQ(curveOfRun(), 2);
}

TEST(PathTextTool, ADragFromACurveWithoutTextStartsTextThereAsHighAsTheDrag)
{
    PathView t;
    const std::vector<std::pair<CPoint, CPoint>> two = {
        {CPoint(kInch, kInch), CPoint(5 * kInch, kInch)},
        {CPoint(kInch, 3 * kInch), CPoint(5 * kInch, 3 * kInch)},
    };
    CCurveTextDo* curved = t.TextAlong(two, CPoint(2 * kInch, kInch), QStringLiteral("One"));
    ASSERT_NE(curved, nullptr);
    const auto sizeOf = [](CTextAtt& text) {
        const auto guard = text.Lock();
        return MakePtr<Lettrix::CSelection>(&text.GetStory())->GetGlyphAtts()->Get(Lettrix::GlyphIntSize);
    };
    const std::int32_t first = sizeOf(*curved->GetTextCurve(0)->TextAtts);
    ASSERT_GT(std::abs(first - kInch), 5000) << "the size below must come from the drag";

    const CPoint from(2 * kInch, 3 * kInch);
    const long checks = OCAssertFailureCount();
    t.Drag(t.Client(from), t.Client(from + CSize(kInch / 2, kInch)));
    EXPECT_EQ(OCAssertFailureCount(), checks) << "hovering over the curve without text asks for no run";
    ASSERT_EQ(t.Curved(), curved);
    const int run = t.PathTool()->GetCurrentRun();
    EXPECT_EQ(curved->GetCurveIndex(run), 1);
    CTextAtt* second = curved->GetTextCurve(run)->TextAtts.get();
    ASSERT_TRUE(second);
    EXPECT_NEAR(sizeOf(*second), kInch, 1500);
    EXPECT_EQ(sizeOf(*curved->GetTextCurve(0)->TextAtts), first) << "the other run keeps its size";
    t.Type(QStringLiteral("Two"));
    EXPECT_EQ(second->GetText(), QStringLiteral("Two"));
}

TEST(PathTextTool, TextAlongAPathIsSavedAndReadBackWhole)
{
    PathView t;
    CCurveTextDo* curved = t.TextAlong({{kLeft, kRight}}, CPoint(3 * kInch, 3 * kInch), QStringLiteral("Kept"));
    ASSERT_NE(curved, nullptr);
    const CPoint grip = t.Across(t.PathTool()->GetRunHandles()->start, 0.0, 6);
    t.Drag(t.Client(grip), t.Client(CPoint(4 * kInch, grip.y)));
    const CCurveTextDo::TextCurve saved = t.Run();

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    IClassProperty* node = session->GetFork("objects", true);
    node->PutObject(curved, curved->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error));
    const CPtr<CCurveTextDo> read(dynamic_cast<CCurveTextDo*>(handler));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetTextCurveCount(), 1);
    const auto again = read->GetTextCurve(0);
    ASSERT_TRUE(again && again->TextAtts);
    EXPECT_EQ(again->TextAtts->GetText(), QStringLiteral("Kept"));
    EXPECT_EQ(again->Curve, saved.Curve);
    EXPECT_NEAR(again->StartOffset, saved.StartOffset, 1e-6);
    EXPECT_NEAR(again->EndOffset, saved.EndOffset, 1e-6);
}

} // namespace pathtext_test

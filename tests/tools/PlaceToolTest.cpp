// The place tool and the view's drop target on an offscreen view: pictures queued from files are clicked or
// dragged onto the page (one undo step each), whatever empties the queue lets go of the pictures' resources,
// and each kind of dragged data lands as one undo step or is refused without touching the document.
#include "ToolTestSupport.h"

#include "document/PlaceableBaseDo.h"
#include "document/ResourceManager.h"
#include "exchange/ImportMan.h"
#include "exchange/VantilDataSource.h"
#include "objects/ThirdsDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FilterManager.h"
#include "dialogs/InsertPictureListDialog.h"
#include "tools/PlaceMt.h"
#include "tools/SelectMt.h"
#include "view/SnappingManager.h"
#include "support/SolidPng.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/VnOleDropTarget.h"

#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using tooltest::ToolView;

namespace {

// The dpi decides the natural size on the page: 96 pixels at 96 dpi are one inch, 72000 units.
QByteArray PlaceTestPng(int w, int h, int dpi) { return SolidPng(w, h, dpi, qRgb(20, 160, 90)); }

// One view on a fresh document for each test, with a temporary folder for the picture files and a
// filter manager installed as the global instance for as long as the test runs.
class PlaceToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The global pointer refers to a member of this fixture, so TearDown() has to clear it
        // before the fixture is destroyed.
        FilterManager::SetInstance(&filters);
        Prepare(t);
    }
    // Snapping off, and room for more than one undo step.
    static void Prepare(ToolView& v)
    {
        // Snapping could shift a click or a drag's end away from the point whose position a test
        // then checks.
        v.view->GetSnappingManager()->SetOn(false);
        v.doc.GetCmdStack()->SetStackSize(100);
    }
    void TearDown() override { FilterManager::SetInstance(nullptr); }

    // Writes the bytes into the temporary folder and returns the full path. A name used again
    // overwrites the earlier file, which the loops below rely on. The file is closed as the
    // function returns, so its contents are complete before anyone opens the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A picture file of w by h pixels at dpi.
    QString Picture(const QString& name, int w, int h, int dpi = 96) { return Write(name, PlaceTestPng(w, h, dpi)); }

    // Null once the view has left the place tool, so the tests also use it to tell whether placing
    // goes on.
    CPlaceMt* Place() const { return dynamic_cast<CPlaceMt*>(t.view->GetMouseTool()); }
    // Returns its own copy of the list, so a caller may remove objects from the layer while
    // looping over it.
    std::vector<CPtr<CBaseDo>> Objects() const { return t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects(); }
    int ObjectCount() const { return int(Objects().size()); }
    // Queued pictures count here as soon as placement starts, before any of them is on the page;
    // that makes leaked resources visible.
    int Resources() const { return int(t.doc.GetResourceManager()->GetResources().size()); }
    // Back on the select tool (or the variant the selection asks for).
    bool OnSelectTool() const { return dynamic_cast<const CSelectMt*>(t.view->GetMouseTool()) != nullptr; }

    QTemporaryDir dir;
    FilterManager filters;
    // Declared last and so destroyed first, while the filter manager and the folder still exist.
    ToolView t;
};

} // namespace

TEST_F(PlaceToolTest, AClickPlacesAPictureAtItsNaturalSizeAsOneStep)
{
    // 300 by 150 pixels at 150 dpi is 2 by 1 inches.
    ASSERT_EQ(StartPicturePlacement(*t.view, {Picture(QStringLiteral("a.png"), 300, 150, 150)}), 1);
    ASSERT_NE(Place(), nullptr);
    EXPECT_EQ(Resources(), 1);
    // Taken after queueing, so the difference below is the click's step alone.
    const int before = t.UndoSteps();

    t.Click(t.At(72000, 72000));
    ASSERT_EQ(ObjectCount(), 1);
    const CRect bounds = Objects().front()->GetRenderBounds();
    // The position passes through whole screen pixels and gets a wide tolerance. The size comes
    // from the file (300 / 150 * 72000 = 144000) and may be off by rounding only.
    EXPECT_NEAR(bounds.left, 72000, 1500);
    EXPECT_NEAR(bounds.top, 72000, 1500);
    EXPECT_NEAR(bounds.Width(), 144000, 2);
    EXPECT_NEAR(bounds.Height(), 72000, 2);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Insert Picture"));
    // The placed picture becomes the whole selection.
    EXPECT_EQ(t.doc.GetSelection()->GetObjects(), Objects());
    // The queue ran empty: the view is back on the select tool, and the picture stays in use.
    EXPECT_TRUE(OnSelectTool());
    EXPECT_EQ(Resources(), 1);
    // Its handles are drawn at once, with no further event, as for a new quick shape.
    ASSERT_NE(t.view->GetToolOverlay(), nullptr);
    const QImage overlay = t.view->GetToolOverlay()->GetImage();
    // The overlay image is read in client coordinates, so the corner is converted back from page
    // units.
    const CPoint corner = t.At(bounds.left, bounds.top);
    // Counts the clearly visible pixels in the 7 by 7 square around the corner. More than 4 of the
    // 49 must be inked, which leaves room for the handle's exact shape and rounding.
    int ink = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            ink += qAlpha(overlay.pixel(corner.x + dx, corner.y + dy)) > 64;
    EXPECT_GT(ink, 4) << "no handle at the picture's corner";

    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(PlaceToolTest, ADragKeepsThePicturesProportionsAsTheAspectLockAndShiftSay)
{
    struct Case {
        const char* name;
        // Shift turns the lock's meaning round, so each setting is tried with and without it.
        bool lock;
        UINT flags;
        CSize size;
    };
    // A 2 by 1 inch picture dragged over 3 by 3 inches: in proportion the drag's width decides.
    const Case cases[] = {
        {"locked", true, 0, CSize(216000, 108000)},
        {"locked, Shift frees it", true, MK_SHIFT, CSize(216000, 216000)},
        {"unlocked", false, 0, CSize(216000, 216000)},
        {"unlocked, Shift keeps it", false, MK_SHIFT, CSize(216000, 108000)},
    };
    SnappingManager* snapping = t.view->GetSnappingManager();
    ASSERT_NE(snapping, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snapping->SetLockAspect(c.lock);
        // The placement before has used up the queue, so each round starts a new one.
        ASSERT_EQ(StartPicturePlacement(*t.view, {Picture(QStringLiteral("d.png"), 300, 150, 150)}), 1);
        // Both ways the drag spans 288000 - 72000 = 216000 units. Kept in proportion, the 2 by 1
        // picture gets half that as its height, 108000.
        t.Drag(t.At(72000, 72000), t.At(288000, 288000), c.flags);
        ASSERT_EQ(ObjectCount(), 1);
        const CRect bounds = Objects().front()->GetRenderBounds();
        EXPECT_NEAR(bounds.left, 72000, 1500);
        EXPECT_NEAR(bounds.top, 72000, 1500);
        EXPECT_NEAR(bounds.Width(), c.size.cx, 3000);
        EXPECT_NEAR(bounds.Height(), c.size.cy, 3000);
        // Empties the page again, so that front() is this round's picture in the next one.
        t.doc.GetCmdStack()->Undo();
        ASSERT_EQ(ObjectCount(), 0);
    }
    snapping->SetLockAspect(true);
}

TEST_F(PlaceToolTest, SeveralPicturesArePlacedOneByOneInTheChosenOrder)
{
    const QStringList files = {Picture(QStringLiteral("one.png"), 96, 96), Picture(QStringLiteral("two.png"), 192, 96),
                               Picture(QStringLiteral("three.png"), 96, 192),
                               Write(QStringLiteral("notes.txt"), "not a picture")};
    // The text file is skipped.
    ASSERT_EQ(StartPicturePlacement(*t.view, files), 3);
    // Kept to check later that the same tool object goes on serving the queue between placements.
    CPlaceMt* place = Place();
    ASSERT_NE(place, nullptr);
    const int before = t.UndoSteps();

    // The third is chosen in the strip and placed first.
    place->SetCurrentIndex(2);
    t.Click(t.At(36000, 36000));
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_NEAR(Objects().back()->GetRenderBounds().Width(), 72000, 2);
    EXPECT_NEAR(Objects().back()->GetRenderBounds().Height(), 144000, 2);
    EXPECT_EQ(Place(), place);
    EXPECT_EQ(place->GetPlacementCount(), 2);
    // The Picture List showed the three and keeps the two still waiting, the first chosen.
    CInsertPictureListDialog* list = place->GetPlacementList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsListVisible());
    ASSERT_TRUE(list->GetStrip());
    EXPECT_EQ(list->GetStrip()->GetItemCount(false), 2);
    // With the last entry gone the choice falls back to the start of the strip, so the next click
    // places one.png.
    EXPECT_EQ(list->GetStrip()->GetCurSel(), 0);

    t.Click(t.At(216000, 36000));
    EXPECT_NEAR(Objects().back()->GetRenderBounds().Width(), 72000, 2);   // the first
    t.Click(t.At(360000, 36000));
    EXPECT_NEAR(Objects().back()->GetRenderBounds().Width(), 144000, 2);   // the second
    EXPECT_EQ(ObjectCount(), 3);
    // Each click is a step of its own; the three are not merged into one.
    EXPECT_EQ(t.UndoSteps(), before + 3);
    EXPECT_TRUE(OnSelectTool());
    EXPECT_FALSE(list->IsListVisible()) << "placing has ended";
}

TEST_F(PlaceToolTest, EmptyingTheQueueReleasesThePicturesNeverPlaced)
{
    // One way of ending a placement early. The last two fields say which checks make sense
    // afterwards: whether the selection must be empty, and whether the view can still be used.
    struct Case {
        const char* name;
        std::function<void(ToolView&)> empty;
        bool deselects;
        bool viewStays = true;
    };
    const Case cases[] = {
        {"escape", [](ToolView& v) { v.Escape(); }, true},
        {"another tool", [](ToolView& v) { v.view->SelectSelectTool(); }, false},
        {"new placement then escape",
         [](ToolView& v) {
             // The square is taken off the layer again to get an object that belongs to no page;
             // the pointer held here keeps it alive. Neither call may add an undo step, since the
             // steps are compared below.
             const CPtr<CBaseDo> square = v.AddSquare(QStringLiteral("q"), 0, 0);
             v.doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(square);
             // Starting another placement replaces the pictures still queued, and Escape then
             // drops the square as well.
             ASSERT_TRUE(v.view->StartPlacement(std::make_unique<CPlaceableBaseDo>(square), CSize(72000, 72000), 0));
             v.Escape();
         },
         true},
        {"view closed", [](ToolView& v) { v.view->DestroyWindow(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own view instead of the fixture's, because one of them destroys it.
        ToolView v;
        Prepare(v);
        const QStringList files = {Picture(QStringLiteral("p1.png"), 40, 40), Picture(QStringLiteral("p2.png"), 50, 50),
                                   Picture(QStringLiteral("p3.png"), 60, 60)};
        ASSERT_EQ(StartPicturePlacement(*v.view, files), 3);
        // Each queued picture holds one resource: three now, one after the queue is emptied.
        ASSERT_EQ(v.doc.GetResourceManager()->GetResources().size(), 3u);
        // One is placed, two stay queued.
        v.Click(v.At(72000, 72000));
        ASSERT_EQ(v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size(), 1u);
        // Read after the first picture is placed, so giving up the other two must leave the number
        // as it is.
        const int steps = v.UndoSteps();

        c.empty(v);
        // Only the placed picture's resource is left, the placement is still one step, and nothing is selected.
        EXPECT_EQ(v.doc.GetResourceManager()->GetResources().size(), 1u);
        EXPECT_EQ(v.UndoSteps(), steps);
        if (c.viewStays) {
            if (c.deselects)
                EXPECT_TRUE(v.doc.GetSelection()->IsEmpty());
            // A single undo empties the page, so nothing was recorded on top of the placement.
            v.doc.GetCmdStack()->Undo();
            EXPECT_TRUE(v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().empty());
        }
    }
}

TEST_F(PlaceToolTest, ALockedLayerKeepsTheItemQueued)
{
    ASSERT_EQ(StartPicturePlacement(*t.view, {Picture(QStringLiteral("l.png"), 96, 96)}), 1);
    // Locked after queueing, so it is the click that meets the lock and not the start of the
    // placement.
    t.doc.GetSpread(0)->GetCurrentLayer()->SetFlag(CLayer::kLocked, true);
    // One prepared answer, OK, for the one message the click is expected to raise.
    auto scripted = std::make_unique<OCScriptedResponder>(std::initializer_list<int>{IDOK});
    // Ownership moves to OCSetResponder() next; this plain pointer is kept to read what was asked.
    OCScriptedResponder* responder = scripted.get();
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(scripted));
    t.Click(t.At(72000, 72000));
    EXPECT_EQ(responder->Asked().size(), 1u);
    // Puts the earlier responder back. The call hands out the scripted one, which is destroyed at
    // once because nobody keeps it, so the plain pointer must not be used after this.
    OCSetResponder(std::move(previous));
    EXPECT_EQ(ObjectCount(), 0);
    ASSERT_NE(Place(), nullptr);
    // The refused click uses up nothing, and the same click works once the layer is unlocked.
    EXPECT_EQ(Place()->GetPlacementCount(), 1);
    t.doc.GetSpread(0)->GetCurrentLayer()->SetFlag(CLayer::kLocked, false);
    t.Click(t.At(72000, 72000));
    EXPECT_EQ(ObjectCount(), 1);
}

// ---- Dropping onto the view ----

namespace {

// Makes the file helpers public, because the drop cases below call them from lambdas through a
// reference, where protected members are out of reach.
class PlaceDropTest : public PlaceToolTest {
public:
    using PlaceToolTest::Picture;
    using PlaceToolTest::Write;
    // The square's copy as the clipboard and a drag carry it.
    QByteArray CopiedSquare(bool positional)
    {
        // A second view with its own document, so the bytes are those of a selection from
        // elsewhere. They are rendered before this view goes away.
        ToolView source;
        const CPtr<CBaseDo> square = source.AddSquare(QStringLiteral("s"), 0, 0);
        source.Select({square});
        CVantilDataSource data(&source.doc, 0, source.doc.GetSelection());
        const QByteArray bytes = data.RenderNative(positional);
        // Selections land in the document through the active view: ours again.
        t.view->OnActivateView(TRUE, t.view.get(), nullptr);
        return bytes;
    }
};

// Acceptance and result are separate because they can differ: corrupt data still shows a drop
// while it is dragged and then adds nothing.
struct DropCase {
    const char* name;
    // Receives the fixture by its base type, which is declared before the drop fixture's helpers.
    // The casts below hold because the test using these cases runs on PlaceDropTest.
    std::function<void(QMimeData&, PlaceToolTest&)> fill;
    bool accepted;   // a drag over the view shows a drop
    int objects;     // what the drop adds, as one undo step
};

} // namespace

TEST_F(PlaceDropTest, EachKindOfDraggedDataLandsAsOneStepOrIsRefused)
{
    const DropCase cases[] = {
        {"own selection",
         [](QMimeData& d, PlaceToolTest& f) {
             d.setData(QString::fromLatin1(ClipboardFormat::kSelection), static_cast<PlaceDropTest&>(f).CopiedSquare(false));
         },
         true, 1},
        {"png",
         [](QMimeData& d, PlaceToolTest&) { d.setData(QStringLiteral("image/png"), PlaceTestPng(96, 48, 96)); }, true,
         1},
        {"file list",
         [](QMimeData& d, PlaceToolTest& f) {
             d.setUrls({QUrl::fromLocalFile(static_cast<PlaceDropTest&>(f).Picture(QStringLiteral("f.png"), 48, 48))});
         },
         true, 1},
        {"svg",
         [](QMimeData& d, PlaceToolTest&) {
             d.setData(QStringLiteral("image/svg+xml"),
                       "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20'/></svg>");
         },
         true, 1},
        {"text", [](QMimeData& d, PlaceToolTest&) { d.setText(QStringLiteral("Hello")); }, true, 1},
        {"corrupt selection",
         [](QMimeData& d, PlaceToolTest&) {
             d.setData(QString::fromLatin1(ClipboardFormat::kSelection), QByteArray("PK\x03\x04 broken", 12));
         },
         true, 0},
        {"corrupt picture",
         [](QMimeData& d, PlaceToolTest&) { d.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n broken")); },
         true, 0},
        {"project file",
         [](QMimeData& d, PlaceToolTest& f) {
             // Refused while it is still being dragged, unlike the corrupt data above, which fails
             // only on the drop.
             d.setUrls({QUrl::fromLocalFile(static_cast<PlaceDropTest&>(f).Write(QStringLiteral("card.mivo"), "x"))});
         },
         false, 0},
        {"unknown data", [](QMimeData& d, PlaceToolTest&) { d.setData(QStringLiteral("application/x-other"), "x"); },
         false, 0},
    };
    CVnOleDropTarget* target = t.view->GetDropTarget();
    ASSERT_NE(target, nullptr);
    // The drop target works in page coordinates, whereas At() gives a client point for the mouse.
    const CPoint at = t.view->ClientToPaper(t.At(144000, 144000));
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        c.fill(data, *this);
        // Read for each case, since both a refused drop and a completed one are measured against
        // it.
        const int steps = t.UndoSteps();
        const int effect = target->OnDragOver(data, 0, at);
        EXPECT_EQ(effect != 0, c.accepted);
        if (effect == 0) {
            // A refused drag ends by leaving the view, as there is no drop to end it.
            target->OnDragLeave();
            EXPECT_EQ(ObjectCount(), 0);
            continue;
        }
        // Data from outside is copied, never moved: the source must not delete what it gave.
        EXPECT_EQ(effect, CVnOleDropTarget::kEffectCopy);
        // Feedback runs from the drag over until the drop, and the drop ends it whether or not
        // anything was added.
        EXPECT_TRUE(target->IsDragActive());
        EXPECT_GE(target->GetFeedbackSpread(), 0);
        const bool dropped = target->OnDrop(data, effect, at);
        EXPECT_FALSE(target->IsDragActive());
        EXPECT_EQ(dropped, c.objects > 0);
        EXPECT_EQ(ObjectCount(), c.objects);
        if (c.objects == 0) {
            // A failed drop must not leave an empty step behind.
            EXPECT_EQ(t.UndoSteps(), steps);
            continue;
        }
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        // Dropped at the drop point, and selected.
        const CRect bounds = Objects().front()->GetRenderBounds();
        EXPECT_NEAR(bounds.left, 144000, 1500);
        EXPECT_NEAR(bounds.top, 144000, 1500);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().size(), 1u);
        // Clears the page for the next case, and shows that one undo takes back the whole drop.
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(ObjectCount(), 0);
    }
}

TEST_F(PlaceToolTest, CtrlDroppingTheViewsOwnSelectionCopiesItUnlessAGuideIsInIt)
{
    CVnOleDropTarget* target = t.view->GetDropTarget();
    ASSERT_NE(target, nullptr);
    const CPoint at = t.view->ClientToPaper(t.At(288000, 144000));
    for (const bool withGuide : {false, true}) {
        SCOPED_TRACE(withGuide ? "square and guide" : "square");
        // Takes away what the last round left. The selection is emptied first, so that it does not
        // refer to objects already off the layer.
        t.doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : Objects())
            t.doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(object);
        // The square starts at 0, so a left edge other than 0 is proof that an object has moved.
        std::vector<CPtr<CBaseDo>> dragged{t.AddSquare(QStringLiteral("s"), 0, 0)};
        if (withGuide) {
            O2DPolyCurve lines;
            lines.AddRect(CRect(0, 0, 72000, 72000));
            const CPtr<CBaseDo> guide(MakePtr<CThirdsDo>(lines));
            t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(guide);
            dragged.push_back(guide);
        }
        t.Select(dragged);
        // One object, or two with the guide. A copy makes it 1 + 1 = 2, while the move leaves 2.
        const int before = ObjectCount();
        QMimeData data;
        CVantilDataSource source(&t.doc, 0, t.doc.GetSelection());
        data.setData(QString::fromLatin1(ClipboardFormat::kSelection), source.RenderNative(false));
        // Marks the drag as the view's own; the data alone looks like any other selection. It is
        // set again in each round, before the drag comes over the view.
        t.view->GetImportMan()->SetInternalDragMode(1);

        const int effect = target->OnDragOver(data, CVnOleDropTarget::kKeyControl, at);
        EXPECT_EQ(effect, withGuide ? CVnOleDropTarget::kEffectMove : CVnOleDropTarget::kEffectCopy);
        // Even told to copy, the drop moves a selection holding a guide.
        ASSERT_TRUE(target->OnDrop(data, CVnOleDropTarget::kEffectCopy, at));
        EXPECT_EQ(ObjectCount(), withGuide ? before : before + 1);
        // A move takes the square itself to the drop point; a copy leaves it and selects the moved copy.
        EXPECT_EQ(dragged.front()->GetBounds().left != 0, withGuide);
        EXPECT_EQ(t.doc.GetSelection()->Contains(dragged.front().get()), withGuide);
        // Moved or copied, whatever is selected afterwards lies away from the starting place.
        for (const CPtr<CBaseDo>& selected : t.doc.GetSelection()->GetObjects())
            EXPECT_NE(selected->GetBounds().left, 0);
    }
}

TEST(PlaceDropEffects, KeysChooseTheEffect)
{
    constexpr UINT ctrl = CVnOleDropTarget::kKeyControl;
    constexpr UINT shift = CVnOleDropTarget::kKeyShift;
    constexpr UINT alt = CVnOleDropTarget::kKeyAlt;
    struct Case {
        UINT keys;
        // Whether the drag started in this view: without keys it then moves, while data from
        // outside is copied.
        bool own;
        bool canLink;
        int effect;
    };
    // Ctrl+Shift asks for a link, which only outside data that can be linked gets. The view's own
    // selection is copied instead even though linking is possible, and outside data that cannot be
    // linked is refused outright rather than copied.
    const Case cases[] = {
        {0, true, false, CVnOleDropTarget::kEffectMove},
        {ctrl, true, false, CVnOleDropTarget::kEffectCopy},
        {ctrl | alt, true, false, CVnOleDropTarget::kEffectCopy | CVnOleDropTarget::kEffectKeepConnections},
        {ctrl | shift, true, true, CVnOleDropTarget::kEffectCopy},
        {0, false, false, CVnOleDropTarget::kEffectCopy},
        {ctrl | shift, false, true, CVnOleDropTarget::kEffectLink},
        {ctrl | shift, false, false, CVnOleDropTarget::kEffectNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " own " << c.own);
        EXPECT_EQ(CVnOleDropTarget::EffectForKeys(c.keys, c.own, c.canLink, true), c.effect);
    }
    // With the last argument false nothing can be dropped, not even the view's own selection that
    // would otherwise move.
    EXPECT_EQ(CVnOleDropTarget::EffectForKeys(0, true, true, false), CVnOleDropTarget::kEffectNone);
}

// ---- Paste ----

TEST_F(PlaceDropTest, PasteGoesThroughTheImportManager)
{
    // Copied objects come back where they were, as one step.
    QMimeData copied;
    // The positional form goes with CopiedSquare(true); the drop cases use the plain form with
    // false.
    copied.setData(QString::fromLatin1(ClipboardFormat::kPositionalSelection), CopiedSquare(true));
    const int steps = t.UndoSteps();
    ASSERT_TRUE(t.view->GetImportMan()->Paste(&copied, CImportMan::kPaste, CPoint(), CImportMan::kAnyFormat, -1));
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(Objects().front()->GetRenderBounds().TopLeft(), CPoint(0, 0));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(ObjectCount(), 0);

    // A picture waits in the place tool for a click.
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), PlaceTestPng(96, 96, 96));
    // Paste reports success although the page is still empty: the picture is queued, and the click
    // below adds it.
    ASSERT_TRUE(t.view->GetImportMan()->Paste(&picture, CImportMan::kPaste, CPoint(), CImportMan::kAnyFormat, -1));
    ASSERT_NE(Place(), nullptr);
    EXPECT_EQ(Place()->GetPlacementCount(), 1);
    EXPECT_EQ(ObjectCount(), 0);
    t.Click(t.At(72000, 72000));
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_NEAR(Objects().front()->GetRenderBounds().Width(), 72000, 2);
    // The step carries the same name as for a picture placed from a file, as both end in the place
    // tool.
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Insert Picture"));
}

// The document built from a selection, object names, the end of loading, the missing-fonts notice, print
// settings and the redrawing of spread areas.
#include "VantilDocTestSupport.h"
#include "support/VerifyRecorder.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/MissingFonts.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/ViewNotification.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontMap.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/Unit.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "document/BitmapSubSampleThread.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Side of the square sheets that SquarePages makes. The fixture's boxes reach no further than
// 60000, so they fit with room to spare.
constexpr int kVantilDocBuildSide = 100000;

// Builds the object from a curve set holding just one rectangle. The name goes through
// SetNameWithType, the way GetObjectNames later finds it.
CPtr<CBaseDo> Box(const CRect& r, const QString& name = QString())
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
    box->SetNameWithType(name);
    return box;
}

CVnDocModel SquarePages(int pages)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kVantilDocBuildSide, kVantilDocBuildSide));
    model.SetPageCount(pages);
    return model;
}

// Reads the spread's current layer only, and returns a list of its own that later changes to the
// layer do not touch. The spread must exist and have a current layer, since neither is checked.
std::vector<CPtr<CBaseDo>> ObjectsOf(const CVantilDoc& doc, int spread)
{
    return doc.GetSpread(spread)->GetCurrentLayer()->GetObjects();
}

// Records redraw hints with their area.
struct Redraw {
    int flags;
    int spread;
    CRect rect;
};

class RedrawRecorder : public IDocListener {
public:
    // Copies the values out of the hint, so the recorder keeps no pointer to the payload after the
    // call. The cast gives null for a null payload or another type, and then even a Redraw code
    // lands in others. An empty others therefore proves that each notification was a redraw with a
    // proper hint.
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        const auto* hint = dynamic_cast<const CViewRedrawHint*>(payload);
        if (code == Broadcast::Redraw && hint)
            redraws.push_back({hint->GetFlags(), hint->GetArea().GetSpreadIndex(), hint->GetArea().GetRect()});
        else
            others.push_back(code);
        return 0;
    }
    std::vector<Redraw> redraws;
    std::vector<int> others;
};

// A view that shows notices.
class NoticeView : public doctest::LogListener, public IViewNotification {
public:
    void ShowNotification(const QString& title, const QString& text) override { notices.push_back({title, text}); }
    std::vector<std::pair<QString, QString>> notices;
};

// Installs a font finder for the life of a test.
class FinderScope {
public:
    // SetMissingFontsFinder hands back the finder it replaces. It is kept here so that the
    // destructor can put it back, which also makes nested scopes work.
    explicit FinderScope(MissingFontsFinder finder) : m_saved(SetMissingFontsFinder(std::move(finder))) {}
    ~FinderScope() { SetMissingFontsFinder(std::move(m_saved)); }
    // A copy would put the saved finder back a second time, at the end of its own life.
    FinderScope(const FinderScope&) = delete;
    FinderScope& operator=(const FinderScope&) = delete;

private:
    MissingFontsFinder m_saved;
};

class DockFarmScope {
public:
    explicit DockFarmScope(IDocListener* farm) { CVantilDoc::SetDockFarm(farm); }
    ~DockFarmScope() { CVantilDoc::SetDockFarm(nullptr); }
    DockFarmScope(const DockFarmScope&) = delete;
    DockFarmScope& operator=(const DockFarmScope&) = delete;
};

// A one-page project with two boxes selected on it, away from the page's corner.
class BuildFromSelection : public ::testing::Test {
protected:
    // Fills the source document and its selection, then notes all bounds before a test can move
    // anything. By the rectangles alone the selection spans 20000, 10000 to 60000, 40000, which is
    // 40000 wide and 30000 high. The bounds are read back from the objects instead of being
    // written out, so whatever GetBounds adds to a rectangle is covered too.
    void SetUp() override
    {
        source.InitFromDocModel(SquarePages(1), false);
        boxes = {Box(CRect(20000, 30000, 30000, 40000)), Box(CRect(50000, 10000, 60000, 25000))};
        for (const CPtr<CBaseDo>& box : boxes) {
            source.AddObject(box, 0);
            source.GetSelection()->AddObjectOnSpread(box, 0);
        }
        selectionBounds = source.GetSelection()->GetBounds();
        for (const CPtr<CBaseDo>& box : boxes)
            originalBounds.push_back(box->GetBounds());
    }

    // Each object lies where the original lay, moved so that the selection's corner is the page's.
    void ExpectMovedOntoThePage(const std::vector<CPtr<CBaseDo>>& objects) const
    {
        // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
        // carries on.
        ASSERT_EQ(objects.size(), originalBounds.size());
        // If the page's corner is at 0, 0 and the selection's at 20000, 10000, the offset is
        // -20000, -10000. The first box then goes from 20000, 30000, 30000, 40000 to 0, 20000,
        // 10000, 30000, and the second one's corner to 30000, 0.
        const CSize offset = clip.GetSpreadPagesRect(0).TopLeft() - selectionBounds.TopLeft();
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "object " << i);
            CRect expected = originalBounds[i];
            expected.OffsetRect(offset.cx, offset.cy);
            EXPECT_EQ(objects[i]->GetBounds(), expected);
            EXPECT_EQ(objects[i]->GetDocument(), &clip);
        }
    }

    CVantilDoc source;
    CVantilDoc clip{CVantilDoc::ModeAuxiliary};
    // References to the very objects the source holds, so a test can tell a copy from its original
    // by comparing pointers.
    std::vector<CPtr<CBaseDo>> boxes;
    // In the order of boxes. ExpectMovedOntoThePage pairs them with the built objects by index, so
    // the build has to keep that order.
    std::vector<CRect> originalBounds;
    CRect selectionBounds;
};

} // namespace

// ---- The document built from a selection ----

TEST_F(BuildFromSelection, CopiesLandOnOneInPlacePageTheSizeOfTheSelection)
{
    clip.BuildFromSelection(source.GetSelection(), true);

    EXPECT_EQ(clip.GetDocType(), CVnDocModel::TypeInPlace);
    ASSERT_EQ(clip.GetSpreadCount(), 1);
    // The sheet takes the selection's size, not the 100000 square of the source page.
    EXPECT_EQ(clip.GetDocModel()->GetSheetSize(), selectionBounds.Size());
    const CRect page = clip.GetSpreadPagesRect(0);
    EXPECT_EQ(page.Size(), selectionBounds.Size());

    const std::vector<CPtr<CBaseDo>> copies = ObjectsOf(clip, 0);
    ExpectMovedOntoThePage(copies);
    // The second bound is needed because the helper's failed size check would not have stopped
    // this test.
    for (size_t i = 0; i < copies.size() && i < boxes.size(); ++i)
        EXPECT_NE(copies[i], boxes[i]);
}

TEST_F(BuildFromSelection, CopyingLeavesTheOriginalsWhereTheyWere)
{
    clip.BuildFromSelection(source.GetSelection(), true);

    const std::vector<CPtr<CBaseDo>> held = ObjectsOf(source, 0);
    ASSERT_EQ(held.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(held[i], boxes[i]);
        EXPECT_EQ(boxes[i]->GetDocument(), &source);
        EXPECT_EQ(boxes[i]->GetBounds(), originalBounds[i]);
    }
    // The build reads the source selection without emptying it.
    EXPECT_EQ(source.GetSelection()->GetCount(), 2);
}

TEST_F(BuildFromSelection, WithoutCopyTheCallersCopiesAreTakenThemselves)
{
    // The clone holds copies that are not in the source document's layer, so the new document can
    // take them over without a second copy.
    const std::unique_ptr<CSelection> copies = source.GetSelection()->Clone();
    // Noted before the build, to compare identities afterwards.
    const std::vector<CPtr<CBaseDo>> given = copies->GetObjects();

    clip.BuildFromSelection(copies.get(), false);

    const std::vector<CPtr<CBaseDo>> held = ObjectsOf(clip, 0);
    // Compares pointers, so it holds only if the same objects arrive in the same order.
    EXPECT_EQ(held, given);
    // The source's bounds still serve here, since the clones start out where their originals lie.
    ExpectMovedOntoThePage(held);
}

TEST_F(BuildFromSelection, WithoutCopyAnObjectOfAnotherDocumentIsNotMoved)
{
    VerifyRecorder checks;
    clip.BuildFromSelection(source.GetSelection(), false);

    // One failed check for each of the two boxes that belong to the source document.
    EXPECT_EQ(checks.Count(), 2);
    // The spread is made even though no object is accepted; ObjectsOf would have nothing to read
    // otherwise.
    EXPECT_TRUE(ObjectsOf(clip, 0).empty());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->GetDocument(), &source);
        EXPECT_EQ(boxes[i]->GetBounds(), originalBounds[i]);
    }
}

TEST_F(BuildFromSelection, ViewsHearColoursChangedAndTheDockFarmOnlyInOrdinaryDocuments)
{
    // An auxiliary document tells nobody on BroadcastHint, yet its view does hear the colours
    // code, 17, after a build. Only the dock farm is left out there.
    for (const int mode : {CVantilDoc::ModeOrdinary, CVantilDoc::ModeAuxiliary}) {
        SCOPED_TRACE(mode);
        doctest::LogListener view;
        doctest::LogListener farm;
        const DockFarmScope scope(&farm);
        CVantilDoc doc(mode);
        doc.AddView(&view);
        doc.BuildFromSelection(source.GetSelection(), true);
        // Looks for the one code instead of comparing the whole log, so other notifications sent
        // during the build do not matter.
        EXPECT_TRUE(view.m_log.contains(QStringLiteral("17")));
        EXPECT_EQ(farm.m_log.contains(QStringLiteral("17")), mode == CVantilDoc::ModeOrdinary);
        doc.RemoveView(&view);
    }
}

// ---- Object names ----

TEST(VantilDocNames, NamesAreSortedWithoutRepeatsAndAppended)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(2), false);
    const CRect r(1000, 1000, 2000, 2000);
    doc.AddObject(Box(r, QStringLiteral("pear")), 0);
    doc.AddObject(Box(r, QStringLiteral("apple")), 0);
    doc.AddObject(Box(r), 0);
    // The same name on another spread: repeats are dropped across the whole document, not just
    // within one spread.
    doc.AddObject(Box(r, QStringLiteral("pear")), 1);
    doc.AddObject(Box(r, QStringLiteral("fig")), 1);

    // An entry already in the list stays in front and is not sorted in, though "zucchini" would
    // come last by the alphabet.
    QStringList names{QStringLiteral("zucchini")};
    doc.GetObjectNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("zucchini"), QStringLiteral("apple"), QStringLiteral("fig"),
                                  QStringLiteral("pear")}));

    QStringList clips;
    // With true as the second argument none of these plain boxes is listed, named or not.
    doc.GetObjectNames(clips, true);
    EXPECT_TRUE(clips.isEmpty());
}

// ---- Loading ----

TEST(VantilDocLoading, FinishSpreadLoadingDropsEmptyEntriesInOrder)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(3), false);
    // A copy of the list from before the empty entries go in, used as the expected result.
    const std::vector<CPtr<CSpread>> spreads = doc.GetSpreads();
    doc.InsertSpread(1, nullptr);
    // The first insertion made the list four long, so index 4 is its end. The empty entries now
    // sit in the middle and at the very end, and the last one would be missed by a loop that
    // mishandles removal.
    doc.InsertSpread(4, nullptr);

    VerifyRecorder checks;
    doc.FinishSpreadLoading();

    // Each empty entry is reported once as a failed check and then removed.
    EXPECT_EQ(checks.Count(), 2);
    EXPECT_EQ(doc.GetSpreads(), spreads);
}

// ---- Missing fonts ----

TEST(VantilDocMissingFonts, TheFirstViewThatShowsNoticesIsToldOnlyWhenFontsAreMissing)
{
    struct Case {
        const char* name;
        bool install;
        QStringList missing;
        bool told;
    };
    // The first row installs an empty finder, which leaves the search to the document's own text
    // root. The other two rows replace the search with a fixed answer, so they do not depend on
    // the fonts of the machine.
    const Case kCases[] = {
        {"the text root's walk, no text", false, {}, false},
        {"every font provided", true, {}, false},
        {"one font missing", true, {QStringLiteral("Garamond")}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to the table row, which outlives the scope that holds the finder.
        const FinderScope finder(c.install ? MissingFontsFinder([&c](CVantilDoc&) { return c.missing; })
                                           : MissingFontsFinder());
        CVantilDoc doc;
        doctest::LogListener plain;
        NoticeView first;
        NoticeView second;
        // The plain listener is attached first on purpose of the check: the document must pass
        // over it and go on to the next view that can show a notice.
        doc.AddView(&plain);
        doc.AddView(&first);
        doc.AddView(&second);

        doc.ReportMissingFonts(QStringLiteral("/tmp/card.mivo"));

        EXPECT_TRUE(second.notices.empty());
        // Stops the test before notices[0] is read from an empty list.
        ASSERT_EQ(first.notices.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(first.notices[0].first, QStringLiteral("Missing fonts"));
            EXPECT_EQ(first.notices[0].second, LoadResString(50127));
            EXPECT_TRUE(first.notices[0].second.startsWith(QStringLiteral("Some fonts used by the document")));
        }
        // The three views have different types, so the list names their common base. They are
        // declared after the document and must be detached before they die.
        for (IDocListener* view : std::initializer_list<IDocListener*>{&plain, &first, &second})
            doc.RemoveView(view);
    }
}

// A face counts as missing only when neither it, nor a metric-compatible alias of it, nor an installed substitute
// that the root's font map lists for it is there; each is named once, by its full name.
TEST(VantilDocMissingFonts, TheTextRootsFacesAreMissingUnlessInstalledAliasedOrMapped)
{
    using namespace Lettrix;
    // The root is given a pointer to the factory, so the factory is declared first and outlives
    // it.
    CFactory factory;
    CRoot root(&factory, CUnit(72000));
    struct Run {
        const char* face;
        int weight;
        bool italic;
    };
    const Run kRuns[] = {
        {"DejaVu Sans", 400, false},        // installed
        {"Nowhere Grotesk", 700, true},     // missing, no map entry
        {"Arial", 400, false},              // stood in for by its metric-compatible alias
        {"Lost Serif", 400, false},         // missing, mapped to an installed face
        {"Gone Sans", 400, false},          // missing, mapped only to a face that is not there either
        {"Nowhere Grotesk", 700, true},     // again: named once
    };
    std::vector<CPtr<CStory>> stories;
    for (const Run& run : kRuns) {
        CPtr<CStory> story = MakePtr<CStory>();
        story->SetText(QStringLiteral("Ab"));
        const int end = story->GetClientGlyphCount() + 1;
        story->ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QString::fromLatin1(run.face)));
        story->ApplyGlyphDelta(0, end, *Delta(GlyphIntWeight, run.weight));
        story->ApplyGlyphDelta(0, end, *Delta(GlyphBoolItalic, run.italic));
        root.Append(story.get());
        // Append receives a bare pointer. This reference keeps the story alive until it is removed
        // from the root at the end.
        stories.push_back(story);
    }
    // Six runs give three names, in the order of first use. Weight 700 and italic add "Bold
    // Italic" to the face, while weight 400 upright adds nothing. Without a font map both Lost
    // Serif and Gone Sans count as missing.
    EXPECT_EQ(FindMissingFontsOfRoot(root),
              (QStringList{QStringLiteral("Nowhere Grotesk Bold Italic"), QStringLiteral("Lost Serif"),
                           QStringLiteral("Gone Sans")}));

    const CPtr<OCFontMap> map = MakePtr<OCFontMap>();
    // Each entry is filled before the next is made: the map's entries move as it grows.
    OCMappedFonts& lost = map->GetMap(OCMakeLogFont(QStringLiteral("Lost Serif")));
    // Drops any substitutes the entry may already have, so that the one added next is the only one
    // that can decide the result.
    lost.Clear();
    lost.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("DejaVu Serif"))));
    OCMappedFonts& gone = map->GetMap(OCMakeLogFont(QStringLiteral("Gone Sans")));
    gone.Clear();
    // A map entry alone is not enough: this substitute is not installed either, so Gone Sans stays
    // in the list.
    gone.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Vanished Sans"))));
    root.SetFontMap(map.get());
    // Lost Serif drops out because DejaVu Serif stands in for it. Nowhere Grotesk has no entry and
    // stays.
    EXPECT_EQ(FindMissingFontsOfRoot(root),
              (QStringList{QStringLiteral("Nowhere Grotesk Bold Italic"), QStringLiteral("Gone Sans")}));
    // The stories leave the root while their references are still held, because the vector is
    // destroyed before the root.
    for (const CPtr<CStory>& story : stories)
        root.Remove(story.get());
}

// ---- Print settings ----

TEST(VantilDocPrintInfo, SetPrintInfoCopiesTheSettings)
{
    CVantilDoc doc;
    CVnDocPrintInfo settings;
    CDocPrintInfoBase::Settings values;
    values.copies = 3;
    values.pageRange = QStringLiteral("2-4");
    values.allAsBitmap = true;
    settings.SetSettings(values);

    doc.SetPrintInfo(settings);
    EXPECT_EQ(doc.GetPrintInfo()->GetSettings(), values);

    // Changing the caller's object afterwards must not reach the document, which has its own copy
    // of the values.
    settings.SetAllAsBitmap(false);
    EXPECT_TRUE(doc.GetPrintInfo()->IsAllAsBitmap());
    // Passing the document's own settings back in must leave them intact, so a copy that first
    // clears its target would fail here.
    doc.SetPrintInfo(*doc.GetPrintInfo());
    EXPECT_EQ(doc.GetPrintInfo()->GetSettings(), values);
}

// ---- Redrawing spread areas ----

TEST(VantilDocRedraw, EachAreaOfAPresentSpreadReachesTheViewsWithTheAreaFlag)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(2), false);
    RedrawRecorder view;
    doc.AddView(&view);
    CPtr<CSpread> stranger = MakePtr<CSpread>();
    const CRect a(10, 20, 300, 400);
    const CRect b(-50, 0, 50, 70);

    // Two of the four entries are skipped, one for a spread that is not in the document and one
    // for a null spread. The two good ones go out in the order given, spread 1 before spread 0.
    EXPECT_TRUE(doc.RedrawSpreadRects({{doc.GetSpread(1).get(), a}, {stranger.get(), a}, {nullptr, a},
                                       {doc.GetSpread(0).get(), b}}));

    // Two areas and one closing hint. The ASSERT protects the indexing below.
    ASSERT_EQ(view.redraws.size(), 3u);
    EXPECT_EQ(view.redraws[0].flags, CViewRedrawHint::kArea);
    // Pins the number itself as well as the name, so a changed constant is noticed.
    EXPECT_EQ(view.redraws[0].flags, 16);
    EXPECT_EQ(view.redraws[0].spread, 1);
    EXPECT_EQ(view.redraws[0].rect, a);
    EXPECT_EQ(view.redraws[1].flags, CViewRedrawHint::kArea);
    EXPECT_EQ(view.redraws[1].spread, 0);
    // The rectangle arrives as given, with its negative left edge neither clipped nor shifted.
    EXPECT_EQ(view.redraws[1].rect, b);
    // Nothing else ends an edit here: the views are told to start their pass at once.
    EXPECT_EQ(view.redraws[2].flags, CViewRedrawHint::kRedrawNow);
    EXPECT_TRUE(view.others.empty());
    doc.RemoveView(&view);
}

TEST(VantilDocRedraw, NothingIsRedrawnWithoutAPresentSpread)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(1), false);
    RedrawRecorder view;
    doc.AddView(&view);
    CPtr<CSpread> stranger = MakePtr<CSpread>();

    // False means that no entry named a spread of this document. Not even the closing redraw hint
    // is sent then.
    EXPECT_FALSE(doc.RedrawSpreadRects({}));
    EXPECT_FALSE(doc.RedrawSpreadRects({{stranger.get(), CRect(0, 0, 10, 10)}}));
    EXPECT_TRUE(view.redraws.empty());
    doc.RemoveView(&view);
}

TEST(VantilDocRedraw, AnAuxiliaryDocumentRedrawsSilentlyButStillAnswersTrue)
{
    CVantilDoc doc(CVantilDoc::ModeAuxiliary);
    doc.InitFromDocModel(SquarePages(1), false);
    RedrawRecorder view;
    doc.AddView(&view);

    // The answer depends on the spread being present, not on whether a view was told.
    EXPECT_TRUE(doc.RedrawSpreadRects({{doc.GetSpread(0).get(), CRect(0, 0, 10, 10)}}));
    EXPECT_TRUE(view.redraws.empty());
    doc.RemoveView(&view);
}

// ---- The end of a render pass ----

namespace {

class CountingSubSampler : public BitmapSubSampleThread {
public:
    // Always idle, so the document never has to wait for a running batch.
    bool IsExecuting() const override { return false; }
    // Stores the jobs without running them. The number of batches is thus the number of starts,
    // and each batch shows what was handed over in one go.
    void Start(std::vector<SubSampleJob> jobs) override { batches.push_back(std::move(jobs)); }
    void Abort() override {}
    void ClearJobs() override {}
    std::vector<std::vector<SubSampleJob>> batches;
};

} // namespace

TEST(VantilDocRenderLock, OnlyTheLastUnlockAnswersTrueAndHandsTheWaitingRequestsOn)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(1), false);
    auto worker = std::make_unique<CountingSubSampler>();
    // Taken before the move, since the document owns the worker afterwards. The pointer is good
    // for as long as the document keeps that worker.
    CountingSubSampler* sampler = worker.get();
    doc.SetSubSampleThread(std::move(worker));
    const CPtr<CBaseDo> box = Box(CRect(0, 0, 1000, 1000));
    doc.AddObject(box, 0);
    VerifyRecorder checks;
    // An unlock without a lock answers false and, as the count at the end shows, raises no failed
    // check.
    EXPECT_FALSE(doc.UnlockRenderDataAndSubSample());

    doc.LockRenderData();
    doc.LockRenderData();
    doc.QueueSubSample(box, 2);
    // Two locks, one unlock: one lock is left, so the answer is false and the queued request stays
    // where it is.
    EXPECT_FALSE(doc.UnlockRenderDataAndSubSample());
    EXPECT_FALSE(doc.IsRenderDataUnlocked());
    EXPECT_TRUE(sampler->batches.empty());

    // The count reaches zero here, and the single request goes to the sampler as one batch of one
    // job.
    EXPECT_TRUE(doc.UnlockRenderDataAndSubSample());
    EXPECT_TRUE(doc.IsRenderDataUnlocked());
    ASSERT_EQ(sampler->batches.size(), 1u);
    EXPECT_EQ(sampler->batches[0].size(), 1u);
    // The locks are used up, so a further unlock is no second "last" one and starts no new batch.
    EXPECT_FALSE(doc.UnlockRenderDataAndSubSample());
    EXPECT_EQ(checks.Count(), 0);
}

TEST(VantilDocInit, ANewPageModelLeavesNothingOfTheOldSpreadsSelected)
{
    CVantilDoc doc;
    doc.InitFromDocModel(SquarePages(1), false);
    const CPtr<CBaseDo> box = Box(CRect(0, 0, 1000, 1000));
    doc.AddObject(box, 0);
    doc.GetSelection()->AddObjectOnSpread(box, 0);
    ASSERT_EQ(doc.GetSelection()->GetCount(), 1);

    // Replaces the spreads. A selection left as it was would still refer to a box on a spread the
    // document no longer has.
    doc.InitFromDocModel(SquarePages(2), false);

    EXPECT_EQ(doc.GetSelection()->GetCount(), 0);
    EXPECT_EQ(doc.GetPageCount(), 2);
}

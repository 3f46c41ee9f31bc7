// The document's page-model and spread operations: laying pages out from a model, inserting, removing and
// restoring pages with what lies on them, moving and relinking spreads, names and the preview area.
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/ObjectsByPage.h"
#include "document/VantilCmdStack.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/Preferences.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "document/LayersEditHint.h"
#include "render/PagesEditHint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kDocPagesSide = 100000;
// Where the test box lies on its page.
const CPoint kOffset(10000, 10000);

CPtr<CBaseDo> PagesBox(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// One record serves every kind of payload, so kind can be read only together with the code it came
// with.
struct Notice {
    int code;
    int kind;   // of a CPagesEditHint, the flags of a CLayersEditHint, else -1
    const CLayer* layer = nullptr;   // the first layer a CLayersEditHint names
};

class Recorder : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        // The layer is kept as a raw pointer, good for comparing while the layer lives. A hint
        // that names no layer leaves it null.
        if (const auto* layers = dynamic_cast<const CLayersEditHint*>(payload)) {
            notices.push_back({code, layers->m_flags, layers->m_layers.empty() ? nullptr : layers->m_layers[0].get()});
            return 0;
        }
        // dynamic_cast of a null payload gives null, so a broadcast without a hint is recorded
        // with kind -1.
        const auto* hint = dynamic_cast<const CPagesEditHint*>(payload);
        notices.push_back({code, hint ? hint->m_kind : -1});
        return 0;
    }
    std::vector<Notice> notices;
};

// Records the spreads it is walked over.
class SpreadRecorder : public CObjectVisitor {
public:
    explicit SpreadRecorder(const CVantilDoc& document) : m_document(document) {}
    void VisitSpread(CSpread* spread) override { visited.push_back(m_document.GetSpreadIndex(spread)); }
    std::vector<int> visited;

private:
    // Held by reference, so the document must outlive the recorder.
    const CVantilDoc& m_document;
};

// A document laid out from a model of square pages, with one box on every page.
class DocPages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(doc.GetDocModel(), nullptr); }

    static CVnDocModel Layout(int pages, bool facing = false)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kDocPagesSide, kDocPagesSide));
        model.SetFacingPages(facing);
        model.SetPageCount(pages);
        // The four values all differ, so a swapped side shows up when ExpectLaidOut compares the
        // margins.
        model.SetMargins(CRect(1000, 2000, 3000, 4000));
        return model;
    }

    // May be called again within a test: the document is laid out anew and the box list restarts,
    // so box i belongs to page i of the latest layout.
    void Init(int pages, bool facing = false)
    {
        doc.InitFromDocModel(Layout(pages, facing), false);
        boxes.clear();
        for (int p = 0; p < pages; ++p) {
            const CVnDocModel& model = *doc.GetDocModel();
            const int s = model.GetSpreadIdForPageId(p);
            // GetPageRect places a page within its spread, so adding the offset to its corner puts
            // the box on the right page even where two pages share a spread.
            CRect r(model.GetPageRect(p).TopLeft() + CSize(kOffset.x, kOffset.y), CSize(5000, 5000));
            boxes.push_back(PagesBox(r));
            // No layer is named, so the box goes to the spread's current layer.
            doc.AddObject(boxes.back(), s);
        }
    }

    // Goes through the object's own layer: -1 comes back for an object without a layer, and also
    // for one whose spread has left the document.
    int SpreadOf(const CPtr<CBaseDo>& object) const
    {
        const CPtr<CLayer> layer = object->GetLayer();
        return layer ? doc.GetSpreadIndex(layer->GetSpread()) : -1;
    }

    // The page id the object lies on, -1 when it lies on none.
    int PageOf(const CPtr<CBaseDo>& object) const
    {
        const int s = SpreadOf(object);
        // An index of -1 yields no spread, so objects that are no longer in the document end here.
        const CPtr<CSpread> spread = doc.GetSpread(s);
        if (!spread)
            return -1;
        // The first page that claims the object wins. Pages of a spread have consecutive ids, so
        // the id is the spread's first id plus j.
        for (int j = 0; j < spread->GetPageCount(); ++j) {
            if (spread->IsObjectOnPage(spread->GetPage(j).get(), object.get()))
                return doc.GetDocModel()->GetFirstPageIdOfSpread(s) + j;
        }
        return -1;
    }

    // Every box lies on the expected page, at its offset from the page's corner.
    void ExpectBoxesOn(const std::vector<int>& pages) const
    {
        // A failed ASSERT leaves this helper, not the calling test; it guards the indexing below
        // against lists of different length.
        ASSERT_EQ(pages.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "box " << i);
            const int page = PageOf(boxes[i]);
            EXPECT_EQ(page, pages[i]);
            if (page < 0)
                continue;
            const CPoint corner = doc.GetDocModel()->GetPageRect(page).TopLeft();
            EXPECT_EQ(boxes[i]->GetBounds().TopLeft(), CPoint(corner.x + kOffset.x, corner.y + kOffset.y));
        }
    }

    // Each spread holds the pages the model gives it, side by side, with the model's rectangles and margins.
    void ExpectLaidOut() const
    {
        const CVnDocModel& model = *doc.GetDocModel();
        // The model is the plan and the spreads are what was built from it. The counts are
        // asserted first because the loops below index both by the same numbers.
        ASSERT_EQ(doc.GetSpreadCount(), model.GetSpreadCount());
        for (int s = 0; s < doc.GetSpreadCount(); ++s) {
            SCOPED_TRACE(testing::Message() << "spread " << s);
            const CPtr<CSpread> spread = doc.GetSpread(s);
            ASSERT_EQ(spread->GetPageCount(), model.GetPageCountOfSpread(s));
            EXPECT_EQ(spread->GetDocument(), &doc);
            for (int j = 0; j < spread->GetPageCount(); ++j) {
                const int id = model.GetFirstPageIdOfSpread(s) + j;
                EXPECT_EQ(spread->GetPage(j)->GetRect(), model.GetPageRect(id));
                EXPECT_EQ(spread->GetPage(j)->GetMargins(), model.GetMargins(id));
            }
        }
    }

    std::vector<QString> SpreadNames() const
    {
        std::vector<QString> names;
        for (const CPtr<CSpread>& spread : doc.GetSpreads())
            names.push_back(spread->GetName());
        return names;
    }

    void NameSpreads(const std::vector<QString>& names)
    {
        for (size_t i = 0; i < names.size(); ++i)
            doc.GetSpread(static_cast<int>(i))->SetName(names[i]);
    }

    // GoogleTest builds a new fixture object for each test, so each starts with its own document.
    CVantilDoc doc;
    std::vector<CPtr<CBaseDo>> boxes;
};

} // namespace

// ---- Applying a page model ----

TEST_F(DocPages, InitBuildsOneSpreadPerPageOrPairOfFacingPages)
{
    for (const bool facing : {false, true}) {
        SCOPED_TRACE(facing);
        Init(5, facing);
        EXPECT_EQ(doc.GetPageCount(), 5);
        // The first facing page stands alone: five pages give [0], [1,2] and [3,4], three spreads.
        EXPECT_EQ(doc.GetSpreadCount(), facing ? 3 : 5);
        ExpectLaidOut();
        EXPECT_EQ(doc.GetDocModel()->GetDocument(), &doc);
        EXPECT_EQ(doc.GetDocType(), CVnDocModel::TypeNormal);
    }
}

TEST_F(DocPages, InitTakesTheModelsDocumentTypeAndEmptiesTheDocument)
{
    Init(3);
    CVnDocModel model = Layout(1);
    model.SetDocumentType(12);
    doc.InitFromDocModel(model, false);
    EXPECT_EQ(doc.GetDocModel()->GetDocumentType(), 12);
    EXPECT_EQ(doc.GetSpreadCount(), 1);
    // The three boxes of the earlier layout must not survive on the new spread.
    EXPECT_EQ(doc.GetSpread(0)->GetCurrentLayer()->GetObjectCount(), 0);
}

// A project set up as new numbers its objects afresh: both identifier counters start again from 1.
TEST_F(DocPages, InitStartsBothIdentifierCountersAgain)
{
    Init(3);
    doc.NextAnimationID();
    doc.NextAnimationID();
    ASSERT_GT(doc.GetMaxID(), 0u);
    // Called directly instead of through Init, which would add a box and move the object counter
    // off 0. A counter holds the last number given, so 0 here means that the next one is 1.
    doc.InitFromDocModel(Layout(1), false);
    EXPECT_EQ(doc.GetMaxID(), 0u);
    EXPECT_EQ(doc.GetMaxAnimationID(), 0u);
    EXPECT_EQ(doc.NextAnimationID(), 1u) << "the first run of the new project";
}

TEST_F(DocPages, ApplyingFacingPagesMovesEveryPageWithItsObjects)
{
    Init(4);
    doc.ApplyDocModel(Layout(4, true));
    EXPECT_EQ(doc.GetSpreadCount(), 3);
    ExpectLaidOut();
    ExpectBoxesOn({0, 1, 2, 3});
    // Four facing pages form [0], [1,2] and [3]: page 2 goes from spread 2 to spread 1, and its
    // box must follow to the page's new rectangle.
    EXPECT_EQ(SpreadOf(boxes[2]), 1);

    doc.ApplyDocModel(Layout(4, false));
    EXPECT_EQ(doc.GetSpreadCount(), 4);
    ExpectLaidOut();
    ExpectBoxesOn({0, 1, 2, 3});
}

TEST_F(DocPages, ApplyingKeepsThePagesAndTheModelsOwnerAndDocumentType)
{
    Init(3);
    CVnDocModel* own = doc.GetDocModel();
    own->SetDocumentType(21);
    CVnDocModel other = Layout(0);   // a default model has no pages
    other.SetSheetSize(CSize(2 * kDocPagesSide, kDocPagesSide));
    other.SetDocumentType(5);
    doc.ApplyDocModel(other);
    // The same model object stays in place and takes over the new settings, so pointers to it
    // remain valid. The owner, document type 21 and the three pages are kept, while the doubled
    // sheet width comes from the other model.
    EXPECT_EQ(doc.GetDocModel(), own);
    EXPECT_EQ(own->GetDocument(), &doc);
    EXPECT_EQ(own->GetDocumentType(), 21);
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetSpreadPagesRect(0), CRect(0, 0, 2 * kDocPagesSide, kDocPagesSide));
    ExpectLaidOut();
}

TEST_F(DocPages, ALayoutThatCannotAddPagesHasExactlyItsMinimum)
{
    struct Case {
        bool canAdd;
        int minimum;
        int pages;
    };
    // Where pages can be added the minimum is a floor: 3 pages stay 3 against 1 and grow to 5
    // against 5. Where they cannot, it is the exact number: 3 pages shrink to 2 or grow to 4.
    const Case cases[] = {{true, 1, 3}, {true, 5, 5}, {false, 2, 2}, {false, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canAdd << " " << c.minimum);
        Init(3);
        CVnDocModel model = Layout(3);
        model.SetCanAddPages(c.canAdd);
        model.SetMinPageCount(c.minimum);
        doc.ApplyDocModel(model);
        EXPECT_EQ(doc.GetPageCount(), c.pages);
        ExpectLaidOut();
    }
}

// ---- Inserting, removing and restoring pages ----

TEST_F(DocPages, InsertedPagesPushLaterPagesOnAndFrameSettingsStayInPlace)
{
    struct Case {
        int at;
        std::vector<int> boxPages;
        std::vector<QString> names;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"), none;
    // Two pages inserted at 1 push page 1 to 3 and page 2 to 4, while page 0 stays. Names move on
    // with their spreads, and the new spreads are unnamed.
    const Case cases[] = {
        {0, {2, 3, 4}, {none, none, a, b, c}},
        {1, {0, 3, 4}, {a, none, none, b, c}},
        // At the end of the last spread: nothing moves.
        {3, {0, 1, 2}, {a, b, c, none, none}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.at);
        Init(3);
        NameSpreads({a, b, c});
        doc.InsertPages(k.at, 2);
        EXPECT_EQ(doc.GetPageCount(), 5);
        ExpectLaidOut();
        ExpectBoxesOn(k.boxPages);
        EXPECT_EQ(SpreadNames(), k.names);
    }
}

TEST_F(DocPages, AFrameInsertedIntoAnAnimationLeavesLaterFramesOnWhatTheirModesSay)
{
    CVnDocModel model = Layout(4);
    model.SetType(CVnDocModel::TypeAnimation);
    doc.InitFromDocModel(model, false);
    // Mode 2 makes frame 1 the one that frames 2 and 3 build on. A blank frame put in at 1 moves
    // these three to 2, 3 and 4, so both later frames must then have index 2 as their master.
    const int modes[] = {0, 2, 0, 0};
    for (int i = 0; i < 4; ++i)
        doc.GetSpread(i)->SetAnimationMode(modes[i]);
    doc.RelinkSpreads(0);

    doc.InsertPages(1, 1);
    ASSERT_EQ(doc.GetSpreadCount(), 5);
    EXPECT_EQ(doc.GetSpread(2)->GetAnimationMode(), 2) << "the mode stayed with its frame position";
    EXPECT_EQ(doc.GetSpread(3)->GetMasterSpread(), doc.GetSpread(2));
    EXPECT_EQ(doc.GetSpread(4)->GetMasterSpread(), doc.GetSpread(2));
    EXPECT_NE(doc.GetSpread(3)->GetMasterSpread(), doc.GetSpread(1)) << "not the new blank frame";
}

TEST_F(DocPages, AnInsertedSpreadBelongsToTheDocument)
{
    Init(1);
    CPtr<CSpread> added = MakePtr<CSpread>();
    doc.InsertSpread(1, added);
    EXPECT_EQ(added->GetDocument(), &doc);
    // The link back from layer to spread matters because lookups such as SpreadOf go from the
    // object to its layer and from there to the spread.
    EXPECT_EQ(added->GetLayer(0)->GetSpread(), added.get());
}

TEST_F(DocPages, RemovedPagesComeBackInOrderWithTheirObjects)
{
    struct Case {
        bool facing;
        int first;
        int count;
        std::vector<int> afterRemoval;   // -1: the box went with its page
    };
    // Taking page 2 from [0], [1,2], [3,4] leaves four pages laid out as [0], [1,3], [4] by their
    // old numbers, so box 3 ends on page 2 and box 4 on page 3.
    const Case cases[] = {
        {false, 1, 1, {0, -1, 1, 2, 3}},
        {false, 0, 2, {-1, -1, 0, 1, 2}},
        // A page out of the middle of a facing spread, and a whole spread.
        {true, 2, 1, {0, 1, -1, 2, 3}},
        {true, 1, 2, {0, -1, -1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.first << "+" << c.count);
        Init(5, c.facing);
        // Holding the old spreads here lets the last comparison tell whether the very same objects
        // return, not merely equal ones.
        const std::vector<CPtr<CSpread>> before = doc.GetSpreads();

        // Receives what RemovePages lifts out; AddPages needs the same shelf to put the pages back
        // where they were.
        ObjectsByPage shelf;
        doc.RemovePages(shelf, c.first, c.count);
        EXPECT_EQ(doc.GetPageCount(), 5 - c.count);
        ExpectLaidOut();
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.afterRemoval[i] < 0)
                EXPECT_EQ(SpreadOf(boxes[i]), -1);
            else
                EXPECT_EQ(PageOf(boxes[i]), c.afterRemoval[i]);
        }

        doc.AddPages(shelf);
        EXPECT_EQ(doc.GetPageCount(), 5);
        ExpectLaidOut();
        ExpectBoxesOn({0, 1, 2, 3, 4});
        EXPECT_EQ(doc.GetSpreads(), before) << "the same spreads, back in their places";
    }
}

TEST_F(DocPages, RemovingBelowTheMinimumOfAFixedLayoutKeepsTheMinimum)
{
    CVnDocModel model = Layout(4);
    model.SetCanAddPages(false);
    model.SetMinPageCount(4);
    doc.InitFromDocModel(model, false);
    ObjectsByPage shelf;
    // Taking 3 of 4 pages would leave 1, but the layout is fixed at 4, so the count ends at 4
    // again.
    doc.RemovePages(shelf, 1, 3);
    EXPECT_EQ(doc.GetPageCount(), 4);
    ExpectLaidOut();
}

// ---- Spreads ----

TEST_F(DocPages, MovingASpreadNeedsBothIndexesInside)
{
    struct Case {
        int from;
        int to;
        std::vector<int> order;
    };
    // The target is the index the spread has afterwards: moving 0 to 2 turns 0, 1, 2 into 1, 2, 0.
    // Index 3 is one past the end and -1 lies before the start, so those moves change nothing.
    const Case cases[] = {
        {0, 2, {1, 2, 0}}, {2, 0, {2, 0, 1}}, {1, 1, {0, 1, 2}}, {0, 3, {0, 1, 2}}, {-1, 0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        Init(3);
        const std::vector<CPtr<CSpread>> before = doc.GetSpreads();
        Recorder recorder;
        // Attached around the move alone, so broadcasts from Init are not recorded.
        doc.AddView(&recorder);
        doc.MoveSpread(c.from, c.to);
        doc.RemoveView(&recorder);
        ASSERT_EQ(doc.GetSpreadCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(doc.GetSpread(i), before[static_cast<size_t>(c.order[static_cast<size_t>(i)])]);
        // The commands that move spreads tell the views; the document's own step does not.
        EXPECT_TRUE(recorder.notices.empty());
    }
}

TEST_F(DocPages, SpreadsAreFoundByTheirDisplayName)
{
    Init(3);
    doc.GetSpread(1)->SetName(QStringLiteral("Cover"));
    doc.GetSpread(2)->SetName(QStringLiteral("Cover"));
    // With two spreads of one name the first is found, and upper and lower case are told apart.
    EXPECT_EQ(FindSpreadByName(doc.GetSpreads(), QStringLiteral("Cover")), doc.GetSpread(1));
    EXPECT_EQ(FindSpreadByName(doc.GetSpreads(), QStringLiteral("cover")), nullptr);
    // An unnamed spread answers to its generated name.
    const QString generic = doc.GetSpread(0)->GetDisplayName(false, false);
    EXPECT_EQ(FindSpreadByName(doc.GetSpreads(), generic), doc.GetSpread(0));
}

TEST_F(DocPages, RelinkingPointsSpreadsAtTheirMaster)
{
    Init(4);
    const CPtr<CSpread> master = doc.GetSpread(0);
    master->SetIsMasterSpread(true);
    doc.RelinkSpreads(1);
    // With a single master, asking for number 1 finds none. The master itself must stay unlinked,
    // or following the links from it would never end.
    EXPECT_EQ(doc.GetMasterSpread(0), master);
    EXPECT_EQ(doc.GetMasterSpread(1), nullptr);
    EXPECT_EQ(master->GetMasterSpread(), nullptr);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(doc.GetSpread(i)->GetMasterSpread(), master);
}

TEST_F(DocPages, AnimationFramesBuildOnTheFrameBefore)
{
    CVnDocModel model = Layout(4);
    model.SetType(CVnDocModel::TypeAnimation);
    doc.InitFromDocModel(model, false);
    const CPtr<CSpread> base = doc.GetSpread(0);
    // Frame 0 (mode 2) is what frame 1 builds on; frame 1 (mode 0) passes its own master on to frame 2, and
    // frame 2 (mode 1) to frame 3.
    base->SetAnimationMode(2);
    doc.GetSpread(1)->SetAnimationMode(0);
    doc.GetSpread(2)->SetAnimationMode(1);
    doc.RelinkSpreads(0);
    EXPECT_EQ(base->GetMasterSpread(), nullptr);
    EXPECT_EQ(doc.GetSpread(1)->GetMasterSpread(), base);
    EXPECT_EQ(doc.GetSpread(2)->GetMasterSpread(), base);
    EXPECT_EQ(doc.GetSpread(3)->GetMasterSpread(), base);

    // Keyframe documents keep their links.
    CVnDocModel keyframes = Layout(2);
    keyframes.SetType(CVnDocModel::TypeKeyframeAnimation);
    doc.InitFromDocModel(keyframes, false);
    doc.GetSpread(0)->SetAnimationMode(2);
    // Mode 2 linked frame 1 to its base above; for this model type the same mode links nothing.
    doc.RelinkSpreads(0);
    EXPECT_EQ(doc.GetSpread(1)->GetMasterSpread(), nullptr);
}

// ---- Names and areas ----

TEST_F(DocPages, SpreadsAndPagesAreNamedByTheirPageNumbers)
{
    Init(5, true);   // spreads [0] [1,2] [3,4]
    const QString generic = doc.GetSpread(0)->GetDisplayName(false, false);
    // Page ids start at 0 but names count from 1, so spread 1 with pages 1 and 2 reads "2,3". An
    // unnamed spread has the numbers appended, a named one has them in brackets.
    EXPECT_EQ(doc.GetSpreadName(0), generic + QStringLiteral(" 1"));
    EXPECT_EQ(doc.GetSpreadName(1), generic + QStringLiteral(" 2,3"));
    doc.GetSpread(2)->SetName(QStringLiteral("Centre"));
    EXPECT_EQ(doc.GetSpreadName(2), QStringLiteral("Centre (4,5)"));
    doc.GetSpread(0)->SetName(QStringLiteral("Cover"));
    EXPECT_EQ(doc.GetSpreadName(0), QStringLiteral("Cover (1)"));
    EXPECT_EQ(doc.GetPageName(4), QStringLiteral("Centre 5"));
    // Index 3 is past the last spread and gives an empty name.
    EXPECT_EQ(doc.GetSpreadName(3), QString());

    Init(3);
    EXPECT_EQ(doc.GetSpreadName(2), generic + QStringLiteral(" 3"));
}

TEST_F(DocPages, NamedPageKindsTakeTheirSpreadNamesFromTheModel)
{
    CVnDocModel model = Layout(3, true);
    model.SetType(512);
    // Three facing pages make two spreads, [0] and [1,2], so two names cover them all.
    model.SetSpreadNames({QStringLiteral("Front"), QStringLiteral("Inside")});
    doc.InitFromDocModel(model, false);
    EXPECT_EQ(doc.GetSpreadName(0), QStringLiteral("Front (1)"));
    EXPECT_EQ(doc.GetSpreadName(1), QStringLiteral("Inside (2,3)"));
    const QString generic = doc.GetSpread(1)->GetDisplayName(false, false);
    // A page name keeps the spread's own generic name in front and adds the model's name in
    // brackets.
    EXPECT_EQ(doc.GetPageName(2), generic + QStringLiteral(" 3 (Inside)"));
}

TEST_F(DocPages, ThePreviewAreaIsTheContentOnThePages)
{
    Init(1);
    // Taken out so that the wide box is the only content to measure.
    doc.RemoveObject(boxes[0], 0);
    // Partly off the page: only what lies on the pages counts.
    const CPtr<CBaseDo> wide = PagesBox(CRect(20000, 10000, 140000, 50000));
    doc.AddObject(wide, 0);
    CSize size;
    CRect rect;
    // At 72000 one pixel equals one document unit, so the size is that of the rectangle, whose
    // right side is cut from 140000 to the page edge at 100000.
    doc.GetPreviewArea(size, rect, 72000);
    EXPECT_EQ(rect, CRect(20000, 10000, 100000, 50000));
    EXPECT_EQ(size, rect.Size());

    // 200 by 100 pixels fitted into 100 by 100, or left alone where they fit.
    const CSize maximum(100, 100);
    // The area is 80000 by 40000 units; at 180 a pixel covers 72000 / 180 = 400 of them, giving
    // 200 by 100. The maximum of 100 by 100 halves both sides, which keeps the proportions.
    doc.GetPreviewArea(size, rect, 180, &maximum);
    EXPECT_EQ(size, CSize(100, 50));
    const CSize roomy(400, 400);
    doc.GetPreviewArea(size, rect, 180, &roomy);
    // A maximum with room to spare does not enlarge the area.
    EXPECT_EQ(size, CSize(200, 100));
}

TEST_F(DocPages, ObjectsGoToTheGivenLayerOrTheCurrentOneAndComeOut)
{
    Init(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    const CPtr<CLayer> first = spread->GetLayer(0);
    const CPtr<CBaseDo> extra = PagesBox(CRect(0, 0, 10, 10));
    doc.AddObject(extra, 0, first);
    EXPECT_EQ(extra->GetLayer(), first);
    doc.RemoveObject(extra, 0);
    EXPECT_EQ(spread->FindLayerOfObject(extra), nullptr);

    // Next to a reference object: in the reference's layer, at the position.
    doc.InsertObject(extra, 0, 0, boxes[0]);
    EXPECT_EQ(extra->GetLayer(), boxes[0]->GetLayer());
    // Position 0 puts the new object before the box that was already in the layer.
    EXPECT_EQ(boxes[0]->GetLayer()->GetObject(0), extra);
}

TEST_F(DocPages, FramesAreVisitedOverTheFramesBeneathThem)
{
    CVnDocModel model = Layout(5);
    model.SetType(CVnDocModel::TypeAnimation);
    doc.InitFromDocModel(model, false);
    doc.GetSpread(2)->SetAnimationMode(1);
    doc.GetSpread(3)->SetAnimationMode(1);
    CPreferences* preferences = CPreferences::Instance();
    // CPreferences is shared by the whole process, so the setting is remembered here and put back
    // after the loop.
    const bool onion = preferences->GetOnionSkinning();

    struct Case {
        bool onionSkinning;
        int frame;
        std::vector<int> visited;
    };
    const int skins = preferences->GetNumSkins();
    std::vector<int> skinned;
    // The expected frames follow the preference instead of a fixed number: with 2 skins they are
    // 2, 3 and 4. The max keeps the start at 0 when there are more skins than earlier frames.
    for (int i = std::max(0, 4 - skins); i <= 4; ++i)
        skinned.push_back(i);
    // Frames are visited from the lowest up, with the requested frame last. Frame 4 has no mode
    // set, so alone it shows just itself, yet onion skinning still brings in the frames before it.
    const Case cases[] = {
        {false, 3, {1, 2, 3}},   // frame 3 builds on 2, which builds on 1
        {false, 1, {1}},
        {false, 4, {4}},
        {true, 4, skinned},
        {true, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onionSkinning << " frame " << c.frame);
        preferences->SetOnionSkinning(c.onionSkinning);
        SpreadRecorder recorder(doc);
        doc.VisitUnderlyingFrames(c.frame, recorder);
        EXPECT_EQ(recorder.visited, c.visited);
    }
    preferences->SetOnionSkinning(onion);

    // Only frame animations show frames beneath.
    doc.InitFromDocModel(Layout(3), false);
    doc.GetSpread(2)->SetAnimationMode(1);
    SpreadRecorder recorder(doc);
    doc.VisitUnderlyingFrames(2, recorder);
    EXPECT_EQ(recorder.visited, std::vector<int>{2});
}

TEST_F(DocPages, RolloverLayersAreAddedOnceAsOneUndoStep)
{
    Init(2);
    const CPtr<CSpread> spread = doc.GetSpread(1);
    const int layers = spread->GetLayerCount();
    Recorder recorder;
    doc.AddView(&recorder);

    // Spread 5 does not exist and 0 asks for no state; both are refused without a broadcast.
    EXPECT_FALSE(doc.AddRolloverLayers(5, 2));
    EXPECT_FALSE(doc.AddRolloverLayers(1, 0));
    EXPECT_TRUE(recorder.notices.empty());

    // The states are bits. Bit 1 marks the existing first layer, while 2 and 8 each get a new
    // layer, so three states add two layers; 4 was not asked for and finds none.
    ASSERT_TRUE(doc.AddRolloverLayers(1, 1 | 2 | 8));
    EXPECT_EQ(spread->GetFirstLayer()->GetWebFlag(), 1u);
    ASSERT_EQ(spread->GetLayerCount(), layers + 2);
    EXPECT_EQ(spread->FindWebStateLayer(2)->GetName(), GetWebStateName(2));
    EXPECT_EQ(spread->FindWebStateLayer(8)->GetName(), GetWebStateName(8));
    EXPECT_EQ(spread->FindWebStateLayer(4), nullptr);
    // Every layers notice says what changed: the first layer became the Normal state, then layers were added.
    std::vector<std::pair<int, const CLayer*>> layerNotices;
    // The step may broadcast other codes too; they are left out so that only the layer notices and
    // their order are compared.
    for (const Notice& notice : recorder.notices) {
        if (notice.code == Broadcast::LayersEdited)
            layerNotices.emplace_back(notice.kind, notice.layer);
    }
    // The notice about added layers names none of them, so its pointer is null.
    const std::vector<std::pair<int, const CLayer*>> expected = {
        {CLayersEditHint::kChanged, spread->GetFirstLayer().get()}, {CLayersEditHint::kAdded, nullptr}};
    EXPECT_EQ(layerNotices, expected);

    // Asking again for states the spread has opens no step.
    recorder.notices.clear();
    EXPECT_FALSE(doc.AddRolloverLayers(1, 1 | 8));
    EXPECT_TRUE(recorder.notices.empty());
    doc.RemoveView(&recorder);

    // A single Undo takes back both layers and the flag on the first one, which shows that the
    // call made one step; Redo brings all of it back.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(spread->GetLayerCount(), layers);
    EXPECT_EQ(spread->GetFirstLayer()->GetWebFlag(), 0u);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(spread->GetLayerCount(), layers + 2);
    EXPECT_EQ(spread->GetFirstLayer()->GetWebFlag(), 1u);
}

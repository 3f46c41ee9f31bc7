// Object identifiers: how they are given out through containers, and how the lookups find objects by them
// (ordinary layers only, depth first, bottom up); inserting pages as one undoable step with copied contents.
#include "VantilDocTestSupport.h"

#include "blends/PageInsertion.h"
#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BorderDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kIdsNone = CBaseDo::kNoId;
constexpr int kIdsPageSide = 100000;

CPtr<CBaseDo> IdsBox(int width)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(1000, 1000, 1000 + width, 2000));
    return MakePtr<CPolyCurveDo>(curves);
}

CPtr<CGroupDo> IdsGroupOf(std::vector<CPtr<CBaseDo>> children)
{
    return MakePtr<CGroupDo>(children, 0);
}

// A document of single-page spreads, one per page.
class ObjectIds : public ::testing::Test {
protected:
    void SetUpPages(int count)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kIdsPageSide, kIdsPageSide));
        model.SetFacingPages(false);
        model.SetPageCount(count);
        doc.InitFromDocModel(model, false);
        ASSERT_EQ(doc.GetSpreadCount(), count);
    }
    void SetUp() override { SetUpPages(2); }
    CLayer& LayerOf(int spread) { return *doc.GetSpread(spread)->GetCurrentLayer(); }

    CVantilDoc doc;
};

TEST_F(ObjectIds, ObjectsAddedToALayerTakeIdsInOrderAndAContainerNumbersItsChildrenAfterItself)
{
    const CPtr<CBaseDo> first = IdsBox(100);
    LayerOf(0).AddObject(first);
    EXPECT_EQ(first->GetID(), 1u);
    EXPECT_EQ(first->GetAnimationID(), 1u);

    const CPtr<CBaseDo> a = IdsBox(1), b = IdsBox(2), c = IdsBox(3);
    const CPtr<CGroupDo> group = IdsGroupOf({a, b, c});
    LayerOf(0).AddObject(group);
    EXPECT_EQ(group->GetID(), 2u);
    EXPECT_EQ(a->GetID(), 3u);
    EXPECT_EQ(b->GetID(), 4u);
    EXPECT_EQ(c->GetID(), 5u);
    EXPECT_EQ(c->GetAnimationID(), 5u);

    // Set identifiers stay; only the unset one is given, and the other counter does not move.
    const CPtr<CBaseDo> half = IdsBox(4);
    half->SetID(77);
    AssignObjectIds(&doc, half.get());
    EXPECT_EQ(half->GetID(), 77u);
    EXPECT_EQ(half->GetAnimationID(), 6u);
    const CPtr<CBaseDo> next = IdsBox(5);
    AssignObjectIds(&doc, next.get());
    EXPECT_EQ(next->GetID(), 6u);

    // A group read with identifiers and given a new child numbers only the child.
    const CPtr<CBaseDo> late = IdsBox(6);
    const CPtr<CGroupDo> read = IdsGroupOf({late});
    read->SetID(500);
    read->SetAnimationID(500);
    AssignObjectIds(&doc, read.get());
    EXPECT_EQ(read->GetID(), 500u);
    EXPECT_EQ(late->GetID(), 7u);

    AssignObjectIds(nullptr, late.get());
    AssignObjectIds(&doc, nullptr);
}

TEST_F(ObjectIds, LookupsSearchOrdinaryLayersDepthFirstAndStopAtTheFirstMatch)
{
    const CPtr<CBaseDo> top = IdsBox(1);
    const CPtr<CBaseDo> inner = IdsBox(2);
    const CPtr<CBaseDo> deepest = IdsBox(3);
    const CPtr<CGroupDo> nested = IdsGroupOf({deepest});
    const CPtr<CGroupDo> group = IdsGroupOf({inner, nested});
    for (const CPtr<CBaseDo>& object : {top, inner, deepest, CPtr<CBaseDo>(nested), CPtr<CBaseDo>(group)})
        object->SetAnimationID(900);
    top->SetAnimationID(kIdsNone);
    LayerOf(0).AddObject(top);
    LayerOf(0).AddObject(group);
    const CPtr<CBaseDo> later = IdsBox(4);
    later->SetAnimationID(900);
    LayerOf(1).AddObject(later);
    const CPtr<CBaseDo> guide = IdsBox(5);
    doc.GetSpread(0)->GetDesignLayer()->AddObject(guide);

    struct Case {
        const char* what;
        quint32 id;
        bool recurse;
        bool byAnimationId;
        CBaseDo* expected;
    };
    const Case cases[] = {
        {"top-level by ID", top->GetID(), false, false, top.get()},
        {"a child is not found without recursion", inner->GetID(), false, false, nullptr},
        {"a child with recursion", inner->GetID(), true, false, inner.get()},
        {"a grandchild with recursion", deepest->GetID(), true, false, deepest.get()},
        {"the first AnimationID match, pre-order, on the lower spread", 900, true, true, group.get()},
        {"an AnimationID is not an ID", 900, true, false, nullptr},
        {"a guide on the design-guide layer is never found", guide->GetID(), true, false, nullptr},
        {"an id nobody has", 12345, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindDocumentObjectById(&doc, c.id, c.recurse, c.byAnimationId).get(), c.expected);
    }
    EXPECT_EQ(FindSpreadObjectByAnimationId(doc.GetSpread(1).get(), 900, false).get(), later.get());
    EXPECT_EQ(FindSpreadObjectByAnimationIdAlt(doc.GetSpread(1).get(), 900, false).get(), later.get());
    EXPECT_EQ(FindLayerObject(&LayerOf(0), deepest->GetID(), true, false).get(), deepest.get());
    EXPECT_EQ(doc.FindDocumentObjectById(deepest->GetID()).get(), deepest.get()) << "the document's own search";

    EXPECT_FALSE(FindDocumentObjectById(nullptr, 1, true, false));
    EXPECT_FALSE(FindSpreadObject(nullptr, 1, true, false));
    EXPECT_FALSE(FindLayerObject(nullptr, 1, true, false));
    CVantilDoc empty;
    EXPECT_FALSE(FindDocumentObjectById(&empty, 1, true, false));
}

TEST_F(ObjectIds, AClassLookupTakesTheFirstTopLevelObjectOfThatClass)
{
    EXPECT_FALSE(FindLayerObjectOfClass<CGroupDo>(&LayerOf(0)));
    const CPtr<CGroupDo> inGroup = IdsGroupOf({IdsGroupOf({IdsBox(1)})});
    const CPtr<CGroupDo> second = IdsGroupOf({IdsBox(2)});
    LayerOf(0).AddObject(IdsBox(3));
    LayerOf(0).AddObject(inGroup);
    LayerOf(0).AddObject(second);
    EXPECT_EQ(FindLayerObjectOfClass<CGroupDo>(&LayerOf(0)).get(), inGroup.get());
    EXPECT_FALSE(FindLayerObjectOfClass<CBorderDo>(&LayerOf(0)));
    EXPECT_FALSE(FindLayerObjectOfClass<CGroupDo>(nullptr));
}

// The width of the marker box on each page tells where a copy came from.
class PageInsertion : public ObjectIds {
protected:
    void SetUp() override
    {
        SetUpPages(6);
        for (int page = 0; page < 6; ++page)
            LayerOf(page).AddObject(IdsBox(1000 * (page + 1)));
    }
    // The width of the first object on the page's spread, 0 for none.
    int IdsMarkerOf(int page)
    {
        const CPtr<CSpread> spread = doc.GetSpread(page);
        if (!spread)
            return -1;
        for (const CPtr<CLayer>& layer : spread->GetLayers()) {
            if (layer && !layer->IsEmpty())
                return layer->GetObject(0)->GetBounds().Width();
        }
        return 0;
    }
};

TEST_F(PageInsertion, NewPagesCopyTheSourceOrTheRunFromItAsItWasNumberedBefore)
{
    struct Case {
        int source;
        bool sequence;
        int expected3;
        int expected4;
    };
    const Case cases[] = {
        {4, true, 5000, 6000},
        {1, true, 2000, 3000},
        {1, false, 2000, 2000},
        {-1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " sequence " << c.sequence);
        SetUp();
        doctest::LogListener view;
        doc.AddView(&view);
        InsertPagesWithUndo(&doc, 3, 2, c.source, c.sequence);
        doc.RemoveView(&view);
        ASSERT_EQ(doc.GetPageCount(), 8);
        EXPECT_EQ(IdsMarkerOf(3), c.expected3);
        EXPECT_EQ(IdsMarkerOf(4), c.expected4);
        EXPECT_EQ(IdsMarkerOf(5), 4000) << "the page that was 3 moved behind the new ones";
        EXPECT_TRUE(view.m_log.contains(QString::number(Broadcast::PagesEdited)));
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(doc.GetPageCount(), 6) << "one step takes the pages away";
        EXPECT_EQ(IdsMarkerOf(3), 4000);
    }
}

// Facing pages: a page inserted in the middle pushes the later pages across, so the contents move with them and
// a spread that also holds an older page keeps that page's objects.
class FacingPageInsertion : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kIdsPageSide, kIdsPageSide));
        model.SetFacingPages(true);
        model.SetPageCount(5);
        doc.InitFromDocModel(model, false);
        ASSERT_EQ(doc.GetSpreadCount(), 3);
        doc.GetCmdStack()->SetStackSize(10);
        for (int page = 0; page < 5; ++page)
            SpreadOf(page).GetCurrentLayer()->AddObject(BoxOn(page, 1000 * (page + 1)));
    }
    CSpread& SpreadOf(int page) { return *doc.GetSpread(doc.GetDocModel()->GetSpreadIdForPageId(page)); }
    CPtr<CBaseDo> BoxOn(int page, int width)
    {
        const CPoint corner = doc.GetDocModel()->GetPageRect(page).TopLeft();
        O2DPolyCurve curves;
        curves.AddRect(CRect(corner.x + 1000, corner.y + 1000, corner.x + 1000 + width, corner.y + 2000));
        return MakePtr<CPolyCurveDo>(curves);
    }
    // The widths of the boxes that lie on the page, in stacking order.
    std::vector<int> MarkersOn(int page)
    {
        const CRect rect = doc.GetDocModel()->GetPageRect(page);
        std::vector<int> widths;
        for (const CPtr<CLayer>& layer : SpreadOf(page).GetLayers()) {
            for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
                const CRect bounds = layer->GetObject(i)->GetBounds();
                if (rect.PtInRect(bounds.CenterPoint()))
                    widths.push_back(bounds.Width());
            }
        }
        return widths;
    }

    CVantilDoc doc;
};

TEST_F(FacingPageInsertion, LaterPagesKeepTheirContentsAndTheCopyLandsOnTheNewPage)
{
    using W = std::vector<int>;
    // Page 2 is the right-hand page of the spread that holds page 1; after the insertion a new spread is needed.
    ASSERT_TRUE(InsertPagesWithUndo(&doc, 2, 1, 0, false));
    ASSERT_EQ(doc.GetPageCount(), 6);
    ASSERT_EQ(doc.GetSpreadCount(), 4);
    EXPECT_EQ(MarkersOn(1), W{2000}) << "the older page beside the new one keeps its objects";
    EXPECT_EQ(MarkersOn(2), W{1000}) << "the copy of page 1";
    EXPECT_EQ(MarkersOn(3), W{3000});
    EXPECT_EQ(MarkersOn(4), W{4000});
    EXPECT_EQ(MarkersOn(5), W{5000});
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    ASSERT_EQ(doc.GetPageCount(), 5);
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(MarkersOn(page), W{1000 * (page + 1)}) << "page " << page;
}

TEST(PageInsertionLimits, NothingIsInsertedWithoutADocumentOrACount)
{
    EXPECT_FALSE(InsertPagesWithUndo(nullptr, 0, 1, -1, false));
    CVantilDoc doc;
    EXPECT_FALSE(InsertPagesWithUndo(&doc, 0, 0, -1, false));
}

} // namespace

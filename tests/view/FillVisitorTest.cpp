// The colour pane's snapshot of fills: recording, restoring after the objects were changed, groups as groups or
// with their children, and a copy that keeps fills of its own.
#include "document/DesignGuideLayer.h"
#include "document/InfoVisitor.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "view/FillVisitor.h"
#include "view/PreviewCacheInfoVisitor.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>

namespace {

CPtr<CPolyCurveDo> FilledSquare(COLORREF brush, COLORREF pen)
{
    O2DCurve square;
    square.AddRect(CRect(0, 0, 1000, 1000));
    CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(square);
    const OrvexGDI::CFillSolid brushFill(brush, QString());
    const OrvexGDI::CFillSolid penFill(pen, QString());
    object->SetBrushFill(&brushFill, false, false);
    object->SetPenFill(&penFill);
    return object;
}

// Gives -1 for no fill or one that is not solid, a value that RGB never produces, so a failed
// comparison cannot pass for a colour.
COLORREF SolidOf(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
}

void Paint(CPolyCurveDo& object, COLORREF colour)
{
    const OrvexGDI::CFillSolid fill(colour, QString());
    object.SetBrushFill(&fill, false, false);
    object.SetPenFill(&fill);
}

// One square, a, lies directly in the layer; the other, b, lies inside the group. The selection
// holds a and the group but not b, so b is reached only when a snapshot descends into groups.
class FillVisitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        // The spread joins the document and gets its layers before GetLayer(0) is asked for one.
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        a = FilledSquare(RGB(1, 2, 3), RGB(4, 5, 6));
        b = FilledSquare(RGB(7, 8, 9), RGB(10, 11, 12));
        group = MakePtr<CGroupDo>(CPtr<CBaseDo>(b.get()), CContainerDo::TypePlain);
        group->SetOpacity(200);
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(a.get()));
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(group.get()));
        selection = std::make_unique<CSelection>(&doc);
        selection->Add(CPtr<CBaseDo>(a.get()));
        selection->Add(CPtr<CBaseDo>(group.get()));
    }
    // The cases of a table share these objects, so each one has to start from the same colours and
    // opacity again.
    void ResetLooks()
    {
        a = FilledSquareLook(*a, RGB(1, 2, 3), RGB(4, 5, 6));
        b = FilledSquareLook(*b, RGB(7, 8, 9), RGB(10, 11, 12));
        group->SetOpacity(200);
    }
    // Recolours the object in place and returns a pointer to that same object, so the layer, the
    // group and the selection keep referring to it.
    static CPtr<CPolyCurveDo> FilledSquareLook(CPolyCurveDo& object, COLORREF brush, COLORREF pen)
    {
        const OrvexGDI::CFillSolid brushFill(brush, QString());
        const OrvexGDI::CFillSolid penFill(pen, QString());
        object.SetBrushFill(&brushFill, false, false);
        object.SetPenFill(&penFill);
        return CPtr<CPolyCurveDo>(&object);
    }
    // White and opacity 10 occur in none of the initial looks: whatever still has them after
    // Restore was not recorded.
    void ChangeEverything()
    {
        Paint(*a, RGB(255, 255, 255));
        Paint(*b, RGB(255, 255, 255));
        group->SetOpacity(10);
    }

    // Members are destroyed in reverse order, so the selection, which was given the document's
    // address, goes before the document.
    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CPolyCurveDo> a;
    CPtr<CPolyCurveDo> b;
    CPtr<CGroupDo> group;
    std::unique_ptr<CSelection> selection;
};

} // namespace

// Each case records, changes everything and restores; a fill that was not asked for must stay
// white. The group's opacity comes back in each case, whichever of the fill flags are set.
TEST_F(FillVisitorTest, RestoringGivesBackTheRecordedFillsAndOpacities)
{
    struct Case {
        int flags;
        bool descend;
        COLORREF aBrush, aPen, bBrush;
        size_t recorded;   // filled objects and groups
    };
    const COLORREF white = RGB(255, 255, 255);
    // Descending records a, the group and b, which makes 3. In the last case the group is recorded
    // as a whole, which makes 2, and b stays white although brushes are being recorded.
    const Case cases[] = {
        {CFillVisitor::RecordBrush, true, RGB(1, 2, 3), white, RGB(7, 8, 9), 3},
        {CFillVisitor::RecordPen, true, white, RGB(4, 5, 6), white, 3},
        {CFillVisitor::RecordBrush | CFillVisitor::RecordPen, false, RGB(1, 2, 3), RGB(4, 5, 6), white, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags * 10 + c.descend);
        ResetLooks();
        CFillVisitor snapshot;
        // The flags and the descend switch decide what gets recorded, so they are set before
        // RecordSelection.
        snapshot.SetRecordFlags(c.flags, false);
        snapshot.m_descendIntoGroups = c.descend;
        snapshot.RecordSelection(selection.get());
        EXPECT_FALSE(snapshot.IsEmpty());
        EXPECT_EQ(snapshot.GetRecordedObjects().size(), c.recorded);
        ChangeEverything();
        snapshot.Restore();
        EXPECT_EQ(SolidOf(a->GetBrushFill(false, true)), c.aBrush);
        EXPECT_EQ(SolidOf(a->GetPenFill()), c.aPen);
        EXPECT_EQ(SolidOf(b->GetBrushFill(false, true)), c.bBrush);
        EXPECT_EQ(group->GetOpacity(), 200);
    }
}

// Without descending, the group contributes no fill of a child, only its own entry. IsEmpty has to
// count that entry, or the opacity to restore would be overlooked.
TEST_F(FillVisitorTest, ASnapshotOfOnlyAGroupIsNotEmpty)
{
    CFillVisitor snapshot;
    snapshot.SetRecordFlags(CFillVisitor::RecordBrush, false);
    snapshot.m_descendIntoGroups = false;
    CSelection onlyGroup(&doc);
    onlyGroup.Add(CPtr<CBaseDo>(group.get()));
    snapshot.RecordSelection(&onlyGroup);
    EXPECT_FALSE(snapshot.IsEmpty());
    snapshot.Clear();
    EXPECT_TRUE(snapshot.IsEmpty());
}

// The original is destroyed before anything is changed, so the copy has to restore from what it
// holds itself. The descend switch is left at its default here, and b's pen coming back shows that
// the default goes into groups.
TEST_F(FillVisitorTest, ACopyKeepsItsOwnFillsWhenTheOriginalGoes)
{
    auto original = std::make_unique<CFillVisitor>();
    original->SetRecordFlags(CFillVisitor::RecordBrush | CFillVisitor::RecordPen, false);
    original->RecordSelection(selection.get());
    CFillVisitor copy(*original);
    original.reset();
    ChangeEverything();
    copy.Restore();
    EXPECT_EQ(SolidOf(a->GetBrushFill(false, true)), RGB(1, 2, 3));
    EXPECT_EQ(SolidOf(b->GetPenFill()), RGB(10, 11, 12));
}

TEST_F(FillVisitorTest, ThePreviewCacheVisitorCollectsTheEntriesOfEverythingInTheDocument)
{
    CPreviewCacheInfoVisitor entries;
    entries.VisitDocument(&doc);
    // Comparing sets leaves the order of the visit open and ignores an entry that was collected
    // twice.
    std::set<CPreviewCacheInfo*> expected{&spread->GetPreviewCacheInfo(), &spread->GetLayer(0)->GetPreviewCacheInfo(),
                                          &group->GetPreviewCacheInfo(), &b->GetPreviewCacheInfo(),
                                          &a->GetPreviewCacheInfo()};
    // Every layer of the spread, its web and design-guide layers too.
    for (int i = 0; i < spread->GetLayerCount(); ++i)
        expected.insert(&spread->GetLayer(i)->GetPreviewCacheInfo());
    // Either of these layers may be absent, so a null pointer is passed over and not expected.
    for (CLayer* extra : std::initializer_list<CLayer*>{spread->GetWebLayer().get(), spread->GetDesignLayer().get()}) {
        if (extra)
            expected.insert(&extra->GetPreviewCacheInfo());
    }
    const std::set<CPreviewCacheInfo*> found(entries.GetEntries().begin(), entries.GetEntries().end());
    EXPECT_EQ(found, expected);
}

// The web and design-guide layers are not part of GetLayerCount, so they are added by hand.
TEST_F(FillVisitorTest, TheInformationVisitorCountsEveryLayerWithTheWebAndDesignGuideLayers)
{
    InfoVisitor info;
    info.VisitDocument(&doc);
    const int extra = (spread->GetWebLayer() ? 1 : 0) + (spread->GetDesignLayer() ? 1 : 0);
    EXPECT_EQ(info.GetLayerCount(), spread->GetLayerCount() + extra);
    // Makes sure that at least one such layer exists; with none the comparison above would say
    // nothing about them.
    EXPECT_GE(extra, 1);
}

/*
 * Drives PageBorder::Finish and PageBorder::AddPaperLayerObject against a spread with one page,
 * and checks where a border ends up and what undo and redo restore. The fixture's Finish helper
 * looks up the existing page border and the selected one itself, so a test steers the outcome
 * through what lies on the spread, what is selected, the border's name and the placement. Tests
 * count steps with UndoSize, so set-up that may record steps clears the stack before the call
 * under test. Objects are compared by pointer: undo and redo must bring back the same ones, not
 * equal copies.
 */
#include "CommandTestSupport.h"

#include "commands/PageBorderSteps.h"
#include "document/Page.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCCmdStack.h"

using namespace CommandTest;

namespace {

const CRect kPageRect(0, 0, 612000, 792000);
// Four insets packed in a rectangle, not a rectangle on the page.
const CRect kMargins(36000, 36000, 36000, 36000);
// The page less its insets: the right edge is 612000 - 36000 = 576000 and the bottom 792000 -
// 36000 = 756000.
const CRect kMarginRect(36000, 36000, 576000, 756000);

class PageBorderSteps : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread(1);
        CPtr<CPage> page = MakePtr<CPage>(kPageRect);
        page->SetMargins(kMargins);
        spread->InsertPage(0, page);
        spread->SetCurrentLayer(1, false);
        // Held by pointer because a paper layer goes in at index 0 and pushes this layer up, after
        // which index 1 no longer names it.
        current = spread->GetLayer(1);
    }

    CPtr<CBorderDo> NewBorder(const QString& name, int width = 36000)
    {
        CPtr<CBorderDo> border = MakePtr<CBorderDo>();
        border->SetName(name);
        border->SetWidth(width);
        return border;
    }
    // A border already lying on a paper layer at the bottom of the spread.
    CPtr<CBorderDo> PutPageBorder(const QString& name)
    {
        CPtr<CBorderDo> border = NewBorder(name, 18000);
        // Set by hand, since NewBorder leaves the type alone and this path does not go through
        // Finish, which gives the border its type in the other tests.
        border->SetType(CContainerDo::TypePageBorder);
        PageBorder::AddPaperLayerObject(CPtr<CBaseDo>(border), doc, *spread);
        // Leaves the border in place but drops any step that put it there, so a test starts
        // counting from zero.
        doc.GetCmdStack()->Clear();
        return border;
    }
    PageBorder::FinishFollowUp Finish(const CPtr<CBorderDo>& border, int placement)
    {
        PageBorder::FinishChoice choice;
        choice.border = border;
        // Has to come before the edited border, whose lookup takes the page border as an argument.
        choice.pageBorder = PageBorder::FindPageBorder(spread.get());
        choice.editedBorder = PageBorder::FindEditedBorder(*doc.GetSelection(), choice.pageBorder);
        choice.placement = placement;
        return PageBorder::Finish(doc, *spread, choice);
    }
    void SelectOnly(const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->ReplaceAll(objects, spread->GetIndex());
    }
    // Lists the container types on the paper layer from the bottom up, with -1 for an object that
    // is no container. A missing paper layer gives an empty list, just as an empty one does.
    std::vector<int> PaperKinds() const
    {
        std::vector<int> kinds;
        const CPtr<CLayer> paper = spread->FindPaperLayer();
        for (const CPtr<CBaseDo>& object : paper ? paper->GetObjects() : std::vector<CPtr<CBaseDo>>{})
            kinds.push_back(object->AsContainer() ? object->AsContainer()->GetType() : -1);
        return kinds;
    }
    OCCmdStack& Stack() { return *doc.GetCmdStack(); }

    CPtr<CSpread> spread;
    CPtr<CLayer> current;
};

} // namespace

TEST_F(PageBorderSteps, AWholePageBorderMakesThePaperLayerBeneathTheOthersAsOneStep)
{
    const int layersBefore = spread->GetLayerCount();
    const CPtr<CBorderDo> border = NewBorder(QStringLiteral("Ivy"));

    EXPECT_EQ(Finish(border, PageBorder::WholePage), PageBorder::FinishFollowUp::SelectTool);

    const CPtr<CLayer> paper = spread->FindPaperLayer();
    ASSERT_TRUE(paper);
    EXPECT_EQ(spread->GetLayer(0), paper);
    EXPECT_EQ(paper->GetName(), QStringLiteral("Paper"));
    EXPECT_EQ(spread->GetCurrentLayer(), current.get()) << "the paper layer must not become the drawing layer";
    ASSERT_EQ(paper->GetObjectCount(), 1);
    EXPECT_EQ(paper->GetObjects().front(), CPtr<CBaseDo>(border));
    EXPECT_EQ(border->GetType(), CContainerDo::TypePageBorder);
    // NewBorder sets no frame, so this one was worked out by Finish from the page and its margins.
    EXPECT_EQ(border->GetFrame(), kMarginRect);
    // The flag constant is a bit number, hence the shift to get its mask.
    EXPECT_TRUE(border->GetFlags() & (1u << CBaseDo::kFlagLockedPosition));
    EXPECT_EQ(Stack().UndoSize(), 1);

    ASSERT_TRUE(Stack().Undo());
    EXPECT_FALSE(spread->FindPaperLayer());
    EXPECT_EQ(spread->GetLayerCount(), layersBefore);
    EXPECT_EQ(spread->GetCurrentLayer(), current.get());
    ASSERT_TRUE(Stack().Redo());
    EXPECT_EQ(PageBorder::FindPageBorder(spread.get()), border);
}

TEST_F(PageBorderSteps, TheBorderGoesAboveABackdropAndAWatermarkOfThePaperLayer)
{
    // Added in the opposite order to the one expected below: the watermark (104) comes first, yet
    // the backdrop (103) must end up under it. The order follows the type, not the time of
    // arrival.
    for (const int kind : {CContainerDo::TypeWatermark, CContainerDo::TypeBackdrop}) {
        CPtr<CContainerDo> container = MakePtr<CContainerDo>(kind);
        PageBorder::AddPaperLayerObject(CPtr<CBaseDo>(container), doc, *spread);
    }
    EXPECT_EQ(PaperKinds(), (std::vector<int>{103, 104}));
    Finish(NewBorder(QStringLiteral("Ivy")), PageBorder::WholePage);
    EXPECT_EQ(PaperKinds(), (std::vector<int>{103, 104, 105}));
}

TEST_F(PageBorderSteps, EditingThePageBorderReplacesItAndUndoPutsTheOldOneBack)
{
    const CPtr<CBorderDo> old = PutPageBorder(QStringLiteral("Ivy"));
    const CPtr<CBorderDo> next = NewBorder(QStringLiteral("Rope"), 54000);

    Finish(next, PageBorder::WholePage);

    const CPtr<CLayer> paper = spread->FindPaperLayer();
    ASSERT_EQ(paper->GetObjectCount(), 1);
    EXPECT_EQ(paper->GetObjects().front(), CPtr<CBaseDo>(next));
    // Taking out the old border and putting in the new one must count as a single step, or one
    // undo would leave the page without either.
    EXPECT_EQ(Stack().UndoSize(), 1);
    ASSERT_TRUE(Stack().Undo());
    ASSERT_EQ(paper->GetObjectCount(), 1);
    EXPECT_EQ(paper->GetObjects().front(), CPtr<CBaseDo>(old));
    ASSERT_TRUE(Stack().Redo());
    ASSERT_EQ(paper->GetObjectCount(), 1);
    EXPECT_EQ(paper->GetObjects().front(), CPtr<CBaseDo>(next));
}

TEST_F(PageBorderSteps, ASelectedBorderTakesTheNewSettingsInPlaceUntilUndo)
{
    const CPtr<CBorderDo> selected = NewBorder(QStringLiteral("Ivy"), 18000);
    // Chosen to differ from kMarginRect, so that a border wrongly resized to the page would show
    // below.
    selected->SetFrame(CRect(0, 0, 100000, 100000));
    current->AddObject(CPtr<CBaseDo>(selected));
    SelectOnly({CPtr<CBaseDo>(selected)});
    CPtr<CBorderDo> settings = NewBorder(QStringLiteral("Rope"), 54000);
    settings->SetStyle(8);

    // A selected border takes precedence over the whole-page placement: its settings change where
    // it lies, its frame stays and no paper layer is made.
    Finish(settings, PageBorder::WholePage);

    EXPECT_EQ(current->GetObjectCount(), 1);
    EXPECT_EQ(selected->GetName(), QStringLiteral("Rope"));
    EXPECT_EQ(selected->GetWidth(), 54000);
    EXPECT_EQ(selected->GetStyle(), 8);
    EXPECT_EQ(selected->GetFrame(), CRect(0, 0, 100000, 100000));
    EXPECT_FALSE(spread->FindPaperLayer());
    EXPECT_EQ(Stack().UndoSize(), 1);
    ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(selected->GetName(), QStringLiteral("Ivy"));
    EXPECT_EQ(selected->GetWidth(), 18000);
    EXPECT_EQ(selected->GetStyle(), 0);
}

TEST_F(PageBorderSteps, ABorderAroundTheSelectionTakesTheObjectsInAndUndoGivesThemBack)
{
    const std::vector<CPtr<CBaseDo>> objects = Fill(*current, 2);
    SelectOnly(objects);
    const CPtr<CBorderDo> border = NewBorder(QStringLiteral("Ivy"), 18000);

    Finish(border, PageBorder::AroundSelection);

    ASSERT_EQ(current->GetObjectCount(), 1);
    EXPECT_EQ(current->GetObjects().front(), CPtr<CBaseDo>(border));
    EXPECT_EQ(border->GetCount(), 2);
    EXPECT_FALSE(spread->FindPaperLayer());
    EXPECT_EQ(Stack().UndoSize(), 1);
    ASSERT_TRUE(Stack().Undo());
    // Compares the whole list, so the objects must come back in their old stacking order as well.
    EXPECT_EQ(current->GetObjects(), objects);
}

TEST_F(PageBorderSteps, NoneRemovesThePageBorderAndTheEmptiedPaperLayer)
{
    PutPageBorder(QStringLiteral("Ivy"));
    const int layers = spread->GetLayerCount();

    // Written in lower case here and as "None" in the tests below; both spellings must mean
    // removal.
    Finish(NewBorder(QStringLiteral("none")), PageBorder::WholePage);

    EXPECT_FALSE(spread->FindPaperLayer());
    EXPECT_EQ(spread->GetLayerCount(), layers - 1);
    EXPECT_EQ(Stack().UndoSize(), 1);
    ASSERT_TRUE(Stack().Undo());
    ASSERT_TRUE(PageBorder::FindPageBorder(spread.get()));
    EXPECT_EQ(spread->GetLayerCount(), layers);
}

TEST_F(PageBorderSteps, NoneKeepsAPaperLayerThatStillHoldsSomething)
{
    PageBorder::AddPaperLayerObject(CPtr<CBaseDo>(MakePtr<CContainerDo>(CContainerDo::TypeBackdrop)), doc, *spread);
    PutPageBorder(QStringLiteral("Ivy"));

    Finish(NewBorder(QStringLiteral("None")), PageBorder::WholePage);

    EXPECT_EQ(PaperKinds(), (std::vector<int>{103}));
}

TEST_F(PageBorderSteps, NoneOnASelectedBorderEmptiesItOrDeletesItWhenEmpty)
{
    struct Case {
        int children;
        // Two children return to the layer when their border goes, giving 2; an empty border
        // leaves 0.
        int objectsAfter;   // on the current layer
    };
    for (const Case c : {Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.children);
        // Both cases share one fixture, and the first ends with an undo that puts its border back,
        // so the layer has to be emptied again.
        while (current->GetObjectCount() > 0)
            current->RemoveObjectAt(0, true);
        Stack().Clear();
        const std::vector<CPtr<CBaseDo>> inside = Fill(*current, c.children);
        const CPtr<CBorderDo> selected = NewBorder(QStringLiteral("Ivy"));
        if (c.children > 0) {
            SelectOnly(inside);
            // Fills the border the way a user would, through a finish around the selection; the
            // stack is then cleared so that only the removal is counted.
            Finish(selected, PageBorder::AroundSelection);
            Stack().Clear();
        } else {
            current->AddObject(CPtr<CBaseDo>(selected));
        }
        SelectOnly({CPtr<CBaseDo>(selected)});

        Finish(NewBorder(QStringLiteral("None")), PageBorder::WholePage);

        EXPECT_EQ(current->GetObjectCount(), c.objectsAfter);
        // A negative z-order means the border is not on the layer.
        EXPECT_FALSE(current->FindZOrder(selected.get()) >= 0);
        EXPECT_EQ(Stack().UndoSize(), 1);
        ASSERT_TRUE(Stack().Undo());
        EXPECT_GE(current->FindZOrder(selected.get()), 0);
    }
}

// A removal that finds no border must not record an empty step, which would cost the user an undo
// that does nothing.
TEST_F(PageBorderSteps, NoneWithNothingToRemoveLeavesNoStep)
{
    Finish(NewBorder(QStringLiteral("None")), PageBorder::WholePage);
    EXPECT_EQ(Stack().UndoSize(), 0);
    EXPECT_FALSE(spread->FindPaperLayer());
}

TEST_F(PageBorderSteps, ACustomPlacementIsLeftToThePlacementToolWithoutTouchingTheLayers)
{
    PutPageBorder(QStringLiteral("Ivy"));
    const CPtr<CBorderDo> border = NewBorder(QStringLiteral("Rope"));
    const int steps = Stack().UndoSize();

    EXPECT_EQ(Finish(border, PageBorder::CustomPlacement), PageBorder::FinishFollowUp::Placement);
    EXPECT_EQ(Stack().UndoSize(), steps) << "the placement's insertion is the step: a cancelled one leaves none";

    EXPECT_EQ(PaperKinds(), (std::vector<int>{105}));
    EXPECT_NE(PageBorder::FindPageBorder(spread.get()), border);
    // The type is already set although the border lies on no layer yet, so the placement that
    // follows receives a finished page border.
    EXPECT_EQ(border->GetType(), CContainerDo::TypePageBorder);
}

TEST_F(PageBorderSteps, OnlyContainersGoOnThePaperLayer)
{
    // The refusal must come before the paper layer is made, otherwise an empty layer or a step
    // would remain.
    PageBorder::AddPaperLayerObject(MakeObject(), doc, *spread);
    EXPECT_FALSE(spread->FindPaperLayer());
    EXPECT_EQ(Stack().UndoSize(), 0);
}

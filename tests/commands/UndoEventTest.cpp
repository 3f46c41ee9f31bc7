// Older undo events on the document's command stack: the wrapper flips between an event and its opposite,
// the draw-object events put objects, positions and lock bits back, and the page and layer events restore
// pages, layer settings and paper textures.
#include "CommandTestSupport.h"

#include "commands/CmdUndoEvent.h"
#include "document/ResourceManager.h"
#include "objects/FrameTextDo.h"
#include "objects/PictureTestSupport.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "platform/geom/O2DCurve.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "render/PagesEditHint.h"
#include "view/UndoAdd.h"
#include "view/UndoAddPages.h"
#include "view/UndoEdit.h"
#include "view/UndoEditLayer.h"
#include "view/UndoEditLayerTexture.h"
#include "view/UndoLock.h"
#include "view/SelectionDelete.h"
#include "view/UndoNothing.h"
#include "view/UndoRem.h"
#include "view/UndoRemovePages.h"

#include <string>

using namespace CommandTest;

namespace {

// Notes its name when applied and returns an event of the same name.
class LogEvent : public CUndoEvent {
public:
    // The log is held by reference, so an event and all the opposites made from it write to the
    // same list. The list has to live for as long as any of them may be applied.
    LogEvent(CVantilDoc* document, std::vector<std::string>& log, std::string name)
        : CUndoEvent(document, 0), m_log(log), m_name(std::move(name))
    {
    }
    std::unique_ptr<CUndoEvent> Apply() override
    {
        m_log.push_back(m_name);
        // The returned event is what the wrapper applies on the next step in the other direction.
        // Without it, a step could be undone but not redone.
        return std::make_unique<LogEvent>(GetDocument(), m_log, m_name);
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Applies once and yields nothing.
class DeadEndEvent : public CUndoEvent {
public:
    DeadEndEvent() : CUndoEvent(nullptr, -1) {}
    std::unique_ptr<CUndoEvent> Apply() override { return nullptr; }
};

class UndoEvents : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // Whatever the undo-levels preference says, every step of the test is kept.
        Stack().SetStackSize(CVantilCmdStack::kCapacity);
        spread = AddSpread();
        layer = spread->GetLayer(0);
        objects = Fill(*layer, 3);
        // Building the spread and its objects can mark the document as modified. Clearing the flag
        // makes this the saved state against which the tests check IsModified.
        doc.SetModifiedFlag(false);
    }
    CVantilCmdStack& Stack() { return *doc.GetCmdStack(); }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

TEST_F(UndoEvents, StepsUndoAndRedoInOrderAndMarkTheDocumentModified)
{
    std::vector<std::string> log;
    doc.AddUndoEvent(std::make_unique<LogEvent>(&doc, log, "A"), QStringLiteral("First"));
    doc.AddUndoEvent(std::make_unique<LogEvent>(&doc, log, "B"), QStringLiteral("Second"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Stack().UndoSize(), 2);
    // Index 0 is the most recent step, so "Second" is found there although it was added last.
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(25), QStringLiteral("Second"));

    EXPECT_TRUE(Stack().Undo());
    EXPECT_TRUE(Stack().Undo());
    EXPECT_FALSE(doc.IsModified()) << "back at the saved state";
    EXPECT_TRUE(Stack().Redo());
    EXPECT_TRUE(Stack().Redo());
    // The two undo steps run from the newest back, giving B and A; the two redo steps go forward
    // again, giving A and B.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "A", "B"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(25), QStringLiteral("Second")) << "the text stays the same";
}

TEST_F(UndoEvents, EventsInOneGroupAreOneStep)
{
    std::vector<std::string> log;
    doc.BeginCommand(QStringLiteral("Both"));
    doc.AddUndoEvent(std::make_unique<LogEvent>(&doc, log, "A"));
    doc.AddUndoEvent(std::make_unique<LogEvent>(&doc, log, "B"));
    doc.EndCommand();
    EXPECT_EQ(Stack().UndoSize(), 1);
    Stack().Undo();
    // Within a group the events are undone in reverse order too, since a later event may rest on
    // what an earlier one changed.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(UndoEvents, TheWrapperNeitherMergesNorClones)
{
    VerifyRecorder verify;
    CCmdUndoEvent command(std::make_unique<CUndoNothing>(), QStringLiteral("Nothing"), &doc);
    EXPECT_FALSE(command.CanMerge(&command));
    EXPECT_FALSE(command.CanClone());
    EXPECT_EQ(command.Clone(), nullptr);
    EXPECT_FALSE(command.Merge(&command));
    // Four calls are refused above, yet two failed checks are counted: asking whether something is
    // possible is allowed, while going ahead with it regardless is reported.
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_TRUE(command.IsEdit());
}

TEST_F(UndoEvents, NothingFlipsAnyNumberOfTimes)
{
    doc.AddUndoEvent(std::make_unique<CUndoNothing>(), QStringLiteral("Nothing"));
    const QString before = DocumentText(doc);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Stack().Undo());
        EXPECT_TRUE(Stack().Redo());
    }
    EXPECT_EQ(DocumentText(doc), before);
}

TEST_F(UndoEvents, AnEventWithoutOppositeFailsItsLaterSteps)
{
    VerifyRecorder verify;
    CCmdUndoEvent command(std::make_unique<DeadEndEvent>(), QString(), &doc);
    // Undo applies the event but gets no opposite back and reports failure. Redo then has nothing
    // to apply and fails as well, though the two calls together count as one failed check.
    EXPECT_FALSE(command.Undo());
    EXPECT_FALSE(command.Redo());
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(UndoEvents, AnEditIsUndoneInPlaceAndRedone)
{
    const CPtr<CBaseDo> object = objects[1];
    const double before = XOf(object);
    auto selection = Select({object});
    doc.BeginCommand();
    // The event notes the object's state when it is constructed, so it has to be made before the
    // transform. Made afterwards, it would record the moved position and undo would change
    // nothing.
    doc.AddUndoEvent(std::make_unique<CUndoEdit>(*selection), QStringLiteral("Move"));
    object->Transform(O2DLtTranslate(500, 0));
    doc.EndCommand();

    Stack().Undo();
    EXPECT_EQ(XOf(object), before);
    EXPECT_EQ(layer->GetObject(1), object) << "the same object, still in its place";
    EXPECT_EQ(object->GetLayer(), layer);
    Stack().Redo();
    EXPECT_EQ(XOf(object), before + 500);
}

TEST_F(UndoEvents, UndoingAnEditInsideAGroupGivesTheGroupItsFormerBoundsBack)
{
    std::vector<CPtr<CBaseDo>> children;
    for (const CRect& r : {CRect(0, 0, 1000, 1000), CRect(2000, 0, 3000, 1000)}) {
        O2DCurve square;
        square.AddRect(r);
        children.push_back(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square).get()));
    }
    const CPtr<CBaseDo> moved = children[1];
    const CPtr<CGroupDo> group = MakeGroup(children);
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CRect before = group->GetBounds();
    auto selection = Select({moved});
    doc.BeginCommand();
    doc.AddUndoEvent(std::make_unique<CUndoEdit>(*selection), QStringLiteral("Move"));
    moved->Transform(O2DLtTranslate(5000, 0));
    // The child is moved directly, without the group taking part, so the group's cached bounds
    // have to be dropped by hand. The check below confirms that its right edge really went out by
    // 5000.
    group->InvalidateCachedGeometry();
    doc.EndCommand();
    ASSERT_EQ(group->GetBounds().right, before.right + 5000);

    Stack().Undo();
    EXPECT_EQ(moved->GetParent(), CPtr<CBaseDo>(group.get()));
    // The test does not drop the cache here: undo has to do so itself, or the group would keep
    // reporting the widened bounds.
    EXPECT_EQ(group->GetBounds(), before);
}

TEST_F(UndoEvents, UndoingAPictureEditListsItsFormerPictureWithTheDocumentAgain)
{
    CResourceManager* resources = doc.GetResourceManager();
    ASSERT_TRUE(resources);
    const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(4, 4, RGB(0, 0, 255));
    layer->AddObject(CPtr<CBaseDo>(picture.get()));
    const CPtr<DocResource> former = picture->GetResource();
    // The first picture is listed with the document, as it would be in normal use, so that its
    // later removal from the list is a real change.
    resources->Add(former);
    auto selection = Select({CPtr<CBaseDo>(picture.get())});
    doc.BeginCommand();
    doc.AddUndoEvent(std::make_unique<CUndoEdit>(*selection), QStringLiteral("Replace Picture"));
    const CPtr<OrvexGDI::BitmapResource> replacement = PictureTest::SolidResource(4, 4, RGB(255, 0, 0));
    picture->SetResource(CPtr<DocResource>(replacement.get()), false);
    resources->Add(CPtr<DocResource>(replacement.get()));
    doc.EndCommand();
    // The document lets go of what no object shows any more.
    resources->RemoveResource(former.get());

    Stack().Undo();
    EXPECT_EQ(picture->GetResource(), former);
    // The event brings the former picture back to the object, but that alone does not list it with
    // the document. Undo has to add it again.
    EXPECT_TRUE(resources->Contains(former.get())) << "saving must keep the picture shown again";
}

TEST_F(UndoEvents, DeletingWrapShapesOnTwoSpreadsReflowsTheTextOfBoth)
{
    // Each spread: a text frame and a shape it flows around; on the second the shape sits in a group.
    const CPtr<CSpread> second = AddSpread();
    std::vector<CPtr<CFrameTextDo>> frames;
    std::vector<CPtr<CBaseDo>> wraps;
    for (const CPtr<CSpread>& on : {spread, second}) {
        auto frame = MakePtr<CFrameTextDo>(0);
        // The frame spans 100000 units and the shape covers 20000 to 40000 in both directions, so
        // the shape lies fully inside the frame and the text has to flow around it.
        frame->FitShapeToRect(CRect(0, 0, 100000, 100000), O2DLtGeneral());
        auto wrap = MakePtr<CPolyCurveDo>(O2DCurve(CRect(20000, 20000, 40000, 40000)));
        wrap->SetWrapOutline(CRect(), 2, 0);
        on->GetLayer(0)->AddObject(CPtr<CBaseDo>(frame.get()));
        if (on == second) {
            // A second object in the group keeps it from being left empty once the wrap shape is
            // deleted.
            const CPtr<CGroupDo> group = MakeGroup({CPtr<CBaseDo>(wrap.get()), MakeObject(500)});
            on->GetLayer(0)->AddObject(CPtr<CBaseDo>(group.get()));
        } else {
            on->GetLayer(0)->AddObject(CPtr<CBaseDo>(wrap.get()));
        }
        on->UpdateTextWrap(true, nullptr, false);
        // Confirms that the shape was found, also inside the group. Otherwise the zero counts
        // after the deletion would prove nothing.
        ASSERT_EQ(frame->GetWrapShapeCount(), 1);
        frames.push_back(frame);
        wraps.push_back(CPtr<CBaseDo>(wrap.get()));
    }

    doc.GetSelection()->SetObjects(wraps, 0);
    DeleteSelected(*doc.GetSelection());
    EXPECT_EQ(frames[0]->GetWrapShapeCount(), 0);
    EXPECT_EQ(frames[1]->GetWrapShapeCount(), 0);

    Stack().Undo();
    // After undo the test updates the wrap itself, so that redo starts from a known count of one
    // on both spreads. After redo it makes no such call, so the zeros there come from the event
    // alone.
    for (const CPtr<CSpread>& on : {spread, second})
        on->UpdateTextWrap(true, nullptr, false);
    ASSERT_EQ(frames[0]->GetWrapShapeCount(), 1);
    ASSERT_EQ(frames[1]->GetWrapShapeCount(), 1);
    // Redoing the delete takes the shapes out through the undo event, which re-flows both spreads too.
    Stack().Redo();
    EXPECT_EQ(frames[0]->GetWrapShapeCount(), 0);
    EXPECT_EQ(frames[1]->GetWrapShapeCount(), 0);
}

TEST_F(UndoEvents, ARemovalIsUndoneAtTheFormerIndexAndRedone)
{
    const CPtr<CBaseDo> object = objects[1];
    auto selection = Select({object});
    doc.BeginCommand();
    // Recorded while the object is still in the layer, since its index, 1, can no longer be read
    // once it has left.
    doc.AddUndoEvent(std::make_unique<CUndoRem>(*selection), QStringLiteral("Clear"));
    layer->RemoveObject(object);
    doc.EndCommand();
    ASSERT_EQ(layer->GetObjectCount(), 2);

    Stack().Undo();
    ASSERT_EQ(layer->GetObjectCount(), 3);
    EXPECT_EQ(layer->GetObject(1), object);
    EXPECT_TRUE(listener.HasCode(29));
    Stack().Redo();
    EXPECT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(object->GetLayer(), nullptr);
    // The event used here was produced by the redo, not by the test. It has to have noted the
    // index anew for the object to return to place 1 a second time.
    Stack().Undo();
    EXPECT_EQ(layer->GetObject(1), object);
}

TEST_F(UndoEvents, TheSelectionFlagDecidesWhetherRestoredObjectsAreSelected)
{
    // Both passes use the same object. Applying the removal event puts it back in the layer, which
    // is what lets the second pass take it out again.
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        const CPtr<CBaseDo> object = objects[0];
        auto selection = Select({object});
        auto removal = std::make_unique<CUndoRem>(*selection);
        removal->SetSelectionFlag(flag);
        layer->RemoveObject(object);
        // Empties the document's selection, so that finding the object there afterwards can only
        // be the work of Apply.
        doc.GetSelection()->RemoveAll();
        const std::unique_ptr<CUndoEvent> opposite = removal->Apply();
        EXPECT_EQ(doc.GetSelection()->IndexOf(object.get()) >= 0, flag);
        auto* addition = dynamic_cast<CUndoAdd*>(opposite.get());
        ASSERT_NE(addition, nullptr);
        // The opposite event takes the flag over; otherwise the choice would be lost after the
        // first undo and redo.
        EXPECT_EQ(addition->GetSelectionFlag(), flag);
    }
}

TEST_F(UndoEvents, AnInsertionIsUndoneByTakingTheObjectsOut)
{
    const CPtr<CBaseDo> object = MakeObject(9000);
    layer->AddObject(object);
    auto selection = Select({object});
    // An insertion is recorded after the fact, with the object already in the layer: its undo has
    // to know what to take out, and redo then puts it back at index 3, above the original three.
    doc.AddUndoEvent(std::make_unique<CUndoAdd>(*selection), QStringLiteral("Paste"));
    Stack().Undo();
    EXPECT_EQ(layer->GetObjectCount(), 3);
    EXPECT_EQ(object->GetLayer(), nullptr);
    Stack().Redo();
    EXPECT_EQ(layer->GetObject(3), object);
}

TEST_F(UndoEvents, LockBitsComeBack)
{
    objects[0]->SetFlag(CBaseDo::kFlagLockedPosition, true);
    auto lock = std::make_unique<CUndoLock>(&doc, 0);
    // Notes the lock bit of each object before the loop below flips it. The first object starts
    // locked and the others unlocked, so setting one value for all of them on undo would fail.
    for (const CPtr<CBaseDo>& object : objects)
        lock->RecordObject(object);
    for (const CPtr<CBaseDo>& object : objects)
        object->SetFlag(CBaseDo::kFlagLockedPosition, !object->HasFlag(CBaseDo::kFlagLockedPosition));
    doc.AddUndoEvent(std::move(lock), QStringLiteral("Lock"));

    Stack().Undo();
    EXPECT_TRUE(objects[0]->HasFlag(CBaseDo::kFlagLockedPosition));
    EXPECT_FALSE(objects[1]->HasFlag(CBaseDo::kFlagLockedPosition));
    Stack().Redo();
    EXPECT_FALSE(objects[0]->HasFlag(CBaseDo::kFlagLockedPosition));
    EXPECT_TRUE(objects[1]->HasFlag(CBaseDo::kFlagLockedPosition));
}

TEST_F(UndoEvents, GhostsOfTheSelectionStayOrdinaryUntilTheStepIsUndone)
{
    objects[0]->SetGhost(true);
    doc.GetSelection()->Add(objects[0]);
    doc.AddUndoEvent(std::make_unique<CUndoNothing>(), QStringLiteral("Nothing"));
    // Recording the step is what turns the selected ghost into an ordinary object. The step itself
    // does nothing, so the changes seen below come from the command around it.
    EXPECT_FALSE(objects[0]->IsGhost());
    Stack().Undo();
    EXPECT_TRUE(objects[0]->IsGhost());
    Stack().Redo();
    EXPECT_FALSE(objects[0]->IsGhost());
}

// ---- Edits made by the command's do step ----

TEST_F(UndoEvents, AnEditMadeOnTheStackIsOneStepUndoneAndRedone)
{
    const CPtr<CBaseDo> object = objects[1];
    const double before = XOf(object);
    auto selection = Select({object});
    int runs = 0;
    // The edit runs inside the command's do step. The function makes its event first, then moves
    // the object and hands the event back as the undo record.
    ASSERT_TRUE(doc.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            ++runs;
            auto event = std::make_unique<CUndoEdit>(*selection);
            object->Transform(O2DLtTranslate(500, 0));
            return event;
        },
        QStringLiteral("Move")));
    EXPECT_EQ(Stack().UndoSize(), 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(25), QStringLiteral("Move"));
    EXPECT_TRUE(doc.IsModified());
    // Goes round twice, because from the second round on, both directions use events that were
    // made by earlier steps and not by the edit itself.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Stack().Undo());
        EXPECT_EQ(XOf(object), before);
        EXPECT_FALSE(doc.IsModified());
        ASSERT_TRUE(Stack().Redo());
        EXPECT_EQ(XOf(object), before + 500);
    }
    EXPECT_EQ(runs, 1) << "undo and redo flip the event; the edit runs once";
}

TEST_F(UndoEvents, AnEditThatYieldsNoEventLeavesNoStep)
{
    // An empty event means that there is nothing to undo. The command then counts as failed and
    // leaves both the stack and the modified flag alone.
    EXPECT_FALSE(doc.DoEdit([] { return std::unique_ptr<CUndoEvent>(); }, QStringLiteral("Nothing")));
    EXPECT_EQ(Stack().UndoSize(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// A temporary step (a drag still tracking) is undone before the next edit of its kind runs, so that the edit
// starts from the state before the drag and its own record is not overwritten by that undo.
TEST_F(UndoEvents, AnEditAfterATemporaryStepStartsFromTheStateBeforeIt)
{
    const CPtr<CBaseDo> object = objects[1];
    const double before = XOf(object);
    auto selection = Select({object});
    // The last argument marks the step as temporary. Its event holds the position before the drag,
    // which is what gets restored when the next edit replaces the step.
    doc.AddUndoEvent(std::make_unique<CUndoEdit>(*selection), QStringLiteral("Drag"), true);
    object->Transform(O2DLtTranslate(300, 0));
    double seen = 0;
    doc.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            seen = XOf(object);
            auto event = std::make_unique<CUndoEdit>(*selection);
            object->Transform(O2DLtTranslate(500, 0));
            return event;
        },
        QStringLiteral("Move"));
    EXPECT_EQ(seen, before) << "the temporary step was taken back first";
    // Traced through: the drag adds 300, its undo takes that away, and the edit adds 500. The
    // result is 500 from the start, where stacking both moves would have given 800.
    EXPECT_EQ(XOf(object), before + 500);
    EXPECT_EQ(Stack().UndoSize(), 1) << "the temporary step is replaced";
    ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(XOf(object), before);
    ASSERT_TRUE(Stack().Redo());
    EXPECT_EQ(XOf(object), before + 500);
}

// ---- Layers ----

TEST_F(UndoEvents, ALayerEditIsUndoneAndRedone)
{
    layer->SetWebFlag(1);
    auto edit = std::make_unique<CUndoEditLayer>(&doc, spread.get());
    // Adding the layer notes its current settings, so this has to come before the changes below.
    edit->AddLayer(layer);
    const QString name = layer->GetName();
    layer->SetName(QStringLiteral("Renamed"));
    layer->SetWebFlag(3);
    layer->SetFlag(2, !layer->HasFlag(2));
    const bool flag2 = layer->HasFlag(2);
    doc.AddUndoEvent(std::move(edit), QStringLiteral("Edit Layer"));

    Stack().Undo();
    EXPECT_EQ(layer->GetName(), name);
    EXPECT_EQ(layer->GetWebFlag(), 1u);
    // The flag was flipped from whatever it was, so after undo it must differ from the value read
    // after the change.
    EXPECT_NE(layer->HasFlag(2), flag2);
    Stack().Redo();
    EXPECT_EQ(layer->GetName(), QStringLiteral("Renamed"));
    EXPECT_EQ(layer->GetWebFlag(), 3u);
}

TEST_F(UndoEvents, InAKeyframeAnimationEveryFramesLayerIsRestored)
{
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const CPtr<CSpread> second = AddSpread();
    auto edit = std::make_unique<CUndoEditLayer>(&doc, spread.get());
    // Just the first frame's layer is recorded, while the matching layer of the second frame is
    // renamed too. Undo has to restore both. The final check relies on the two layers having had
    // the same name at the start.
    edit->AddLayer(layer);
    const QString name = layer->GetName();
    layer->SetName(QStringLiteral("Renamed"));
    second->GetLayer(0)->SetName(QStringLiteral("Renamed"));
    doc.AddUndoEvent(std::move(edit), QStringLiteral("Edit Layer"));
    Stack().Undo();
    EXPECT_EQ(layer->GetName(), name);
    EXPECT_EQ(second->GetLayer(0)->GetName(), name);
}

TEST_F(UndoEvents, APaperTextureIsTakenBackAndALayerWithoutOneLosesTheNewOne)
{
    const CPtr<CLayer> bare = layer;
    auto texture = std::make_unique<CUndoEditLayerTexture>(&doc, spread.get());
    texture->AddLayer(bare);
    // Kept because ownership passes to the command stack on the next lines, while the texture is
    // set through this same event afterwards. The pointer is good until the event is applied and
    // replaced by its opposite.
    CUndoEditLayerTexture* recorded = texture.get();
    doc.BeginCommand();
    doc.AddUndoEvent(std::move(texture), QStringLiteral("Apply Paper Texture"));
    // A paper texture is a picture transparency.
    OrvexGDI::CTransparencyBitmap paper;
    paper.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGRA32));
    // Sets the texture on the recorded layer, which had none. That absence is part of the record,
    // so undo has to remove the texture and not merely change it.
    recorded->SetTexture(false, &paper, 2.0, 1);
    doc.EndCommand();
    ASSERT_NE(bare->GetPaperTexture(), nullptr);
    EXPECT_EQ(bare->GetPaperTextureScale(), 2.0);

    Stack().Undo();
    EXPECT_EQ(bare->GetPaperTexture(), nullptr);
    Stack().Redo();
    ASSERT_NE(bare->GetPaperTexture(), nullptr);
    EXPECT_EQ(bare->GetPaperTextureScale(), 2.0) << "a restored texture keeps its scale";
    EXPECT_EQ(bare->GetPaperTextureBlendModel(), 1);
}

// ---- Pages ----

namespace {

struct PageNotice {
    int code;
    int kind;
};

class PageListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        // Updates without a page hint are left out: the cast yields null for other payloads, so
        // the counts below refer to page notices alone.
        if (const auto* hint = dynamic_cast<const CPagesEditHint*>(payload))
            notices.push_back({code, hint->m_kind});
        return 0;
    }
    std::vector<PageNotice> notices;
};

} // namespace

TEST(UndoPageEvents, APageDeletionIsUndoneWithItsObjectsAndRedone)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(100000, 100000));
    model.SetPageCount(3);
    doc.InitFromDocModel(model, false);
    const CPtr<CBaseDo> box = MakeObject(1000);
    // The object goes on page index 1, the page that is deleted, to show that a page takes its
    // contents along and brings them back.
    doc.AddObject(box, 1);
    const std::vector<CPtr<CSpread>> spreads = doc.GetSpreads();
    PageListener listener;
    doc.AddView(&listener);

    // The deletion applies an insertion's event and records what that returns.
    std::unique_ptr<CUndoEvent> removal = CUndoAddPages(&doc, 1, 1).Apply();
    ASSERT_NE(dynamic_cast<CUndoRemovePages*>(removal.get()), nullptr);
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetSpreadIndex(box->GetSpread()), -1) << "kept with its page, out of the document";
    doc.AddUndoEvent(std::move(removal), QStringLiteral("Delete pages"));

    listener.notices.clear();
    doc.GetCmdStack()->Undo();
    EXPECT_EQ(doc.GetPageCount(), 3);
    // The same spread objects are expected in the same order, not a newly made page in the gap;
    // this is also why the box finds its old spread again.
    EXPECT_EQ(doc.GetSpreads(), spreads);
    ASSERT_NE(box->GetLayer(), nullptr);
    EXPECT_EQ(box->GetLayer()->GetSpread(), spreads[1].get());
    // Putting the page back sends two hints, first kind 1 and then kind 0, while the redo below
    // sends a single one of kind 2.
    ASSERT_EQ(listener.notices.size(), 2u);
    EXPECT_EQ(listener.notices[0].kind, 1);
    EXPECT_EQ(listener.notices[1].kind, 0);

    listener.notices.clear();
    doc.GetCmdStack()->Redo();
    EXPECT_EQ(doc.GetPageCount(), 2);
    ASSERT_EQ(listener.notices.size(), 1u);
    EXPECT_EQ(listener.notices[0].kind, 2);
    // Local variables are destroyed in reverse order, so the listener goes before the document. It
    // has to be taken off first, or the document would hold a pointer to it while being torn down.
    doc.RemoveView(&listener);
}

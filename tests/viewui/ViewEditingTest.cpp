// New objects inserted through the drawing view: each insertion is one undo step that undo takes back to the
// document as it was, and in solo mode new objects go to the end of the isolated group.
#include "commands/CommandTestSupport.h"
#include "document/DrawPlacement.h"
#include "document/Page.h"
#include "document/Selection.h"
#include "objects/PortholeDo.h"
#include "document/VantilCmdStack.h"
#include "commands/SoloModeManager.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace {

// Starts each test with one object at index 0 of the current layer, so the first object added on
// top gets index 1.
struct EditingViewFixture : public ::testing::Test {
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        // The tests count undo steps and take several back, so the stack is given its full
        // capacity before anything is inserted.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = spread->GetLayer(0);
        layer->AddObject(CommandTest::MakeObject(1000));
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window is destroyed while the view is still known to the document, and the view
        // object outlives both steps, as its pointer is released only with the fixture.
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    std::unique_ptr<CVantilView> view;
};

} // namespace

// Runs the same round for three ways of inserting: insert, undo, redo, undo. The document's text
// is compared as a whole, so a leftover anywhere in it would show, not just a wrong object count.
TEST_F(EditingViewFixture, EachInsertionIsOneStepThatUndoTakesBack)
{
    struct Case {
        const char* name;
        std::function<void(const std::vector<CPtr<CBaseDo>>&)> insert;
        int objects;
        // Where the first new object must land: 1 is just above the object from SetUp, and 0 is
        // the index asked for in the last case, which pushes that object up.
        int firstIndex;
    };
    // The lambdas use the fixture's view and document, so each case runs against the same document
    // as the one before.
    const Case cases[] = {
        {"one object", [&](const auto& o) { view->InsertNewObject(&doc, o[0], "Draw", nullptr, true, true); }, 1, 1},
        {"several objects", [&](const auto& o) { view->InsertNewObjects(&doc, o, "Paste", true, true); }, 2, 1},
        {"at a place", [&](const auto& o) { view->InsertNewObjectAt(&doc, o[0], 0, "Drop", nullptr, nullptr, true, false); },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPtr<CBaseDo>> made;
        for (int i = 0; i < c.objects; ++i)
            made.push_back(CommandTest::MakeObject(5000 + 1000 * i));
        const QString before = CommandTest::DocumentText(doc);
        const int steps = doc.GetCmdStack()->UndoSize();
        c.insert(made);
        // Two objects inserted together still add one step. The check is fatal because the undo
        // below would otherwise take back something else.
        ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
        ASSERT_EQ(layer->GetObjectCount(), 1 + c.objects);
        EXPECT_EQ(layer->GetObject(c.firstIndex), made[0]);
        const QString after = CommandTest::DocumentText(doc);
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(CommandTest::DocumentText(doc), before);
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        EXPECT_EQ(CommandTest::DocumentText(doc), after);
        // Leaves the layer with its single object again. The next case relies on it: two objects
        // are expected to give 1 + 2 = 3.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
    }
}

TEST_F(EditingViewFixture, InSoloModeNewObjectsGoToTheEndOfTheIsolatedGroup)
{
    const CPtr<CGroupDo> group = CommandTest::MakeGroup({CommandTest::MakeObject(2000), CommandTest::MakeObject(3000)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    // Solo mode is entered from the selection, so the group has to be selected first.
    doc.GetSelection()->SelectOnly(CPtr<CBaseDo>(group.get()));
    view->GetSoloMode()->EnterSolo(*doc.GetSelection(), true);
    ASSERT_TRUE(view->IsSoloModeActive());
    EXPECT_EQ(view->GetSoloScope(), static_cast<CNodeScope*>(group.get()));

    // This layer is passed as the target but is on no spread. The group takes the object all the
    // same, which shows that the isolated scope wins over a layer named by the caller.
    const CPtr<CLayer> elsewhere = MakePtr<CLayer>(QStringLiteral("Other"));
    const CPtr<CBaseDo> drawn = CommandTest::MakeObject(4000);
    view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), elsewhere, false, false);
    // The group grows from 2 to 3 and the new object is its last child, at index 2. The layer
    // still holds two entries, the object from SetUp and the group.
    EXPECT_EQ(group->GetCount(), 3);
    EXPECT_EQ(group->GetChild(2), drawn);
    EXPECT_EQ(layer->GetObjectCount(), 2);
}

TEST_F(EditingViewFixture, WhileDrawingInFrontBehindOrInsideANewObjectGoesThere)
{
    // The layer: the first object (index 0), a group of two, a last object.
    const CPtr<CBaseDo> first = layer->GetObject(0);
    const CPtr<CGroupDo> group = CommandTest::MakeGroup({CommandTest::MakeObject(2000), CommandTest::MakeObject(3000)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CBaseDo> last = CommandTest::MakeObject(9000);
    layer->AddObject(last);
    const CPtr<CBaseDo> inGroup = group->GetChild(0);
    CDrawPlacement& anchor = *doc.GetDrawPlacement();

    struct Case {
        const char* name;
        bool active;
        int mode;
        CPtr<CBaseDo> reference;
        // Where the new object must land: in the group or in the layer, at this index.
        bool intoGroup;
        int index;
    };
    // Before each case the layer is first 0, group 1, last 2. Behind the last object means taking
    // its index 2 and moving it to 3. In front of the group's child 0 gives 1, and inside the
    // group gives 2, after its two children. With placement off or no reference the object goes to
    // the end of the layer, at 3.
    const Case cases[] = {
        {"in front of the first object", true, CDrawPlacement::InFront, first, false, 1},
        {"behind the first object", true, CDrawPlacement::Behind, first, false, 0},
        {"behind the last object", true, CDrawPlacement::Behind, last, false, 2},
        {"in front of a grouped object", true, CDrawPlacement::InFront, inGroup, true, 1},
        {"inside the group", true, CDrawPlacement::Inside, CPtr<CBaseDo>(group.get()), true, 2},
        {"placement off", false, CDrawPlacement::Behind, first, false, 3},
        {"no reference", true, CDrawPlacement::Behind, nullptr, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.SetActive(c.active);
        anchor.SetMode(c.mode);
        anchor.SetReference(c.reference);
        // Selected objects take precedence over the reference in front and behind, so the
        // selection is emptied to let the reference decide.
        doc.GetSelection()->RemoveAll();
        const QString before = CommandTest::DocumentText(doc);
        const CPtr<CBaseDo> drawn = CommandTest::MakeObject(5000);
        view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), nullptr, false, false);
        if (c.intoGroup) {
            // One more than the group's two children; in the other branch, one more than the
            // layer's three entries.
            ASSERT_EQ(group->GetCount(), 3);
            EXPECT_EQ(group->GetChild(c.index), drawn);
        } else {
            ASSERT_EQ(layer->GetObjectCount(), 4);
            EXPECT_EQ(layer->GetObject(c.index), drawn);
        }
        // The indices in the table count on the starting layout, so every case has to be taken
        // back before the next.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(CommandTest::DocumentText(doc), before);
    }

    // Several objects at once ignore the anchor; so does a reference on a spread the view does not show.
    anchor.SetActive(true);
    anchor.SetMode(CDrawPlacement::Behind);
    anchor.SetReference(first);
    // Behind the first object would mean index 0. That object stays at 0 and the layer grows from
    // 3 to 5, so the anchor played no part.
    view->InsertNewObjects(&doc, {CommandTest::MakeObject(6000), CommandTest::MakeObject(7000)}, "Paste", false, false);
    EXPECT_EQ(layer->GetObject(0), first);
    EXPECT_EQ(layer->GetObjectCount(), 5);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());

    const CPtr<CBaseDo> elsewhere = CommandTest::MakeObject(8000);
    const CPtr<CLayer> otherLayer = MakePtr<CLayer>(QStringLiteral("Other"));
    otherLayer->AddObject(elsewhere);
    // The reference is a real object in a layer that does not belong to the view's spread. The new
    // object goes to the end of the view's layer, at index 3, and the other layer keeps its single
    // object.
    anchor.SetReference(elsewhere);
    const CPtr<CBaseDo> drawn = CommandTest::MakeObject(5000);
    view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), nullptr, false, false);
    EXPECT_EQ(layer->GetObject(3), drawn);
    EXPECT_EQ(otherLayer->GetObjectCount(), 1);
    // Inserting passes over such a reference; this call is what drops it and switches the
    // placement off.
    anchor.ForgetIfOtherSpread(spread.get());
    EXPECT_FALSE(anchor.IsActive());
    EXPECT_FALSE(anchor.GetReference());
}

// In front of the last object selected, behind the first one selected: the selection's order, not its stacking.
// Inside an object that holds nothing wraps it first, in a step of its own, in a picture frame that new objects
// then go into.
TEST_F(EditingViewFixture, TheSelectionAimsNewObjectsAndDrawingInsideWrapsAPlainObject)
{
    // Objects at 1..6 above the fixture's first; selected in the order of their places 2, 5, 4.
    for (int i = 1; i <= 6; ++i)
        layer->AddObject(CommandTest::MakeObject(1000 * i));
    CDrawPlacement& anchor = *doc.GetDrawPlacement();
    anchor.SetActive(true);
    struct Case {
        int mode;
        int index;   // where the new object lands
    };
    // With 2, 5 and 4 selected in that order, in front goes by the last one chosen, 4, and gives
    // 5; behind goes by the first one, 2, and gives 2. Going by stacking would have given 6 in
    // front, above the topmost, 5.
    for (const Case& c : {Case{CDrawPlacement::InFront, 5}, Case{CDrawPlacement::Behind, 2}}) {
        SCOPED_TRACE(c.mode);
        anchor.SetMode(c.mode);
        // Aiming at this object would give index 1 or 0. The expected 5 and 2 show that the
        // selection comes before the reference.
        anchor.SetReference(layer->GetObject(0));
        doc.GetSelection()->RemoveAll();
        for (int place : {2, 5, 4})
            doc.GetSelection()->AddObjectOnSpread(layer->GetObject(place), 0);
        const CPtr<CBaseDo> drawn = CommandTest::MakeObject(9000);
        view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), nullptr, false, false);
        EXPECT_EQ(layer->GetObject(c.index), drawn);
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
    }

    // From here on the reference alone must decide, so nothing may be selected.
    doc.GetSelection()->RemoveAll();
    const CPtr<CBaseDo> plain = layer->GetObject(3);
    const int count = layer->GetObjectCount();
    const QString before = CommandTest::DocumentText(doc);
    anchor.SetMode(CDrawPlacement::Inside);
    anchor.SetReference(plain);
    const int steps = doc.GetCmdStack()->UndoSize();
    const CPtr<CBaseDo> drawn = CommandTest::MakeObject(9000);
    view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), nullptr, false, false);
    ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 2) << "the wrapping, then the drawing";
    // The count stays the same: the frame takes the place of the plain object, and the new object
    // goes into the frame, not onto the layer.
    ASSERT_EQ(layer->GetObjectCount(), count);
    auto* frame = dynamic_cast<CPortholeDo*>(layer->GetObject(3).get());
    ASSERT_NE(frame, nullptr) << "the frame stands where the object stood";
    ASSERT_EQ(frame->GetCount(), 2);
    // The wrapped object is child 0 and the drawn one follows it.
    EXPECT_EQ(frame->GetChild(0), plain);
    EXPECT_EQ(frame->GetChild(1), drawn);
    EXPECT_EQ(plain->GetParent().get(), frame);
    // The reference has moved from the plain object to its frame. That is why the next object
    // finds a container and needs no second wrapping.
    EXPECT_EQ(anchor.GetReference().get(), frame);

    // The next object goes into the same frame, with no wrapping step.
    const CPtr<CBaseDo> next = CommandTest::MakeObject(9500);
    view->InsertNewObject(&doc, next, QStringLiteral("Draw"), nullptr, false, false);
    // Counted from the same start as before: one wrapping and two drawings.
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 3);
    EXPECT_EQ(frame->GetCount(), 3);

    // Takes back both drawings and then the wrapping, so the object is a direct child of the layer
    // again, with no parent.
    for (int undo = 0; undo < 3; ++undo)
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(layer->GetObject(3), plain) << "the object is back at its place";
    EXPECT_FALSE(plain->GetParent());
    EXPECT_EQ(CommandTest::DocumentText(doc), before);
    // One redo replays the wrapping only. It must bring back the same frame object and not build
    // another, as the later steps were made on that one.
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(dynamic_cast<CPortholeDo*>(layer->GetObject(3).get()), frame);
    EXPECT_EQ(plain->GetParent().get(), frame);
}

// A frame the user cropped to its top object keeps its shape last: what is drawn inside goes under that shape,
// and the shape stays the shape, whichever end of the frame holds it.
TEST_F(EditingViewFixture, DrawingInsideAFrameLeavesItsShapeTheShape)
{
    // The order decides which end of the frame holds the shape: with 0 it is the last child, with
    // 1 the first.
    for (const int order : {0, 1}) {
        SCOPED_TRACE(order);
        const CPtr<CBaseDo> content = CommandTest::MakeObject(2000);
        const CPtr<CBaseDo> shape = CommandTest::MakeObject(3000);
        const auto frame = MakePtr<CPortholeDo>();
        frame->SetOrder(order);
        frame->InsertChildAt(order == 0 ? content : shape, 0);
        frame->InsertChildAt(order == 0 ? shape : content, 1);
        layer->AddObject(CPtr<CBaseDo>(frame.get()));
        // Confirms the set-up before drawing: here GetContent gives the shape and not the object
        // inside it.
        ASSERT_EQ(frame->GetContent(), shape);

        CDrawPlacement& anchor = *doc.GetDrawPlacement();
        anchor.SetActive(true);
        anchor.SetMode(CDrawPlacement::Inside);
        anchor.SetReference(CPtr<CBaseDo>(frame.get()));
        const int steps = doc.GetCmdStack()->UndoSize();
        const CPtr<CBaseDo> drawn = CommandTest::MakeObject(9000);
        view->InsertNewObject(&doc, drawn, QStringLiteral("Draw"), nullptr, false, false);
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1) << "a frame needs no wrapping";
        ASSERT_EQ(frame->GetCount(), 3);
        EXPECT_EQ(drawn->GetParent().get(), frame.get());
        EXPECT_EQ(frame->GetContent(), shape) << "the drawn object is content, not the frame's shape";
        // With order 0 the children become content, drawn, shape, so the new one is at 1. With
        // order 1 they become shape, content, drawn, so it is at 2.
        EXPECT_EQ(frame->GetChild(order == 0 ? 1 : 2), drawn) << "in front of the content already there";
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(frame->GetCount(), 2);
        // The anchor belongs to the document and lasts beyond this pass, so it is reset before the
        // next frame is built.
        anchor.SetActive(false);
        anchor.SetReference(nullptr);
    }
}

// In front and behind aim at the object the view selected last: added to the selection always, replacing it only
// while placement is on; drawing inside keeps the object it was given.
TEST_F(EditingViewFixture, TheObjectSelectedLastBecomesTheReference)
{
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = CommandTest::MakeObject(4000);
    layer->AddObject(b);
    CDrawPlacement& anchor = *doc.GetDrawPlacement();
    struct Case {
        const char* name;
        bool active;
        int mode;
        bool replace;
        bool becomesReference;
    };
    // The second and third cases differ only in whether placement is on, which decides whether a
    // replacing selection moves the reference. The first shows that adding moves it even while
    // placement is off, and the last that drawing inside keeps it.
    const Case cases[] = {
        {"added, placement off", false, CDrawPlacement::InFront, false, true},
        {"replacing, placement off", false, CDrawPlacement::Behind, true, false},
        {"replacing, placement on", true, CDrawPlacement::Behind, true, true},
        {"added, drawing inside", true, CDrawPlacement::Inside, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.SetActive(c.active);
        anchor.SetMode(c.mode);
        // Starts from the other object, so a reference that stayed can be told from one that
        // moved.
        anchor.SetReference(a);
        doc.GetSelection()->RemoveAll();
        view->SelectObject(b, 0, c.replace);
        EXPECT_EQ(anchor.GetReference(), c.becomesReference ? b : a);
    }
}

// The object selected last becomes the reference of drawing in front or behind however the selection changed; a
// deselection that leaves the reference on a spread the view does not show turns the placement off.
TEST_F(EditingViewFixture, TheReferenceFollowsTheSelectionAndGoesWithAnotherSpread)
{
    const CPtr<CBaseDo> second = CommandTest::MakeObject(2000);
    layer->AddObject(second);
    CDrawPlacement& anchor = *doc.GetDrawPlacement();
    anchor.SetActive(true);
    struct Case { int mode; bool follows; };
    const Case kCases[] = {{CDrawPlacement::InFront, true}, {CDrawPlacement::Behind, true},
                           {CDrawPlacement::Inside, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        anchor.SetMode(c.mode);
        // Cleared for each mode, so the reference can only come from the notice sent below.
        anchor.SetReference(nullptr);
        CSelection chosen;
        // The second object is last in the list and so counts as the one selected last. The
        // selection is a local one, handed straight to the view.
        chosen.SetObjects({layer->GetObject(0), second}, 0);
        view->OnSelectionChanged(&chosen);
        // One comparison serves both outcomes: in front and behind must match the second object,
        // while inside must not.
        EXPECT_EQ(anchor.GetReference() == second, c.follows);
    }

    anchor.SetMode(CDrawPlacement::InFront);
    const CPtr<CBaseDo> elsewhere = CommandTest::MakeObject(8000);
    const CPtr<CLayer> otherLayer = MakePtr<CLayer>(QStringLiteral("Other"));
    otherLayer->AddObject(elsewhere);
    view->SelectObject(second, 0, true);
    // Set after the selecting, because selecting with placement on makes the selected object the
    // reference and would overwrite this one.
    anchor.SetReference(elsewhere);
    ASSERT_TRUE(view->DeselectObjects());
    EXPECT_FALSE(anchor.IsActive());
    EXPECT_FALSE(anchor.GetReference());
}

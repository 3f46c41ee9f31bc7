/*
 * Drives a view's command targets against a small test document and checks what they show, what
 * they change and what they ask. Short setup functions bring a TargetView to a known selection,
 * and two tables pair them with command ids and expected results that are run row by row. The
 * remaining tests follow one behaviour through several commands, reading results back from the
 * document, its selection, its undo stack and the recorded questions. Preferences, slot makers and
 * the last crop command outlive a single view, so a test that changes them can affect the tests
 * run after it.
 */
#include "TargetTestSupport.h"

#include "controls/CommandIds.h"
#include "commandtargets/DebugCt.h"
#include "commandtargets/EditCt.h"
#include "commandtargets/GroupCt.h"
#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "commandtargets/PlaceholderCt.h"
#include "document/DrawPlacement.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "objects/FilledDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DPolyCurve.h"
#include "commands/CmdGroupBlendFlag.h"
#include "platform/common/OCCmdStack.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "tools/BaseMt.h"
#include "view/SnappingManager.h"

#include "platform/common/OCAutoSave.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace TargetTest;

namespace {

// ---- Fixtures of this file ----

void KnockoutGroup(TargetView& t)
{
    // The cast result is used unchecked, so this relies on SelectOneGroup leaving a CGroupDo as
    // the first selected object. The flag is set on the object itself and not through a command,
    // which keeps the undo list free of a setup step.
    SelectOneGroup(t);
    dynamic_cast<CGroupDo*>(t.doc.GetSelection()->GetObjects().front().get())->SetKnockout(true);
}

// Only the first of the two selected squares gets flag 1, so the selection is mixed. One such
// object is enough to disable Clear, and grouping the mix raises a question instead of acting at
// once.
void LockedAndFree(TargetView& t)
{
    SelectTwoSquares(t);
    t.doc.GetSelection()->GetObjects().front()->SetFlag(1, true);
}

void DrawingInside(TargetView& t)
{
    // No object is selected and no reference is given. The check mark expected for this setup
    // therefore comes from the placement's own mode and active state, not from the selection.
    CDrawPlacement* placement = t.doc.GetDrawPlacement();
    placement->SetMode(CDrawPlacement::Inside);
    placement->SetActive(true);
}

void OnePerspective(TargetView& t)
{
    // The perspective is built by hand around one square instead of by running a preset.
    // ChildrenChanged comes after the insertion so that the container is told about a child it
    // already holds.
    auto perspective = MakePtr<CRotate3dDo>();
    perspective->InsertChildAt(Square(0), 0);
    perspective->ChildrenChanged();
    t.Select({t.Add(CPtr<CBaseDo>(perspective.get()))});
}

void SquareInsideAGroup(TargetView& t)
{
    // Ends with the square selected and its group not selected, which is the case where the
    // envelope tool must be disabled although one closed curve is selected.
    SelectOneGroup(t);
    const CPtr<CBaseDo> group = t.doc.GetSelection()->GetObjects().front();
    t.Select({group->AsContainer()->GetObjects().front()});
}

// After the setup function come the expected enabled state, check mark, visibility and, for some
// rows, the text. {} gives no value for that column, and a null setup leaves the new document as
// it is. Enabled and checked are independent: Knockout on two objects expects disabled with check
// 0, while a knockout group expects enabled with check 1. The two crop toggles form a pair of
// which one is visible: for two squares Crop/Uncrop shows and Uncrop/Crop is hidden, yet both are
// enabled.
const UpdateCase kSharedEditGroupUpdates[] = {
    // Shared commands of every target
    {"draw inside, one closed curve", kCmdDrawInside, [](TargetView& t) { t.Select({t.Add(Square(0))}); }, true, 0, {}},
    {"draw inside, an open curve", kCmdDrawInside,
     [](TargetView& t) { t.Select({t.Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>()))}); }, false, 0, {}},
    {"draw inside, two objects", kCmdDrawInside, SelectTwoSquares, false, 0, {}},
    {"draw inside, active inside", kCmdDrawInside, DrawingInside, true, 1, {}},
    {"draw in front, inactive", ID_DRAW_IN_FRONT, nullptr, true, 0, {}},
    {"overlays placeholder", kCmdOverlays, nullptr, true, {}, {}},
    // Edit
    {"clear, nothing selected", ID_EDIT_CLEAR, nullptr, false, {}, {}},
    {"clear, two objects", ID_EDIT_CLEAR, SelectTwoSquares, true, {}, {}},
    {"clear, a locked object", ID_EDIT_CLEAR, LockedAndFree, false, {}, {}},
    {"select all, empty spread", ID_EDIT_SELECT_ALL, nullptr, false, {}, {}},
    {"select all, objects", ID_EDIT_SELECT_ALL, AddTwoSquaresUnselected, true, {}, {}},
    {"select all on top plane", ID_SELECTALLONPLANE_TOP, AddTwoSquaresUnselected, true, {}, {}},
    {"invert, nothing selected", ID_INVERT_SELECTION, AddTwoSquaresUnselected, false, {}, {}},
    {"invert, two selected", ID_INVERT_SELECTION, SelectTwoSquares, true, {}, {}},
    {"selection text, none", kCmdCurrentSelection, nullptr, true, {}, {}, "Nothing Selected"},
    {"selection text, several", kCmdCurrentSelection, SelectTwoSquares, true, {}, {}, "2 Items Selected"},
    // Group
    {"group, two objects", ID_ARRANGE_GROUP, SelectTwoSquares, true, {}, true},
    {"group, one group", ID_ARRANGE_GROUP, SelectOneGroup, false, {}, false},
    {"ungroup, one group", ID_ARRANGE_UNGROUP, SelectOneGroup, true, {}, true},
    {"ungroup, two objects", ID_ARRANGE_UNGROUP, SelectTwoSquares, false, {}, false},
    {"ungroup all, a group", ID_ARRANGE_UNGROUPALL, SelectOneGroup, true, {}, {}},
    {"ungroup all, no group", ID_ARRANGE_UNGROUPALL, SelectTwoSquares, false, {}, {}},
    {"add, two closed curves", ID_ARRANGE_JOIN_ADD, SelectTwoSquares, true, {}, {}},
    {"subtract, one object", ID_ARRANGE_JOIN_SUBTRACT, [](TargetView& t) { t.Select({t.Add(Square(0))}); }, false, {}, {}},
    {"knockout, plain group", kCmdKnockoutGroup, SelectOneGroup, true, 0, {}},
    {"knockout, knockout group", kCmdKnockoutGroup, KnockoutGroup, true, 1, {}},
    {"knockout, two objects", kCmdKnockoutGroup, SelectTwoSquares, false, 0, {}},
    {"isolated blending, plain group", kCmdIsolatedBlending, SelectOneGroup, true, 0, {}},
    {"clipped mode", kCmdClippedMode, nullptr, true, 1, {}},
    {"crop, one object", kCmdCrop, SelectOneSquare, false, {}, {}},
    {"crop, two squares", kCmdCrop, SelectTwoSquares, true, {}, {}},
    {"uncrop, two squares", kCmdUncrop, SelectTwoSquares, false, {}, {}},
    {"crop/uncrop, two squares", ID_ARRANGE_PORTHOLE_TOGGLE, SelectTwoSquares, true, {}, true},
    {"uncrop/crop, two squares", kCmdCropToggleAlt, SelectTwoSquares, true, {}, false},
    {"remove roughen, a square", kCmdRemoveRoughen, SelectOneSquare, false, {}, {}},
    {"apply envelope, nothing selected", CGroupCt::kCmdApplyEnvelope, nullptr, false, {}, {}},
    {"apply envelope, two squares", CGroupCt::kCmdApplyEnvelope, SelectTwoSquares, true, {}, {}},
    {"apply envelope, a group", CGroupCt::kCmdApplyEnvelope, SelectOneGroup, true, {}, {}},
    {"remove envelope, a square", CGroupCt::kCmdRemoveEnvelope, SelectOneSquare, false, {}, {}},
    {"envelope tool, nothing selected", CGroupCt::kCmdEnvelopeTool, nullptr, false, {}, {}},
    {"envelope tool, two squares", CGroupCt::kCmdEnvelopeTool, SelectTwoSquares, true, {}, {}},
    {"envelope tool, a group", CGroupCt::kCmdEnvelopeTool, SelectOneGroup, true, {}, {}},
    {"envelope tool, a square inside a group", CGroupCt::kCmdEnvelopeTool, SquareInsideAGroup, false, {}, {}},
    {"envelope tool, a perspective", CGroupCt::kCmdEnvelopeTool, OnePerspective, false, {}, {}},
    {"preset envelopes", CGroupCt::kCmdPresetEnvelopes, nullptr, true, {}, {}},
    {"remove perspective, a square", CGroupCt::kCmdRemovePerspective, SelectOneSquare, true, {}, {}},
    {"remove perspective, nothing selected", CGroupCt::kCmdRemovePerspective, nullptr, true, {}, {}},
    {"toggle solo, one object", ID_START_SOLO, SelectOneGroup, true, 0, {}},
    {"toggle solo, two objects", ID_START_SOLO, SelectTwoSquares, false, 0, {}},
    {"begin solo, one object", kCmdBeginSolo, SelectOneSquare, true, {}, {}},
    {"begin solo, two objects", kCmdBeginSolo, SelectTwoSquares, false, {}, {}},
    {"exit solo, not in solo", kCmdExitSolo, SelectOneGroup, false, {}, {}},
};

TEST(CommandTargets, TheUpdatePassShowsEachCommandsState)
{
    for (const UpdateCase& c : kSharedEditGroupUpdates)
        CheckUpdateCase(c);
}

// ---- The edit table ----

const EditCase kSharedEditGroupEdits[] = {
    {"clear", ID_EDIT_CLEAR, SelectTwoSquares, "Clear"},
    {"clear with a locked object", ID_EDIT_CLEAR, LockedAndFree, nullptr},
    {"clear with nothing selected", ID_EDIT_CLEAR, AddTwoSquaresUnselected, nullptr},
    {"group", ID_ARRANGE_GROUP, SelectTwoSquares, "Group"},
    {"group of one object", ID_ARRANGE_GROUP, [](TargetView& t) { t.Select({t.Add(Square(0))}); }, nullptr},
    {"ungroup", ID_ARRANGE_UNGROUP, SelectOneGroup, "Ungroup"},
    {"ungroup all", ID_ARRANGE_UNGROUPALL, SelectOneGroup, "Ungroup All"},
    {"add", ID_ARRANGE_JOIN_ADD, [](TargetView& t) { t.Select({t.Add(Square(0)), t.Add(Square(500))}); }, "Add"},
    {"intersect", ID_ARRANGE_JOIN_ADD + 2, [](TargetView& t) { t.Select({t.Add(Square(0)), t.Add(Square(500))}); },
     "Intersect"},
    // Two shapes apart have no intersection: nothing changes and no step is kept.
    {"intersect of shapes apart", ID_ARRANGE_JOIN_ADD + 2,
     [](TargetView& t) { t.Select({t.Add(Square(0)), t.Add(Square(5000))}); }, nullptr},
    {"knockout on", kCmdKnockoutGroup, SelectOneGroup, "Knockout Group"},
    {"knockout off", kCmdKnockoutGroup, KnockoutGroup, "Knockout Group"},
    {"knockout of two objects", kCmdKnockoutGroup, SelectTwoSquares, nullptr},
    {"isolated blending on", kCmdIsolatedBlending, SelectOneGroup, "Isolated Blending"},
    {"select all", ID_EDIT_SELECT_ALL, AddTwoSquaresUnselected, nullptr},
    {"invert selection", ID_INVERT_SELECTION, SelectTwoSquares, nullptr},
    {"draw in front", ID_DRAW_IN_FRONT, SelectTwoSquares, nullptr},
    {"clipped mode", kCmdClippedMode, SelectOneGroup, nullptr},
    {"apply envelope", CGroupCt::kCmdApplyEnvelope, SelectTwoSquares, "Envelope"},
    {"an envelope preset", 1443, SelectOneSquare, "Envelope"},
    {"an envelope preset on two objects", 1443, SelectTwoSquares, nullptr},
    {"the envelope button past the styles", CGroupCt::kCmdLastEnvelopePreset, SelectOneSquare, nullptr},
    {"a perspective preset", 1527, SelectOneSquare, "Perspective"},
    {"remove perspective without one", CGroupCt::kCmdRemovePerspective, SelectOneSquare, nullptr},
};

// The last column of a row is the title of the undo step. Null stands for a command that must
// leave no step, either because it cannot act, as with Clear on a locked object, or because it
// changes only the selection or a mode, as with Select All and Clipped Mode. The join rows depend
// on position: squares at 0 and 500 overlap and so have an intersection, while those at 0 and 5000
// do not.
TEST(CommandTargets, EachEditIsOneUndoStepThatUndoesAndRedoesExactly)
{
    for (const EditCase& c : kSharedEditGroupEdits)
        CheckEditCase(c);
}

TEST(CommandTargets, TheFirstEnvelopeButtonsGiveTheUsersStyleThenThePlainOne)
{
    // Ids 1440 and 1441 are swapped against their styles, giving 1 and 0. From 1442 on the style
    // is the id less 1440, so 1442 gives 2 and 1463 gives 23. The ids just outside the range, 1439
    // and 1464, give -1.
    struct Case {
        UINT id;
        int style;
    } const cases[] = {{1440, 1}, {1441, 0}, {1442, 2}, {1463, 23}, {1464, -1}, {1439, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CGroupCt::EnvelopeStyleOfPreset(c.id), c.style);
    }
    TargetView t;
    // Steps are counted below, so the stack needs room for more than one.
    t.doc.GetCmdStack()->SetStackSize(20);
    SelectOneSquare(t);
    // The preset wraps the square, and the new envelope takes its place in the selection. That is
    // why the first selected object can be cast to CEnvelopeDo afterwards.
    ASSERT_TRUE(t.Run(1441));
    auto* envelope = dynamic_cast<CEnvelopeDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->GetStyle(), 0);
    // On the envelope itself a preset restyles it: still one envelope, one step more.
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(1440));
    // Comparing the object itself shows that the style was changed in place. A second envelope
    // around the first, or a new one in its stead, would also have style 1 but would be another
    // object.
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().front(), CPtr<CBaseDo>(envelope));
    EXPECT_EQ(envelope->GetStyle(), 1);
    EXPECT_EQ(t.UndoSize(), steps + 1);
}

// ---- The view's targets ----

TEST(CommandTargets, EveryViewGetsThirtyThreeTargetsInTheirFixedOrder)
{
    TargetView t;
    EXPECT_EQ(t.view->GetCommandTargetCount(), CommandTargetSet::kSlotCount);
    // Slots count from 0, so slot 32 is the thirty-third. These names pin the order: moving a
    // target to another slot must fail here. kSlotCount itself is already out of range, and
    // MakeTarget answers it with null.
    EXPECT_EQ(CommandTargetSet::GetSlotClassName(0), QStringLiteral("CDebugCt"));
    EXPECT_EQ(CommandTargetSet::GetSlotClassName(32), QStringLiteral("DecoupageCommandTarget"));
    EXPECT_EQ(CommandTargetSet::FindSlot(QStringLiteral("CToolCt")), 15);
    // Looks the target up through the view, which shows that the slot was really filled when the
    // view was made and not just named in the table.
    EXPECT_NE(CToolCt::FromView(*t.view), nullptr);
    EXPECT_EQ(CommandTargetSet::MakeTarget(CommandTargetSet::kSlotCount), nullptr);
    // A placeholder answers nothing, not even the commands every real target shares.
    CPlaceholderCt placeholder(QStringLiteral("CViewCt"));
    // False means that the command was not handled, so command routing can go on to the next
    // target.
    EXPECT_FALSE(placeholder.OnCmdMsg(kCmdToggleSnapping, CN_COMMAND, nullptr, nullptr));
}

TEST(CommandTargets, AReplacedMakerFillsItsSlotAndTheBuiltInOneComesBack)
{
    // The slot is looked up by name so that the test does not depend on its number. A negative
    // result would mean that no slot has this name, and nothing after it would make sense.
    const int slot = CommandTargetSet::FindSlot(QStringLiteral("CDockTabCt"));
    ASSERT_GE(slot, 0);
    int made = 0;
    // The maker is kept by the static set, beyond this statement, and it refers to the local
    // counter. It must be taken out again before the test returns, or a later view would call it
    // with a dead reference.
    CommandTargetSet::SetMaker(slot, [&made] {
        ++made;
        return std::unique_ptr<CBaseCt>(std::make_unique<CEditCt>());
    });
    EXPECT_NE(dynamic_cast<CEditCt*>(CommandTargetSet::MakeTarget(slot).get()), nullptr);
    // An empty maker brings back the built-in one, which for this slot makes a placeholder. The
    // count staying at 1 shows that the second MakeTarget no longer reached the lambda.
    CommandTargetSet::SetMaker(slot, {});
    EXPECT_NE(dynamic_cast<CPlaceholderCt*>(CommandTargetSet::MakeTarget(slot).get()), nullptr);
    EXPECT_EQ(made, 1);
}

TEST(CommandTargets, ForceAutosaveWritesTheBackupCopyAtOnceEvenWhilePaused)
{
    // Declared before the view so that it is destroyed after it: the folder is removed from disk
    // only when the document that writes into it is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TargetView t;
    OCAutoSave& autoSave = t.doc.GetAutoSave();
    autoSave.SetFolder(dir.filePath(QStringLiteral("autosave")));
    // Asked for after SetFolder, so that the name belongs to the temporary folder used here.
    const QString backup = autoSave.GetBackupName();
    // A changed project whose auto-save is switched off and paused by an editor: the timer would write nothing.
    t.doc.SetModifiedFlag(true);
    autoSave.EnableAutoSave(false);
    // The pause lasts to the end of the test, so the forced copy is written while it is in force.
    // Being declared after t, it also ends before the auto-save object it refers to is destroyed.
    const OCAutoSave::PauseScope paused(autoSave);
    EXPECT_TRUE(t.Run(CDebugCt::kForceAutoSave));
    EXPECT_TRUE(QFileInfo::exists(backup));
    // Only a save of the project itself may clear the modified flag. If the backup cleared it,
    // closing the document could lose changes without a question.
    EXPECT_TRUE(t.doc.IsModified()) << "the copy is not the project's own save";
    autoSave.DeleteAutoSave();
}

TEST(CommandTargets, AViewMadeBeforeItsDocumentGivesItsTargetsThatDocument)
{
    // The program makes a view's window (and its targets) first and gives it the document after.
    CVantilDoc doc;
    // The document is put together by hand because TargetView would connect view and document in
    // the usual order for these tests. The spread gets its page first, then its document, and only
    // then its layers.
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    auto view = std::make_unique<CVantilView>();
    view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    // The targets already exist here, before any document is known to the view. This is what makes
    // the later binding worth testing.
    ASSERT_GT(view->GetCommandTargetCount(), 0);
    // AddView gives the view its document, and OnInitialUpdate follows because it is the first
    // call that may rely on it. The document holds only a plain pointer, as the view stays owned
    // by the unique_ptr.
    static_cast<CDocument&>(doc).AddView(view.get());
    view->OnInitialUpdate();

    // The page pane's text comes from the page target, which needs the document.
    CCmdUI ui;
    ui.m_nID = 1556;
    // Sends the update request through the view as a status bar would. TRUE disables the item if
    // no target handles the id, in which case no text would be requested either.
    ui.DoUpdate(view.get(), TRUE);
    // An empty name would let the comparison below pass on a text that starts with " of". With one
    // page the expected text is the spread's name followed by " of 1".
    ASSERT_FALSE(doc.GetSpreadName(0).isEmpty());
    EXPECT_EQ(ui.GetRequestedText(), std::optional<QString>(doc.GetSpreadName(0) + QStringLiteral(" of %1").arg(doc.GetPageCount())));
    // The window goes first and the view is then taken off the document's list, so the document is
    // not left with a pointer to a freed view.
    view->DestroyWindow();
    static_cast<CDocument&>(doc).RemoveView(view.get());
}

TEST(CommandTargets, TargetsAreBoundToTheirViewAndHearTheDocumentsNotifications)
{
    // Records what the base class passes on. Reading GetView inside InitTarget proves that the
    // view is set before InitTarget runs, so a real target may use its view there. The codes are
    // kept in order of arrival.
    struct ListeningCt : CBaseCt {
        void InitTarget() override { boundTo = GetView(); }
        void OnUpdate(CView*, int code, OCObject*) override { codes.push_back(code); }
        CVantilView* boundTo = nullptr;
        std::vector<int> codes;
    };
    TargetView t;
    auto owned = std::make_unique<ListeningCt>();
    // The view takes over ownership below, so a plain pointer is kept for the checks. It stays
    // valid as long as the view keeps its targets.
    ListeningCt* target = owned.get();
    t.view->AddCommandTarget(std::move(owned));
    EXPECT_EQ(target->boundTo, t.view.get());
    EXPECT_EQ(target->GetDocument(), &t.doc);
    // Two unrelated codes, the higher one first, show that notices are neither filtered nor sorted
    // on their way to the target.
    t.doc.BroadcastHint(44);
    t.doc.BroadcastHint(2);
    EXPECT_EQ(target->codes, (std::vector<int>{44, 2})) << "a target with a handler hears every notice";
}

// ---- Shared commands ----

TEST(CommandTargets, DrawPlacementModesCycleAsTheirButtonsAreUsed)
{
    TargetView t;
    SelectTwoSquares(t);
    const CPtr<CBaseDo> first = t.doc.GetSelection()->GetObjects().front();
    CDrawPlacement* placement = t.doc.GetDrawPlacement();

    // Draw In Front takes the first selected object as its reference. Pressing Draw Behind while
    // it is active switches the mode and keeps that reference, so the user need not select again.
    t.Run(ID_DRAW_IN_FRONT);
    EXPECT_TRUE(placement->IsActive());
    EXPECT_EQ(placement->GetMode(), CDrawPlacement::InFront);
    EXPECT_EQ(placement->GetReference(), first);
    t.Run(ID_DRAW_BEHIND);
    EXPECT_EQ(placement->GetMode(), CDrawPlacement::Behind);
    EXPECT_EQ(placement->GetReference(), first);
    // The button of the mode already in force turns placement off. The reference is dropped with
    // it, so that no later drawing is placed relative to an old object.
    t.Run(ID_DRAW_BEHIND);
    EXPECT_FALSE(placement->IsActive());
    EXPECT_EQ(placement->GetReference(), nullptr);
    // Inside needs exactly one object: two change nothing.
    t.Run(kCmdDrawInside);
    EXPECT_FALSE(placement->IsActive());
    // With exactly one object selected the same command now takes effect, and its button shows a
    // check.
    t.Select({first});
    t.Run(kCmdDrawInside);
    EXPECT_TRUE(placement->IsActive());
    EXPECT_EQ(placement->GetMode(), CDrawPlacement::Inside);
    EXPECT_EQ(t.Update(kCmdDrawInside).check, std::optional<int>(1));
}

TEST(CommandTargets, SnappingSwitchesFlipThePreferenceAndTheViewsManager)
{
    TargetView t;
    CPreferences* preferences = CPreferences::Instance();
    // The preferences are one object shared by the whole process. The starting values are
    // remembered so that the test works from either state, and each switch is used twice so that
    // it ends where it began.
    const bool snapping = preferences->GetSnapping();
    const bool guides = preferences->GetSnapGuides();
    SnappingManager* manager = t.view->GetSnappingManager();
    // The manager is brought in line with the preference first. If they differed, one toggle could
    // not give both the expected value.
    manager->SetOn(snapping);

    t.Run(kCmdToggleSnapping);
    EXPECT_EQ(preferences->GetSnapping(), !snapping);
    EXPECT_EQ(manager->IsOn(), !snapping);
    EXPECT_EQ(t.Update(kCmdSnappingBar).check, std::optional<int>(!snapping ? 1 : 0));
    // The bar's button flips the same state as the toggle command, so running one after the other
    // comes back to the starting value.
    t.Run(kCmdSnappingBar);
    EXPECT_EQ(manager->IsOn(), snapping);

    t.Run(kCmdSnapToGuides);
    EXPECT_EQ(preferences->GetSnapGuides(), !guides);
    EXPECT_EQ(t.Update(kCmdSnapToGuides).check, std::optional<int>(!guides ? 1 : 0));
    t.Run(kCmdSnapToGuides);
    EXPECT_EQ(preferences->GetSnapGuides(), guides);
}

TEST(CommandTargets, SnapToMarginIsNeverCheckedInAKeyframeAnimation)
{
    TargetView t;
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    // The preference is on, so a check of 0 can come only from the document type.
    CPreferences::Instance()->SetSnapMargins(true);
    EXPECT_EQ(t.Update(kCmdSnapToMargin).check, std::optional<int>(0));
    // Each click switches the margin preference on.
    t.Run(kCmdSnapToMargin);
    EXPECT_TRUE(CPreferences::Instance()->GetSnapMargins());
}

// ---- Edit ----

TEST(EditTarget, SelectAllTakesTheCurrentLayersPickableObjectsOnly)
{
    TargetView t(1);
    const CPtr<CBaseDo> a = t.Add(Square(0));
    const CPtr<CBaseDo> frozen = t.Add(Square(2000));
    // A frozen object cannot be picked, so Select All has to pass over it although it lies on the
    // current layer.
    frozen->Freeze();
    const CPtr<CBaseDo> b = t.Add(Square(4000));
    t.Add(Square(6000), 2);   // another layer
    // With editing limited to the current layer, the square on layer 2 is left out. Of the four
    // squares only a and b remain.
    CPreferences::Instance()->SetEditAllLayers(false);

    EXPECT_TRUE(t.Run(ID_EDIT_SELECT_ALL));
    const auto& selected = t.doc.GetSelection()->GetObjects();
    ASSERT_EQ(selected.size(), 2u);
    // Topmost first, as the layer is walked.
    EXPECT_EQ(selected[0], b);
    EXPECT_EQ(selected[1], a);
    // No object lies on a drawing plane, so a plane's Select All finds nothing.
    EXPECT_TRUE(t.Run(ID_SELECTALLONPLANE_TOP));
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    EXPECT_TRUE(t.Run(ID_SELECTALLONPLANE_NONE));
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 2);
}

TEST(EditTarget, InvertSelectionTakesTheOthersAndRefusesAnEmptySelection)
{
    TargetView t;
    const CPtr<CBaseDo> a = t.Add(Square(0));
    const CPtr<CBaseDo> b = t.Add(Square(2000));
    const CPtr<CBaseDo> c = t.Add(Square(4000));
    t.Select({b});
    t.Run(ID_INVERT_SELECTION);
    const auto& selected = t.doc.GetSelection()->GetObjects();
    ASSERT_EQ(selected.size(), 2u);
    // The inverted selection runs from the bottom up, a before c. This is the reverse of Select
    // All, which puts the topmost object first.
    EXPECT_EQ(selected[0], a);
    EXPECT_EQ(selected[1], c);

    t.Select({});
    // Created just before the command so that its count covers this run alone. The update pass
    // disables Invert for an empty selection, so reaching the handler that way counts as a failed
    // check, and the selection stays empty.
    VerifyRecorder checks;
    t.Run(ID_INVERT_SELECTION);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
}

TEST(EditTarget, TheStatusTextGivesOneObjectsNameAndDepth)
{
    TargetView t;
    const CPtr<CBaseDo> bottom = t.Add(Square(0));
    const CPtr<CBaseDo> top = t.Add(Square(2000));
    top->SetNameWithType(QStringLiteral("Sun"));
    t.Select({top});
    // The text is the count, the name with its type in brackets and the depth. Depth counts down
    // from the top of the layer: the square added last has 0 and the one below it 1. The second
    // square was given no name, so only the end of its text is compared.
    EXPECT_EQ(CEditCt::SelectionText(*t.doc.GetSelection()), QStringLiteral("1 Sun (Closed Curve) - Depth 0"));
    t.Select({bottom});
    EXPECT_TRUE(CEditCt::SelectionText(*t.doc.GetSelection()).endsWith(QStringLiteral(" - Depth 1")));
}

// ---- Group ----

TEST(GroupTarget, SelectionsAreClassifiedByWhatTheyHold)
{
    TargetView t;
    using Kind = CGroupCt::SelectionKind;
    // Only the selection decides the kind; the objects that pile up in the document from step to
    // step do not matter.
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::None);
    t.Select({t.Add(Square(0))});
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::Single);
    SelectOneGroup(t);
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::Group);
    SelectTwoSquares(t);
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::Curves);
    // A curve object without any curves is not a closed curve, so one of them beside a square
    // turns Curves into Mixed.
    t.Select({t.Add(Square(0)), t.Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>()))});
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::Mixed);
    // A single object made of two separate rectangles is a kind of its own and not Single, since
    // it can be broken apart.
    O2DPolyCurve two;
    two.AddRect(CRect(0, 0, 100, 100));
    two.AddRect(CRect(200, 0, 300, 100));
    t.Select({t.Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(two)))});
    EXPECT_EQ(CGroupCt::ClassifySelection(t.doc.GetSelection()), Kind::CombinedCurve);
}

TEST(GroupTarget, GroupingASingleGroupUngroupsItFirstAsAStepOfItsOwn)
{
    TargetView t;
    SelectOneGroup(t);
    // The group is selected together with a loose square, so there are two objects to group. The
    // whole operation must appear as one step titled Group, with no question asked.
    t.Select({t.doc.GetSelection()->GetObjects().front(), t.Add(Square(5000))});
    t.Run(ID_ARRANGE_GROUP);
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Group"));
    EXPECT_TRUE(t.asked.isEmpty());
}

TEST(GroupTarget, GroupingOneObjectExplainsWhyNothingHappened)
{
    TargetView t;
    t.Select({t.Add(Square(0))});
    t.Run(ID_ARRANGE_GROUP);
    // Questions and messages are collected in asked instead of being shown. Exactly one is
    // expected, and only its beginning is compared.
    ASSERT_EQ(t.asked.size(), 1);
    EXPECT_TRUE(t.asked.front().startsWith(QStringLiteral("Grouping Items.")));
    EXPECT_EQ(t.UndoSize(), 0);
}

TEST(GroupTarget, AMixOfLockedAndFreeObjectsAsksAndCancelGroupsNothing)
{
    TargetView t;
    LockedAndFree(t);
    // The answer has to be in place before the command runs, because the dialog is answered while
    // the command is still working.
    t.Answer(IDCANCEL);
    const QByteArray before = t.Tree();
    t.Run(ID_ARRANGE_GROUP);
    EXPECT_EQ(t.asked, QStringList{QStringLiteral("dialog 2589")});
    EXPECT_EQ(t.UndoSize(), 0);
    // The written-out tree is compared as a whole, so a cancelled command that had already moved
    // or changed an object would be noticed even without an undo step.
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

TEST(GroupTarget, CropVariantsMakeAFrameAndTheCropButtonRepeatsTheLastOne)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(50);
    SelectTwoSquares(t);
    // A copy, because cropping replaces the selection with the new frame. The same squares are
    // selected again once Uncrop has freed them.
    const std::vector<CPtr<CBaseDo>> squares = t.doc.GetSelection()->GetObjects();
    ASSERT_TRUE(t.Run(ID_ARRANGE_PORTHOLE_CROP_BOTTOM));
    ASSERT_EQ(t.UndoSize(), 1);
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
    const auto* frame = dynamic_cast<const CPortholeDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetOrder(), 1) << "cropped to the bottom object, the content comes last";
    EXPECT_EQ(frame->GetStyle(), CPortholeDo::Cropped);
    EXPECT_EQ(CGroupCt::GetLastCropCommand(), ID_ARRANGE_PORTHOLE_CROP_BOTTOM);

    // The four variants show the selected frame's order and mode; Crop/Uncrop offers Uncrop.
    const std::pair<UINT, int> checks[] = {{ID_ARRANGE_PORTHOLE_CROP_TOP, 0}, {ID_ARRANGE_PORTHOLE_CROP_BOTTOM, 1},
                                           {ID_ARRANGE_PORTHOLE_CLIP_TOP, 0}, {ID_ARRANGE_PORTHOLE_CLIP_BOTTOM, 0}};
    for (const auto& [id, check] : checks)
        EXPECT_EQ(t.Update(id).check, std::optional<int>(check)) << id;
    EXPECT_EQ(t.Update(ID_ARRANGE_PORTHOLE_TOGGLE).visible, std::optional<bool>(false));
    EXPECT_EQ(t.Update(kCmdCropToggleAlt).visible, std::optional<bool>(true));
    EXPECT_TRUE(t.Update(kCmdCropToggleAlt).enabled);

    // The toggle is hidden while a frame is selected, but running it still uncrops. Uncrop does
    // not change the remembered variant, as the checks after it show.
    ASSERT_TRUE(t.Run(ID_ARRANGE_PORTHOLE_TOGGLE));
    ASSERT_EQ(t.UndoSize(), 2);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Uncrop"));
    EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().size(), 2u);
    t.Select(squares);

    // Crop repeats the last variant, in any view; without a frame the variant last chosen is checked.
    EXPECT_EQ(t.Update(ID_ARRANGE_PORTHOLE_CROP_BOTTOM).check, std::optional<int>(1));
    EXPECT_EQ(t.Update(ID_ARRANGE_PORTHOLE_CLIP_TOP).check, std::optional<int>(0));
    ASSERT_TRUE(t.Run(kCmdCrop));
    ASSERT_EQ(t.UndoSize(), 3);
    // Fetched anew, since the earlier frame was dissolved by Uncrop. Order 1 shows that plain Crop
    // used the bottom variant and not a fixed default.
    frame = dynamic_cast<const CPortholeDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetOrder(), 1);

    // Undo of the whole sequence gives the two squares back on the layer.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().size(), 2u);
    // The last crop command is static and shared by all views, so it is put back to Crop to Top
    // for the tests that follow.
    CGroupCt::SetLastCropCommand(ID_ARRANGE_PORTHOLE_CROP_TOP);
}

// A tool that counts how often it is asked to re-check the selection.
class SelectionRecheckMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CSelectionRecheckMt"); }
    bool AdaptToSelection() override
    {
        ++rechecks;
        return true;
    }
    int rechecks = 0;
};

TEST(GroupTarget, CroppingAsksTheCurrentToolToRecheckTheSelection)
{
    TargetView t;
    SelectionRecheckMt tool;
    // The view gets a plain pointer to a tool on the stack. It has to be taken away again before
    // the test ends, because the tool is destroyed before the view.
    t.view->SetMouseTool(&tool, false);
    SelectTwoSquares(t);
    // Setting the tool and selecting may already have caused rechecks. Only the rise from here on
    // belongs to the crop, and its exact size is left open.
    const int before = tool.rechecks;
    ASSERT_TRUE(t.Run(ID_ARRANGE_PORTHOLE_CROP_TOP));
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_GT(tool.rechecks, before);
    t.view->SetMouseTool(nullptr, false);
    CGroupCt::SetLastCropCommand(ID_ARRANGE_PORTHOLE_CROP_TOP);
}

TEST(GroupTarget, CroppingOneObjectExplainsWhyNothingHappened)
{
    TargetView t;
    SelectOneSquare(t);
    const QByteArray before = t.Tree();
    // The frame needs one object to crop and one to crop with, so a single square leads to a
    // message and leaves both tree and undo list untouched.
    t.Run(ID_ARRANGE_PORTHOLE_CLIP_TOP);
    ASSERT_EQ(t.asked.size(), 1);
    EXPECT_TRUE(t.asked.front().startsWith(QStringLiteral("Cropping Items."))) << t.asked.front().toStdString();
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
    CGroupCt::SetLastCropCommand(ID_ARRANGE_PORTHOLE_CROP_TOP);
}

// The curves of the only object on the current layer, as placed.
CPtr<O2DPolyCurve> OnlyObjectCurves(TargetView& t, size_t expectedObjects = 1)
{
    // Takes the last object in the layer's list, the topmost one, and returns null if the layer is
    // empty or that object is not a curve. The count is tested with EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value. Callers must check the result before
    // using it.
    const auto& objects = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects();
    EXPECT_EQ(objects.size(), expectedObjects);
    const auto* curve = objects.empty() ? nullptr : dynamic_cast<const CPolyCurveDo*>(objects.back().get());
    return curve ? curve->GetTransformedCurves() : nullptr;
}

TEST(GroupTarget, CombiningOneClosedCurveCutsItOutOfAFrameATenthLarger)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(50);
    t.Select({t.Add(Square(0, 0, 1000))});
    const QByteArray before = t.Tree();
    ASSERT_TRUE(t.Run(ID_ARRANGE_COMBINE));
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Combine"));
    const CPtr<O2DPolyCurve> curves = OnlyObjectCurves(t);
    ASSERT_TRUE(curves);
    // One curve is the added frame and the other the original square. The square is 1000 wide, a
    // tenth of that is 100, and adding it on each side gives -100 to 1100 both ways.
    ASSERT_EQ(curves->GetSize(), 2);
    EXPECT_EQ(curves->GetBBox(), CRect(-100, -100, 1100, 1100));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

// What a combine is drawn with: the look of its first object that is not a picture, else the object defaults
// (pictures alone give their outlines nothing to draw with).
TEST(GroupTarget, ACombinedOutlineCopiesItsSourceOrTakesTheDefaults)
{
    TargetView t;
    const OrvexGDI::CFillSolid green(RGB(0, 255, 0), QString());
    // Defaults and source get different colours, so the fill of the result tells which of the two
    // it was taken from.
    t.doc.GetObjectDefaults()->SetBrushFill(CObjectDefaults::kOtherObjects, green, CRect());
    const CPtr<CBaseDo> source = t.Add(Square(0, 0, 1000));
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    source->SetBrushFill(&red, false, false);
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    struct Case {
        const char* what;
        CFilledDo* source;
        COLORREF fill;
        bool line;
    };
    // The test square has no line of its own; the defaults draw one.
    const Case kCases[] = {
        {"a shape among the parts", dynamic_cast<CFilledDo*>(source.get()), RGB(255, 0, 0), false},
        {"pictures only", nullptr, RGB(0, 255, 0), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CPtr<CBaseDo> made = CGroupCt::MakeCombinedObject(curves, c.source, &t.doc);
        const OrvexGDI::CFill* fill = made->GetBrushFill(false, false);
        // Both the fill and its colour are tested before use, since either pointer could be null.
        // The fill is only borrowed from the made object, which is held for the whole turn of the
        // loop.
        ASSERT_TRUE(fill && fill->GetLastColour());
        EXPECT_EQ(fill->GetLastColour()->GetRGB(), c.fill);
        // No line style at all and a style of none both count as having no line.
        EXPECT_EQ(made->GetLineStyle() && !made->GetLineStyle()->IsNone(), c.line);
    }
}

TEST(GroupTarget, CombineAndBreakApartAreOneStepEach)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(50);
    t.Select({t.Add(Square(0)), t.Add(Square(2000)), t.Add(Square(4000))});
    EXPECT_TRUE(t.Update(ID_ARRANGE_COMBINE).enabled);
    // The tree is written out before each of the two steps, so that each undo can be compared with
    // exactly the state it should return to.
    const QByteArray before = t.Tree();
    ASSERT_TRUE(t.Run(ID_ARRANGE_COMBINE));
    ASSERT_EQ(t.UndoSize(), 1);
    const CPtr<O2DPolyCurve> combined = OnlyObjectCurves(t);
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->GetSize(), 3);
    const QByteArray afterCombine = t.Tree();

    // A combined curve hides Combine for Break Apart, which gives three curves back, selected.
    t.Select({t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().back()});
    // Combine and Break Apart share one place in the user's view: Combine hides itself for a curve
    // that already consists of several parts.
    EXPECT_EQ(t.Update(ID_ARRANGE_COMBINE).visible, std::optional<bool>(false));
    ASSERT_TRUE(t.Update(kCmdBreakApart).enabled);
    ASSERT_TRUE(t.Run(kCmdBreakApart));
    ASSERT_EQ(t.UndoSize(), 2);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Break Apart"));
    EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().size(), 3u);
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 3);

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree().toStdString(), afterCombine.toStdString());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

TEST(GroupTarget, LeavingSoloModeEmptiesTheUndoList)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(50);
    SelectOneGroup(t);
    // Run on a single selected group, the command opens that group as the solo container. The
    // toggle stays enabled and checked inside, so the same button can also lead out.
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    ASSERT_TRUE(t.view->IsSoloModeActive());
    EXPECT_EQ(t.Update(ID_START_SOLO).check, std::optional<int>(1));
    EXPECT_TRUE(t.Update(ID_START_SOLO).enabled);
    EXPECT_TRUE(t.Update(kCmdExitSolo).enabled);

    // An edit made in solo mode, then leaving: no step reaches across the change of level.
    const CPtr<CGroupDo> group(dynamic_cast<CGroupDo*>(t.view->GetSoloMode()->GetSoloContainer().get()));
    ASSERT_TRUE(group);
    // Goes through the document so that the change lands on the undo list. The count of 1 also
    // shows that entering solo mode left no step of its own there.
    t.doc.DoCommand(MakePtr<CCmdGroupBlendFlag>(group, CCmdGroupBlendFlag::Knockout, true));
    ASSERT_EQ(t.UndoSize(), 1);
    ASSERT_TRUE(t.Run(kCmdExitSolo));
    EXPECT_FALSE(t.view->IsSoloModeActive());
    // Both directions must be empty. A step kept from inside the group could otherwise be undone
    // or redone at a level where it was not made.
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_EQ(t.doc.GetCmdStack()->RedoSize(), 0);
    EXPECT_FALSE(t.Update(kCmdExitSolo).enabled);
}

} // namespace

// The Stencils and Punches panes on an offscreen project view, with a fresh stencil set in the user's folder:
// the category list and the grid it fills, stencils and punches placed on the page as one undo step, the page's
// selection kept in a category file, and the grid menu's category and stencil commands.
#include "support/ConfigurableTestSupport.h"
#include "support/ContextMenuChoice.h"
#include "support/ProjectViewFixture.h"

#include "assets/AssetRetainedContentTables.h"
#include "assets/DocumentAssetPack.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "decor/stencil/StencilSet.h"
#include "dialogs/TextEntryDialog.h"
#include "document/VantilCmdStack.h"
#include "exchange/ImportMan.h"
#include "objects/PolyCurveDo.h"
#include "panes/StencilCell.h"
#include "panes/StencilPane.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIMenuMgr.h"

#include <QComboBox>
#include <QContextMenuEvent>

#include <gtest/gtest.h>

namespace {

using projectview_test::ProjectView;

CPtr<CBaseDo> PaneRectangle(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// The side is in document units, 72000 to the inch, so 36000 makes a half-inch square.
// PrepareNewStencil runs before the object is handed out, so callers can wrap it in a Stencil or
// pass it to MakeStencilFrom without further setup.
CPtr<CBaseDo> PaneStencil(int side)
{
    auto stencil = MakePtr<StencilDrawObject>(PaneRectangle(CRect(0, 0, side, side)));
    stencil->PrepareNewStencil();
    return CPtr<CBaseDo>(stencil);
}

// The stencils of a category as its file holds them now.
int StencilsOnDisk(const QString& name)
{
    const OCConfigurableCollectionNode* node = StencilSet::GetInstance().FindCollection(name);
    // -1 stands for a category that is unknown or whose file does not load, which keeps it apart
    // from 0, a saved category with nothing in it. The tests that add a category rely on that
    // difference.
    if (!node)
        return -1;
    // A second collection is read from the node's path instead of asking the node for its own, so
    // a change that was made in memory but not saved does not count.
    StencilCollection read;
    read.SetFilePath(node->GetPath());
    return read.Load() ? read.GetCount() : -1;
}

// A stencil set of three categories in the user's folder, and a pane of the mode beside a project view.
class StencilPaneTest : public FreshSettings {
protected:
    void SetUp() override
    {
        FreshSettings::SetUp();
        // The set is a singleton shared by the tests of this process. Unloading it makes the first
        // AddCategory load it again, now from the fresh settings that the base class has just put
        // in place.
        StencilSet::GetInstance().Unload();
        AddCategory(QStringLiteral("Birds"), 1);
        AddCategory(QStringLiteral("Flowers"), 2);
        AddCategory(QStringLiteral("Flowerpots"), 3);
        // The drop test counts undo steps and takes one back, so the stack is given its capacity
        // before anything is placed.
        project.doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
    }
    void TearDown() override
    {
        // The order goes from the inside out: the panes let go of the document and view, their
        // windows go before the host window they were created in, and the shared set is unloaded
        // once no pane is left to show it. The base class comes last because its settings were
        // there first.
        for (auto& pane : panes) {
            pane->SetDocumentView(nullptr, nullptr);
            pane->DestroyWindow();
        }
        panes.clear();
        host.DestroyWindow();
        StencilSet::GetInstance().Unload();
        FreshSettings::TearDown();
    }
    // The assertions in here end this helper alone, not SetUp, which goes on to the next category
    // after a failure. The set is loaded on the first call after an Unload and reused by the later
    // ones.
    static void AddCategory(const QString& name, int count)
    {
        StencilSet& set = StencilSet::GetInstance();
        if (!set.IsLoaded())
            set.Load(QStringLiteral("directories"));
        bool exists = false;
        OCConfigurableCollectionNode* node = set.AddCollection(nullptr, name, exists);
        ASSERT_NE(node, nullptr);
        auto* collection = dynamic_cast<StencilCollection*>(node->GetCollection().get());
        ASSERT_NE(collection, nullptr);
        // The stencils differ in size: a count of 3 gives squares of 36000, 72000 and 108000
        // units.
        for (int i = 0; i < count; ++i)
            collection->Add(Stencil(PaneStencil(36000 * (i + 1))));
        // Without the save the category would exist in memory alone, and StencilsOnDisk would not
        // see its stencils.
        ASSERT_TRUE(collection->Save());
    }
    StencilPane& MakePane(int mode, bool withDocument = true)
    {
        // The vector holds pointers, so a reference returned earlier stays valid when a later call
        // makes the vector grow; some tests use two panes at once. Panes made in a loop stay alive
        // until TearDown.
        panes.push_back(std::make_unique<StencilPane>(mode));
        StencilPane& pane = *panes.back();
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 300);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        // With withDocument false the pane has a window but no project, which is the state the
        // tests for adding a category start from.
        if (withDocument)
            pane.SetDocumentView(&project.doc, project.view.get());
        return pane;
    }
    // The tests call this before MakePane, because a new pane picks its entry from the stored
    // name.
    static void StoreLast(const QString& name) { User().Set(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), name); }
    int UndoSteps() { return project.doc.GetCmdStack()->UndoSize(); }
    std::vector<CPtr<CBaseDo>> Layer0() { return project.doc.GetSpread(0)->GetCurrentLayer()->GetObjects(); }
    AssetStencilTable& PackStencils() { return *GetDocumentAssetPack(project.doc)->GetStencilTable(false); }
    // The whole text has to match, so Flowers is not mistaken for Flowerpots. The result is -1
    // when there is no such entry.
    int EntryOf(StencilPane& pane, const QString& name) { return pane.GetCategoryList()->findText(name, Qt::MatchExactly); }

    ProjectView project;
    CWnd host;
    std::vector<std::unique_ptr<StencilPane>> panes;
};

} // namespace

TEST_F(StencilPaneTest, TheStoredCategoryIsChosenAndFillsTheGrid)
{
    // The stored name is matched from its start and without regard to case: "Flowerp" rules out
    // Flowers at its seventh letter and leaves Flowerpots, and "flowers" still finds Flowers. A
    // name that fits nothing falls back to entry 0, which has no cells here because the project's
    // pack is empty.
    const struct {
        const char* stored;
        const char* shown;   // null: entry 0, the project's own stencils
        int cells;
    } cases[] = {
        {"", nullptr, 0},
        {"Gone", nullptr, 0},
        {"Birds", "Birds", 1},
        {"Flowerpots", "Flowerpots", 3},
        // A prefix chooses the first entry that starts with it, and the grid shows that entry.
        {"Flowerp", "Flowerpots", 3},
        {"flowers", "Flowers", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreLast(QString::fromLatin1(c.stored));
        StencilPane& pane = MakePane(StencilPane::kStencilMode);
        QComboBox* list = pane.GetCategoryList();
        // Four entries are the project's own at index 0 and the three categories from SetUp.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->itemText(0), LoadResString(1483));
        if (c.shown)
            EXPECT_EQ(list->currentText(), QString::fromLatin1(c.shown));
        else
            EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(pane.GetCellCount(), c.cells);
    }
}

TEST_F(StencilPaneTest, EachPaneShowsItsKindAndMakesPicturesOnlyWhenACellIsShown)
{
    StoreLast(QStringLiteral("Flowerpots"));
    StencilPane& stencils = MakePane(StencilPane::kStencilMode);
    StencilPane& punches = MakePane(StencilPane::kPunchMode);
    EXPECT_EQ(stencils.GetTitle(), LoadResString(2215));
    EXPECT_EQ(punches.GetTitle(), LoadResString(975));
    EXPECT_EQ(stencils.GetHelpContext(), 176);
    EXPECT_EQ(punches.GetHelpContext(), 182);
    // Both panes read the same category file, yet the kind follows the pane: the same three
    // stencils are punches in one and stencils in the other.
    ASSERT_EQ(punches.GetCellCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(stencils.GetCellAt(i)->GetStencil().IsPunch());
        EXPECT_TRUE(punches.GetCellAt(i)->GetStencil().IsPunch());
    }
    // The pane behind another is never painted: none of its cells has a picture yet.
    punches.ShowWindow(SW_HIDE);
    // The pane was visible when it was first filled, so those cells may have been painted. Filling
    // it again while hidden gives new cells that no paint has reached.
    punches.FillGrid(QStringLiteral("Flowerpots"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(punches.GetCellAt(i)->HasPicture());
    // Asking for the picture makes it on the spot, even though the pane is still hidden.
    const QImage& picture = punches.GetCellAt(0)->EnsurePicture();
    EXPECT_EQ(picture.size(), QSize(StencilCell::kPictureSize, StencilCell::kPictureSize));
    // The shared stored object keeps its frame and kind.
    const auto* stored = dynamic_cast<StencilDrawObject*>(punches.GetCellAt(0)->GetStencil().GetDrawObject().get());
    // The cell reports a punch, but that belongs to the cell's Stencil. The draw object inside
    // must still be a framed stencil after its picture was made as a punch; changing it there
    // would turn the kind for other users of the same object.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->GetOuterMode());
    EXPECT_EQ(stored->GetType(), StencilDrawObject::KindStencil);
}

TEST_F(StencilPaneTest, AStencilOrPunchDroppedOnThePageLandsThereInOneStep)
{
    StoreLast(QStringLiteral("Birds"));
    for (const int mode : {StencilPane::kStencilMode, StencilPane::kPunchMode}) {
        SCOPED_TRACE(mode);
        StencilPane& pane = MakePane(mode);
        ASSERT_EQ(pane.GetCellCount(), 1);
        const size_t before = Layer0().size();
        const int steps = UndoSteps();
        // The target is given in spread units and turned into view pixels in place, since
        // DropOnView takes a point of the view. The pixel is rounded, so the check further down
        // converts the pixel back instead of comparing with 200000, 150000.
        CPoint at(200000, 150000);
        project.view->GetSpreadToScreenTransform(0, true).ApplyTo(at);
        ASSERT_TRUE(pane.DropOnView(0, *project.view, QPoint(at.x, at.y), QPointF(0, 0)));
        // Placing the object must not split into several steps, or the single Undo at the end of
        // the round would leave part of it behind.
        EXPECT_EQ(UndoSteps(), steps + 1);
        ASSERT_EQ(Layer0().size(), before + 1);
        auto* placed = dynamic_cast<StencilDrawObject*>(Layer0().back().get());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->IsPunch(), mode == StencilPane::kPunchMode);
        EXPECT_EQ(placed->GetOuterMode(), mode == StencilPane::kStencilMode) << "only a stencil is framed";
        // Held at the picture's corner: the corner lies under the pointer (within a pixel of the view).
        CPoint corner(at.x, at.y);
        project.view->GetScreenToSpreadTransform(0, true).ApplyTo(corner);
        // The tolerance of 1000 units is about a seventy-second of an inch, room for the rounding
        // to whole pixels.
        const CRect bounds = placed->GetRenderBounds();
        EXPECT_NEAR(bounds.left, corner.x, 1000);
        EXPECT_NEAR(bounds.top, corner.y, 1000);
        EXPECT_EQ(project.doc.GetCmdStack()->GetUndo(0)->GetDescription(100), LoadResString(3047));
        // Undo takes the object off the page again, so the second mode starts from the same layer
        // as the first.
        project.doc.GetCmdStack()->Undo();
        EXPECT_EQ(Layer0().size(), before);
    }
}

TEST_F(StencilPaneTest, TheFirstSelectedObjectIsKeptInTheChosenCategory)
{
    // The rounds share one project and one category file, so what they keep adds up: Birds holds 1
    // stencil at first, 2 after the first case and 3 after the second, and stays at 3 while the
    // last case adds one to the pack. This is why the counts are compared with values read at the
    // start of a round.
    const struct {
        const char* name;
        int mode;
        const char* category;   // null: entry 0
        bool select;
        bool kept;
    } cases[] = {
        {"a stencil from the Stencils pane", StencilPane::kStencilMode, "Birds", true, true},
        {"a punch from the Punches pane", StencilPane::kPunchMode, "Birds", true, true},
        {"nothing selected", StencilPane::kStencilMode, "Birds", false, false},
        {"the project's own entry keeps it in the project's pack", StencilPane::kStencilMode, nullptr, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLast(c.category ? QString::fromLatin1(c.category) : QString());
        StencilPane& pane = MakePane(c.mode);
        // Rectangles from earlier rounds are still on the page. Clearing the selection is what
        // makes "nothing selected" true.
        project.doc.GetSelection()->RemoveAll();
        if (c.select) {
            // Two objects are selected, but the counts below may rise by one only: a drop keeps a
            // single object, not the whole selection.
            project.AddRectangle(CRect(0, 0, 144000, 72000), 0, true);
            project.AddRectangle(CRect(200000, 0, 250000, 50000), 0, true);
        }
        project.view->OnActivateView(TRUE, project.view.get(), nullptr);
        const int onDisk = StencilsOnDisk(QStringLiteral("Birds"));
        const unsigned inPack = PackStencils().GetCount();
        const int before = pane.GetCellCount();
        // The drop below carries no data object, so the pane has to find its source in the
        // project: the internal drag mode marks the drag as the view's own, and the selection
        // supplies the object. The mode is set back to 0 right after the drop so that it does not
        // reach the next round.
        project.view->GetImportMan()->SetInternalDragMode(1);
        EXPECT_EQ(pane.CanAcceptDrop(), c.kept);
        EXPECT_EQ(pane.OnDrop(nullptr, nullptr, DROPEFFECT_COPY, CPoint()) != FALSE, c.kept);
        project.view->GetImportMan()->SetInternalDragMode(0);
        const bool toCategory = c.kept && c.category;
        const bool toPack = c.kept && !c.category;
        // Both stores are checked in every round, so a stencil that lands in the wrong one fails
        // as well as one that is lost.
        EXPECT_EQ(StencilsOnDisk(QStringLiteral("Birds")), onDisk + (toCategory ? 1 : 0));
        EXPECT_EQ(PackStencils().GetCount(), inPack + (toPack ? 1u : 0u));
        if (!c.kept)
            continue;
        ASSERT_EQ(pane.GetCellCount(), before + 1);
        // A kept stencil is added at the end, so its cell has the index that was the count before
        // the drop.
        const auto* kept = dynamic_cast<StencilDrawObject*>(pane.GetCellAt(before)->GetStencil().GetDrawObject().get());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->IsPunch(), c.mode == StencilPane::kPunchMode);
    }
}

TEST_F(StencilPaneTest, AKeptStencilFitsFiveInchesFramedFromTheOrigin)
{
    // The longer side is scaled to 360000 units, up or down, and the other side follows. The tall
    // shape is 36000 by 144000 and grows 2.5 times to 90000 by 360000; the wide one is 720000 by
    // 90000 and shrinks to 360000 by 45000; the square grows fifty times. The first two also start
    // away from the origin, so the move to it is tested.
    const struct {
        const char* name;
        CRect shape;
    } cases[] = {
        {"tall", CRect(1000, 2000, 37000, 146000)},
        {"wide", CRect(-50000, 0, 670000, 90000)},
        {"square", CRect(0, 0, 7200, 7200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<StencilDrawObject> made = StencilPane::MakeStencilFrom(PaneRectangle(c.shape), false);
        ASSERT_NE(made.get(), nullptr);
        EXPECT_TRUE(made->GetOuterMode());
        EXPECT_EQ(made->GetScissorProfile(), 0);
        const CRect framed = made->GetGeometricBounds();
        EXPECT_NEAR(framed.left, 0, 2);
        EXPECT_NEAR(framed.top, 0, 2);
        // The frame is a square around the cut-out, whose longer side is five inches.
        const int side = 360000 + 2 * made->GetOuterMargin();
        // Width and height are held to the same value even for the tall and wide shapes, because
        // the frame is square whatever the cut-out's proportions are.
        EXPECT_NEAR(framed.Width(), side, 4);
        EXPECT_NEAR(framed.Height(), side, 4);
    }
    // The source here is itself a stencil, and asking for a punch must still give a punch. A null
    // source gives a null result.
    const CPtr<StencilDrawObject> punch = StencilPane::MakeStencilFrom(PaneStencil(36000), true);
    ASSERT_NE(punch.get(), nullptr);
    EXPECT_TRUE(punch->IsPunch());
    EXPECT_EQ(StencilPane::MakeStencilFrom(nullptr, false).get(), nullptr);
}

TEST_F(StencilPaneTest, TheMenuDeletesOnlyWhatMayBeDeleted)
{
    // Two rules make up the table. The project's entry is not a category and can't be deleted as
    // one, though its stencils can. In a thrifty installation the categories and their stencils
    // are kept as they are, while the project's own stencils may still go.
    const struct {
        const char* name;
        bool thrifty;
        bool onEntry0;
        bool deleteCategory;
        bool deleteStencil;
    } cases[] = {
        {"a category", false, false, true, true},
        {"the project's entry", false, true, false, true},
        {"a category of a thrifty installation", true, false, false, false},
        {"the project's entry of a thrifty installation", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_install.path() + QStringLiteral("/install.ini"),
                  c.thrifty ? "[Misc]\nThriftyUserData=1\n" : "[Misc]\nThriftyUserData=0\n");
        // The registry is set up again after install.ini was written, so that the new value is in
        // force, and under a name that differs between thrifty and not. The last category is
        // stored after that and the pane made last, since it depends on both.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("StencilMenu%1").arg(c.thrifty), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        StoreLast(c.onEntry0 ? QString() : QStringLiteral("Birds"));
        StencilPane& pane = MakePane(StencilPane::kStencilMode);
        EXPECT_TRUE(pane.CanRunCommand(StencilPane::kAddCategory));
        EXPECT_EQ(pane.CanRunCommand(StencilPane::kDeleteCategory), c.deleteCategory);
        EXPECT_EQ(pane.CanRunCommand(StencilPane::kDeleteStencil), c.deleteStencil);
    }
}

TEST_F(StencilPaneTest, ACategoryIsAddedUnderACheckedNameAndChosenInBothPanes)
{
    // Without a project the pane refills itself; the other pane follows the next hint 34.
    StencilPane& stencils = MakePane(StencilPane::kStencilMode, false);
    StencilPane& punches = MakePane(StencilPane::kPunchMode, false);
    QString typed;
    // The hook stands in for the user: it types the text and presses OK. It holds typed by
    // reference, so a round changes the answer by assigning to it. The previous hook has to be put
    // back before typed goes out of scope, which is why the checks up to there use EXPECT and
    // never leave the test early.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&typed](CDialog& dialog) {
        dialog.SetDlgItemText(CTextEntryDialog::kText, typed);
        dialog.OnOK();
    });
    const struct {
        const char* name;
        const char* typed;
        bool added;
        int messages;
    } cases[] = {
        {"a new name", " Hearts ", true, 0},
        {"a name that exists", "Birds", false, 1},
        {"a path", "../Hearts", false, 1},
        {"nothing typed", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typed = QString::fromLatin1(c.typed);
        const int entries = stencils.GetCategoryList()->count();
        OCScopedResponder responder;
        // One answer is queued for each message the case expects; the number of questions asked is
        // then compared with it, so a missing message fails too.
        for (int i = 0; i < c.messages; ++i)
            responder->AddAnswer(IDOK);
        EXPECT_EQ(stencils.RunCommand(StencilPane::kAddCategory, -1), c.added);
        EXPECT_EQ(int(responder->Asked().size()), c.messages);
        punches.OnUpdatePane(34, nullptr);
        EXPECT_EQ(stencils.GetCategoryList()->count(), entries + (c.added ? 1 : 0));
        EXPECT_EQ(punches.GetCategoryList()->count(), entries + (c.added ? 1 : 0));
        // The spaces around " Hearts " are dropped, so the entry and the file carry the bare name.
        // A count of 0 rather than -1 shows that the empty category was written to disk at once.
        if (c.added) {
            EXPECT_EQ(stencils.GetCategoryList()->currentText(), QStringLiteral("Hearts"));
            EXPECT_EQ(punches.GetCategoryList()->currentText(), QStringLiteral("Hearts"));
            EXPECT_EQ(StencilsOnDisk(QStringLiteral("Hearts")), 0);
        }
    }
    // A name with a path in it must not create a file outside the set's folder.
    EXPECT_FALSE(QFileInfo::exists(StencilSet::GetInstance().GetFolder() + QStringLiteral("/../Hearts.ocol")));
    CDialog::SetModalHook(previous);
}

TEST_F(StencilPaneTest, CategoriesAndStencilsAreDeletedOnlyOnYes)
{
    StoreLast(QStringLiteral("Flowers"));
    StencilPane& pane = MakePane(StencilPane::kStencilMode);
    {
        // Two answers are queued because both commands ask their own question. The count on disk
        // is read after both refusals.
        OCScopedResponder no({IDNO, IDNO});
        EXPECT_FALSE(pane.RunCommand(StencilPane::kDeleteStencil, 0));
        EXPECT_FALSE(pane.RunCommand(StencilPane::kDeleteCategory, -1));
        EXPECT_EQ(StencilsOnDisk(QStringLiteral("Flowers")), 2);
    }
    {
        // A closed question is no consent either.
        OCScopedResponder closed({IDCANCEL});
        EXPECT_FALSE(pane.RunCommand(StencilPane::kDeleteStencil, 0));
        EXPECT_EQ(StencilsOnDisk(QStringLiteral("Flowers")), 2);
    }
    {
        OCScopedResponder yes({IDYES});
        EXPECT_TRUE(pane.RunCommand(StencilPane::kDeleteStencil, 1));
        EXPECT_EQ(StencilsOnDisk(QStringLiteral("Flowers")), 1);
        EXPECT_EQ(pane.GetCellCount(), 1);
    }
    // The path is fetched while the category still exists; after the deletion there is no node to
    // ask.
    const QString file = StencilSet::GetInstance().FindCollection(QStringLiteral("Flowers"))->GetPath();
    {
        OCScopedResponder yes({IDYES});
        EXPECT_TRUE(pane.RunCommand(StencilPane::kDeleteCategory, -1));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    // The entry leaves the list together with its file, and the pane falls back to the project's
    // entry.
    EXPECT_EQ(EntryOf(pane, QStringLiteral("Flowers")), -1);
    EXPECT_EQ(pane.GetCategoryList()->currentIndex(), 0);
}

TEST_F(StencilPaneTest, TheMenuOpensBesideTheCellsOfTheEmptyProjectEntry)
{
    // As the application registers it.
    OUIMenuMgr::Instance()->RegisterDefaultMenu(QStringLiteral("PopupMenu_StencilPane_ContextMenu"), 12312, 17);
    StencilPane& pane = MakePane(StencilPane::kStencilMode, false);
    ASSERT_EQ(pane.GetCategoryList()->currentIndex(), 0);
    ASSERT_EQ(pane.GetCellCount(), 0);
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
        dialog.SetDlgItemText(CTextEntryDialog::kText, QStringLiteral("Leaves"));
        dialog.OnOK();
    });
    QWidget* grid = pane.GetGrid();
    const QPoint at(20, 20);
    // The choice is set up before the event is sent, because the menu opens and is answered while
    // sendEvent runs. The same holds for the dialog hook, which can be taken back as soon as
    // sendEvent returns.
    contextmenu_test::ChooseInNextPopup(StencilPane::kAddCategory);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, grid->mapToGlobal(at));
    QApplication::sendEvent(grid, &asked);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(pane.GetCategoryList()->currentText(), QStringLiteral("Leaves"));
    EXPECT_EQ(StencilsOnDisk(QStringLiteral("Leaves")), 0);
}

TEST_F(StencilPaneTest, TheProjectEntryShowsThePackStencilsAndRemovesTheOneClicked)
{
    // An asset without a stencil gets no cell, so the second cell is the pack's third asset.
    PackStencils().Add(MakePtr<AssetStencil>(std::make_shared<Stencil>(PaneStencil(36000))));
    PackStencils().Add(MakePtr<AssetStencil>());
    PackStencils().Add(MakePtr<AssetStencil>(std::make_shared<Stencil>(PaneStencil(72000))));
    // The first asset is remembered so that the removal can be shown to have left it alone.
    const CPtr<AssetStencil> first = PackStencils().GetAt(0);
    StoreLast(QString());
    StencilPane& pane = MakePane(StencilPane::kPunchMode);
    ASSERT_EQ(pane.GetCategoryList()->currentIndex(), 0);
    ASSERT_EQ(pane.GetCellCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(pane.GetCellAt(i)->GetStencil().IsPunch());
    // Cell 1 shares its draw object with the asset at index 2, which shows that the pane maps
    // cells to assets and does not use the cell's index in the pack.
    EXPECT_EQ(pane.GetCellAt(1)->GetStencil().GetDrawObject(), PackStencils().GetAt(2)->GetStencil()->GetDrawObject());

    // The flag is cleared first, so that finding it set afterwards can be put down to the removal.
    GetDocumentAssetPack(project.doc)->SetModified(false);
    ASSERT_TRUE(pane.RemoveFromDocument(1));
    ASSERT_EQ(PackStencils().GetCount(), 2u);
    EXPECT_EQ(PackStencils().GetAt(0), first);
    // The pack now holds the first asset and the empty one. Had cell 1 been taken as pack index 1,
    // the empty asset would be gone and a stencil would stand here.
    EXPECT_FALSE(PackStencils().GetAt(1)->GetStencil());
    EXPECT_TRUE(GetDocumentAssetPack(project.doc)->IsModified());
    EXPECT_EQ(pane.GetCellCount(), 1);
    // One cell is left, so index 1 is out of range and is refused.
    EXPECT_FALSE(pane.RemoveFromDocument(1));

    // Delete on the project's entry removes without asking.
    ASSERT_TRUE(pane.RunCommand(StencilPane::kDeleteStencil, 0));
    // What remains is the asset without a stencil, which is why the pack counts one and the grid
    // none.
    EXPECT_EQ(PackStencils().GetCount(), 1u);
    EXPECT_EQ(pane.GetCellCount(), 0);
}

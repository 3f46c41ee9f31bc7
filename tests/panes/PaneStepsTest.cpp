// The studio panes on an offscreen project view, driven by synthetic mouse and key events: each edit a pane makes
// is exactly one undo step, and the transform pane's live rotation leaves the objects as they were when the drag
// is broken off by a change of selection or document.
#include "panes/AlignPane.h"
#include "panes/AlignPaneRules.h"
#include "panes/ArrangePane.h"
#include "panes/DockPaneButton.h"
#include "panes/LayersPane.h"
#include "panes/NavigatorPane.h"
#include "panes/TransformPane.h"

#include "controls/LayersCtrl.h"
#include "controls/LayersCtrlRows.h"
#include "document/Spread.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "support/ContextMenuChoice.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include "platform/common/OCCmd.h"
#include "platform/common/OCResString.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSlider>

#include <memory>

namespace {

using projectview_test::ProjectView;

// A left click in the middle of widget, as the window system would deliver it.
void ClickPaneWidget(QWidget* widget)
{
    // A failed ASSERT here returns from this helper only, so the calling test runs on and its own
    // checks fail as well. The enabled check comes first because Qt drops mouse events sent to a
    // disabled widget, which would look like a click without effect.
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled());
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(centre);
    // The fifth argument is the set of buttons held after the event: left for the press, none for
    // the release. sendEvent delivers synchronously, so whatever the click triggers directly is
    // done when the helper returns.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Types text into the line edit over what it shows, then Enter.
void TypeIntoField(QLineEdit* edit, const QString& text)
{
    // Selecting everything and erasing it empties the field first, so the typed text replaces the
    // old value instead of being inserted into it.
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    // One key event per character takes the same path as a user's typing. QLineEdit inserts the
    // event's text, so the key code can stay 0, whereas setText would skip the textEdited signal.
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &key);
    }
    // Return ends the edit; up to here the characters have only changed what the field shows.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
}

// A pane shown in a window of its own beside the project view, given the view's document and view.
template <class Pane>
struct PaneOnProject {
    PaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, pane.GetIdealSize().cx, pane.GetIdealSize().cy);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        // The document comes last, when the pane already has its window, its size and its first
        // events behind it.
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~PaneOnProject()
    {
        // The pane lets go of the document and view while both still exist, and its window goes
        // before the host window it sits in.
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    QString LastStep() const
    {
        // An empty undo stack has no top step, and the result is then an empty string rather than
        // a crash in the comparing test.
        const OCCmd* step = project.doc.GetCmdStack()->GetUndo();
        return step ? step->GetDescription(100) : QString();
    }
    // Tests that alter the selection call this by hand before they look at the pane's controls; 2
    // is the hint they use for a changed selection.
    void SelectionChanged() { pane.OnUpdatePane(2, nullptr); }

    // Declaration order matters: members are destroyed in reverse, so the pane and the host go
    // before the project they were shown on.
    ProjectView project;
    CWnd host;
    Pane pane;
};

// Undo counts in these tests are absolute, so a count of 1 also shows that adding the rectangles
// left no step of its own.
TEST(PaneSteps, AlignLeftOnTwoObjectsIsOneStep)
{
    PaneOnProject<AlignPane> t;
    const CPtr<CBaseDo> a = t.project.AddRectangle(CRect(10000, 10000, 20000, 20000), 0, true);
    const CPtr<CBaseDo> b = t.project.AddRectangle(CRect(50000, 30000, 60000, 40000), 0, true);
    t.SelectionChanged();
    EXPECT_FALSE(t.pane.GetButton(kAlignDistributeHorizontally)->isEnabled());   // two objects, nothing checked
    ClickPaneWidget(t.pane.GetButton(kAlignLeft));
    EXPECT_EQ(t.UndoSteps(), 1);
    // The lefts start at 10000 and 50000. Only their equality is checked, not which of the two
    // edges the objects move to.
    EXPECT_EQ(a->GetBounds().left, b->GetBounds().left);
}

TEST(PaneSteps, NothingSelectedLeavesEveryAlignControlOff)
{
    PaneOnProject<AlignPane> t;
    // The box is ticked before the update, so the test also shows that including the page enables
    // nothing while no object is selected.
    t.pane.GetIncludePage()->setChecked(true);
    t.SelectionChanged();
    // The loop relies on the button ids being consecutive from kAlignTop to
    // kAlignDistributeVertically; an id placed between them needs a button in this pane too.
    for (int id = kAlignTop; id <= kAlignDistributeVertically; ++id)
        EXPECT_FALSE(t.pane.GetButton(id)->isEnabled()) << id;
    EXPECT_FALSE(t.pane.GetIncludePage()->isEnabled());
    EXPECT_FALSE(t.pane.GetSpacingEdit()->IsWindowEnabled());
}

TEST(PaneSteps, SpacedReadsWholeBesideItsFieldAndBeforeTheDistributeButtons)
{
    PaneOnProject<AlignPane> t;
    const QRect spaced = t.pane.GetSpaced()->geometry();
    const QRect field = t.pane.GetSpacingEdit()->GetWidget()->geometry();
    // A label narrower than its size hint would have its text cut off. The hint depends on font
    // and style, so no fixed width is compared.
    EXPECT_GE(spaced.width(), t.pane.GetSpaced()->sizeHint().width());
    EXPECT_LE(spaced.right(), field.left());
    EXPECT_LT(field.right(), t.pane.GetButton(kAlignDistributeHorizontally)->geometry().left());
}

TEST(PaneSteps, AddLayerNamesItLayerThreeInOneStep)
{
    PaneOnProject<LayersPane> t;
    const CPtr<CSpread> spread = t.project.doc.GetSpread(0);
    // A background, "Layer 1" and "Layer 2", the first layer current.
    ASSERT_EQ(spread->GetLayerCount(), 2);
    // The layer is added straight to the spread and not through a command, so the single step
    // counted below is the button's.
    spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer 2")), false);
    spread->SetCurrentLayer(1, false);
    ClickPaneWidget(t.pane.GetButton(LayersPane::kAddLayer));
    // The new layer goes in at index 2 and pushes the old "Layer 2" up to index 3. Its name comes
    // from the names in use and not from its position, hence "Layer 3" below "Layer 2"'s new
    // place.
    EXPECT_EQ(t.UndoSteps(), 1);
    ASSERT_EQ(spread->GetLayerCount(), 4);
    // One above the current layer, and made current.
    EXPECT_EQ(spread->GetLayer(2)->GetName(), QStringLiteral("Layer 3"));
    EXPECT_EQ(spread->GetCurrentLayerIndex(), 2);
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(spread->GetLayerCount(), 3);
}

// Gaps are not filled: "Layer 1" and "Layer 3" beside a background give "Layer 4", not "Layer 2".
// Case is ignored, so "layer 2" also takes "Layer 2" and the next name is "Layer 3".
TEST(PaneSteps, NextLayerNameCountsPastNamesInUse)
{
    const struct {
        std::vector<const char*> names;
        const char* next;
    } cases[] = {{{"Layer 1", "Layer 2"}, "Layer 3"}, {{"Layer 2", "Layer 3"}, "Layer 4"},
                 {{"Background", "Layer 1"}, "Layer 2"}, {{"Background", "Layer 1", "Layer 3"}, "Layer 4"},
                 {{"Background", "layer 2"}, "Layer 3"}};
    for (const auto& c : cases) {
        CSpread spread;   // two layers to start with
        spread.GetLayer(0)->SetName(QString::fromUtf8(c.names[0]));
        spread.GetLayer(1)->SetName(QString::fromUtf8(c.names[1]));
        // The first two names went to the layers a new spread already has, so only names from the
        // third on need a layer added.
        for (size_t i = 2; i < c.names.size(); ++i)
            spread.AddLayer(MakePtr<CLayer>(QString::fromUtf8(c.names[i])), false);
        EXPECT_EQ(LayersPane::NextLayerName(spread), QString::fromUtf8(c.next));
    }
}

TEST(PaneSteps, WidthTwoHundredAboutTheCentreIsOneResizeStep)
{
    PaneOnProject<TransformPane> t;
    const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 10100, 10100), 0, true);
    t.SelectionChanged();
    // Anchor 8 is the one that keeps the centre in place: growing from 100 to 200 wide turns
    // 10000..10100 into about 9950..10150, still centred on 10050, and the height stays 100.
    t.pane.SetAnchorIndex(8);
    OUIUnitSpinningEdit* w = t.pane.GetField(TransformPane::kFieldW);
    // With the internal unit at factor 1 the typed "200" means 200 document units; in another
    // display unit the same text would give a different width.
    ASSERT_TRUE(w->SetDisplayUnit({OCUnit::kInternal, 1.0}));
    TypeIntoField(w->GetEdit(), QStringLiteral("200"));
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Resize"));
    const CRect bounds = object->GetBounds();
    EXPECT_NEAR(bounds.Width(), 200, 2);
    EXPECT_NEAR(bounds.CenterPoint().x, 10050, 2);
    EXPECT_NEAR(bounds.Height(), 100, 2);
}

// Both fields are tried because each drives a different edit, position and width. The bounds are
// compared exactly, so not even a rounding shift is let through.
TEST(PaneSteps, TextThatIsNoNumberInAFieldChangesNothing)
{
    PaneOnProject<TransformPane> t;
    const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 10100, 10100), 0, true);
    t.SelectionChanged();
    TypeIntoField(t.pane.GetField(TransformPane::kFieldX)->GetEdit(), QStringLiteral("left"));
    TypeIntoField(t.pane.GetField(TransformPane::kFieldW)->GetEdit(), QStringLiteral("wide"));
    EXPECT_EQ(t.UndoSteps(), 0);
    EXPECT_EQ(object->GetBounds(), CRect(10000, 10000, 10100, 10100));
}

TEST(PaneSteps, AnAngleSliderDragTurnsLiveAndLeavesOneRotateStep)
{
    PaneOnProject<TransformPane> t;
    const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 20000, 12000), 0, true);
    t.SelectionChanged();
    // The field counts in degrees and the object in hundredths of a degree, so the caught 45 reads
    // as 4500.
    OUIUnitSlidingSpinningEdit* angle = t.pane.GetAngleField();
    angle->BeginSlide();
    angle->SlideTo(20.0);
    angle->SlideTo(44.0);   // caught by the sticky 45
    // During the drag the object already turns, but the undo stack stays empty until EndSlide;
    // otherwise each slider move would leave a step.
    EXPECT_EQ(t.UndoSteps(), 0);
    EXPECT_EQ(object->GetRotationAngle(), 4500);
    angle->EndSlide();
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Rotate"));
    EXPECT_EQ(object->GetRotationAngle(), 4500);
    EXPECT_FALSE(t.pane.IsRotating());
    // One undo goes back to 0, the angle before the drag, and not to the 20 it passed through: the
    // step spans the whole drag.
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(object->GetRotationAngle(), 0);
}

TEST(PaneSteps, ASelectionOrDocumentChangeMidDragPutsTheStartAngleBack)
{
    // Each round builds its own project and pane, so the second starts with an unturned object and
    // an empty undo stack.
    for (const bool documentChange : {false, true}) {
        SCOPED_TRACE(documentChange ? "document change" : "selection change");
        PaneOnProject<TransformPane> t;
        const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 20000, 12000), 0, true);
        const CRect before = object->GetBounds();
        t.SelectionChanged();
        OUIUnitSlidingSpinningEdit* angle = t.pane.GetAngleField();
        angle->BeginSlide();
        angle->SlideTo(30.0);
        // This must hold first: if the slide had not turned the object, the checks for angle 0
        // below would pass without showing anything.
        ASSERT_EQ(object->GetRotationAngle(), 3000);
        if (documentChange) {
            t.pane.SetDocumentView(nullptr, nullptr);
        } else {
            // The selection is already empty when the pane hears of it, so the pane cannot find
            // the object to turn back through the selection and has to know it from the start of
            // the drag.
            t.project.doc.GetSelection()->RemoveAll();
            t.pane.OnUpdatePane(2, nullptr);
        }
        EXPECT_EQ(object->GetRotationAngle(), 0);
        // Bounds are compared as well as the angle, since a rotation undone about another point
        // would restore the angle but leave the object shifted.
        EXPECT_EQ(object->GetBounds(), before);
        EXPECT_FALSE(t.pane.IsRotating());
        angle->EndSlide();   // the slider lets go afterwards: nothing is left to commit
        EXPECT_EQ(t.UndoSteps(), 0);
    }
}

TEST(PaneSteps, TheSliderClosedMidDragPutsTheStartAngleBackWithoutAStep)
{
    PaneOnProject<TransformPane> t;
    const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 20000, 12000), 0, true);
    t.SelectionChanged();
    OUIUnitSlidingSpinningEdit* angle = t.pane.GetAngleField();
    // The slider control is asked for only after it is shown, and checked for null before use.
    angle->ShowSlider();
    QSlider* slider = angle->GetSliderControl();
    ASSERT_NE(slider, nullptr);
    // Marking the slider as down makes the next position change count as a drag by the user. It is
    // never released here, so hiding the window is the only thing that ends the drag.
    slider->setSliderDown(true);
    slider->setSliderPosition(30);
    ASSERT_EQ(object->GetRotationAngle(), 3000);
    // A click elsewhere closes the slider while its thumb is still held: the focus has gone.
    slider->window()->hide();
    EXPECT_EQ(object->GetRotationAngle(), 0);
    EXPECT_FALSE(t.pane.IsRotating());
    EXPECT_EQ(t.UndoSteps(), 0);
}

TEST(PaneSteps, ArrangeNinetyRightRotatesBy27000InOneStep)
{
    PaneOnProject<ArrangePane> t;
    const CPtr<CBaseDo> object = t.project.AddRectangle(CRect(10000, 10000, 20000, 12000), 0, true);
    t.SelectionChanged();
    EXPECT_TRUE(t.pane.GetButton(ArrangePane::kRotate)->isEnabled());
    // Ninety to the right is stored as 27000, that is 270 degrees, so angles grow
    // counterclockwise.
    t.pane.ChooseRotation(2761);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(object->GetRotationAngle(), 27000);
    // The choice stays on the button: a click repeats it.
    EXPECT_EQ(t.pane.GetRotateChoice(), 5);
    // The repeat adds another 27000 to 27000; 54000 less a full turn of 36000 is 18000.
    ClickPaneWidget(t.pane.GetButton(ArrangePane::kRotate));
    EXPECT_EQ(object->GetRotationAngle(), 18000);
}

TEST(PaneSteps, NavigatorZoomsTheViewAndRedrawsOnlyForWhatItShows)
{
    PaneOnProject<NavigatorPane> t;
    // Zoom buttons step from the present zoom, so a known start is set: in goes from 100 to 125,
    // and out comes back to 100.
    t.project.view->SetZoom(100, 100);
    ClickPaneWidget(t.pane.GetZoomInButton());
    EXPECT_EQ(t.project.view->GetZoom(100), 125);
    ClickPaneWidget(t.pane.GetZoomOutButton());
    EXPECT_EQ(t.project.view->GetZoom(100), 100);
    // Both counters are read after the zoom clicks, which may have caused redraws of their own;
    // from here on only differences count.
    const int rebuilds = t.pane.GetRebuildCount();
    const int redraws = t.pane.GetRedrawCount();
    for (const int hint : {1, 2, 6})
        t.pane.OnUpdatePane(hint, nullptr);
    EXPECT_EQ(t.pane.GetRebuildCount(), rebuilds);
    t.pane.OnUpdatePane(30, nullptr);
    // The count was taken before hints 1, 2 and 6, so exactly one more also shows that those three
    // redrew nothing. Hint 30 redraws without a rebuild, while hint 29 rebuilds.
    EXPECT_EQ(t.pane.GetRedrawCount(), redraws + 1);
    EXPECT_EQ(t.pane.GetRebuildCount(), rebuilds);
    t.pane.OnUpdatePane(29, nullptr);
    EXPECT_EQ(t.pane.GetRebuildCount(), rebuilds + 1);
}

// The zoom buttons' tooltips are the string table's, so a translated table names them in its own language.
TEST(PaneSteps, NavigatorZoomTooltipsComeFromTheStringTable)
{
    QFile file(OCResString::DefaultTablePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString table = QString::fromUtf8(file.readAll());
    // Each entry is a line of id, tab and text. MultilineOption lets ^ match at every line start,
    // the tab keeps a longer id such as 17040 from matching, and [^\n]* stops before the line
    // break so the next entry stays whole.
    table.replace(QRegularExpression(QStringLiteral("^1704\t[^\n]*"), QRegularExpression::MultilineOption),
                  QStringLiteral("1704\tVergr\u00f6\u00dfern"));
    table.replace(QRegularExpression(QStringLiteral("^1705\t[^\n]*"), QRegularExpression::MultilineOption),
                  QStringLiteral("1705\tVerkleinern"));
    // The changed table has to be in place before the pane is built in the block below.
    OCResString::SetTableText(table);
    {
        PaneOnProject<NavigatorPane> t;
        EXPECT_EQ(t.pane.GetZoomInButton()->toolTip(), QString::fromUtf8("Vergr\u00f6\u00dfern"));
        EXPECT_EQ(t.pane.GetZoomOutButton()->toolTip(), QStringLiteral("Verkleinern"));
    }
    // The string table is shared by the whole process, so the default one is loaded again, after
    // the block has destroyed the pane; without this later tests would see the German texts.
    OCResString::LoadTable(OCResString::DefaultTablePath());
}



// The Layers pane on a project of three layers: background, "Layer 1" (current) and "Layer 2" holding one
// rectangle; the tree's context menus registered as the application registers them.
struct LayersPaneOnProject : PaneOnProject<LayersPane> {
    LayersPaneOnProject()
    {
        // Order counts: the name at position i is registered with 10 + i, so swapping two names
        // would open the wrong menu for a kind of row.
        const char* const names[] = {"PopupMenu_LayerUI_Layer", "PopupMenu_LayerUI_Object", "PopupMenu_LayerUI_Mix"};
        for (int i = 0; i < 3; ++i)
            OUIMenuMgr::Instance()->RegisterDefaultMenu(QString::fromLatin1(names[i]), 166, 10 + i);
        spread = project.doc.GetSpread(0);
        top = MakePtr<CLayer>(QStringLiteral("Layer 2"));
        spread->AddLayer(top, false);
        // A new object goes to the current layer, so "Layer 2" is made current just for adding the
        // rectangle, and "Layer 1" is current again afterwards.
        spread->SetCurrentLayer(2, false);
        object = project.AddRectangle(CRect(10000, 10000, 20000, 20000));
        spread->SetCurrentLayer(1, false);
        // The base constructor has already attached the pane, and the layer and object were added
        // behind its back, so the tree is rebuilt before a row is looked up.
        Tree().Rebuild();
        // The object rows show once their layers are opened.
        Tree().SetOpen(Tree().FindLayerRow(top.get()), true);
    }
    CLayersCtrl& Tree() { return *pane.GetLayersCtrl(); }
    void Select(OrvexUiGdi::CGridCategoryCell* row, bool add = false)
    {
        ASSERT_NE(row, nullptr);
        // Without add the row replaces the selection; with add it joins the rows already chosen,
        // which is how tests select several layers or mix layers with objects.
        if (!add)
            Tree().ClearSelection(OrvexUiGdi::CGridCategoryCtrl::kClearSilently);
        Tree().SetCurSel(row, false, add, false);
    }
    // The menu as it would show: null when it has no such item.
    const QAction* Item(CMenu* menu, UINT id)
    {
        // Enabled and checked states are worked out anew by the pane's update handlers on each
        // call, so they reflect the selection at this moment and not at the time the menu was
        // prepared.
        CMenu::UpdateCommands(*menu->GetQMenu(), pane);
        return CMenu::FindCommand(*menu->GetQMenu(), id);
    }

    CPtr<CSpread> spread;
    CPtr<CLayer> top;
    CPtr<CBaseDo> object;
};

TEST(PaneSteps, LayerMenuStatesFollowTheSelectedLayers)
{
    LayersPaneOnProject t;
    t.top->SetFlag(CLayer::kLocked, true);
    t.Select(t.Tree().FindLayerRow(t.top.get()));
    // The menu depends on the kinds of rows selected, so it is prepared again after each change of
    // selection or flag.
    CMenu* menu = t.pane.PrepareContextMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        UINT id;
        bool enabled;
        bool checked;
    } oneLayer[] = {{2294, true, true},  {2293, true, true},    {2581, true, false},
                    {2287, true, false}, {2302, false, false},  {33088, true, false}};
    for (const auto& c : oneLayer) {
        SCOPED_TRACE(c.id);
        const QAction* item = t.Item(menu, c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->isChecked(), c.checked);
    }
    // While what is shown is what prints, there is no Printable to switch.
    EXPECT_EQ(t.Item(menu, 2292), nullptr);

    // "Layer 1" joins the locked "Layer 2", which makes the lock state mixed: the item shows a
    // check only when all the chosen layers are locked.
    t.Select(t.Tree().FindLayerRow(t.spread->GetLayer(1).get()), true);
    menu = t.pane.PrepareContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(t.Item(menu, 2302)->isEnabled());    // two layers merge
    EXPECT_FALSE(t.Item(menu, 33088)->isEnabled());  // properties are for one layer
    EXPECT_FALSE(t.Item(menu, 2294)->isChecked());   // not every chosen layer is locked
}

TEST(PaneSteps, ObjectMenuHasNoVisibleAndRefusesToDeleteAFrozenObject)
{
    LayersPaneOnProject t;
    t.Select(t.Tree().FindObjectRow(t.object.get()));
    CMenu* menu = t.pane.PrepareContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(t.Item(menu, 2293), nullptr);
    EXPECT_TRUE(t.Item(menu, 2296)->isEnabled());
    EXPECT_FALSE(t.Item(menu, 2295)->isChecked());

    // Only the layer is locked, not the object itself; that is enough to freeze the object and
    // turn off its delete item, 2296.
    t.top->SetFlag(CLayer::kLocked, true);
    menu = t.pane.PrepareContextMenu();
    EXPECT_FALSE(t.Item(menu, 2296)->isEnabled());

    // Layer and object rows together give the mixed menu.
    t.Select(t.Tree().FindLayerRow(t.spread->GetLayer(1).get()), true);
    menu = t.pane.PrepareContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(t.Item(menu, 2605), nullptr);
}

TEST(PaneSteps, ContextMenuSwitchesTheLayerFlagInOneStepAndBack)
{
    LayersPaneOnProject t;
    t.Select(t.Tree().FindLayerRow(t.top.get()));
    ASSERT_NE(t.pane.PrepareContextMenu(), nullptr);
    t.pane.RunContextCommand(2294);
    EXPECT_TRUE(t.top->HasFlag(CLayer::kLocked));
    EXPECT_EQ(t.UndoSteps(), 1);
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_FALSE(t.top->HasFlag(CLayer::kLocked));
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Redo());
    // Redo has locked the layer again, so the menu is prepared afresh and the same command now
    // takes the other direction.
    ASSERT_NE(t.pane.PrepareContextMenu(), nullptr);
    t.pane.RunContextCommand(2294);   // checked now: unlocks
    EXPECT_FALSE(t.top->HasFlag(CLayer::kLocked));
}

TEST(PaneSteps, RightClickOnARowOpensItsMenuAndRunsTheChoice)
{
    LayersPaneOnProject t;
    const QRect row = t.Tree().GetRowRect(t.Tree().FindLayerRow(t.top.get()));
    ASSERT_FALSE(row.isEmpty());
    // The choice is set up before the press, because the popup opens while the press is being
    // handled and must find its answer waiting.
    contextmenu_test::ChooseInNextPopup(2294);   // Locked
    contextmenu_test::RightPress(t.Tree(), QPointF(row.left() + 30, row.center().y()));
    EXPECT_TRUE(t.top->HasFlag(CLayer::kLocked));
    // No row was selected beforehand, so the right click itself must have selected the row that
    // the command then worked on.
    EXPECT_TRUE(t.Tree().FindLayerRow(t.top.get())->IsSelected());
}

TEST(PaneSteps, ClickingRowsPicksTheLayerAndTheDesignLayerFlag)
{
    LayersPaneOnProject t;
    // An object row of another layer: that layer becomes current and the object the selection.
    OrvexUiGdi::CGridCategoryCell* objectRow = t.Tree().FindObjectRow(t.object.get());
    // OnTreeClick is called by hand, so the row is first selected as a real click would have done.
    t.Select(objectRow);
    t.pane.OnTreeClick(objectRow);
    EXPECT_EQ(t.spread->GetCurrentLayerIndex(), 2);
    ASSERT_EQ(t.project.doc.GetSelection()->GetObjects().size(), 1u);
    EXPECT_EQ(t.project.doc.GetSelection()->GetObjects().front(), t.object);

    // A layer row: current, and the selection of another layer emptied.
    OrvexUiGdi::CGridCategoryCell* layerRow = t.Tree().FindLayerRow(t.spread->GetLayer(1).get());
    t.Select(layerRow);
    t.pane.OnTreeClick(layerRow);
    EXPECT_EQ(t.spread->GetCurrentLayerIndex(), 1);
    EXPECT_TRUE(t.project.doc.GetSelection()->IsEmpty());

    // With the design layer picked, a new layer goes on top and the pane's delete waits.
    t.spread->SetDesignLayerActive(true);
    // The flag was set directly on the spread, so the pane has to be told to bring its buttons up
    // to date.
    t.pane.UpdateButtons();
    EXPECT_FALSE(t.pane.GetButton(LayersPane::kDeleteLayer)->isEnabled());
    // "Layer 1" is current, and normally the new layer would go just above it at index 2; with the
    // design layer picked it lands at index 3, above all the others.
    t.pane.AddLayer(false);
    ASSERT_EQ(t.spread->GetLayerCount(), 4);
    EXPECT_EQ(t.spread->GetLayer(3)->GetName(), QStringLiteral("Layer 3"));
    // A click on a normal row clears the flag again.
    layerRow = t.Tree().FindLayerRow(t.spread->GetLayer(1).get());
    // The row was looked up again because adding a layer may replace the tree's rows, and the
    // pointer from before would then be stale.
    t.Select(layerRow);
    t.pane.OnTreeClick(layerRow);
    EXPECT_FALSE(t.spread->IsDesignLayerActive());
}

} // namespace

// Graphic styles in the real main window: the Styles tab, shown from View > Studio Tabs, lists a category's
// styles as their previews arrive; a click on one gives the selected rectangle its drop shadow as one step that
// Ctrl+Z takes back; Find ends with the number of styles found; the depth slider let go at 5 and at 0 sets and
// removes the rectangle's bevel, one step each. The pane menu's Graphic Style Manager... adds a category on
// disk, and the tab lists it once the manager is closed.
#include "MainJobGestures.h"

#include "app/CommandBarRows.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/GraphicStylePane.h"
#include "controls/FillFlyout.h"
#include "controls/LineEndFlyout.h"
#include "controls/LineEndGridCell.h"
#include "controls/LineEndsPropertyCell.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/Colour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStylePropertyNames.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OUIColourButton.h"
#include "platform/ui/XTPCommandBars.h"
#include "tools/FillTransMt.h"
#include "platform/raster/LayerEffect.h"
#include "platform/ui/PropertyGrid.h"
#include "dialogs/BitmapFillPropertyCell.h"
#include "dialogs/VNFillPropertyCell.h"
#include "platform/raster/LayerEffects.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFolders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QToolBar>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the pane's threads have all finished and their last posts have been taken.
void WaitForStyles(GraphicStylePane& pane)
{
    // WaitForMoreEvents puts the thread to sleep until an event is there, so the loop takes no
    // processor time while the loaders work. The flag is asked again after whatever woke it.
    while (pane.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // IsLoading turning false says nothing of results still in the event queue. They are delivered
    // here, so that callers can count and read the grid's rows straight after this call.
    mainjob::Gestures::Settle();
}

// Gives the first row whose text equals the one asked for, letter case included, or -1 when there
// is none. A text that stands in several sections, such as the add cell's, therefore yields the
// topmost one.
int RowOf(QListWidget& grid, const QString& text)
{
    for (int row = 0; row < grid.count(); ++row) {
        if (grid.item(row)->text() == text)
            return row;
    }
    return -1;
}

// Null means that the object has no set of effects or that the set has none of this kind. An
// effect can also be present but switched off, so the tests look at IsEnabled as well. The pointer
// is asked for again after each change to the object, since a step or its undo may leave other
// effects behind.
const CLayerEffect* EffectOf(CBaseDo& object, LayerEffectKind kind)
{
    const CLayerEffects* effects = object.GetLayerEffects();
    return effects ? effects->GetEffect(int(kind)) : nullptr;
}

} // namespace

// The style is written to disk before the application starts, so the pane finds it as it would one
// from an earlier session. The folder below the user's styles is the category "Tests"; the one
// inside it, "Shadows", is the sub-category that heads the section in the grid. The parts build on
// each other: each undo brings the rectangle back to its plain state for the next gesture.
TEST(MainJob, AStyleClickedInTheStylesTabShadowsTheRectangleInOneStep)
{
    // A style of the user's own, in its own category.
    const QString folder = GraphicStyleFolders::GetFolderPair().user + QStringLiteral("Tests/Shadows/");
    CGraphicStyle style;
    // Find takes a component's number together with its type. These tests use 5 for the effects, 1
    // for the fill and 2 for the line.
    auto* shadow = style.Find<CGraphicStyleEffectComponent>(5);
    // 26 switches the drop shadow on and 33 is its colour. The style editor's rows go by the same
    // numbers, which the next test uses to find them.
    shadow->SetValue(26, 1.0);
    shadow->SetValue(33, RGB(200, 0, 0));
    // The tag shares no text with the style's name, so the later search for "Birth" can find the
    // style through its tag alone. It also differs from the tag in its capital letter and stops
    // short of the whole word.
    style.SetTags({QStringLiteral("birthday")});
    ASSERT_EQ(style.SaveToFile(folder + QStringLiteral("Red Shadow.gstyle")), S_OK);

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    // With the start-up documents closed, the front of the template's list below is the document
    // that File New makes.
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.5, 0.5)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // Taken from the selection now, because later steps empty the selection and still have to look
    // at this rectangle.
    const CPtr<CBaseDo> rectangle = project.GetSelection()->GetChild(0);

    // The tab stands in the studio from the first start; the menu item shows it when it is hidden.
    ASSERT_TRUE(person.MenuItemEnabled({"View", "Studio Tabs", "Styles"}));
    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    ASSERT_TRUE(pane->GetGrid() && pane->GetGrid()->isVisible());
    // The box has to hold the category before it can be selected; SelectCategory reports whether
    // it was found.
    pane->FillCategoryList();
    ASSERT_TRUE(pane->SelectCategory(QStringLiteral("Tests")));
    // Shown twice in a row: whatever the first loaders still had on their way is dropped.
    pane->RefreshGrid();
    pane->RefreshGrid();
    WaitForStyles(*pane);
    QListWidget& grid = *pane->GetGrid();
    // The rows are counted here because RowOf stops at its first match. A style added twice, once
    // by each refresh, would go unnoticed by a plain lookup.
    int shown = 0;
    for (int i = 0; i < grid.count(); ++i)
        shown += grid.item(i)->text() == QStringLiteral("Red Shadow") ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // "Shadows" holds a single style, so its section is three rows in sequence: heading, style,
    // add cell. With the style in row 1, the heading is row 0 and the add cell row 2.
    const int row = RowOf(grid, QStringLiteral("Red Shadow"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(RowOf(grid, QStringLiteral("Shadows")), row - 1) << "the sub-category heads its section";
    ASSERT_LT(row + 1, grid.count());
    EXPECT_EQ(grid.item(row + 1)->text(), QStringLiteral("Add New Graphic Style")) << "and its add cell ends it";
    EXPECT_TRUE(grid.item(row + 1)->flags() & Qt::ItemIsEnabled) << "which opens the style editor";

    // The steps are counted from here, so those already left by drawing the rectangle don't
    // matter.
    const int steps = project.GetCmdStack()->UndoSize();
    // The scroll has to come first: visualItemRect answers in viewport coordinates, which move
    // with the scroll position, and a click outside the visible part would not reach the cell.
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const CLayerEffect* applied = EffectOf(*rectangle, LayerEffectKind::DropShadow);
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->IsEnabled());
    EXPECT_EQ(applied->GetColour(), RGB(200, 0, 0));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    applied = EffectOf(*rectangle, LayerEffectKind::DropShadow);
    // The undo may leave no shadow at all or one that is switched off. Both look the same on the
    // page, so both pass.
    EXPECT_TRUE(!applied || !applied->IsEnabled()) << "Ctrl+Z takes the shadow off again";

    // The same cell dragged onto the rectangle, now unselected: it alone takes the style, one step.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // The rectangle covers 0.2 to 0.5 of the page, so a Pointer click at 0.9 falls beside it and
    // empties the selection.
    person.ClickOnPage(person.OnPage(0.9, 0.9));
    ASSERT_TRUE(project.GetSelection()->IsEmpty());
    QWidget* cells = grid.viewport();
    QWidget* page = person.View()->GetViewport();
    const QPoint from = grid.visualItemRect(grid.item(row)).center();
    // The drop point in the coordinates of the grid's viewport, reached by way of the screen. It
    // lies outside the viewport's own area, which is right for a drag: the widget where the button
    // went down goes on receiving the mouse until it is let go.
    const QPoint onRectangle = cells->mapFromGlobal(page->mapToGlobal(person.OnPage(0.35, 0.35)));
    // The events carry what Qt sends for a real drag. A move names no button of its own and lists
    // the left one as held; the release names the left button and lists none as held. The move to
    // the halfway point takes the drag on its way before it arrives over the page.
    mainjob::SendMouse(cells, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mainjob::SendMouse(cells, QEvent::MouseMove, (from + onRectangle) / 2, Qt::NoButton, Qt::LeftButton);
    mainjob::SendMouse(cells, QEvent::MouseMove, onRectangle, Qt::NoButton, Qt::LeftButton);
    mainjob::SendMouse(cells, QEvent::MouseButtonRelease, onRectangle, Qt::LeftButton, Qt::NoButton);
    mainjob::Gestures::Settle();
    // Ctrl+Z had taken the count back to its start, so the drop makes the same total as the click
    // did. With 1 step at first, the click gives 2, the undo 1 and the drop 2.
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    applied = EffectOf(*rectangle, LayerEffectKind::DropShadow);
    EXPECT_TRUE(applied && applied->IsEnabled()) << "the drop shadows the rectangle";
    EXPECT_TRUE(project.GetSelection()->IsEmpty()) << "and leaves the selection alone";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    // 0.35 is the middle of the rectangle, halfway between 0.2 and 0.5. The slider further down
    // works on the selected shape, so the selection emptied for the drag has to be made again.
    person.ClickOnPage(person.OnPage(0.35, 0.35));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1) << "a click selects the rectangle again";

    // The search puts its results into the same grid in place of the category. Row 0 becomes the
    // line with the number found, whose wording stays "Items" for a single one, and the styles
    // follow from row 1.
    pane->FindStyles(QStringLiteral("Birth"));
    WaitForStyles(*pane);
    ASSERT_GE(grid.count(), 2);
    EXPECT_EQ(grid.item(0)->text(), QStringLiteral("Search Finished (1 Items)"));
    EXPECT_EQ(grid.item(1)->text(), QStringLiteral("Red Shadow"));

    // The depth slider, let go at 5 and then at 0.
    QSlider& depth = *pane->GetDepthSlider();
    ASSERT_TRUE(depth.isEnabled());
    const int before = project.GetCmdStack()->UndoSize();
    // setValue moves the slider without marking it as held down, so the pane gets the value as one
    // that has already been let go and makes its step at once.
    depth.setValue(5);
    mainjob::Gestures::Settle();
    // The cast gives null both for a missing bevel and for an effect of another type, so the check
    // below covers the two together.
    const auto* bevel = dynamic_cast<const CLightingEffect*>(EffectOf(*rectangle, LayerEffectKind::BevelEmboss));
    ASSERT_NE(bevel, nullptr);
    EXPECT_TRUE(bevel->IsEnabled());
    depth.setValue(0);
    mainjob::Gestures::Settle();
    // At 0 the bevel stays among the rectangle's effects and is switched off, so the test asks for
    // its state and not for its absence.
    EXPECT_FALSE(EffectOf(*rectangle, LayerEffectKind::BevelEmboss)->IsEnabled());
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before + 2);
    // The step on top of the stack is the one made by the move to 0, and it is named as a removal,
    // not as a change of depth.
    EXPECT_EQ(project.GetCmdStack()->GetUndo()->GetDescription(0), QStringLiteral("Remove Material Depth"));

    QDir(GraphicStyleFolders::GetFolderPair().user + QStringLiteral("Tests")).removeRecursively();
}

// Follows a style from one shape to another. The first rectangle is selected when the style is
// made, the editor saves it as a file in the category shown, the tab loads that file, and a click
// gives it to the second rectangle. The first has to stay as it was, which is why the two are kept
// apart by pointer.
TEST(MainJob, AStyleMadeFromTheSelectedShapeAppliesFromTheStylesTabInOneStep)
{
    const QString category = QStringLiteral("Tests Made");
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    // A failed ASSERT leaves the test at once and skips the removal at its end. Clearing the
    // folder first keeps such leftovers out of the rows and files checked below.
    QDir(user + category).removeRecursively();
    // The sub-category has to exist before the pane loads the category, for the styles made below
    // are saved in it.
    ASSERT_TRUE(QDir().mkpath(user + category + QStringLiteral("/Mine")));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    // A newly drawn shape is the selection, so each rectangle is picked up right after it is
    // drawn.
    const CPtr<CBaseDo> first = project.GetSelection()->GetChild(0);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.6, 0.6), person.OnPage(0.8, 0.8)));
    const CPtr<CBaseDo> second = project.GetSelection()->GetChild(0);
    ASSERT_NE(first, second);

    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    pane->FillCategoryList();
    // This choice also decides where the style editor saves: the files are looked for further down
    // in this category's "Mine" folder.
    ASSERT_TRUE(pane->SelectCategory(category));
    pane->RefreshGrid();
    WaitForStyles(*pane);

    // One shape selected: the style is made from it, given a red drop shadow and a name.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // The middle of the first rectangle, which runs from 0.1 to 0.3. Drawing the second one had
    // moved the selection there.
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Create Graphic Style..."}));
    const int before = project.GetCmdStack()->UndoSize();
    int answered = 0;
    QString proposedName;
    // The answer has to be in place before the menu item is chosen, because the dialog runs its
    // own event loop and ChooseMenu comes back after it has closed. The name after the function,
    // "tagEdit", is that of a widget in the dialog it is meant for. The function gives up with
    // false as soon as something it needs is missing.
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              if (!grid)
                  return false;
              // A cell of another type and a cell that isn't there both come out of the cast as
              // null, so the one check below is enough for either.
              auto* enable = dynamic_cast<OrvexUiGdi::CCheckBoxPropertyCell*>(grid->FindCell(26));
              auto* colour = dynamic_cast<CVNFillPropertyCell*>(grid->FindCell(33));
              if (!enable || !colour)
                  return false;
              // The row starts unticked, since the first rectangle has no shadow, and one toggle
              // switches the shadow on.
              enable->Toggle();
              colour->Choose(OrvexGDI::CFillSolid(RGB(220, 0, 0), QString()));
              const auto* name = editor.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
              // The proposed name is read before TypeInto replaces it.
              proposedName = name ? name->text() : QString();
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Glow")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(proposedName, QStringLiteral("Unnamed"));
    const QString path = user + category + QStringLiteral("/Mine/Glow.gstyle");
    ASSERT_TRUE(QFileInfo::exists(path)) << "saved in the category the tab shows";
    // The style is written to a file and the shape it came from is not touched: no step is added,
    // and the shadow chosen in the editor does not appear on the first rectangle.
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before) << "making a style changes nothing in the project";
    const CLayerEffect* own = EffectOf(*first, LayerEffectKind::DropShadow);
    EXPECT_TRUE(!own || !own->IsEnabled());

    // The tab lists it, and a click gives the other shape the shadow in one step.
    WaitForStyles(*pane);
    // Nothing here asks for a refresh. The pane reloads by itself after the editor has saved, and
    // the wait above covers that loading.
    QListWidget& grid = *pane->GetGrid();
    const int row = RowOf(grid, QStringLiteral("Glow"));
    ASSERT_GE(row, 0);
    person.ClickOnPage(person.OnPage(0.7, 0.7));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // Makes sure that the click at 0.7, the middle of the second rectangle, did select that one.
    // Otherwise the style would go to the wrong shape and the step count would still fit.
    ASSERT_EQ(project.GetSelection()->GetChild(0), second);
    const int steps = project.GetCmdStack()->UndoSize();
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const CLayerEffect* applied = EffectOf(*second, LayerEffectKind::DropShadow);
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->IsEnabled());
    // 220 is 0xDC. RGB(220, 0, 0) puts it in the lowest byte, 0x000000DC, while the colour chosen
    // through the editor reaches the effect as 0x00DC0000. The first test set the property's
    // number directly and so reads back the same RGB value it gave.
    EXPECT_EQ(applied->GetColour(), COLORREF(0x00DC0000)) << "the red chosen, as effects keep it (red third)";

    // The section's add cell opens the editor on a new style for that very sub-category.
    const int add = RowOf(grid, QStringLiteral("Add New Graphic Style"));
    // RowOf finds the topmost add cell, and its place below "Glow" shows that it closes the
    // section the style is in.
    ASSERT_GT(add, row);
    ASSERT_TRUE(grid.item(add)->flags() & Qt::ItemIsEnabled);
    int added = 0;
    // A fresh answer for the second dialog, with its own count. It changes the name and nothing
    // else, so the file checked below shows which sub-category the add cell passed to the editor.
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Second")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &added);
    grid.scrollToItem(grid.item(add));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(add)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(QFileInfo::exists(user + category + QStringLiteral("/Mine/Second.gstyle")));

    QDir(user + category).removeRecursively();
    // Answers No to the questions that may come up while the application closes with a changed
    // project, so that none waits for a person. It works for as long as it is in scope and so has
    // to be made before ExitInstance.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Covers the way of a line end from the flyout to the row, from there to the saved file, and from
// the file to the shape's line style. The same value, chosenEnd, is compared at each of these
// places, so the test does not depend on which end happens to be fifth in the flyout.
TEST(MainJob, TheStyleEditorsLineEndRowTakesAnEndFromItsFlyoutThatTheSavedStyleGivesTheShape)
{
    using Line = CGraphicStyleLineComponent;
    const QString category = QStringLiteral("Tests Ends");
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    QDir(user + category).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(user + category + QStringLiteral("/Mine")));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    const CPtr<CBaseDo> shape = project.GetSelection()->GetChild(0);
    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    pane->FillCategoryList();
    ASSERT_TRUE(pane->SelectCategory(category));
    pane->RefreshGrid();
    WaitForStyles(*pane);

    // In the editor the Line End row's value is clicked: its flyout first closes without a choice, then the
    // second time its fifth end is clicked.
    int opened = 0;
    int chosenWhenClosed = 0;
    // The hook stands in for the person while a flyout is open and is called once for each
    // opening. It refers to local variables of the test, so it is taken out again as soon as the
    // dialog is done. A flyout of another type makes the reference cast throw.
    OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
        auto& ends = dynamic_cast<CLineEndFlyout&>(flyout);
        if (++opened == 1) {
            chosenWhenClosed = ends.GetChosen();
            ends.EndFlyout(false);
            return;
        }
        OrvexUiGdi::CGridCategoryCtrl* cells = ends.GetGrid();
        // The rows are laid out before their rectangles are read for the click.
        cells->RecalcScrollbar();
        std::vector<OrvexUiGdi::CGridCategoryCell*> shown;
        // The walk also passes rows that are not line ends, such as headings. Only the end cells
        // are gathered, so index 4 is the fifth end whatever stands between them.
        cells->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (dynamic_cast<CLineEndGridCell*>(&cell))
                shown.push_back(&cell);
        });
        // With fewer than five ends nothing is clicked. chosenEnd then stays at None and the check
        // after the dialog fails, with no access past the end of the list.
        if (shown.size() > 4)
            mainjob::ClickWidget(cells, cells->GetRowRect(shown[4]).center());
    });
    int answered = 0;
    int chosenEnd = LineEnd::None;
    int endAfterCancel = -1;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              auto* row = grid ? dynamic_cast<CLineEndsPropertyCell*>(grid->FindCell(Line::kFinish)) : nullptr;
              if (!row)
                  return false;
              // The row sits below a group, so the search goes through all levels of column 0.
              // Exactly one match is asked for, so that the click can't land on another row of the
              // same name.
              const QList<QTreeWidgetItem*> items =
                  grid->findItems(QStringLiteral("Line End"), Qt::MatchExactly | Qt::MatchRecursive, 0);
              if (items.size() != 1)
                  return false;
              // The value's widget stands in column 1. Its group has to be open and the row
              // scrolled into view before the widget has a place where it can be clicked.
              grid->expandItem(items.front()->parent());
              grid->scrollToItem(items.front());
              QWidget* value = grid->itemWidget(items.front(), 1);
              if (!value)
                  return false;
              // The click comes back after its flyout has closed, with the hook run in between, so
              // the row can be read on the next line. The first click meets the branch that
              // cancels, the second the one that chooses.
              mainjob::ClickWidget(value, value->rect().center());
              endAfterCancel = row->GetLineEnd();
              mainjob::ClickWidget(value, value->rect().center());
              chosenEnd = row->GetLineEnd();
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Arrowed")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    OUIFlyout::SetTrackHook({});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(chosenWhenClosed, -1);
    EXPECT_EQ(endAfterCancel, LineEnd::None) << "a flyout closed without a choice changes nothing";
    ASSERT_NE(chosenEnd, LineEnd::None);

    // The saved style holds the end and says it sets it.
    const QString path = user + category + QStringLiteral("/Mine/Arrowed.gstyle");
    // Loaded into a new object, so what is compared comes from the file and not from the editor's
    // memory.
    CGraphicStyle saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    const auto* line = saved.Find<Line>(2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(int(line->GetValue(Line::kFinish)), chosenEnd);
    // The mask tells which properties a style sets when it is applied. Without this bit the value
    // would be in the file and yet not be passed on to a shape.
    EXPECT_TRUE(IsInPropertyMask(Line::kFinish, saved.GetMask()));

    // Clicked in the Styles tab it gives the selected shape's line that end, one step.
    WaitForStyles(*pane);
    QListWidget& grid = *pane->GetGrid();
    const int row = RowOf(grid, QStringLiteral("Arrowed"));
    ASSERT_GE(row, 0);
    // The dialog has left the rectangle selected, so the click below has a shape to work on.
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const int steps = project.GetCmdStack()->UndoSize();
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_NE(shape->GetLineStyle(), nullptr);
    EXPECT_EQ(shape->GetLineStyle()->GetFinishLineEnd(), chosenEnd);

    QDir(user + category).removeRecursively();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The style editor's Fill row opens its colour flyout on the project's palette: a swatch clicked there, and then a
// colour turned on the wheel, each become the row's colour. Enter after "4 pt" in the Width row takes the width
// and leaves the editor open. The saved style holds both.
TEST(MainJob, TheStyleEditorsFillFlyoutAndWidthRowTakeWhatIsChosenInThem)
{
    using Fill = CGraphicStyleFillComponent;
    using Line = CGraphicStyleLineComponent;
    const QString category = QStringLiteral("Tests Flyout");
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    QDir(user + category).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(user + category + QStringLiteral("/Mine")));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    pane->FillCategoryList();
    ASSERT_TRUE(pane->SelectCategory(category));
    pane->RefreshGrid();
    WaitForStyles(*pane);

    // COLORREF(-1) is 0xFFFFFFFF. The top byte of a value made by RGB() is zero, so it can't be
    // mistaken for a colour, white being 0x00FFFFFF. Here it stands for a fill that isn't solid;
    // the variables below use it for "nothing happened yet".
    const auto colourOf = [](const CVNFillPropertyCell& cell) {
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&cell.GetFill());
        return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
    };
    int opened = 0;
    int swatches = 0;
    COLORREF clicked = COLORREF(-1);
    COLORREF turned = COLORREF(-1);
    OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
        auto& colours = dynamic_cast<OrvexUiGdi::CColourControlFlyout&>(flyout);
        OrvexUiGdi::CGridCategoryCtrl* grid = colours.GetGrid();
        // Inside a lambda a failed ASSERT leaves the lambda alone. The test goes on, and the
        // checks after the dialog see the values that were not set.
        ASSERT_NE(grid, nullptr);
        grid->RecalcScrollbar();
        std::vector<OrvexUiGdi::CFillCell*> shown;
        grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (auto* swatch = dynamic_cast<OrvexUiGdi::CFillCell*>(&cell))
                shown.push_back(swatch);
        });
        if (++opened == 1) {
            // A swatch of the palette that is not the colour shown.
            swatches = int(shown.size());
            const OrvexGDI::CFill* current = colours.GetFill();
            // With no current colour, now gets the value that matches no swatch, and the first
            // swatch that has a colour is taken.
            const COLORREF now = current && current->GetLastColour() ? current->GetLastColour()->GetRGB() : COLORREF(-1);
            for (OrvexUiGdi::CFillCell* swatch : shown) {
                const OrvexGDI::CColour* colour = swatch->GetFill().GetLastColour();
                // The loop has no break, so the test on clicked is what limits it to one click.
                // The colour is noted before the click, because the click may end the flyout.
                if (colour && colour->GetRGB() != now && clicked == COLORREF(-1)) {
                    clicked = colour->GetRGB();
                    mainjob::ClickWidget(grid, grid->GetRowRect(swatch).center());
                }
            }
            return;
        }
        // A click on the wheel, then the flyout is left by a click elsewhere (the hook returns).
        OrvexUiGdi::ColourTriangleCtrl* wheel = colours.GetWheel();
        ASSERT_NE(wheel, nullptr);
        // Half the width and a third of the height: on a wheel 90 wide and 120 high that is the
        // point (45, 40). It has to be a place that changes the colour, and the later comparison
        // with the swatch's colour confirms that it did.
        mainjob::ClickWidget(wheel, QPoint(wheel->width() / 2, wheel->height() / 3));
        if (const OrvexGDI::CColour* colour = wheel->GetColour())
            turned = colour->GetRGB();
    });
    int answered = 0;
    COLORREF afterSwatch = COLORREF(-1);
    COLORREF afterWheel = COLORREF(-1);
    bool openAfterEnter = false;
    double width = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              auto* fill = grid ? dynamic_cast<CVNFillPropertyCell*>(grid->FindCell(Fill::kFill)) : nullptr;
              auto* line = grid ? dynamic_cast<OrvexUiGdi::COCUnitPropertyCell*>(grid->FindCell(Line::kWidth)) : nullptr;
              if (!fill || !line || !fill->GetEditor() || !line->GetEditor())
                  return false;
              // The fill and the width are in different groups, so everything is opened before
              // either is scrolled to and clicked.
              grid->expandAll();
              grid->scrollToItem(fill->GetItem());
              const QList<QToolButton*> buttons = fill->GetEditor()->findChildren<QToolButton*>();
              if (buttons.isEmpty())
                  return false;
              // The same button is clicked twice. The hook's counter makes the first opening
              // choose a swatch and the second turn the wheel, and the row's colour is read after
              // each.
              mainjob::ClickWidget(buttons.front());
              afterSwatch = colourOf(*fill);
              mainjob::ClickWidget(buttons.front());
              afterWheel = colourOf(*fill);

              grid->scrollToItem(line->GetItem());
              auto* edit = qobject_cast<QLineEdit*>(line->GetEditor());
              if (!edit)
                  return false;
              // With the old text selected, the typed one replaces it and is not added to it.
              edit->selectAll();
              mainjob::TypeText(edit, QStringLiteral("4 pt"));
              // In a Qt dialog an Enter that the field does not keep for itself presses the
              // default button. That would close the editor before the name is typed, so its
              // visibility is noted right afterwards.
              mainjob::PressKey(edit, Qt::Key_Return);
              mainjob::Gestures::Settle();
              openAfterEnter = editor.isVisible();
              width = line->GetValue();
              return openAfterEnter && mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Chosen")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    OUIFlyout::SetTrackHook({});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_GT(swatches, 0) << "the flyout offers the project's palette";
    ASSERT_NE(clicked, COLORREF(-1));
    EXPECT_EQ(afterSwatch, clicked) << "the swatch clicked is the row's colour";
    ASSERT_NE(turned, COLORREF(-1));
    EXPECT_EQ(afterWheel, turned) << "the wheel's colour is the row's, though the flyout closed without a click in it";
    EXPECT_NE(afterWheel, afterSwatch);
    EXPECT_TRUE(openAfterEnter) << "Enter in a row leaves the editor open";
    // Widths are held in thousandths of a point: 4 pt × 1000 = 4000.
    EXPECT_DOUBLE_EQ(width, 4000.0);

    const QString path = user + category + QStringLiteral("/Mine/Chosen.gstyle");
    CGraphicStyle saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    const auto* fill = saved.Find<Fill>(1);
    ASSERT_NE(fill, nullptr);
    const OrvexGDI::CColour* colour = fill->GetFill().GetLastColour();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetRGB(), afterWheel);
    const auto* line = saved.Find<Line>(2);
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->GetValue(Line::kWidth), 4000.0);

    QDir(user + category).removeRecursively();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Sends the pane's own command and works through two dialogs, one inside the other. It then looks
// for the new category in three places: the manager's list, the disk and the tab's box.
TEST(MainJob, TheStyleManagerFromTheStylesMenuAddsACategoryThatTheTabThenLists)
{
    const QString added = QStringLiteral("Manager Hearts");
    // The name has to be free when the manager adds it, so a folder left by a run that stopped
    // early is removed first.
    QDir(GraphicStyleFolders::GetFolderPair().user + added).removeRecursively();
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    // The pane's first loading is over before the manager opens, so the wait after it concerns the
    // reload alone.
    WaitForStyles(*pane);

    // Add, a name typed into the box, OK; then Close.
    int answered = 0;
    QStringList listed;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& manager) {
              // This click opens the box for the name, which runs until the second answer below
              // has typed the name and pressed OK. When the click returns, the category has been
              // added and the list can be read.
              if (!mainjob::Gestures::ClickButtonNamed(manager, "addCategory"))
                  return false;
              const auto* categories = manager.findChild<QListWidget*>(QStringLiteral("categoryList"));
              // Without the list widget the loop does not run at all; listed stays empty and is
              // caught by the check after the dialogs.
              for (int i = 0; categories && i < categories->count(); ++i)
                  listed << categories->item(i)->text();
              return mainjob::Gestures::ClickButtonNamed(manager, "close");
          },
          "categoryList"},
         {[&](QDialog& ask) {
              return mainjob::Gestures::TypeInto(ask, "text", added) && mainjob::Gestures::ClickButtonNamed(ask, "ok");
          },
          "text"}},
        &answered);
    // SendMessage returns when the command has been carried out, that is, after the manager has
    // been closed.
    pane->SendMessage(WM_COMMAND, GraphicStylePane::kStyleManager, 0);
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 2);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.last(), added) << "the new category ends the list";
    // A new category comes with a first sub-category of the same name, so the folder looked for is
    // "Manager Hearts/Manager Hearts".
    EXPECT_TRUE(QFileInfo(GraphicStyleFolders::GetFolderPair().user + added + QLatin1Char('/') + added).isDir());
    WaitForStyles(*pane);
    EXPECT_GE(pane->GetCategoryBox()->findText(added), 0) << "the tab lists it once the manager is closed";

    QDir(GraphicStyleFolders::GetFolderPair().user + added).removeRecursively();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A shape filled with a picture from the fill tool's type box gives Create Graphic Style a picture Fill row. Its
// flyout's "Edit" opens the fill editor on the picture's colours: a palette colour given to the first stop there
// and OK make the row's picture recoloured, and the saved style holds the same picture with that colour as its
// first key.
TEST(MainJob, TheStyleEditorsPictureFillRowRecoloursThePictureInTheFillEditor)
{
    using Fill = CGraphicStyleFillComponent;
    const QString category = QStringLiteral("Tests Recolour");
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    QDir(user + category).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(user + category + QStringLiteral("/Mine")));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const CPtr<CBaseDo> rectangle = project.GetSelection()->GetChild(0);
    // The Styles tab shows the category the new style is saved in.
    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    pane->FillCategoryList();
    ASSERT_TRUE(pane->SelectCategory(category));
    pane->RefreshGrid();
    WaitForStyles(*pane);

    // The fill tool's type box: "Bitmap" fills the rectangle with a picture of the installed gallery.
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    mainjob::Gestures::Settle();
    CXTPCommandBars* bars = app.GetMainFrame()->GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(CFillMt::kFillTypeBox) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    // A link missing anywhere on the way from the command bars to the box gives null here, so the
    // one check below stands for the whole chain.
    auto* box = control && bar ? qobject_cast<QComboBox*>(bar->widgetForAction(control->GetAction())) : nullptr;
    ASSERT_NE(box, nullptr);
    const int entry = box->findText(QStringLiteral("Bitmap"));
    ASSERT_GE(entry, 0);
    box->setCurrentIndex(entry);
    // setCurrentIndex changes the box but does not emit activated, which Qt keeps for a choice
    // made by a person. The signal is sent by hand so that the fill tool acts on the entry.
    emit box->activated(entry);
    mainjob::Gestures::Settle();
    const auto* filled = dynamic_cast<const OrvexGDI::CFillBitmap*>(rectangle->GetBrushFill(false, false));
    ASSERT_NE(filled, nullptr);
    ASSERT_TRUE(filled->GetBitmapForFill());
    // A copy in a fixed pixel format, made before any recolouring. The saved picture is brought to
    // the same format for the comparison, so a difference in storage alone does not count.
    const QImage picture = filled->GetBitmapForFill()->ToImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);

    // The first flyout is the row's presets, left by its "Edit"; the second, the editor's colour flyout, where a
    // palette swatch other than black is clicked.
    int opened = 0;
    QString button;
    COLORREF clicked = COLORREF(-1);
    OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
        ++opened;
        // The flyouts are told apart by their type. The presets flyout is still being left when
        // its "Edit" leads on to the fill editor, where the colour flyout opens.
        if (auto* presets = dynamic_cast<CFillFlyout*>(&flyout)) {
            button = presets->GetButton() ? presets->GetButton()->text() : QString();
            if (presets->GetButton())
                mainjob::ClickWidget(presets->GetButton());
            return;
        }
        auto* colours = dynamic_cast<OrvexUiGdi::CColourControlFlyout*>(&flyout);
        OrvexUiGdi::CGridCategoryCtrl* grid = colours ? colours->GetGrid() : nullptr;
        ASSERT_NE(grid, nullptr);
        grid->RecalcScrollbar();
        std::vector<OrvexUiGdi::CFillCell*> shown;
        grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (auto* swatch = dynamic_cast<OrvexUiGdi::CFillCell*>(&cell))
                shown.push_back(swatch);
        });
        for (OrvexUiGdi::CFillCell* swatch : shown) {
            const OrvexGDI::CColour* colour = swatch->GetFill().GetLastColour();
            // White is passed over along with black. If the palette had no other colour, clicked
            // would keep its starting value and the check after the dialogs would fail.
            if (colour && colour->GetRGB() != RGB(0, 0, 0) && colour->GetRGB() != RGB(255, 255, 255)) {
                clicked = colour->GetRGB();
                mainjob::ClickWidget(grid, grid->GetRowRect(swatch).center());
                return;
            }
        }
    });
    int answered = 0;
    bool recolourTicked = false;
    COLORREF rowKey = COLORREF(-1);
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              auto* row = grid ? dynamic_cast<CBitmapFillPropertyCell*>(grid->FindCell(Fill::kFill)) : nullptr;
              if (!row || !row->GetEditor())
                  return false;
              grid->expandAll();
              grid->scrollToItem(row->GetItem());
              auto* swatch = row->GetEditor()->findChild<QToolButton*>(QStringLiteral("pictureSwatch"));
              if (!swatch)
                  return false;
              // One click sets off the whole nested sequence: presets flyout, "Edit", fill editor,
              // colour flyout, the editor's OK. The second answer below runs during this call, and
              // by the next lines the row holds the result.
              mainjob::ClickWidget(swatch);
              mainjob::Gestures::Settle();
              const OrvexGDI::CFillBitmap* fill = row->GetPictureFill();
              // The row may have no picture or no recolouring. rowKey then keeps a value that
              // equals no colour, and the first key is not read from an empty list.
              if (fill && fill->GetGradientRecolour() && fill->GetGradientRecolour()->GetCount() > 0)
                  rowKey = (*fill->GetGradientRecolour())[0].GetColour().GetRGB();
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Recoloured")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"},
         {[&](QDialog& fillEditor) {
              auto* colour = fillEditor.findChild<OUIColourButton*>();
              if (!colour)
                  return false;
              mainjob::ClickWidget(colour);
              const auto* recolour = fillEditor.findChild<QAbstractButton*>(QStringLiteral("recolour"));
              // Read after the colour was changed: the box has to be both visible and ticked,
              // which shows that giving a stop a new colour turned the recolouring on without a
              // click on the box itself.
              recolourTicked = recolour && recolour->isVisible() && recolour->isChecked();
              return mainjob::Gestures::ClickButtonNamed(fillEditor, "ok");
          },
          "recolour"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    OUIFlyout::SetTrackHook({});
    // One for the style editor and one for the fill editor opened from within it.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(button, QStringLiteral("Edit"));
    ASSERT_NE(clicked, COLORREF(-1));
    EXPECT_TRUE(recolourTicked) << "a stop's new colour recolours the picture";
    EXPECT_EQ(rowKey, clicked) << "the row's picture takes the colour given in the editor";

    const QString path = user + category + QStringLiteral("/Mine/Recoloured.gstyle");
    CGraphicStyle saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    const auto* fill = saved.Find<Fill>(1);
    ASSERT_NE(fill, nullptr);
    const auto* stored = dynamic_cast<const OrvexGDI::CFillBitmap*>(&fill->GetFill());
    ASSERT_NE(stored, nullptr) << "still a picture fill";
    ASSERT_TRUE(stored->GetBitmapForFill());
    // The recolouring is stored beside the picture as a gradient, so the pixels have to equal
    // those of the rectangle's fill taken before the dialog.
    EXPECT_EQ(stored->GetBitmapForFill()->ToImage().convertToFormat(QImage::Format_ARGB32), picture)
        << "the picture is kept";
    ASSERT_NE(stored->GetGradientRecolour(), nullptr);
    EXPECT_EQ((*stored->GetGradientRecolour())[0].GetColour().GetRGB(), clicked);

    QDir(user + category).removeRecursively();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The studio in the running main window: what shows beside the page, the Studio Tabs menu, the layout kept
// across starts and per kind of project, and workspaces.
#include "MainJobGestures.h"

#include "app/ChildFrame.h"
#include "app/ControlTabWorkspace.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "panes/ColourPane.h"
#include "panes/GraphicStylePane.h"
#include "panes/PaneSupport.h"
#include "panes/VNDockPane.h"
#include "platform/ui/StaticIndicator.h"
#include "regression/RegressionPane.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OCFileDialog.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// The action of the menu whose text, without its "&" marks, is text.
QAction* studioMenuAction(const QList<QAction*>& actions, const QString& text)
{
    // The marks are removed from a copy, so the action keeps its text; "&View" is found as "View".
    // The first match wins, and a text that no action has gives null, which callers must check.
    for (QAction* action : actions)
        if (QString(action->text()).remove(QLatin1Char('&')) == text)
            return action;
    return nullptr;
}

// The path is asked of the program's own user settings at each call, so a test looks at the same
// file the program uses. "DockFile" belongs to layout index 0 and "DockTabKeyframe" to index 1,
// the one for keyframe projects.
QString studioLayoutFile(const char* value)
{
    QString path;
    OCAppUserFile::Instance()->GetUserRegFile(QStringLiteral("Directories"), QString::fromLatin1(value), path, true);
    return path;
}

// Starts of the program with no layout file kept from earlier tests, stopped at the end; the arrangement a test
// leaves goes with it, so that the tests after it start with the default studio.
class StudioSession : public ::testing::Test {
protected:
    // This has to happen before Start, since a layout file that exists by then shapes the studio
    // that comes up.
    void SetUp() override { RemoveLayoutFiles(); }
    void TearDown() override
    {
        // The program is stopped before the files are removed, so that a layout written while it
        // shuts down is removed as well.
        Stop();
        RemoveLayoutFiles();
    }
    static void RemoveLayoutFiles()
    {
        // A file that does not exist only makes QFile::remove return false, so this also works for
        // a test that wrote no layout.
        for (const char* value : {"DockFile", "DockTabKeyframe"})
            QFile::remove(studioLayoutFile(value));
    }

    // It returns void because the ASSERT macros leave the function they stand in with a plain
    // return. Arguments, when given, begin with the program's name, as in the recording test.
    void Start(const QStringList& arguments = {})
    {
        // A second Start within one test replaces the running program. Without this call the
        // assignment below would construct the new application while the old one still existed.
        Stop();
        app = std::make_unique<MivoApplication>();
        // The arguments are handed over before InitInstance, so that they are in place when the
        // start itself runs.
        if (!arguments.isEmpty())
            app->PrepareStart(arguments);
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        farm = frame->GetDockFarm();
        ASSERT_NE(farm, nullptr);
        person = std::make_unique<mainjob::Gestures>(*frame);
        // A fixed size gives each test the same room for its docks, whatever size the window came
        // up with.
        person->Window()->resize(1200, 900);
        person->Window()->show();
        mainjob::Gestures::Settle();
    }
    void Stop()
    {
        // The gestures object was built on the main frame, so it goes before the application that
        // provides the frame. Stop may run repeatedly, from a test, from Start and from TearDown:
        // with no application, or one that did not start, ExitInstance is skipped.
        person.reset();
        if (app && app->IsStarted())
            app->ExitInstance();
        app.reset();
        // Both pointers were borrowed from the application just destroyed; clearing them keeps a
        // stopped session from holding dangling ones.
        frame = nullptr;
        farm = nullptr;
    }
    // An id without a pane gives null, which the recording test relies on to show that an ordinary
    // start has no regression pane.
    VNDockPane* Pane(int id) const { return farm->FindPane(id); }
    QDockWidget* Dock(int id) const { return farm->GetDockWidget(Pane(id)); }
    // This asks Qt about the dock widget, while a pane's IsVisible gives the studio's own record.
    // Tests that check both notice when the two disagree. An id without a dock counts as not
    // showing.
    bool Showing(int id) const { return Dock(id) && Dock(id)->isVisibleTo(person->Window()); }
    // Hides a tab through its View > Studio Tabs item: a tab kept behind another (its item unchecked) is first
    // brought forward by the item, as the person would see it, and then hidden by it.
    void HideTabFromMenu(const QString& text)
    {
        const QStringList item{QStringLiteral("View"), QStringLiteral("Studio Tabs"), text};
        // An unchecked item therefore takes two choices, one to bring the tab forward and one to
        // hide it, while a checked item takes one. The check in between matters because choosing
        // an unchecked item would show the tab instead of hiding it.
        if (!person->MenuItemChecked(item))
            ASSERT_TRUE(person->ChooseMenu(item));
        ASSERT_TRUE(person->MenuItemChecked(item));
        ASSERT_TRUE(person->ChooseMenu(item));
    }
    // The item of View > Studio Tabs, its state fresh from an opened menu.
    QAction* StudioTabsItem(const QString& text)
    {
        person->MenuItemEnabled({QStringLiteral("View"), QStringLiteral("Studio Tabs"), text});
        QAction* view = studioMenuAction(person->Window()->menuBar()->actions(), QStringLiteral("View"));
        QAction* tabs = view ? studioMenuAction(view->menu()->actions(), QStringLiteral("Studio Tabs")) : nullptr;
        if (!tabs)
            return nullptr;
        // As the menu does when it opens.
        CMenu::UpdateCommands(*tabs->menu(), *frame);
        return studioMenuAction(tabs->menu()->actions(), text);
    }
    // Returns the document of whichever child frame is active after the command, or null when no
    // frame is active or its document is of another type.
    CVantilDoc* NewProject()
    {
        app->OnFileNew();
        mainjob::Gestures::Settle();
        auto* active = frame->MDIGetActive();
        return active ? dynamic_cast<CVantilDoc*>(active->GetActiveDocument()) : nullptr;
    }

    // Members are destroyed in reverse order, so person, declared last, goes before app even
    // without a call to Stop.
    std::unique_ptr<MivoApplication> app;
    CMainFrame* frame = nullptr;
    ApplicationDockFarm* farm = nullptr;
    std::unique_ptr<mainjob::Gestures> person;
};

// The default arrangement as the farm records it, shared by the tests of a first start, a corrupt
// file and a reset. It uses EXPECT throughout, so one run reports each part that differs.
void expectDefaultStudio(const ApplicationDockFarm& farm)
{
    EXPECT_FALSE(farm.FindPane(MivoDockFarm::kNavigatorPane)->IsVisible());
    EXPECT_TRUE(farm.FindPane(MivoDockFarm::kLayersPane)->IsVisible());
    const VNDockPane* arrange = farm.FindPane(MivoDockFarm::kArrangePane);
    EXPECT_EQ(arrange->GetShed()->GetFrontPane(), arrange);
    EXPECT_TRUE(farm.IsMinimize(ApplicationDockFarm::kFieldBottom));
    EXPECT_FALSE(farm.IsStudioHidden());
}

} // namespace

TEST_F(StudioSession, TheStudioShowsBesideThePageWithArrangeTransformAndAlignInOneShed)
{
    Start();
    expectDefaultStudio(*farm);
    QMainWindow* window = person->Window();
    EXPECT_TRUE(Showing(MivoDockFarm::kLayersPane));
    EXPECT_EQ(window->dockWidgetArea(Dock(MivoDockFarm::kLayersPane)), Qt::RightDockWidgetArea);
    // Qt lists the other docks of the tab group and leaves out the one asked about, so only
    // Transform and Align are looked for.
    const QList<QDockWidget*> tabbed = window->tabifiedDockWidgets(Dock(MivoDockFarm::kArrangePane));
    EXPECT_TRUE(tabbed.contains(Dock(MivoDockFarm::kTransformPane)));
    EXPECT_TRUE(tabbed.contains(Dock(MivoDockFarm::kAlignPane)));
    EXPECT_FALSE(Showing(MivoDockFarm::kNavigatorPane));
    // The panes show the active project.
    ASSERT_NE(person->View(), nullptr);
    EXPECT_EQ(Pane(MivoDockFarm::kLayersPane)->GetDocument(), person->View()->GetDocument());
    EXPECT_EQ(Pane(MivoDockFarm::kLayersPane)->GetView(), person->View());
    // The panes' button pictures are strips of 18-pixel cells drawn into the skin by the build.
    const std::pair<const char*, int> strips[] = {{"Align", 10}, {"Arrange", 14}, {"Layers", 10}, {"Navigator", 2}};
    // The expected width is the cell count times 18: the Align strip of 10 cells must be 180 x 18
    // pixels.
    for (const auto& [name, cells] : strips)
        EXPECT_EQ(LoadPaneStrip(name).size(), QSize(18 * cells, 18)) << name;
}

// The main window fits a 1366 x 768 screen with room for its title bar and a desktop panel: the docks beside
// the page hold the window no taller, and a pane shorter than its content scrolls, so that all of it is in reach.
TEST_F(StudioSession, TheMainWindowFitsALaptopScreenWithEveryPaneInReach)
{
    Start();
    QMainWindow* window = person->Window();
    window->showNormal();
    // Of the 768 pixels of screen height, 700 are given to the window, which leaves 68 for the
    // title bar and the panel.
    constexpr int kWidth = 1366;
    constexpr int kHeight = 700;
    EXPECT_LE(window->minimumSizeHint().height(), kHeight);
    EXPECT_LE(window->minimumSizeHint().width(), kWidth);
    window->resize(kWidth, kHeight);
    mainjob::Gestures::Settle();
    // A resize below the window's minimum would be enlarged to that minimum, so an exact match
    // shows that the docks really allow this size.
    EXPECT_EQ(window->size(), QSize(kWidth, kHeight));
    int shown = 0;
    int scrolled = 0;
    for (const int id : {ColourPane::kPaneId, GraphicStylePane::kPaneId, MivoDockFarm::kArrangePane,
                         MivoDockFarm::kTransformPane, MivoDockFarm::kAlignPane, MivoDockFarm::kLayersPane}) {
        VNDockPane* pane = Pane(id);
        // Panes that are absent or not showing are passed over. The count of shown panes, checked
        // after the loop, keeps the test from passing without having looked at one.
        if (!pane || !pane->IsPaneShowing())
            continue;
        SCOPED_TRACE(pane->GetTitle().toStdString());
        ++shown;
        QWidget* content = pane->GetWidget();
        // The dock holds a scroll area and the pane's widget sits inside it; the measurements
        // below depend on that nesting.
        auto* scroller = qobject_cast<QScrollArea*>(Dock(id)->widget());
        ASSERT_NE(scroller, nullptr);
        ASSERT_EQ(scroller->widget(), content);
        EXPECT_GE(content->width(), content->minimumWidth()) << "the pane keeps its width";
        // Scrolled to its end, the pane's last row is in view.
        QScrollBar* bar = scroller->verticalScrollBar();
        bar->setValue(bar->maximum());
        mainjob::Gestures::Settle();
        // Mapping the last pixel row into the viewport takes the scrolling into account. For
        // content 600 high in a viewport of 400, the bar ends at 200 and row 599 lands at 399,
        // just inside.
        const QPoint bottom = content->mapTo(scroller->viewport(), QPoint(0, content->height() - 1));
        EXPECT_LT(bottom.y(), scroller->viewport()->height()) << "the bottom of the pane comes into view";
        EXPECT_GE(content->height(), content->minimumHeight()) << "nothing of the pane is squeezed away";
        // Adds one for a pane that has something to scroll. If none had, the bottom row would be
        // in view anyway and the scrolling would go untested.
        scrolled += bar->maximum() > 0;
        bar->setValue(0);
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(scrolled, 0) << "at this height some pane is shorter than its content";
}

TEST_F(StudioSession, ViewStudioTabsLayersTogglesThePaneAndItsCheck)
{
    Start();
    QAction* layers = StudioTabsItem(QStringLiteral("Layers"));
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(Pane(MivoDockFarm::kLayersPane)->IsVisible());
    EXPECT_NE(StudioTabsItem(QStringLiteral("Pages Tab")), nullptr);
    // Behind another tab of its group the item is unchecked, and choosing it brings the tab forward.
    if (!layers->isChecked()) {
        ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
        EXPECT_TRUE(Pane(MivoDockFarm::kLayersPane)->IsVisible());
        EXPECT_TRUE(StudioTabsItem(QStringLiteral("Layers"))->isChecked());
    }
    // The item is checked at this point, whichever way the branch above went, so this choice hides
    // the pane and the next one shows it again.
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
    EXPECT_FALSE(Pane(MivoDockFarm::kLayersPane)->IsVisible());
    EXPECT_FALSE(Showing(MivoDockFarm::kLayersPane));
    EXPECT_FALSE(StudioTabsItem(QStringLiteral("Layers"))->isChecked());
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
    EXPECT_TRUE(Showing(MivoDockFarm::kLayersPane));
    EXPECT_TRUE(StudioTabsItem(QStringLiteral("Layers"))->isChecked());
}

TEST_F(StudioSession, AnArrangementKeptAtCloseComesBackAtTheNextStart)
{
    Start();
    // Several independent changes are made before closing: one pane hidden, one shown and floated,
    // one moved to the left, and the whole studio hidden. Each is looked for separately after the
    // second start.
    HideTabFromMenu(QStringLiteral("Layers"));
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Navigator")}));
    Dock(MivoDockFarm::kNavigatorPane)->setFloating(true);
    person->Window()->addDockWidget(Qt::LeftDockWidgetArea, Dock(MivoDockFarm::kAlignPane));
    ASSERT_TRUE(
        person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Show or Hide Tabs")}));
    EXPECT_TRUE(farm->IsStudioHidden());
    // The window is sent its close message before Stop, so the program goes through closing as it
    // would for a person, and not only through ExitInstance.
    frame->SendMessage(WM_CLOSE);
    Stop();

    Start();
    EXPECT_FALSE(Pane(MivoDockFarm::kLayersPane)->IsVisible());
    EXPECT_TRUE(Pane(MivoDockFarm::kNavigatorPane)->IsVisible());
    // The studio is still hidden here, so the side is read from the farm's record; Qt's own dock
    // area is checked after ToggleStudio has brought the docks back.
    EXPECT_EQ(Pane(MivoDockFarm::kAlignPane)->GetShed()->GetField().GetArea(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(farm->IsStudioHidden());
    // Back from the strip, the Navigator floats again.
    farm->ToggleStudio();
    EXPECT_TRUE(Dock(MivoDockFarm::kNavigatorPane)->isFloating());
    EXPECT_EQ(person->Window()->dockWidgetArea(Dock(MivoDockFarm::kAlignPane)), Qt::LeftDockWidgetArea);
}

TEST_F(StudioSession, ACorruptLayoutFileGivesTheDefaultArrangement)
{
    // The file is written before Start and breaks off inside an attribute, so its beginning looks
    // like a layout but the whole cannot be parsed. Closing it puts the bytes on disk before the
    // program reads them.
    QFile file(studioLayoutFile("DockFile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Field id=\"0\"><Shed><Pane id=");
    file.close();
    Start();
    expectDefaultStudio(*farm);
}

TEST_F(StudioSession, AWorkspaceSavedAndLoadedBringsItsArrangementBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.wtb"));
    Start();
    // The chooser answers in place of the file dialog, giving the same path for saving and for
    // loading. It holds path by reference, so the previous chooser is put back while path still
    // exists.
    auto previous = OCFileDialog::SetChooser([&path](OCFileDialog& dialog) {
        dialog.SetResults({path});
        return IDOK;
    });
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Save Workspace")}));
    EXPECT_TRUE(QFile::exists(path));
    // Layers is changed between saving and loading so that the load has something to undo; the
    // same is done again before the reset.
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Load Workspace")}));
    OCFileDialog::SetChooser(std::move(previous));
    EXPECT_TRUE(Showing(MivoDockFarm::kLayersPane));
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Reset Workspace")}));
    expectDefaultStudio(*farm);
}

TEST_F(StudioSession, AKeyFrameProjectSwitchesLayoutFilesAndBack)
{
    Start();
    CVantilDoc* ordinary = person->View()->GetDocument();
    ASSERT_NE(ordinary, nullptr);
    CChildFrame* ordinaryFrame = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    // Hiding Layers marks the ordinary layout: the pane must be visible under the keyframe layout
    // and hidden again on return, which tells the two apart.
    HideTabFromMenu(QStringLiteral("Layers"));
    CVantilDoc* animation = NewProject();
    ASSERT_NE(animation, nullptr);
    CWnd* animationFrame = frame->MDIGetActive();
    // The type is set while the project is already active. Going to the ordinary project and back
    // then activates it with its new type, and the layout is checked after that.
    animation->SetDocType(CVantilDoc::TypeKeyframeAnimation);
    frame->MDIActivate(ordinaryFrame);
    mainjob::Gestures::Settle();
    frame->MDIActivate(animationFrame);
    mainjob::Gestures::Settle();
    EXPECT_EQ(farm->GetLayoutIndex(), 1);
    EXPECT_EQ(farm->GetCurrentLayoutPath(), studioLayoutFile("DockTabKeyframe"));
    EXPECT_TRUE(Pane(MivoDockFarm::kLayersPane)->IsVisible()) << "the animation layout is its own";
    // SetUp removed this file, so its presence means it was written during this test.
    EXPECT_TRUE(QFile::exists(studioLayoutFile("DockFile"))) << "the other layout was kept on leaving";
    EXPECT_NE(StudioTabsItem(QStringLiteral("Storyboard Tab")), nullptr);
    frame->MDIActivate(ordinaryFrame);
    mainjob::Gestures::Settle();
    EXPECT_EQ(farm->GetLayoutIndex(), 0);
    EXPECT_FALSE(Pane(MivoDockFarm::kLayersPane)->IsVisible());
}

TEST_F(StudioSession, ThePanesHideAfterTheLastProjectClosesAndShowOnNew)
{
    Start();
    app->CloseAllDocuments(FALSE);
    mainjob::Gestures::Settle();
    EXPECT_FALSE(farm->AnyPaneVisible());
    // The pane must let go of the closed project's document, not merely be hidden.
    EXPECT_EQ(Pane(MivoDockFarm::kLayersPane)->GetDocument(), nullptr);
    ASSERT_NE(NewProject(), nullptr);
    EXPECT_TRUE(Showing(MivoDockFarm::kLayersPane));
    // A new project brings back the panes that belong to the arrangement, not all of them:
    // Navigator is hidden by default and stays so.
    EXPECT_FALSE(Showing(MivoDockFarm::kNavigatorPane));
}

TEST_F(StudioSession, ARecordingRunShowsTheRegressionPanesAndItsMenuTogglesThem)
{
    QTemporaryDir dir;
    Start({QStringLiteral("mivora"), QStringLiteral("-nologo"), QStringLiteral("-record"),
           dir.filePath(QStringLiteral("recorded.lua"))});
    auto* status = dynamic_cast<RegressionPane*>(Pane(RegressionPane::kPaneId));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(Showing(RegressionPane::kPaneId));
    // Recording shows the record pane, which the studio keeps hidden otherwise.
    EXPECT_TRUE(Pane(22)->IsVisible());
    // The indicators are refreshed by an explicit call, so their states can be read without
    // waiting for the program to update them.
    status->OnUpdateCmdUI();
    EXPECT_EQ(status->GetIndicator(RegressionPane::kRecordMode)->GetIndicatorState(), 1);
    EXPECT_EQ(status->GetIndicator(RegressionPane::kScriptRunning)->GetIndicatorState(), 0);
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("Regression"), QStringLiteral("Regression Record Tab")}));
    EXPECT_FALSE(Pane(22)->IsVisible());
    ASSERT_TRUE(person->ChooseMenu({QStringLiteral("Regression"), QStringLiteral("Regression Tab")}));
    EXPECT_FALSE(Showing(RegressionPane::kPaneId));
    Stop();
    // The next ordinary start has no regression panes.
    Start();
    EXPECT_EQ(Pane(RegressionPane::kPaneId), nullptr);
}

TEST(ControlTabWorkspaceTest, TheTabRowWidensWithItsTabsBetween512And1000Pixels)
{
    // The expected widths fit 112 pixels plus 86 for each tab, held between 512 and 1000. Five
    // tabs give 542 and ten give 972; one tab would give 198 and is raised to 512, while eleven
    // would give 1058 and are cut to 1000. No program is started, as the function is static.
    const std::pair<int, int> cases[] = {{0, 512}, {1, 512}, {5, 542}, {10, 972}, {11, 1000}, {40, 1000}};
    for (const auto& [tabs, width] : cases)
        EXPECT_EQ(ControlTabWorkspace::WidthForTabs(tabs), width) << tabs << " tabs";
}

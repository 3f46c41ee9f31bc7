// The regression panes in a studio made as the program makes its own: where the farm puts them, the indicators'
// looks, and the record pane's snapshot, timer and watcher lists following the recorded project and its view.
#include "document/DocumentRecorder.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/regression/RecordTarget.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/StaticIndicator.h"
#include "regression/RegressionPane.h"
#include "regression/RegressionRecordPane.h"
#include "regression/RegressionRecorder.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTemporaryDir>

namespace {

// Only the regression panes: the program's own farm adds them to whatever it has.
class RegressionOnlyFarm : public ApplicationDockFarm {
public:
    // The farm is built on a frame it does not own, so the frame has to outlive it.
    // RegressionStudio keeps to this by resetting the farm before it destroys the frame.
    explicit RegressionOnlyFarm(CFrameWnd* frame) : ApplicationDockFarm(frame, 0, 0) {}

protected:
    // InitFields comes before any field is added. The right field has to be among the three,
    // because the status pane is expected to dock there.
    void CreateFields() override
    {
        InitFields();
        for (const int id : {kFieldRight, kFieldLeft, kFieldBottom})
            AddField(id);
    }
    // Left empty, as is the default layout below, so a pane found in this farm can only have come
    // through the regression factory.
    void CreatePanes() override {}
    void CreateDefaultLayout() override {}
};

// The factory is static to the farm class, so it would outlast the studio that set it. The
// destructor clears it even if this scope installed nothing, and it does not put back an earlier
// factory, so scopes must not be nested.
struct RegressionFactoryScope {
    explicit RegressionFactoryScope(bool install)
    {
        if (!install)
            return;
        ApplicationDockFarm::SetRegressionPaneFactory(&MakeRegressionPane);
    }
    ~RegressionFactoryScope() { ApplicationDockFarm::SetRegressionPaneFactory({}); }
};

// The member is constructed before the constructor body runs and destroyed after the destructor
// body, so the registered pointer never refers to a dead recorder.
struct RecorderScope {
    RecorderScope() { SetDocumentRecorder(&recorder); }
    ~RecorderScope() { SetDocumentRecorder(nullptr); }
    RegressionRecorder recorder;
};

struct RegressionStudio {
    // The factory member is initialised before this body runs, so it is already in place when the
    // farm is made and told of the frame.
    explicit RegressionStudio(bool regressionMode) : factory(regressionMode)
    {
        frame.LoadFrame(1);
        frame.GetMainWindow()->resize(1200, 800);
        farm = std::make_unique<RegressionOnlyFarm>(&frame);
        farm->OnFrameCreated();
        CVantilDoc::SetDockFarm(farm.get());
    }
    // Taken down in reverse: documents let go of the farm first, then the farm goes, and last the
    // frame it was built on.
    ~RegressionStudio()
    {
        CVantilDoc::SetDockFarm(nullptr);
        farm.reset();
        frame.DestroyWindow();
    }
    // Looks the pane up afresh on each call. The result is null when the farm has no pane with
    // this id, which is what a studio without the factory gives.
    RegressionRecordPane* Record() const
    {
        return dynamic_cast<RegressionRecordPane*>(farm->FindPane(RegressionRecordPane::kPaneId));
    }
    RegressionPane* Status() const { return dynamic_cast<RegressionPane*>(farm->FindPane(RegressionPane::kPaneId)); }

    // Declared first so that it is installed before the farm exists and cleared only after the
    // farm is gone.
    RegressionFactoryScope factory;
    CFrameWnd frame;
    std::unique_ptr<RegressionOnlyFarm> farm;
};

// A recorded two-spread project in a view, the studio following it, and a target recording.
class RecordPaneTest : public ::testing::Test {
protected:
    // The order matters: the target is started and the document has its path before its opening is
    // recorded. Only then does the farm get the view, and the pane is switched to recording last.
    RecordPaneTest()
    {
        target.Start();
        project.doc.SetPathName(QDir(dir.path()).filePath(QStringLiteral("card.mivo")));
        RegressionRecorder::RecordDocumentOpen(project.doc);
        studio.farm->SetDocumentView(&project.doc, project.view.get());
        pane = studio.Record();
        pane->SetRecording(true);
    }
    // Members die in reverse order, so the project and its view go before the studio. Taking the
    // view out of the farm here keeps it from being left with a dead one.
    ~RecordPaneTest() override
    {
        studio.farm->SetDocumentView(nullptr, nullptr);
        target.Stop();
    }

    // Gives null if the control is not a list. Items and Select use the result unchecked, so they
    // take list ids only.
    QListWidget* List(UINT id) const { return qobject_cast<QListWidget*>(pane->GetControl(id)); }
    QStringList Items(UINT id) const
    {
        QStringList texts;
        for (int row = 0; row < List(id)->count(); ++row)
            texts << List(id)->item(row)->text();
        return texts;
    }
    void SetLabel(UINT id, const QString& text) const { qobject_cast<QLineEdit*>(pane->GetControl(id))->setText(text); }
    bool Enabled(UINT id) const { return pane->GetControl(id)->isEnabled(); }
    void Select(UINT id, int row) const { List(id)->setCurrentRow(row); }

    // Declared first because the target and the document both take their paths from it. It is
    // therefore also removed last, after the target has been stopped and destroyed.
    QTemporaryDir dir;
    RecorderScope recorder;
    RegressionStudio studio{true};
    projectview_test::ProjectView project{2};
    OrvexRegression::RecordTarget target{QDir(dir.path()).filePath(QStringLiteral("record.lua"))};
    // Borrowed from the studio's farm, and set once the farm has the view.
    RegressionRecordPane* pane = nullptr;
};

} // namespace

TEST(RegressionPanes, OnlyARegressionRunsStudioHasThemTheStatusInFrontAndTheRecordPaneFloatingAndHidden)
{
    {
        // Kept in its own block so that its farm is gone and the shared factory cleared before the
        // second studio sets its own.
        RegressionStudio plain(false);
        EXPECT_EQ(plain.farm->FindPane(RegressionPane::kPaneId), nullptr);
        EXPECT_EQ(plain.farm->FindPane(RegressionRecordPane::kPaneId), nullptr);
    }
    RegressionStudio studio(true);
    RegressionPane* status = studio.Status();
    RegressionRecordPane* record = studio.Record();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(status->IsVisible());
    EXPECT_FALSE(record->IsVisible());
    ASSERT_NE(status->GetShed(), nullptr);
    EXPECT_EQ(status->GetShed()->GetField().GetId(), OUI::Dock::Farm::kFixedFieldRight);
    EXPECT_EQ(status->GetShed()->GetFrontPane(), status);
    EXPECT_EQ(status->GetTitle(), QStringLiteral("Regression"));
    EXPECT_EQ(record->GetTitle(), QStringLiteral("Regression record"));
    // A reset places the same panes again, so the record pane keeps its lists.
    studio.farm->ResetLayout();
    EXPECT_EQ(studio.Status(), status);
    EXPECT_EQ(studio.Record(), record);
    EXPECT_TRUE(status->IsVisible());
}

TEST(RegressionPanes, TheStatusIndicatorsShowTheirSecondLookWhenSet)
{
    RegressionStudio studio(true);
    RegressionPane* status = studio.Status();
    OrvexUiGdi::StaticIndicator* running = status->GetIndicator(RegressionPane::kScriptRunning);
    OrvexUiGdi::StaticIndicator* connected = status->GetIndicator(RegressionPane::kConnected);
    ASSERT_NE(running, nullptr);
    ASSERT_NE(connected, nullptr);
    // The text is read through the current state, so the check covers both the state the indicator
    // is in and the look that state picks.
    EXPECT_EQ(running->GetStateLook(running->GetIndicatorState()).text, QStringLiteral("No script running"));
    status->SetScriptRunning(true);
    EXPECT_EQ(running->GetStateLook(running->GetIndicatorState()).text, QStringLiteral("Script running"));
    status->SetConnected(true);
    EXPECT_EQ(connected->GetStateLook(connected->GetIndicatorState()).text, QStringLiteral("Regression connected"));
    status->SetScriptRunning(false);
    // State 0 is the look for "not set", so clearing the flag goes back to the first look instead
    // of moving on to another.
    EXPECT_EQ(running->GetIndicatorState(), 0);
}

TEST_F(RecordPaneTest, TheSnapshotListShowsTheViewsSpreadOnlyAndLabelsLessSnapshotsAddNoItem)
{
    EXPECT_TRUE(Enabled(RegressionRecordPane::kTakeSnapshot));
    // Comparing needs a chosen snapshot, and the list is still empty.
    EXPECT_FALSE(Enabled(RegressionRecordPane::kTakeSnapshotAndCompare));
    SetLabel(RegressionRecordPane::kSnapshotLabel, QStringLiteral("front"));
    pane->OnTakeSnapshot();
    SetLabel(RegressionRecordPane::kSnapshotLabel, QString());
    // This snapshot has no label and adds no row, so the count below stays at one.
    pane->OnTakeSnapshot();
    ASSERT_EQ(Items(RegressionRecordPane::kSnapshotList).size(), 1);
    EXPECT_TRUE(Items(RegressionRecordPane::kSnapshotList)[0].startsWith(QStringLiteral("front [snapshot")));

    project.view->GoToSpread(1);
    // The pane is checked only after the view has settled on the new spread.
    project.Settle();
    EXPECT_EQ(pane->GetShownSpread(), 1);
    EXPECT_TRUE(Items(RegressionRecordPane::kSnapshotList).isEmpty());
    SetLabel(RegressionRecordPane::kSnapshotLabel, QStringLiteral("inside"));
    pane->OnTakeSnapshot();
    EXPECT_EQ(Items(RegressionRecordPane::kSnapshotList).size(), 1);

    project.view->GoToSpread(0);
    project.Settle();
    // Spread 0 still has its one snapshot: "inside" was taken on spread 1 and does not show here.
    ASSERT_EQ(Items(RegressionRecordPane::kSnapshotList).size(), 1);
    EXPECT_TRUE(Items(RegressionRecordPane::kSnapshotList)[0].startsWith(QStringLiteral("front")));
    Select(RegressionRecordPane::kSnapshotList, 0);
    EXPECT_TRUE(Enabled(RegressionRecordPane::kTakeSnapshotAndCompare));
}

TEST_F(RecordPaneTest, AStoppedTimerLeavesTheListAndItsButtonsGoOff)
{
    // Unlike a snapshot, a timer without a label is listed, under a placeholder text.
    SetLabel(RegressionRecordPane::kTimerLabel, QString());
    pane->OnStartTimer();
    ASSERT_EQ(Items(RegressionRecordPane::kTimerList).size(), 1);
    EXPECT_TRUE(Items(RegressionRecordPane::kTimerList)[0].startsWith(QStringLiteral("<no label> [")));
    // Starting a timer does not select its row, so the buttons that act on a timer stay off until
    // one is chosen.
    EXPECT_FALSE(Enabled(RegressionRecordPane::kStopTimer));
    Select(RegressionRecordPane::kTimerList, 0);
    for (const UINT id : {RegressionRecordPane::kCheckTimer, RegressionRecordPane::kLapTimer,
                          RegressionRecordPane::kStopTimer})
        EXPECT_TRUE(Enabled(id)) << id;
    // The command is told apart by the id of its button, and it acts on the selected row.
    pane->OnTimerCommand(RegressionRecordPane::kStopTimer);
    EXPECT_TRUE(Items(RegressionRecordPane::kTimerList).isEmpty());
    EXPECT_FALSE(Enabled(RegressionRecordPane::kStopTimer));
    EXPECT_FALSE(Enabled(RegressionRecordPane::kCheckTimer));
}

TEST_F(RecordPaneTest, WithoutARecordedProjectSnapshotsAreOffButTimersAndWatchersStillStart)
{
    // Recording goes on and only the view is gone, which separates what needs a project from what
    // needs just a recording.
    studio.farm->SetDocumentView(nullptr, nullptr);
    EXPECT_FALSE(Enabled(RegressionRecordPane::kTakeSnapshot));
    EXPECT_FALSE(Enabled(RegressionRecordPane::kSnapshotList));
    EXPECT_TRUE(Enabled(RegressionRecordPane::kStartTimer));
    SetLabel(RegressionRecordPane::kWatcherLabel, QStringLiteral("heap"));
    pane->OnCreateWatcher();
    ASSERT_EQ(Items(RegressionRecordPane::kWatcherList).size(), 1);
    EXPECT_TRUE(Items(RegressionRecordPane::kWatcherList)[0].startsWith(QStringLiteral("heap [")));
    // Stopping the recording empties the lists and turns their controls off.
    pane->SetRecording(false);
    EXPECT_TRUE(Items(RegressionRecordPane::kWatcherList).isEmpty());
    EXPECT_FALSE(Enabled(RegressionRecordPane::kCreateWatcher));
}

TEST_F(RecordPaneTest, AProjectNamedInTheScriptAfterTheViewWasShownFillsTheList)
{
    // A project the recording had not named yet: nothing to snapshot.
    projectview_test::ProjectView later(1);
    // The reverse of the fixture's order: the view comes first and the opening is recorded later.
    // The pane has to notice the recording by itself, since the view is not set again.
    studio.farm->SetDocumentView(&later.doc, later.view.get());
    EXPECT_FALSE(Enabled(RegressionRecordPane::kTakeSnapshot));
    later.doc.SetPathName(QDir(dir.path()).filePath(QStringLiteral("later.mivo")));
    RegressionRecorder::RecordDocumentOpen(later.doc);
    EXPECT_TRUE(Enabled(RegressionRecordPane::kTakeSnapshot));
    // The local project dies before the fixture's destructor runs, so the farm has to let go of
    // its view here.
    studio.farm->SetDocumentView(nullptr, nullptr);
}

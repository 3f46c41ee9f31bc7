#pragma once
// RegressionRecordPane: the studio pane "Regression record", with which the person recording a regression script
// inserts checkpoints: snapshots of the current spread (compared with an earlier one or not), timers and memory
// watchers. It follows the active project and view, and lists the snapshots of the spread the view shows.
#include "panes/VNDockPane.h"

#include <QString>

class DockPaneButton;
class QLineEdit;
class QListWidget;
class QWidget;

class RegressionRecordPane : public VNDockPane {
public:
    static constexpr int kPaneId = 22;
    // Controls, by id.
    static constexpr UINT kTakeSnapshot = 2953;
    static constexpr UINT kTakeSnapshotAndCompare = 2954;
    static constexpr UINT kSnapshotLabel = 2955;
    static constexpr UINT kSnapshotList = 2956;
    static constexpr UINT kStartTimer = 2976;
    static constexpr UINT kCheckTimer = 2977;
    static constexpr UINT kLapTimer = 2978;
    static constexpr UINT kStopTimer = 2979;
    static constexpr UINT kTimerLabel = 2980;
    static constexpr UINT kTimerList = 2981;
    static constexpr UINT kCreateWatcher = 2982;
    static constexpr UINT kCheckMemory = 2983;
    static constexpr UINT kWatcherLabel = 2984;
    static constexpr UINT kWatcherList = 2985;

    RegressionRecordPane();
    ~RegressionRecordPane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    int GetShowHideCommand() const override { return 2672; }

    // Recording started (true) or stopped: the timer and watcher lists start empty.
    void SetRecording(bool recording);
    // The control with that id, or null.
    QWidget* GetControl(UINT id) const;
    int GetShownSpread() const { return m_shownSpread; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnTakeSnapshot();
    void OnTakeSnapshotAndCompare();
    void OnStartTimer();
    void OnTimerCommand(UINT id);
    void OnCreateWatcher();
    void OnCheckMemory();

    DECLARE_MESSAGE_MAP()

private:
    void refreshSnapshots();
    void addSnapshotItem(int index);
    void updateTimerButtons();
    void updateWatcherButton();
    void enable(UINT id, bool on) const;
    QString labelOf(UINT editId) const;

    QLineEdit* m_snapshotLabel = nullptr;
    QListWidget* m_snapshots = nullptr;
    QLineEdit* m_timerLabel = nullptr;
    QListWidget* m_timers = nullptr;
    QLineEdit* m_watcherLabel = nullptr;
    QListWidget* m_watchers = nullptr;
    DockPaneButton* m_buttons[8] = {};
    DockPaneButton* m_separators[2] = {};
    int m_shownSpread = -1;
};

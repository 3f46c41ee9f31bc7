/*
 * Lets a person add snapshots, timers and memory watchers to the script being recorded, and later
 * check against them. Starting a timer or creating a watcher goes straight to the active
 * RecordTarget, and the handler adds the list row itself. Snapshots, comparisons and checks go
 * through RegressionRecorder with the document; snapshot rows are added, and timer rows removed,
 * when a regression hint reaches OnUpdatePane. Each list row carries a number in its item data,
 * which the handlers read back from the selected row. m_shownSpread remembers the spread the
 * snapshot list was filled for, with -1 forcing the next refresh to fill it again.
 */
#include "regression/RegressionRecordPane.h"

#include "document/DocumentRecorder.h"
#include "document/ImageManager.h"
#include "document/VantilDoc.h"
#include "panes/DockPaneButton.h"
#include "panes/PaneSupport.h"
#include "platform/regression/RecordTarget.h"
#include "platform/ui/CtrlId.h"
#include "regression/RegressionRecorder.h"
#include "render/PagesEditHint.h"
#include "view/ui/VantilView.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int kRegressionHint = 46;
constexpr int kPagesEditedHint = 26;
// Holds the row's number: the index into the document's Snapshots in the snapshot list, the timer
// or watcher number from RecordTarget in the other two.
constexpr int kItemData = Qt::UserRole;

struct RecordButtonRow {
    UINT id;
    int image;
};

// In the order of m_buttons.
constexpr RecordButtonRow kRecordButtons[] = {
    {RegressionRecordPane::kTakeSnapshot, 10}, {RegressionRecordPane::kTakeSnapshotAndCompare, 14},
    {RegressionRecordPane::kStartTimer, 31},   {RegressionRecordPane::kCheckTimer, 32},
    {RegressionRecordPane::kLapTimer, 33},     {RegressionRecordPane::kStopTimer, 34},
    {RegressionRecordPane::kCreateWatcher, 19}, {RegressionRecordPane::kCheckMemory, 20},
};

// An active target that is not recording counts as none, so callers have a single null check to
// make.
OrvexRegression::RecordTarget* RecordingTarget()
{
    OrvexRegression::RecordTarget* target = OrvexRegression::RecordTarget::GetActive();
    return target && target->IsRecording() ? target : nullptr;
}

// The control id set here is what GetControl, and through it labelOf and enable, searches for; an
// edit without it could be neither read nor enabled.
QLineEdit* MakeLabelEdit(QWidget* parent, UINT id)
{
    auto* edit = new QLineEdit(parent);
    ::SetDlgCtrlID(edit, static_cast<int>(id));
    edit->setToolTip(PaneTooltip(id));
    return edit;
}

QListWidget* MakeRecordList(QWidget* parent, UINT id)
{
    auto* list = new QListWidget(parent);
    ::SetDlgCtrlID(list, static_cast<int>(id));
    list->setToolTip(PaneTooltip(id));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

// "label [name]", or "<no label> [name]" for an empty label.
QString CheckpointItemText(const QString& label, const QByteArray& name)
{
    const QString shown = label.isEmpty() ? QStringLiteral("<no label>") : label;
    // Both values go in with one arg call, so a label that itself contains "%2" is not filled in
    // by the name.
    return QStringLiteral("%1 [%2]").arg(shown, QString::fromUtf8(name));
}

void AddCheckpointItem(QListWidget* list, const QString& text, qint64 data)
{
    // Constructing the item with the list appends it and gives the list ownership.
    auto* item = new QListWidgetItem(text, list);
    item->setData(kItemData, data);
}

// An item can stay current after it has been deselected, hence both tests.
bool HasSelectedItem(const QListWidget* list) { return list && list->currentItem() && list->currentItem()->isSelected(); }

// -1 stands for no selection, which is why the handlers accept numbers from 0 up.
qint64 SelectedData(const QListWidget* list)
{
    return HasSelectedItem(list) ? list->currentItem()->data(kItemData).toLongLong() : -1;
}

} // namespace

// The command range includes both its ends and passes the id on to OnTimerCommand, so the id of
// kLapTimer has to lie between those of kCheckTimer and kStopTimer.
BEGIN_MESSAGE_MAP(RegressionRecordPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(RegressionRecordPane::kTakeSnapshot, &RegressionRecordPane::OnTakeSnapshot)
    ON_COMMAND(RegressionRecordPane::kTakeSnapshotAndCompare, &RegressionRecordPane::OnTakeSnapshotAndCompare)
    ON_COMMAND(RegressionRecordPane::kStartTimer, &RegressionRecordPane::OnStartTimer)
    ON_COMMAND_RANGE(RegressionRecordPane::kCheckTimer, RegressionRecordPane::kStopTimer,
                     &RegressionRecordPane::OnTimerCommand)
    ON_COMMAND(RegressionRecordPane::kCreateWatcher, &RegressionRecordPane::OnCreateWatcher)
    ON_COMMAND(RegressionRecordPane::kCheckMemory, &RegressionRecordPane::OnCheckMemory)
END_MESSAGE_MAP()

RegressionRecordPane::RegressionRecordPane()
    : VNDockPane(kPaneId, 33333, CSize(200, 305), CSize(200, 330), CSize(200, 330))
{
}

RegressionRecordPane::~RegressionRecordPane() = default;

int RegressionRecordPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    pane->setAutoFillBackground(true);
    pane->setBackgroundRole(QPalette::Button);
    const QImage strip = ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Regression.png"));
    m_snapshotLabel = MakeLabelEdit(pane, kSnapshotLabel);
    m_snapshots = MakeRecordList(pane, kSnapshotList);
    m_timerLabel = MakeLabelEdit(pane, kTimerLabel);
    m_timers = MakeRecordList(pane, kTimerList);
    m_watcherLabel = MakeLabelEdit(pane, kWatcherLabel);
    m_watchers = MakeRecordList(pane, kWatcherList);
    // m_buttons follows kRecordButtons index for index; GetControl and OnSize rely on that, so a
    // new button needs its place in the table, the array and the list of tops in OnSize.
    for (size_t i = 0; i < std::size(kRecordButtons); ++i)
        m_buttons[i] = MakePaneButton(pane, static_cast<int>(kRecordButtons[i].id), strip, kRecordButtons[i].image,
                                      kRecordButtons[i].id);
    for (DockPaneButton*& separator : m_separators)
        separator = MakePaneButton(pane, 0, strip, -1, 0, DockPaneButton::kSeparator);
    // With the pane widget as context, Qt drops these connections when the widget is destroyed,
    // and the lambdas are not called after that.
    QObject::connect(m_snapshots, &QListWidget::itemSelectionChanged, pane,
                     [this] { enable(kTakeSnapshotAndCompare, HasSelectedItem(m_snapshots)); });
    QObject::connect(m_timers, &QListWidget::itemSelectionChanged, pane, [this] { updateTimerButtons(); });
    QObject::connect(m_watchers, &QListWidget::itemSelectionChanged, pane, [this] { updateWatcherButton(); });
    // All controls start disabled. SetRecording and refreshSnapshots enable those that need no
    // selection, and the selection handlers above the rest.
    for (const UINT id : {kSnapshotLabel, kSnapshotList, kTakeSnapshot, kTakeSnapshotAndCompare, kTimerLabel,
                          kTimerList, kStartTimer, kCheckTimer, kLapTimer, kStopTimer, kWatcherLabel, kWatcherList,
                          kCreateWatcher, kCheckMemory})
        enable(id, false);
    return 0;
}

void RegressionRecordPane::OnSize(UINT, int cx, int cy)
{
    // OnCreate makes all the controls together, so a null m_snapshots means that none of them is
    // there yet.
    if (cx <= 0 || cy <= 0 || !m_snapshots)
        return;
    // At a width of 200 the edits and lists run from 5 to 168 and the buttons from 173 to 195,
    // which leaves a margin of 5 on either side.
    const int c = cx - 37;
    const int x = cx - 27;
    m_snapshotLabel->setGeometry(5, 5, c, 22);
    m_snapshots->setGeometry(5, 31, c, 66);
    m_separators[0]->setGeometry(2, 99, cx - 4, 7);
    m_timerLabel->setGeometry(5, 106, c, 22);
    m_timers->setGeometry(5, 132, c, 66);
    m_separators[1]->setGeometry(2, 200, cx - 4, 7);
    m_watcherLabel->setGeometry(5, 207, c, 22);
    m_watchers->setGeometry(5, 233, c, 66);
    // In the order of m_buttons: two snapshot buttons, four for timers, two for watchers. The
    // first of each group lines up with the label edit, the next with the top of the list.
    const int buttonTops[] = {5, 31, 106, 132, 154, 176, 207, 233};
    for (size_t i = 0; i < std::size(buttonTops); ++i)
        m_buttons[i]->setGeometry(x, buttonTops[i], 22, 22);
}

// Edits and lists are matched by the control id set on them, buttons by their row in
// kRecordButtons. Null for an unknown id, and for any id before OnCreate.
QWidget* RegressionRecordPane::GetControl(UINT id) const
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_snapshotLabel, m_snapshots, m_timerLabel, m_timers,
                                                           m_watcherLabel, m_watchers})
        if (control && ::GetDlgCtrlID(control) == static_cast<int>(id))
            return control;
    for (size_t i = 0; i < std::size(kRecordButtons); ++i)
        if (kRecordButtons[i].id == id)
            return m_buttons[i];
    return nullptr;
}

void RegressionRecordPane::enable(UINT id, bool on) const
{
    if (QWidget* control = GetControl(id))
        control->setEnabled(on);
}

QString RegressionRecordPane::labelOf(UINT editId) const
{
    // qobject_cast passes a null through and also refuses a control that is not an edit; both give
    // an empty label.
    const auto* edit = qobject_cast<const QLineEdit*>(GetControl(editId));
    return edit ? edit->text() : QString();
}

void RegressionRecordPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // Compared while GetDocument and GetView still give the old pair. Without the reset, going
    // from spread 0 of one project to spread 0 of another would look unchanged to refreshSnapshots
    // and leave the old rows standing.
    if (document != GetDocument() || view != GetView())
        m_shownSpread = -1;
    VNDockPane::SetDocumentView(document, view);
    refreshSnapshots();
    updateTimerButtons();
    updateWatcherButton();
}

// Timer and watcher rows stand for variables of one recording, so they are cleared when recording
// starts as well as when it stops. The buttons that act on a selected row are not switched on
// here; with the lists empty, the two update calls leave them disabled.
void RegressionRecordPane::SetRecording(bool recording)
{
    if (!m_timers)
        return;
    m_timers->clear();
    m_watchers->clear();
    for (const UINT id : {kTimerLabel, kTimerList, kStartTimer, kWatcherLabel, kWatcherList, kCreateWatcher})
        enable(id, recording);
    refreshSnapshots();
    updateTimerButtons();
    updateWatcherButton();
}

// Ends in one of three ways: controls off and list empty when there is no recorded document in
// view, nothing touched when the spread is the one already shown, or the list filled anew for the
// current spread.
void RegressionRecordPane::refreshSnapshots()
{
    if (!m_snapshots)
        return;
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view || !RegressionRecorder::IsDocumentRecorded(*document)) {
        m_snapshots->clear();
        for (const UINT id : {kTakeSnapshot, kTakeSnapshotAndCompare, kSnapshotLabel, kSnapshotList})
            enable(id, false);
        // Forgotten, so that the list fills again once the project is recorded.
        m_shownSpread = -1;
        return;
    }
    const int spread = view->GetCurrentSpreadIndex();
    // Keeps the rows and the selection. A snapshot added to the spread on show arrives through
    // OnUpdatePane instead.
    if (spread == m_shownSpread)
        return;
    m_shownSpread = spread;
    m_snapshots->clear();
    for (const UINT id : {kTakeSnapshot, kSnapshotLabel, kSnapshotList})
        enable(id, true);
    // The list has just been cleared, so there is nothing selected to compare with.
    enable(kTakeSnapshotAndCompare, false);
    const DocumentScriptState* state = document->GetScriptState();
    if (!state)
        return;
    // The row gets the index into all the document's snapshots, not its place in the list: with
    // snapshots on spreads 0, 2 and 0, showing spread 2 gives one row that carries 1.
    for (size_t i = 0; i < state->Snapshots.size(); ++i)
        if (state->Snapshots[i].SpreadIndex == spread)
            addSnapshotItem(static_cast<int>(i));
}

void RegressionRecordPane::addSnapshotItem(int index)
{
    const DocumentScriptState* state = GetDocument() ? GetDocument()->GetScriptState() : nullptr;
    if (!state || index < 0 || index >= static_cast<int>(state->Snapshots.size()))
        return;
    const DocumentScriptState::Snapshot& entry = state->Snapshots[static_cast<size_t>(index)];
    const OrvexRegression::RecordTarget* target = OrvexRegression::RecordTarget::GetActive();
    // The variable name is shown if the entry's variable holds the active target's ticket;
    // otherwise the row has the label alone. Without an active target the ticket is 0.
    const unsigned ticket = target ? target->GetRecordTicket() : 0;
    const QString text = entry.SnapshotVariable.HoldsTicket(ticket)
                             ? QStringLiteral("%1 [%2]").arg(entry.Label, QString::fromUtf8(entry.SnapshotVariable.GetRawName()))
                             : entry.Label;
    AddCheckpointItem(m_snapshots, text, index);
}

void RegressionRecordPane::updateTimerButtons()
{
    // A selected timer is not enough, as OnTimerCommand also needs a document to hand to the
    // recorder.
    const bool on = GetDocument() && HasSelectedItem(m_timers);
    for (const UINT id : {kCheckTimer, kLapTimer, kStopTimer})
        enable(id, on);
}

void RegressionRecordPane::updateWatcherButton() { enable(kCheckMemory, GetDocument() && HasSelectedItem(m_watchers)); }

void RegressionRecordPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    // Of the page edits only a spread change matters here, and refreshSnapshots still does nothing
    // if the spread index has stayed the same.
    if (hint == kPagesEditedHint) {
        const auto* pages = dynamic_cast<const CPagesEditHint*>(hintObject);
        if (pages && pages->m_kind == CPagesEditHint::SpreadChanged)
            refreshSnapshots();
        return;
    }
    const auto* regression = hint == kRegressionHint ? dynamic_cast<const CRegressionHint*>(hintObject) : nullptr;
    if (!regression)
        return;
    // Kind 0 refreshes the snapshot list, kind 1 adds the snapshot at the hint's index, and kind 2
    // removes the timer with that number.
    switch (regression->GetKind()) {
    case 0:
        if (regression->GetDocument() == GetDocument())
            refreshSnapshots();
        break;
    case 1: {
        const DocumentScriptState* state = GetDocument() ? GetDocument()->GetScriptState() : nullptr;
        const qint64 index = regression->GetIndex();
        if (regression->GetDocument() != GetDocument() || !state || !GetView() || index < 0 ||
            index >= static_cast<qint64>(state->Snapshots.size()))
            break;
        // A snapshot of another spread gets no row now; refreshSnapshots finds it in the
        // document's state once that spread is shown.
        if (state->Snapshots[static_cast<size_t>(index)].SpreadIndex == GetView()->GetCurrentSpreadIndex())
            addSnapshotItem(static_cast<int>(index));
        break;
    }
    // The hint's document is not compared: timers are started on the record target, without a
    // document.
    case 2:
        for (int row = 0; m_timers && row < m_timers->count(); ++row) {
            if (m_timers->item(row)->data(kItemData).toLongLong() == regression->GetIndex()) {
                // takeItem only detaches the item, so it has to be deleted here. The loop stops at
                // once because the rows below have moved up.
                delete m_timers->takeItem(row);
                break;
            }
        }
        // The selected row may be the one that went.
        updateTimerButtons();
        break;
    default:
        break;
    }
}

// Adds no row itself; rows for new snapshots come from kind 1 in OnUpdatePane.
void RegressionRecordPane::OnTakeSnapshot()
{
    if (GetDocument() && GetView())
        RegressionRecorder::RecordSnapshot(*GetDocument(), GetView()->GetCurrentSpreadIndex(), labelOf(kSnapshotLabel));
}

void RegressionRecordPane::OnTakeSnapshotAndCompare()
{
    // The selected row names the earlier snapshot to compare with, by its index in the document's
    // state, while the label is taken from the edit as for a plain snapshot.
    const qint64 snapshot = SelectedData(m_snapshots);
    if (GetDocument() && GetView() && snapshot >= 0)
        RegressionRecorder::RecordSnapshotCompare(*GetDocument(), GetView()->GetCurrentSpreadIndex(),
                                                  static_cast<int>(snapshot), labelOf(kSnapshotLabel));
}

void RegressionRecordPane::OnStartTimer()
{
    OrvexRegression::RecordTarget* target = RecordingTarget();
    if (!target)
        return;
    const QString label = labelOf(kTimerLabel);
    qint64 timer = 0;
    QByteArray name;
    // The name is asked for once the start has succeeded and filled in timer; if either call
    // fails, no row appears.
    if (target->RecordTimerStart(label, timer) && target->GetTimerVariableName(timer, name))
        AddCheckpointItem(m_timers, CheckpointItemText(label, name), timer);
}

// Serves the three commands that act on a selected timer. Stopping leaves the row alone here; it
// is removed by kind 2 in OnUpdatePane.
void RegressionRecordPane::OnTimerCommand(UINT id)
{
    const qint64 timer = SelectedData(m_timers);
    CVantilDoc* document = GetDocument();
    if (!document || timer < 0)
        return;
    const QString label = labelOf(kTimerLabel);
    if (id == kCheckTimer)
        RegressionRecorder::RecordCheckTimer(*document, timer, label);
    else if (id == kLapTimer)
        RegressionRecorder::RecordLapTimer(*document, timer, label);
    else if (id == kStopTimer)
        RegressionRecorder::RecordStopTimer(*document, timer, label);
}

void RegressionRecordPane::OnCreateWatcher()
{
    OrvexRegression::RecordTarget* target = RecordingTarget();
    if (!target)
        return;
    const QString label = labelOf(kWatcherLabel);
    qint64 watcher = 0;
    QByteArray name;
    // As with timers, the row is added if both calls succeed, and it carries the number that
    // OnCheckMemory reads back.
    if (target->RecordMemoryWatcher(label, watcher) && target->GetMemoryWatcherVariableName(watcher, name))
        AddCheckpointItem(m_watchers, CheckpointItemText(label, name), watcher);
}

void RegressionRecordPane::OnCheckMemory()
{
    // With no selection this is -1 and the command does nothing.
    const qint64 watcher = SelectedData(m_watchers);
    if (GetDocument() && watcher >= 0)
        RegressionRecorder::RecordCheckMemory(*GetDocument(), watcher);
}

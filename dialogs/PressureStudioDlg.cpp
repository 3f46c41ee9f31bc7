/*
 * Builds the dialog's controls, feeds pen packets to the test pad and the live readout, and writes
 * the edits back on OK. A packet sets m_reading, which the pad then reads through GetRawPressure
 * or GetMappedPressure, so dialog and pad call into each other. The editor shows the curve of the
 * pen end in m_cursor; SelectCursor moves curves between it and m_curves, a working copy that
 * reaches the tablet in OnOK. Until OnInitDialog has run, pad and editor are null, and the methods
 * test for that. Tab 0 is the setup page; tab n belongs to tablet n - 1.
 */
#include "dialogs/PressureStudioDlg.h"

#include "dialogs/PressureFunctionsWnd.h"
#include "dialogs/PressureProfileManagerDlg.h"
#include "dialogs/PressureStudioTablet.h"
#include "dialogs/PressureTestWnd.h"
#include "dialogs/TextInputDlg.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/ui/WinHelp.h"
#include "view/PressureProfileTable.h"
#include "view/PressureResponse.h"
#include "view/TabletHelper.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr UINT kStudioSaveCaption = 2931;    // "Save Pressure Response Curve"
constexpr UINT kStudioSavePrompt = 2932;     // "Enter a description for the pressure response curve:"
constexpr UINT kStudioTestHint = 33583;      // "Test the pressure response of your tablet with current settings"
constexpr UINT kStudioSoftHint = 33584;      // "Draw a few gentle strokes to calibrate the lower pressure range"
constexpr UINT kStudioFirmHint = 33585;      // "Draw firm strokes to calibrate the upper pressure range"
constexpr UINT kStudioSetupTab = 33586;      // "Pressure Setup"
constexpr UINT kStudioNoTablet = 33582;      // "No tablet found"
constexpr UINT kStudioFunctionsTab = 33580;  // "Functions"
constexpr UINT kStudioFunctionsOfTab = 33581;   // "Functions (Tablet %d)"
const QColor kStudioBarEmptyFrame(200, 200, 200);
const QColor kStudioBarEmptyInside(240, 240, 240);
const QColor kStudioBarReading(255, 167, 195);
const QColor kStudioBarNoPressure(220, 220, 220);

// Borrowed, not owned: nothing here deletes it. A dialog reads it once, in its constructor, when
// the caller passes no tablet.
IPressureStudioTablet* g_studioTablet = nullptr;

// Paints the pressure bar over its frame whenever the frame is painted.
class PressureBarPainter : public QObject {
public:
    explicit PressureBarPainter(std::function<void(QWidget&)> paint) : m_paint(std::move(paint)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_paint(*static_cast<QWidget*>(watched));
            // Returning true ends the event here, so the frame's own paint code does not run and
            // cannot draw over the bar.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget&)> m_paint;
};

// A control that is absent from the dialog is skipped, so callers need no check of their own.
void setEnabledItem(CDialog& dialog, int id, bool on)
{
    if (QWidget* item = dialog.GetDlgItem(id))
        item->setEnabled(on);
}

// The cast gives null both for a missing control and for one that is not a button; either way
// nothing happens.
void setChecked(CDialog& dialog, int id, bool on)
{
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)))
        button->setChecked(on);
}

} // namespace

IPressureStudioTablet* IPressureStudioTablet::Current() { return g_studioTablet; }

void IPressureStudioTablet::SetCurrent(IPressureStudioTablet* tablet) { g_studioTablet = tablet; }

// The tablet is fixed at this point: a later SetCurrent does not reach a dialog that already
// exists. With neither an argument nor a current tablet, m_tablet stays null and the methods work
// without one.
CPressureStudioDlg::CPressureStudioDlg(QWidget* parent, IPressureStudioTablet* tablet)
    : OCBaseDialog(IDD, parent), m_tablet(tablet ? tablet : IPressureStudioTablet::Current())
{
}

CPressureStudioDlg::~CPressureStudioDlg()
{
    // m_registered is set in OnInitDialog, so a dialog that was constructed but not run does not
    // unregister a Studio registered by someone else.
    if (m_registered && m_tablet)
        m_tablet->SetPressureStudio(nullptr);
}

CPressureTestWnd* CPressureStudioDlg::GetTestPad() const { return m_pad; }

OrvexUiGdi::CProfileWnd* CPressureStudioDlg::GetCurveEditor() const { return m_editor; }

QTabWidget* CPressureStudioDlg::GetTabs() const { return qobject_cast<QTabWidget*>(GetDlgItem(kTabs)); }

// The order matters: the editor and the copy of the curves must exist before SelectCursor is
// called, because it puts a curve into the editor only when it finds both.
BOOL CPressureStudioDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (m_tablet) {
        m_tablet->SetPressureStudio(this);
        m_registered = true;
    }
    QTabWidget* tabs = GetTabs();
    if (tabs)
        tabs->setTabText(0, LoadResString(kStudioSetupTab));
    if (QWidget* place = GetDlgItem(kTestPad)) {
        // The placeholder control is the Qt parent and deletes the pad. m_pad is a QPointer, so it
        // turns null by itself when that happens.
        m_pad = new CPressureTestWnd(this, place);
        m_pad->setGeometry(place->rect());
        m_pad->show();
    }
    if (QWidget* place = GetDlgItem(kCurveEditor)) {
        m_editor = new OrvexUiGdi::CProfileWnd(place);
        m_editor->setGeometry(place->rect());
        // Gives the editor a straight curve to start with, which stays if no pen end is selected
        // below.
        const O2DDblCurve diagonal = OrvexUiGdi::CProfileWnd::Diagonal();
        m_editor->SetPressure(&diagonal);
        m_editor->show();
    }
    const QString tablet = m_tablet ? m_tablet->GetTabletName() : QString();
    SetDlgItemText(kTabletName, tablet.isEmpty() ? LoadResString(kStudioNoTablet) : tablet);
    if (m_tablet && m_tablet->GetCurvesInForce()) {
        // Edits go to this copy, which leaves the curves in force untouched until OnOK hands it
        // over. With no curves in force m_curves stays null, and the editor's curve is then not
        // kept per pen end.
        m_curves = std::make_unique<CPressureInputResponseCurves>();
        m_curves->CopyFrom(m_tablet->GetCurvesInForce());
    }
    // Selects the first pen end that reports pressure. SelectCursor sets m_cursor, which makes the
    // test fail for the rest: with cursors 0, 1, 2 where 1 and 2 report pressure, 1 is chosen and
    // 2 is passed over.
    if (m_tablet)
        for (const int cursor : m_tablet->GetCursors())
            if (m_cursor < 0 && m_tablet->CursorReportsPressure(cursor))
                SelectCursor(cursor);
    if (QWidget* clear = GetDlgItem(kClearCanvas))
        clear->hide();
    // No calibration is running yet, so this is the same idle state that OnCalibrationButton
    // restores after Accept or Cancel.
    setEnabledItem(*this, kAccept, false);
    setEnabledItem(*this, kCancelCalibration, false);
    setEnabledItem(*this, kDefineLabel, false);
    SetDlgItemText(kHint, LoadResString(kStudioTestHint));
    const CPreferences* preferences = CPreferences::Instance();
    CheckDlgButton(kEnablePressure, preferences && preferences->GetPressureInput() ? 1 : 0);
    SetDlgItemText(kPressureText, QStringLiteral("0%"));
    setEnabledItem(*this, kPressureText, m_cursorHasPressure);
    setEnabledItem(*this, kPressureLabel, m_cursorHasPressure);

    connectButton(kLoad, &CPressureStudioDlg::OnLoad);
    connectButton(kSave, &CPressureStudioDlg::OnSave);
    connectButton(kResetProfile, &CPressureStudioDlg::OnResetProfile);
    // These four share one handler that needs to know which was clicked, so each lambda captures
    // its own copy of id.
    for (const int id : {kSoftStrokes, kFirmStrokes, kAccept, kCancelCalibration})
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { OnCalibrationButton(id); });
    if (QWidget* bar = GetDlgItem(kPressureBar)) {
        // The lambda reads the members at paint time. A change of reading or pen end therefore
        // needs just an update() of the bar, with no state passed along.
        m_barPainter = std::make_unique<PressureBarPainter>([this](QWidget& frame) {
            QPainter painter(&frame);
            const QRect outside = frame.rect();
            const QColor lit = frame.palette().color(QPalette::Highlight).darker(125);
            painter.setPen(m_cursorHasPressure ? lit : kStudioBarEmptyFrame);
            // A one-pixel pen draws the right and bottom edges one pixel beyond the given size, so
            // the rectangle is shrunk by one to stay within the frame.
            painter.drawRect(outside.adjusted(0, 0, -1, -1));
            const QRect inside = outside.adjusted(1, 1, -1, -1);
            painter.fillRect(inside, m_cursorHasPressure ? QColor(Qt::white) : kStudioBarEmptyInside);
            QRect filled = inside;
            filled.setWidth(GetPressureBarFill(inside.width()));
            if (filled.width() > 0)
                painter.fillRect(filled, m_cursorHasPressure ? kStudioBarReading : kStudioBarNoPressure);
        });
        // The dialog owns the filter through m_barPainter; installing it does not hand it to the
        // bar.
        bar->installEventFilter(m_barPainter.get());
    }
    if (tabs) {
        addFunctionsTabs(*tabs);
        // Connected after the pages are added, so tab changes caused by adding them do not reach
        // onTabChanged.
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int tab) { onTabChanged(tab); });
        tabs->setCurrentIndex(0);
    }
    // setCurrentIndex(0) emits no signal when tab 0 is already current, so the first call is made
    // by hand; it also starts the pad's fading.
    onTabChanged(0);
    return TRUE;
}

// The button is the context object, so the connection ends when the button is destroyed. An id
// that is not a button is left unconnected.
void CPressureStudioDlg::connectButton(int id, void (CPressureStudioDlg::*handler)())
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
        QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
}

// Pages are appended in tablet order behind the setup tab, which keeps page i of m_functions at
// tab i + 1. GetFunctionsPage callers subtract one on the strength of that. Without a helper the
// count is 0 and no tab is added.
void CPressureStudioDlg::addFunctionsTabs(QTabWidget& tabs)
{
    CTabletHelper* helper = m_tablet ? m_tablet->FindTabletHelper() : nullptr;
    const int count = helper ? helper->GetState().GetTabletCount() : 0;
    for (int tablet = 0; tablet < count; ++tablet) {
        auto* holder = new QWidget(&tabs);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // The page calls back on a change, and the flag it sets decides whether OnOK saves the
        // tablet map.
        auto* page = new CPressureFunctionsWnd(holder, helper, [this] { m_functionsChanged = true; });
        page->setProperty("ctrlId", int(kFunctionsPage) + tablet);
        layout->addWidget(page);
        // A single tablet gets the plain title. With two or more, the number shown counts from 1,
        // so index 0 reads as tablet 1.
        const QString title = count == 1 ? LoadResString(kStudioFunctionsTab)
                                         : LoadResString(kStudioFunctionsOfTab).replace(QStringLiteral("%d"),
                                                                                      QString::number(tablet + 1));
        tabs.addTab(holder, title);
        m_functions.emplace_back(page);
    }
}

CPressureFunctionsWnd* CPressureStudioDlg::GetFunctionsPage(int tablet) const
{
    // The sign is tested before the conversion to size_t, where -1 would become a huge index.
    // Callers rely on this: the setup tab gives -1 and gets null. A page that has been destroyed
    // also gives null.
    return tablet >= 0 && size_t(tablet) < m_functions.size() ? m_functions[size_t(tablet)].data() : nullptr;
}

void CPressureStudioDlg::OnTabletControlsChanged()
{
    QTabWidget* tabs = GetTabs();
    // With the setup tab in front the index is -1 and there is no page to refresh. Pages that are
    // not on show are left alone.
    if (CPressureFunctionsWnd* page = tabs ? GetFunctionsPage(tabs->currentIndex() - 1) : nullptr)
        page->RefreshChangedControls();
}

void CPressureStudioDlg::onTabChanged(int tab)
{
    // The page is told its tablet whenever its tab comes to the front, not when it is created.
    if (CPressureFunctionsWnd* page = GetFunctionsPage(tab - 1))
        page->SetTablet(tab - 1);
    if (!m_pad)
        return;
    if (tab == 0) {
        m_pad->show();
        m_pad->StartFading();
        return;
    }
    // The pad is out of sight on the other tabs, so its timer is stopped there; returning to tab 0
    // starts it again.
    m_pad->StopFading();
}

bool CPressureStudioDlg::IsCursorInProximity() const { return m_tablet && m_tablet->IsCursorInProximity(); }

double CPressureStudioDlg::GetRawPressure() const
{
    // With no pen near, the pressure counts as full, so a stroke drawn with the mouse still has a
    // width. Otherwise a reading of 512 gives 512 / 1024 = 0.5.
    if (!IsCursorInProximity())
        return 1.0;
    return double(m_reading) / double(kPressureRange);
}

double CPressureStudioDlg::GetMappedPressure() const
{
    const double p = GetRawPressure();
    const O2DDblCurve* curve = m_editor ? m_editor->GetPressure() : nullptr;
    if (!curve)
        return p;
    const double r = EvaluateResponseCurve(*curve, p);
    // Scales the curve's result into the editor's range. With a lower end of 0.2, an upper end of
    // 0.8 and r = 0.5, the result is 0.2 + 0.6 * 0.5 = 0.5.
    return m_editor->GetLowerRange() + (m_editor->GetUpperRange() - m_editor->GetLowerRange()) * r;
}

int CPressureStudioDlg::GetPressureBarFill(int inner) const
{
    if (inner <= 0 || m_reading <= 0)
        return 0;
    // Rounds to the nearest pixel: a reading of 512 in a bar 98 wide fills 49. The minimum holds
    // the fill inside the frame.
    return std::min(inner, int(std::lround(double(m_reading) / kPressureRange * inner)));
}

void CPressureStudioDlg::showPressure()
{
    // Rounded to whole percent, so very light contact can still show 0%: a reading of 5 is 0.49
    // and gives 0, while 6 is 0.59 and gives 1.
    const int percent = m_reading <= 0 ? 0 : int(std::lround(double(m_reading) / kPressureRange * 100.0));
    SetDlgItemText(kPressureText, QStringLiteral("%1%").arg(percent));
    paintPressureBar();
}

void CPressureStudioDlg::paintPressureBar()
{
    if (QWidget* bar = GetDlgItem(kPressureBar))
        bar->update();
}

void CPressureStudioDlg::OnPenPacket(int cursor, int pressure, const QPointF& global)
{
    // A driver's reading past the pen's own range is held to it.
    const int reading = std::clamp(pressure, 0, int(kPressureRange));
    if (reading != m_reading) {
        const bool overPad = m_pad && m_pad->rect().contains(m_pad->mapFromGlobal(global).toPoint());
        // Decided before m_cursor can change below. A reading of 0 refreshes wherever the pen is,
        // so the display does not stay on an old value after the pen lifts away from the pad.
        const bool refresh = reading == 0 || overPad || cursor != m_cursor;
        // Must be stored before AddSample, because the pad asks the dialog for the pressure
        // instead of being given it.
        m_reading = reading;
        if (m_pad)
            m_pad->AddSample(m_pad->mapFromGlobal(global));
        if (refresh)
            showPressure();
    }
    if (cursor != m_cursor)
        SelectCursor(cursor);
}

void CPressureStudioDlg::OnCursorChange(int cursor) { SelectCursor(cursor); }

void CPressureStudioDlg::SelectCursor(int cursor)
{
    // Repeated calls for the current pen end do nothing, which keeps unsaved edits in the editor
    // from being overwritten.
    if (cursor == m_cursor || cursor < 0)
        return;
    if (m_curves && m_editor) {
        // The editor still holds the outgoing pen end's curve, so it is stored under the old
        // m_cursor before it is replaced; otherwise those edits would be lost.
        if (m_cursor >= 0) {
            const O2DDblCurve kept = m_editor->GetCurveOrDiagonal();
            m_curves->SetCurve(std::uint32_t(m_cursor), &kept);
        }
        // Adds the straight curve first, so that the Find below has an entry to return.
        if (!m_curves->Find(std::uint32_t(cursor))) {
            const O2DDblCurve straight = OrvexUiGdi::CProfileWnd::Diagonal();
            m_curves->SetCurve(std::uint32_t(cursor), &straight);
        }
        m_editor->SetPressure(m_curves->Find(std::uint32_t(cursor)));
    }
    SetDlgItemText(kCursorName, m_tablet ? m_tablet->GetCursorName(cursor) : QString());
    m_cursorHasPressure = m_tablet && m_tablet->CursorReportsPressure(cursor);
    setEnabledItem(*this, kPressureText, m_cursorHasPressure);
    setEnabledItem(*this, kPressureLabel, m_cursorHasPressure);
    // Set after the curves are exchanged, since the code above needs the old number. The bar is
    // repainted afterwards because its colours depend on m_cursorHasPressure.
    m_cursor = cursor;
    paintPressureBar();
}

O2DDblCurve CPressureStudioDlg::GetEditorCurve() const
{
    return m_editor ? m_editor->GetCurveOrDiagonal() : OrvexUiGdi::CProfileWnd::Diagonal();
}

void CPressureStudioDlg::SetEditorCurve(const O2DDblCurve& curve)
{
    if (m_editor)
        m_editor->SetPressure(&curve);
}

void CPressureStudioDlg::OnLoad()
{
    CPressureResponseProfileManagerDlg manager(GetDialogWindow());
    if (manager.DoModal() != IDOK)
        return;
    // A selection that has no curve leaves both the editor and the stored curve as they were.
    const O2DDblCurve* preset = CPressureInputResponseProfileTable::Instance().GetCurve(manager.GetSelection());
    if (!preset)
        return;
    // Stored for the current pen end as well as shown, so m_curves and the editor agree straight
    // away.
    if (m_curves && m_cursor >= 0)
        m_curves->SetCurve(std::uint32_t(m_cursor), preset);
    SetEditorCurve(*preset);
}

void CPressureStudioDlg::OnSave()
{
    const QString cursor = GetDlgItemText(kCursorName);
    const QString tablet = m_tablet ? m_tablet->GetTabletName() : QString();
    QString description = cursor;
    // Suggests the pen end's name, a space and the tablet's name; the space is left out when there
    // is no pen end name.
    if (!description.isEmpty())
        description += QLatin1Char(' ');
    description += tablet;
    CTextInputDlg ask(LoadResString(kStudioSaveCaption), LoadResString(kStudioSavePrompt), description,
                      GetDialogWindow());
    if (ask.DoModal() != IDOK)
        return;
    PressureProfileTable& presets = CPressureInputResponseProfileTable::Instance();
    // Tested before AddProfile, while the table can still be seen to be empty, so the defaults are
    // loaded ahead of the new profile.
    if (presets.GetCount() == 0)
        presets.LoadDefaultConfiguration();
    const O2DDblCurve curve = GetEditorCurve();
    presets.AddProfile(&curve, true, ask.GetText());
}

void CPressureStudioDlg::OnResetProfile()
{
    if (m_editor) {
        const O2DDblCurve straight = OrvexUiGdi::CProfileWnd::Diagonal();
        m_editor->SetPressure(&straight);
        m_editor->SetPressureRange(1.0, 0.0);
    }
    // The entry goes, but the editor keeps the straight curve, and the next change of pen end or
    // OnOK stores that under this number again.
    if (m_curves && m_cursor >= 0)
        m_curves->Remove(std::uint32_t(m_cursor));
}

// Handles all four calibration buttons. The soft and firm buttons start a run, with the chosen one
// checked and the other disabled; Accept and Cancel both end it and differ in whether the pad
// applies the result. Clicking the chosen button again starts its run over.
void CPressureStudioDlg::OnCalibrationButton(int id)
{
    const bool starting = id == kSoftStrokes || id == kFirmStrokes;
    setChecked(*this, kSoftStrokes, id == kSoftStrokes);
    setChecked(*this, kFirmStrokes, id == kFirmStrokes);
    setEnabledItem(*this, kSoftStrokes, !starting || id == kSoftStrokes);
    setEnabledItem(*this, kFirmStrokes, !starting || id == kFirmStrokes);
    setEnabledItem(*this, kAccept, starting);
    setEnabledItem(*this, kCancelCalibration, starting);
    setEnabledItem(*this, kDefineLabel, starting);
    SetDlgItemText(kHint, LoadResString(id == kSoftStrokes   ? kStudioSoftHint
                                        : id == kFirmStrokes ? kStudioFirmHint
                                                             : kStudioTestHint));
    if (!m_pad)
        return;
    if (starting)
        m_pad->StartCalibration(id == kSoftStrokes ? CPressureTestWnd::kSoftStrokes : CPressureTestWnd::kFirmStrokes);
    else
        m_pad->EndCalibration(id == kAccept);
}

void CPressureStudioDlg::OnOK()
{
    // SelectCursor stores a curve when the pen end changes, so the one still in the editor has to
    // be stored here, before the set is handed to the tablet.
    if (m_curves && m_cursor >= 0 && m_editor) {
        const O2DDblCurve kept = m_editor->GetCurveOrDiagonal();
        m_curves->SetCurve(std::uint32_t(m_cursor), &kept);
    }
    if (m_tablet && m_curves)
        m_tablet->SetResponseCurves(*m_curves);
    // The map is written only if a Functions page reported a change.
    if (m_tablet && m_functionsChanged)
        m_tablet->SaveTabletMap();
    if (CPreferences* preferences = CPreferences::Instance()) {
        preferences->SetPressureInput(IsDlgButtonChecked(kEnablePressure) == 1);
        preferences->SaveDefaultConfiguration();
    }
    OCBaseDialog::OnOK();
}

// The curves need no undoing, as the edited copy in m_curves is simply not handed to the tablet. A
// page may already be destroyed, hence the test on each pointer.
void CPressureStudioDlg::OnCancel()
{
    // The choices went into the map as they were made; Cancel gives the functions their commands back.
    for (const QPointer<CPressureFunctionsWnd>& page : m_functions)
        if (page)
            page->RevertChoices();
    m_functionsChanged = false;
    OCBaseDialog::OnCancel();
}

void CPressureStudioDlg::OnHelp() { OCWinHelp(kHelpContext, HELP_CONTEXT); }

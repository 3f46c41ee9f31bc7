/*
 * Builds the bar's panes and child controls and turns input on the zoom box and slider into zooms
 * of the active view. CreateBar lays out the panes first, then hangs the controls on them. A
 * slider move arrives as WM_HSCROLL and either zooms at once or, while the view is rendering and
 * the last zoom is recent, is held for the timer. In the other direction SetZoomPercent moves the
 * slider without causing a scroll message. Progress controls borrow the prompt pane and give its
 * text back when hidden.
 */
#include "app/VantilStatusBar.h"

#include "controls/ZoomToolbarCombo.h"
#include "document/ImageManager.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/OUIProgressCtrl.h"
#include "platform/ui/WinApp.h"
#include "view/ui/VantilView.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QWidget>

#include <iterator>

namespace {

// The order here is the order on the bar. CreateBar addresses the page number, the prompt (id 0)
// and the cursor position by the fixed indexes 2, 6 and 7, so moving a pane means changing those
// too.
constexpr UINT kStatusBarIndicators[] = {
    1554, 32788, 1556, 32785, 1553, 1555, 0, 177, 33493, 33480, 1084, 32787, 1313, 2360, 32784, 32357, 32783,
};

constexpr UINT kDynamicPreviewPane = 262;
constexpr UINT kRotateCanvasPane = 2360;
constexpr UINT kHelpPrompt = 57345;
constexpr UINT kPageManagerPrompt = 1702;
constexpr UINT kFullPageText = 2015;
constexpr UINT kPageWidthText = 2016;
constexpr DWORD kPaneButtonFlags = 0x4280;
constexpr int kProgressControlId = 100;
constexpr int kZoomComboMinWidth = 34;
constexpr int kZoomComboArrowRoom = 28;

// The slider's zoom table: (start factor, step, steps); 100 % sits at position 30.
struct SliderSegment {
    double start;
    double step;
    int steps;
};
// Each segment ends where the next starts: 0.02 + 5 x 0.046 = 0.25, 0.25 + 25 x 0.03 = 1.0, 1.0 +
// 50 x 0.08 = 5.0. The last one runs to 50.0, which makes 105 steps in all. A gap would make the
// zoom jump.
constexpr SliderSegment kSliderSegments[] = {{0.02, 0.046, 5}, {0.25, 0.03, 25}, {1.0, 0.08, 50}, {5.0, 1.8, 25}};

QString LastLineOfPaneString(UINT id) { return LoadResString(id).section(QLatin1Char('\n'), -1); }

// The leading number of a text, as the C library reads it: "250 %" is 250, letters alone are 0.
double LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    for (; end < trimmed.size(); ++end) {
        const QChar ch = trimmed[end];
        if (ch.isDigit())
            seenDigit = true;
        else if (ch == QLatin1Char('.') && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    // The digit test keeps a lone sign or point from counting as a number. A second point ends the
    // scan, so "1.5.2" reads as 1.5.
    return seenDigit ? trimmed.left(end).toDouble() : 0.0;
}

// Cut to 32 bits, the count wraps about every 49.7 days. Unsigned subtraction still gives the
// right interval across a wrap: 50 - 4294967290 is 56.
quint32 SystemTicks() { return quint32(QDateTime::currentMSecsSinceEpoch()); }

} // namespace

BEGIN_MESSAGE_MAP(CVantilStatusBar, OUIStatusBarEx)
    ON_WM_MOUSEMOVE()
    ON_CBN_SELCHANGE(CVantilStatusBar::kZoomComboId, &CVantilStatusBar::OnZoomComboChange)
    ON_WM_TIMER()
    ON_MESSAGE(WM_HSCROLL, &CVantilStatusBar::OnHScroll)
END_MESSAGE_MAP()

const UINT* CVantilStatusBar::GetIndicators(int* count)
{
    if (count)
        *count = int(std::size(kStatusBarIndicators));
    return kStatusBarIndicators;
}

CVantilStatusBar::CVantilStatusBar(CWnd* mainFrame)
    : m_mainFrame(mainFrame), m_ticks(SystemTicks), m_view([] { return GetActiveVantilView(); }),
      m_rendering([](const CVantilView& view) { return view.IsRendering(); })
{
}

CVantilStatusBar::~CVantilStatusBar()
{
    // The children go while the base part of the bar still exists. HideProgress also writes to a
    // pane, so it cannot wait for member destruction.
    HideProgress();
    m_controls.clear();
    if (m_slider.GetSafeHwnd())
        m_slider.DestroyWindow();
}

int CVantilStatusBar::CreateBar(CWnd* parent)
{
    if (!Create(parent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
        return 0;
    if (m_mainFrame)
        SetOwner(m_mainFrame);
    int count = 0;
    const UINT* indicators = GetIndicators(&count);
    SetIndicators(indicators, count);
    SetPaneInfo(2, kPageNumberId, 0, 72);
    SetPaneText(2, LoadResString(kPageNumberId));
    SetPaneInfo(6, 0, SBPS_STRETCH, 1);
    SetPaneInfo(7, kCursorPositionId, 0, 100);
    // Reads the pane's extended info, changes two fields and writes it back, so the other fields
    // survive. An id without a pane is passed over.
    const auto extend = [this](UINT id, DWORD flags, int setting2) {
        const int index = CommandToIndex(id);
        if (index < 0)
            return;
        PaneInfoEx info = GetPaneInfoEx(index);
        info.flags = flags;
        info.setting2 = setting2;
        SetPaneInfoEx(index, info);
    };
    extend(kPageNumberId, 0x3210, 6);
    if (const int prompt = CommandToIndex(0); prompt >= 0) {
        PaneInfoEx info = GetPaneInfoEx(prompt);
        info.flags = 0x800;
        SetPaneInfoEx(prompt, info);
    }
    extend(kCursorPositionId, 0x20, 0);
    SetPaneText(CommandToIndex(kCursorPositionId), QString());
    extend(kZoomSliderId, 0x4000, 0);
    setPaneButton(1554, "Buttons/Status Bar/First Page.png", 0);
    setPaneButton(32788, "Buttons/Status Bar/Previous Page.png", 0);
    setPaneButton(32785, "Buttons/Status Bar/Next Page.png", 0);
    setPaneButton(1553, "Buttons/Status Bar/Last Page.png", 0);
    setPaneButton(1555, "Buttons/Status Bar/Page Manager.png", 0);
    setPaneButton(kRotateCanvasPane, "Buttons/Status Bar/Rotate Canvas.png", 0xA000);
    setPaneButton(kDynamicPreviewPane, "Buttons/Status Bar/Dynamic Preview.png", 0x8000);
    setPaneButton(32787, "Buttons/Status Bar/Zoom Tool.png", 0x1000);
    setPaneButton(1313, "Buttons/Status Bar/Pan Tool.png", 0);

    // The map owns the box, while the pane gets a plain pointer through AddControl. If Create
    // fails, the box is dropped here, GetZoomCombo returns null and the bar still comes up.
    auto combo = std::make_unique<ZoomToolbarCombo>();
    const int comboWidth = zoomComboWidth();
    if (combo->Create(this, WS_CHILD | WS_VISIBLE, CRect(0, 0, comboWidth, 160), kZoomComboId)) {
        combo->SetDroppedWidth(qMax(68, comboWidth));
        const int index = CommandToIndex(kZoomComboId);
        if (index >= 0) {
            SetPaneInfo(index, kZoomComboId, SBPS_NOBORDERS, comboWidth);
            SetPaneText(index, QString());
            AddControl(index, combo.get());
        }
        m_controls[kZoomComboId] = std::move(combo);
    }
    setPaneButton(33480, "Buttons/Status Bar/Solo Mode.png", 0x1000);
    setPaneButton(33493, "Buttons/Status Bar/Clip Mode.png", 0);
    addZoomSlider(kZoomSliderId, SIZE{130, 15});
    setPaneButton(32783, "Buttons/Status Bar/Fit Page.png", 0);
    setPaneButton(1084, "Buttons/Status Bar/Rule Of Thirds.png", 0);
    SetMinHeight(24);
    RepositionControls();
    return 1;
}

void CVantilStatusBar::setPaneButton(UINT id, const char* imagePath, DWORD extraFlags)
{
    const int index = CommandToIndex(id);
    if (index < 0)
        return;
    PaneInfoEx info = GetPaneInfoEx(index);
    info.flags = extraFlags | kPaneButtonFlags;
    info.image = ImageManager::Instance()->GetImage(QString::fromLatin1(imagePath));
    info.tooltip = LastLineOfPaneString(id);
    SetPaneInfoEx(index, info);
    UINT paneId = 0;
    UINT style = 0;
    int width = 0;
    // Id and style are read back because SetPaneInfo takes them together with the width; only the
    // width changes, to that of the picture.
    GetPaneInfo(index, paneId, style, width);
    SetPaneInfo(index, paneId, style, info.image.width());
}

void CVantilStatusBar::addZoomSlider(UINT paneId, const SIZE& size)
{
    if (!m_slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), this, paneId))
        return;
    for (const SliderSegment& segment : kSliderSegments)
        m_slider.AddSegment(segment.start, segment.step, segment.steps);
    // The range has to be in place before SetZoom, which clamps to it; a maximum below 30 would
    // cut off the start at 100 %.
    m_slider.SetRange(0, m_slider.GetTotalSteps(), false);
    m_slider.SetZoom(1.0);
    m_slider.AddTick(m_slider.ZoomToPosition(1.0), 2, true);
    m_slider.SetShiftSuppressesSnap(true);
    const int index = CommandToIndex(paneId);
    if (index >= 0) {
        SetPaneInfo(index, paneId, SBPS_NOBORDERS, size.cx);
        SetPaneText(index, QString());
        AddControl(index, &m_slider);
    }
    m_sliderPaneId = paneId;
}

int CVantilStatusBar::zoomComboWidth() const
{
    // 34 pixels hold "100%" in a small bar font; a desktop combo box also needs room for its arrow.
    const QWidget* widget = GetWidget();
    const int text = widget ? QFontMetrics(widget->font()).horizontalAdvance(QStringLiteral("5000 %")) : 0;
    // A text 40 pixels wide gives 68. Without a widget the text counts as 0 and the minimum of 34
    // applies.
    return qMax(kZoomComboMinWidth, text + kZoomComboArrowRoom);
}

ZoomToolbarCombo* CVantilStatusBar::GetZoomCombo() const
{
    const auto found = m_controls.find(kZoomComboId);
    // The cast holds because CreateBar alone fills this map, and under this id it puts a
    // ZoomToolbarCombo.
    return found == m_controls.end() ? nullptr : static_cast<ZoomToolbarCombo*>(found->second.get());
}

CVantilView* CVantilStatusBar::activeView() const { return m_view ? m_view() : nullptr; }

// ---- Progress ----

bool CVantilStatusBar::ShowProgress(const QString* caption, int minimum, int maximum, int position, int,
                                    DWORD options, COLORREF textColour, COLORREF barColour1, COLORREF barColour2,
                                    bool plain)
{
    const int prompt = CommandToIndex(0);
    if (prompt < 0)
        return false;
    CRect rect;
    GetItemRect(prompt, &rect);
    rect.InflateRect(-2, -2);
    rect.top += 2;
    if (caption) {
        const QString text = *caption + QLatin1Char(' ');
        // Once a control is up the pane may already show a caption, and saving that would later
        // bring the caption back as the prompt.
        if (!m_progress && !m_plainProgress)
            m_savedPrompt = GetPaneText(prompt);
        SetPaneText(prompt, text);
        const QWidget* widget = GetWidget();
        rect.left += (widget ? QFontMetrics(widget->font()).horizontalAdvance(text) : 0) + 1;
    }
    auto& control = plain ? m_plainProgress : m_progress;
    if (!control) {
        control = std::make_unique<OUIProgressCtrl>();
        // Created hidden, then given its range, position and place, so it first appears in its
        // final state. On failure the slot is emptied so that a later call tries again.
        if (!control->Create(this, options & ~WS_VISIBLE, rect, plain ? kProgressControlId : 0)) {
            control.reset();
            return false;
        }
    }
    control->SetRange(minimum, maximum);
    control->SetPos(position);
    if (!plain) {
        control->SetTextColour(textColour);
        control->SetBarColours(barColour1, barColour2);
    }
    control->MoveWindow(rect);
    control->ShowWindow(SW_SHOW);
    return true;
}

void CVantilStatusBar::SetProgressRange(int minimum, int maximum, int position)
{
    for (auto* control : {m_progress.get(), m_plainProgress.get()}) {
        if (control) {
            control->SetRange(minimum, maximum);
            control->SetPos(position);
        }
    }
}

void CVantilStatusBar::SetProgressPos(int position)
{
    for (auto* control : {m_progress.get(), m_plainProgress.get()}) {
        if (control)
            control->SetPos(position);
    }
}

void CVantilStatusBar::HideProgress()
{
    for (auto* control : {&m_progress, &m_plainProgress}) {
        if (!*control)
            continue;
        (*control)->DestroyWindow();
        control->reset();
        SetPaneText(CommandToIndex(0), m_savedPrompt);
    }
}

OUIProgressCtrl* CVantilStatusBar::GetProgress() const
{
    return m_progress ? m_progress.get() : m_plainProgress.get();
}

// ---- Zoom ----

void CVantilStatusBar::SetZoomPercent(int percent)
{
    // The stored value is optional, so the first call gets through whatever the percent, even 0.
    if (m_zoomPercent == percent)
        return;
    m_zoomPercent = percent;
    m_slider.SetZoom(percent / 100.0);
    // The pane id stays 0, which is the prompt's id, if the slider window could not be made, so
    // the handle has to be checked as well.
    if (const int index = CommandToIndex(m_sliderPaneId); index >= 0 && m_slider.GetSafeHwnd())
        m_slider.Invalidate();
}

// Gives the view whole percents, cut rather than rounded: slider position 1 is 0.066, or 6.6 %,
// and becomes 6. The tick is taken after the view call, so time spent there does not count towards
// the throttle.
void CVantilStatusBar::applySliderZoom(double factor)
{
    if (CVantilView* view = activeView())
        view->SetZoomPercent(int(factor * 100.0));
    m_sliderTick = m_ticks();
    m_heldZoom = 0.0;
}

// Takes the slider's present position, not the one in the message, so a queue of old messages
// lands on the latest place. With the last zoom at tick 1000, a move at 1100 during rendering is
// held, as 100 <= 150; one at 1151 goes straight through. A tick of 0 means no zoom yet, so the
// first move is not held.
LRESULT CVantilStatusBar::OnHScroll(WPARAM, LPARAM lParam)
{
    CVantilView* view = activeView();
    if (view && m_rendering(*view) && m_sliderTick != 0 && m_ticks() - m_sliderTick <= kSliderThrottleMs) {
        m_heldZoom = m_slider.PositionToZoom(m_slider.GetPosition());
        SetTimer(kSliderTimer, kSliderThrottleMs);
        return 0;
    }
    if (reinterpret_cast<HWND>(lParam) != m_slider.GetSafeHwnd())
        return 0;
    applySliderZoom(m_slider.PositionToZoom(m_slider.GetPosition()));
    // The call above has cleared the held zoom, so the timer has nothing left to do.
    KillTimer(kSliderTimer);
    return 0;
}

void CVantilStatusBar::OnTimer(UINT_PTR id)
{
    if (id != kSliderTimer)
        return;
    KillTimer(kSliderTimer);
    // 0.0 stands for nothing held; the table's lowest zoom is 0.02. The held value is applied even
    // if the view is still rendering, so the last slider move is not lost.
    if (m_heldZoom != 0.0)
        applySliderZoom(m_heldZoom);
    m_heldZoom = 0.0;
    m_sliderTick = m_ticks();
}

void CVantilStatusBar::OnZoomComboChange()
{
    CVantilView* view = activeView();
    ZoomToolbarCombo* combo = GetZoomCombo();
    if (!view || !combo)
        return;
    // The two page fits are recognised by their resource strings. Other text goes to the number
    // reader: "66.7 %" gives 66, and text that starts with no number gives 0.
    const QString text = combo->GetText();
    if (text.compare(LoadResString(kFullPageText), Qt::CaseInsensitive) == 0)
        view->ZoomToSpread(-1);
    else if (text.compare(LoadResString(kPageWidthText), Qt::CaseInsensitive) == 0)
        view->ZoomToSpreadWidth(-1);
    else
        view->SetZoomPercent(int(LeadingNumber(text)));
    view->SetFocus();
}

// ---- Prompts and menus ----

UINT CVantilStatusBar::PromptIdForPane(UINT paneId, bool keyframeAnimation)
{
    if (paneId == 0 || paneId == kCursorPositionId)
        return kHelpPrompt;
    // With keyframe animation the page number pane falls through to the string of its own id.
    if (paneId == kPageNumberId && !keyframeAnimation)
        return kPageManagerPrompt;
    return paneId;
}

void CVantilStatusBar::OnMouseMove(UINT, CPoint point)
{
    CVantilView* view = activeView();
    CVantilDoc* document = view ? view->GetDocument() : nullptr;
    const int index = HitTestPane(point);
    if (!document || index < 0)
        return;
    const UINT prompt = PromptIdForPane(GetItemID(index), document->IsKeyframeAnimation());
    // The first line of a pane's string is the prompt; setPaneButton uses the last line as the
    // tooltip.
    const QString text = LoadResString(prompt).section(QLatin1Char('\n'), 0, 0);
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_mainFrame))
        frame->SetMessageText(text);
}

bool CVantilStatusBar::OnPaneMenu(int index, const CPoint&, bool flag)
{
    if (flag)
        return false;
    const UINT id = GetItemID(index);
    QString name;
    if (id == kDynamicPreviewPane)
        name = QStringLiteral("PopupMenu_DynamicPreview");
    else if (id == kRotateCanvasPane)
        name = QStringLiteral("PopupMenu_CanvasRotation");
    else
        return false;
    OUIPopupMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(name);
    if (!menu)
        return false;
    CRect pane;
    GetItemRect(index, &pane);
    // The menu opens at the pane's lower left corner whatever the click point, and TrackPopupMenu
    // wants that corner in screen coordinates.
    CPoint corner(pane.left, pane.bottom);
    ClientToScreen(&corner);
    menu->TrackPopupMenu(TPM_LEFTALIGN, corner.x, corner.y, AfxGetMainWnd());
    return true;
}

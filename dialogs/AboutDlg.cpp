/*
 * Shows the product picture with a version line, as an about box and as a splash window at
 * start-up. Both paint through PaintBox, which an event filter calls in place of the window's own
 * painting. The splash lives on the heap and is tracked by gSplashWindow: ShowSplashScreen creates
 * it, the timer or HideSplashScreen destroys its window, and PostNcDestroy then deletes it. It
 * starts disabled, so EnableSplashScreen has to come before ShowSplashScreen.
 */
#include "dialogs/AboutDlg.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr unsigned kIdsAboutVersionLine = 1515;
constexpr unsigned kIdsAboutNotice = 63762;
constexpr unsigned kIdsSplashLoading = 1327;
// The version line sits in the band from this fraction of the height down to the bottom.
constexpr double kAboutVersionBandTop = 0.945;
const QColor kAboutTextColour(0x35, 0x35, 0x35);
// The picture: the start-up screen's blue behind the product's name, over a light foot for the version line.
const QColor kAboutShadeTop(0x2E, 0x5C, 0x8A);
const QColor kAboutShadeBottom(0x17, 0x2F, 0x4A);
const QColor kAboutFoot(0xF4, 0xF4, 0xF4);
// Must stay above kAboutVersionBandTop, so that the dark version text falls on the light foot and
// not on the blue.
constexpr double kAboutFootTop = 0.9;

int gSplashEnabled = 0;
CSplashWnd* gSplashWindow = nullptr;

QWidget* AboutMainWidget()
{
    const CWnd* mainWindow = AfxGetMainWnd();
    return mainWindow ? mainWindow->GetWidget() : nullptr;
}

// Centres the fixed-size box on the monitor of the main window, or on the primary one without it.
void CentreAboutBox(QWidget& box)
{
    QWidget* main = AboutMainWidget();
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    box.setFixedSize(CAboutDlg::kWidth, CAboutDlg::kHeight);
    if (!screen)
        return;
    QRect rect(0, 0, CAboutDlg::kWidth, CAboutDlg::kHeight);
    // The available geometry leaves out task bars and docks, so the box is centred in the space
    // that is free.
    rect.moveCenter(screen->availableGeometry().center());
    box.move(rect.topLeft());
    box.raise();
}

// Draws the box in place of the window's own painting.
class CAboutPainter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        // The cast holds because the filter is installed on the dialog window, which is a widget.
        auto* widget = static_cast<QWidget*>(target);
        QPainter painter(widget);
        CAboutDlg::PaintBox(painter, widget->rect());
        // True stops the event here; otherwise the window would paint itself over the box.
        return true;
    }
};

} // namespace

// ---- About box ----

BEGIN_MESSAGE_MAP(CAboutDlg, OCBaseDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

QString CAboutDlg::GetVersionLine()
{
    return LoadResString(kIdsAboutVersionLine) + QLatin1Char(' ') + LoadResString(kIdsAboutNotice);
}

QImage CAboutDlg::MakeBackground()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // One truncated value ends the gradient and starts the foot, so no gap or overlap can appear
    // between them.
    const int footTop = static_cast<int>(kAboutFootTop * kHeight);
    QLinearGradient shade(0, 0, 0, footTop);
    shade.setColorAt(0, kAboutShadeTop);
    shade.setColorAt(1, kAboutShadeBottom);
    painter.fillRect(0, 0, kWidth, footTop, shade);
    painter.fillRect(0, footTop, kWidth, kHeight - footTop, kAboutFoot);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(46, 0, kWidth - 92, footTop), Qt::AlignLeft | Qt::AlignVCenter,
                     OCVersionString(QStringLiteral("%=ProductName%")));
    return image;
}

void CAboutDlg::PaintBox(QPainter& painter, const QRect& rect)
{
    painter.drawImage(rect.topLeft(), MakeBackground());
    painter.setPen(kAboutTextColour);
    painter.setFont(QApplication::font());
    const int top = static_cast<int>(kAboutVersionBandTop * rect.height());
    // QRect's bottom() is the last row inside, hence the + 1. For a box at 0 and 300 high, top is
    // 283 and the band takes the remaining 17 rows.
    const QRect band(rect.left(), rect.top() + top, rect.width(), rect.bottom() + 1 - (rect.top() + top));
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, GetVersionLine());
}

BOOL CAboutDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    window->setWindowTitle(OCVersionString::Expand(window->windowTitle()));
    // The window is the filter's parent and deletes it.
    window->installEventFilter(new CAboutPainter(window));
    CentreAboutBox(*window);
    // Only a click closes the box; the button stays for Enter and Escape.
    if (QWidget* ok = GetDlgItem(IDOK)) {
        ok->hide();
        // The splash comes through here too. While there is no main window, the hidden button is
        // disabled and does not answer the keys.
        ok->setEnabled(AfxGetMainWnd() != nullptr);
    }
    return TRUE;
}

void CAboutDlg::OnLButtonDown(UINT, CPoint)
{
    CDialog::OnOK();
}

// ---- Splash window ----

BEGIN_MESSAGE_MAP(CSplashWnd, CAboutDlg)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    // Reached from PostNcDestroy and from the delete after a failed Create. In both cases the
    // pointer is cleared, so a later ShowSplashScreen can make a new window.
    if (gSplashWindow == this)
        gSplashWindow = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    gSplashEnabled = enable ? 1 : 0;
    if (!enable && gSplashWindow)
        HideSplashScreen();
}

bool CSplashWnd::IsSplashScreenEnabled()
{
    return gSplashEnabled != 0;
}

CSplashWnd* CSplashWnd::GetSplashWindow()
{
    return gSplashWindow;
}

void CSplashWnd::ShowSplashScreen(CWnd* parent)
{
    if (!gSplashEnabled || gSplashWindow)
        return;
    // The window deletes itself once destroyed.
    auto* splash = new CSplashWnd;
    gSplashWindow = splash;
    // The string literal is always true, so Create alone decides the outcome.
    if (!OC_VERIFY(splash->Create(IDD, parent) && "ABOUTDLG")) {
        delete splash;
        return;
    }
    splash->UpdateWindow();
}

void CSplashWnd::HideSplashScreen()
{
    // Destroying the window leads to PostNcDestroy, which deletes the object, so the pointer must
    // not be used after this call.
    if (gSplashWindow)
        gSplashWindow->DestroyWindow();
    if (CWnd* mainWindow = AfxGetMainWnd())
        mainWindow->UpdateWindow();
}

BOOL CSplashWnd::OnInitDialog()
{
    // The base must run first: it sets the painter, the place and the expanded title, which the
    // loading text then replaces.
    CAboutDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    // The title shows on the task bar while the program loads.
    SetWindowText(LoadResString(kIdsSplashLoading));
    window->setWindowIcon(QApplication::windowIcon());
    return TRUE;
}

int CSplashWnd::OnCreate(CREATESTRUCT*)
{
    if (QWidget* window = GetWidget())
        CentreAboutBox(*window);
    SetTimer(kHideTimerId, kHideTimerMs);
    return 0;
}

void CSplashWnd::OnTimer(UINT_PTR id)
{
    if (id != kHideTimerId)
        return;
    QWidget* active = QApplication::activeWindow();
    // Qt's activeWindow knows this application's windows alone, so another program coming to the
    // front does not count.
    const bool otherActive = active && active != GetWidget();
    // The splash stays until there is a main window or another window of the application, such as
    // a message at start-up, is active. Until then the timer goes on ticking.
    if (!AfxGetMainWnd() && !otherActive)
        return;
    // Stopped before the deferred hide is queued, so that no further tick can queue a second one.
    KillTimer(kHideTimerId);
    // The window goes once its timer event is over.
    QTimer::singleShot(0, qApp, [] { HideSplashScreen(); });
}

void CSplashWnd::PostNcDestroy()
{
    // The object must come from new, as in ShowSplashScreen, and nothing may touch it after this.
    delete this;
}

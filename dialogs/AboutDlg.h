#pragma once
// CAboutDlg: the about box, the program's version line on a fixed 599 x 337 picture; any click closes it.
// CSplashWnd: the same box shown modelessly while the program starts, gone at the first timer tick after the
// main window exists.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class QImage;
class QPainter;
class QRect;

class CAboutDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2539;
    static constexpr int kWidth = 599;
    static constexpr int kHeight = 337;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // The line drawn at the foot of the box: the version and a short notice.
    static QString GetVersionLine();
    // The box's picture, kWidth x kHeight: the product's name over a light foot that carries the line.
    static QImage MakeBackground();
    // Paints the box into rect (the client area).
    static void PaintBox(QPainter& painter, const QRect& rect);

protected:
    BOOL OnInitDialog() override;
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

class CSplashWnd : public CAboutDlg {
public:
    static constexpr UINT_PTR kHideTimerId = 104;
    static constexpr UINT kHideTimerMs = 750;

    ~CSplashWnd() override;

    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();
    // Shows the splash when enabled and none is shown yet.
    static void ShowSplashScreen(CWnd* parent = nullptr);
    static void HideSplashScreen();
    // The splash shown now, or null.
    static CSplashWnd* GetSplashWindow();

protected:
    BOOL OnInitDialog() override;
    int OnCreate(CREATESTRUCT* create);
    void OnTimer(UINT_PTR id);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CSplashWnd() = default;
};

#pragma once
// OUIProgressCtrl: a progress bar with its own text colour and a two-colour bar, as long operations show it in
// the status bar.
#include "platform/ui/Wnd.h"
#include "platform/win/WinTypes.h"

class QProgressBar;

class OUIProgressCtrl : public CWnd {
public:
    OUIProgressCtrl();
    ~OUIProgressCtrl() override;

    // A child of parent at rect; options are window styles (WS_VISIBLE shows it at once).
    BOOL Create(CWnd* parent, DWORD options, const RECT& rect, UINT id = 0);

    // An empty or inverted range shows as 0 to 1.
    void SetRange(int minimum, int maximum);
    void SetPos(int position);
    int GetPos() const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetTextColour(COLORREF colour);
    // The bar runs from the first colour to the second.
    void SetBarColours(COLORREF first, COLORREF second);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QProgressBar* bar() const;
    void applyStyle();

    COLORREF m_textColour = 0;
    COLORREF m_barFirst = 0;
    COLORREF m_barSecond = 0;
    bool m_coloured = false;
};

#pragma once
// CObjectOrderSlider: the arrange pane's depth slider: the stacking position of a single selected object among
// the objects beside it. Without one object to place it shows an intermediate state (no position) and is off.
// Letting go of the slider at a new position tells the parent (WM_COMMAND with the control's id).
#include "platform/ui/Wnd.h"

class QSlider;

class CObjectOrderSlider : public CWnd {
public:
    CObjectOrderSlider();
    ~CObjectOrderSlider() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The range and position (a range of 0 to 100 until the first values).
    void SetValues(int minimum, int maximum, int position);
    int GetPosition() const;
    int GetMaximum() const;
    void SetIntermediate(bool intermediate);
    bool IsIntermediate() const { return m_intermediate; }
    // Moves the slider to position as a drag that ends there would (tests call it too).
    void DragTo(int position);

    QSlider* GetSlider() const { return m_slider; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void released();

    QSlider* m_slider = nullptr;
    bool m_intermediate = false;
    bool m_intermediateShown = false;   // the slider shows m_intermediate
    int m_lastPosition = 0;
};

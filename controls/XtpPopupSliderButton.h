#pragma once
// XtpPopupSliderButton: a bar button that drops down a slider (XtpSlider). While the slider is dragged the
// command hears kMoved (1234); the release runs the command as an execute notification (CBN_XTP_EXECUTE) whose
// handler reads GetValue. The command's update handler sets the range, the value and the track's length
// (ShowSetting), except while the slider is open.
#include "platform/ui/XTPCommandBars.h"

#include <memory>

class XtpSlider;

class XtpPopupSliderButton : public CXTPControl {
public:
    static constexpr UINT kMoved = 1234;

    XtpPopupSliderButton();
    ~XtpPopupSliderButton() override;

    // Makes the bar control factory build this class under its name ("XtpPopupSliderButton").
    static void RegisterClass();

    XtpSlider* GetSlider() const { return m_slider.get(); }
    int GetValue() const;
    void ShowSetting(int minimum, int maximum, int value, int length);

    // Drops the slider down under the button (nothing while disabled).
    void OpenSlider();

protected:
    QAction* createAction(QWidget* bar) override;
    void attachedTo(CXTPCommandBar& bar) override;

private:
    std::unique_ptr<XtpSlider> m_slider;
};

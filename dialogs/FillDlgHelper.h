/*
 * Ties the controls of a gradient-stop editor to the model held by its base class. A control
 * writes to the model together with its own id as the source; Notify carries the change back to
 * the controls and passes over the one that caused it. Each OnInitDialog runs the base first, then
 * sets up its controls, and finally calls Notify by hand to fill them. The free functions between
 * the two templates convert transparency levels and place the level slider.
 */
#pragma once
// The two layers over the stop editors' bases. CFillDlgHelper edits the current stop's colour (a colour
// button with its flyout and a tint field) and the tint of the whole fill, and previews a fill.
// CTranspDlgHelper edits the current stop's transparency level (a slider of 0..255 and a percent field) and
// previews a transparency. Fill is the kind the editor works on.
#include "controls/FillPreviewWnd.h"
#include "controls/GradientSliderCtrl.h"
#include "controls/GradientStopsWnd.h"
#include "controls/TintEditSpinCtrl.h"
#include "dialogs/ColourFlyoutChoice.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIColourButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace OrvexGDI {
class CFillBitmap;
}

// Base supplies the model, document, preview and fill tint used here. Members of a template are
// instantiated only when used, so Base has to accept just the constructor that a dialog calls.
template <class Base, class Fill>
class CFillDlgHelper : public Base {
public:
    // These ids name the dialog controls and also serve as the source of model changes, so 0 in a
    // notification matches none of them.
    static constexpr int kColourId = 4373;
    static constexpr int kStopTintId = 4405;
    static constexpr int kFillTintId = 4402;

    CFillDlgHelper(UINT templateId, const CVantilDoc* document, Fill& fill, QWidget* parent)
        : Base(templateId, document, fill, parent)
    {
    }
    // Only over a base that edits a picture's recolouring.
    CFillDlgHelper(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillBitmap& fill, QWidget* parent)
        : Base(templateId, document, fill, parent)
    {
    }

    CTintEditSpinCtrl& GetStopTintField() { return m_stopTint; }
    CTintEditSpinCtrl& GetFillTintField() { return m_fillTintField; }
    OUIColourButton* GetColourButton() const { return m_colourButton; }

    void Notify(int code, int source) override
    {
        // The base handles every code first; below, only a change of the current stop or of a
        // colour matters.
        Base::Notify(code, source);
        if (code != GradientNotificationReceiver::kCurrentChanged && code != GradientNotificationReceiver::kColourChanged)
            return;
        const GradientStopsModel& model = this->GetModel();
        const OrvexGDI::CColour& colour = model.GetStop(model.GetCurrentStop()).GetColour();
        // The button shows the colour without its tint, since the tint has a field of its own.
        if (m_colourButton)
            m_colourButton->SetColour(colour.GetUntintedRGB());
        // While the user types a tint, the field is the source; setting it again would disturb the
        // text being edited.
        if (source != kStopTintId)
            m_stopTint.SetTint(colour.GetTint());
    }

    // The colour flyout of the current stop.
    void ChooseStopColour()
    {
        GradientStopsModel& model = this->GetModel();
        if (!m_colourButton || model.GetStopCount() == 0)
            return;
        // A clone is needed because the callback below changes this very stop while the flyout is
        // still in use.
        const std::unique_ptr<OrvexGDI::CColour> current = model.GetStop(model.GetCurrentStop()).GetColour().Clone();
        const auto chosen = ChooseColourInFlyout(*m_colourButton, *current, this->GetDocument(), this,
                                                 [this](const OrvexGDI::CColour& colour) {
                                                     this->GetModel().SetCurrentStopColour(kColourId, colour);
                                                 });
        if (chosen)
            model.SetCurrentStopColour(kColourId, *chosen);
    }

protected:
    BOOL OnInitDialog() override
    {
        Base::OnInitDialog();
        QDialog* window = this->GetDialogWindow();
        m_colourButton = new OUIColourButton(window);
        if (m_colourButton->CreateFromButton(window, kColourId)) {
            m_colourButton->m_bOption = 1;
            QObject::connect(m_colourButton.data(), &QPushButton::clicked, window, [this] { ChooseStopColour(); });
        }
        m_stopTint.Attach(qobject_cast<QLineEdit*>(this->GetDlgItem(kStopTintId)));
        m_stopTint.SetNotifyHandler([this](int code) {
            // Only the changing code writes to the model; other codes from the field are ignored.
            if (code == CTintEditSpinCtrl::kNotifyChanging)
                this->GetModel().SetCurrentStopTint(kStopTintId, m_stopTint.GetTint());
        });
        m_fillTintField.Attach(qobject_cast<QLineEdit*>(this->GetDlgItem(kFillTintId)));
        // The tint is put in before the handler is set, so showing the initial value does not call
        // SetFillTint.
        m_fillTintField.SetTint(this->GetFillTint());
        m_fillTintField.SetNotifyHandler([this](int code) {
            if (code == CTintEditSpinCtrl::kNotifyChanging)
                this->SetFillTint(m_fillTintField.GetTint());
        });
        // Source 0 makes Notify fill the tint field too, which it would skip for the field's own
        // id.
        Notify(GradientNotificationReceiver::kCurrentChanged, 0);
        Notify(GradientNotificationReceiver::kGradientChanged, 0);
        return TRUE;
    }

    void ShowPreview(const OrvexGDI::CFill& fill) override
    {
        // The preview may be absent from a dialog, in which case nothing is drawn.
        if (CFillPreviewWnd* preview = this->GetPreview())
            preview->SetFill(fill);
    }

private:
    // The dialog window is the button's parent and deletes it, after which this pointer reads as
    // null.
    QPointer<OUIColourButton> m_colourButton;
    CTintEditSpinCtrl m_stopTint;
    CTintEditSpinCtrl m_fillTintField;
};

// The level of a transparency stop: the low byte of its colour's value, 255 opaque.
inline int TransparencyStopLevel(const OrvexGDI::CColour& colour)
{
    // For the grey 0x808080 this gives 128.
    return int(colour.GetRGB() & 0xFF);
}

inline int LevelToPercent(int level)
{
    // Several levels share one percentage: 127 is 49.8 and 128 is 50.2, and both read 50.
    return int(std::lround(level * 100.0 / 255.0));
}

inline int PercentToLevel(int percent)
{
    // Halves round away from zero, so 50 percent is 127.5 and becomes 128. For 0 to 100 the result
    // already lies in 0 to 255, and the mask changes nothing.
    return int(std::lround(percent * 255.0 / 100.0)) & 0xFF;
}

// The backdrop of the level sliders: white (clear) at the left to black (opaque) at the right.
inline std::shared_ptr<const OrvexGDI::ColourIntPairs> TransparencySliderRamp()
{
    // Two stops are enough, one at each end of the position range; the slider's scale runs the
    // same way, from 0 at the left to 255 at the right.
    auto ramp = std::make_shared<OrvexGDI::ColourIntPairs>();
    ramp->Add(OrvexGDI::CRGBColour(0xFFFFFF), 0);
    ramp->Add(OrvexGDI::CRGBColour(0x000000), OrvexGDI::CColourIntPair::kMaxPos);
    return ramp;
}

// Puts a slider with the level ramp in place of the dialog's slider id.
inline void PlaceTransparencySlider(QWidget* dialog, int id)
{
    // Nothing happens when the dialog is null or the control with this id is not a slider.
    if (!dialog || !qobject_cast<QSlider*>(FindDlgItem(dialog, id)))
        return;
    auto* slider = new CGradientSliderCtrl(dialog);
    slider->CreateFromPlaceholder(dialog, id);
    slider->SetGradient(TransparencySliderRamp(), 0.0, 1.0);
}

// Unlike the colour layer, it keeps no pointers to its controls; it looks them up by id each time
// and skips those that are missing.
template <class Base, class Fill>
class CTranspDlgHelper : public Base {
public:
    static constexpr int kLevelSliderId = 3407;
    static constexpr int kLevelPercentId = 4362;

    CTranspDlgHelper(UINT templateId, const CVantilDoc* document, Fill& fill, QWidget* parent)
        : Base(templateId, document, fill, parent)
    {
    }

    void Notify(int code, int source) override
    {
        Base::Notify(code, source);
        if (code != GradientNotificationReceiver::kCurrentChanged && code != GradientNotificationReceiver::kColourChanged)
            return;
        const GradientStopsModel& model = this->GetModel();
        const int level = TransparencyStopLevel(model.GetStop(model.GetCurrentStop()).GetColour());
        // During a drag the slider is the source and is left alone, while the percent field still
        // follows.
        if (auto* slider = qobject_cast<QSlider*>(this->GetDlgItem(kLevelSliderId)); slider && source != kLevelSliderId) {
            const QSignalBlocker block(slider);
            slider->setValue(level);
        }
        if (auto* percent = qobject_cast<QSpinBox*>(this->GetDlgItem(kLevelPercentId)); percent && source != kLevelPercentId) {
            // Signals are blocked because of the rounding: a slider at 127 shows 50 percent, and
            // without the block the field would answer by setting the stop to 128.
            const QSignalBlocker block(percent);
            percent->setValue(LevelToPercent(level));
        }
    }

protected:
    BOOL OnInitDialog() override
    {
        Base::OnInitDialog();
        QDialog* window = this->GetDialogWindow();
        // The mode is set before the notifications at the end, so the first display already
        // happens in it.
        this->SetTransparencyMode(true);
        PlaceTransparencySlider(window, kLevelSliderId);
        // The lookup follows the placement, so the range and the connection go to the slider that
        // now holds this id.
        if (auto* slider = qobject_cast<QSlider*>(this->GetDlgItem(kLevelSliderId))) {
            // The range comes before the connection; a value moved by the new range is then not
            // written to the stop.
            slider->setRange(0, 255);
            QObject::connect(slider, &QSlider::valueChanged, window, [this](int level) {
                this->GetModel().SetCurrentStopColour(kLevelSliderId, OrvexGDI::CMonoColour(level));
            });
        }
        if (auto* percent = qobject_cast<QSpinBox*>(this->GetDlgItem(kLevelPercentId))) {
            percent->setRange(0, 100);
            QObject::connect(percent, &QSpinBox::valueChanged, window, [this](int value) {
                // The percentage is turned into a level first, since stops hold levels of 0 to 255
                // as grey colours.
                this->GetModel().SetCurrentStopColour(kLevelPercentId, OrvexGDI::CMonoColour(PercentToLevel(value)));
            });
        }
        // Both controls take their first value from the current stop here, with signals blocked,
        // so the model is not written to.
        Notify(GradientNotificationReceiver::kCurrentChanged, 0);
        Notify(GradientNotificationReceiver::kGradientChanged, 0);
        return TRUE;
    }

    void ShowPreview(const OrvexGDI::CFill& fill) override
    {
        // The fill goes to the preview as a transparency, not as its colours, which is the
        // difference from the other layer.
        if (CFillPreviewWnd* preview = this->GetPreview())
            preview->SetTransparency(fill);
    }
};

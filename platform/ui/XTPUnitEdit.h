#pragma once
// CXTPUnitEdit: a bar control that edits one measurement through an OUIUnitCtrl. A committed value reaches
// the command targets as notification 100 (execute) under the control's id, each step while the value is
// being changed as notification 0x10000 (tracking); the handlers read the value from the control.
#include "platform/common/OCUnit.h"
#include "platform/ui/XTPControlEdit.h"

#include <memory>
#include <vector>

class CCmdTarget;
class OUIUnitCtrl;
class QSlider;
class QWidget;

class CXTPUnitEdit : public CXTPControlEdit {
public:
    static constexpr UINT kNotifyExecute = 100;
    static constexpr UINT kNotifyTracking = 0x10000;
    // A slider drag broken off: the value shown is the one the drag began from, and what tracked it goes back.
    static constexpr UINT kNotifyCancelled = 0x10001;

    CXTPUnitEdit();
    ~CXTPUnitEdit() override;

    // Makes the bar control factory build this class under its name ("CXTPUnitEdit").
    static void RegisterClass();

    // Parameters of a bar row (from 0): 2 minimum, 3 maximum (both 0: no range), 4 the unit type (0: whole
    // numbers).
    void Init(const RECT& rect, const int* params) override;

    OUIUnitCtrl* GetUnitCtrl() const { return m_unit.get(); }
    // Shows value; quiet: without telling the command targets.
    void SetValue(const OCUnit& value, bool quiet);
    // The unit values come in and go out in (the row's unit kind at factor 1).
    OCUnit::UnitId GetOutputUnit() const;
    // Lengths show and are typed in scale (a drawing's world unit); false when the field holds no length.
    bool SetScale(const OCUnit::UnitId& scale);
    // The field has no drop-down list: never open.
    bool GetDroppedState() const { return false; }
    // The user's own text, steps or slider drag, not yet committed, stand in the field.
    bool HasPendingEdit() const;
    // Where the notifications go: the bars' site unless a target is set (null: back to it).
    void SetNotifyTarget(CCmdTarget* target) { m_target = target; }

    // Slider
    // A slider's positions in runs: each starts at a value and goes up in equal steps.
    struct SliderRange {
        double start;
        double step;
        int steps;
        friend bool operator==(const SliderRange&, const SliderRange&) = default;
    };
    // Gives the field a slider that drops down from an arrow at its end. Its positions run through ranges (values
    // in unit), then one more for where the last run ends; with none, from the field's minimum to its maximum in
    // whole steps of the field's unit.
    void SetSliderRanges(std::vector<SliderRange> ranges, const OCUnit::UnitId& unit);
    void EnableSlider() { SetSliderRanges({}, GetOutputUnit()); }
    bool HasSlider() const { return m_hasSlider; }
    const std::vector<SliderRange>& GetSliderRanges() const { return m_ranges; }
    int GetSliderLastPosition() const;
    // The value at a position (held to the ends), in the slider's unit.
    double GetSliderValueAt(int position) const;
    // The position whose value lies nearest.
    int GetSliderPositionOf(double value) const;
    // The slider's drag: each move shows its value and is told as tracking, the release as execute; a drag
    // broken off puts back the value it began from, told as kNotifyCancelled.
    void SlideTo(int position);
    void EndSlide();
    void CancelSlide();
    bool IsSliding() const { return m_sliding; }
    // Drops the slider down under the field; null without a slider.
    QSlider* ShowSlider();
    QSlider* GetSliderControl() const;

private:
    CCmdTarget* notifyTarget() const;
    void notify(UINT code);
    std::vector<SliderRange> effectiveRanges() const;

    std::unique_ptr<OUIUnitCtrl> m_unit;
    CCmdTarget* m_target = nullptr;
    bool m_hasSlider = false;
    std::vector<SliderRange> m_ranges;
    OCUnit::UnitId m_rangeUnit;
    bool m_sliding = false;
    OCUnit m_slideStart;
    QWidget* m_popup = nullptr;   // a top-level popup of our own, deleted with the field
    QSlider* m_slider = nullptr;
};

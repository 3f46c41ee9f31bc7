#pragma once
// OUIUnitSlidingSpinningEdit: a unit field with a spinner and a flying slider that drops down from a button
// beside it. Dragging the slider changes the value at once (518 for each move), between 516 when the drag
// begins and 517 when it ends; the slider is caught by sticky values when it passes near them, unless the field
// lets Shift override them and Shift is held.
#include "platform/ui/OUIUnitSpinningEdit.h"

#include <functional>
#include <vector>

class OUIUnitFlyingSlider;
class QSlider;
class QToolButton;

class OUIUnitSlidingSpinningEdit : public OUIUnitSpinningEdit {
public:
    struct Sticky {
        double value;       // in the field's unit
        double tolerance;   // how near the slider must come, in the same unit
    };

    explicit OUIUnitSlidingSpinningEdit(int spinStyle = -1);
    ~OUIUnitSlidingSpinningEdit() override;

    // Names the slider's button too.
    void SetAccessibleName(const QString& name) override;

    void AddStickyValue(double value, double tolerance);
    const std::vector<Sticky>& GetStickyValues() const { return m_stickies; }
    void SetCanOverrideStickys(bool can) { m_canOverride = can; }
    // The value the slider settles on for a raw position: the nearest sticky value within its tolerance,
    // unless override is set.
    static double ApplySticky(double raw, const std::vector<Sticky>& stickies, bool override);

    // Positions of the slider mapped to lengths in internal units (0 .. last), for a slider whose steps are not
    // even; without them the slider has one position per whole unit of the field.
    void SetSliderPositions(std::function<double(int)> valueAt, std::function<int(double)> positionOf, int last);
    // The field's value (its own unit) at a position of the slider, and the position nearest a value.
    double SliderValueAt(int position) const;
    int SliderPositionOf(const OCUnit& value) const;

    // The slider's drag, as the flying slider reports it (tests may call these too).
    void BeginSlide();
    // Moves to raw (field unit); with Shift held and overriding allowed, sticky values do not catch.
    void SlideTo(double raw, bool shiftHeld = false);
    void EndSlide();
    // Ends a drag that was broken off (the slider closed by a click elsewhere): the value goes back to where
    // the drag began, told as a move, then the drag ends.
    void CancelSlide();
    bool IsSliding() const { return m_sliding; }

    OUIUnitFlyingSlider* GetFlyingSlider() const { return m_slider; }
    // The slider control inside the flying slider.
    QSlider* GetSliderControl() const;
    // Drops the slider down under the field.
    void ShowSlider();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void layoutParts(int width, int height) override;

private:
    std::vector<Sticky> m_stickies;
    bool m_canOverride = false;
    bool m_sliding = false;
    std::function<double(int)> m_valueAt;
    std::function<int(double)> m_positionOf;
    int m_lastPosition = 0;
    OCUnit m_slideStart;
    QToolButton* m_drop = nullptr;
    OUIUnitFlyingSlider* m_slider = nullptr;
};

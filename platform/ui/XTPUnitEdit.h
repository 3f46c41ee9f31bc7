#pragma once
// CXTPUnitEdit: a bar control that edits one measurement through an OUIUnitCtrl. A committed value reaches
// the command targets as notification 100 (execute) under the control's id, each step while the value is
// being changed as notification 0x10000 (tracking); the handlers read the value from the control.
#include "platform/common/OCUnit.h"
#include "platform/ui/XTPControlEdit.h"

#include <memory>

class CCmdTarget;
class OUIUnitCtrl;

class CXTPUnitEdit : public CXTPControlEdit {
public:
    static constexpr UINT kNotifyExecute = 100;
    static constexpr UINT kNotifyTracking = 0x10000;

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
    // Where the notifications go: the bars' site unless a target is set (null: back to it).
    void SetNotifyTarget(CCmdTarget* target) { m_target = target; }

private:
    CCmdTarget* notifyTarget() const;

    std::unique_ptr<OUIUnitCtrl> m_unit;
    CCmdTarget* m_target = nullptr;
};

#pragma once
// StencilSelectMouseTool: the select tool while a stencil or punch is selected. It selects, moves and transforms
// like the select tool and shows the stencil's own controls on the context toolbar: Invert, Lift Stencil and
// Group Stencilled for a stencil; Punch Hole, Punch and the scissor edge (wavelength, amplitude, profile) for a
// punch. A stencil with objects above it is lifted (without deleting it) before a drag moves it, so that what
// was painted over it is clipped where it was painted.
#include "tools/SelectMt.h"

#include <optional>

class CCmdUI;
class StencilDrawObject;

class StencilSelectMouseTool : public CSelectMt {
public:
    static constexpr UINT kGroupStencilled = 2219;
    static constexpr UINT kScissorProfile = 33469;
    static constexpr UINT kScissorWavelength = 33470;
    static constexpr UINT kScissorAmplitude = 33471;

    QString GetToolClassName() const override { return QStringLiteral("StencilSelectMouseTool"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void BuildContextBar() override;
    void OnDragFinished(UINT flags) override;

    // The first selected object when it is a stencil object, else null.
    StencilDrawObject* GetSelectedStencil() const;
    // Gives every selected punch the values that are given (stencils take none), as one undoable step, and
    // redraws what the punches covered before and after. A profile the scissor library does not know becomes 0
    // (straight).
    void ApplyScissorValues(std::optional<int> amplitude, std::optional<int> wavelength, std::optional<int> profile);
    // An edit's number as a setting: truncated toward zero; none when it does not fit an int.
    static std::optional<int> ScissorSetting(double value);

    void OnGroupStencilled();
    void OnUpdateGroupStencilled(CCmdUI* ui);
    void OnUpdateProfile(CCmdUI* ui);
    void OnUpdateWave(CCmdUI* ui);
    void OnUpdateLabel(CCmdUI* ui);
    void OnProfileNotify(NMHDR* header, LRESULT* result);
    void OnWavelengthNotify(NMHDR* header, LRESULT* result);
    void OnAmplitudeNotify(NMHDR* header, LRESULT* result);

protected:
    DECLARE_MESSAGE_MAP()
};

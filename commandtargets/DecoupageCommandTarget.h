#pragma once
// DecoupageCommandTarget: the decoupage controls of the context toolbar (shape, Shrink, Include Base, layer
// count, shadow and its angle, rotation of the top layer, Remove and Layout For Print). It enables and fills
// them from the first sheet of the selection and turns every change into one undoable command on the
// selection. It also converts the selection for the 3D decoupage tool command.
#include "commandtargets/BaseCt.h"

#include <functional>
#include <optional>

class DecoupageDrawObject;
struct DecoupageEdit;

class DecoupageCommandTarget : public CBaseCt {
public:
    static constexpr UINT kShapeButton = 2313;
    static constexpr UINT kFirstShape = 40033;
    static constexpr UINT kLastShape = 40041;
    static constexpr UINT kIncludeBase = 2314;
    static constexpr UINT kLayers = 2290;
    static constexpr UINT kLayoutForPrint = 2259;
    static constexpr UINT kRemove = 2246;
    static constexpr UINT kShrink = 2254;
    static constexpr UINT kShadow = 2252;
    static constexpr UINT kShadowAngle = 2253;
    static constexpr UINT kRotateTop = 2251;

    // Submits a conversion of the selection's objects that are not sheets yet; false (nothing done) when there
    // are none.
    static bool ConvertSelectionToDecoupage(CVantilDoc* document);
    // The first sheet of the selection, in selection order, or null.
    static DecoupageDrawObject* FirstDecoupage(const CSelection* selection);
    // A number typed into a field, as the field's whole number in 0..maximum; none (with a message) outside.
    static std::optional<int> CheckedNumber(double value, int maximum);

    // Makes the project Layout For Print fills when New is chosen (after asking for its page setup) and makes it
    // the active one; null when the user cancels. Installed by the window layer; gives back the one replaced.
    using NewLayoutProjectHook = std::function<CVantilDoc*()>;
    static NewLayoutProjectHook SetNewLayoutProjectHook(NewLayoutProjectHook hook);

    // The actions, callable without the controls.
    // Asks where to lay the selected sheet's layers out and does it; false when nothing was laid out.
    bool LayoutForPrint();
    bool SubmitEdit(const DecoupageEdit& edit);
    bool RemoveDecoupage();
    void SetShape(int type);
    void ToggleIncludeBase();
    void ToggleShrink();
    void ToggleShadow();
    // Number fields: the typed value of the layer count (one less than the levels), the shadow angle or the top
    // rotation.
    bool SetNumber(UINT id, double value);

protected:
    void OnShapeButton();
    void OnUpdateShapeButton(CCmdUI* ui);
    void OnShape(UINT id);
    void OnUpdateShape(CCmdUI* ui);
    void OnIncludeBase() { ToggleIncludeBase(); }
    void OnUpdateIncludeBase(CCmdUI* ui);
    void OnNumberNotify(UINT id, NMHDR* header, LRESULT* result);
    void OnNumberNotifyLayers(NMHDR* header, LRESULT* result);
    void OnNumberNotifyShadowAngle(NMHDR* header, LRESULT* result);
    void OnNumberNotifyRotateTop(NMHDR* header, LRESULT* result);
    void OnUpdateNumber(CCmdUI* ui);
    void OnLayoutForPrint() { LayoutForPrint(); }
    void OnUpdateLayoutForPrint(CCmdUI* ui);
    void OnRemove() { RemoveDecoupage(); }
    void OnUpdateRemove(CCmdUI* ui);
    void OnShrink() { ToggleShrink(); }
    void OnUpdateShrink(CCmdUI* ui);
    void OnShadow() { ToggleShadow(); }
    void OnUpdateShadow(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// ArrangePane: the studio pane "Arrange": a depth slider and the buttons that change the stacking order, flip and
// rotate, group and ungroup, convert to curves, combine and break apart, crop and clip, and add, subtract and
// intersect shapes. Rotate and crop-and-clip are split buttons whose arrow chooses what they do; the choice stays.
// The pane submits transform commands itself and leaves the rest to the view's command targets.
#include "panes/ArrangePaneRules.h"
#include "panes/VNDockPane.h"

#include <array>
#include <memory>

class CObjectOrderSlider;
class DockPaneButton;

class ArrangePane : public VNDockPane {
public:
    static constexpr int kPaneId = 18;
    enum ControlId {
        kBringToFront = 2742,
        kForwardOne = 2743,
        kBackOne = 2744,
        kSendToBack = 2745,
        kFlipHorizontal = 2746,
        kFlipVertical = 2747,
        kRotate = 2749,
        kGroup = 2750,
        kConvertToCurves = 2836,
        kCombine = 2751,
        kCropClip = 2752,
        kAdd = 2753,
        kSubtract = 2754,
        kIntersect = 2755,
        kDepthSlider = 2998,
    };

    ArrangePane();
    ~ArrangePane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnDeferredRefresh() override;
    void OnPaneShown() override;
    int GetHelpContext() const override { return 158; }
    int GetShowHideCommand() const override { return 1918; }

    void UpdateArrangeControls();
    DockPaneButton* GetButton(int id) const;
    CObjectOrderSlider* GetDepthSlider() const { return m_slider.get(); }
    const ArrangeModes& GetModes() const { return m_modes; }
    int GetRotateChoice() const { return m_rotateChoice; }
    int GetCropChoice() const { return m_cropChoice; }
    // A choice of the rotate menu (2756 to 2761, 2900 to 2902): it stays on the button and rotates now.
    void ChooseRotation(UINT command);
    // A choice of the crop and clip menu (2764 to 2767).
    void ChooseCrop(UINT command);

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnDepthButton(UINT id);
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnRotateButton();
    void OnGroupButton();
    void OnConvertToCurves();
    void OnCombineButton();
    void OnCropButton();
    void OnBooleanButton(UINT id);
    void OnDepthSlider();

    DECLARE_MESSAGE_MAP()

private:
    ArrangeSelectionFacts readSelection() const;
    void rotateByChoice();
    void applyCrop();
    void refreshTooltips();
    void runTarget(UINT command);

    std::array<DockPaneButton*, 14> m_buttons{};
    DockPaneButton* m_separator = nullptr;
    std::unique_ptr<CObjectOrderSlider> m_slider;
    QWidget* m_label = nullptr;
    ArrangeModes m_modes;
    int m_rotateChoice = 0;
    int m_cropChoice = 0;
};

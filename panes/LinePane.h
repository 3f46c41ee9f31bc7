#pragma once
// LinePane: the studio pane "Line". It shows the line style of the selection (the object defaults with nothing
// selected: the brush stroke's while the paintbrush is current) and changes it: kind, weight, caps, joins,
// mitre limit, dashes, double lines, line ends, calligraphy angle, the scale and behind switches, the edge side
// and the offset. The pane builds no command: each change goes to the lines command target as a style under a
// mask, which makes one undo step or changes the defaults. The weight slider and the offset field also change
// the selected lines live while dragged or typed; the values from before are kept per object and go back in
// before the step is made, or when the focus, the selection or the document changes.
#include "panes/VNDockPane.h"
#include "panes/LinePaneRules.h"
#include "platform/common/OCUnit.h"
#include "platform/kernel/Ptr.h"

#include <QMetaObject>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CBaseDo;
class CVantilDashEdit;
class DockPaneButton;
class OUIUnitSlidingSpinningEdit;
class OUIUnitSpinningEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
namespace OrvexGDI {
class CLineStyle;
}

class LinePane : public VNDockPane {
public:
    static constexpr int kPaneId = 1;
    static constexpr int kBrushPaneId = 9;
    enum ControlId {
        kScaleBox = 1114,
        kBehindBox = 1113,
        kInnerEdgeBox = 2735,
        kWeightCombo = 1094,
        kMitreField = 33002,
        kAngleField = 1144,
        kFlowField = 2702,
        kBrushPreview = 2703,
        kDashField = 1145,
        kWeightSlider = 86,
        kCapRound = 1844,
        kCapExtended = 1863,
        kCapFlat = 1873,
        kCapProjecting = 2868,
        kJoinBevel = 1700,
        kJoinSharp = 1624,
        kJoinRound = 1840,
        kDashCombo = 33478,
        kDoubleCombo = 33479,
        kStartCombo = 33187,
        kEndCombo = 33188,
        kNoLine = 2727,
        kSolidLine = 2728,
        kDashedLine = 2729,
        kDoubleLine = 2730,
        kCalligraphicLine = 2731,
        kBrushStroke = 2732,
        kEdgeEffect = 2733,
        kOffsetField = 2867,
    };

    LinePane();
    ~LinePane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnDeferredRefresh() override;
    void OnPaneShown() override { RefreshFromSelection(); }
    void OnScaleChanged(const CDrawingScale& scale) override;
    int GetHelpContext() const override { return 134; }
    // The Line pane's colour flyout lists every fill of the palette.
    std::unique_ptr<FillSwatchFlyout> CreateColourFlyout() override;
    int GetShowHideCommand() const override { return 1906; }

    // ---- What the pane shows ----
    void RefreshFromSelection();
    // Every control from style; null shows no line.
    void ShowLineStyle(const OrvexGDI::CLineStyle* style);
    // The weight shown, in document units; -1 while the selection's weights differ.
    double GetShownWeight() const { return m_shownWeight; }
    // The style button pressed (kNoLine .. kEdgeEffect), 0 for none.
    int GetPressedStyle() const;
    bool IsButtonPressed(int id) const;

    // ---- Edits (each also reachable through the pane's controls) ----
    void SendLineStyleEdit(const OrvexGDI::CLineStyle& style, LineChange change);
    void OnStyleButton(UINT id);
    void OnJoin(int join);
    void OnCap(int cap);
    void OnMitreLimit();
    void OnNibAngle();
    // The weight typed or picked, in document units: one step (no line for 0 or less).
    void OnLineWeight(double weight);
    // A drag of the weight slider: live on the selected lines while dragging, one step when released.
    void OnWeightSlider(bool released);
    void OnDashPattern();
    void BeginOffsetEdit();
    void OnOffsetChanged();
    void CommitOffsetEdit();
    // Puts a live preview back as it was, with no step.
    void CancelPreviews();
    bool IsPreviewing() const { return !m_savedWidths.empty() || !m_savedOffsets.empty(); }

    QSlider* GetWeightSlider() const { return m_weightSlider; }
    QComboBox* GetWeightCombo() const { return m_weightCombo; }
    QComboBox* GetDashCombo() const { return m_dashCombo; }
    QComboBox* GetDoubleCombo() const { return m_doubleCombo; }
    QComboBox* GetEndCombo(bool start) const { return start ? m_startCombo : m_endCombo; }
    CVantilDashEdit* GetDashField() const { return m_dashField; }
    QCheckBox* GetBox(int id) const;
    DockPaneButton* GetButton(int id) const;
    OUIUnitSpinningEdit* GetMitreField() const { return m_mitre.get(); }
    OUIUnitSpinningEdit* GetAngleField() const { return m_angle.get(); }
    OUIUnitSlidingSpinningEdit* GetOffsetField() const { return m_offset.get(); }
    bool IsPixelWeights() const { return m_weightUnit.type == OCUnit::kPixels; }
    // The unit the weight list shows and reads typed weights in: the drawing scale's line-width unit.
    OCUnit::UnitId GetWeightUnit() const { return m_weightUnit; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnDestroy();
    void OnButton(UINT id);
    void OnFieldCommitted(UINT id, NMHDR* header, LRESULT* result);
    void OnOffsetNotify(NMHDR* header, LRESULT* result);
    void OnOffsetCommit(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    using SavedValues = std::vector<std::pair<CPtr<CBaseDo>, double>>;

    void buildButtons();
    void buildCombos();
    void buildFields();
    // Gives the controls whose labels are pictures or stand apart the names a screen reader announces.
    void nameFieldsForScreenReaders();
    void connectChildren();
    void layout(int cx, int cy);
    void sendStyle(const OrvexGDI::CLineStyle& style, int mask);
    void sendNotify(UINT code);
    void afterEdit();
    void showWeight(double weight);
    void fillWeightPresets();
    void showCommonWeight();
    void pressStyle(int id);
    void setLineControlsEnabled(bool enabled);
    bool chainDefault() const;
    bool hasSelection() const;
    void focusView();
    void showBrushPane();
    void onFocusChanged(QWidget* now);
    QString weightText(double weight) const;
    const std::vector<SliderRun>& weightRuns() const;
    // The selected lines, containers entered, in the order the line commands walk them.
    std::vector<CPtr<CBaseDo>> selectedLines() const;
    // Runs change with the render thread held off, then redraws the selection's old and new bounds.
    void changeLive(const std::function<void()>& change);
    void restoreWidths();
    bool restoreOffsets();

    std::array<DockPaneButton*, 7> m_styleButtons{};
    std::array<DockPaneButton*, 4> m_capButtons{};
    std::array<DockPaneButton*, 3> m_joinButtons{};
    DockPaneButton* m_separator = nullptr;
    QLabel* m_capLabel = nullptr;
    QLabel* m_joinLabel = nullptr;
    QLabel* m_mitreLabel = nullptr;
    QLabel* m_dashLabel = nullptr;
    QLabel* m_angleLabel = nullptr;
    QLabel* m_flowLabel = nullptr;
    QLabel* m_offsetLabel = nullptr;
    QLabel* m_brushPreview = nullptr;
    QCheckBox* m_scaleBox = nullptr;
    QCheckBox* m_behindBox = nullptr;
    QCheckBox* m_innerEdgeBox = nullptr;
    QComboBox* m_weightCombo = nullptr;
    QComboBox* m_dashCombo = nullptr;
    QComboBox* m_doubleCombo = nullptr;
    QComboBox* m_startCombo = nullptr;
    QComboBox* m_endCombo = nullptr;
    CVantilDashEdit* m_dashField = nullptr;
    QSlider* m_weightSlider = nullptr;
    std::unique_ptr<OUIUnitSpinningEdit> m_mitre;
    std::unique_ptr<OUIUnitSpinningEdit> m_angle;
    std::unique_ptr<OUIUnitSlidingSpinningEdit> m_flow;
    std::unique_ptr<OUIUnitSlidingSpinningEdit> m_offset;
    QRect m_background;
    QRect m_previewRect;
    OCUnit::UnitId m_weightUnit{OCUnit::kPoints, 1.0};
    double m_shownWeight = 0.0;
    int m_shownKind = 0;   // the style button the preview rectangle draws for
    bool m_showing = false;
    bool m_redrawing = false;
    // Widths and offsets of the selected lines from before a live preview, by object.
    SavedValues m_savedWidths;
    SavedValues m_savedOffsets;
    bool m_offsetChanged = false;
    QMetaObject::Connection m_focusWatch;
};

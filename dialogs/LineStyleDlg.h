#pragma once
// CLineStyleDlg: the Line Style Editor. It edits a copy of one line style: seven picture buttons choose the
// kind of line (none, solid, dashed, double, calligraphic, brush, edge) and the controls of the chosen kind
// edit its attributes (ends, width, joins, caps, mitre, dash pattern, double lines, nib angle, flags). Every
// edit merges a source style into the copy under a mask. In graphic-style mode only the dash and double-line
// choices show, the rest being rows of the style editor. The attribute changes (joins, caps, ends, mitre) merge
// without the kind bit, so they never change the kind of line, a chain's included. The dialog never touches a
// document: after IDOK the caller reads the edited style.
#include "platform/ui/Dialog.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <memory>
#include <set>
#include <vector>

class CBrushPreviewWnd;
class CLineStylesDashCombo;
class CLineStylesMultiCombo;
class CVantilDashEdit;
class CVantilDoc;
class CVantilSizeSlider;
class OUIUnitCombo;
class OUIUnitSpinningEdit;
class QAbstractButton;
namespace OrvexGDI {
class CLineStyle;
}
namespace OrvexUiGdi {
class CLineStylesCombo;
}

class CLineStyleDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7032;
    enum ControlId {
        kKindNone = 4842, kKindSolid, kKindDash, kKindDouble, kKindCalligraphy, kKindBrush, kKindEdge,
        kLineStart = 4849, kLineEnd = 4850, kLineChoices = 4851, kStrokePreview = 4852, kFlowStatic = 4853,
        kFlowLabel = 4854, kJoinLabel = 4855, kJoinBevel = 4857, kJoinSharp = 4858, kJoinRounded = 4859,
        kCapLabel = 4860, kCapRound = 4861, kCapExtend = 4862, kCapFlat = 4863, kAngleLabel = 4864,
        kAngleStatic = 4865, kMitreLabel = 4866, kMitreStatic = 4867, kScale = 4868, kBehind = 4869,
        kInnerEdge = 4870, kDashEditorStatic = 4871, kDashStyleLabel = 4872, kWidthSlider = 4873,
        kWidthCombo = 4874, kCapProjecting = 4875, kAngleEdit = 1144, kDashEditor = 1145, kMitreEdit = 33002,
        kDashCombo = 33478, kMultiCombo = 33479, kBrushPreview = 2703, kFlowEdit = 2702
    };
    // The mask of a change of kind, and of one to a brush or edge.
    static constexpr int kKindMask = 0x10005;
    static constexpr int kStrokeKindMask = 0x10405;

    // Edits a copy of style. document gives the default brush and edge lines (the active project's when null).
    CLineStyleDlg(const OrvexGDI::CLineStyle& style, CVantilDoc* document = nullptr, QWidget* parent = nullptr);
    ~CLineStyleDlg() override;

    // Set before DoModal: only the dash and double-line choices show.
    bool m_bGraphicStyleMode = false;

    // The edited style (the dialog's own until it is destroyed).
    const OrvexGDI::CLineStyle& GetLineStyle() const { return *m_style; }

    // The managed controls, and those of them that show for kind.
    static const std::vector<int>& ManagedIds();
    const std::set<int>& GetControlSet(int kind) const { return m_sets[size_t(kind)]; }
    // Whether a control of the running dialog is shown.
    bool IsControlShown(int id) const;
    // The kind button pressed, -1 for none.
    int GetPressedKind() const;

    // What a person does.
    void OnKindButton(int kind);
    void OnJoinButton(int id);
    void OnCapButton(int id);
    void OnDashComboChange();
    void OnMultiComboChange();
    void OnDashEditNotify(int code);
    void OnLineEndChange(bool start);
    void OnMitreCommitted();
    void OnAngleCommitted();
    void OnScale();
    void OnBehind();
    void OnInnerEdge();
    void OnWidthComboChange();
    void OnWidthSlider(double value, bool dragEnded);

    // The controls while the dialog runs.
    CLineStylesDashCombo* GetDashCombo() const;
    CLineStylesMultiCombo* GetMultiCombo() const;
    OrvexUiGdi::CLineStylesCombo* GetLineEndCombo(bool start) const;
    CVantilDashEdit* GetDashEditor() const;
    CVantilSizeSlider* GetWidthSlider() const;
    OUIUnitCombo* GetWidthCombo() const;
    OUIUnitSpinningEdit* GetMitreEdit() const { return m_mitre.get(); }
    OUIUnitSpinningEdit* GetAngleEdit() const { return m_angle.get(); }
    CBrushPreviewWnd* GetBrushPreview() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void BuildControlSets();
    void ShowControlSet(int kind);
    void UpdateControls();
    // Merges src into the edited style under mask and shows the result.
    void Merge(const OrvexGDI::CLineStyle& src, int mask);
    CVantilDoc* Document() const;
    void SetWidth(double width);
    void PressButtons(const std::vector<int>& ids, int pressed);
    QAbstractButton* Button(int id) const;
    void PlaceWidget(QWidget* widget, int staticId, int id);
    std::unique_ptr<OUIUnitSpinningEdit> MakeSpinEdit(int staticId, int id);

    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
    CVantilDoc* m_document;
    std::array<std::set<int>, 7> m_sets;
    QImage m_stylesStrip;
    QImage m_joinsAndCapsStrip;
    QPointer<CLineStylesDashCombo> m_dashCombo;
    QPointer<CLineStylesMultiCombo> m_multiCombo;
    QPointer<OrvexUiGdi::CLineStylesCombo> m_startCombo;
    QPointer<OrvexUiGdi::CLineStylesCombo> m_endCombo;
    QPointer<CVantilDashEdit> m_dashEdit;
    QPointer<CVantilSizeSlider> m_slider;
    QPointer<OUIUnitCombo> m_widthCombo;
    QPointer<CBrushPreviewWnd> m_brushPreview;
    QPointer<QWidget> m_sample;
    std::unique_ptr<OUIUnitSpinningEdit> m_mitre;
    std::unique_ptr<OUIUnitSpinningEdit> m_angle;
    std::unique_ptr<OUIUnitSpinningEdit> m_flow;
};

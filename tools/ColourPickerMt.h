#pragma once
// CColourPickerMt: takes a colour, or a linear gradient, from what the screen shows and hands it to the colour
// pane (notification 36); it never edits the document. While it is current the selection is put aside, so that a
// picked colour waits in the pane until a person applies it, and comes back when the tool is left. With the
// point, square or circle sampler a press samples at once, again at every drag step and at the release; with the
// gradient sampler a drag draws a line and the release samples the gradient along it.
#include "tools/BaseMt.h"
#include "tools/ColourPicker.h"

#include <vector>

namespace OrvexGDI {
class CColour;
class CFill;
} // namespace OrvexGDI

class CColourPickerMt : public CBaseMt {
public:
    static constexpr UINT kToolCommand = 33535;
    static constexpr UINT kPointCommand = 33549;
    static constexpr UINT kSquareCommand = 33550;
    static constexpr UINT kCircleCommand = 33551;
    static constexpr UINT kGradientCommand = 33552;
    static constexpr UINT kSizeControl = 33539;
    static constexpr UINT kSensitivityControl = 33553;
    static constexpr int kHitPick = 19;
    // The sensitivities the bar offers, in its order.
    static constexpr int kSensitivities[5] = {0, 1, 2, 50, 100};

    CColourPickerMt();
    ~CColourPickerMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CColourPickerMt"); }
    void BuildContextBar() override;
    void InitContextBarControl(CXTPControl* control) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    // The gradient sampler's magnifier follows the pointer over the view and goes when it leaves.
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnMouseLeave() override;
    // Whether the pointer has left the view since it last moved over it.
    bool HasMouseLeft() const { return m_mouseLeft; }
    bool SelectAtPoint(UINT, const CPoint&) override { return false; }
    bool AllowsDragOut(const CPoint&, bool) const override { return false; }
    bool DrawsDragRect() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetStatusText(QString& out, SelectionFeedback& feedback) const override;
    bool GetCursor(HCURSOR& out) const override;

    int GetSamplerKind() const { return m_picker.GetSamplerKind(); }
    void SetSamplerKind(int kind);
    int GetSampleSize() const { return m_picker.GetSampleSize(); }
    // Held to 2 to 11 pixels.
    void SetSampleSize(int size);
    int GetSensitivity() const { return m_sensitivity; }
    // One of the five offered; saved as "Colour Picker Sensitivity" when it changes.
    void SetSensitivity(int sensitivity);
    static int LoadSensitivity();
    CColourPicker& GetPicker() { return m_picker; }
    // The gradient line being dragged (tile space); its start is the drag's.
    const CPoint& GetGradientEnd() const { return m_gradientEnd; }

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnSamplerCommand(UINT id);
    void OnUpdateSampler(CCmdUI* cmdUI);
    void OnUpdateSize(CCmdUI* cmdUI);
    void OnSizeNotify(NMHDR* header, LRESULT* result);
    void OnUpdateSensitivity(CCmdUI* cmdUI);
    void OnSensitivityNotify(NMHDR* header, LRESULT* result);

private:
    class PickDrag;

    QPoint toGlobal(const CPoint& tile) const;
    void moveZoomTo(const QPoint& global);
    // Samples at the tile point and tells the pane.
    void sampleAndBroadcast(const CPoint& tile);
    // Samples the line from the drag start to the gradient end and tells the pane the gradient or the colour.
    void pickGradientAndBroadcast();
    void broadcast(int kind, const OrvexGDI::CColour* colour = nullptr, const OrvexGDI::CFill* fill = nullptr);

    CColourPicker m_picker;
    int m_sensitivity = 50;
    CPoint m_gradientEnd;
    bool m_mouseLeft = false;
    // The selection put aside while the tool is current.
    std::vector<CPtr<CBaseDo>> m_savedSelection;
    int m_savedSpread = -1;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CFreehandMt: the base of the tools that draw a line by dragging. While the button is held it takes the pen's
// samples (mouse positions, or the tablet's packets with their pressure) and shows the growing stroke; at the
// release it fits a smooth curve through them, which becomes a new curve, continues the selected curve from an
// end node, or is set into it where both of its ends lie on it. Shift draws a straight stretch. The samples of
// the last stroke are kept, so that a new smoothness fits the same stroke again, in place of the stroke's own
// undo step, for as long as nothing else has changed the document.
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/LineMt.h"

#include <memory>
#include <optional>
#include <vector>

class O2DDblCurve;

class CFreehandMt : public CLineMt {
public:
    static constexpr UINT kSmoothnessControl = 1487;
    static constexpr UINT kSmoothnessCaption = 1988;

    CFreehandMt();
    ~CFreehandMt() override;

    void OnActivate() override;
    void OnDeactivate() override;
    void InitContextBarControl(CXTPControl* control) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The smoothness the tool fits with (0..100).
    virtual int GetSmoothness() const;
    virtual void SetSmoothnessPreference(int value);
    // Half the width the growing stroke is shown at, in tile units (at least half a pixel).
    virtual int GetStrokeHalfWidth() const;
    // Stores a new smoothness and, when it differs, fits the last stroke again.
    void SetSmoothness(int value);
    // Fits the last stroke again with the present smoothness, in place of its undo step; false when the stroke
    // is gone or the document changed since.
    bool RefitLastStroke();
    // Whether the last stroke can still be fitted again.
    bool CanRefitLastStroke() const;
    // Takes the stroke's next sample: the tablet's packets queued since the last one when the stroke captures
    // pressure, else the point (tile space) at full pressure. While Shift holds a straight stretch only the
    // latest sample waits; the first sample after Shift ends the stretch.
    void AddSample(const CPoint& point);
    // At each overlay pass: the samples taken since the last pass join the stroke and the ones to draw next
    // (after the last one drawn); while Shift holds a straight stretch they stay waiting, the latest alone.
    void StepSampleQueues();
    void UpdateDragRects() override;
    // How many samples the stroke, the waiting queue and the next overlay pass hold.
    size_t GetStrokeSampleCount() const { return m_samples.stroke.size(); }
    size_t GetNewSampleCount() const { return m_samples.fresh.size(); }
    size_t GetSamplesToDrawCount() const { return m_samples.toDraw.size(); }
    // The stroke so far and the end of the straight stretch Shift holds, in client pixels (under the tool lock).
    void GetStrokePoints(std::vector<O2DDblPoint>& out, std::optional<O2DDblPoint>& band) const;
    // The pen's pressure along the last stroke (relative length to pressure); null without tablet pressure.
    const O2DDblCurve* GetLastPressureCurve() const { return m_pressureCurve.get(); }

protected:
    void OnSmoothnessNotify(NMHDR* header, LRESULT* result);
    void OnUpdateSmoothness(CCmdUI* ui);
    void OnUpdateSmoothnessCaption(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    class StrokeDrag;
    struct StrokeSample {
        O2DDblPoint at;   // client pixels
        int pressure = 1024;
    };
    // The samples of the stroke under way; empty outside a stroke.
    struct StrokeSamples {
        std::vector<StrokeSample> stroke;
        std::vector<StrokeSample> fresh;    // taken since the last overlay pass
        std::vector<StrokeSample> toDraw;   // the last sample drawn, then the new ones
        O2DDblPoint mouse;
        bool capture = false;    // the samples come from the tablet, with pressure
        bool straight = false;   // Shift is down
    };
    // What the last stroke was drawn from, for fitting it again.
    struct KeptStroke {
        O2DArrayDblPoint clientPoints;
        O2DLtGeneral clientToSpread;
        bool closed = false;
        int mode = 0;
        int spread = 0;
        bool closesTarget = false;
        int changePos = 0;
        // The curve the stroke continued or was set into; null when it made a new one.
        CPtr<CPolyCurveDo> target;
    };

    // Makes the fitted stroke part of the document as one undo step; false when nothing changed.
    bool commitStroke(const O2DCurve& curve, int mode, int spread, bool closesTarget, CPtr<CPolyCurveDo>& edited);
    bool commitNewStroke(const O2DCurve& curve, int spread, CPtr<CPolyCurveDo>& edited);
    bool commitAppendStroke(const O2DCurve& curve, int mode, bool closesTarget);
    void keepStroke(KeptStroke kept);
    // Gives a new line the pen's pressure along the stroke, when the stroke had some.
    void attachPressure(CPolyCurveDo& object) const;
    // Paints a new line with the defaults' brush stroke and its transparency.
    void applyBrushStroke(CPolyCurveDo& object, bool closed) const;

    O2DDblPoint tileToClient(const CPoint& tile) const;
    std::vector<StrokeSample> takeTabletSamples() const;
    // Adds a sample to the stroke unless it repeats the last one.
    void appendSample(const StrokeSample& sample);

    StrokeSamples m_samples;
    std::optional<KeptStroke> m_kept;
    std::unique_ptr<O2DDblCurve> m_pressureCurve;
};

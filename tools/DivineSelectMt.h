#pragma once
// CDivineSelectMt: the select tool of the divine-proportion guide. Its bar shows and hides the spiral, the
// rectangles and the tangents (a click on their buttons) and colours them (their popups), fades the guide,
// resets and deletes it.
#include "tools/GuideSelectMt.h"

class CDivineDo;

class CDivineSelectMt : public CGuideSelectMt {
public:
    static constexpr int kSpiralButton = 1850;
    static constexpr int kRectanglesButton = 985;
    static constexpr int kTangentsButton = 986;

    QString GetToolClassName() const override { return QStringLiteral("CDivineSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;

    // One undo step showing or hiding the curve set.
    void ToggleCurve(int index);
    // One undo step colouring the curve set, keeping its opacity; nothing for the colour it has.
    void SetCurveColour(int index, const OrvexGDI::CFill& fill);

protected:
    CFilledDo* SelectedGuide() const override;
    const OrvexGDI::CFill* OpacityFill(CFilledDo& guide) const override;
    void ApplyOpacity(CFilledDo& guide, const OrvexGDI::CFill& fill) override;
    unsigned OpacityText() const override { return 50058; }
    QString GuideToolClass() const override { return QStringLiteral("CDivineMt"); }

private:
    CDivineDo* selectedDivine() const;
    void updateCurveButton(CCmdUI* cmdUI, int index);

    void OnToggleSpiral() { ToggleCurve(0); }
    void OnToggleRectangles() { ToggleCurve(1); }
    void OnToggleTangents() { ToggleCurve(2); }
    void OnSpiralColour(NMHDR* header, LRESULT*);
    void OnRectanglesColour(NMHDR* header, LRESULT*);
    void OnTangentsColour(NMHDR* header, LRESULT*);
    void OnUpdateSpiral(CCmdUI* cmdUI) { updateCurveButton(cmdUI, 0); }
    void OnUpdateRectangles(CCmdUI* cmdUI) { updateCurveButton(cmdUI, 1); }
    void OnUpdateTangents(CCmdUI* cmdUI) { updateCurveButton(cmdUI, 2); }

    DECLARE_MESSAGE_MAP()
};

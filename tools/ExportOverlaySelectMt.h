#pragma once
// CExportOverlaySelectMt: the select tool while an export overlay is selected. Its bar names the overlay (the
// export's default file name), exports its area, shows or hides its crop marks, border and thirds grid (switches
// of the view, saved with the project but no undo steps), colours its markers, resets and deletes it.
#include "tools/SelectMt.h"

class CCmdUI;
class CExportOverlayDo;

class CExportOverlaySelectMt : public CSelectMt {
public:
    static constexpr int kNameEdit = 33460;
    static constexpr int kToggleCropMarks = 33497;
    static constexpr int kToggleBorder = 33468;
    static constexpr int kToggleThirds = 33525;
    static constexpr int kColourButton = 33523;
    static constexpr int kResetCommand = 33466;

    QString GetToolClassName() const override { return QStringLiteral("CExportOverlaySelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    // No stale preview of the overlay stays once a resize ends.
    void FinishScaleDrag(UINT flags) override;

    // The single selected export overlay, else null.
    CExportOverlayDo* GetExportOverlay() const;
    // Names the overlay (its type appended) and tells the Layers pane; no undo step.
    void RenameOverlay(const QString& name);
    // Flips one of the overlay's switches and redraws it; the project is modified, no undo step.
    void ToggleCropMarks();
    void ToggleBorder();
    void ToggleThirds();
    // One undo step "Export Overlay Colour"; nothing for the colour it has.
    void SetOverlayColour(COLORREF colour);

private:
    // Flips the switch read by get and written by set.
    void toggle(bool (CExportOverlayDo::*get)() const, void (CExportOverlayDo::*set)(bool));
    void updateToggle(CCmdUI* cmdUI, bool (CExportOverlayDo::*get)() const);

    void OnNameChanged(NMHDR* header, LRESULT*);
    void OnUpdateName(CCmdUI* cmdUI);
    void OnUpdateCropMarks(CCmdUI* cmdUI);
    void OnUpdateBorder(CCmdUI* cmdUI);
    void OnUpdateThirds(CCmdUI* cmdUI);
    void OnColourChanged(NMHDR* header, LRESULT*);
    void OnUpdateColour(CCmdUI* cmdUI);
    void OnReset();
    void OnUpdateReset(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CInstant3dDlg: every setting of the selected objects' solids on six tabs, with a switch that turns the effect
// on or off. The settings edited are those of the first object; the page shows them on every selected object
// as they change (or, while some object started flat, when Update Preview is pressed). The bevel and lathe
// profiles are edited as curves, the bevel's presets a press away. OK makes the whole
// change one Instant 3D step; Cancel puts every object back as it was.
#include "platform/threed/Parameters.h"
#include "platform/ui/Dialog.h"
#include "attributes/PropertySubtree.h"
#include "objects/Inner3dStates.h"

#include <QPointer>

#include <functional>
#include <vector>

class CSelection;
class CVantilDoc;
class QLabel;
class QWidget;

class CInstant3dDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7561;
    // Format > Instant 3D... (the tool owns the Instant 3D command itself).
    static constexpr UINT kCommand = 1558;
    static constexpr int kSwitchId = 1001;
    static constexpr int kUpdatePreviewId = 1002;
    static constexpr int kTabsId = 1003;
    // The bevel tab's preset buttons, one per preset profile from this id on.
    static constexpr int kFirstPresetId = 1010;
    static constexpr unsigned kBevelProfileId = 2084;
    static constexpr unsigned kLatheProfileId = 2256;

    // Saves each selected object's state; the working settings start as the first object's.
    CInstant3dDlg(QWidget* parent, CVantilDoc& document, CSelection& selection);

    const O3dApplet::Parameters& GetWorking() const { return m_working; }
    bool IsOn() const { return m_on; }
    void SetOn(bool on);
    // Changes the working settings through one of the shared value setters; false when it refuses.
    bool Edit(const std::function<int(O3dApplet::Parameters&)>& edit);
    // The light the light fields edit.
    int GetLight() const { return m_light; }
    void SetLight(int light) { m_light = light; }
    // Update Preview is offered only while some object started flat (the others follow every change).
    bool CanUpdatePreview() const;
    // Shows the working settings on every selected object, outside the undo stack until OK.
    void UpdatePreview();

    // OK: the objects back as they were, then one step giving them the working settings (or flattening them
    // when the switch is off). Cancel: the objects back as they were.
    void OnOK() override;
    void OnCancel() override;

protected:
    bool BuildWindow(QDialog& window) override;

private:
    struct Saved {
        bool on = false;
        CPropertySubtree parameters;
        CInner3dStates inner;   // a group's children, switched with it by the preview
    };
    void restore();
    void redraw();
    void refreshControls();
    void drawPreview();

    CVantilDoc& m_document;
    CSelection& m_selection;
    std::vector<Saved> m_saved;   // one per selected object, in selection order
    O3dApplet::Parameters m_working;
    bool m_on = true;
    int m_light = 0;
    bool m_previewed = false;
    QPointer<QLabel> m_preview;
    std::vector<std::function<void()>> m_refreshers;   // put the working values into the controls
};

#pragma once
// CLayerPropertiesDlg: the settings of a layer: for a new layer of a spread (proposing a name and the spread's
// next layer colour) or for an existing layer (showing its settings). It edits its own copies of the values;
// the caller reads them after IDOK and makes the change one undo step.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

class CLayer;
class CSpread;

class CLayerPropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4519;
    static constexpr int kMinFreezeDpi = 30;
    static constexpr int kMaxFreezeDpi = 300;

    // A new layer of the spread.
    CLayerPropertiesDlg(CSpread& spread, QWidget* parent = nullptr);
    // An existing layer.
    CLayerPropertiesDlg(const CPtr<CLayer>& layer, QWidget* parent = nullptr);
    ~CLayerPropertiesDlg() override;

    // A copy of the name the dialog holds.
    QString GetName() const { return m_name; }

    QString m_name;
    bool m_visible = true;
    bool m_locked = false;
    bool m_mask = false;
    bool m_freeze = false;
    int m_freezeDpi = 96;
    int m_maskDepth = 1;
    quint32 m_colour = 0;

protected:
    void OnOK() override;

private:
    CPtr<CLayer> m_layer;
};

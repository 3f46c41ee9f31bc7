#pragma once
// CMoveToLayerDlg: which layer of a spread the selected objects go to. The chosen layer is an index into the
// spread's layer list (0 the bottom); -1 when none was chosen.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CMoveToLayerDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2596;

    explicit CMoveToLayerDlg(QWidget* parent = nullptr);

    int m_layerIndex = -1;
};

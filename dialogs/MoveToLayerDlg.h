#pragma once
// CMoveToLayerDlg: which layer of a spread the selected objects go to, the topmost listed first. OK refuses a
// locked or frozen layer and stays open. The chosen layer is an index into the spread's layer list (0 the
// bottom); -1 when none was chosen.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CSpread;
class QListWidget;

class CMoveToLayerDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2596;
    static constexpr int kLayerListId = 3233;

    explicit CMoveToLayerDlg(const CSpread* spread, QWidget* parent = nullptr);

    // The chosen layer's index in the spread's list: layer count - list row - 1.
    int GetLayerIndex() const { return m_layerIndex; }
    // Chooses the layer of that index in the list, as a click on its row does (while the dialog runs).
    void ChooseLayer(int index);
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    QListWidget* layerList() const;

    const CSpread* m_spread;
    int m_layerIndex = -1;
};

#pragma once
// CEditZoomDlg: asks for a zoom in percent between the view's least and greatest zoom, typed or picked from the
// preset list under the field (a double click takes it). Besides OK and Cancel it ends with kPageId (fit the
// page) or kSelectionId (fit the selection; offered only with a selection).
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class QListWidget;

class CEditZoomDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2598;
    static constexpr int kZoomId = 3000;
    static constexpr int kPageId = 3001;
    static constexpr int kSelectionId = 3002;

    CEditZoomDlg(int zoom, int minZoom, int maxZoom, bool selectionEmpty, QWidget* parent = nullptr);

    // The zoom chosen (on IDOK).
    int GetZoom() const { return m_zoom; }

    // Ends with IDOK when the field holds a whole number (a "%" may follow) within the range. A number outside
    // it is refused with a message that gives the range; any other text keeps the dialog open quietly.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    void connectPresets(QListWidget& presets);

    int m_zoom;
    int m_minZoom;
    int m_maxZoom;
    bool m_selectionEmpty;
};

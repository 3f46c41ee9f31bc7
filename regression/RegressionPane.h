#pragma once
// RegressionPane: the studio pane "Regression" of regression runs. Four indicators show whether the regression
// client is connected, a script runs, the program records, and the active project's changes are recorded; the
// application's command updates drive them by their ids, the harness's hooks set the first two at once.
#include "panes/VNDockPane.h"

#include <array>
#include <memory>

namespace OrvexUiGdi {
class StaticIndicator;
}

// The regression pane of that id: the status pane for 21, the record pane for any other.
std::unique_ptr<VNDockPane> MakeRegressionPane(int paneId);

class RegressionPane : public VNDockPane {
public:
    static constexpr int kPaneId = 21;
    static constexpr UINT kConnected = 2949;
    static constexpr UINT kRecordMode = 2950;
    static constexpr UINT kDocumentRecorded = 2951;
    static constexpr UINT kScriptRunning = 2952;

    RegressionPane();
    ~RegressionPane() override;

    void OnUpdatePane(int, OCObject*) override {}
    int GetShowHideCommand() const override { return 2623; }

    void SetScriptRunning(bool running);
    void SetConnected(bool connected);
    // The indicator with that control id, or null.
    OrvexUiGdi::StaticIndicator* GetIndicator(UINT id) const;

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // In the order shown, top to bottom.
    std::array<OrvexUiGdi::StaticIndicator*, 4> m_indicators{};
};

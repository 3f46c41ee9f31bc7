/*
 * Shows four on/off indicators stacked in a small dock pane. One table gives each indicator's
 * control id with the image and text of both its states; OnCreate builds the indicators from it,
 * OnSize stacks them, and GetIndicator finds one by id. The setters go through GetIndicator, so
 * before the pane is created they do nothing.
 */
#include "regression/RegressionPane.h"

#include "regression/RegressionRecordPane.h"

#include "document/ImageManager.h"
#include "panes/PaneSupport.h"
#include "platform/ui/StaticIndicator.h"

#include <QWidget>

namespace {

struct IndicatorRow {
    UINT id;
    int offImage;
    const char* offText;
    int onImage;
    const char* onText;
};

// The row order is the order on screen and also the index into m_indicators, so the two arrays
// must keep the same length.
constexpr std::array<IndicatorRow, 4> kIndicatorRows{{
    {RegressionPane::kConnected, 0, "Regression not connected", 1, "Regression connected"},
    {RegressionPane::kScriptRunning, 2, "No script running", 3, "Script running"},
    {RegressionPane::kRecordMode, 4, "Not recording", 5, "Recording"},
    {RegressionPane::kDocumentRecorded, 6, "Not recording document changes", 7, "Recording document changes"},
}};

constexpr int kPaneSide = 250;
constexpr int kPaneHeight = 92;

} // namespace

std::unique_ptr<VNDockPane> MakeRegressionPane(int paneId)
{
    if (paneId == RegressionPane::kPaneId)
        return std::make_unique<RegressionPane>();
    return std::make_unique<RegressionRecordPane>();
}

BEGIN_MESSAGE_MAP(RegressionPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

RegressionPane::RegressionPane()
    : VNDockPane(kPaneId, 33319, CSize(kPaneSide, kPaneHeight), CSize(kPaneSide, kPaneHeight),
                 CSize(kPaneSide, kPaneHeight))
{
}

RegressionPane::~RegressionPane() = default;

int RegressionPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    pane->setAutoFillBackground(true);
    pane->setBackgroundRole(QPalette::Button);
    const QImage strip = ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Regression.png"));
    for (size_t i = 0; i < kIndicatorRows.size(); ++i) {
        const IndicatorRow& row = kIndicatorRows[i];
        // The pane widget is given as the parent; m_indicators keeps plain pointers for lookup.
        auto* indicator = new OrvexUiGdi::StaticIndicator(static_cast<int>(row.id), pane);
        indicator->SetImages(strip);
        indicator->SetState(0, {row.offImage, QString::fromLatin1(row.offText)});
        indicator->SetState(1, {row.onImage, QString::fromLatin1(row.onText)});
        indicator->setToolTip(PaneTooltip(row.id));
        m_indicators[i] = indicator;
    }
    return 0;
}

void RegressionPane::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    // At a width of 250 the rows are 240 wide and start at 5, 25, 45 and 65; the last ends at 85,
    // inside kPaneHeight. Slots are null until OnCreate has filled them.
    for (size_t i = 0; i < m_indicators.size(); ++i)
        if (m_indicators[i])
            m_indicators[i]->setGeometry(5, 5 + 20 * static_cast<int>(i), cx - 10, 20);
}

OrvexUiGdi::StaticIndicator* RegressionPane::GetIndicator(UINT id) const
{
    // A known id still gives null before OnCreate.
    for (size_t i = 0; i < kIndicatorRows.size(); ++i)
        if (kIndicatorRows[i].id == id)
            return m_indicators[i];
    return nullptr;
}

void RegressionPane::SetScriptRunning(bool running)
{
    if (OrvexUiGdi::StaticIndicator* indicator = GetIndicator(kScriptRunning))
        indicator->SetIndicatorState(running);
}

void RegressionPane::SetConnected(bool connected)
{
    if (OrvexUiGdi::StaticIndicator* indicator = GetIndicator(kConnected))
        indicator->SetIndicatorState(connected);
}

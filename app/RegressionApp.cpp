#include "app/RegressionApp.h"

#include "app/Application.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VnDocModel.h"
#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/regression/RecordTarget.h"
#include "platform/uicore/CmdUI.h"
#include "platform/common/OCPaperSize.h"
#include "platform/win/Rect.h"
#include "regression/RegressionHarness.h"
#include "regression/RegressionPane.h"
#include "regression/RegressionRecordPane.h"
#include "regression/RegressionRecorder.h"
#include "regression/RegressionUpdateEvents.h"
#include "render/PagesEditHint.h"
#include "view/ui/ViewRenderer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

RegressionPane* regressionStatusPane()
{
    ApplicationDockFarm* farm = ApplicationDockFarm::OfMainWindow();
    return farm ? dynamic_cast<RegressionPane*>(farm->FindPane(RegressionPane::kPaneId)) : nullptr;
}

RegressionRecordPane* regressionRecordPane()
{
    ApplicationDockFarm* farm = ApplicationDockFarm::OfMainWindow();
    return farm ? dynamic_cast<RegressionRecordPane*>(farm->FindPane(RegressionRecordPane::kPaneId)) : nullptr;
}

} // namespace

RegressionApp::RegressionApp(Application& application) : m_application(application)
{
    ApplicationDockFarm::SetRegressionPaneFactory(&MakeRegressionPane);
}

RegressionApp::~RegressionApp()
{
    Stop();
    ApplicationDockFarm::SetRegressionPaneFactory({});
}

void RegressionApp::Start(const QString& script, const QString& outputFolder, const QString& recordFile)
{
    m_harness = std::make_unique<RegressionHarness>(this);
    // The harness has no client (no socket) and no queue of its own yet, and no pane shows a connection: the
    // events exist so that its notifications reach the event loop, and do nothing there for now.
    m_updateEvents = std::make_unique<RegressionUpdateEvents>(nullptr, nullptr);
    // A script run may record too: what it does then replays from the recording.
    if (!recordFile.isEmpty()) {
        m_harness->StartRecording(QFileInfo(recordFile).absoluteFilePath());
        setRecording(true);
    }
    if (script.isEmpty())
        return;
    m_harness->InstallResponder();
    // A script runs without a window to look at: its documents are drawn only where it asks for pictures.
    CViewRenderer::SetScreenDrawingSuspended(true);
    // From the event loop, so that the main window and everything start-up queued exist.
    QTimer::singleShot(0, [this, script, outputFolder] { runScript(script, outputFolder); });
}

void RegressionApp::runScript(const QString& script, const QString& outputFolder)
{
    if (!m_harness)
        return;
    setScriptRunning(true);
    const bool passed = m_harness->RunScript(QFileInfo(script).absoluteFilePath(),
                                             outputFolder.isEmpty() ? QString() : QFileInfo(outputFolder).absoluteFilePath());
    setScriptRunning(false);
    std::fprintf(stderr, "regression: %s %s\n", qUtf8Printable(script), passed ? "passed" : "failed");
    QCoreApplication::exit(passed ? 0 : 1);
}

void RegressionApp::Stop()
{
    CViewRenderer::SetScreenDrawingSuspended(false);
    if (m_updateEvents)
        m_updateEvents->Close();
    m_updateEvents.reset();
    const bool recording = m_harness && m_harness->GetRecordTarget();
    if (m_harness)
        m_harness->StopRecording();
    if (recording)
        setRecording(false);
    m_harness.reset();
}

void RegressionApp::setScriptRunning(bool running)
{
    m_scriptRunning = running;
    if (RegressionPane* pane = regressionStatusPane())
        pane->SetScriptRunning(running);
}

void RegressionApp::setRecording(bool recording)
{
    RegressionRecordPane* pane = regressionRecordPane();
    if (!pane)
        return;
    if (recording) {
        m_recordPaneWasVisible = pane->IsVisible();
        if (!m_recordPaneWasVisible)
            pane->SetVisible(true, true);
    } else if (!m_recordPaneWasVisible) {
        pane->SetVisible(false, true);
    }
    pane->SetRecording(recording);
}

void RegressionApp::UpdateIndicator(CCmdUI& ui) const
{
    ui.Enable(TRUE);
    switch (ui.m_nID) {
    case RegressionPane::kScriptRunning:
        ui.SetCheck(m_scriptRunning ? 1 : 0);
        break;
    case RegressionPane::kRecordMode: {
        const OrvexRegression::RecordTarget* target = m_harness ? m_harness->GetRecordTarget() : nullptr;
        ui.SetCheck(target && target->IsRecording() ? 1 : 0);
        break;
    }
    case RegressionPane::kDocumentRecorded: {
        const CVantilDoc* document = GetActiveVantilDoc();
        ui.SetCheck(document && RegressionRecorder::IsDocumentRecorded(*document) ? 1 : 0);
        break;
    }
    default:
        // No regression client connects to this program.
        ui.SetCheck(0);
        break;
    }
}

CVantilDoc* RegressionApp::OpenScriptDocument(const QString& path)
{
    return dynamic_cast<CVantilDoc*>(m_application.OpenDocumentFile(path));
}

CVantilDoc* RegressionApp::CreateScriptDocument(const OCPaperSize& paper, const RECT& margins)
{
    auto* document = dynamic_cast<CVantilDoc*>(m_application.CreateNewDocument());
    if (!document)
        document = GetActiveVantilDoc();
    if (!document)
        return nullptr;
    {
        const CCmdGroupScope group(document);
        CVnDocModel model(*document->GetDocModel());
        model.SetPaperSize(paper);
        model.SetMargins(CRect(margins.left, margins.top, margins.right, margins.bottom));
        document->ApplyDocModel(model);
        CPagesEditHint hint(3);
        document->BroadcastHint(Broadcast::PagesEdited, &hint);
        document->SetModifiedFlag(false);
    }
    // Nothing of the set-up can be undone.
    document->ClearUndo();
    document->SetModifiedFlag(false);
    // While recording, the replay makes the same document.
    RegressionRecorder::RecordDocumentCreate(*document);
    return document;
}

#include "regression/RegressionRecorder.h"

#include "commands/CmdSelection.h"
#include "commands/ScriptGenContext.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/common/OCPaperSize.h"
#include "platform/regression/LuaText.h"
#include "platform/regression/RecordTarget.h"
#include "regression/ScriptDocHandle.h"
#include "document/Selection.h"

using OrvexRegression::LuaQuote;
using OrvexRegression::RecordTarget;

namespace {

constexpr int kRegressionHintCode = 46;

// The target and the document's variable name for its current ticket, when the document is recorded.
struct RecordedDocument {
    RecordTarget* target = nullptr;
    DocumentScriptState* state = nullptr;
    QByteArray doc;
    explicit operator bool() const { return target && state && !doc.isEmpty(); }
};

RecordedDocument RecordedDocumentOf(CVantilDoc& document)
{
    RecordedDocument recorded;
    recorded.target = RecordTarget::GetActive();
    recorded.state = document.GetScriptState();
    if (recorded.target && recorded.state)
        recorded.doc = recorded.state->DocumentVariable.GetName(recorded.target->GetRecordTicket());
    return recorded;
}

QByteArray JoinRecordedIds(const std::set<quint32>& ids)
{
    QByteArray text;
    for (const quint32 id : ids)
        text += (text.isEmpty() ? "" : ",") + QByteArray::number(id);
    return text;
}

void SendRegressionHint(CVantilDoc& document, int kind, qint64 index)
{
    CRegressionHint hint(&document, kind);
    hint.SetIndex(index);
    document.BroadcastHint(kRegressionHintCode, &hint);
}

} // namespace

bool RegressionRecorder::IsDocumentRecorded(const CVantilDoc& document)
{
    const DocumentScriptState* state = document.GetScriptState();
    const RecordTarget* target = RecordTarget::GetActive();
    return state && state->DocumentVariable.HoldsTicket(target ? target->GetRecordTicket() : 0);
}

std::set<quint32> RegressionRecorder::CommandObjectIds(const OCCmd* command)
{
    std::set<quint32> ids;
    const auto* selectionCommand = dynamic_cast<const CCmdSelection*>(command);
    if (const CSelection* selection = selectionCommand ? selectionCommand->GetPrivateSelection() : nullptr) {
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (object)
                ids.insert(object->GetID());
        }
    }
    return ids;
}

void RegressionRecorder::OnCommandEnded(CVantilDoc& document)
{
    CVantilCmdStack* stack = document.GetCmdStack();
    OCCmd* top = stack ? stack->GetUndo(0) : nullptr;
    RecordTarget* target = RecordTarget::GetActive();
    // Only a recorded document records: the record position kept by another document's command may be that of
    // text this document never wrote.
    if (!top || !target || !IsDocumentRecorded(document))
        return;
    const std::set<quint32> ids = CommandObjectIds(top);
    if (stack->LastCloseMerged() && top->m_recordPos >= 0)
        target->UndoRecord(unsigned(top->m_recordPos));
    top->m_recordPos = int(target->IncrementRecordPos());
    RecordCommandScript(document, top, ids);
}

void RegressionRecorder::RecordRepeatScript(CVantilDoc& document, CSelection* selection)
{
    CVantilCmdStack* stack = document.GetCmdStack();
    RecordTarget* target = RecordTarget::GetActive();
    if (!stack || !stack->CanUndo() || !target || !target->IsRecording())
        return;
    std::set<quint32> ids;
    if (selection) {
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (object)
                ids.insert(object->GetID());
        }
    }
    RecordCommandScript(document, stack->GetUndo(0), ids);
}

void RegressionRecorder::RecordCommandScript(CVantilDoc& document, const OCCmd* command, const std::set<quint32>& ids)
{
    RecordTarget* target = RecordTarget::GetActive();
    DocumentScriptState* state = document.GetScriptState();
    if (!command || !target || !state)
        return;
    const unsigned ticket = target->GetRecordTicket();
    QByteArray selectionName;
    if (!command->CanBaseDo(nullptr)) {
        if (ids.empty())
            return;
        RecordSelectionScript(document, ids);
        if (!state->DocumentVariable.HoldsTicket(ticket) || !state->SelectionVariable.HoldsTicket(ticket))
            return;
        selectionName = state->SelectionVariable.GetRawName();
    } else if (!state->DocumentVariable.HoldsTicket(ticket)) {
        return;
    }
    const CScriptGenContext context(state->DocumentVariable.GetRawName(), selectionName);
    QByteArray text;
    if (command->GenerateScript(*target, &context, text) && !text.isEmpty()) {
        OrvexRegression::NormaliseScriptLineEnds(text);
        target->RecordScriptText(text);
    }
}

void RegressionRecorder::RecordSelectionScript(CVantilDoc& document, const std::set<quint32>& ids)
{
    RecordTarget* target = RecordTarget::GetActive();
    DocumentScriptState* state = document.GetScriptState();
    if (!state || !target)
        return;
    const unsigned ticket = target->GetRecordTicket();
    if (!state->DocumentVariable.HoldsTicket(ticket))
        return;
    const bool comments = target->RecordComments();
    const QByteArray list = JoinRecordedIds(ids);
    const QByteArray count = QByteArray::number(qulonglong(ids.size()));
    QByteArray text;
    if (state->SelectionVariable.HoldsTicket(ticket)) {
        if (ids == state->RecordedSelection)
            return;
        state->RecordedSelection = ids;
        const QByteArray& sel = state->SelectionVariable.GetRawName();
        if (ids.empty()) {
            if (comments)
                text += "-- Remove all objects from the selection\r\n";
            text += sel + ":RemoveAll();\r\n\r\n";
        } else if (ids.size() == 1) {
            if (comments)
                text += "-- Replace the selection with one object\r\n";
            text += sel + ":AddObjectFromID( " + list + ", true );\r\n\r\n";
        } else {
            if (comments)
                text += "-- Replace the selection with multiple objects\r\n";
            text += sel + ":AddObjectsFromID( " + count + ", {" + list + "}, true );\r\n\r\n";
        }
        target->RecordScriptText(text);
        return;
    }
    state->SelectionVariable = target->GenerateVariableName("sel", true);
    if (!state->SelectionVariable.GetTicket())
        return;
    state->RecordedSelection = ids;
    const QByteArray& sel = state->SelectionVariable.GetRawName();
    const QByteArray doc = state->DocumentVariable.GetRawName();
    if (ids.empty()) {
        if (comments)
            text += "-- Create an empty selection\r\n";
        text += "local " + sel + " = " + doc + ":CreateSelection();\r\n";
    } else if (ids.size() == 1) {
        if (comments)
            text += "-- Create a selection with one object\r\n";
        text += "local " + sel + " = " + doc + ":CreateSelectionWithObject( " + list + " );\r\n";
    } else {
        if (comments)
            text += "-- Create a selection with multiple objects\r\n";
        text += "local " + sel + " = " + doc + ":CreateSelectionWithObjects( " + count + ", {" + list + "} );\r\n";
    }
    if (target->RecordStrictValidation())
        text += "if not " + sel + ":IsValid() then\r\n\terror(\"Failed to create selection\");\r\nend\r\n";
    text += "\r\n";
    target->RecordScriptText(text);
}

// ---- Document events ----

namespace {

// Names the document in the script (a new variable for the current ticket) and records the statement that
// makes it: comment, "local <doc> = <call>;", the validity check. Nothing when it is named already.
void RecordDocumentVariable(CVantilDoc& document, const char* comment, const QByteArray& call,
                            const QString& failure)
{
    RecordTarget* target = RecordTarget::GetActive();
    DocumentScriptState* state = document.GetScriptState();
    if (!target || !state || state->DocumentVariable.HoldsTicket(target->GetRecordTicket()))
        return;
    const OrvexRegression::ScriptVariableName name = target->GenerateVariableName("doc", true);
    if (!name.GetTicket())
        return;
    target->IncrementRecordPos();
    state->DocumentVariable = name;
    state->Snapshots.clear();
    const QByteArray& doc = name.GetRawName();
    QByteArray text;
    if (target->RecordComments())
        text += comment;
    text += "local " + doc + " = " + call + ";\r\n";
    if (target->RecordStrictValidation())
        text += "if not " + doc + ":IsValid() then\r\n\terror(" + LuaQuote(failure) + ");\r\nend\r\n\r\n";
    else
        text += "\r\n";
    target->RecordScriptText(text);
    SendRegressionHint(document, 0, 0);
}

} // namespace

void RegressionRecorder::RecordDocumentOpen(CVantilDoc& document)
{
    RecordDocumentVariable(document, "-- Open document\r\n",
                           "app:OpenDocument(" + LuaQuote(document.GetPathName()) + ")",
                           QStringLiteral("Failed to open document: %1").arg(document.GetPathName()));
}

void RegressionRecorder::RecordDocumentCreate(CVantilDoc& document)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!model)
        return;
    const OCPaperSize& paper = model->GetPaperSize();
    const CSize sheet = model->GetSheetSize();
    const CRect& margins = model->GetMargins();
    const QByteArray marginList = QByteArray::number(margins.left) + ", " + QByteArray::number(margins.top) + ", " +
                                  QByteArray::number(margins.right) + ", " + QByteArray::number(margins.bottom);
    // A named sheet is made from its code, so that the replay's page keeps the paper's name.
    const bool named = OCPaperSize::FromCode(paper.GetCode()).GetCode() == paper.GetCode() &&
                       paper.GetCode() != OCPaperSize::kCustom;
    const QByteArray call = named ? "app:CreateDocument( " + QByteArray::number(paper.GetCode()) + ", " +
                                        (paper.IsPortrait() ? "PORTRAIT" : "LANDSCAPE") + ", " + marginList + " )"
                                  : "app:CreateDocumentCustom( " + QByteArray::number(sheet.cx) + ", " +
                                        QByteArray::number(sheet.cy) + ", " + marginList + " )";
    RecordDocumentVariable(document, "-- Create document\r\n", call, QStringLiteral("Failed to create document"));
}

namespace {

void RecordSaveText(CVantilDoc& document, const QByteArray& call)
{
    RecordTarget* target = RecordTarget::GetActive();
    DocumentScriptState* state = document.GetScriptState();
    if (!target || !state || !state->DocumentVariable.GetTicket())
        return;
    const QByteArray doc = state->DocumentVariable.GetName(target->GetRecordTicket());
    if (doc.isEmpty())
        return;
    target->IncrementRecordPos();
    target->RecordScriptText(doc + call);
}

} // namespace

void RegressionRecorder::RecordDocumentSave(CVantilDoc& document) { RecordSaveText(document, ":Save();\r\n\r\n"); }

void RegressionRecorder::RecordDocumentSaveAs(CVantilDoc& document)
{
    RecordSaveText(document, ":SaveAs(" + LuaQuote(document.GetPathName()) + ");\r\n\r\n");
}

void RegressionRecorder::RecordDocumentSaveCopy(CVantilDoc& document, const QString& path)
{
    RecordSaveText(document, ":SaveCopy(" + LuaQuote(path) + ");\r\n\r\n");
}

void RegressionRecorder::OnSaved(CVantilDoc& document, SaveKind kind, const QString& path)
{
    switch (kind) {
    case SaveKind::Save: RecordDocumentSave(document); break;
    case SaveKind::SaveAs: RecordDocumentSaveAs(document); break;
    case SaveKind::SaveCopy: RecordDocumentSaveCopy(document, path); break;
    }
}

void RegressionRecorder::RecordDocumentClose(CVantilDoc& document)
{
    RecordTarget* target = RecordTarget::GetActive();
    DocumentScriptState* state = document.GetScriptState();
    if (!target || !state || !state->DocumentVariable.GetTicket())
        return;
    const QByteArray doc = state->DocumentVariable.GetName(target->GetRecordTicket());
    if (!doc.isEmpty()) {
        target->IncrementRecordPos();
        target->RecordScriptText(doc + ":Close();\r\n\r\n");
    }
    target->DropVariableName(state->DocumentVariable);
    state->DocumentVariable.Reset();
    if (state->SelectionVariable.GetTicket()) {
        target->DropVariableName(state->SelectionVariable);
        state->SelectionVariable.Reset();
    }
    state->RecordedSelection.clear();
}

void RegressionRecorder::OnClosing(CVantilDoc& document)
{
    CScriptDocHandle::ForgetDocumentEverywhere(&document);
    RecordDocumentClose(document);
}

void RegressionRecorder::OnDestroyed(CVantilDoc& document) { CScriptDocHandle::ForgetDocumentEverywhere(&document); }

void RegressionRecorder::RecordUndoScript(CVantilDoc& document)
{
    const RecordedDocument recorded = RecordedDocumentOf(document);
    if (!recorded)
        return;
    QByteArray text;
    if (recorded.target->RecordComments())
        text += "-- Undo the last command\r\n";
    recorded.target->RecordScriptText(text + recorded.doc + ":Undo();\r\n\r\n");
}

void RegressionRecorder::RecordRedoScript(CVantilDoc& document)
{
    const RecordedDocument recorded = RecordedDocumentOf(document);
    if (!recorded)
        return;
    QByteArray text;
    if (recorded.target->RecordComments())
        text += "-- Redo the last undone command\r\n";
    recorded.target->RecordScriptText(text + recorded.doc + ":Redo();\r\n\r\n");
}

// ---- Checkpoints ----

void RegressionRecorder::RecordSnapshot(CVantilDoc& document, int spreadIndex, const QString& label)
{
    const RecordedDocument recorded = RecordedDocumentOf(document);
    if (!recorded || spreadIndex < 0 || spreadIndex >= document.GetSpreadCount())
        return;
    const bool comments = recorded.target->RecordComments();
    const QByteArray number = QByteArray::number(spreadIndex + 1);
    if (!label.isEmpty()) {
        const OrvexRegression::ScriptVariableName name = recorded.target->GenerateVariableName("snapshot", true);
        if (name.GetTicket()) {
            QByteArray text;
            if (comments)
                text += "-- Take a snapshot of document and save new snapshot index\r\n";
            text += "local " + name.GetRawName() + " = " + recorded.doc + ":SaveRegressionImage( " + number + ", " +
                    LuaQuote(label) + " );\r\n\r\n";
            recorded.target->RecordScriptText(text);
            recorded.state->Snapshots.push_back({name, label, spreadIndex});
            SendRegressionHint(document, 1, qint64(recorded.state->Snapshots.size() - 1));
            return;
        }
    }
    QByteArray text;
    if (comments)
        text += "-- Take a snapshot of document\r\n";
    recorded.target->RecordScriptText(text + recorded.doc + ":SaveRegressionImage( " + number + " );\r\n\r\n");
}

void RegressionRecorder::RecordSnapshotCompare(CVantilDoc& document, int spreadIndex, int snapshotIndex,
                                               const QString& label)
{
    const RecordedDocument recorded = RecordedDocumentOf(document);
    if (!recorded || spreadIndex < 0 || spreadIndex >= document.GetSpreadCount() || snapshotIndex < 0 ||
        snapshotIndex >= int(recorded.state->Snapshots.size()))
        return;
    const DocumentScriptState::Snapshot entry = recorded.state->Snapshots[size_t(snapshotIndex)];
    if (!entry.SnapshotVariable.HoldsTicket(recorded.target->GetRecordTicket()) || entry.SpreadIndex != spreadIndex) {
        RecordSnapshot(document, spreadIndex, label);
        return;
    }
    const bool comments = recorded.target->RecordComments();
    const QByteArray number = QByteArray::number(spreadIndex + 1);
    const QByteArray& ref = entry.SnapshotVariable.GetRawName();
    if (!label.isEmpty()) {
        const OrvexRegression::ScriptVariableName name = recorded.target->GenerateVariableName("snapshot", true);
        if (name.GetTicket()) {
            QByteArray text;
            if (comments)
                text += "-- Take a snapshot of document, compare to earlier snapshot and save new snapshot index\r\n";
            text += "local " + name.GetRawName() + " = " + recorded.doc + ":SaveAndCompareRegressionImage( " + number +
                    ", " + ref + ", " + LuaQuote(label) + " );\r\n\r\n";
            recorded.target->RecordScriptText(text);
            recorded.state->Snapshots.push_back({name, label, spreadIndex});
            SendRegressionHint(document, 1, qint64(recorded.state->Snapshots.size() - 1));
            return;
        }
    }
    QByteArray text;
    if (comments)
        text += "-- Take a snapshot of document and compare to earlier snapshot\r\n";
    recorded.target->RecordScriptText(text + recorded.doc + ":SaveAndCompareRegressionImage( " + number + ", " + ref +
                                      " );\r\n\r\n");
}

namespace {

void RecordTimerReading(CVantilDoc& document, qint64 timerId, const QString& label, const char* comment,
                        const char* method)
{
    RecordTarget* target = RecordTarget::GetActive();
    QByteArray timer;
    if (!target || !target->GetTimerVariableName(timerId, timer) || !RegressionRecorder::IsDocumentRecorded(document))
        return;
    const QByteArray doc = document.GetScriptState()->DocumentVariable.GetRawName();
    QByteArray text;
    if (target->RecordComments())
        text += comment;
    text += doc + ':' + method + "( " + timer;
    if (!label.isEmpty())
        text += ", " + LuaQuote(label);
    text += " );\r\n\r\n";
    target->RecordScriptText(text);
}

} // namespace

void RegressionRecorder::RecordCheckTimer(CVantilDoc& document, qint64 timerId, const QString& label)
{
    RecordTimerReading(document, timerId, label, "-- Take a timer snapshot and save to document context\r\n",
                       "CheckTimer");
}

void RegressionRecorder::RecordLapTimer(CVantilDoc& document, qint64 timerId, const QString& label)
{
    RecordTimerReading(document, timerId, label,
                       "-- Take a timer snapshot, save to document context and reset timer to 0\r\n", "LapTimer");
}

void RegressionRecorder::RecordStopTimer(CVantilDoc& document, qint64 timerId, const QString& label)
{
    RecordTarget* target = RecordTarget::GetActive();
    QByteArray timer;
    if (!target || !target->GetTimerVariableName(timerId, timer) || !IsDocumentRecorded(document))
        return;
    RecordTimerReading(document, timerId, label,
                       "-- Take a timer snapshot, save to document context and stop the timer\r\n", "StopTimer");
    if (target->KillTimer(timerId))
        SendRegressionHint(document, 2, timerId);
}

void RegressionRecorder::RecordCheckMemory(CVantilDoc& document, qint64 watcherId)
{
    RecordTarget* target = RecordTarget::GetActive();
    QByteArray watcher;
    if (!target || !target->GetMemoryWatcherVariableName(watcherId, watcher) || !IsDocumentRecorded(document))
        return;
    QByteArray text;
    if (target->RecordComments())
        text += "-- Take a memory usage snapshot and save to document context\r\n";
    target->RecordScriptText(text + document.GetScriptState()->DocumentVariable.GetRawName() + ":CheckMemory( " +
                             watcher + " );\r\n\r\n");
}

#pragma once
// The recorder of regression mode: turns the commands and document events of recorded documents into Lua text
// for the active record target, and keeps script document handles from outliving their documents. A document
// is recorded when its script state's document variable holds the target's current ticket.
#include "document/DocumentRecorder.h"
#include "platform/common/OCObject.h"

#include <QByteArray>
#include <QString>

#include <set>

class CVantilDoc;
class OCCmd;
class CSelection;

// The regression hint (broadcast code 46): kind 0 the document was named in the script, 1 a snapshot was added
// (index: its snapshot index), 2 a timer was stopped (index: the timer id).
class CRegressionHint : public OCObject {
public:
    CRegressionHint(CVantilDoc* document, int kind) : m_document(document), m_kind(kind) {}
    QString GetRuntimeClassName() const override { return QStringLiteral("CRegressionHint"); }
    CVantilDoc* GetDocument() const { return m_document; }
    int GetKind() const { return m_kind; }
    qint64 GetIndex() const { return m_index; }
    void SetIndex(qint64 index) { m_index = index; }

private:
    CVantilDoc* m_document;
    int m_kind;
    qint64 m_index = 0;
};

class RegressionRecorder : public IDocumentRecorder {
public:
    // IDocumentRecorder
    void OnOpened(CVantilDoc& document) override { RecordDocumentOpen(document); }
    void OnCommandEnded(CVantilDoc& document) override;
    void OnUndone(CVantilDoc& document) override { RecordUndoScript(document); }
    void OnRedone(CVantilDoc& document) override { RecordRedoScript(document); }
    void OnRepeated(CVantilDoc& document, CSelection* target) override { RecordRepeatScript(document, target); }
    void OnSaved(CVantilDoc& document, SaveKind kind, const QString& path) override;
    void OnClosing(CVantilDoc& document) override;
    void OnDestroyed(CVantilDoc& document) override;

    // Commands
    static bool IsDocumentRecorded(const CVantilDoc& document);
    static void RecordCommandScript(CVantilDoc& document, const OCCmd* command, const std::set<quint32>& ids);
    static void RecordSelectionScript(CVantilDoc& document, const std::set<quint32>& ids);
    static void RecordRepeatScript(CVantilDoc& document, CSelection* selection);

    // Document events and checkpoints
    static void RecordDocumentOpen(CVantilDoc& document);
    // A document a script made while recording: named like an opened one, made again by the same call.
    static void RecordDocumentCreate(CVantilDoc& document);
    static void RecordDocumentSave(CVantilDoc& document);
    static void RecordDocumentSaveAs(CVantilDoc& document);
    static void RecordDocumentSaveCopy(CVantilDoc& document, const QString& path);
    static void RecordDocumentClose(CVantilDoc& document);
    static void RecordUndoScript(CVantilDoc& document);
    static void RecordRedoScript(CVantilDoc& document);
    static void RecordSnapshot(CVantilDoc& document, int spreadIndex, const QString& label);
    static void RecordSnapshotCompare(CVantilDoc& document, int spreadIndex, int snapshotIndex, const QString& label);
    static void RecordCheckTimer(CVantilDoc& document, qint64 timerId, const QString& label);
    static void RecordLapTimer(CVantilDoc& document, qint64 timerId, const QString& label);
    static void RecordStopTimer(CVantilDoc& document, qint64 timerId, const QString& label);
    static void RecordCheckMemory(CVantilDoc& document, qint64 watcherId);

    // The IDs of the objects a command acted on: those of its own selection copy.
    static std::set<quint32> CommandObjectIds(const OCCmd* command);
};

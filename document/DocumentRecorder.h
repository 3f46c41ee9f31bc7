#pragma once
// The document's hook towards regression recording. In regression mode the interface installs a recorder; the
// document and its command stack tell it of each finished command step, undo, redo, repeat, save and close, and
// of a document going away. Without a recorder installed (the ordinary case) none of this costs anything.
// DocumentScriptState is what the recorder keeps per document: the Lua variables that name the document and
// its recorded selection in the script being recorded, the objects that selection holds, and the snapshots taken.
#include "platform/regression/ScriptVariableName.h"

#include <QString>

#include <set>
#include <vector>

class CSelection;
class CVantilDoc;

struct DocumentScriptState {
    struct Snapshot {
        OrvexRegression::ScriptVariableName SnapshotVariable;
        QString Label;
        int SpreadIndex = 0;
    };

    OrvexRegression::ScriptVariableName DocumentVariable;
    OrvexRegression::ScriptVariableName SelectionVariable;
    std::set<quint32> RecordedSelection;
    std::vector<Snapshot> Snapshots;
};

class IDocumentRecorder {
public:
    enum class SaveKind { Save, SaveAs, SaveCopy };

    virtual ~IDocumentRecorder() = default;
    // The application opened the document from a file.
    virtual void OnOpened(CVantilDoc& document) = 0;
    // The outermost group of BeginCommand/EndCommand closed and filed (or merged) a step.
    virtual void OnCommandEnded(CVantilDoc& document) = 0;
    virtual void OnUndone(CVantilDoc& document) = 0;
    virtual void OnRedone(CVantilDoc& document) = 0;
    // A Repeat performed the newest command again on the target (null: the document's selection).
    virtual void OnRepeated(CVantilDoc& document, CSelection* target) = 0;
    // A save through the document's save step succeeded; path is where it went.
    virtual void OnSaved(CVantilDoc& document, SaveKind kind, const QString& path) = 0;
    // The document is being closed (before the template lets it go).
    virtual void OnClosing(CVantilDoc& document) = 0;
    // The document is being destroyed; nothing may keep a pointer to it.
    virtual void OnDestroyed(CVantilDoc& document) = 0;
};

// The installed recorder (not owned), or null. Documents made while one is installed get a script state.
void SetDocumentRecorder(IDocumentRecorder* recorder);
IDocumentRecorder* GetDocumentRecorder();

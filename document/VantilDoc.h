#pragma once
// CVantilDoc: the project document. It owns the spreads and everything a project needs while it is open: the
// undo stack, the selection, the page model, print settings, drawing scale and animation settings. Every edit
// goes through its command entry points; every change is told to listeners through BroadcastHint.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <boost/signals2/signal.hpp>

#include <QtGlobal>

#include <vector>

class CAnimationInfo;
class CBaseDo;
class CDrawingScale;
class CSelection;
class CSpread;
class CVantilCmdStack;
class CVnDocModel;
class CVnDocPrintInfo;
class IDocListener;
class OCCmd;
class OCObject;

class CVantilDoc {
public:
    // Document types (kept by the page model)
    enum DocType { TypeNormal = 1, TypeAnimation = 3, TypeInPlace = 4, TypeKeyframeAnimation = 5 };
    // Modes: 0 ordinary; 1 and 2 hidden auxiliary documents (page setup, clipboard), alike everywhere.
    enum DocMode { ModeOrdinary = 0, ModeAuxiliary = 1, ModeAuxiliary2 = 2 };
    // What the content came from.
    enum Origin { Project = 0, ConvertedLegacy = 1, ImportedPdf = 2, OpenedAsPicture = 3, OpenedAsMetafile = 4,
                  New = 5 };

    using ObjectSignal = boost::signals2::signal<void(const CPtr<CBaseDo>&)>;

    explicit CVantilDoc(int mode = ModeOrdinary);
    virtual ~CVantilDoc();
    CVantilDoc(const CVantilDoc&) = delete;
    CVantilDoc& operator=(const CVantilDoc&) = delete;

    // Mode and origin
    int GetDocMode() const { return m_nDocMode; }
    bool IsAuxiliary() const { return m_nDocMode == ModeAuxiliary || m_nDocMode == ModeAuxiliary2; }
    int GetOrigin() const { return m_nOrigin; }
    void SetOrigin(int origin) { m_nOrigin = origin; }

    // Owned parts; never null in a constructed document.
    CSelection* GetSelection() const;
    CVantilCmdStack* GetCmdStack() const;
    CVnDocModel* GetDocModel() const;
    CVnDocPrintInfo* GetPrintInfo() const;
    CDrawingScale* GetDrawingScale() const;
    CAnimationInfo* GetAnimationInfo() const;

    // Command entry points. BeginCommand/EndCommand bracket any number of commands into one undo step; each of
    // DoCommand, AddCommand and AddAndDoCommand also runs its own nested group, so it may be called alone.
    // DoCommand performs a command on the target (null: the document's selection) and keeps it for undo only
    // when it succeeded; AddCommand records a command whose effect is already in the document; AddAndDoCommand
    // adds to the open group, then performs.
    void BeginCommand(const QString& description = QString());
    void EndCommand(bool fullRedraw = false);
    bool DoCommand(const CPtr<OCCmd>& command, CSelection* target = nullptr);
    void AddCommand(const CPtr<OCCmd>& command);
    bool AddAndDoCommand(const CPtr<OCCmd>& command, CSelection* target = nullptr);
    void ClearUndo();
    bool IsCommandOpen() const;

    // Change notification: code from Broadcast::Code, payload per code (may be null). Auxiliary documents
    // tell no one. Views attach themselves; the dock farm is one for the process.
    int BroadcastHint(int code, OCObject* payload = nullptr);
    void AddView(IDocListener* view);
    void RemoveView(IDocListener* view);
    static void SetDockFarm(IDocListener* farm);

    // Modified state: the flag, or the undo stack moved since the last save.
    bool IsModified() const;
    void SetModifiedFlag(bool modified = true);

    // The object with that id anywhere in the document (nested too), or null.
    CPtr<CBaseDo> FindDocumentObjectById(quint32 id) const;

    // Type
    int GetDocType() const { return m_docType; }
    void SetDocType(int type) { m_docType = type; }
    bool IsFrameAnimation() const { return m_docType == TypeAnimation; }
    bool IsKeyframeAnimation() const { return m_docType == TypeKeyframeAnimation; }

    // Spreads, in document order
    int GetSpreadCount() const { return static_cast<int>(m_spreads.size()); }
    // Null out of range.
    CPtr<CSpread> GetSpread(int index) const;
    // -1 when absent.
    int GetSpreadIndex(const CSpread* spread) const;
    // An index beyond the count appends.
    void InsertSpread(int index, const CPtr<CSpread>& spread);
    void RemoveSpreads(int first, int count);

    // Object identifiers: -1 is none; the counters only rise (unsigned comparison).
    void RaiseMaxID(quint32 id);
    void RaiseMaxAnimationID(quint32 id);
    quint32 GetMaxID() const { return m_maxId; }
    quint32 GetMaxAnimationID() const { return m_maxAnimationId; }
    // counter + 1, advancing the counter.
    quint32 NextID() { return ++m_maxId; }
    quint32 NextAnimationID() { return ++m_maxAnimationId; }

    // Owner hold: while active, objects and layers skip re-linking their owners.
    bool IsOwnerHoldActive() const { return m_ownerHold > 0; }
    void BeginOwnerHold() { ++m_ownerHold; }
    void EndOwnerHold() { --m_ownerHold; }

    // Raised after an object was inserted into a container or layer, and before one is removed.
    ObjectSignal& ObjectInserted() { return m_objectInserted; }
    ObjectSignal& ObjectRemoved() { return m_objectRemoved; }

    // ---- Spread, object and page-model operations (VantilDocPages.cpp) ----

    // ---- End of spread, object and page-model operations ----

private:
    int m_nDocMode = ModeOrdinary;
    int m_nOrigin = New;
    int m_docType = 0;
    std::vector<CPtr<CSpread>> m_spreads;
    quint32 m_maxId = 0;
    quint32 m_maxAnimationId = 0;
    qint32 m_ownerHold = 0;
    ObjectSignal m_objectInserted;
    ObjectSignal m_objectRemoved;
};

#pragma once
// CObjectDocument: what draw objects ask of the document they belong to: identifiers, animation runs, the hold
// on owner updates, notices of objects entering and leaving containers, redraws and sub-sampling, and what a
// project being read says of its file. The document implements it; an object reaches it through its layer
// (CObjectHost), and while a project is read or written through the session (SessionDocument).
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QtGlobal>

#include <utility>
#include <vector>

class CAnimationRun;
class CBaseDo;
class CConnectorGraph;
class IConnectorMapper;
class CSpread;
class OCClassPropertySession;
namespace OrvexGDI {
class IResManager;
}

class CObjectDocument {
public:
    // ---- Identifiers ----
    virtual quint32 NextID() = 0;
    virtual void RaiseMaxID(quint32 id) = 0;
    virtual void RaiseMaxAnimationID(quint32 id) = 0;
    // A fresh AnimationID; none (0xFFFFFFFF) from a document that gives none out.
    virtual quint32 NextAnimationID() { return 0xFFFFFFFFu; }

    // ---- Animation ----
    virtual bool IsKeyframeAnimation() const = 0;
    virtual CPtr<CAnimationRun> FindAnimationRun(quint32 animationId) const = 0;
    virtual bool RegisterAnimationRun(const CBaseDo& object) = 0;
    // The frame a spread shows: its index in the document, -1 for a spread of no document.
    virtual int GetFrameIndex(const CSpread* spread) const { return -1; }

    // ---- Owner links: while a hold is on, objects leave their links to be set when it ends ----
    virtual bool IsOwnerHoldActive() const = 0;
    virtual void BeginOwnerHold() = 0;
    virtual void EndOwnerHold() = 0;

    // ---- Notices: after an object was inserted into a container, and before one is removed ----
    virtual void NotifyObjectInserted(const CPtr<CBaseDo>& object) = 0;
    virtual void NotifyObjectRemoved(const CPtr<CBaseDo>& object) = 0;

    // ---- Display ----
    virtual bool IsAuxiliary() const = 0;
    virtual bool RedrawSpreadRects(const std::vector<std::pair<const CSpread*, CRect>>& areas) = 0;
    virtual void QueueSubSample(const CPtr<CBaseDo>& object, quint8 level) = 0;

    // ---- The file being read ----
    virtual bool IsFileOlderThan(int a, int b, int c, int d) = 0;
    // Made by the legacy converter.
    virtual bool IsConvertedLegacy() const = 0;
    // The file being read names the legacy converter as its writer (its summary, read before the objects).
    virtual bool IsWrittenByConverter() const = 0;
    virtual const OrvexGDI::IResManager* GetResManager() const = 0;
    // Where connectors read now wait for their end objects to exist; null when nothing collects them.
    virtual IConnectorMapper* GetConnectorMapper() { return nullptr; }
    // The grid on which automatic connectors are routed; null for a document without one.
    virtual CConnectorGraph* GetConnectorGraph() { return nullptr; }

protected:
    CObjectDocument() = default;
    ~CObjectDocument() = default;
};

// The document a session reads or writes a project for (null without one), and setting it.
CObjectDocument* SessionDocument(const OCClassPropertySession* session);
void SetSessionDocument(OCClassPropertySession& session, CObjectDocument* document);

#pragma once
// CVantilDoc: the project document. This is its core as the object model needs it: the spread list, the two
// object-identifier counters, the owner-hold counter and the object signals.
#include "platform/kernel/Ptr.h"

#include <boost/signals2/signal.hpp>

#include <QtGlobal>

#include <vector>

class CBaseDo;
class CSpread;

class CVantilDoc {
public:
    // Document types
    enum DocType { TypeAnimation = 3, TypeKeyframeAnimation = 5 };

    using ObjectSignal = boost::signals2::signal<void(const CPtr<CBaseDo>&)>;

    CVantilDoc();
    virtual ~CVantilDoc();
    CVantilDoc(const CVantilDoc&) = delete;
    CVantilDoc& operator=(const CVantilDoc&) = delete;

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

private:
    int m_docType = 0;
    std::vector<CPtr<CSpread>> m_spreads;
    quint32 m_maxId = 0;
    quint32 m_maxAnimationId = 0;
    qint32 m_ownerHold = 0;
    ObjectSignal m_objectInserted;
    ObjectSignal m_objectRemoved;
};

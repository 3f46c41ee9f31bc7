#pragma once
// CObjectsEditHint: the payload of notification 29 (objects edited): what was done and to which objects.
// Senders broadcast it only when at least one object was added.
#include "platform/common/OCObject.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CVantilDoc;

class CObjectsEditHint : public OCObject {
public:
    enum Kind { Reinserted = 0, Added = 1, Edited = 2, LeftWithLayer = 3, MovedToLayer = 4 };

    // The document is not kept; it names the objects' owner for readers of the call.
    CObjectsEditHint(CVantilDoc* document, int kind) : m_kind(kind) { (void)document; }
    ~CObjectsEditHint() override;

    QString GetRuntimeClassName() const override { return QStringLiteral("CObjectsEditHint"); }
    // Null objects are skipped; duplicates are kept.
    void AddObject(const CPtr<CBaseDo>& object);
    bool IsEmpty() const { return m_objects.empty(); }

    int m_kind;
    std::vector<CPtr<CBaseDo>> m_objects;
};

#pragma once
// CUndoLock: records the locked bit of objects; applying it sets the recorded bits back and returns the
// opposite event.
#include "document/UndoEvent.h"

#include <QtGlobal>

#include <vector>

class CUndoLock : public CUndoEvent {
public:
    CUndoLock(CVantilDoc* document, int spreadIndex);

    std::unique_ptr<CUndoEvent> Apply() override;
    void RecordObject(const CPtr<CBaseDo>& object) override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<quint16> m_locked;   // parallel to m_objects: 0 or 1
};

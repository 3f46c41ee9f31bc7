#pragma once
// CUndoStack: a stored list of older undo events, kept for the file format: its stored form is only its schema
// number. Nothing adds events to it.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class CUndoEvent;

class CUndoStack : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr qint32 kSchema = 11;

    CUndoStack();
    ~CUndoStack() override;
    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;

    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    qint32 GetLimit() const { return m_limit; }

    // IPropHandler: "Schema" only. Reading refuses another schema.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<std::unique_ptr<CUndoEvent>> m_undo;
    std::vector<std::unique_ptr<CUndoEvent>> m_redo;
    qint32 m_limit = 8;
    qint32 m_count = 0;
};

#pragma once
// CCmdEditObject: gives an object in the tree the whole state of another object (a changed copy of it) while
// the object keeps its identity and place. Each step exchanges the object's state with the stored one, so undo
// and redo are the same exchange.
#include "commands/CmdSelection.h"

class CBaseDo;

class CCmdEditObject : public CCmdSelection {
public:
    CCmdEditObject(const CPtr<CBaseDo>& state, const CPtr<CBaseDo>& target, unsigned textId);
    CCmdEditObject(const CPtr<CBaseDo>& state, const CPtr<CBaseDo>& target, const QString& text);
    CCmdEditObject(const CCmdEditObject& other);
    ~CCmdEditObject() override;

    QString GetDescription(int maxLen) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const CPtr<CBaseDo>& GetTarget() const { return m_target; }

protected:
    // The state the next step gives the target.
    const CPtr<CBaseDo>& GetState() const { return m_state; }
    void SetState(const CPtr<CBaseDo>& state) { m_state = state; }

private:
    void exchange(CSelection& selection, bool first);

    CPtr<CBaseDo> m_state;
    CPtr<CBaseDo> m_target;
    QString m_text;
};

#pragma once
// CCmdReplaceObject: puts a new object in the tree in the place of another one. Each step swaps the two, so
// undo and redo are the same swap.
#include "commands/CmdSelection.h"

class CBaseDo;

class CCmdReplaceObject : public CCmdSelection {
public:
    CCmdReplaceObject(const CPtr<CBaseDo>& incoming, const CPtr<CBaseDo>& inTree, const QString& text);
    CCmdReplaceObject(const CCmdReplaceObject& other);
    ~CCmdReplaceObject() override;

    QString GetDescription(int maxLen) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The object the last step put into the tree.
    const CPtr<CBaseDo>& GetObjectInTree() const { return m_inTree; }

private:
    void swap(CSelection& selection);

    CPtr<CBaseDo> m_incoming;
    CPtr<CBaseDo> m_inTree;
    QString m_text;
};

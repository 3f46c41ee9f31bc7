#pragma once
// CCmdFillContainer: moves the selected objects into a new container object (a group, crop frame, envelope,
// border) and puts the container where the first of them was. Undo empties the same container and puts every
// object back; redo fills it again.
#include "commands/CmdSelection.h"
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"

class CContainerDo;
class CVantilDoc;

class CCmdFillContainer : public CCmdSelection {
public:
    // switchOff3d: the moved objects lose their 3-D effects.
    CCmdFillContainer(const CPtr<CContainerDo>& container, CVantilDoc* document, bool switchOff3d = false);

    // The text follows the container's kind: group, envelope, perspective, crop or border.
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // A container cannot be shared between two steps.
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const CPtr<CContainerDo>& GetContainer() const { return m_container; }
    // Recorded scripts have no builder for it: it claims its script, and writes none.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    CPtr<CContainerDo> m_container;
    CVantilDoc* m_document;   // not owned
    bool m_switchOff3d;
    ObjectPositionList m_positions;
};

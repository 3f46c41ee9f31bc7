#pragma once
// CCmdScale: resizes the selected objects about an anchor of the selection's frame, in the frame's own axes.
// A selection holding an object that keeps its proportions is scaled uniformly about the frame centre. Undo
// gives each object its recorded undo record back.
#include "commands/CmdTransformBase.h"
#include "objects/ObjectPosition.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"

class CCmdScale : public CCmdTransformBase {
public:
    // Anchor kinds on the frame rectangle: 0, 1 and 3 bottom-right; 2 bottom-left; 4, 6 and 7 top-left;
    // 5 top-right; 8 centre.
    CCmdScale(const O2DLtScale& factors, int anchorKind, int crop = 0);
    // For Clone: factors, anchor kind and crop flag.
    CCmdScale(const CCmdScale& other);
    ~CCmdScale() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The transform of the last performance.
    const O2DLtGeneral& GetComputedTransform() const { return m_transform; }
    const ObjectPositionList& GetRecords() const { return m_records; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    CPoint anchorOf(const CRect& frame) const;
    O2DLtGeneral computeTransform(CSelection& selection) const;

    O2DLtScale m_factors;
    int m_anchorKind = 0;
    O2DLtGeneral m_transform;
    int m_crop = 0;
    ObjectPositionList m_records;
};

// Replays undo records in order; a record whose object has left the document is skipped.
void ApplyTransformUndoRecords(const ObjectPositionList& records);

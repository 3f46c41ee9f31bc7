#pragma once
// CCmdAlign: lines the selected objects up on a reference rectangle (the last selected object, the
// selection's bounds, or in page mode the page or spread) or spaces them out along it. Undo gives each object
// its recorded undo record back.
#include "commands/CmdTransformBase.h"
#include "objects/ObjectPosition.h"

class CCmdAlign : public CCmdTransformBase {
public:
    // Horizontal kinds: 0 none, 1 left edges, 3 right edges, 5 centres, 8 space by the horizontal spacing,
    // 9 distribute evenly. Vertical kinds: 0 none, 2 top edges, 4 bottom edges, 6 middles, 7 space by the
    // vertical spacing, 10 distribute evenly.
    CCmdAlign(int horizontalKind, int verticalKind, int horizontalSpacing, int verticalSpacing, bool pageRelative,
              bool wholeSpread);
    // For Clone: the parameters, no records.
    CCmdAlign(const CCmdAlign& other);
    ~CCmdAlign() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const ObjectPositionList& GetRecords() const { return m_records; }

private:
    int m_horizontalKind = 0;
    int m_verticalKind = 0;
    int m_horizontalSpacing = 0;
    int m_verticalSpacing = 0;
    bool m_pageRelative = false;
    bool m_wholeSpread = false;
    ObjectPositionList m_records;
};

#pragma once
// CCmdRotate: turns the selected objects about a pivot. A single keyframed object whose run rotates along its
// path gets the new angle on its run's copies instead.
#include "commands/CmdTransformBase.h"
#include "platform/common/OCAngle.h"
#include "platform/win/Point.h"

#include <utility>
#include <vector>

class CBaseDo;

class CCmdRotate : public CCmdTransformBase {
public:
    // Pivot kinds: 0 the selection's reference point; on the frame rectangle, mapped through the object
    // transform: 1 centre, 2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right, 6 top-centre, 7 left-middle,
    // 8 right-middle, 9 bottom-centre.
    CCmdRotate(OCAngle angle, int pivotKind);
    // A repeat turns about the new selection's reference point: pivot kind 0, no pivot point.
    CCmdRotate(const CCmdRotate& other);
    ~CCmdRotate() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Inspect
    int GetPivotKind() const { return m_pivotKind; }
    // The pivot of the last performance.
    const CPoint& GetPivot() const { return m_pivot; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    CPoint pivotOf(CSelection& selection) const;
    bool rotatesAlongKeyframes(const CSelection& selection) const;
    // Sets the angle on the copies of the object's run around its spread; false when the run has no frames.
    bool setRunAngle(const CSelection& selection, int angle);

    OCAngle m_angle;
    int m_pivotKind = 0;
    int m_keyframePath = 0;
    OCAngle m_previousNormalAngle;
    CPoint m_pivot;
    // Each turned object with a copy of its state before the turn.
    std::vector<std::pair<CPtr<CBaseDo>, CPtr<CBaseDo>>> m_before;
};

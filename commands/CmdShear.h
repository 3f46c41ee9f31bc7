#pragma once
// CCmdShear: slants the selected objects about an anchor of the selection's frame, in the frame's own axes.
#include "commands/CmdTransformBase.h"
#include "platform/common/OCAngle.h"
#include "platform/geom/O2DLtGeneral.h"

class CCmdShear : public CCmdTransformBase {
public:
    // The shear given as the tangent of its angle.
    struct Factor {
        double value = 0.0;
    };

    // Kinds: 0 bottom-right horizontal, 1 bottom-right vertical, 2 top-left vertical, 3 top-left horizontal,
    // 4 centre horizontal, 5 centre vertical.
    CCmdShear(OCAngle angle, int kind);
    CCmdShear(Factor factor, int kind);
    // For Clone: factor and kind.
    CCmdShear(const CCmdShear& other);
    ~CCmdShear() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    double GetFactor() const { return m_factor; }
    const O2DLtGeneral& GetComputedTransform() const { return m_transform; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    // Identity for a bad kind.
    std::optional<O2DLtGeneral> computeTransform(CSelection& selection) const;

    double m_factor = 0.0;
    int m_kind = 0;
    O2DLtGeneral m_transform;
};

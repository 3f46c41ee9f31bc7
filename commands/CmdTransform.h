#pragma once
// CCmdTransform: transforms the selected objects by one affine transform; undo applies its inverse.
#include "commands/CmdTransformBase.h"
#include "platform/geom/O2DLtGeneral.h"

class CCmdTransform : public CCmdTransformBase {
public:
    // A text id of 0 titles the step "Transform".
    explicit CCmdTransform(const O2DLtGeneral& transform, int textId = 0);
    CCmdTransform(const CCmdTransform& other);
    ~CCmdTransform() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    // Nothing when the transform has no inverse.
    void InnerUndo(CSelection& selection) override;

    // A move: not the identity, and no scale, rotation or shear.
    bool IsMoveOnly() const;
    const O2DLtGeneral& GetTransform() const { return m_transform; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    O2DLtGeneral m_transform;
    int m_textId = 0;
};

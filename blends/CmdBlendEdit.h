#pragma once
// CCmdBlendEdit ("Edit Blend"): one change of a blend's group, addressed by the child indices of its two key
// objects: a new group between them, its step count, one of its profiles or its colour mode. Each change is a
// swap with what the group held, so undo and redo run the same swap.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <memory>

class CBlendDo;
class CVantilDoc;
class O2DDblCurve;

class CCmdBlendEdit : public OCCmd {
public:
    enum Kind { AddGroup = 1, Steps = 2, PositionProfile = 4, AttributeProfile = 8, ColourBlend = 16 };

    // Indices are swapped so that start is the smaller.
    CCmdBlendEdit(int kind, CVantilDoc* document, const CPtr<CBlendDo>& blend, int startIndex, int endIndex,
                  int value, int spreadIndex);
    ~CCmdBlendEdit() override;

    void SetColourBlend(int mode) { m_colourBlend = mode; }
    void SetProfile(std::unique_ptr<O2DDblCurve> profile);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool IsSelectOnly() const override { return false; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd*) const override { return false; }
    bool CanClone() const override { return false; }
    // Only a change the blend can take: indices among its children, a group that exists (or, to add one, that
    // does not yet exist either way round).
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void apply(bool undo);

    int m_kind;
    int m_value;
    int m_spreadIndex;
    int m_startIndex;
    int m_endIndex;
    std::unique_ptr<O2DDblCurve> m_profile;
    CVantilDoc* m_document;
    CPtr<CBlendDo> m_blend;
    int m_colourBlend = 0;
};

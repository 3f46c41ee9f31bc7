#pragma once
// CCmdApplyGraphicStyle: gives the selected objects the values of a graphic style under its mask as one step
// "Apply Graphic Style". Frozen objects are left alone; undo gives every object reached (children of groups
// each on their own) its look as it was, and each text the style changed its text exactly as it was (every run
// of it, not only what the style sets), redo applies the style again.
#include "commands/CmdSelection.h"
#include "commands/LookRecord.h"
#include "platform/kernel/Ptr.h"

#include <memory>
#include <utility>
#include <vector>

class CBaseDo;
class CGraphicStyle;
class CTextAtt;

class CCmdApplyGraphicStyle : public CCmdSelection {
public:
    // Keeps its own copy of style.
    explicit CCmdApplyGraphicStyle(const CGraphicStyle& style);
    CCmdApplyGraphicStyle(const CCmdApplyGraphicStyle& other);
    ~CCmdApplyGraphicStyle() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::unique_ptr<const CGraphicStyle> m_style;
    CLookRecord m_old;
    // Each styled object's text before the style reached it (a copy in no story root).
    std::vector<std::pair<CPtr<CBaseDo>, CPtr<CTextAtt>>> m_oldTexts;
    // The objects of the selection that are not frozen, as the first performance found them.
    std::unique_ptr<CSelection> m_styled;
};

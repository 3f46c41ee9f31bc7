#pragma once
// CCmdResetThirds: brings the rule-of-thirds guide (the first object of the selection) back to the lines and
// blue style its tool gave it; undo puts back its pen, line, transparency and transform.
#include "commands/CmdSelection.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DLtGeneral.h"

#include <memory>

class CCmdResetThirds : public CCmdSelection {
public:
    CCmdResetThirds() = default;
    // The saved fills and line are copied, not the transform.
    CCmdResetThirds(const CCmdResetThirds& other);
    ~CCmdResetThirds() override;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    O2DLtGeneral m_transform;
    std::unique_ptr<OrvexGDI::CFill> m_pen;
    std::unique_ptr<OrvexGDI::CFill> m_transparency;
    std::unique_ptr<OrvexGDI::CLineStyle> m_line;
};

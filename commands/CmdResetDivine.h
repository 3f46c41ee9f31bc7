#pragma once
// CCmdResetDivine: brings the divine-proportion guide (the first object of the selection) back to the size,
// place and colours its tool gave it; undo puts back its colours, scale and transform.
#include "commands/CmdSelection.h"
#include "platform/gdi/Fill.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"

#include <array>
#include <memory>

class CCmdResetDivine : public CCmdSelection {
public:
    CCmdResetDivine() = default;
    CCmdResetDivine(const CCmdResetDivine& other);
    ~CCmdResetDivine() override;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    O2DLtGeneral m_transform;
    O2DLtScale m_scale{1.0, 1.0};
    std::array<std::unique_ptr<OrvexGDI::CFill>, 3> m_fills;
};

#pragma once
// CCmdResetExportOverlay: puts the export overlay (the first object of the selection) back where its tool made
// it; undo moves it back again.
#include "commands/CmdSelection.h"
#include "platform/geom/O2DLtGeneral.h"

class CCmdResetExportOverlay : public CCmdSelection {
public:
    CCmdResetExportOverlay() = default;
    CCmdResetExportOverlay(const CCmdResetExportOverlay& other) = default;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    O2DLtGeneral m_transform;
};

#pragma once
// CCmdDrawPerspectivePropertiesChange: gives the active view the projection settings the user confirmed. Do,
// undo and redo are one swap of the whole record. Without an active view it does nothing.
#include "platform/common/OCCmd.h"
#include "view/ProjectionSettings.h"

class CCmdDrawPerspectivePropertiesChange : public OCCmd {
public:
    explicit CCmdDrawPerspectivePropertiesChange(const ProjectionSettings& settings);
    ~CCmdDrawPerspectivePropertiesChange() override;

    // ---- OCCmd ----
    // "Perspective Properties Change".
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Not supported: failed checks.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    const ProjectionSettings& GetSettings() const { return m_settings; }

private:
    bool swap();

    ProjectionSettings m_settings;
};

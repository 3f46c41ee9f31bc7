#pragma once
// CCmdTransparencyAtts: gives the one selected picture new transparency attributes (the colour or palette
// index that draws clear); undo gives it back its own, or none. Any other selection is left alone.
#include "commands/CmdSelection.h"

#include <memory>

namespace OrvexGDI {
class CTransparencyAttributes;
}

class CCmdTransparencyAtts : public CCmdSelection {
public:
    // Null attributes remove them.
    explicit CCmdTransparencyAtts(const OrvexGDI::CTransparencyAttributes* attributes);
    CCmdTransparencyAtts(const CCmdTransparencyAtts& other);
    ~CCmdTransparencyAtts() override;

    // ---- OCCmd ----
    // "Transparency Attributes".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::unique_ptr<OrvexGDI::CTransparencyAttributes> m_old;
    std::unique_ptr<OrvexGDI::CTransparencyAttributes> m_new;
};

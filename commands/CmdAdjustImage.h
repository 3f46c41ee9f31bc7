#pragma once
// CCmdAdjustImage: gives every picture of the selection, containers searched, a new chain of adjustments and
// an adjusted copy (either may be none: no adjustments removes them). Each picture's own chain and copy are
// recorded first and given back by undo, walking the same objects in the same order.
#include "commands/CmdSelection.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class BitmapResource;
class CFilterParams;
}

class CCmdAdjustImage : public CCmdSelection {
public:
    CCmdAdjustImage(const OrvexGDI::CFilterParams* params, const CPtr<OrvexGDI::BitmapResource>& adjusted);
    // For Clone: the new chain and copy, not the recorded states.
    CCmdAdjustImage(const CCmdAdjustImage& other);
    ~CCmdAdjustImage() override;

    // ---- OCCmd ----
    // "Adjust Picture".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct OldState {
        std::unique_ptr<OrvexGDI::CFilterParams> params;
        CPtr<OrvexGDI::BitmapResource> adjusted;
    };

    std::unique_ptr<OrvexGDI::CFilterParams> m_params;
    CPtr<OrvexGDI::BitmapResource> m_adjusted;
    std::vector<OldState> m_oldStates;   // one per picture, in walking order
};

#pragma once
// CCmdSelectAll: selects the whole story; undo gives the range back. No edit.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdSelectAll : public CCmdEdit {
public:
    CCmdSelectAll();
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdSelectAll>(); }
    bool CanClone() const override { return true; }
    bool IsSelectOnly() const override { return true; }

protected:
    bool Apply(CStory& story, CSelection& sel) override;
};

} // namespace Lettrix

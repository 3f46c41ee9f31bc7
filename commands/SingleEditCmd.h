#pragma once
// CSingleEditCmd: a command that is an edit step of its own: it can be undone, but it never merges with the
// next command and is never cloned for Repeat. Asking it to do either is a failed check.
#include "platform/common/OCCmd.h"

class CSingleEditCmd : public OCCmd {
public:
    bool IsEdit() const override { return true; }
    bool IsSelectOnly() const override { return false; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd*) const override { return false; }
    bool CanClone() const override { return false; }
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;
};

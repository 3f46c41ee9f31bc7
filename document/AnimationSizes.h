#pragma once
// CAnimationSizes: the animation paper sizes, kept in "ANIMATION SIZES" and left in stored order.
#include "document/PageSizes.h"

class CAnimationSizes : public CPageSizes {
    OC_DECLARE_DYNCREATE()
public:
    QString GetValueName() const override { return QStringLiteral("ANIMATION SIZES"); }
    // The platform offers no animation paper list yet: the defaults are empty.
    void ResetToDefaults() override { GetSizes().clear(); }

protected:
    bool SortsByName() const override { return false; }
};

#pragma once
// CDivineMt: the Divine Proportions tool (command 1090): makes the divine-proportion guide of the current
// spread, or shows or hides the one it has.
#include "tools/CompositionGuideMt.h"

class CDivineMt : public CCompositionGuideMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CDivineMt"); }
    bool IsOwnGuide(const CBaseDo* object) const override;

protected:
    QString SelectVariantClass() const override { return QStringLiteral("CDivineSelectMt"); }
    CPtr<CBaseDo> RememberedGuide() const override;
    CPtr<CBaseDo> MakeGuide(const CRect& pages) const override;
    unsigned InsertText() const override { return 1048; }
    unsigned ToastText() const override { return 50045; }
    unsigned ToastTitle() const override { return 1090; }
    CPtr<OCCmd> MakeResetCommand() const override;
    void OnGuideShown(CBaseDo& guide) override;
    bool FlagsLayersPane() const override { return true; }
};

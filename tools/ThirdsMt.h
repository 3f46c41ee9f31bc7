#pragma once
// CThirdsMt: the Rule of Thirds Grid tool (command 1084): makes the rule-of-thirds guide of the current spread,
// or shows or hides the one it has.
#include "tools/CompositionGuideMt.h"

class CThirdsMt : public CCompositionGuideMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CThirdsMt"); }
    bool IsOwnGuide(const CBaseDo* object) const override;

protected:
    QString SelectVariantClass() const override { return QStringLiteral("CThirdsSelectMt"); }
    CPtr<CBaseDo> RememberedGuide() const override;
    CPtr<CBaseDo> MakeGuide(const CRect& pages) const override;
    unsigned InsertText() const override { return 1047; }
    unsigned ToastText() const override { return 50046; }
    unsigned ToastTitle() const override { return 1084; }
    CPtr<OCCmd> MakeResetCommand() const override;
    void OnGuideShown(CBaseDo& guide) override;
};

#pragma once
// CTransparencyTween: the cross-fade of two transparencies; a side without masking counts as opaque.
#include "platform/gdi/FillTween.h"

namespace OrvexGDI {

class CTransparencyTween : public CFillTween {
    OC_DECLARE_DYNCREATE()
public:
    CTransparencyTween();
    CTransparencyTween(const CFill& from, const CFill& to, double pos);
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeTween + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }

protected:
    bool MissingIsOpaque() const override { return true; }
    std::unique_ptr<CFill> MakeDefaultSide() const override;
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyTween;

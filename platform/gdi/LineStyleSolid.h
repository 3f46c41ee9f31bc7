#pragma once
// CLineStyleSolid: an unbroken line, single or (with a double-line pattern) double or triple.
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

class CLineStyleSolid : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    explicit CLineStyleSolid(double width = 0.0);
    std::unique_ptr<CLineStyle> Clone() const override;
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleSolid;

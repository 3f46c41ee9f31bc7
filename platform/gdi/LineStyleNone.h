/*
 * Answers true from IsNone, so code holding any CLineStyle can recognise the absent line without a
 * cast.
 */
#pragma once
// CLineStyleNone: no line.
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

class CLineStyleNone : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    CLineStyleNone() = default;
    std::unique_ptr<CLineStyle> Clone() const override;
    bool IsNone() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleNone;

#pragma once
// CImageMapDo: a hotspot, a closed outline of any shape that becomes an area of a web page's image map.
#include "objects/WebDo.h"

class O2DCurve;

class CImageMapDo : public CWebDo {
    OC_DECLARE_DYNCREATE()
public:
    // Look of a new hotspot (COLORREF, alpha), line width in document units.
    static constexpr COLORREF kPenColour = 0x76ACE1;
    static constexpr COLORREF kBrushColour = 0x80C0FF;
    static constexpr BYTE kAlpha = 64;
    static constexpr double kLineWidth = 500.0;

    CImageMapDo();
    explicit CImageMapDo(const O2DCurve& outline);
    explicit CImageMapDo(const O2DPolyCurve& outline);

    QString GetPopupMenuName() const override;
    unsigned GetPromptStringId() const override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
};

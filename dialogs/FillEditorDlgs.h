#pragma once
// The gradient and plasma editors, for fills and for transparencies: a stop base with its fill or
// transparency layer. Each edits a copy of the fill it is given and hands a new one back from GetResult. The
// gradient fill editor also recolours a picture fill.
#include "dialogs/FillDlgHelper.h"
#include "dialogs/GradientDlgBase.h"

namespace OrvexGDI {
class CFillBitmap;
class CFillFractal;
class CFillGradient;
}

class CGradientFillDlg : public CFillDlgHelper<CGradientDlgBase, const OrvexGDI::CFillGradient> {
public:
    static constexpr UINT IDD = 2691;
    CGradientFillDlg(const CVantilDoc* document, const OrvexGDI::CFillGradient& fill, QWidget* parent = nullptr);
    // The picture's recolouring keys as the stops; the result is the picture fill with them.
    CGradientFillDlg(const CVantilDoc* document, const OrvexGDI::CFillBitmap& fill, QWidget* parent = nullptr);
};

class CGradientTranspDlg : public CTranspDlgHelper<CGradientDlgBase, const OrvexGDI::CFillGradient> {
public:
    static constexpr UINT IDD = 2694;
    CGradientTranspDlg(const CVantilDoc* document, const OrvexGDI::CFillGradient& fill, QWidget* parent = nullptr);
};

class CPlasmaFillDlg : public CFillDlgHelper<CPlasmaDlgBase, const OrvexGDI::CFillFractal> {
public:
    static constexpr UINT IDD = 4322;
    CPlasmaFillDlg(const CVantilDoc* document, const OrvexGDI::CFillFractal& fill, QWidget* parent = nullptr);
};

class CPlasmaTranspDlg : public CTranspDlgHelper<CPlasmaDlgBase, const OrvexGDI::CFillFractal> {
public:
    static constexpr UINT IDD = 2693;
    CPlasmaTranspDlg(const CVantilDoc* document, const OrvexGDI::CFillFractal& fill, QWidget* parent = nullptr);
};

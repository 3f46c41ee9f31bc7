/*
 * Builds the gradient and plasma editors for fills and transparencies; each constructor only hands
 * its class's dialog id, the document and the starting fill to its helper base.
 */
#include "dialogs/FillEditorDlgs.h"

#include "platform/gdi/FillFractal.h"

CGradientFillDlg::CGradientFillDlg(const CVantilDoc* document, const OrvexGDI::CFillGradient& fill, QWidget* parent)
    : CFillDlgHelper(IDD, document, fill, parent)
{
}

// Uses the same dialog id and base as the gradient overload, so one dialog layout serves both
// kinds of fill.
CGradientFillDlg::CGradientFillDlg(const CVantilDoc* document, const OrvexGDI::CFillBitmap& fill, QWidget* parent)
    : CFillDlgHelper(IDD, document, fill, parent)
{
}

CGradientTranspDlg::CGradientTranspDlg(const CVantilDoc* document, const OrvexGDI::CFillGradient& fill,
                                       QWidget* parent)
    : CTranspDlgHelper(IDD, document, fill, parent)
{
}

CPlasmaFillDlg::CPlasmaFillDlg(const CVantilDoc* document, const OrvexGDI::CFillFractal& fill, QWidget* parent)
    : CFillDlgHelper(IDD, document, fill, parent)
{
}

CPlasmaTranspDlg::CPlasmaTranspDlg(const CVantilDoc* document, const OrvexGDI::CFillFractal& fill, QWidget* parent)
    : CTranspDlgHelper(IDD, document, fill, parent)
{
}

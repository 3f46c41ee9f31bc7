/*
 * Builds the filled squares that serve as draw-object content in the asset tests, each an instance
 * that counts itself, and the property trees that assets are read from.
 */
#include "ContentAssetSupport.h"

#include "AssetFixtures.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/kernel/IClassProperty.h"

// Registers the class by name, so that a stored square can be created again when it is read.
OC_IMPLEMENT_DYNCREATE(CCountedCurveDo, "CCountedCurveDo")

CPtr<CBaseDo> CountedSquare(int left, int top, int side, double lineWidth)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, top, left + side, top + side));
    CPtr<CBaseDo> square(MakePtr<CCountedCurveDo>(curves));
    const OrvexGDI::CFillSolid fill(RGB(200, 40, 40), QStringLiteral("Red"));
    square->SetBrushFill(&fill, false, true);
    if (lineWidth > 0.0) {
        const OrvexGDI::CFillSolid pen(RGB(0, 0, 0), QStringLiteral("Black"));
        square->SetPenFill(&pen);
        const OrvexGDI::CLineStyleSolid line(lineWidth);
        square->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    } else {
        const OrvexGDI::CLineStyleNone none;
        square->SetLineStyle(&none, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    }
    return square;
}

// The session is declared before the item and so is ready when NewItem() puts the first node into
// it.
AssetTree::AssetTree(bool summary) : session(AssetFixtureSession(summary)), item(NewItem()) {}

IClassProperty* AssetTree::NewItem()
{
    return session->GetFork("assets", true)->PutChild(IClassProperty::ITEM_TAG);
}

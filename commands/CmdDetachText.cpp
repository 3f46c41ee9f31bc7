/*
 * Splits a shape's text off into a separate text object, using a nested insert command for the new
 * object. The first InnerDo builds everything in FirstPerformance; later ones strip the shape
 * again and redo the same insert, so the same text object returns. HasResult, set by m_insert,
 * separates the two cases and makes InnerUndo do nothing when no text was found.
 */
#include "commands/CmdDetachText.h"

#include "commands/CmdObjectInsert.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/ArtTextDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyle.h"
#include "text/TextAtt.h"

namespace {
constexpr unsigned kDetachTextText = 1215;   // "Text as New %=ObjectNameUpper%"
}

CCmdDetachText::CCmdDetachText() = default;
CCmdDetachText::~CCmdDetachText() = default;

QString CCmdDetachText::GetDescription(int) const { return LoadResString(kDetachTextText); }
bool CCmdDetachText::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdDetachText::Clone() const { return nullptr; }

void CCmdDetachText::InnerDo(CSelection& selection)
{
    if (!HasResult()) {
        FirstPerformance(selection);
        return;
    }
    m_shape->SetTextAtts(nullptr);
    m_shape->InvalidateCachedGeometry();
    m_insert->Redo();
}

void CCmdDetachText::FirstPerformance(CSelection& selection)
{
    const CSelection::ObjectList& objects = selection.GetObjects();
    const CPtr<CFilledDo> shape = objects.empty() ? nullptr : objects.front().Cast<CFilledDo>();
    CTextAtt* text = shape ? shape->GetTextAtts() : nullptr;
    // An artistic text is itself a filled shape with text, so it is turned away here.
    if (!text || dynamic_cast<CArtTextDo*>(shape.get()))
        return;
    // The new object gets a copy, because the shape's own text is kept for undo.
    const CPtr<CTextAtt> copy = text->Clone();
    if (!copy)
        return;
    auto art = MakePtr<CArtTextDo>(copy);
    art->SetLineStyle(OrvexGDI::CLineStyle::GetNull(), unsigned(OrvexGDI::CLineStyle::MaskAll));
    // The text keeps its place: over the middle of the shape.
    const CRect mine = shape->GetBounds();
    const CRect its = art->GetBounds();
    // This is a pure shift between the two centres: a shape centred at (300, 200) and a text
    // centred at (50, 20) give 250 across and 180 down.
    art->Transform(O2DLtGeneral(1, 0, double(mine.CenterPoint().x - its.CenterPoint().x), 0, 1,
                                double(mine.CenterPoint().y - its.CenterPoint().y)));
    m_shape = shape;
    // The reference is taken before the shape lets go of its text, which might otherwise be
    // destroyed.
    m_shapeText = CPtr<CTextAtt>(text);
    m_text = art;
    shape->SetTextAtts(nullptr);
    shape->InvalidateCachedGeometry();
    CSpread* spread = selection.GetSpread();
    CLayer* layer = shape->GetLayerLink();
    auto insert = MakePtr<CCmdObjectInsert>(selection.GetDocument(), spread, layer, nullptr, -1, 1, QString());
    insert->AddObject(CPtr<CBaseDo>(art));
    insert->BaseDo(static_cast<IOCCmdTarget*>(&selection));
    m_insert = insert;
}

void CCmdDetachText::InnerUndo(CSelection&)
{
    if (!HasResult())
        return;
    // The steps of the do are taken back in reverse: first the new object goes, then the shape
    // gets its own text again.
    m_insert->Undo();
    m_shape->SetTextAtts(m_shapeText);
    m_shape->InvalidateCachedGeometry();
}

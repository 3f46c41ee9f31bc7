/*
 * Redirects users of one stroke brush to another by matching brush ids. BaseDo checks the brushes,
 * registers the new one with the document and continues into Redo; Undo runs the same private swap
 * with the arguments reversed. Redo and Undo dereference the brushes unchecked, so they rely on
 * BaseDo having succeeded.
 */
#include "commands/CmdReplaceStrokeBrush.h"

#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/VantilDoc.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/Verify.h"
#include "render/ViewRedrawHint.h"

namespace {
constexpr unsigned kEditBrushText = 8290;
}

CCmdReplaceStrokeBrush::CCmdReplaceStrokeBrush(CVantilDoc* document, CPtr<OrvexGDI::CStroke_Brush> oldBrush,
                                               CPtr<OrvexGDI::CStroke_Brush> newBrush)
    : m_document(document), m_old(std::move(oldBrush)), m_new(std::move(newBrush))
{
}

CCmdReplaceStrokeBrush::~CCmdReplaceStrokeBrush() = default;

QString CCmdReplaceStrokeBrush::GetDescription(int) const { return LoadResString(kEditBrushText); }

bool CCmdReplaceStrokeBrush::BaseDo(IOCCmdTarget*)
{
    // The ids must differ because swap finds users by id alone; with equal ids, old and new users
    // could not be told apart.
    if (!OC_VERIFY(m_document && m_old && m_new && !(m_old->GetID() == m_new->GetID())))
        return false;
    // Registration belongs to the first do only, so a redo does not add the brush again.
    m_document->GetStrokeBrushManager()->Add(CPtr<OCCryptoObject>(m_new));
    return Redo();
}

bool CCmdReplaceStrokeBrush::Redo()
{
    swap(*m_old, *m_new);
    return true;
}

bool CCmdReplaceStrokeBrush::Undo()
{
    swap(*m_new, *m_old);
    return true;
}

void CCmdReplaceStrokeBrush::swap(OrvexGDI::CStroke_Brush& from, OrvexGDI::CStroke_Brush& to)
{
    CObjectStrokeBrushUpdateVisitor visitor(from.GetID(), &to);
    visitor.VisitDocument(m_document);
    // The default stroke is handled apart from the visitor's pass over the document. It is read
    // through a const pointer, so a copy is changed and set back, and only if it uses the outgoing
    // brush.
    if (CObjectDefaults* defaults = m_document->GetObjectDefaults()) {
        const OrvexGDI::CLineStyleStroke* stroke = defaults->GetLineStyleStroke();
        if (stroke && stroke->GetStroke().GetBrushID() == from.GetID()) {
            OrvexGDI::CLineStyleStroke changed(*stroke);
            changed.GetStroke().SetBrush(CPtr<OrvexGDI::CStroke_Brush>(&to));
            defaults->SetLineStyleStroke(changed, OrvexGDI::CLineStyle::MaskAll);
        }
    }
    CViewRedrawHint redraw(CViewRedrawHint::kInvalidateAll);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
}

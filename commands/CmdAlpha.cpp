#include "commands/CmdAlpha.h"

#include "document/BroadcastCodes.h"
#include "render/SpreadRect.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kAlphaText = 49;   // "Transparency"
// The area redraw that ends an opacity step: the selection's area, waiting for the renderer.
constexpr int kAlphaAreaRedraw = CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting;

void StopRenderingForAlpha(CVantilDoc& document)
{
    CViewRedrawHint hint(CViewRedrawHint::kStopRender);
    document.BroadcastHint(Broadcast::Redraw, &hint);
}

LookFlags AlphaFlags(bool toText)
{
    return toText ? LookFlags(LookFlag::ToText) | LookFlag::SelectionOnly : LookFlags(LookFlag::SelectionOnly);
}

} // namespace

CCmdAlpha::CCmdAlpha(int alpha, int parts, bool toText)
    : m_parts(parts), m_toText(toText), m_valid(OC_VERIFY(alpha >= 0 && alpha <= 255))
{
    if (m_valid)
        m_alpha = static_cast<quint8>(alpha);
}

CCmdAlpha::CCmdAlpha(const CCmdAlpha& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_parts(other.m_parts), m_toText(other.m_toText),
      m_alpha(other.m_alpha), m_valid(other.m_valid), m_oldGroupAlphas(other.m_oldGroupAlphas),
      m_oldLooks(other.m_oldLooks)
{
}

int CCmdAlpha::AlphaPercent(int alpha) { return (alpha * 200 + 255) / 510; }

QString CCmdAlpha::GetDescription(int) const
{
    return LoadResString(kAlphaText) + QStringLiteral(" (%1%)").arg(AlphaPercent(m_alpha));
}

bool CCmdAlpha::CanUndo() const { return true; }
bool CCmdAlpha::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdAlpha::CanBaseDo(IOCCmdTarget* target) const { return m_valid && CCmdSelection::CanBaseDo(target); }
bool CCmdAlpha::BaseDo(IOCCmdTarget* target) { return m_valid && CCmdSelection::BaseDo(target); }
CPtr<OCCmd> CCmdAlpha::Clone() const { return MakePtr<CCmdAlpha>(*this); }

void CCmdAlpha::RedrawSelectionArea(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    selection.UpdateBounds();
    CViewRedrawHint hint(kAlphaAreaRedraw, CSpreadRect(selection.GetSpreadIndex(), selection.GetBounds(), false));
    document->BroadcastHint(Broadcast::Redraw, &hint);
}

void CCmdAlpha::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (selection.IsEmpty() || !OC_VERIFY(document))
        return;
    m_oldGroupAlphas.clear();
    m_oldLooks.clear();
    StopRenderingForAlpha(*document);
    document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    const bool brush = (m_parts & kBrushPart) != 0;
    const bool pen = (m_parts & kPenPart) != 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (CGroupDo* group = dynamic_cast<CGroupDo*>(object.get())) {
            m_oldGroupAlphas[group->GetID()] = static_cast<quint8>(group->GetOpacity());
            group->SetOpacity(m_alpha);
            group->InvalidateEffects();
            continue;
        }
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled) {
            OCAssertFailed("CmdAlpha", 144, "neither a group nor a filled object");
            continue;
        }
        const LookMask parts =
            (brush ? LookMask(LookPart::BrushAlpha) : LookMask()) | (pen ? LookMask(LookPart::PenAlpha) : LookMask());
        m_oldLooks[filled->GetID()] = filled->GetLook(parts, AlphaFlags(m_toText));
        CObjectLook look;
        look.SetBrushAlpha(m_alpha);
        look.SetPenAlpha(m_alpha);
        filled->ApplyLook(look, parts, AlphaFlags(m_toText));
    }
    document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
    RedrawSelectionArea(selection);
}

void CCmdAlpha::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (selection.IsEmpty() || !OC_VERIFY(document))
        return;
    StopRenderingForAlpha(*document);
    document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    document->BroadcastHint(Broadcast::SelectionChanging, &selection);
    for (const auto& [id, alpha] : m_oldGroupAlphas) {
        if (CGroupDo* group = dynamic_cast<CGroupDo*>(document->FindDocumentObjectById(id).get())) {
            group->SetOpacity(alpha);
            group->InvalidateEffects();
        }
    }
    for (const auto& [id, look] : m_oldLooks) {
        if (const CPtr<CBaseDo> object = document->FindDocumentObjectById(id))
            object->ApplyLook(look, look.GetParts(), AlphaFlags(m_toText));
    }
    document->BroadcastHint(Broadcast::SelectionChanged, &selection);
    document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
    RedrawSelectionArea(selection);
}

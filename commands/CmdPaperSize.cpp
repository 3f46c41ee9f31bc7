/*
 * Changes the sheet size by handing the document an edited copy of its page model. Do, undo and
 * redo all go through apply and differ only in the paper they pass. BaseDo has to come first,
 * because it stores the size that Undo puts back.
 */
#include "commands/CmdPaperSize.h"

#include "commands/PageGuideSnapshot.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"

namespace {
constexpr unsigned kPaperSizeText = 851;
}

CCmdPaperSize::CCmdPaperSize(CVantilDoc* document, const OCPaperSize& paper) : m_document(document), m_newPaper(paper) {}

QString CCmdPaperSize::GetDescription(int) const { return LoadResString(kPaperSizeText); }
bool CCmdPaperSize::IsEdit() const { return true; }
bool CCmdPaperSize::IsSelectOnly() const { return false; }
bool CCmdPaperSize::CanUndo() const { return true; }
bool CCmdPaperSize::CanMerge(const OCCmd*) const { return false; }
bool CCmdPaperSize::CanClone() const { return false; }
CPtr<OCCmd> CCmdPaperSize::Clone() const { return MakePtr<CCmdPaperSize>(m_document, m_newPaper); }

bool CCmdPaperSize::BaseDo(IOCCmdTarget*)
{
    if (!m_document || !m_document->GetDocModel())
        return false;
    m_oldPaper = m_document->GetDocModel()->GetPaperSize();
    return Redo();
}

bool CCmdPaperSize::Redo()
{
    apply(m_newPaper);
    return true;
}

bool CCmdPaperSize::Undo()
{
    apply(m_oldPaper);
    return true;
}

void CCmdPaperSize::apply(const OCPaperSize& paper)
{
    if (!m_document || !m_document->GetDocModel())
        return;
    // The snapshot has to be taken while the old model is still in place; ClearCovered and Restore
    // then work on the document as ApplyDocModel leaves it.
    PageGuideSnapshot guides;
    guides.Capture(*m_document);
    // Only the paper differs in this copy, so the model's other settings go back as they were.
    CVnDocModel model(*m_document->GetDocModel());
    model.SetPaperSize(paper);
    m_document->ApplyDocModel(model);
    guides.ClearCovered(*m_document);
    guides.Restore(*m_document);
    CPagesEditHint hint(CPagesEditHint::GeometryChanged);
    m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
}

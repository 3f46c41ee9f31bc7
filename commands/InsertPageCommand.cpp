#include "commands/InsertPageCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/PagesEditHint.h"
#include "view/UndoAddPages.h"

#include <algorithm>

namespace {
constexpr unsigned kInsertPagesText = 1565;

int pageCountOf(const CVantilDoc* document)
{
    return document ? document->GetPageCount() : 0;
}
} // namespace

InsertPageCommand::InsertPageCommand(CVantilDoc* document, int count)
    : InsertPageCommand(document, count, pageCountOf(document))
{
}

InsertPageCommand::InsertPageCommand(CVantilDoc* document, int count, int pageId)
    : PageCommand(document), m_count(count),
      m_position(std::clamp(pageId, 0, pageCountOf(document)))
{
}

InsertPageCommand::InsertPageCommand(const InsertPageCommand& other)
    : Kernel::CRefCount(), PageCommand(other), m_count(other.m_count),
      m_position(other.m_position)
{
}

InsertPageCommand::~InsertPageCommand() = default;

QString InsertPageCommand::GetDescription(int) const { return LoadResString(kInsertPagesText); }
bool InsertPageCommand::IsEdit() const { return true; }
bool InsertPageCommand::CanUndo() const { return true; }
CPtr<OCCmd> InsertPageCommand::Clone() const { return MakePtr<InsertPageCommand>(*this); }

bool InsertPageCommand::CanDo(IOCCmdTarget*) const
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    return model && model->CanAddPages() && m_count > 0 && m_position <= document->GetPageCount();
}

bool InsertPageCommand::Do(IOCCmdTarget* target)
{
    if (!CanDo(target))
        return false;
    CVantilDoc* document = GetDocument();
    CVnDocModel* model = document->GetDocModel();
    const int oldCount = document->GetPageCount();
    const bool moveContent = m_position != oldCount && model->IsFacingPages();

    // Which side each later page lies on before the insertion decides the shift after it.
    std::vector<bool> wasLeft;
    if (moveContent) {
        ClearRecords();
        StorePages(m_position);
        for (const PageRecord& record : GetPageRecords())
            wasLeft.push_back(model->IsLeftPage(record.pageId));
        EmptyStoredPages();
    }
    // The blank pages go in; the document lays out the spreads from there on.
    document->InsertPages(m_position, m_count);

    if (moveContent) {
        const auto& records = GetPageRecords();
        for (size_t j = 0; j < records.size(); ++j) {
            const int oldId = records[j].pageId;
            const int newId = oldId < m_position ? oldId : oldId + m_count;
            if (!PlaceRecord(records[j], newId)) {
                // The layout made a spread for every page up to the new count, so this is a broken layout.
                OC_VERIFY(!"InsertPageCommand.cpp: a page without spread");
                continue;
            }
            if (wasLeft[j] != model->IsLeftPage(newId))
                ShiftRecord(records[j], wasLeft[j] ? 0 : 1);
        }
        ClearRecords();
    }
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        spread->AttachLayers();

    for (const int kind : {CPagesEditHint::Rebuilt, CPagesEditHint::GeometryChanged, CPagesEditHint::SpreadChanged}) {
        CPagesEditHint hint(kind);
        if (kind == CPagesEditHint::Rebuilt) {
            hint.m_first = m_position;
            hint.m_second = m_count;
        }
        document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    m_restore.reset();
    m_removal = std::make_unique<CUndoAddPages>(document, m_position, m_count);
    return true;
}

bool InsertPageCommand::Undo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_removal)
        return true;
    document->BeginCommand();
    m_restore = m_removal->Apply();
    m_removal.reset();
    document->EndCommand(false);
    return true;
}

bool InsertPageCommand::Redo()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_restore)
        return true;
    document->BeginCommand();
    m_removal = m_restore->Apply();
    m_restore.reset();
    document->EndCommand(false);
    return true;
}

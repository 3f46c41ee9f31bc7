/*
 * Moves one page to another position, and undoes the move by running the same code with the two
 * positions exchanged. Without facing pages a whole spread moves. With them, the content of the
 * affected pages is stored, taken out and placed again under the shifted page ids, changing side
 * where needed. Every completed run swaps the two positions, so the next undo or redo goes the
 * opposite way.
 */
#include "commands/MovePageCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"

#include <algorithm>

namespace {
constexpr unsigned kMovePageText = 2193;
}

MovePageCommand::MovePageCommand(CVantilDoc* document, int from, int to) : PageCommand(document), m_from(from), m_to(to) {}

MovePageCommand::MovePageCommand(const MovePageCommand& other)
    : Kernel::CRefCount(), PageCommand(other), m_from(other.m_from), m_to(other.m_to)
{
}

QString MovePageCommand::GetDescription(int) const { return LoadResString(kMovePageText); }
bool MovePageCommand::IsEdit() const { return true; }
bool MovePageCommand::CanUndo() const { return true; }
bool MovePageCommand::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> MovePageCommand::Clone() const { return MakePtr<MovePageCommand>(*this); }

bool MovePageCommand::CanDo(IOCCmdTarget*) const
{
    const CVantilDoc* document = GetDocument();
    // -1 stands for no document and fails the first test below.
    const int count = document ? document->GetPageCount() : -1;
    return count >= 0 && m_from != m_to && m_from >= 0 && m_to >= 0 && m_from < count && m_to < count;
}

bool MovePageCommand::Do(IOCCmdTarget* target)
{
    // The check is made here because Redo reports true even when it has nothing to do.
    return CanDo(target) && Redo();
}

bool MovePageCommand::Undo()
{
    // Moving back puts every page's content into its old layers; a layer the move made for content whose
    // layer the other spread lacked is empty again, and goes, so that undo gives back the project as it was.
    const std::vector<MadeLayer> made = GetMadeLayers();
    ForgetMadeLayers();
    // The last run left the positions swapped, so this moves the page back.
    Redo();
    for (const MadeLayer& layer : made) {
        const auto& held = layer.spread->GetLayers();
        // A layer that has content, or that its spread no longer holds, is left alone.
        if (layer.layer->IsEmpty() && std::find(held.begin(), held.end(), layer.layer) != held.end())
            layer.spread->RemoveLayerObject(layer.layer.get(), false);
    }
    return true;
}

bool MovePageCommand::Redo()
{
    CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    if (!model || !CanDo(nullptr))
        return true;
    if (!model->IsFacingPages())
        document->MoveSpread(model->GetSpreadIdForPageId(m_from), model->GetSpreadIdForPageId(m_to));
    else
        moveContent();
    // Spreads or their content have changed places, so the layers are attached again before the
    // hints tell listeners.
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        spread->AttachLayers();
    for (const int kind : {CPagesEditHint::Moved, CPagesEditHint::GeometryChanged, CPagesEditHint::SpreadChanged}) {
        CPagesEditHint hint(kind);
        if (kind == CPagesEditHint::Moved) {
            hint.m_first = m_from;
            hint.m_second = m_to;
        }
        document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    // After moving 2 to 5 the fields hold 5 and 2, which is the move that undo needs; undo swaps
    // them back for redo.
    std::swap(m_from, m_to);
    ClearRecords();
    return true;
}

bool MovePageCommand::moveContent()
{
    CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document->GetDocModel();
    const int lo = std::min(m_from, m_to);
    const int hi = std::max(m_from, m_to);
    ClearRecords();
    StorePages(lo, hi - lo);
    const auto& records = GetPageRecords();
    // Checked before anything changes: one run of page ids holding both positions.
    if (records.empty())
        return false;
    // Later code works by page id, so the ids must rise by one from the first record, as in 4, 5,
    // 6, 7.
    const int b = records.front().pageId;
    for (size_t r = 0; r < records.size(); ++r) {
        if (records[r].pageId != b + static_cast<int>(r))
            return false;
    }
    const int e = records.back().pageId;
    if (b > lo || e < hi)
        return false;

    // Sides are read for the old ids now and compared with those of the new ids after placing.
    std::vector<bool> wasLeft;
    for (const PageRecord& record : records)
        wasLeft.push_back(model->IsLeftPage(record.pageId));
    // The layers stay, empty ones and their settings too: each page's content goes back into the layers of
    // its names on the spread where the page now lies.
    EmptyStoredPages();
    for (size_t r = 0; r < records.size(); ++r) {
        const int q = records[r].pageId;
        // Pages between the two positions close up by one towards the gap. Moving 2 to 5 sends 2
        // to 5, 3 to 2, 4 to 3 and 5 to 4; moving 5 to 2 sends 5 to 2, 2 to 3, 3 to 4 and 4 to 5.
        // Stored pages outside that range keep their id.
        int target = q;
        if (q == m_from)
            target = m_to;
        else if (m_from < m_to && q > m_from && q <= m_to)
            target = q - 1;
        else if (m_from > m_to && q >= m_to && q < m_from)
            target = q + 1;
        PlaceRecord(records[r], target, true);
        // Content is shifted only if its page changed side, with 0 passed for a former left page
        // and 1 for a former right one.
        if (wasLeft[r] != model->IsLeftPage(target))
            ShiftRecord(records[r], wasLeft[r] ? 0 : 1);
    }
    return true;
}

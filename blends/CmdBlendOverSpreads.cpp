/*
 * Spreads the pieces of a blend over consecutive spreads, one copy per piece, and can take them
 * back. Distribute is the way in for a selection: it counts the missing spreads, inserts pages for
 * them and runs the command within one group scope. BaseDo takes the blend out, adds the copies
 * and records where they ended up; Undo and Redo then move those same objects in and out. The
 * vectors of copies, spread indices and places run in parallel, so one index means the same piece
 * in all three.
 */
#include "blends/CmdBlendOverSpreads.h"

#include "blends/BlendDistribution.h"
#include "blends/BlendDo.h"
#include "commands/InsertPageCommand.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ObjectPosition.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kDistributeText = 215;

CBlendDo* asBlend(const CPtr<CBaseDo>& object)
{
    return dynamic_cast<CBlendDo*>(object.get());
}

// Null unless exactly one object is selected and it is a blend, so callers need no separate test
// for an empty or multiple selection.
CBlendDo* selectedBlendOf(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return asBlend(selection->GetObjects().front());
}

// The pages to insert for count more spreads after the spread.
int pagesForSpreads(const CVantilDoc& document, int count)
{
    const CVnDocModel* model = document.GetDocModel();
    // With facing pages a spread is counted as two pages: 3 missing spreads ask for 6 pages,
    // otherwise for 3.
    return model && model->IsFacingPages() ? 2 * count : count;
}

} // namespace

CCmdBlendOverSpreads::CCmdBlendOverSpreads(CVantilDoc* document, const CPtr<CBaseDo>& blend, int spreadIndex)
    : m_document(document), m_blend(blend), m_spreadIndex(spreadIndex)
{
}

CCmdBlendOverSpreads::~CCmdBlendOverSpreads() = default;

QString CCmdBlendOverSpreads::GetDescription(int) const
{
    return LoadResString(kDistributeText);
}

int CCmdBlendOverSpreads::MissingSpreads(const CVantilDoc& document, const CBaseDo* blend, int spreadIndex)
{
    const auto* blendDo = dynamic_cast<const CBlendDo*>(blend);
    const CPtr<CSpread> spread = document.GetSpread(spreadIndex);
    // The blend must lie on the very spread named by the index, because the offsets are counted
    // from there.
    if (!blendDo || !spread || blend->GetSpread() != spread.get())
        return -1;
    const std::optional<std::vector<int>> offsets = BlendDistribution::KeyOffsets(*blendDo);
    if (!offsets)
        return -1;
    const int last = *std::max_element(offsets->begin(), offsets->end());
    // The last piece needs spread spreadIndex + last, hence a count one higher. From spread 2 with
    // a largest offset of 4, seven spreads are needed; a document with 5 lacks 2, one with 9 lacks
    // 0. Zero therefore means ready, and only -1 means refused.
    return std::max(0, spreadIndex + last + 1 - document.GetSpreadCount());
}

bool CCmdBlendOverSpreads::CanDistribute(const CSelection* selection)
{
    const CBlendDo* blend = selectedBlendOf(selection);
    const CVantilDoc* document = selection ? selection->GetDocument() : nullptr;
    return blend && document && !document->IsKeyframeAnimation() &&
           MissingSpreads(*document, blend, selection->GetSpreadIndex()) >= 0;
}

bool CCmdBlendOverSpreads::Distribute(CVantilDoc* document, CSelection* selection)
{
    if (!document || !CanDistribute(selection))
        return false;
    // Blend and index are held on their own because the insert command runs on the same selection,
    // and the second command must still get the values read here.
    const CPtr<CBaseDo> blend = selection->GetObjects().front();
    const int spreadIndex = selection->GetSpreadIndex();
    const int missing = MissingSpreads(*document, blend.get(), spreadIndex);
    CCmdGroupScope group(document, LoadResString(kDistributeText));
    group.SetFullRedraw();
    if (missing > 0) {
        const CPtr<CSpread> spread = document->GetSpread(spreadIndex);
        // The first page id past the spread: one that starts at page 3 and has 2 pages gives 5.
        const int after = document->GetDocModel()->GetFirstPageIdOfSpread(spreadIndex) + spread->GetPageCount();
        const CPtr<OCCmd> insert = MakePtr<InsertPageCommand>(document, pagesForSpreads(*document, missing), after);
        if (!group.DoCommandOn(insert, selection))
            return false;
    }
    // A layout that made fewer spreads than asked for leaves the last pieces on the last spread.
    return group.DoCommandOn(MakePtr<CCmdBlendOverSpreads>(document, blend, spreadIndex), selection);
}

bool CCmdBlendOverSpreads::CanBaseDo(IOCCmdTarget*) const
{
    // A positive count passes as well, since BaseDo moves pieces that would fall past the end onto
    // the last spread.
    return m_document && asBlend(m_blend) && MissingSpreads(*m_document, m_blend.get(), m_spreadIndex) >= 0;
}

bool CCmdBlendOverSpreads::BaseDo(IOCCmdTarget* target)
{
    if (!CanBaseDo(target))
        return false;
    // Worked out before the first hint and before the blend leaves, so that an empty result
    // returns with the document unchanged.
    const std::vector<BlendDistribution::Piece> pieces = BlendDistribution::Pieces(*asBlend(m_blend));
    if (pieces.empty())
        return false;
    m_blendPlace = RecordPlace(m_blend);
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    takeBlendOut();
    // From spread 2, offset 4 asks for spread 6; if the last one is 5, the piece goes there,
    // together with the piece of offset 3.
    const int lastSpread = m_document->GetSpreadCount() - 1;
    for (const BlendDistribution::Piece& piece : pieces) {
        if (!piece.source)
            continue;
        // A duplicate is placed and not the source, so the blend stays whole for Undo to put back.
        const CPtr<CBaseDo> copy = piece.source->Duplicate(false);
        const int spreadIndex = std::min(m_spreadIndex + piece.offset, lastSpread);
        m_document->AddObject(copy, spreadIndex);
        m_placed.push_back(copy);
        m_placedSpreads.push_back(spreadIndex);
        tellAdded(copy, spreadIndex);
    }
    // A loop of its own, run once all copies are in: several may share a spread, and the places
    // are to describe the finished arrangement that Redo rebuilds.
    for (const CPtr<CBaseDo>& placed : m_placed)
        m_placedPlaces.push_back(RecordPlace(placed));
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    return true;
}

bool CCmdBlendOverSpreads::Undo()
{
    // The blend's place is recorded only once BaseDo has pieces to put down, so null means there
    // is nothing to undo.
    if (!m_blendPlace)
        return false;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    // Runs from the last copy to the first, the reverse of the order they were added in. Counting
    // down inside the condition keeps the unsigned index from passing below 0.
    for (size_t i = m_placed.size(); i-- > 0;) {
        CSelection leaving(m_document);
        leaving.AddObjectOnSpread(m_placed[i], m_placedSpreads[i]);
        m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
        TakeOutOfPlace(m_placed[i]);
        m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    }
    // Back in its own place, inside its group too, rather than on top of the layer.
    m_blendPlace->Restore(true);
    CSelection* selection = m_document->GetSelection();
    selection->ReplaceAll({m_blend}, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, selection);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    return true;
}

// Makes no new copies: the objects of the first run return to their recorded places, in the order
// in which they were first added.
bool CCmdBlendOverSpreads::Redo()
{
    if (!m_blendPlace)
        return false;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    takeBlendOut();
    for (size_t i = 0; i < m_placedPlaces.size(); ++i) {
        m_placedPlaces[i]->Restore(true);
        tellAdded(m_placed[i], m_placedSpreads[i]);
    }
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    return true;
}

void CCmdBlendOverSpreads::takeBlendOut()
{
    CSelection leaving(m_document);
    leaving.AddObjectOnSpread(m_blend, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    TakeOutOfPlace(m_blend);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
}

// Tells of one object through a selection made for the purpose, since the copies lie on different
// spreads and the document's own selection ends up empty.
void CCmdBlendOverSpreads::tellAdded(const CPtr<CBaseDo>& object, int spreadIndex)
{
    CSelection added(m_document);
    added.AddObjectOnSpread(object, spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, &added);
}

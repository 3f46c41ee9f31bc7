/*
 * Trades a picture frame's outline and feather with the values held by the command, so one Swap
 * serves do, undo and redo. The frame is picked from the selection at the first do and kept in
 * m_frame; after that the selection is no longer consulted.
 */
#include "commands/CmdReplacePortholeCurves.h"

#include "document/Selection.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"

CCmdReplacePortholeCurves::CCmdReplacePortholeCurves(std::vector<CPtr<CBaseDo>> outline, int feather)
    : m_outline(std::move(outline)), m_feather(feather)
{
}

CCmdReplacePortholeCurves::CCmdReplacePortholeCurves(const CCmdReplacePortholeCurves& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_outline(other.m_outline), m_frame(other.m_frame),
      m_feather(other.m_feather)
{
}

CCmdReplacePortholeCurves::~CCmdReplacePortholeCurves() = default;

namespace {
constexpr unsigned kIdsReplaceCropOutline = 63872;
} // namespace

QString CCmdReplacePortholeCurves::GetDescription(int) const { return LoadResString(kIdsReplaceCropOutline); }
bool CCmdReplacePortholeCurves::CanMerge(const OCCmd*) const { return false; }
CPtr<OCCmd> CCmdReplacePortholeCurves::Clone() const { return MakePtr<CCmdReplacePortholeCurves>(*this); }

void CCmdReplacePortholeCurves::InnerDo(CSelection& selection)
{
    if (!m_frame) {
        const std::vector<CPtr<CBaseDo>>& objects = selection.GetObjects();
        m_frame = objects.empty() ? nullptr : objects.front().Cast<CPortholeDo>();
    }
    Swap();
}

void CCmdReplacePortholeCurves::InnerUndo(CSelection&) { Swap(); }

void CCmdReplacePortholeCurves::Swap()
{
    // The checks come before any change, so a step that stops here or below leaves both the frame
    // and the stored values as they were.
    if (!m_frame || m_outline.empty())
        return;
    const int index = m_frame->GetShapeIndex();
    const CPtr<CBaseDo> old = index >= 0 ? m_frame->GetChild(index) : nullptr;
    if (!old)
        return;
    // With feather 0 on the frame and 5 in the command, the frame ends up with 5 and the command
    // holds 0 for the next step.
    const int feather = m_frame->GetFeather();
    m_frame->SetFeather(m_feather);
    m_feather = feather;
    // The new outline is moved out first, because m_outline is then reused to hold the old one for
    // the next step.
    std::vector<CPtr<CBaseDo>> incoming = std::move(m_outline);
    m_outline = {old};
    m_frame->ReplaceWithList(old, incoming);
    m_frame->ChildrenChanged();
    m_frame->InvalidateCachedGeometry();
}

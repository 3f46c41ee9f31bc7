/*
 * Applies one mode across the selection while keeping two separate undo records: a look record for
 * painted objects and a plain list of modes for groups. InnerDo fills both, and InnerUndo matches
 * the list to the groups by walking the selection again, so it relies on the selection having the
 * same order.
 */
#include "commands/CmdBlendMode.h"

#include "colour/BlendModeName.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kBlendModeText = 2870;   // "Blend Mode"

} // namespace

CCmdBlendMode::CCmdBlendMode(int mode, int parts, bool toText)
    : m_toText(toText ? 1 : 0), m_parts(parts), m_mode(mode), m_valid(OC_VERIFY(mode >= 0 && mode <= kLastBlendMode))
{
}

QString CCmdBlendMode::GetDescription(int) const
{
    return LoadResString(kBlendModeText) + QStringLiteral(" (") + GetBlendModeName(m_mode) + QLatin1Char(')');
}

bool CCmdBlendMode::CanUndo() const { return true; }
bool CCmdBlendMode::CanRepeat(IOCCmdTarget*) const { return false; }
// Validity is tested both here and in BaseDo, so a bad mode is refused even if the caller skips
// this question.
bool CCmdBlendMode::CanBaseDo(IOCCmdTarget* target) const { return m_valid && CCmdSelection::CanBaseDo(target); }
bool CCmdBlendMode::BaseDo(IOCCmdTarget* target) { return m_valid && CCmdSelection::BaseDo(target); }
CPtr<OCCmd> CCmdBlendMode::Clone() const { return nullptr; }

void CCmdBlendMode::InnerDo(CSelection& selection)
{
    m_oldGroupModes.clear();
    const bool toText = m_toText != 0;
    // Turns the part bits into the look parts to record, so undo leaves the other parts alone;
    // both bits set records both modes.
    const LookMask parts = ((m_parts & kBrushPart) ? LookMask(LookPart::BrushBlendMode) : LookMask()) |
                           ((m_parts & kPenPart) ? LookMask(LookPart::PenBlendMode) : LookMask());
    m_oldLooks.Take(selection, parts, toText ? LookFlags(LookFlag::ToText) | LookFlag::SelectionOnly
                                             : LookFlags(LookFlag::SelectionOnly));
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        if (CGroupDo* group = dynamic_cast<CGroupDo*>(object.get())) {
            m_oldGroupModes.push_back(group->GetBlendMode());
            group->SetBlendMode(m_mode);
            group->InvalidateEffects();
            // A group takes the mode as a whole; its brush and pen are not set.
            continue;
        }
        if (m_parts & kBrushPart)
            object->SetBrushBlendMode(m_mode, toText, true);
        if (m_parts & kPenPart)
            object->SetPenBlendMode(m_mode);
    }
}

void CCmdBlendMode::InnerUndo(CSelection& selection)
{
    size_t groups = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        CGroupDo* group = dynamic_cast<CGroupDo*>(object.get());
        // For a selection of shape, group A, group B the list holds two modes: the shape does not
        // advance the counter, A takes entry 0 and B entry 1.
        if (group && groups < m_oldGroupModes.size()) {
            group->SetBlendMode(m_oldGroupModes[groups++]);
            group->InvalidateEffects();
        }
    }
    m_oldLooks.Restore(selection);
}
